#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A planning task's predecessor list becomes links and junctions of the scenario being filled
// (mpx_state().current_scenario_num). A list is comma-separated entries, each a predecessor's
// planning id (its leading decimal digits) with an optional relation code and lag: "7",
// "7FS+2d", "7ss". A code SS makes the two start together, FF finish together; SF is ignored;
// anything else is finish-to-start, linked only when the model does not already lead the
// predecessor's occurrence into the task's.
namespace fw {

struct Plan_Task;

enum class Relation { finish_to_start, start_to_start, finish_to_finish, start_to_finish };

// The code an entry holds, tested in the order SS, FF, SF, in any letter case and anywhere in
// the entry.
Relation relation_of(std::string_view entry);

// The entries of a list: 0 for an empty text, 1 without a comma or with one at the start, else
// one more than the commas.
int count_predecessors(std::string_view list);

// The planning id an entry starts with (blanks before it skipped); 0 without digits. A number
// past 32767 answers false.
[[nodiscard]] bool leading_task_id(std::string_view entry, std::int16_t& id);

// 1 when the scenario has a link from origin to destination, else 0.
[[nodiscard]] ado::Status link_exists(std::int16_t origin, std::int16_t destination,
                                      std::int16_t& answer);

// A "Precedence" link from occurrence to occurrence when the origin has no link leaving it and
// the destination none entering it (added 1), else nothing (added 0).
[[nodiscard]] ado::Status add_direct_link(std::int16_t origin, std::int16_t destination,
                                          std::int16_t& added);

// Deletes the links into the node except those from "Sync. AND" junctions.
[[nodiscard]] ado::Status remove_links_into(std::int16_t node);

// For a task without predecessors: its first entering link goes, when it comes from an
// occurrence or from a junction that something enters.
[[nodiscard]] ado::Status remove_stale_incoming_link(std::int16_t use);

[[nodiscard]] ado::Status translate_single_predecessor(const Plan_Task& task);
[[nodiscard]] ado::Status translate_multiple_predecessors(const Plan_Task& task);

// Splits the list: start-to-start and finish-to-finish entries are built at once, start-to-
// finish ones dropped, and the finish-to-start ones answered as their tasks' use numbers (0
// for a task without one), in list order.
[[nodiscard]] ado::Status read_fs_predecessors(const Plan_Task& task,
                                               std::vector<std::int16_t>& fs_predecessors);

// The finish-to-start predecessors still to be joined in front of the task, into
// fan_state().fan_members: occurrences of the scenario not yet leading into the task.
[[nodiscard]] ado::Status
select_open_predecessors(const Plan_Task& task, const std::vector<std::int16_t>& fs_predecessors);

// One, several or no predecessors, each as above.
[[nodiscard]] ado::Status translate_predecessors(const Plan_Task& task);

// Processed becomes 1 on the project's tasks of outline level 1 or less, 0 on the others.
[[nodiscard]] ado::Status mark_top_level_tasks();

// Translates the predecessors of every task with SelectedForProcessing 1, in plan order, and
// marks each processed.
[[nodiscard]] ado::Status process_selected_predecessors();
// The same when every selected row lies between these two row ids (inclusive).
[[nodiscard]] ado::Status process_selected_predecessors(const ado::Variant& first_row,
                                                        const ado::Variant& last_row);

} // namespace fw
