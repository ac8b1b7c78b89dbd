#pragma once

#include "bridge/to_plan/Interim_Row.h"
#include "platform/ado/Ado_Err.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

class Neutral_Text_Reading;

// Where the reading of the Scenario List stands: the numbers of the elements being read, which
// the rows read inside them carry, and the record sets the rows are added through.
//
// Every element's row is added once, when all of its lines have been read, so that a value
// read after the element's header (a referent list, a glossary's cycle time, a junction's
// lists) lands in that element's own row; an element numbered 0 adds none, and nothing of it
// reaches another element's row.
struct Scenario_Reading {
    explicit Scenario_Reading(Neutral_Text_Reading& reading) : text(reading) {}

    Neutral_Text_Reading& text;
    Interim_Row_Adder rows;
    std::int16_t scenario_num = 0;
    std::int16_t use_num = 0;
    std::int16_t junction_num = 0;
    std::string junction_id;
    // The simulation values of the process occurrence being read; cleared at its header, so an
    // occurrence without them never takes those of the one before.
    std::string cycle_time;
    std::string labor_rule;
};

// The longest referent or OSTN list stored; a longer one is dropped with a message.
inline constexpr std::size_t list_text_limit = 64000;
inline constexpr std::string_view to_plan_title = "IDEF3 to Project 2000";

// The scenario readers' small helpers (Scenario_Readers.cpp).
bool contains_ignoring_case(std::string_view text, std::string_view part);
// Reads the next line and takes its value.
[[nodiscard]] ado::Status read_value(Neutral_Text_Reading& text, std::string_view expected,
                                     std::size_t start, std::size_t length, std::string& out);
// A 16-bit number taken from the current line: failures name the field.
[[nodiscard]] ado::Status read_int16(Neutral_Text_Reading& text, const std::string& value,
                                     std::string_view field, std::int16_t& out);
// A placement value kept only when it is numeric and not 0 ("-1" is kept).
std::string placement_value(const std::string& value);
// Reads the placement lines when the next line is a column line, leaving current_line on the
// last line read; `start` is the position the values are taken from.
[[nodiscard]] ado::Status read_placement(Neutral_Text_Reading& text, std::size_t start,
                                         std::string& column, std::string& row);
// Gathers lines from the next one up to the closing line, each followed by CR LF.
[[nodiscard]] ado::Status gather_until(Neutral_Text_Reading& text, std::string_view closing,
                                       std::string& out);

// The element readers (Occurrence_Readers.cpp, Junction_Link_Readers.cpp). Each starts on
// its element's header and leaves current_line on the next element's header or on its list's
// closing line.
[[nodiscard]] ado::Status read_process_occurrence(Scenario_Reading& reading);
[[nodiscard]] ado::Status read_junction(Scenario_Reading& reading);
// Starts anywhere before "  Link List"; leaves current_line on "  End  Link List".
[[nodiscard]] ado::Status read_link_list(Scenario_Reading& reading);

} // namespace fw
