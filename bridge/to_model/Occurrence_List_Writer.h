#pragma once

#include "platform/ado/Connection.h"

#include <cstdint>
#include <optional>
#include <string>

// The "Process Occurrence List" of a scenario of the plan that came back: one block per
// MSP_TASKS row of the scenario, each with its object occurrences; an object of the simulation
// type "Entity" carries a Sim_Entity block with the occurrence's cycle time and labor rule.
namespace fw {

class Section_Writer;

void write_process_occurrence_list(Section_Writer& out, std::int16_t scenario,
                                   const ado::Connection_Ref& connection);

// The object-occurrence blocks of one process occurrence; `duration` is missing when the
// task's duration is Null.
void write_object_occurrences(Section_Writer& out, std::int16_t scenario, std::int16_t occurrence,
                              const std::optional<std::string>& duration,
                              const ado::Connection_Ref& connection);

} // namespace fw
