#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>

// The project row of the plan coming back and its two counters: Qx3_PROJ_Max_Act_ID, the
// largest process number in use, and Qx3_PROJ_Max_Use_ID, the largest use number (process
// occurrences, junctions and links share it). Both are 16-bit: numbers run from 1 to 32767.
namespace fw {

// Makes sure MSP_PROJECTS has the row of conversion_state().project_id: a new row gets the
// author "Ferrowind", both counters 0 and the start date when it is not empty; an existing row
// only takes a start date that is not empty.
[[nodiscard]] ado::Status ensure_planning_project_row(const std::string& start_date);

// Sets both counters of the project's row (adding the row when it is missing) from the numbers
// now in Activity_Pool, MSP_TASKS, Links_in_Scenario and Junctions_in_Scenario; the use counter
// also lies above the referents the scenarios keep as text (Scenario.Referent_List), so that no
// new occurrence, junction or link takes a referent's number. A largest number
// past 32767, or task rows none of which carries a use number, fail with a message that says
// which.
[[nodiscard]] ado::Status update_id_counters();

} // namespace fw
