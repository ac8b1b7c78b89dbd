#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <string>

namespace ado {
class Recordset;
}

// Planning tasks coming back as process occurrences of the model. Every task of outline level
// 1 or more belongs to a scenario: level 1 to the top-level one, a deeper task to the
// decomposition of its summary task's occurrence (the nearest earlier row with a smaller
// level). A task that came from the model carries its occurrence's use number in Text1 and is
// brought back; a task made in the planning tool gets a new process and occurrence.
//
// ProjectAct rows are visited in the order they were added, the task order of the plan.
namespace fw {

// Appended to a query of the project's ProjectAct rows: the order they were added in.
inline constexpr std::string_view task_order = " ORDER BY rowid";

// The columns of one ProjectAct row that the translation reads. Numbers past 16 bits, and an
// outline level or planning id that is no number, fail with a message naming the task.
struct Plan_Task {
    std::int16_t pid = 0;
    std::string name;
    std::int16_t outline = 0;
    // The use number of the task's occurrence; 0 when Text1 is 0, Null or empty.
    std::int16_t use = 0;
    std::string predecessor;
};

[[nodiscard]] ado::Status read_plan_task(ado::Recordset& row, Plan_Task& task);

// The text of the translation's refusal: "Error in Translation", then a line naming the file
// converted (mpx_state().mpx_path; "The plan" without one) and the cause.
std::string translation_error_text(std::string_view cause);

// The scenario of the task the record set stands on, made when missing. A deeper task with no
// summary task before it shows "Error in Translation" with the cause and answers
// conversion_refused.
[[nodiscard]] ado::Status scenario_for_task(ado::Recordset& row, std::int16_t& scenario);

// Refreshes the task's occurrence and process from the task in the scenario being filled, or
// moves an occurrence that lies in another scenario into it; a task without occurrence gets a
// new one (add_new_task_process). A use number that no occurrence of the project carries
// changes nothing.
[[nodiscard]] ado::Status bring_back_task(ado::Recordset& row);

// A new process (Creator "Ferrowind") and a new occurrence in the scenario being filled, from
// the project's two counters; the occurrence's use number goes into the task's Text1. Merging,
// the occurrence also gets its place in the outline the text is written by (below the task of
// the occurrence its scenario decomposes, after its last sibling) and a task id no task of the
// project has.
[[nodiscard]] ado::Status add_new_task_process(ado::Recordset& row);

// The use number in Text1 of the project's task with this planning id; 0 without such a task or
// with an empty Text1.
[[nodiscard]] ado::Status use_num_of_task(std::int16_t pid, std::int16_t& use);

// Clears every brought-back mark of the project, in overwrite mode every Text1, then gives each
// task of level 1 or more its scenario (mpx_state().current_scenario_num) and its occurrence.
[[nodiscard]] ado::Status map_tasks_to_occurrences();

// A 16-bit number from a cell; Null and empty read as 0. A value that is no 16-bit number fails
// with a message naming `what`.
[[nodiscard]] ado::Status small_number(const ado::Variant& value, const std::string& what,
                                       std::int16_t& out);

} // namespace fw
