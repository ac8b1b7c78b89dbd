/*
 * Parses the Scenario List and the OSTN List of a neutral text line by line and hands the results
 * over as rows of the interim database. Control runs from read_scenario_list through read_scenario
 * into the element readers, and they share the text's current_line: a step relies on the one
 * before it to stop on the right line. A scenario's number goes into the shared Scenario_Reading
 * before its elements are read, but its own row is added last, since its referent list and
 * Decomp-rightmost value follow those elements in the text. A failing status goes straight up and
 * ends the reading, while an overlong list only brings a message.
 */
#include "bridge/to_plan/Scenario_Readers.h"

#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "bridge/to_plan/Pool_Readers.h"
#include "bridge/to_plan/Scenario_Reading.h"
#include "platform/ado/Vb_Text.h"
#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>

namespace fw {
namespace {

constexpr std::size_t number_length = 4;
constexpr std::size_t name_length = 250;
constexpr std::size_t type_length = 100;
constexpr std::size_t creator_length = 100;
constexpr std::size_t revision_length = 8;
constexpr std::size_t short_length = 25;
constexpr std::size_t decomp_length = 50;
constexpr std::size_t key_start = 3;
constexpr std::size_t decomp_start = 5;
// Compared with whole lines by ==, so the two blanks after "End" have to match the text exactly.
constexpr std::string_view list_end = "End  Scenario List";

// One scenario's values, held until its end line has been read and store_scenario turns them into
// a single row. The defaults stand for lines the text does not have: parent_num stays 0 when there
// is no Parent line.
struct Scenario {
    std::int16_t num = 0;
    std::string name;
    std::int16_t parent_num = 0;
    std::string parent;
    std::string type;
    std::string creator;
    std::int16_t id = 0;
    double revision = 0;
    std::string review_status;
    std::string date_created;
    std::string last_modified;
    // Filled and stored by the index of scenario_blocks, so the size has to follow that table when
    // a block is added or removed.
    std::string blocks[9];
    // Stays a single blank when the list is empty or too long, and is stored as that blank.
    std::string referent_list = " ";
    std::string decomp_rightmost;
};

struct Block {
    std::string_view column;
    std::string_view opening;
    std::string_view closing;
};

// The order is that of the blocks in the text, because read_scenario_header collects them one
// after another in a single forward reading. The leading blanks differ between entries and belong
// to the lines.
constexpr Block scenario_blocks[] = {
    {"Purpose", "  Purpose", "  End  Purpose"},
    {"Viewpoint", "  Viewpoint", "  End  Viewpoint"},
    {"Context", "  Context", "  End  Context"},
    {"Description", "  Description", "  End  Description"},
    {"Object_Occ_List", "    Object Occurrence List", "    End  Object Occurrence List"},
    {"Fact_List", "    Fact List", "    End  Fact List"},
    {"Constraint_List", "    Constraint List", "    End  Constraint List"},
    {"Note_List", "  Note List", "  End  Note List"},
    {"Source_List", "  Source List", "  End  Source List"},
};

// The Parent line of a decomposition: "  Parent:  Process  #305  (Paint, rework)". The number
// runs from after "#" to the blank before "(", the name from "(" to the first ")".
ado::Status read_parent_line(Neutral_Text_Reading& text, Scenario& scenario) {
    const std::string& line = text.current_line();
    // Searching begins at offset 2, the third character of the line.
    constexpr std::size_t from = key_start - 1;
    const std::size_t hash = line.find('#', from);
    const std::size_t open = line.find('(', from);
    // A line without "#" before its "(" is accepted: parent_num stays 0 and the parent name stays
    // empty.
    if (hash == std::string::npos || open == std::string::npos || open < hash) {
        return ado::ok;
    }
    // With "(" directly after "#" the length computed below, open - hash - 2, would wrap around
    // below zero, so this case fails first.
    if (open < hash + 2) {
        return text.fail(ado::err_type_mismatch,
                         "expected a number between \"#\" and \"(\" in the Parent line of "
                         "scenario " +
                             std::to_string(scenario.num) + ".");
    }
    // For "#305 (" the "(" is 5 places after "#", which gives a length of 3 and "305". With two
    // blanks before "(" the length is 4 and one blank stays at the end of the number. "# (" gives
    // an empty text, which read_int16 refuses.
    const std::string number = line.substr(hash + 1, open - hash - 2);
    if (const ado::Status status = read_int16(text, number,
                                              "the decomposed occurrence's number of scenario " +
                                                  std::to_string(scenario.num),
                                              scenario.parent_num);
        status != ado::ok) {
        return status;
    }
    // Only the first ")" counts, so a name that contains one is cut there. Without a ")" after the
    // "(" the name stays empty while the number is kept.
    const std::size_t close = line.find(')', from);
    if (close != std::string::npos && close > open) {
        scenario.parent = line.substr(open + 1, close - open - 1);
    }
    return ado::ok;
}

// Reads the lines from the name to the last modification in their fixed order, one value per line.
// Only the Parent line and the type line after it may be absent, and they are absent together.
ado::Status read_scenario_fields(Neutral_Text_Reading& text, Scenario& scenario) {
    const std::string expected = "the lines of scenario " + std::to_string(scenario.num);
    ado::Status status = read_value(text, expected, key_start, name_length, scenario.name);
    if (status == ado::ok) {
        status = text.next_line(expected);
    }
    if (status != ado::ok) {
        return status;
    }
    // The line after the name decides the case. If it is not a Parent line, it is already the
    // creator's line and must not be skipped; otherwise the Parent line, the type line and one
    // more step lead to the creator's line.
    if (text.current_line().find("Parent:") == std::string::npos) {
        scenario.parent = " ";
    } else {
        status = read_parent_line(text, scenario);
        if (status == ado::ok) {
            status = read_value(text, expected, key_start, type_length, scenario.type);
        }
        if (status == ado::ok) {
            status = text.next_line(expected);
        }
        if (status != ado::ok) {
            return status;
        }
    }
    // Taken from current_line without reading on, since both branches above have already stopped
    // on this line.
    scenario.creator = line_value(text.current_line(), key_start, creator_length);
    std::string id;
    std::string revision;
    status = read_value(text, expected, key_start, number_length, id);
    if (status == ado::ok) {
        status =
            read_int16(text, id, "the ID of scenario " + std::to_string(scenario.num), scenario.id);
    }
    if (status == ado::ok) {
        status = read_value(text, expected, key_start, revision_length, revision);
    }
    if (status == ado::ok) {
        status = text.to_double(revision,
                                "the revision number of scenario " + std::to_string(scenario.num),
                                scenario.revision);
    }
    // After a failure the remaining rounds do nothing, so the first failing status is the one
    // returned.
    for (std::string* value :
         {&scenario.review_status, &scenario.date_created, &scenario.last_modified}) {
        if (status == ado::ok) {
            status = read_value(text, expected, key_start, short_length, *value);
        }
    }
    return status;
}

// Expects current_line on the scenario's header line, which holds the number. The number is read
// first because the messages of the later steps name the scenario by it.
ado::Status read_scenario_header(Neutral_Text_Reading& text, Scenario& scenario) {
    const std::string number = line_value(text.current_line(), 1, number_length);
    if (const ado::Status status = read_int16(text, number, "the scenario number", scenario.num);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = read_scenario_fields(text, scenario); status != ado::ok) {
        return status;
    }
    for (std::size_t i = 0; i < std::size(scenario_blocks); ++i) {
        const Block& block = scenario_blocks[i];
        if (const ado::Status status =
                text.collect_block(block.opening, block.closing, scenario.blocks[i]);
            status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Only tells the user; the callers go on with an ok status, so one overlong list does not stop the
// translation.
void report_long_list(std::string_view list, const std::string& owner) {
    user().message_box("The " + std::string(list) + " of " + owner + " is longer than " +
                           std::to_string(list_text_limit) +
                           " characters and is not taken over into the plan.",
                       to_plan_title, mb_ok | mb_icon_exclamation);
}

// The search looks at current_line before it reads on, so the opening line may already be the
// current one. It is matched as a part of the line, whereas the closing line is given in full.
ado::Status read_referent_list(Neutral_Text_Reading& text, Scenario& scenario) {
    while (text.current_line().find("Referent List") == std::string::npos) {
        if (const ado::Status status = text.next_line("the line \"  Referent List\"");
            status != ado::ok) {
            return status;
        }
    }
    std::string referents;
    if (const ado::Status status = gather_until(text, "  End  Referent List", referents);
        status != ado::ok) {
        return status;
    }
    // The limit counts the CR LF after each gathered line. A list of exactly 64000 characters is
    // still stored.
    if (referents.size() > list_text_limit) {
        report_long_list("referent list",
                         "scenario " + std::to_string(scenario.num) + " (" + scenario.name + ")");
    } else if (!referents.empty()) {
        scenario.referent_list = std::move(referents);
    }
    return ado::ok;
}

// Reads to the scenario's end line and on to the next scenario line or the list's end.
ado::Status read_scenario_end(Neutral_Text_Reading& text, Scenario& scenario) {
    const std::string expected =
        "the line \"End  Scenario\" of scenario " + std::to_string(scenario.num);
    while (text.current_line() != "End  Scenario") {
        if (contains_ignoring_case(text.current_line(), "Decomp-rightmost:")) {
            std::string value = line_value(text.current_line(), decomp_start, decomp_length);
            // An empty value does not replace one found earlier; among several that are not empty,
            // the last one wins.
            if (!value.empty()) {
                scenario.decomp_rightmost = std::move(value);
            }
        }
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    const std::string next = "the next scenario or \"" + std::string(list_end) + "\"";
    // The list's end is expected two lines after "End  Scenario", the next scenario's header three
    // lines after it. Two steps are therefore made in either case, and the third only if the
    // list's end has not been reached; a further step there would run past the end line that
    // read_scenario_list waits for.
    for (int i = 0; i < 2; ++i) {
        if (const ado::Status status = text.next_line(next); status != ado::ok) {
            return status;
        }
    }
    return text.current_line() == list_end ? ado::ok : text.next_line(next);
}

ado::Status store_scenario(Scenario_Reading& reading, const Scenario& scenario) {
    const std::int16_t project = interim_state().planning_project_id;
    // A scenario numbered 0, or a reading without a planning project, adds no row and is not an
    // error. The scenario's lines have been consumed by then, so the reading goes on with the next
    // one.
    if (scenario.num == 0 || project == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Num", ado::Variant(scenario.num));
    row.always("Msp_ProjID", ado::Variant(project));
    row.text("Name", scenario.name);
    row.number("Parent_Num", scenario.parent_num);
    row.text("Parent", scenario.parent);
    row.text("Type", scenario.type);
    row.text("Creator", scenario.creator);
    row.number("ID", scenario.id);
    row.real("Revision_Number", scenario.revision);
    row.text("Review_Status", scenario.review_status);
    row.text("Date_Created", scenario.date_created);
    row.text("Last_Modified", scenario.last_modified);
    for (std::size_t i = 0; i < std::size(scenario_blocks); ++i) {
        row.text(std::string(scenario_blocks[i].column), scenario.blocks[i]);
    }
    row.always("Referent_List", ado::Variant(scenario.referent_list));
    row.text("Decomp_rightmost", scenario.decomp_rightmost);
    return reading.rows.add("Scenario", row);
}

// Steps from a list's opening line to its first element: the line after the opener is a blank
// separator unless it is already the closing line.
ado::Status enter_list(Neutral_Text_Reading& text, std::string_view opening,
                       std::string_view closing) {
    if (const ado::Status status = text.skip_to_line(opening); status != ado::ok) {
        return status;
    }
    const std::string expected = "the first element or \"" + std::string(closing) + "\"";
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    // In an empty list the closing line follows the opener at once; stepping on would miss it, and
    // the caller's loop would not find its end.
    return text.current_line() == closing ? ado::ok : text.next_line(expected);
}

ado::Status read_scenario(Scenario_Reading& reading) {
    Neutral_Text_Reading& text = reading.text;
    Scenario scenario;
    if (const ado::Status status = read_scenario_header(text, scenario); status != ado::ok) {
        return status;
    }
    // Has to be set before the lists below are entered, because the rows read inside the scenario
    // carry this number.
    reading.scenario_num = scenario.num;
    constexpr std::string_view occurrences_end = "  End  Process Occurrence List";
    if (const ado::Status status = enter_list(text, "  Process Occurrence List", occurrences_end);
        status != ado::ok) {
        return status;
    }
    // Each round must move current_line on to the next header or the closing line, or the loop
    // would not end. An empty list makes no round.
    while (text.current_line() != occurrences_end) {
        if (const ado::Status status = read_process_occurrence(reading); status != ado::ok) {
            return status;
        }
    }
    constexpr std::string_view junctions_end = "  End  Junction List";
    if (const ado::Status status = enter_list(text, "  Junction List", junctions_end);
        status != ado::ok) {
        return status;
    }
    while (text.current_line() != junctions_end) {
        if (const ado::Status status = read_junction(reading); status != ado::ok) {
            return status;
        }
    }
    ado::Status status = read_referent_list(text, scenario);
    if (status == ado::ok) {
        status = read_link_list(reading);
    }
    if (status == ado::ok) {
        status = read_scenario_end(text, scenario);
    }
    return status == ado::ok ? store_scenario(reading, scenario) : status;
}

} // namespace

// Folds ASCII letters only. An empty part is found in a text that has characters, but not in an
// empty one.
bool contains_ignoring_case(std::string_view text, std::string_view part) {
    const auto found =
        std::search(text.begin(), text.end(), part.begin(), part.end(),
                    [](char a, char b) { return ascii::lower(a) == ascii::lower(b); });
    return found != text.end();
}

// On failure out keeps its old value. On success current_line stays on the line the value came
// from, so read_int16 can quote it in a message.
ado::Status read_value(Neutral_Text_Reading& text, std::string_view expected, std::size_t start,
                       std::size_t length, std::string& out) {
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    out = line_value(text.current_line(), start, length);
    return ado::ok;
}

ado::Status read_int16(Neutral_Text_Reading& text, const std::string& value, std::string_view field,
                       std::int16_t& out) {
    // An empty value is refused here so that the message can show the whole current line, which
    // tells more than the missing number would.
    if (value.empty()) {
        return text.fail(ado::err_type_mismatch, "expected " + std::string(field) + ", found \"" +
                                                     text.current_line() + "\".");
    }
    return text.to_int16(value, field, out);
}

// Returns the text as it was written, not the parsed number; a text that is no number or equals 0
// gives an empty string.
std::string placement_value(const std::string& value) {
    const auto number = vb_text::parse_number(value);
    return number && *number != 0 ? value : std::string();
}

// One or two lines are consumed. If the first is no column line, it is left as current_line for
// the caller and no row is looked for. If the line after a column line is no row line, it too is
// left as current_line, with row unchanged.
ado::Status read_placement(Neutral_Text_Reading& text, std::size_t start, std::string& column,
                           std::string& row) {
    constexpr std::size_t placement_length = 100;
    const std::string_view expected = "the element's lines";
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    if (!contains_ignoring_case(text.current_line(), "user placement column:")) {
        return ado::ok;
    }
    column = placement_value(line_value(text.current_line(), start, placement_length));
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    if (contains_ignoring_case(text.current_line(), "user placement row:")) {
        row = placement_value(line_value(text.current_line(), start, placement_length));
    }
    return ado::ok;
}

ado::Status gather_until(Neutral_Text_Reading& text, std::string_view closing, std::string& out) {
    return text.gather_lines(closing, out);
}

ado::Status read_scenario_list(Pool_Reading& pool_reading) {
    Neutral_Text_Reading& text = pool_reading.text;
    // One reading serves the whole list, so the scenarios add their rows through the same record
    // sets, which are closed after the last scenario.
    Scenario_Reading reading(text);
    if (const ado::Status status = text.skip_to_line("Scenario List"); status != ado::ok) {
        return status;
    }
    const std::string expected = "the first scenario or \"" + std::string(list_end) + "\"";
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    // The line after the opener is either the list's end or a separator; in the second case one
    // more step leads to the first scenario's header.
    if (text.current_line() != list_end) {
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    while (text.current_line() != list_end) {
        if (const ado::Status status = read_scenario(reading); status != ado::ok) {
            return status;
        }
    }
    return reading.rows.close();
}

// Gathering starts with the line after current_line, so whatever stands between there and the
// closing line becomes part of the list. An empty or overlong list adds no row, and the reading
// goes on.
ado::Status read_ostn_list(Pool_Reading& reading) {
    Neutral_Text_Reading& text = reading.text;
    std::string ostns;
    if (const ado::Status status = gather_until(text, "End  OSTN List", ostns); status != ado::ok) {
        return status;
    }
    if (ostns.size() > list_text_limit) {
        report_long_list("OSTN list", "the model");
        return ado::ok;
    }
    if (ostns.empty()) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("OSTN_List", ado::Variant(ostns));
    row.always("Msp_ProjID", ado::Variant(interim_state().planning_project_id));
    return row.add_to("OSTN_List");
}

} // namespace fw
