#pragma once

#include <string>

// Texts of the program's string table and the small shared text buffers.

// Size of the shared string-table buffer, its NUL included.
inline constexpr int kResStringBufferSize = 256;

// Loads text id into the one shared buffer and answers it; the next call overwrites it, so
// copy a text before loading another. Longer texts are cut to 255 characters; an id without
// text leaves the buffer empty.
const char* load_res_string(unsigned id);
const char* get_resource_string(unsigned id);

// The text of id as a string of its own (empty when there is none).
std::string res_std_string(unsigned id);

// count blanks (capped at 100; 0 or less gives the empty text), valid until the next call.
const char* indent_blanks(int count);

// count blanks with count clamped to 1..10, valid until the next call.
const char* short_indent(int count);

// Text ids of the message-box captions.
namespace res_caption {
inline constexpr unsigned error = 1073;
inline constexpr unsigned confirm = 1074;
inline constexpr unsigned info = 1075;
inline constexpr unsigned question = 1076;
} // namespace res_caption

// The text shown for a project or record-store status: the string-table text 824 + code for
// the codes that have one, otherwise "Fatal Error:  " and the code in decimal digits.
std::string error_code_text(int code);
