/*
 * Copies a free text line by line, testing each line against the readers' rule for a block's end
 * and putting the guard byte before those that match. The test walks one index over the line:
 * leading blanks, the end word, blanks, then the tag.
 */
#include "platform/common/Free_Text_Guard.h"

namespace {

// The readers' white space: blank, tab, LF, VT, FF and CR.
bool is_blank(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r');
}

// Letters compared as capitals, as the readers' keyword match does (ASCII only).
unsigned char capital(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - ('a' - 'A')) : u;
}

bool leads_with(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (capital(text[i]) != capital(word[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

bool would_end_free_text(std::string_view line, std::string_view tag) {
    std::size_t at = 0;
    while (at < line.size() && is_blank(line[at])) {
        ++at;
    }
    constexpr std::string_view end_word = "End";
    if (!leads_with(line.substr(at), end_word)) {
        return false;
    }
    at += end_word.size();
    // The rest of the word is skipped unchecked, so "Ending Glossary" matches tag "Glossary" too.
    while (at < line.size() && line[at] != '\0' && !is_blank(line[at])) {
        ++at;
    }
    // "EndGlossary" stops here: the skip ran to the line's end, leaving no blank and no tag.
    if (at == line.size() || line[at] == '\0') {
        return false;
    }
    while (at < line.size() && is_blank(line[at])) {
        ++at;
    }
    return leads_with(line.substr(at), tag);
}

std::string guarded_free_text(std::string_view text, std::string_view tag) {
    std::string guarded;
    guarded.reserve(text.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        // Without a further break stop is npos, and substr cuts the huge count to what is left.
        const std::string_view line = text.substr(start, stop - start);
        if (would_end_free_text(line, tag)) {
            guarded += free_text_guard;
        }
        guarded += line;
        if (stop == std::string_view::npos) {
            break;
        }
        // The break is copied as found; between the CR and LF of a pair lies an empty line, which
        // never matches.
        guarded += text[stop];
        start = stop + 1;
    }
    return guarded;
}
