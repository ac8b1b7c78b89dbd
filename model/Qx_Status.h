#pragma once

// The project's error codes. Every project and record-store operation answers one of these;
// the shell shows each under its string-table text (see show_error_code).
namespace qx_status {

inline constexpr int no_error = 0;
inline constexpr int not_project_file = 1;
inline constexpr int wrong_version = 2;
inline constexpr int file_not_found = 3;
inline constexpr int read_only = 4;
inline constexpr int disk_full = 5;
inline constexpr int record_locked = 6;
inline constexpr int database_locked = 7;
inline constexpr int record_not_found = 8;
inline constexpr int checksum_failed = 10;
inline constexpr int out_of_memory = 12;
inline constexpr int record_mismatch = 13;
inline constexpr int db_manager_not_loaded = 15;
inline constexpr int db_manager_error = 16;
inline constexpr int attributes_failed = 18;
inline constexpr int empty_path = 19;
inline constexpr int no_application = 21;
inline constexpr int record_too_large = 24;

} // namespace qx_status
