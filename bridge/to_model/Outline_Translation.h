#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>

// The plan's outline and predecessor lists become the links and junctions of the model's
// scenarios: the tasks of outline level 1 in the top-level scenario, then one task group after
// another (the first unprocessed task and its later siblings under one summary task) in the
// decomposition of the summary task's occurrence.
namespace fw {

// link_top_level_tasks, then link_outline_groups.
[[nodiscard]] ado::Status translate_outline_to_scenarios();

// Translates the predecessors of the outline-1 tasks in the top-level scenario. Without one it
// shows "Error in Translation" and answers conversion_refused, having changed nothing.
[[nodiscard]] ado::Status link_top_level_tasks();

// Marks the top level processed and links the task groups until none is left.
[[nodiscard]] ado::Status link_outline_groups();

// Marks the next task group (SelectedForProcessing 1) and makes its summary task's
// decomposition the scenario being filled: found 1. found 0 when every task is processed, the
// first unprocessed task is the plan's first, or the decomposition is missing.
[[nodiscard]] ado::Status select_next_task_group(std::int16_t& found);

} // namespace fw
