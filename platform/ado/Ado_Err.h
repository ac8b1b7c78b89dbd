#pragma once

#include <string>
#include <string_view>

// The run time's failure, as the bridge's code sees it: a number and a description. Every
// operation of the record-set layer and of the run-time helpers answers the number (0 for
// success) and, on failure, leaves the number and its description as the current failure,
// which the routine that reports failures reads (`report_error`). A later success does not
// clear it; `clear()` does.
namespace ado {

using Status = int;

inline constexpr Status ok = 0;

// Numbers the run time gives its own failures.
inline constexpr Status err_overflow = 6;
inline constexpr Status err_type_mismatch = 13;
inline constexpr Status err_input_past_end = 62;
inline constexpr Status err_permission_denied = 70;
inline constexpr Status err_bad_file_number = 52;
inline constexpr Status err_device_io = 57;
inline constexpr Status err_path_file_access = 75;
inline constexpr Status err_path_not_found = 76;
inline constexpr Status err_object_not_set = 91;
inline constexpr Status err_invalid_use_of_null = 94;
// The record-set layer's own failures.
inline constexpr Status err_no_current_record = 3021;
inline constexpr Status err_item_not_found = 3265;
inline constexpr Status err_object_closed = 3704;
inline constexpr Status err_object_open = 3705;
inline constexpr Status err_not_updatable = 3251;
// A failure the database driver reported; the description is the driver's own text.
inline constexpr Status err_database = -2147467259;
// A connection text this layer does not accept (unknown driver, refused path).
inline constexpr Status err_bad_connection_text = 3706;

struct Err_Info {
    Status number = ok;
    std::string description;
};

// The current failure.
const Err_Info& err();

// Makes (number, description) the current failure and answers the number.
[[nodiscard]] Status raise(Status number, std::string_view description);
// The same with the run time's own text for the number.
[[nodiscard]] Status raise(Status number);

// Forgets the current failure.
void clear();

// The run time's text for one of its own numbers; empty for a number it does not know.
std::string_view description_of(Status number);

} // namespace ado
