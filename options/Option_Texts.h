#pragma once

// Default texts of the option records, as the string table holds them (ids noted). They are
// part of what the records store, so they are kept here where the model can reach them.
namespace option_text {

inline constexpr const char* default_font_face = "Times New Roman";     // 1108
inline constexpr const char* print_header = "Project:  &n;  Date:  &d"; // 1080
inline constexpr const char* print_footer = "Page &p";                  // 1081
inline constexpr const char* rename_suffix = "_C1";                     // 1196

} // namespace option_text
