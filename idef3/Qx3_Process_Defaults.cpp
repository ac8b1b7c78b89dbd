/*
 * Turns the simulation defaults text into positional slots and writes such slots back as a
 * labelled block. Reading goes by colons and line order and ignores the labels, so a block written
 * with other label texts still fills the same slots. The block's opening line must hold no colon,
 * or it would take slot 0 and shift the rest.
 */
#include "idef3/Qx3_Process_Defaults.h"
#include "model/Qx_Resource_Text.h"

#include "options/Sim_Process_Defaults.h"

namespace {

constexpr unsigned block_start_text = 28729;
constexpr unsigned block_end_text = 28730;
constexpr unsigned loc_queue_text = 28731;
constexpr unsigned resource_text = 28732;
constexpr unsigned entity_text = 28733;
constexpr unsigned process_time_text = 28734;

} // namespace

Qx3_Default_Slots parse_process_default_slots(std::string_view text) {
    Qx3_Default_Slots slots;
    std::size_t filled = 0;
    std::size_t start = 0;
    // For "a:1\n" start ends at 4, the text's size; substr allows that and gives an empty last
    // line.
    while (start <= text.size() && filled < slots.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        line = line.substr(0, line.find('\r'));
        if (const std::size_t colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) {
                value.remove_prefix(1);
            }
            slots[filled++] = std::string(value);
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return slots;
}

std::uint32_t process_default_id(const std::string& slot) {
    return Sim_Process_Defaults::id_value(slot);
}

std::string write_process_default_block(const Qx3_Default_Slots& slots) {
    std::string text = res_std_string(block_start_text) + "\n";
    // Must stand in slot order: the reader finds a value by its line's place.
    const unsigned labels[] = {process_time_text, loc_queue_text, entity_text, resource_text};
    for (std::size_t i = 0; i < 4; ++i) {
        text += res_std_string(labels[i]);
        text += ": ";
        text += slots[i];
        text += '\n';
    }
    text += res_std_string(block_end_text);
    return text;
}
