#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace gdi {
class Dc;
}

// The word wrap of texts written word by word (metafile pictures, SVG files), where the writer
// breaks lines itself instead of leaving it to DrawText.

// From `position`: leading white space, then the characters up to the next white space; at
// least one character unless at the end. `position` moves past the word.
std::string_view next_wrapped_word(std::string_view text, std::size_t& position);

// One line of a word-broken text, measured word by word with DrawText (`format` plus
// DT_NOPREFIX and DT_CALCRECT) on dc in its selected font. A line is as wide as the rectangle
// and 5 % more; a word wider than that stands alone on its line. A word holding a line feed
// ends the line before it, and the next line starts after the feed. A rectangle narrower than
// nothing takes the rest of the text and gives an empty line. The line is a run of `text`.
std::string_view next_wrapped_line(gdi::Dc& dc, std::string_view text, const gdi::Rect& rect,
                                   unsigned format, std::size_t& position);
