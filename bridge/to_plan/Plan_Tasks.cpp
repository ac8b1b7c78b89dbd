// The task steps of the writing pass: record 70 with its predecessors, the links, the notes, the
// MSP_TASKS row, the assignments and the rich-text note of each task; then the outline numbers.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Interim_Row.h"
#include "bridge/to_plan/Mpx_Records.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/to_plan/Task_Lookups.h"
#include "platform/ado/Command.h"
#include "platform/ado/Vb_Text.h"
#include "platform/common/Ascii_Case.h"
#include "platform/common/Number_Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace fw {
namespace {

// 8 hours of 60 minutes, each of 10 tenths: 8 * 60 * 10 = 4800.
constexpr std::int32_t tenths_of_minutes_per_day = 4800;
constexpr double hours_per_day = 8;
constexpr std::int16_t duration_in_days = 7;
constexpr std::int16_t has_notes = -1;
// 60 minutes of 1000 thousandths each.
constexpr double thousandths_of_minutes_per_hour = 60000;
constexpr long rtf_note_limit = 20000;
// One group of the order key, which is the whole key of a task's level 1 ancestor.
constexpr std::size_t top_key_width = 5;
constexpr std::uint32_t japanese_code_page = 932;
constexpr int empty_fields_after_predecessors = 33;
constexpr std::string_view rtf_head =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 "
    "Arial;}} \\viewkind4\\uc1\\pard\\f0\\fs20 ";
constexpr std::string_view rtf_tail = "\\par\\par}";

// The columns of a task row copied from its occurrence's row.
constexpr std::pair<std::string_view, std::string_view> task_copies[] = {
    {"TASK_NAME", "Name"},
    {"TASK_OUTLINE_LEVEL", "outline"},
    {"Qx3_PROCOCC_HEX", "Use_Num"},
    {"Qx3_PROC_HEX", "Process_Num"},
    {"Qx3_SCENARIO_HEX", "Scenario_Num"},
    {"Qx3_PROCOCC_ID", "ID"},
    {"Qx3_PROCOCC_REF", "Ref"},
    {"Qx3_PROCOCC_FACT_LIST", "Fact_List"},
    {"Qx3_PROCOCC_CONSTRAINT_LIST", "Constraint_List"},
    {"Qx3_PROCOCC_DURATION", "Duration"},
    {"Qx3_PROCOCC_LABOR_RULE", "Labor_Rule"},
    {"Qx3_PROCOCC_SEND_TO_PROJECT", "Send_to_Project"},
    {"Qx3_PROCOCC_PROCESSED", "Processed"},
    {"Qx3_PROCOCC_OUTLINE", "outline"},
    {"Qx3_PROCOCC_P_ORDER", "P_Order"},
    {"Qx3_PROCOCC_COLUMN", "Column"},
    {"Qx3_PROCOCC_ROW", "Row"},
    {"Qx3_PROCOCC_SSRELS", "SSRels"},
    {"Qx3_PROCOCC_FFRELS", "FFRels"},
    {"Qx3_PROCOCC_PID", "Project_ID"},
};

// Collects what the steps of write_task find out about one task; the later steps, which write the
// record, the row and the assignments, use what the earlier ones left here.
struct Task {
    std::int32_t number = 0;
    std::int32_t use = 0;
    std::string name;
    std::string outline;
    std::string duration_field;
    // One day of eight hours stands when the occurrence's Duration is not a number.
    std::int32_t days = 1;
    double hours = hours_per_day;
    // Begins with the opening quotation mark, so a length of 1 means no predecessors. Each piece
    // added must end with a comma, because task_record exchanges the last character for the
    // closing mark.
    std::string predecessors = "\"";
    std::string note;
};

// What the steps of one task share: the lookups and the rows being added.
struct Task_Pass {
    Task_Lookups lookups;
    Plan_Rows rows;
    // Null when no records are to be written; the database rows are added either way.
    Mpx_Records* records = nullptr;
    // Points to the caller's counter, so the assignment numbers run on from task to task.
    std::int32_t* assignment_counter = nullptr;
};

std::string project_number() {
    return std::to_string(interim_state().planning_project_id);
}

// Duration as planning days and hours: a number is kept to two decimals, and its days are
// those two decimals rounded to the nearest whole, halves to the even neighbour.
ado::Status read_duration(ado::Recordset& row, Task& task) {
    ado::Variant duration;
    if (const ado::Status status = row.get("Duration", duration); status != ado::ok) {
        return status;
    }
    const std::string text = duration.text_or_empty();
    const auto value = vb_text::parse_number(text);
    if (!value) {
        task.duration_field = "1d";
        return ado::ok;
    }
    std::string fixed;
    if (const ado::Status status = vb_text::format_fixed(ado::Variant(*value), 2, fixed);
        status != ado::ok) {
        return status;
    }
    // A Duration of 2.5 becomes "2.50", which gives the field "2.50d" and 2 days; 3.5 gives 4
    // days. The hours keep the unrounded value: 2.5 * 8 = 20.
    const double days = std::nearbyint(number_text::leading_double(fixed));
    // Whole days: the limit is the integer quotient.
    constexpr auto most_days = std::numeric_limits<std::int32_t>::max() / tenths_of_minutes_per_day;
    // 2147483647 / 4800 gives 447392: up to that many days the product for TASK_DUR in
    // add_task_row fits in 32 bits.
    if (std::fabs(days) > most_days) {
        return ado::raise(ado::err_overflow);
    }
    task.duration_field = fixed + "d";
    task.days = static_cast<std::int32_t>(days);
    task.hours = *value * hours_per_day;
    return ado::ok;
}

ado::Status add_direct_predecessor(Task_Pass& pass, Task& task, std::int32_t origin) {
    // An origin without a sent task has no number in the plan, so it adds neither text nor link.
    const ado::Variant* sent = pass.lookups.sent_task(origin);
    if (sent == nullptr) {
        return ado::ok;
    }
    std::int32_t predecessor = 0;
    if (const ado::Status status = value_number(*sent, predecessor); status != ado::ok) {
        return status;
    }
    task.predecessors += std::to_string(predecessor) + ",";
    return pass.rows.add_link(predecessor, task.number, link_finish_to_start, true);
}

ado::Status add_junction_predecessors(Task_Pass& pass, Task& task, const std::string& junction_id) {
    // An identifier that is not a junction's is passed over with ok. The call below receives the
    // rows as well, and gives back in found the text to join to the predecessors.
    if (!pass.lookups.is_junction(junction_id)) {
        return ado::ok;
    }
    std::string found;
    if (const ado::Status status = link_predecessors_through_junctions(
            pass.lookups, pass.rows, junction_id, task.number, found);
        status != ado::ok) {
        return status;
    }
    task.predecessors += found;
    return ado::ok;
}

std::size_t find_without_case(std::string_view text, std::string_view marker, std::size_t from) {
    // from must not lie beyond the end of text, or the search would start outside it;
    // add_relations tests this before it calls. ASCII letters match in either case, so "ss" is
    // found as "SS".
    const auto found = std::search(
        text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), marker.begin(), marker.end(),
        [](char a, char b) { return ascii::upper(a) == ascii::upper(b); });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

// The SS or FF list of a task: its entries join the predecessor text as they stand, and each
// becomes a link from this task to the one it names.
ado::Status add_relations(Task_Pass& pass, Task& task, ado::Recordset& row, std::string_view column,
                          std::string_view marker, int link_type) {
    ado::Variant relations;
    if (const ado::Status status = row.get(column, relations); status != ado::ok) {
        return status;
    }
    // Null means no relations; an empty text is not null and is refused below for want of a
    // number.
    if (relations.is_null()) {
        return ado::ok;
    }
    const std::string list = relations.text_or_empty();
    task.predecessors += list + ",";
    const std::int16_t commas = count_commas(list);
    std::size_t position = 0;
    // Takes one entry per pass, one more than there are commas. In "12SS,15SS" the marker is found
    // at 2 and "12" is read; position becomes 2 + 2 + 1 = 5, past the comma, and "15" is read up
    // to the marker at 7.
    for (int i = 0; i <= commas; ++i) {
        // After an entry that ends the list, position lies one beyond its end. Should the comma
        // count call for a further pass, this test avoids a search from there and the pass ends in
        // the error below.
        const std::size_t at =
            position > list.size() ? std::string::npos : find_without_case(list, marker, position);
        const auto successor = at == std::string::npos
                                   ? std::nullopt
                                   : vb_text::parse_number(list.substr(position, at - position));
        // A fraction, or a number beyond 32767 in either direction, is refused like a missing one,
        // so the cast below loses nothing.
        if (!successor || *successor != std::trunc(*successor) ||
            std::fabs(*successor) > std::numeric_limits<std::int16_t>::max()) {
            return ado::raise(ado::err_type_mismatch, "The relation list \"" + list +
                                                          "\" of task " +
                                                          std::to_string(task.number) +
                                                          " has an entry without a task "
                                                          "number before \"" +
                                                          std::string(marker) + "\".");
        }
        if (const ado::Status status = pass.rows.add_link(
                task.number, static_cast<std::int32_t>(*successor), link_type, false);
            status != ado::ok) {
            return status;
        }
        position = at + marker.size() + 1;
    }
    return ado::ok;
}

ado::Status link_pass(Task_Pass& pass, Task& task, ado::Recordset& row) {
    // Links from other origin types are passed over. The predecessor text grows in a fixed order:
    // the links to this occurrence first, then the SS list, then the FF list.
    for (const Task_Lookups::Link* link : pass.lookups.links_to(task.use)) {
        const std::string kind = link->origin_type.text_or_empty();
        std::int32_t origin = 0;
        ado::Status status = value_number(link->origin_num, origin);
        if (status == ado::ok && kind == "Process-Occurrence") {
            status = add_direct_predecessor(pass, task, origin);
        } else if (status == ado::ok && kind == "Junction") {
            status = add_junction_predecessors(pass, task, link->origin_name.text_or_empty());
        }
        if (status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status =
            add_relations(pass, task, row, "SSRels", "SS", link_start_to_start);
        status != ado::ok) {
        return status;
    }
    return add_relations(pass, task, row, "FFRels", "FF", link_finish_to_finish);
}

std::string task_record(const Task& task) {
    const std::string number = std::to_string(task.number);
    // Both choices for the code page fill one field, empty or Yes, so the fields after it keep
    // their places.
    std::string line = "70," + number + "," + number + "," + mpx_name_field(task.name) + "," +
                       task.duration_field +
                       (plan_writer_state().oem_code_page == japanese_code_page ? ",," : ",Yes,") +
                       task.outline + ",";
    // With tasks 3 and 7 the text is "3,7, and its last comma gives way to the closing quotation
    // mark. Without predecessors the field stays empty, with no quotation marks.
    if (task.predecessors.size() == 1) {
        line += ",";
    } else {
        line += "," + task.predecessors.substr(0, task.predecessors.size() - 1) + "\"";
    }
    // The use number closes the record; these commas hold the places of the empty fields before
    // it.
    line += std::string(empty_fields_after_predecessors, ',');
    return line + "," + std::to_string(task.use);
}

void read_note(const Task_Pass& pass, Task& task) {
    // The glossary is found by the task's name, so tasks of the same name share it. Without one
    // the note stays empty, no note record is written, and the rich-text note consists of its head
    // and tail alone.
    const ado::Variant* glossary = pass.lookups.process_glossary(task.name);
    if (glossary == nullptr || glossary->is_null()) {
        return;
    }
    task.note = glossary->text_or_empty();
    if (pass.records != nullptr) {
        pass.records->note("71", task.note);
    }
}

ado::Status add_task_row(Task_Pass& pass, const Task& task, ado::Recordset& row) {
    Interim_Row task_row;
    task_row.always("PROJ_ID", ado::Variant(interim_state().planning_project_id));
    task_row.always("TASK_UID", ado::Variant(task.number));
    task_row.always("TASK_ID", ado::Variant(task.number));
    task_row.always("TASK_DUR", ado::Variant(task.days * tenths_of_minutes_per_day));
    task_row.always("TASK_DUR_FMT", ado::Variant(duration_in_days));
    task_row.always("EXT_EDIT_REF_DATA", ado::Variant(std::int16_t{1}));
    // Set for each task, because write_task goes on to store a rich-text note with or without a
    // glossary.
    task_row.always("TASK_HAS_NOTES", ado::Variant(has_notes));
    for (const auto& [column, source] : task_copies) {
        ado::Variant value;
        if (const ado::Status status = row.get(source, value); status != ado::ok) {
            return status;
        }
        task_row.always(std::string(column), value);
    }
    return pass.rows.add("MSP_TASKS", task_row);
}

// The units of an assignment: the one character after the alias and its sign in the labour rule
// ("Fitter=3 Helper=1"), when that is a number; else 1.
std::string assignment_units(const std::string& labor_rule, const std::string& alias) {
    // For the alias Helper in "Fitter=3 Helper=1", at is 9 and the units stand at 9 + 6 + 1 = 16,
    // the last of the 17 characters. A rule that ends at the sign leaves the units at "1".
    const std::size_t at = labor_rule.find(alias);
    std::string units = "1";
    if (at != std::string::npos && at + alias.size() + 1 < labor_rule.size()) {
        units = labor_rule.substr(at + alias.size() + 1, 1);
    }
    return vb_text::is_numeric(units) ? units : "1";
}

ado::Status add_assignment(Task_Pass& pass, const Task& task,
                           const Task_Lookups::Object_Occurrence& occurrence,
                           const std::string& labor_rule) {
    std::int32_t object = 0;
    if (const ado::Status status = value_number(occurrence.object, object); status != ado::ok) {
        return status;
    }
    const std::string* alias = pass.lookups.object_alias(object);
    // An object without an alias gets no assignment and uses up no assignment number.
    if (alias == nullptr || alias->empty()) {
        return ado::ok;
    }
    const std::string units = assignment_units(labor_rule, *alias);
    std::string work;
    // Three units of a 20 hour task make "60.00" hours. Row and record both use this rounded text:
    // the row takes 60 * 60000 = 3600000, the record "60.00h".
    if (const ado::Status formatted = vb_text::format_fixed(
            ado::Variant(number_text::leading_double(units) * task.hours), 2, work);
        formatted != ado::ok) {
        return formatted;
    }
    std::int32_t& counter = *pass.assignment_counter;
    // Tested before counting, so the number does not pass 32767 here and the cast for ASSN_UID
    // keeps its value.
    if (counter >= std::numeric_limits<std::int16_t>::max()) {
        return ado::raise(ado::err_overflow);
    }
    ++counter;
    Interim_Row row;
    row.always("PROJ_ID", ado::Variant(interim_state().planning_project_id));
    row.always("ASSN_UID", ado::Variant(static_cast<std::int16_t>(counter)));
    row.always("RES_UID", occurrence.resource);
    row.always("TASK_UID", ado::Variant(task.number));
    row.always("ASSN_UNITS", ado::Variant(number_text::leading_double(units)));
    row.always("ASSN_WORK",
               ado::Variant(number_text::leading_double(work) * thousandths_of_minutes_per_hour));
    row.always("EXT_EDIT_REF_DATA", ado::Variant(std::int16_t{1}));
    if (const ado::Status added = pass.rows.add("MSP_ASSIGNMENTS", row); added != ado::ok) {
        return added;
    }
    // The record follows once the row has been added, so a row that fails leaves no assignment
    // record.
    if (pass.records != nullptr) {
        pass.records->line("75," + occurrence.resource.text_or_empty() + "," + units + "," + work +
                           "h");
    }
    return ado::ok;
}

// A summary task (one a scenario decomposes) takes no assignments.
ado::Status add_assignments(Task_Pass& pass, const Task& task, ado::Recordset& row) {
    if (pass.lookups.is_decomposed(task.use)) {
        return ado::ok;
    }
    // A null rule is read as empty text, which gives each object that has an alias one unit.
    std::string labor_rule;
    if (const ado::Status status = field_text(row, "Labor_Rule", labor_rule); status != ado::ok) {
        return status;
    }
    for (const Task_Lookups::Object_Occurrence& occurrence : pass.lookups.objects_of(task.use)) {
        if (const ado::Status status = add_assignment(pass, task, occurrence, labor_rule);
            status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// The glossary as the body of the rich-text note: the three characters that rich text reserves
// are escaped, every other byte stays.
std::string rtf_note(std::string_view note) {
    std::string rtf(rtf_head);
    for (const char c : note) {
        // Unescaped, a brace would open or close a group and a backslash would begin a control
        // word: "a{b" becomes "a\{b".
        if (c == '\\' || c == '{' || c == '}') {
            rtf += '\\';
        }
        rtf += c;
    }
    return rtf + std::string(rtf_tail);
}

ado::Status store_rtf_note(const Task& task) {
    const std::string rtf = rtf_note(task.note);
    ado::Command command;
    command.ActiveConnection = interim_state().interim_connection;
    // The question marks are filled by position, so the note must be the first parameter and the
    // task number the second. The update finds its row by project and task number, so add_task_row
    // has to run before it.
    command.CommandText =
        "update MSP_TASKS set TASK_RTF_NOTES = ? where PROJ_ID = " + project_number() +
        " and TASK_UID = ?";
    command.Parameters.push_back(ado::Command::CreateParameter(
        "note", ado::adVarBinary, ado::adParamInput, rtf_note_limit,
        ado::Variant(std::vector<unsigned char>(rtf.begin(), rtf.end()))));
    command.Parameters.push_back(ado::Command::CreateParameter(
        "task", ado::adInteger, ado::adParamInput, 0, ado::Variant(task.number)));
    return command.Execute();
}

// Writes what belongs to one task, in an order the steps depend on: duration and links first,
// because the task record carries both; the note right after that record; the rich-text note after
// the row it updates. A failure skips the remaining steps, and what was added before it is not
// taken back here.
ado::Status write_task(Task_Pass& pass, ado::Recordset& row) {
    Task task;
    ado::Variant outline;
    ado::Status status = field_number(row, "Project_ID", task.number);
    if (status == ado::ok) {
        status = field_number(row, "Use_Num", task.use);
    }
    if (status == ado::ok) {
        status = field_text(row, "Name", task.name);
    }
    if (status == ado::ok) {
        status = row.get("outline", outline);
    }
    if (status == ado::ok) {
        task.outline = outline.text_or_empty();
        status = read_duration(row, task);
    }
    if (status == ado::ok) {
        status = link_pass(pass, task, row);
    }
    if (status == ado::ok && pass.records != nullptr) {
        pass.records->line(task_record(task));
    }
    if (status == ado::ok) {
        read_note(pass, task);
        status = add_task_row(pass, task, row);
    }
    if (status == ado::ok) {
        status = add_assignments(pass, task, row);
    }
    return status == ado::ok ? store_rtf_note(task) : status;
}

} // namespace

ado::Status write_tasks(Mpx_Records* records, std::int32_t& assignment_counter) {
    Task_Pass pass;
    pass.records = records;
    pass.assignment_counter = &assignment_counter;
    // Read before the first task, since links, glossaries, aliases and object occurrences are all
    // looked up here.
    if (const ado::Status status = pass.lookups.read(); status != ado::ok) {
        return status;
    }
    // The tasks are read once: nothing of the pass changes them, and each rich-text update
    // would make a dynamic set read them all again.
    ado::Recordset tasks;
    if (const ado::Status status =
            tasks.Open("Select * from Activity_in_Scenario where " + project_clause() +
                           " and send_to_project = 1 order by Project_ID",
                       interim_state().interim_connection, ado::adOpenStatic);
        status != ado::ok) {
        return status;
    }
    for (; !tasks.Eof();) {
        ado::Status status = write_task(pass, tasks);
        if (status == ado::ok) {
            status = tasks.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    // A failure while the added rows are closed fails the whole pass, so its status is tested
    // before the tasks are closed.
    if (const ado::Status status = pass.rows.close(); status != ado::ok) {
        return status;
    }
    return tasks.Close();
}

// Level 1 tasks are numbered 1, 2, ...; a level 2 task takes its level 1 ancestor's number, a
// point and its rank among the children of that ancestor; deeper tasks get no number.
ado::Status number_outlines() {
    ado::Recordset tasks;
    if (const ado::Status status = open_interim(
            tasks,
            "Select TASK_OUTLINE_LEVEL, TASK_OUTLINE_NUM, Qx3_PROCOCC_P_ORDER from MSP_TASKS "
            "where TASK_UID > 0 and PROJ_ID = " +
                project_number());
        status != ado::ok) {
        return status;
    }
    std::int32_t level_one = 0;
    std::int32_t child = 0;
    std::string previous_key;
    std::string current_key;
    for (; !tasks.Eof();) {
        std::int32_t level = 0;
        ado::Status status = field_number(tasks, "TASK_OUTLINE_LEVEL", level);
        if (status == ado::ok && level == 1) {
            ++level_one;
            status =
                store_field(tasks, "TASK_OUTLINE_NUM", ado::Variant(std::to_string(level_one)));
        } else if (status == ado::ok && level == 2) {
            // current_key still holds the ancestor's key of the level 2 task before this one.
            previous_key = current_key;
            std::string order;
            status = field_text(tasks, "Qx3_PROCOCC_P_ORDER", order);
            // From "0001200003" the first five characters, "00012", are the key of the level 1
            // ancestor, by which the query below finds its row. The number is copied from there,
            // so the ancestor has to be numbered before its children.
            current_key = order.substr(0, top_key_width);
            ado::Recordset parent;
            if (status == ado::ok) {
                status = open_interim(parent,
                                      "Select TASK_OUTLINE_NUM from MSP_TASKS where PROJ_ID = " +
                                          project_number() + " and Qx3_PROCOCC_P_ORDER = ?",
                                      {ado::Variant(current_key)});
            }
            // When the ancestor is not among the tasks, this one is left without a number and the
            // count stays as it was.
            if (status == ado::ok && !parent.Eof()) {
                // Under ancestor 2 the first child gets 2.1 and the next 2.2; a change of ancestor
                // starts again at 1. The rank depends on the children of one ancestor coming one
                // after another.
                child = previous_key == current_key ? child + 1 : 1;
                std::string parent_number;
                status = field_text(parent, "TASK_OUTLINE_NUM", parent_number);
                if (status == ado::ok) {
                    status = store_field(tasks, "TASK_OUTLINE_NUM",
                                         ado::Variant(parent_number + "." + std::to_string(child)));
                }
            }
            if (status == ado::ok) {
                status = parent.Close();
            }
        }
        if (status == ado::ok) {
            status = tasks.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return tasks.Close();
}

} // namespace fw
