#pragma once

#include "platform/ado/Connection.h"

// The "Scenario List" of the plan that came back, written when the conversion overwrites the
// interim project: one block per Scenario row of the project, in the database's order. Empty
// fields become fixed default lines, so a row holding only its number still gives a whole
// scenario.
namespace fw {

class Section_Writer;

// Reads through `connection` (the conversion's writer connection) and writes to
// conversion_state().output_file. Answers the failure that cut the section short, shown.
[[nodiscard]] ado::Status write_scenario_list(const ado::Connection_Ref& connection);

// The header lines of the row `scenario` stands on, ending with an empty line.
void write_scenario_header(Section_Writer& out, ado::Recordset& scenario);

} // namespace fw
