/*
 * Turns the plan's outline into links of the model's scenarios, working on the interim tables
 * ProjectAct and Scenario. The outline-1 tasks are translated first, one by one, in the scenario
 * whose Parent_Num is 0; deeper tasks follow group by group, each group being siblings under one
 * summary task. Both passes put the scenario being filled into mpx_state().current_scenario_num
 * before they call the predecessor translation, so that number must be right by then. Group
 * progress lives both in ProjectAct's mark columns and in rows held in memory, which must agree.
 */
#include "bridge/to_model/Outline_Translation.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Predecessor_Translation.h"
#include "bridge/to_model/Row_Fields.h"
#include "bridge/to_model/Task_Mapping.h"
#include "platform/ado/Recordset.h"

#include <string>
#include <vector>

namespace fw {
namespace {

// One ProjectAct row as the group selection needs it. Its position in the vector matters, because
// the row just before a group's first task is taken as the summary task.
struct Group_Row {
    ado::Variant key; // the row's rowid
    std::int16_t outline = 0;
    bool processed = false;
    ado::Variant text1;
};

// Reads the project's tasks in task order. A row is appended once all its fields were read and the
// cursor has moved on, so after a failure `out` holds just the earlier rows.
ado::Status read_group_rows(std::vector<Group_Row>& out) {
    ado::Recordset rows;
    // SQLite's * leaves out the implicit rowid, so it is asked for by name; the single-row UPDATEs
    // find their row by it.
    if (const ado::Status status =
            open_interim_rows(rows,
                              "Select rowid AS Row_Key, * from ProjectAct where Msp_ProjID = ?" +
                                  std::string(task_order),
                              {project_value()});
        status != ado::ok) {
        return status;
    }
    while (!rows.Eof()) {
        Plan_Task task;
        ado::Variant processed;
        Group_Row row;
        ado::Status status = read_plan_task(rows, task);
        if (status == ado::ok) {
            status = rows.get("Processed", processed);
        }
        if (status == ado::ok) {
            status = rows.get("Text1", row.text1);
        }
        if (status == ado::ok) {
            status = rows.get("Row_Key", row.key);
        }
        std::int16_t flag = 0;
        if (status == ado::ok) {
            status = small_number(processed,
                                  "The processed mark of task " + std::to_string(task.pid), flag);
        }
        if (status == ado::ok) {
            status = rows.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
        row.outline = task.outline;
        // A Null mark counts as done: such a task never starts a group, though it can still be
        // marked as a later sibling.
        row.processed = processed.is_null() || flag != 0; // only a 0 waits
        out.push_back(row);
    }
    return rows.Close();
}

// Which marks a selection clears: every mark of the project, or, when the caller knows that
// only the rows it marked last carry one, just those rows.
enum class Clearing { all_marks, last_chosen };

// One selection over the rows as they stand: clears the marks (see Clearing; `chosen` holds
// the positions marked last), then marks the next task group and makes its summary task's
// decomposition the scenario being filled (found 1, the marked positions in `chosen`).
ado::Status select_group(const std::vector<Group_Row>& rows, std::vector<std::size_t>& chosen,
                         std::int16_t& found, Clearing clearing) {
    found = 0;
    if (clearing == Clearing::all_marks) {
        // In SQL a comparison with Null is not true, so Null marks need their own test; rows
        // already at 0 are not rewritten.
        if (const ado::Status status = execute_interim(
                "UPDATE ProjectAct SET SelectedForProcessing = 0 WHERE Msp_ProjID = ? AND "
                "(SelectedForProcessing IS NULL OR SelectedForProcessing <> 0)",
                {project_value()});
            status != ado::ok) {
            return status;
        }
    } else {
        // `chosen` still holds the previous group here, so it may be emptied only after this loop.
        for (const std::size_t at : chosen) {
            if (const ado::Status status = execute_interim(
                    "UPDATE ProjectAct SET SelectedForProcessing = 0 WHERE rowid = ?",
                    {rows[at].key});
                status != ado::ok) {
                return status;
            }
        }
    }
    chosen.clear();
    std::size_t first = 0;
    while (first < rows.size() && rows[first].processed) {
        ++first;
    }
    // Either nothing waits, or the waiting task has no row ahead of it and first - 1 would fall
    // outside the rows. found stays 0, which ends the caller's loop without an error.
    if (first == rows.size() || first == 0) {
        return ado::ok;
    }
    ado::Recordset decomposition;
    // The summary task's Text1 is matched with Parent_Num. When no scenario matches, status is
    // still ok, so the caller gets ok with found 0 and links no further groups.
    if (const ado::Status status = open_interim_rows(
            decomposition, "Select * from Scenario where Parent_Num = ? and Msp_ProjID = ?",
            {rows[first - 1].text1, project_value()});
        status != ado::ok || decomposition.Eof()) {
        return status;
    }
    ado::Variant number;
    if (const ado::Status status = decomposition.get("Num", number); status != ado::ok) {
        return status;
    }
    if (const ado::Status status =
            small_number(number, "A decomposition's number", mpx_state().current_scenario_num);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = decomposition.Close(); status != ado::ok) {
        return status;
    }
    const std::int16_t level = rows[first].outline;
    // Outlines 1, 2, 3, 2, 1 with both 1s processed give first 1 and level 2: positions 1 and 3
    // are marked, the 3 at position 2 is passed over, and the last 1 ends the group. The next
    // selection starts at position 2, with position 1 as its summary task.
    for (std::size_t at = first; at < rows.size() && rows[at].outline >= level; ++at) {
        if (rows[at].outline != level) {
            continue;
        }
        chosen.push_back(at);
        if (const ado::Status status = execute_interim(
                "UPDATE ProjectAct SET SelectedForProcessing = 1 WHERE rowid = ?", {rows[at].key});
            status != ado::ok) {
            return status;
        }
    }
    // Set last, so a failed UPDATE leaves found at 0 even though some marks may already be
    // written.
    found = 1;
    return ado::ok;
}

// Why the top-level scenario is missing: a plan of nothing but its summary task gives none.
ado::Status missing_top_cause(std::string& cause) {
    // The cast compares by number whatever type the column stores. One task at outline 1 or deeper
    // is enough to lay the cause on the model.
    ado::Recordset below;
    if (const ado::Status status = open_interim_rows(
            below,
            "Select PID from ProjectAct where CAST(Outline AS INTEGER) >= 1 and Msp_ProjID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    cause = below.Eof() ? "the plan holds no task below the project's summary task."
                        : "the model has no top-level scenario that takes part in the exchange "
                          "with the plan.";
    return below.Close();
}

} // namespace

// The order matters: the second step marks the top level processed, so it may run only after those
// tasks are linked. A failure or refusal in the first step leaves the groups untouched.
ado::Status translate_outline_to_scenarios() {
    if (const ado::Status status = link_top_level_tasks(); status != ado::ok) {
        return status;
    }
    return link_outline_groups();
}

// If several scenarios qualify, the first row returned is used. From there on each step runs only
// while status is ok, so the first failure skips the rest and reaches the caller.
ado::Status link_top_level_tasks() {
    ado::Recordset top;
    if (const ado::Status status = open_interim_rows(
            top,
            "Select * from Scenario Where Parent_Num = 0 and Send_To_Project = 1 and "
            "Msp_ProjID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    if (top.Eof()) {
        std::string cause;
        if (const ado::Status status = missing_top_cause(cause); status != ado::ok) {
            return status;
        }
        user().message_box(translation_error_text(cause), "Project to Kalvex Translator.",
                           mb_ok | mb_icon_critical);
        user().set_mouse_pointer(pointer_default);
        return conversion_refused;
    }
    ado::Variant number;
    // The number is stored before the task loop, since translate_predecessors receives the task
    // alone.
    ado::Status status = top.get("Num", number);
    if (status == ado::ok) {
        status = small_number(number, "The top-level scenario's number",
                              mpx_state().current_scenario_num);
    }
    if (status == ado::ok) {
        status = top.Close();
    }
    ado::Recordset rows;
    if (status == ado::ok) {
        status = open_interim_rows(rows,
                                   "Select * from ProjectAct where Outline = 1 and Msp_ProjID = ?" +
                                       std::string(task_order),
                                   {project_value()});
    }
    while (status == ado::ok && !rows.Eof()) {
        Plan_Task task;
        status = read_plan_task(rows, task);
        if (status == ado::ok) {
            status = translate_predecessors(task);
        }
        if (status == ado::ok) {
            status = rows.MoveNext();
        }
    }
    return status == ado::ok ? rows.Close() : status;
}

// Each round selects at least the first waiting task and then sets it processed, so the waiting
// rows shrink and the loop ends.
ado::Status link_outline_groups() {
    if (const ado::Status status = mark_top_level_tasks(); status != ado::ok) {
        return status;
    }
    // Linking changes no outline level and no Text1, adds no task row, marks exactly the
    // selected tasks processed and sets no selection mark: the rows are read once and kept in
    // step. After the first selection has cleared every mark, only the group marked last
    // carries one, and every marked row lies between its first and last row.
    std::vector<Group_Row> rows;
    if (const ado::Status status = read_group_rows(rows); status != ado::ok) {
        return status;
    }
    std::vector<std::size_t> chosen;
    for (Clearing clearing = Clearing::all_marks;; clearing = Clearing::last_chosen) {
        std::int16_t found = 0;
        if (const ado::Status status = select_group(rows, chosen, found, clearing);
            status != ado::ok || found == 0) {
            return status;
        }
        // found 1 means `chosen` holds at least one position, so front and back exist even for a
        // group of one task.
        if (const ado::Status status =
                process_selected_predecessors(rows[chosen.front()].key, rows[chosen.back()].key);
            status != ado::ok) {
            return status;
        }
        // Repeats in memory what the call did to the Processed column; without it the next round
        // would pick the same group again.
        for (const std::size_t at : chosen) {
            rows[at].processed = true;
        }
    }
}

// Works from the table as it stands and clears all marks, since it does not know which rows carry
// one. It sets nothing processed, so a second call with no processing in between selects the same
// group.
ado::Status select_next_task_group(std::int16_t& found) {
    found = 0;
    std::vector<Group_Row> rows;
    if (const ado::Status status = read_group_rows(rows); status != ado::ok) {
        return status;
    }
    std::vector<std::size_t> chosen;
    return select_group(rows, chosen, found, Clearing::all_marks);
}

} // namespace fw
