#pragma once

#include "platform/ado/Ado_Err.h"

namespace fw {

// Writes the neutral text of conversion_state().project_id from conversion_state().connection
// into conversion_state().output_file, section by section: the header, "Project Summary",
// "Project Properties", the process, object and other pools, "Scenario List". A section that
// fails shows why and is cut short; the next section follows. At the end the output file is
// closed and the connection closed and released.
//
// Answers true when every section was written whole. A failure of the driver's own steps (the
// task count, the scenario list frame, closing) shows why and answers false at once, leaving
// the file and the connection open.
bool write_planning_neutral_text();

// Starts a run's counters: no scenario written yet, element numbers above every task's number
// (the larger of the task count and the largest TASK_UID), no number failure. Answers the
// failure of the task count or its query.
[[nodiscard]] ado::Status start_conversion_counters();

// After the sections: when the element numbers ran out, drops the text (the output file is
// removed when the run made it), shows the failure with the error report and answers true.
bool drop_text_when_numbers_ran_out();

// The header line, "Project Summary" and "Project Properties". Answers the failure that cut
// the section short (already shown to the user).
[[nodiscard]] ado::Status write_project_summary();

} // namespace fw
