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

// The header line, "Project Summary" and "Project Properties". Answers the failure that cut
// the section short (already shown to the user).
[[nodiscard]] ado::Status write_project_summary();

} // namespace fw
