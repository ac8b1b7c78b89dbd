#pragma once

#include "platform/ado/Ado_Err.h"

namespace ado {
class Recordset;
}

// Upkeep of the links and junctions of the whole planning project (every scenario of it).
namespace fw {

// Detaches the occurrence of the MSP_TASKS row the record set stands on from every link of the
// project and moves it into the scenario being filled: Qx3_SCENARIO_HEX becomes
// mpx_state().current_scenario_num and Qx3_PROCOCC_Brought_Back 1, saved on that row. The
// junctions those links touched stay.
[[nodiscard]] ado::Status move_occurrence_to_current_scenario(ado::Recordset& task);

// Dissolves every junction that exactly one link enters and exactly one leaves: the entering
// link takes the leaving link's destination, and the leaving link and the junction go.
// Junctions are taken in table order, each seeing the links as the ones before left them.
[[nodiscard]] ado::Status remove_pass_through_junctions();

} // namespace fw
