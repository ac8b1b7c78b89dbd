/*
 * Turns the four process defaults into a small keyed text and back. Reading never compares the
 * keys, so it depends on the writer's order of values: time, location or queue, entity, resource.
 * Ids leave the reader as text, and id_value makes a number of one.
 */
#include "options/Sim_Process_Defaults.h"

#include <array>
#include <charconv>

namespace {

// Key words of the text, as the string table holds them (4778 to 4783).
constexpr std::string_view key_begin = "Process Defaults";
constexpr std::string_view key_end = "End Process Defaults";
constexpr std::string_view key_loc_queue = "Default Loc/Queue";
constexpr std::string_view key_resource = "Default Resource";
constexpr std::string_view key_entity = "Default Entity";
constexpr std::string_view key_time = "Default Process Time";
constexpr std::string_view value_separator = ": ";

std::string_view value_of(std::string_view line) {
    const std::size_t colon = line.find(':');
    // A line without a colon, such as the opening heading, yields an empty value and so uses up no
    // slot in the reader.
    if (colon == std::string_view::npos) {
        return {};
    }
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
        value.remove_prefix(1);
    }
    return value;
}

} // namespace

std::uint32_t Sim_Process_Defaults::id_value(std::string_view id_text) {
    std::uint32_t value = 0;
    // from_chars takes the leading digits and stops there, so "12ab" gives 12; a leading blank or
    // minus sign, or a number too large for 32 bits, is an error and gives 0.
    const auto [end, error] =
        std::from_chars(id_text.data(), id_text.data() + id_text.size(), value);
    (void)end;
    return error == std::errc{} ? value : 0;
}

Sim_Process_Defaults read_process_defaults(std::string_view text) {
    Sim_Process_Defaults defaults;
    if (text.empty()) {
        return defaults;
    }
    std::array<std::string*, 4> slots = {&defaults.process_time, &defaults.loc_queue_id,
                                         &defaults.entity_id, &defaults.resource_id};
    // Clears the built-in "8.0" and "0", which would otherwise remain in slots that a short text
    // does not fill.
    for (std::string* slot : slots) {
        slot->clear();
    }
    std::size_t taken = 0;
    std::size_t start = 0;
    for (std::size_t feed = text.find('\n'); feed != std::string_view::npos && taken < slots.size();
         start = feed + 1, feed = text.find('\n', start)) {
        std::string_view line = text.substr(start, feed - start);
        // Without a CR, find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('\r'));
        const std::string_view value = value_of(line);
        if (!value.empty()) {
            *slots[taken++] = std::string(value);
        }
    }
    return defaults;
}

std::string write_process_defaults(std::string_view process_time, std::uint32_t loc_queue_id,
                                   std::uint32_t entity_id, std::uint32_t resource_id) {
    std::string text;
    const auto value_line = [&text](std::string_view key, std::string_view value) {
        text.append(key).append(value_separator).append(value).append("\n");
    };
    text.append(key_begin).append("\n");
    value_line(key_time, process_time);
    value_line(key_loc_queue, std::to_string(loc_queue_id));
    value_line(key_entity, std::to_string(entity_id));
    value_line(key_resource, std::to_string(resource_id));
    text.append(key_end);
    return text;
}
