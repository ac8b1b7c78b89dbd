#pragma once

#include <string>

namespace ado {
class Recordset;
}

namespace fw {

class Section_Writer;
struct Working_Lists;

// Writes the "Process Occurrence List" of the scenario whose tasks are the rows of `tasks`
// below `parent_outline` ("0": all of them), then fills `lists` with the scenario's junctions
// and links: per task its fan-in and fan-out, then the single links in task order, then the
// start-to-start and finish-to-finish junctions. Leaves `tasks` past its last row.
void write_process_occurrences(Section_Writer& out, ado::Recordset& tasks,
                               const std::string& parent_outline, Working_Lists& lists);

// The outline number cut before its last point ("3.2.1" gives "3.2"); the whole text when it
// has no point.
std::string parent_outline_of(const std::string& outline);

} // namespace fw
