#pragma once

#include <string>
#include <vector>

// Packing of the driver's error lines into message boxes: each box holds whole lines, one
// line feed between them, and at most box_limit characters, unless a single line is longer
// by itself, which then fills a box alone (whole, never cut inside the line).
namespace odbc_error_report {

inline constexpr std::size_t box_limit = 390;

// One line of an error record: "SQL Error State:<state>, Native Error Code: <native in upper
// hexadecimal>, ODBC Error: <message>".
std::string format_line(const std::string& state, long native, const std::string& message);

// The box texts for the lines, in order; one empty box when there is no line.
std::vector<std::string> pack_lines(const std::vector<std::string>& lines);

} // namespace odbc_error_report
