#pragma once

#include <cstddef>
#include <cstdint>

// The bounds both programs' readers of a neutral text keep, so that a crafted text can cost
// neither program more than a small multiple of the longest line it takes.
namespace neutral_text_limits {

// Far above the longest line a field of the format can use (a text block holds 30720
// characters); a longer line is refused where it is met, and never held whole.
inline constexpr std::size_t max_line_length = std::size_t{1} << 20;

// Far above the text of any model the bridge can number (its counts are 16-bit); a larger file
// is refused before it is read.
inline constexpr std::uintmax_t max_file_size = std::uintmax_t{256} << 20;

} // namespace neutral_text_limits
