#pragma once

#include <string>
#include <string_view>

// The rule both programs keep for the lines of a neutral text's free-text blocks ("Glossary",
// "Description", "Purpose", "Viewpoint", "Context"), which the format writes unescaped. Its
// readers take a line as the block's end line when, white space around it aside, it begins
// with "End" in any case, the rest of that word, blanks, and the block's tag in any case (more
// may follow): a text line of that form ("  End  Glossary" in a planning note) would end the
// block early and let the lines after it be read as keys. The writers put free_text_guard, a
// no-break space, before such a line; no reader trims it or takes it for a blank, so the line
// comes back as text with that one byte more. Every other line is written as it is.
inline constexpr char free_text_guard = '\xA0';

// Whether a line of a free text would be read as the end line of the block tagged tag.
[[nodiscard]] bool would_end_free_text(std::string_view line, std::string_view tag);

// A whole free text as the writers put it into the block tagged tag: free_text_guard before
// each of its lines (after a CR or LF) that would end the block; otherwise byte for byte.
std::string guarded_free_text(std::string_view text, std::string_view tag);
