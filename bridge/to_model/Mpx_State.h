#pragma once

#include <cstdint>

namespace fw {

// The return trip's shared values beside Conversion_State (whose interim_connection and
// project_id every statement here uses): set by the conversion of an MPX file and read by the
// translation steps after it.
struct Mpx_State {
    // 1 when the conversion overwrites the interim project, 0 on a round-trip merge.
    std::int16_t overwrite_mode = 0;
    // The item positions of the file being read (0 the program's own, 1 to 3 the planning
    // tool's); every file starts at 0.
    std::int16_t mpx_field_layout = 0;
    // Record 11's default duration units (0 minutes, 1 hours, 2 days, 3 weeks).
    std::int16_t mpx_duration_units = 0;
    // The scenario in which links, junctions and new occurrences are made.
    std::int16_t current_scenario_num = 0;
};

Mpx_State& mpx_state();

} // namespace fw
