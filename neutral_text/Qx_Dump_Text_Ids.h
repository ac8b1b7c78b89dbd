#pragma once

// String-table ids of the job-status operation texts the neutral-text writers show.
namespace dump_text_id {
inline constexpr unsigned constraint_pool = 26066;
inline constexpr unsigned note_pool = 26067;
inline constexpr unsigned property_pool = 26068;
inline constexpr unsigned source_pool = 26069;
inline constexpr unsigned unknown_pool = 26070;
inline constexpr unsigned process_pool = 26075;
inline constexpr unsigned object_pool = 26076;
inline constexpr unsigned state_pool = 26097;
inline constexpr unsigned project_summary = 26301;
inline constexpr unsigned fact_pool = 28121;
inline constexpr unsigned scenario_list = 31041;
inline constexpr unsigned ostn_list = 31042;
} // namespace dump_text_id
