/*
 * Matches keywords, trims white space, reads blocks of lines and makes owned copies of text, for
 * records kept as tagged lines. Nearly all the matching rests on match_keyword: is_end_line calls
 * it twice to recognise the end of a block, read_text_block uses that to know where to stop, and
 * the list searches call it with each item as the keyword. Functions that return a unique_ptr
 * array build a std::string first and copy it once through new_copy. No state is kept between
 * calls.
 */
#include "model/Qx_Text_Utils.h"

#include "model/Qx_Markup_Escape.h"

#include <cstring>
#include <istream>
#include <sstream>
#include <string_view>

namespace {

bool is_white(unsigned char c) {
    // Tab to CR are the adjacent codes 9 to 13, so one range covers them, whatever the C locale.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_alnum(unsigned char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

unsigned char fold(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

const unsigned char* skip_white(const unsigned char* p) {
    while (*p != 0 && is_white(*p)) {
        ++p;
    }
    return p;
}

// Unsigned bytes keep values of 128 and more positive in the comparisons. A null becomes a static
// empty text, so callers can dereference the result without a test.
const unsigned char* bytes(const char* text) {
    static const char empty[] = "";
    return reinterpret_cast<const unsigned char*>(text == nullptr ? empty : text);
}

// The extra character is the closing NUL, so even an empty text gives a valid one-element array.
std::unique_ptr<char[]> new_copy(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

} // namespace

bool match_keyword(const char* keyword, const char* text, int mode) {
    const unsigned char* k = skip_white(bytes(keyword));
    const unsigned char* t = skip_white(bytes(text));
    // If text ends first, its NUL differs from the keyword character still expected and the loop
    // stops, so neither pointer passes its end. An empty keyword matches at once and leaves the
    // decision to mode.
    while (*k != 0 && fold(*k) == fold(*t)) {
        ++k;
        ++t;
    }
    if (*k != 0) {
        return false;
    }
    const unsigned char c = *t;
    if (c == 0) {
        return true;
    }
    // With keyword "End" and text "  endless", c is 'l': mode 0 accepts, while modes 1, 2 and 3
    // refuse.
    switch (mode) {
    case 1:
        return !is_alnum(c);
    case 2:
        return is_white(c);
    case 3:
        return false;
    default:
        return true;
    }
}

// "End  Value" passes the first match, p then moves to the blanks after the first word, and the
// second match skips them before comparing "Value". A bare "End" or "EndValue" has no white space
// to stop at and is refused.
bool is_end_line(const char* line, const char* keyword) {
    if (!match_keyword("End", line, 0)) {
        return false;
    }
    const unsigned char* p = skip_white(bytes(line));
    while (*p != 0 && !is_white(*p)) {
        ++p;
    }
    if (*p == 0) {
        return false;
    }
    return match_keyword(keyword, reinterpret_cast<const char*>(p), 0);
}

const char* text_after_char(const char* text, char separator) {
    if (text == nullptr) {
        return nullptr;
    }
    const char* p = std::strchr(text, separator);
    // strchr finds the terminator when asked for NUL; stepping past that would leave the text, so
    // this case stays at the end.
    if (p == nullptr || separator == '\0') {
        p = text + std::strlen(text);
    } else {
        ++p;
    }
    return reinterpret_cast<const char*>(skip_white(reinterpret_cast<const unsigned char*>(p)));
}

char* text_after_char(char* text, char separator) {
    return const_cast<char*>(text_after_char(static_cast<const char*>(text), separator));
}

void trim_trailing_blanks(char* text) {
    if (text == nullptr) {
        return;
    }
    std::size_t n = std::strlen(text);
    while (n > 0 && is_white(static_cast<unsigned char>(text[n - 1]))) {
        text[--n] = '\0';
    }
}

void trim_leading_blanks(char* text) {
    if (text == nullptr) {
        return;
    }
    const char* rest = reinterpret_cast<const char*>(skip_white(bytes(text)));
    if (rest != text) {
        // Source and target overlap, which memmove allows; the extra byte moves the NUL along.
        std::memmove(text, rest, std::strlen(rest) + 1);
    }
}

void trim_string(std::string& text, int mode) {
    if (mode != 1 && mode != 2 && mode != 3) {
        return;
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        text.resize(nul);
    }
    if (mode != 2) {
        std::size_t first = 0;
        while (first < text.size() && is_white(static_cast<unsigned char>(text[first]))) {
            ++first;
        }
        text.erase(0, first);
    }
    if (mode != 1) {
        std::size_t n = text.size();
        while (n > 0 && is_white(static_cast<unsigned char>(text[n - 1]))) {
            --n;
        }
        text.resize(n);
    }
}

std::unique_ptr<char[]> read_text_block(std::istream& in, const char* keyword, int limit) {
    std::string block;
    std::string line;
    while (std::getline(in, line)) {
        if (is_end_line(line.c_str(), keyword)) {
            break;
        }
        // The end test above needs no such step, since it counts a CR as white space. Here it
        // would double the CR of the line break added next.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        block += line;
        block += line_break_text();
        // Tested after a whole line is added, so the block can exceed limit by part of a line.
        // With limit 10, a first line of 8 characters makes 10 with its CR LF and ends collecting;
        // a limit of 0 or less keeps one line.
        if (block.size() >= static_cast<std::size_t>(limit < 0 ? 0 : limit)) {
            // The rest of an over-long block is free text, not lines of the enclosing record:
            // read as keys it would set fields from whatever the text says.
            while (std::getline(in, line) && !is_end_line(line.c_str(), keyword)) {
            }
            break;
        }
    }
    // Only a block without lines is empty: a single blank line already gives CR LF.
    if (block.empty()) {
        return nullptr;
    }
    return new_copy(block);
}

int find_text_index(const W_TList<char>& list, const char* text, int mode) {
    int index = 0;
    for (W_TNode<char>* node = list.head(); node != nullptr; node = node->next, ++index) {
        if (match_keyword(node->item, text, mode)) {
            return index;
        }
    }
    return -1;
}

void append_text_copy(W_TList<char>& list, const char* text) {
    if (text == nullptr || text[0] == '\0') {
        return;
    }
    list.append(new_copy(text).release());
}

bool list_contains_text_nocase(const W_TList<std::string>& list, const std::string& text) {
    for (W_TNode<std::string>* node = list.head(); node != nullptr; node = node->next) {
        // An empty item would match an empty or blank text, so it is passed over.
        if (node->item != nullptr && !node->item->empty() &&
            match_keyword(node->item->c_str(), text.c_str(), 3)) {
            return true;
        }
    }
    return false;
}

const char* line_break_text() {
    return "\r\n";
}

std::string ostrstream_to_string(const std::ostringstream& stream) {
    std::string text = stream.str();
    const std::size_t nul = text.find('\0');
    if (nul != std::string::npos) {
        text.resize(nul);
    }
    return text;
}

void lower_case_string(std::string& text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
}

std::unique_ptr<char[]> xml_escape(std::string_view text) {
    return new_copy(escaped_markup(text, markup_escape::xml));
}

std::unique_ptr<char[]> escape_extended_chars(std::string_view text) {
    // A copy of the settings is changed, so xml_escape keeps its own.
    Qx_Markup_Escape extended = markup_escape::xml;
    extended.latin_references = true;
    return new_copy(escaped_markup(text, extended));
}
