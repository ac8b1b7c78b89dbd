#pragma once

#include "model/W_TList.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

// Text functions of the tagged-text readers and the markup writers. Texts are 8-bit and
// carry no encoding. White space is blank, tab, LF, VT, FF and CR; a byte of 128 or more is
// never white space. Letter case is folded for A-Z only. A null text reads as empty.

// Whether text begins with keyword (leading white space of both skipped, case folded).
// mode 0: begins with; 1: and no letter or digit follows; 2: and white space or the end
// follows; 3: and nothing follows. Any other mode acts as 0.
bool match_keyword(const char* keyword, const char* text, int mode);

// Whether line is "End", white space, then keyword (case folded; anything may follow).
bool is_end_line(const char* line, const char* keyword);

// Past the first separator of text (or at its end when there is none), white space
// skipped. The result points into text.
const char* text_after_char(const char* text, char separator);
char* text_after_char(char* text, char separator);

void trim_trailing_blanks(char* text);
void trim_leading_blanks(char* text);

// mode 1 leading, 2 trailing, 3 both; other modes leave the text alone.
void trim_string(std::string& text, int mode);

// Reads the lines of a block up to its end line (consumed), each given back followed by
// CR LF (a CR that ended the line as read is dropped). Collecting stops once the text
// reaches limit characters; the rest of the block up to its end line is skipped. Null for an
// empty block.
std::unique_ptr<char[]> read_text_block(std::istream& in, const char* keyword, int limit);

// 0-based index of the first item that match_keyword (item, text, mode) accepts; -1 if none.
int find_text_index(const W_TList<char>& list, const char* text, int mode);

// Appends a copy of text (a new char array) unless text is null or empty. The list must
// own its items as arrays for the copies to be freed.
void append_text_copy(W_TList<char>& list, const char* text);

// Whether a non-empty item, as keyword, matches text in mode 3.
bool list_contains_text_nocase(const W_TList<std::string>& list, const std::string& text);

const char* line_break_text();

// The stream's text up to its first NUL.
std::string ostrstream_to_string(const std::ostringstream& stream);

void lower_case_string(std::string& text);

// & < > ' " and byte 153 replaced by their references. Always a new array owned by the
// caller, also for an empty result.
std::unique_ptr<char[]> xml_escape(std::string_view text);

// xml_escape, then the upper-half bytes of the extended set replaced by "&#N;".
std::unique_ptr<char[]> escape_extended_chars(std::string_view text);
