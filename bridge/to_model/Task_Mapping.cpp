/*
 * Maps the rows of a plan onto scenarios, processes and occurrences in the interim tables.
 * map_tasks_to_occurrences walks ProjectAct in insertion order, finds or makes the scenario of
 * each row and stores its number in mpx_state().current_scenario_num; bring_back_task then
 * refreshes, moves or creates the occurrence. That order matters, because the later steps read the
 * scenario from the shared state and not from a parameter. Text1 is the link between the two
 * sides: it holds the use number of an occurrence, and a new task gets its number written back
 * there, so that rows below it can find their parent. An overwrite_mode of 0 means merging, which
 * also places new occurrences in the outline and notes changed durations; 1 clears the links
 * first.
 */
#include "bridge/to_model/Task_Mapping.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Cleanup.h"
#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Mpx_Fields.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace fw {
namespace {

// Title of the message box that translation_error shows.
constexpr std::string_view translator_title = "Project to Kalvex Translator";
// Largest number handed out here, 32767: scenario numbers, counters and raised task ids are all
// stored as 16-bit values.
constexpr std::int16_t max_number = std::numeric_limits<std::int16_t>::max();

// Tells the user about a plan that cannot be mapped and puts the mouse pointer back to its
// default, since the conversion stops here. The returned status is not ado::ok, so callers pass it
// up like a database failure; they need not show anything themselves.
ado::Status translation_error(std::string_view cause) {
    user().message_box(translation_error_text(cause), translator_title, mb_ok | mb_icon_critical);
    user().set_mouse_pointer(pointer_default);
    return conversion_refused;
}

// Names a task in messages: planning id 12 with the name Paint gives "Task 12 (Paint)", without a
// name just "Task 12". The pid and name must already be filled in.
std::string task_label(const Plan_Task& task) {
    return "Task " + std::to_string(task.pid) + (task.name.empty() ? "" : " (" + task.name + ")");
}

// The planning id and outline level of the project's tasks in the order they were added.
struct Outline_Entry {
    std::int16_t pid = 0;
    std::int16_t outline = 0;
    // Use number of the task's occurrence, 0 while it has none. scenario_in_outline passes it on
    // as the parent of a decomposition, so it must be current for a summary task before the rows
    // below it are looked up.
    std::int16_t use = 0;
};

// Loads the whole plan, rows after the wanted task included; that does no harm, because
// scenario_in_outline only walks backwards from the task. The order by rowid is essential, as
// parents are found by position alone.
ado::Status read_outline(std::vector<Outline_Entry>& out) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows, "Select * from ProjectAct where Msp_ProjID = ?" + std::string(task_order),
            {project_value()});
        status != ado::ok) {
        return status;
    }
    for (; !rows.Eof();) {
        Plan_Task task;
        if (const ado::Status status = read_plan_task(rows, task); status != ado::ok) {
            return status;
        }
        out.push_back({task.pid, task.outline, task.use});
        if (const ado::Status status = rows.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

// Reads a number from the row the record set stands on, so the caller has to rule out Eof first. A
// Null or empty cell gives 0, not a failure.
ado::Status first_number(ado::Recordset& rows, std::string_view column, std::string_view what,
                         std::int16_t& out) {
    ado::Variant value;
    if (const ado::Status status = rows.get(column, value); status != ado::ok) {
        return status;
    }
    return small_number(value, std::string(what), out);
}

// A new decomposition of the summary task's occurrence, numbered one above the project's
// largest scenario number.
ado::Status add_decomposition(std::int16_t parent, std::int16_t& scenario) {
    ado::Recordset maximum;
    if (const ado::Status status = open_interim_rows(
            maximum, "Select Max(Num) as Max_ID from Scenario where Msp_ProjID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    // An aggregate query answers one row even when no scenario matches, so Eof is not how an empty
    // project shows up; that case is the Null maximum handled below.
    if (maximum.Eof()) {
        return translation_error("the project's scenarios cannot be counted.");
    }
    ado::Variant largest;
    if (const ado::Status status = maximum.get(0, largest); status != ado::ok) {
        return status;
    }
    const std::string project = std::to_string(conversion_state().project_id);
    // Max over no rows is Null. Numbering does not start from 1 here, because a decomposition
    // presupposes that the project already has a scenario.
    if (largest.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "Project " + project +
                              " has no scenario to number a decomposition of "
                              "occurrence " +
                              std::to_string(parent) + " from.");
    }
    std::int16_t number = 0;
    // The limit is tested before adding one: a maximum of 32766 still yields 32767, while 32767 is
    // refused because the next number would not fit in 16 bits.
    if (const ado::Status status = largest.to_int16(number);
        status != ado::ok || number >= max_number) {
        return ado::raise(ado::err_overflow, "No scenario number is left in project " + project +
                                                 " for the decomposition of occurrence " +
                                                 std::to_string(parent) + ".");
    }
    scenario = static_cast<std::int16_t>(number + 1);
    Row_Fields row;
    row.value("Num", ado::Variant(scenario))
        .text("Name", "Scenario#" + std::to_string(scenario))
        .value("Parent_Num", ado::Variant(parent))
        .value("Msp_ProjID", project_value());
    return add_interim_row("Select * from Scenario where Parent_Num = 0 and Send_to_Project = 1 "
                           "and Msp_ProjID = ?",
                           {project_value()}, row);
}

// Finds the scenario that holds the tasks of outline level 1, recognised by a Parent_Num of 0.
// When there are several, the first row the query returns is taken.
ado::Status top_level_scenario(std::int16_t& scenario) {
    ado::Recordset top;
    if (const ado::Status status = open_interim_rows(
            top,
            "Select * from Scenario where Parent_Num = 0 and Send_to_Project = 1 and "
            "Msp_ProjID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    if (!top.Eof()) {
        if (const ado::Status status =
                first_number(top, "Num", "The top-level scenario's number", scenario);
            status != ado::ok) {
            return status;
        }
        return top.Close();
    }
    // Without a matching row a scenario numbered 1 is added under the same Parent_Num of 0,
    // through the record set that was just found empty.
    scenario = 1;
    Row_Fields row;
    row.value("Num", ado::Variant(std::int16_t{1}))
        .text("Name", "Scenario#1")
        .value("Parent_Num", ado::Variant(std::int16_t{0}))
        .value("Msp_ProjID", project_value());
    return row.add_to(top);
}

// Finds the scenario that details one occurrence, or has add_decomposition make it. The parent
// must be a real use number: 0 would select the top-level scenario, whose Parent_Num is 0.
ado::Status decomposition_of(std::int16_t parent, std::int16_t& scenario) {
    ado::Recordset found;
    if (const ado::Status status = open_interim_rows(
            found,
            "Select * from Scenario where Parent_Num = ? and Send_To_Project = 1 and "
            "Msp_ProjID = ?",
            {ado::Variant(parent), project_value()});
        status != ado::ok) {
        return status;
    }
    if (found.Eof()) {
        return add_decomposition(parent, scenario);
    }
    if (const ado::Status status = first_number(found, "Num", "A decomposition's number", scenario);
        status != ado::ok) {
        return status;
    }
    return found.Close();
}

// Reads the project's counter columns as 16-bit numbers.
ado::Status read_counter(ado::Recordset& project, std::string_view column, std::int16_t& out) {
    ado::Variant value;
    if (const ado::Status status = project.get(column, value); status != ado::ok) {
        return status;
    }
    // A Null or empty counter reads as 0, so the first number given out after raise_counter is 1.
    return small_number(value,
                        "The counter " + std::string(column) + " of project " +
                            std::to_string(conversion_state().project_id),
                        out);
}

// Raises only the caller's local copy; add_new_task_process stores the result later. At 32767 it
// fails and leaves the copy unchanged.
ado::Status raise_counter(std::int16_t& counter, std::string_view what) {
    if (counter >= max_number) {
        return ado::raise(ado::err_overflow, "The " + std::string(what) + " counter of project " +
                                                 std::to_string(conversion_state().project_id) +
                                                 " would pass 32767.");
    }
    ++counter;
    return ado::ok;
}

// Merging: a use whose duration the plan changed is noted, to be told where the model shows no
// duration for it. The plan got the use's duration in days to two decimals, one day where the
// use had none.
void note_changed_duration(ado::Recordset& occurrence, const ado::Variant& stored,
                           const ado::Variant& duration, const ado::Variant& name) {
    constexpr double sent_without_duration = 1;
    // Half of the last decimal sent. A stored 2.333 went out as 2.33 and differs by 0.003, which
    // counts as unchanged; a returned 2.34 differs by 0.007 and is noted.
    constexpr double half_a_hundredth = 0.005;
    double before = sent_without_duration;
    // A use without a duration, or with text that is no number, was sent as one day, so the
    // comparison must start from 1. The value is assigned again so that a failed conversion cannot
    // leave anything else in it.
    if (stored.is_null() || stored.to_double(before) != ado::ok) {
        before = sent_without_duration;
    }
    double after = 0;
    // A returned duration that cannot be read as a number does not take this exit, so it is noted
    // as a change.
    if (duration.to_double(after) == ado::ok && std::fabs(before - after) < half_a_hundredth) {
        return;
    }
    ado::Variant use;
    std::int16_t number = 0;
    // The note needs a use number to refer to. Without a readable one nothing is recorded, and the
    // refresh goes on, since this step reports no status.
    if (occurrence.get("Qx3_PROCOCC_HEX", use) == ado::ok && use.to_int16(number) == ado::ok) {
        mpx_state().tally.durations_changed.emplace_back(number, name.text_or_empty());
    }
}

// Merging: where the outline writer puts a new occurrence of the scenario being filled, the
// level and outline number of a task below the decomposed occurrence's task (at the top, below
// none), numbered after its last sibling; and its task id, which the text writes as the use's
// reference number: the task's ID in the plan, else the process number, else one above every
// task id, whichever no task of the project has.
ado::Status place_in_outline(std::int16_t plan_id, std::int16_t process, Row_Fields& occurrence) {
    // Starting values for the top-level scenario: the query below excludes Parent_Num 0, its
    // callback does not run, and the new task goes to level 1 with no parent number.
    std::int32_t level = 1;
    std::string parent_outline;
    if (const ado::Status status = for_each_interim_row<2>(
            "SELECT t.TASK_OUTLINE_LEVEL, t.TASK_OUTLINE_NUM FROM Scenario s JOIN MSP_TASKS t ON "
            "t.Qx3_PROCOCC_HEX = s.Parent_Num AND t.PROJ_ID = s.Msp_ProjID AND t.TASK_UID > 0 "
            "WHERE s.Num = ? AND s.Msp_ProjID = ? AND s.Parent_Num <> 0 ORDER BY t.rowid LIMIT 1",
            {ado::Variant(mpx_state().current_scenario_num), project_value()},
            [&level, &parent_outline](std::array<ado::Variant, 2>& values) {
                // A parent without a place in the outline leaves its new task without one.
                std::int32_t parent_level = 0;
                // Level 0 marks a parent whose own place is unknown. It is set before the parent's
                // level is tested, so it stays when that level is Null, unreadable or not
                // positive.
                level = 0;
                if (values[0].to_int32(parent_level) == ado::ok && parent_level > 0) {
                    level = parent_level + 1;
                    parent_outline = values[1].text_or_empty();
                }
                return ado::ok;
            });
        status != ado::ok) {
        return status;
    }
    // One pass over the project's tasks gathers both results: the last sibling number for the
    // outline, and the task ids in use with the largest of them.
    std::int32_t last = 0;
    std::int32_t largest_uid = 0;
    std::vector<std::int32_t> taken;
    // The trailing dot keeps neighbours apart: below parent "1.2" the prefix is "1.2.", which
    // matches "1.2.4" but not "1.20.4".
    const std::string prefix = parent_outline.empty() ? "" : parent_outline + ".";
    if (const ado::Status status = for_each_interim_row<3>(
            "SELECT TASK_UID, TASK_OUTLINE_LEVEL, TASK_OUTLINE_NUM FROM MSP_TASKS WHERE "
            "PROJ_ID = ? AND TASK_UID > 0",
            {project_value()},
            [&](std::array<ado::Variant, 3>& values) {
                std::int32_t uid = 0;
                std::int32_t row_level = 0;
                // Ids are collected before the sibling test, because a task id has to be unique
                // across the whole project and not just below one parent.
                if (values[0].to_int32(uid) == ado::ok) {
                    largest_uid = std::max(largest_uid, uid);
                    taken.push_back(uid);
                }
                const std::string outline = values[2].text_or_empty();
                // Siblings have the same level and start with the prefix. An outline number
                // shorter than the prefix fails the comparison too, which keeps the substr below
                // within the string.
                if (values[1].to_int32(row_level) != ado::ok || row_level != level ||
                    outline.compare(0, prefix.size(), prefix) != 0) {
                    return ado::ok;
                }
                // What follows the prefix is the sibling's own number, 4 for "1.2.4" below "1.2".
                // Text that does not give a number within the limit is passed over and does not
                // affect the numbering.
                const Plain_Integer index =
                    plain_integer(std::string_view(outline).substr(prefix.size()), max_number);
                if (index.fits) {
                    last = std::max(last, index.value);
                }
                return ado::ok;
            });
        status != ado::ok) {
        return status;
    }
    const auto is_free = [&taken](std::int32_t uid) {
        return uid > 0 && std::find(taken.begin(), taken.end(), uid) == taken.end();
    };
    // The plan's own id comes first. If it is taken, the process number that add_new_task_process
    // already entered stands as long as it is free; otherwise the largest id plus one is used.
    // With 7 and 12 both taken and 40 the largest, the task gets 41.
    if (is_free(plan_id)) {
        occurrence.value("TASK_UID", ado::Variant(plan_id));
    } else if (!is_free(process) && largest_uid < max_number) {
        occurrence.value("TASK_UID", ado::Variant(static_cast<std::int16_t>(largest_uid + 1)));
    }
    // The task id is settled by now, so a task whose parent has no level or no outline number
    // still gets its id and merely goes without an outline position.
    if (level == 0 || (level > 1 && parent_outline.empty())) {
        return ado::ok;
    }
    // Siblings "1.2.1" and "1.2.4" give "1.2.5": gaps are not filled, so the new task comes after
    // the last one. Without siblings the number is 1.
    occurrence.value("TASK_OUTLINE_LEVEL", ado::Variant(level))
        .text("TASK_OUTLINE_NUM", prefix + std::to_string(last + 1));
    return ado::ok;
}

// Name, duration and notes of the task into its occurrence and process.
ado::Status refresh_occurrence(ado::Recordset& row, ado::Recordset& occurrence) {
    ado::Variant name;
    ado::Variant duration;
    ado::Variant notes;
    ado::Variant stored;
    ado::Variant process;
    ado::Status status = row.get("Name", name);
    if (status == ado::ok) {
        status = row.get("Duration", duration);
    }
    if (status == ado::ok) {
        status = row.get("Notes", notes);
    }
    if (status == ado::ok) {
        status = occurrence.get("Qx3_PROCOCC_Duration", stored);
    }
    if (status == ado::ok) {
        status = occurrence.get("Qx3_PROC_HEX", process);
    }
    if (status != ado::ok) {
        return status;
    }
    // Only the success of the conversion matters here, not the number it yields.
    double ignored = 0;
    // A stored duration that is text and no number, such as "two weeks", is kept, since the plan's
    // number would replace wording the plan never carried. A Null or empty duration is filled from
    // the plan.
    const bool keeps_text = !stored.is_null() && !stored.text_or_empty().empty() &&
                            stored.to_double(ignored) != ado::ok;
    ado::Recordset pool;
    if (status =
            open_interim_rows(pool, "Select * from Activity_Pool where Num = ? and Msp_ProjID = ?",
                              {process, project_value()});
        status != ado::ok) {
        return status;
    }
    // The process is found through the occurrence's own Qx3_PROC_HEX. If it has no row in
    // Activity_Pool the rename is skipped, and the occurrence is still refreshed.
    if (!pool.Eof()) {
        Row_Fields renamed;
        renamed.value("Name", name)
            .value("Glossary", notes.is_null() ? ado::Variant(std::string()) : notes);
        if (status = renamed.set_on(pool); status != ado::ok) {
            return status;
        }
    }
    if (status = pool.Close(); status != ado::ok) {
        return status;
    }
    // Compared with the duration the occurrence had before this refresh. It also runs when the
    // stored text is kept, so a differing plan value is noted although it is not written.
    if (mpx_state().overwrite_mode == 0) {
        note_changed_duration(occurrence, stored, duration, name);
    }
    Row_Fields refreshed;
    refreshed.value("TASK_Name", name);
    if (!keeps_text) {
        refreshed.value("Qx3_PROCOCC_Duration", duration);
    }
    refreshed.value("Qx3_PROCOCC_Brought_back", ado::Variant(std::int16_t{1}));
    return refreshed.set_on(occurrence);
}

// The scenario of a task below level 1 from the plan's rows up to it, in order: the
// decomposition of the occurrence of the nearest earlier row with a smaller level.
ado::Status scenario_in_outline(const Plan_Task& task, const std::vector<Outline_Entry>& outline,
                                std::int16_t& scenario) {
    std::size_t at = 0;
    // The task is located by planning id and the first match wins, so ids have to be unique within
    // the plan.
    while (at < outline.size() && outline[at].pid != task.pid) {
        ++at;
    }
    if (at == outline.size()) {
        return translation_error(task_label(task) + " is not among the plan's tasks.");
    }
    const std::int16_t level = outline[at].outline;
    // Steps back over siblings and deeper rows until the row before has a smaller level. For
    // levels 1, 2, 3, 3, 2 the last task passes both 3s and the other 2, and the parent is the
    // first row.
    while (at > 0 && outline[at - 1].outline >= level) {
        --at;
    }
    // The start of the plan was reached without a smaller level, for example when the first row is
    // already at level 2. There is no occurrence to decompose, so the translation is refused.
    if (at == 0) {
        return translation_error(task_label(task) + " at outline level " + std::to_string(level) +
                                 " has no summary task before it.");
    }
    return decomposition_of(outline[at - 1].use, scenario);
}

} // namespace

// Only builds the text; showing it is left to translation_error or another caller.
std::string translation_error_text(std::string_view cause) {
    const std::string& path = mpx_state().mpx_path;
    return "Error in Translation\r\n" + (path.empty() ? std::string("The plan") : path) + ": " +
           std::string(cause);
}

// Cells that may be blank are read through here. The result is set to 0 first, so a blank cell
// cannot leave the caller's old value standing; the message quotes the cell's text to make the bad
// entry findable.
ado::Status small_number(const ado::Variant& value, const std::string& what, std::int16_t& out) {
    out = 0;
    if (value.is_null() || value.is_empty() || value.text_or_empty().empty()) {
        return ado::ok;
    }
    if (const ado::Status status = value.to_int16(out); status != ado::ok) {
        return ado::raise(status, what + " is no number from -32768 to 32767: \"" +
                                      value.text_or_empty() + "\".");
    }
    return ado::ok;
}

ado::Status read_plan_task(ado::Recordset& row, Plan_Task& task) {
    // Clears what an earlier row left, since callers may pass the same Plan_Task again.
    task = {};
    ado::Variant pid;
    ado::Variant name;
    ado::Variant outline;
    ado::Variant text1;
    ado::Variant predecessor;
    ado::Status status = row.get("PID", pid);
    if (status == ado::ok) {
        status = row.get("Name", name);
    }
    if (status == ado::ok) {
        status = row.get("Outline", outline);
    }
    if (status == ado::ok) {
        status = row.get("Text1", text1);
    }
    if (status == ado::ok) {
        status = row.get("Predecessor", predecessor);
    }
    if (status != ado::ok) {
        return status;
    }
    task.name = name.text_or_empty();
    task.predecessor = predecessor.text_or_empty();
    // The name is read before the id is checked because a task with a bad planning id can only be
    // identified by its name.
    const std::string label = "The planning id of task \"" + task.name + "\"";
    // A planning id is required: Null fails here, whereas a blank outline level or Text1 simply
    // reads as 0. From this point on task_label can be used in the messages.
    if (pid.is_null() || (status = pid.to_int16(task.pid)) != ado::ok) {
        return ado::raise(ado::err_overflow, label + " is no number from -32768 to 32767: \"" +
                                                 pid.text_or_empty() + "\".");
    }
    if (status = small_number(outline, "The outline level of " + task_label(task), task.outline);
        status != ado::ok) {
        return status;
    }
    return small_number(text1, "The use number (Text1) of " + task_label(task), task.use);
}

ado::Status scenario_for_task(ado::Recordset& row, std::int16_t& scenario) {
    Plan_Task task;
    if (const ado::Status status = read_plan_task(row, task); status != ado::ok) {
        return status;
    }
    // Level 1 does not depend on other rows, so the plan is read only for other levels.
    // map_tasks_to_occurrences avoids even that by keeping its own growing list.
    if (task.outline == 1) {
        return top_level_scenario(scenario);
    }
    std::vector<Outline_Entry> outline;
    if (const ado::Status status = read_outline(outline); status != ado::ok) {
        return status;
    }
    return scenario_in_outline(task, outline, scenario);
}

// Works in a fixed order: read the task and counters, raise both counters in memory, add the
// process, add the occurrence, link the task through Text1, then store the counters. The scenario
// must already be in mpx_state().current_scenario_num.
ado::Status add_new_task_process(ado::Recordset& row) {
    Plan_Task task;
    ado::Variant duration;
    ado::Variant notes;
    ado::Status status = read_plan_task(row, task);
    if (status == ado::ok) {
        status = row.get("Duration", duration);
    }
    if (status == ado::ok) {
        status = row.get("Notes", notes);
    }
    ado::Recordset project;
    if (status == ado::ok) {
        status = open_interim_rows(project, "Select * from MSP_PROJECTS Where Proj_ID = ?",
                                   {project_value()});
    }
    if (status != ado::ok) {
        return status;
    }
    if (project.Eof()) {
        return ado::raise(ado::err_no_current_record,
                          "Project " + std::to_string(conversion_state().project_id) +
                              " has no row in MSP_PROJECTS.");
    }
    std::int16_t processes = 0;
    std::int16_t uses = 0;
    if (status = read_counter(project, "Qx3_PROJ_Max_Act_Id", processes); status == ado::ok) {
        status = read_counter(project, "Qx3_PROJ_Max_Use_Id", uses);
    }
    // Both counters are raised before the first row is written, so a project that has run out of
    // either number is refused without a process being added.
    if (status == ado::ok) {
        status = raise_counter(processes, "process");
    }
    if (status == ado::ok) {
        status = raise_counter(uses, "use");
    }
    if (status != ado::ok) {
        return status;
    }
    const ado::Variant glossary = notes.is_null() ? ado::Variant(std::string()) : notes;
    Row_Fields process;
    process.value("Num", ado::Variant(processes))
        .value("Name", ado::Variant(task.name))
        .text("Creator", "Ferrowind")
        .value("Msp_ProjID", project_value())
        .value("Glossary", glossary);
    if (status = add_interim_row("Select * from Activity_Pool Where Msp_ProjID = ?",
                                 {project_value()}, process);
        status != ado::ok) {
        return status;
    }
    Row_Fields occurrence;
    // The process number serves as the task id at first. Merging, place_in_outline may enter
    // another one, because the id is then also checked against the project's existing tasks.
    occurrence.value("TASK_UID", ado::Variant(processes))
        .value("Qx3_Scenario_HEX", ado::Variant(mpx_state().current_scenario_num))
        .value("Qx3_Proc_HEX", ado::Variant(processes))
        .value("Qx3_PROCOCC_HEX", ado::Variant(uses))
        .value("TASK_Name", ado::Variant(task.name))
        .value("Qx3_PROCOCC_Duration", duration)
        .value("Proj_ID", project_value())
        .value("Qx3_PROCOCC_Brought_Back", ado::Variant(std::int16_t{1}));
    // Only merging needs a position among the tasks already there; in the other mode the row is
    // added without outline columns.
    if (mpx_state().overwrite_mode == 0) {
        if (status = place_in_outline(task.pid, processes, occurrence); status != ado::ok) {
            return status;
        }
    }
    if (status = add_interim_row("Select * from MSP_TASKS Where TASK_UID > 0 AND Proj_ID = ?",
                                 {project_value()}, occurrence);
        status != ado::ok) {
        return status;
    }
    Row_Fields text1;
    // Written to the caller's current row, which lets map_tasks_to_occurrences read the new use
    // number straight back, and makes a later bring_back_task find this occurrence instead of
    // adding another.
    text1.value("Text1", ado::Variant(uses));
    if (status = text1.set_on(row); status != ado::ok) {
        return status;
    }
    Row_Fields counters;
    // Stored once, after the rows that use the numbers: counters of 14 and 52 produce process 15
    // and use 53, and 15 and 53 are written here. A failure further up returns before this point
    // and leaves the stored counters as they were.
    counters.value("Qx3_PROJ_Max_Act_Id", ado::Variant(processes))
        .value("Qx3_PROJ_Max_Use_Id", ado::Variant(uses));
    if (status = counters.set_on(project); status != ado::ok) {
        return status;
    }
    return project.Close();
}

// Chooses by the use number in Text1 and then by where the occurrence lies. The scenario being
// filled must have been set for this very task, or its occurrence would be compared with the
// scenario of another row.
ado::Status bring_back_task(ado::Recordset& row) {
    Plan_Task task;
    if (const ado::Status status = read_plan_task(row, task); status != ado::ok) {
        return status;
    }
    // 0 covers a task made in the planning tool as well as one whose Text1 was cleared for
    // overwriting.
    if (task.use == 0) {
        return add_new_task_process(row);
    }
    ado::Recordset occurrence;
    if (const ado::Status status = open_interim_rows(
            occurrence, "Select * from MSP_TASKS where Qx3_PROCOCC_HEX = ? and Proj_ID = ?",
            {ado::Variant(task.use), project_value()});
        status != ado::ok) {
        return status;
    }
    // Answers ok, so the walk over the plan continues with the next row.
    if (occurrence.Eof()) {
        return occurrence.Close();
    }
    std::int16_t scenario = 0;
    if (const ado::Status status =
            first_number(occurrence, "Qx3_Scenario_HEX",
                         "The scenario of occurrence " + std::to_string(task.use), scenario);
        status != ado::ok) {
        return status;
    }
    // Exactly one of the two calls runs: an occurrence already in the right scenario takes the
    // plan's values, one lying elsewhere is handed over to be moved.
    const ado::Status status = scenario == mpx_state().current_scenario_num
                                   ? refresh_occurrence(row, occurrence)
                                   : move_occurrence_to_current_scenario(occurrence);
    if (status != ado::ok) {
        return status;
    }
    return occurrence.Close();
}

ado::Status use_num_of_task(std::int16_t pid, std::int16_t& use) {
    // Set before the query so that a planning id without a row gives 0 and not the caller's old
    // value. Callers cannot tell that case from an empty Text1.
    use = 0;
    ado::Recordset rows;
    if (const ado::Status status =
            open_interim_rows(rows, "Select * from ProjectAct Where PID = ? and Msp_ProjID = ?",
                              {ado::Variant(pid), project_value()});
        status != ado::ok) {
        return status;
    }
    if (!rows.Eof()) {
        ado::Variant text1;
        if (const ado::Status status = rows.get("Text1", text1); status != ado::ok) {
            return status;
        }
        if (const ado::Status status =
                small_number(text1, "The use number (Text1) of task " + std::to_string(pid), use);
            status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

ado::Status map_tasks_to_occurrences() {
    // Old marks have to go first: refresh_occurrence and add_new_task_process set the mark to 1,
    // and an occurrence whose task is gone from the plan would otherwise keep the one from an
    // earlier run.
    if (const ado::Status status = execute_interim(
            "UPDATE MSP_TASKS SET Qx3_PROCOCC_Brought_Back = 0 WHERE TASK_UID > 0 AND Proj_ID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    // Clearing the links before any row is read sends each task of level 1 or more through
    // add_new_task_process, so none is matched with an existing occurrence.
    if (mpx_state().overwrite_mode == 1) {
        if (const ado::Status status = execute_interim(
                "UPDATE ProjectAct SET Text1 = 0 WHERE Msp_ProjID = ?", {project_value()});
            status != ado::ok) {
            return status;
        }
    }
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows, "Select * from ProjectAct Where Msp_ProjID = ?" + std::string(task_order),
            {project_value()});
        status != ado::ok) {
        return status;
    }
    // The rows read so far with their use numbers as mapped: a summary task comes before the
    // tasks below it, so the plan need not be read again for each of them.
    std::vector<Outline_Entry> outline;
    for (; !rows.Eof();) {
        Plan_Task task;
        ado::Status status = read_plan_task(rows, task);
        if (status == ado::ok) {
            // The row is added before its scenario is sought, because scenario_in_outline looks
            // for the task itself in the list and refuses the plan when it is missing.
            outline.push_back({task.pid, task.outline, task.use});
        }
        // Rows of level 0 get no scenario or occurrence, but they stay in the list and count as
        // earlier rows.
        if (status == ado::ok && task.outline > 0) {
            // A reference into the shared state, so the number found is in place when
            // bring_back_task reads it.
            std::int16_t& scenario = mpx_state().current_scenario_num;
            status = task.outline == 1 ? top_level_scenario(scenario)
                                       : scenario_in_outline(task, outline, scenario);
            if (status == ado::ok) {
                status = bring_back_task(rows);
            }
            if (status == ado::ok) {
                // A new task has only now received its use number in Text1. Without reading it
                // again, its entry would keep 0, and the tasks below it would land in the
                // top-level scenario instead of its decomposition.
                status = read_plan_task(rows, task);
                outline.back().use = task.use;
            }
        }
        if (status == ado::ok) {
            status = rows.MoveNext();
        }
        // One check serves all the steps above, each of which runs only while the status is ok;
        // the first failure ends the walk.
        if (status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

} // namespace fw
