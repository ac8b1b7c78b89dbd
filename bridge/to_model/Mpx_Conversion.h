#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>

namespace fw {

// How far a conversion runs; each stage includes the ones before it.
enum class Mpx_Stage {
    // The plan read into the interim planning tables with the project row and its counters.
    load,
    // Then the model rebuilt in the interim tables: tasks brought back as occurrences of their
    // scenarios, predecessor lists as links and junctions, assignments as object occurrences,
    // junctions no link touches dropped when overwriting, pass-through junctions dissolved.
    translate,
    // Then the neutral text written to conversion_state().output_file.
    complete,
};

// The return trip of a plan kept as an MPX file, on conversion_state().interim_connection and
// conversion_state().project_id as the form prepared them (with conversion_state().output_file
// open for the complete run): the conversion mode from the merge flag
// (mpx_state().overwrite_mode), the opening of the file and its header, the clearing of the
// interim planning tables (overwriting also drops every MSP_PROJECTS row, the project's task
// rows and Activity_Pool), the resource counters and marks, the body stage, the project row and
// its id counters; then the translation; then, on a connection of its own
// (conversion_state().connection, released at the end), the header, summary and pools and the
// scenario list: written whole when overwriting, by the plan's outline when merging.
//
// Reading and translation run in one transaction: a failure shows its text (it names the file,
// the line and the record, or the counter that overflowed) and is answered after the tables
// were rolled back and the connection closed; a refused name or file, or a plan whose tasks
// find no scenario, answers conversion_refused, also with nothing changed. Success commits and,
// short of the complete run, leaves the connection open. A database without the project's row
// writes nothing, says "Database has no Project" and answers err_no_current_record; a section
// of the text that fails is shown and the conversion answers its failure. A complete run that
// fails, whatever the stage, drops the text begun at conversion_state().output_file.
[[nodiscard]] ado::Status convert_mpx_to_neutral_text(const std::string& mpx_path, bool merge,
                                                      Mpx_Stage last);

// The closing lines of the conversion last run, joined by CR LF; empty when there is nothing
// to say. What the model cannot hold and was left out ("Left out, as the model cannot hold
// them: 1 start-to-finish relation, 2 lags and 4 relations between tasks under different
// summary tasks."); each field the file lacks, with the default taken and its count ("Quantity
// 1 taken for 3 resources: the file has no Max Units."); when merging, what the merge writes
// anew, the uses the plan no longer holds (kept as they were) and the uses whose changed
// duration the model has no place for.
std::string mpx_left_out_line();

} // namespace fw
