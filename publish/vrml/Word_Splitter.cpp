/*
 * Breaks label text into tokens and packs these into lines limited by character count.
 * Word_Splitter fills a token list that Line_Wrapper then reads, so split must run before wrap.
 * wraps_to_itself answers from the text alone whether both steps would return it unchanged, and so
 * depends on the same limits and character classes as they do.
 */
#include "publish/vrml/Word_Splitter.h"

namespace {

// A limit below the minimum wraps at the small limit.
constexpr int minimum_limit = 6;
constexpr int small_limit = 10;

bool is_space(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Visible 7-bit characters and the bytes above 127 that Windows-1252 assigns (0x81, 0x8D,
// 0x8F, 0x90 and 0x9D are unassigned; 0xA0, the no-break space, is not visible).
bool is_printable(unsigned char c) {
    if (c >= 33 && c <= 126) {
        return true;
    }
    if (c < 128) {
        return false;
    }
    return c != 0x81 && c != 0x8D && c != 0x8F && c != 0x90 && c != 0x9D && c != 0xA0;
}

} // namespace

void Word_Splitter::split(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size() && text[position] != '\0') {
        std::string token = next_word(text, position);
        // An empty token means the byte starts no token and the position has not moved; without
        // this return the loop would not end.
        if (token.empty()) {
            return;
        }
        target_.append(new std::string(std::move(token)));
    }
}

std::string Word_Splitter::next_word(std::string_view text, std::size_t& position) const {
    std::string token;
    if (position >= text.size()) {
        return token;
    }
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Tested before the general white space, which includes CR, so that a break becomes a token of
    // its own, with CR LF as one.
    if (at(position) == '\r') {
        token += text[position++];
        if (position < text.size() && at(position) == '\n') {
            token += text[position++];
        }
        return token;
    }
    if (is_space(at(position))) {
        while (position < text.size() && is_space(at(position))) {
            token += text[position++];
        }
        return token;
    }
    while (position < text.size() && is_printable(at(position))) {
        token += text[position++];
    }
    // The wrapper puts a blank between tokens itself, so the one after a word is dropped here: "ab
    // cd" gives "ab" and "cd", while a second blank would become a token.
    if (!token.empty() && position < text.size() && at(position) == ' ') {
        ++position;
    }
    return token;
}

bool wraps_to_itself(std::string_view text, int limit) {
    // This must stay the same rule as in the Line_Wrapper constructor: a limit of 5 counts as 10,
    // a limit of 6 stays 6.
    const std::size_t most = static_cast<std::size_t>(limit < minimum_limit ? small_limit : limit);
    if (text.size() > most) {
        return false;
    }
    // Must come before the tests of the first and last character, which an empty text does not
    // have.
    if (text.empty()) {
        return true;
    }
    if (text.front() == ' ' || text.back() == ' ') {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            // The last character is known not to be a blank, so i + 1 is inside the text.
            if (text[i + 1] == ' ') {
                return false;
            }
        } else if (!is_printable(c)) {
            return false;
        }
    }
    return true;
}

Line_Wrapper::Line_Wrapper(const W_TList<std::string>& tokens, W_TList<std::string>& lines,
                           int limit)
    : tokens_(tokens), lines_(lines), limit_(limit < minimum_limit ? small_limit : limit) {}

void Line_Wrapper::wrap() {
    // The first line exists before any token is seen, so an empty token list still gives one empty
    // line.
    std::string* line = new_line();
    for (const W_TNode<std::string>* node = tokens_.head(); node != nullptr; node = node->next) {
        add_token(line, *node->item);
    }
}

std::string* Line_Wrapper::new_line() {
    auto* line = new std::string;
    lines_.append(line);
    return line;
}

// The line pointer is passed by reference, so that a line started here is the one the next token
// goes to.
void Line_Wrapper::add_token(std::string*& line, const std::string& token) {
    if (token.empty()) {
        return;
    }
    const auto first = static_cast<unsigned char>(token.front());
    bool add = true;
    // Only a token that starts with CR breaks the line, and it adds no text; a lone LF counts as
    // white space, which is added without a limit test.
    if (first == '\r') {
        line = new_line();
        add = false;
    } else if (!is_space(first)) {
        // Compared as unsigned counts, the separating blank not counted.
        const auto current = static_cast<unsigned>(line->size());
        const auto length = static_cast<unsigned>(token.size());
        const auto limit = static_cast<unsigned>(limit_);
        // With limit 10, a line of 7 characters still takes a word of 3 and becomes 11 long with
        // its blank; a word of 4 starts a new line.
        if ((current != 0 && length > limit) || current + length > limit) {
            line = new_line();
        }
    }
    if (!add) {
        return;
    }
    if (!line->empty()) {
        *line += ' ';
    }
    *line += token;
}
