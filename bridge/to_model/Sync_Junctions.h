#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>

// Start-to-start and finish-to-finish relations of the plan coming back, in the scenario being
// filled. Two occurrences that start together follow one "Fan Out" "Sync. AND" junction F; two
// that finish together lead into one "Fan In" "Sync. AND" junction J. A junction of that kind
// already in front of (behind) either node is used, else a new one is made. Each node is then
// joined to it: the predecessor of its first entering link (the successor of its first leaving
// link) is moved in front of F (behind J), straight, through a synchronous junction of the
// other kind already there, or through a new asynchronous one that also keeps F's (J's) own.
// No relation is lost: every predecessor and successor either node had still precedes or
// follows it, directly or through the junctions; a link is never stored twice.
//
// Numbers come from the project's use counter, read once and written back once. A failure
// (a missing project row, a Null number, a counter past 32767) leaves the tables as they were.
namespace fw {

// The predecessor's occurrence first, the task's second.
[[nodiscard]] ado::Status add_start_to_start_junction(std::int16_t first, std::int16_t second);
// The task's planning id (ProjectAct.PID) first, the predecessor's second; a task without a row
// or without a whole number in Text1 changes nothing.
[[nodiscard]] ado::Status add_start_to_start_junction_by_pid(std::int16_t task,
                                                             std::int16_t predecessor);

// The predecessor's occurrence (origin) and the task's (destination): a fan-in that joins only
// when it is "Sync. AND" already.
[[nodiscard]] ado::Status add_finish_to_finish_link(std::int16_t origin, std::int16_t destination);
// The task's planning id first, the predecessor's second: any fan-in behind the task (or else
// the predecessor) is taken and becomes "Sync. AND"; ids are mapped as for the start-to-start
// form.
[[nodiscard]] ado::Status add_finish_to_finish_junction_by_pid(std::int16_t task,
                                                               std::int16_t predecessor);

} // namespace fw
