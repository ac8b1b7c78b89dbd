#pragma once

#include "platform/ado/Ado_Err.h"

namespace fw {

struct Pool_Reading;

// The Scenario List and the OSTN List of the model's neutral text, read into the scenario,
// junction, link and OSTN tables of the interim database.
[[nodiscard]] ado::Status read_scenario_list(Pool_Reading& reading);
[[nodiscard]] ado::Status read_ostn_list(Pool_Reading& reading);

} // namespace fw
