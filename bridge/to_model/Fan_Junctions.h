#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <vector>

// Finish-to-start links of the plan coming back, in the scenario being filled: a node keeps
// one link on each side, and further links go through asynchronous AND fan junctions.
namespace fw {

// Adds the link from origin to destination. When the origin already has a link leaving it, the
// new link leaves from an AND fan-out junction behind it (the one that link enters when it is a
// fan-out of either AND type, else a new "Async. AND" one spliced into that link); when the
// destination has a link entering it, the link enters an AND fan-in junction in front of it in
// the same way (a non-joining junction that nothing enters serves too). The link is stored once.
// Numbers come from the project's use counter, written back once.
[[nodiscard]] ado::Status add_link_with_junctions(std::int16_t origin, std::int16_t destination);

// The predecessors still to be joined in front of a task, and the junction they are joined to.
struct Fan_State {
    std::vector<std::int16_t> fan_members;
    std::int16_t link_origin_num = 0;
    std::int16_t link_destination_num = 0;
};

Fan_State& fan_state();

// Puts a new "Fan In" "Async. AND" junction in front of the task's occurrence (the number in
// task_use_number): the task's first entering link now leaves the junction and its former
// origin leads into it, or the junction leads into the task. The junction's number is left in
// fan_state().link_destination_num.
[[nodiscard]] ado::Status insert_fan_in_async_and(std::int16_t task_use_number);

// Links every member of fan_state().fan_members into fan_state().link_destination_num; a
// member that already leads elsewhere gets a new "Fan Out" "Async. AND" junction behind it that
// leads both to its former successor and to the target.
[[nodiscard]] ado::Status link_fan_members();

} // namespace fw
