#pragma once

#include <string>
#include <string_view>

namespace visio {

struct Document_Data;

// The document as an XML drawing file (root VisioDocument: its masters, then its pages with
// their shapes and connects): UTF-8 from the program's Windows-1252 texts, control characters
// XML cannot hold left out, numbers in the C locale with up to 15 significant digits. The same
// document always gives the same bytes.
std::string drawing_file_bytes(const Document_Data& document);

// Writes those bytes to path through a temporary file that replaces it only when complete.
// Answers ok or file_error with the reason.
[[nodiscard]] int write_drawing_file(const Document_Data& document, const std::string& path,
                                     std::string& reason);

// A number as the file and the formulas write it: "%.15g" in the C locale.
std::string format_number(double value);

} // namespace visio
