#pragma once

#include <cstdint>

namespace fw {

class Section_Writer;
struct Working_Lists;

// The blocks that close a scenario. `scenario` is the model scenario number of the scenario's
// tasks: above 0 for a scenario that came from the model, whose stored junctions, links and
// referents are copied back; otherwise the computed working lists are written.
void write_junction_list(Section_Writer& out, std::int32_t scenario, const Working_Lists& lists);
void write_link_list(Section_Writer& out, std::int32_t scenario, const Working_Lists& lists);
// The scenario's stored junctions (each after an empty line) and its stored links whose ends
// lie in one scenario, from conversion_state().connection, without the lists' framing lines.
void write_stored_junctions(Section_Writer& out, std::int32_t scenario);
void write_stored_links(Section_Writer& out, std::int32_t scenario);
// Only when the database has the table Scenario.
void write_referent_list(Section_Writer& out, std::int32_t scenario);

// 1 when both ends (a task's Qx3_PROCOCC_HEX or a stored junction's Num) lie in the same model
// scenario of the project, else 0. An end found nowhere answers 0 silently; a failure is shown
// and answers 0.
std::int16_t link_ends_share_scenario(std::int32_t origin, std::int32_t destination);

} // namespace fw
