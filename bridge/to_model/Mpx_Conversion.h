#pragma once

#include "platform/ado/Ado_Err.h"

#include <string>

namespace fw {

// How far a conversion runs; each stage includes the ones before it.
enum class Mpx_Stage {
    // The plan read into the interim planning tables with the project row and its counters.
    load,
    // Then tasks brought back as occurrences of their scenarios and predecessor lists turned
    // into links and junctions, junctions no link touches dropped when overwriting.
    translate,
};

// The return trip of a plan kept as an MPX file, on conversion_state().interim_connection and
// conversion_state().project_id as the form prepared them: the conversion mode from the merge
// flag (mpx_state().overwrite_mode), the opening of the file and its header, the clearing of
// the interim planning tables (overwriting also drops every MSP_PROJECTS row, the project's
// task rows and Activity_Pool), the resource counters and marks, the body stage, then the
// project row and its id counters.
//
// Everything runs in one transaction: a failure shows its text (it names the file, the line
// and the record, or the counter that overflowed) and is answered after the tables were rolled
// back and the connection closed; a refused name or file answers end_program, also with
// nothing changed. Success commits and leaves the connection open.
[[nodiscard]] ado::Status convert_mpx_to_neutral_text(const std::string& mpx_path, bool merge,
                                                      Mpx_Stage last);

} // namespace fw
