// The process occurrences of a scenario, with the object occurrences of their elaboration and
// the simulation values (cycle time, labour rule) those carry.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "bridge/to_plan/Scenario_Reading.h"

namespace fw {
namespace {

// Start positions are 1-based and stand just past the indentation: four blanks put the P of
// Process at 5, ten put the O of Object-Occurrence at 11. Starting earlier would let line_value
// take the indentation for the pair of blanks before the value.
constexpr std::size_t header_start = 5;
constexpr std::size_t header_length = 25;
constexpr std::size_t field_start = 7;
constexpr std::size_t name_length = 250;
constexpr std::size_t id_length = 4;
constexpr std::size_t object_header_start = 11;
constexpr std::size_t cycle_time_length = 25;
constexpr std::size_t labor_rule_length = 250;
constexpr std::string_view objects_open = "        Object Occurrence List";
constexpr std::string_view objects_end = "        End  Object Occurrence List";
constexpr std::string_view properties_open = "            Property List";
constexpr std::string_view properties_end = "            End  Property List";
constexpr std::string_view glossary_open = "                Glossary";
constexpr std::string_view glossary_end = "                End  Glossary";
constexpr std::string_view occurrences_end = "  End  Process Occurrence List";

// Holds one process occurrence while its lines are read. store turns it into a single
// Activity_in_Scenario row after the last of them, so a failure on the way adds no such row.
struct Occurrence {
    std::int16_t process_num = 0;
    std::int16_t use_num = 0;
    std::string name;
    std::int16_t id = 0;
    std::string ref;
    std::string column;
    std::string row;
    // Set once an object occurrence was read: Duration and Labor_Rule are then written, also
    // when empty.
    bool has_objects = false;
    std::string duration;
    std::string labor_rule;
    std::string fact_list;
    std::string constraint_list;
};

// "    Process  12  #3": the process number, two blanks, "#" and the use number.
ado::Status read_header(Scenario_Reading& reading, Occurrence& occurrence) {
    Neutral_Text_Reading& text = reading.text;
    const std::string value = line_value(text.current_line(), header_start, header_length);
    // For "    Process  12  #3" the value is "12  #3": pair is 2, use is "#3" and the use number
    // is what follows the sign. A pair at 0 means there is no process number, and a use part
    // shorter than two characters has no number after its sign.
    const std::size_t pair = value.find("  ");
    const std::string use = pair == std::string::npos ? std::string() : value.substr(pair + 2);
    if (pair == std::string::npos || pair == 0 || use.size() < 2) {
        return text.fail(ado::err_type_mismatch,
                         "expected a process occurrence header (\"Process\", the process "
                         "number, two blanks, \"#\" and the use number) or \"" +
                             std::string(occurrences_end) + "\", found \"" + text.current_line() +
                             "\".");
    }
    if (const ado::Status status =
            read_int16(text, value.substr(0, pair), "the process number of a process occurrence",
                       occurrence.process_num);
        status != ado::ok) {
        return status;
    }
    return read_int16(text, use.substr(1), "the use number of a process occurrence",
                      occurrence.use_num);
}

ado::Status read_fields(Scenario_Reading& reading, Occurrence& occurrence) {
    Neutral_Text_Reading& text = reading.text;
    const std::string expected =
        "the lines of process occurrence " + std::to_string(occurrence.use_num);
    std::string id;
    // The reader moves only forward, so the calls follow the order of the values in the file:
    // name, ID, ref, then column and row.
    ado::Status status = read_value(text, expected, field_start, name_length, occurrence.name);
    if (status == ado::ok) {
        status = read_value(text, expected, field_start, id_length, id);
    }
    if (status == ado::ok) {
        status = read_int16(text, id,
                            "the ID of process occurrence " + std::to_string(occurrence.use_num),
                            occurrence.id);
    }
    if (status == ado::ok) {
        status = read_value(text, expected, field_start, name_length, occurrence.ref);
    }
    if (status == ado::ok) {
        status = read_placement(text, field_start, occurrence.column, occurrence.row);
    }
    return status;
}

// Tests the lines of an object occurrence's glossary: the second line after the Glossary line
// may give the cycle time, the third the labour rule.
void test_simulation_line(Scenario_Reading& reading, std::string_view line, int index) {
    constexpr int cycle_time_line = 2;
    constexpr int labor_rule_line = 3;
    // Searched from the start of the line, so a line indented by two blanks or more has an empty
    // key and matches nothing. "Cycle-Time:  2.5" gives the key "Cycle-Time:" and the value "2.5".
    const std::size_t pair = line.find("  ");
    if (pair == std::string_view::npos) {
        return;
    }
    const std::string_view key = line.substr(0, pair);
    const std::string_view value = line.substr(pair + 2);
    if (index == cycle_time_line && key == "Cycle-Time:") {
        reading.cycle_time = std::string(value.substr(0, cycle_time_length));
    } else if (index == labor_rule_line && key == "Labor-Rule:") {
        reading.labor_rule = std::string(value.substr(0, labor_rule_length));
    }
}

// Gathers the property lines, each followed by CR LF, and leaves the reader on the closing line.
// It has its own loop instead of gather_lines because each line must be tested for the simulation
// values as it passes.
ado::Status read_object_properties(Scenario_Reading& reading, std::string& properties) {
    Neutral_Text_Reading& text = reading.text;
    if (const ado::Status status = text.skip_to_line(properties_open); status != ado::ok) {
        return status;
    }
    const std::string expected = "the line \"" + std::string(properties_end) + "\"";
    if (const ado::Status status = text.next_line(expected); status != ado::ok) {
        return status;
    }
    // -1: no glossary yet; then the number of lines since its Glossary line; 0 again after its
    // end, which stops the testing.
    int glossary_line = -1;
    while (text.current_line() != properties_end) {
        // Refers to the reader's own text, which next_line replaces, so the line is tested and
        // appended before that call.
        const std::string& line = text.current_line();
        // The end is tested first, so it is not taken for a value. The Glossary line sets the
        // index to 1: the line after it is tested as 1, the second as 2 for the cycle time, the
        // third as 3 for the labour rule. A second glossary in the same list meets 0 and is
        // gathered untested.
        if (glossary_line > 0 && line == glossary_end) {
            glossary_line = 0;
        } else if (glossary_line > 0) {
            test_simulation_line(reading, line, glossary_line);
            ++glossary_line;
        } else if (glossary_line < 0 && line == glossary_open) {
            glossary_line = 1;
        }
        properties += line;
        properties += "\r\n";
        if (const ado::Status status = text.next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// "          Object-Occurrence  27  (Tray)": the object's number and its name in parentheses.
ado::Status read_object_occurrence(Scenario_Reading& reading, Occurrence& occurrence) {
    Neutral_Text_Reading& text = reading.text;
    const std::string value = line_value(text.current_line(), object_header_start, name_length);
    // In "27  (Tray)" pair is 2, open is 4 and close is 9, so the number is the first two
    // characters and the name is the four characters from 5 on, "Tray".
    const std::size_t pair = value.find("  ");
    const std::size_t open = value.find('(');
    const std::size_t close = value.find(')');
    if (pair == std::string::npos || open == std::string::npos || close == std::string::npos ||
        close < open) {
        return text.fail(ado::err_type_mismatch,
                         "expected an object occurrence header (\"Object-Occurrence\", the "
                         "object number and the name in parentheses) or \"" +
                             std::string(objects_end) + "\", found \"" + text.current_line() +
                             "\".");
    }
    std::int16_t object_num = 0;
    if (const ado::Status status = read_int16(
            text, value.substr(0, pair), "the object number of an object occurrence", object_num);
        status != ado::ok) {
        return status;
    }
    const std::string name = value.substr(open + 1, close - open - 1);
    std::string properties;
    if (const ado::Status status = read_object_properties(reading, properties); status != ado::ok) {
        return status;
    }
    const std::string next = "the next object occurrence or \"" + std::string(objects_end) + "\"";
    // The reader stands on the end of the property list. The first read takes the one line still
    // before the next object, the second lands on the next header or on objects_end, which the
    // caller's loop tests.
    for (int i = 0; i < 2; ++i) {
        if (const ado::Status status = text.next_line(next); status != ado::ok) {
            return status;
        }
    }
    occurrence.has_objects = true;
    // Both values come from reading, which keeps them from one object to the next: an object whose
    // glossary gives none repeats those read before it, and the last value found becomes the
    // process occurrence's.
    occurrence.duration = reading.cycle_time;
    occurrence.labor_rule = reading.labor_rule;
    // With a 0 among its three key numbers the object gets no row. Its lines are already read and
    // its simulation values already taken, so the process occurrence still receives them.
    if (reading.scenario_num == 0 || reading.use_num == 0 || object_num == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Scenario_Num", ado::Variant(reading.scenario_num));
    row.always("Activity_Num", ado::Variant(reading.use_num));
    row.always("Object_Occ_Num", ado::Variant(object_num));
    row.number("Msp_ProjID", interim_state().planning_project_id);
    row.text("Object_Name", name);
    row.text("Labor_Rule", reading.labor_rule);
    row.text("Property_List", properties);
    return reading.rows.add("Object_in_Activity_in_Scenario", row);
}

ado::Status read_object_occurrences(Scenario_Reading& reading, Occurrence& occurrence) {
    Neutral_Text_Reading& text = reading.text;
    if (const ado::Status status = text.skip_to_line(objects_open); status != ado::ok) {
        return status;
    }
    if (const ado::Status status =
            text.next_line("an object occurrence or \"" + std::string(objects_end) + "\"");
        status != ado::ok) {
        return status;
    }
    // The loop relies on read_object_occurrence leaving the reader on the next header or on
    // objects_end. When objects_end follows the opener at once, nothing is read and has_objects
    // stays false.
    while (text.current_line() != objects_end) {
        if (const ado::Status status = read_object_occurrence(reading, occurrence);
            status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Status read_lists(Scenario_Reading& reading, Occurrence& occurrence) {
    Neutral_Text_Reading& text = reading.text;
    ado::Status status =
        text.collect_block("        Fact List", "        End  Fact List", occurrence.fact_list);
    if (status == ado::ok) {
        status = text.collect_block("        Constraint List", "        End  Constraint List",
                                    occurrence.constraint_list);
    }
    if (status == ado::ok) {
        status = text.skip_to_line("    End  Process");
    }
    const std::string next =
        "the next process occurrence or \"" + std::string(occurrences_end) + "\"";
    if (status == ado::ok) {
        status = text.next_line(next);
    }
    // A line may stand between two occurrences; it is passed over here, which puts the reader on
    // the next header. When the end of the list is already reached, reading on would lose the
    // closing line.
    if (status == ado::ok && text.current_line() != occurrences_end) {
        status = text.next_line(next);
    }
    return status;
}

ado::Status store(Scenario_Reading& reading, const Occurrence& occurrence) {
    const std::int16_t project = interim_state().planning_project_id;
    // The use number and the project identify the row; when either is 0 the occurrence gets no row
    // and the answer is still ok.
    if (occurrence.use_num == 0 || project == 0) {
        return ado::ok;
    }
    Interim_Row row;
    row.always("Use_Num", ado::Variant(occurrence.use_num));
    row.always("Msp_ProjID", ado::Variant(project));
    row.number("Scenario_Num", reading.scenario_num);
    row.number("Process_Num", occurrence.process_num);
    row.text("Name", occurrence.name);
    row.number("ID", occurrence.id);
    row.text("Ref", occurrence.ref);
    row.text("Column", occurrence.column);
    row.text("Row", occurrence.row);
    if (occurrence.has_objects) {
        row.always("Duration", ado::Variant(occurrence.duration));
        row.always("Labor_Rule", ado::Variant(occurrence.labor_rule));
    }
    row.always("Fact_List", ado::Variant(occurrence.fact_list));
    row.always("Constraint_List", ado::Variant(occurrence.constraint_list));
    return reading.rows.add("Activity_in_Scenario", row);
}

} // namespace

// Reads one process occurrence; current_line must already be its header, and on success it is left
// on the next header or on the closing line of the list. Object rows are added while their objects
// are read, the occurrence's own row last.
ado::Status read_process_occurrence(Scenario_Reading& reading) {
    Occurrence occurrence;
    if (const ado::Status status = read_header(reading, occurrence); status != ado::ok) {
        return status;
    }
    // Set before the objects are read because their rows carry it as Activity_Num. The two
    // simulation values are cleared so that those of the previous process occurrence do not pass
    // to this one.
    reading.use_num = occurrence.use_num;
    reading.cycle_time.clear();
    reading.labor_rule.clear();
    ado::Status status = read_fields(reading, occurrence);
    if (status == ado::ok) {
        status = read_object_occurrences(reading, occurrence);
    }
    if (status == ado::ok) {
        status = read_lists(reading, occurrence);
    }
    return status == ado::ok ? store(reading, occurrence) : status;
}

} // namespace fw
