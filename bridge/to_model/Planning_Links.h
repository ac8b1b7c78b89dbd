#pragma once

#include <cstdint>

namespace fw {

class Section_Writer;
struct Working_Lists;

// Builders of one scenario's junctions and links from the planning links (MSP_LINKS) of
// conversion_state().project_id. A failure is recorded in `out`; entries appended before it
// stay. They write nothing.

// A task with two or more finish-to-start predecessors gets a "Fan In" / "Async. AND" junction.
void add_fan_in_junction(Section_Writer& out, std::int32_t task, Working_Lists& lists);
// A task with two or more finish-to-start successors gets a "Fan Out" / "Async. AND" junction.
void add_fan_out_junction(Section_Writer& out, std::int32_t task, Working_Lists& lists);
// The task's one finish-to-start link (leaving, else entering) as a plain link, unless a
// junction or a plain link already stands for it.
void add_single_link(Section_Writer& out, std::int32_t task, Working_Lists& lists);
// Every start-to-start link between two of the scenario's tasks: a "Fan Out" / "Sync. And"
// junction in front of both, the links that led into them routed through it.
void add_start_to_start_junctions(Section_Writer& out, Working_Lists& lists);
// Every finish-to-finish link between two of the scenario's tasks: a "Fan In" / "Sync. And"
// junction behind both, what followed either of them following it.
void analyse_finish_to_finish_links(Section_Writer& out, Working_Lists& lists);

} // namespace fw
