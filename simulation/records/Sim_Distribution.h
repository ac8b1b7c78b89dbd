#pragma once

#include <cstddef>

// Distribution texts: a time or quantity is a plain number (a constant) or a distribution name
// directly followed by its argument list, such as Normal(5.0, 2.0, 1). The kinds are numbered
// 0 to 15; the number is stored nowhere and is found again from the text.
inline constexpr unsigned distribution_kind_count = 16;
inline constexpr int constant_distribution = 0;
inline constexpr int user_defined_distribution = 15;

// The name of kinds 0 to 15; null for any other number.
const char* distribution_name(unsigned kind);
// The default argument text of kinds 0 to 14; null for 15 and any other number.
const char* distribution_default_arguments(unsigned kind);
// The kind of a text: -1 for null, 0 for an empty text or one beginning with a digit, the first
// of kinds 1 to 14 whose name begins the text (any letter case, leading white space skipped),
// else 15.
int parse_distribution_kind(const char* text);
// Writes the name of kinds 1 to 14 (nothing for the others) and the arguments as they stand into
// buffer, NUL-terminated. A text longer than buffer_size - 1 is cut there; a zero size writes
// nothing.
void write_distribution_text(unsigned kind, const char* arguments, char* buffer,
                             std::size_t buffer_size);
