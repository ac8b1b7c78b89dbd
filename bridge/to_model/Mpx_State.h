#pragma once

#include <cstdint>
#include <string>
#include <utility>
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
inline constexpr int summary = 120;
} // namespace mpx_fields

// What the plan last read holds that the model does not get, and the fields the file lacks
// that were taken at the format's defaults: counted while the plan is read and translated, and
// said after the conversion.
struct Mpx_Tally {
    // Fields the file's tables do not declare.
    int quantities_defaulted = 0;
    int resources_without_name = 0;
    int durations_defaulted = 0;
    int tasks_without_predecessors = 0;
    // Relations the model cannot hold.
    int start_to_finish_left_out = 0;
    int lags_left_out = 0;
    int relations_across_summaries = 0;
    int relations_to_missing_tasks = 0;
    // Assignments to a resource the plan does not define, and those whose units are no number.
    int assignments_left_out = 0;
    int assignments_without_units = 0;
    // Merging: the uses the plan no longer holds, kept as they were, and the uses whose changed
    // duration the model has no place for.
    std::vector<std::string> uses_kept;
    std::vector<std::string> durations_without_place;
    bool merged = false;
    // Merging: the uses whose duration the plan changed (use number and name), looked at once
    // the object occurrences are known.
    std::vector<std::pair<std::int16_t, std::string>> durations_changed;
};

// One task of the plan as read, for the relations the model cannot hold.
struct Mpx_Read_Task {
    std::int32_t id = 0;
    std::int16_t level = 1;
    // The entries of its predecessor list: the predecessor's ID, whether the relation is
    // start-to-finish, whether it has a lag.
    struct Entry {
        std::int32_t id;
        bool start_to_finish;
        bool lag;
    };
    std::vector<Entry> entries;
};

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
    Mpx_Tally tally;
    // The tasks read, in the order of the file, and the numbers of the resources read.
    std::vector<Mpx_Read_Task> tasks_read;
    std::vector<std::string> resources_read;
};

Mpx_State& mpx_state();

} // namespace fw
