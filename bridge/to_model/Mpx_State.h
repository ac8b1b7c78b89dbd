#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fw {

// The field numbers of records 41 and 61 that the conversion reads.
namespace mpx_fields {
inline constexpr int resource_id = 40;
inline constexpr int resource_name = 1;
inline constexpr int max_units = 41;
inline constexpr int task_id = 90;
inline constexpr int task_name = 1;
inline constexpr int duration = 40;
inline constexpr int outline_level = 3;
inline constexpr int predecessors = 70;
inline constexpr int text1 = 4;
} // namespace mpx_fields

// A table's fields as its definition record declares them (41 for resources, 61 for tasks).
struct Mpx_Declared_Fields {
    // The field numbers in the order of the record's items, the first standing for item 2;
    // empty when the file has no such record.
    std::vector<int> numbers;
    // The definition record's line, for messages.
    long line = 0;
};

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
    // The file being converted, named by the translation's messages.
    std::string mpx_path;
    // Record 10's decimal and thousands signs; a point and a comma without it.
    char decimal_sign = '.';
    char thousands_sign = ',';
    // The first records 41 and 61 of the file, each read before its table's records.
    Mpx_Declared_Fields resource_fields;
    Mpx_Declared_Fields task_fields;
    // What the model cannot hold, counted over the tasks read: their start-to-finish
    // relations, and the lags of their other relations.
    int start_to_finish_left_out = 0;
    int lags_left_out = 0;
};

Mpx_State& mpx_state();

} // namespace fw
