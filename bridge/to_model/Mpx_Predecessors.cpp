/*
 * Turns a written predecessor list into the comma-joined form with English relation codes, and
 * notes on the way what the model cannot hold. read_mpx_predecessors cuts the text at the
 * separator and passes each piece to read_entry, which adds to the list, the counts and the
 * entries of one shared result. Lags are only noted, never copied into the list, so a decimal
 * comma in a lag cannot be mistaken for a join.
 */
#include "bridge/to_model/Mpx_Predecessors.h"

#include "bridge/to_model/Predecessor_Translation.h"

#include <array>
#include <cctype>

namespace fw {
namespace {

struct Relation_Code {
    std::string_view code;
    Relation relation;
};

constexpr std::array<Relation_Code, 8> relation_codes = {{
    {"FS", Relation::finish_to_start},
    {"SS", Relation::start_to_start},
    {"FF", Relation::finish_to_finish},
    {"SF", Relation::start_to_finish},
    {"EA", Relation::finish_to_start},
    {"AA", Relation::start_to_start},
    {"EE", Relation::finish_to_finish},
    {"AE", Relation::start_to_finish},
}};

std::string_view english_code(Relation relation) {
    switch (relation) {
    case Relation::start_to_start:
        return "SS";
    case Relation::finish_to_finish:
        return "FF";
    case Relation::start_to_finish:
        return "SF";
    case Relation::finish_to_start:
        break;
    }
    return "FS";
}

bool is_blank(char c) {
    return c == ' ';
}

bool is_letter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

bool is_digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Only the written text is raised to upper case, so the codes in the table must be in capitals.
bool same_code(std::string_view written, std::string_view code) {
    if (written.size() != code.size()) {
        return false;
    }
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (std::toupper(static_cast<unsigned char>(written[at])) != code[at]) {
            return false;
        }
    }
    return true;
}

// Reads from left to right: blanks, ID digits, blanks, code letters, then the lag. With ";" as
// separator, "7EA+1,5t" adds "7FS" to the list and counts one lag.
void read_entry(std::string_view entry, Mpx_Predecessors& out) {
    std::size_t at = 0;
    while (at < entry.size() && is_blank(entry[at])) {
        ++at;
    }
    const std::size_t id_start = at;
    while (at < entry.size() && is_digit(entry[at])) {
        ++at;
    }
    const std::string_view id = entry.substr(id_start, at - id_start);
    while (at < entry.size() && is_blank(entry[at])) {
        ++at;
    }
    const std::size_t code_start = at;
    while (at < entry.size() && is_letter(entry[at])) {
        ++at;
    }
    const std::string_view written = entry.substr(code_start, at - code_start);
    // The answer for an entry whose letters match no known code; a match in the table replaces it.
    Relation relation = relation_of(entry);
    for (const Relation_Code& known : relation_codes) {
        if (same_code(written, known.code)) {
            relation = known.relation;
        }
    }
    out.list += id;
    if (!written.empty() || relation != Relation::finish_to_start) {
        out.list += english_code(relation);
    }
    Mpx_Predecessors::Entry read{std::string(id), relation == Relation::start_to_finish, false};
    // Returns before the lag is looked at, so "7SF+2d" counts once, as start-to-finish, and its
    // entry shows no lag.
    if (read.start_to_finish) {
        ++out.start_to_finish;
        out.entries.push_back(std::move(read));
        return;
    }
    // One digit from 1 to 9 makes the lag count: "+0d" has none, "+0,5t" has the 5.
    for (const char c : entry.substr(at)) {
        if (c >= '1' && c <= '9') {
            ++out.lags;
            read.lag = true;
            break;
        }
    }
    out.entries.push_back(std::move(read));
}

} // namespace

Mpx_Predecessors read_mpx_predecessors(std::string_view text, char separator) {
    Mpx_Predecessors result;
    // Without this, an empty text would give one entry with an empty ID.
    if (text.empty()) {
        return result;
    }
    for (std::size_t start = 0;;) {
        const std::size_t next = text.find(separator, start);
        // Each separator gives one comma, even beside an empty piece, so list items and entries
        // stay in step.
        if (start > 0) {
            result.list += ',';
        }
        read_entry(text.substr(start, next == std::string_view::npos ? next : next - start),
                   result);
        if (next == std::string_view::npos) {
            return result;
        }
        start = next + 1;
    }
}

} // namespace fw
