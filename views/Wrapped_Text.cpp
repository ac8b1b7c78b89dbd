#include "views/Wrapped_Text.h"

#include "platform/gdi/Dc.h"

#include <cctype>

namespace {

// A line may run this much past its rectangle before a word moves to the next line.
constexpr double kLineSlack = 1.05;

bool is_white(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The width DrawText gives a word with DT_CALCRECT and DT_NOPREFIX. On one line that is the
// extent of the whole text, so the layout of DrawText is skipped: the writers measure every
// word of every label. `char_width` is the context's fixed character width, 0 for none.
int word_width(gdi::Dc& dc, int char_width, std::string_view word, unsigned format) {
    if ((format & gdi::DT_SINGLELINE) != 0) {
        if (char_width > 0) {
            return static_cast<int>(word.size()) * char_width;
        }
        return word.empty() ? 0 : dc.text_extent(word).cx;
    }
    gdi::Rect measured{0, 0, 1, 1};
    dc.draw_text(word, measured, format | gdi::DT_NOPREFIX | gdi::DT_CALCRECT);
    return measured.width();
}

} // namespace

std::string_view next_wrapped_word(std::string_view text, std::size_t& position) {
    const std::size_t start = position;
    while (position < text.size() && is_white(text[position])) {
        ++position;
    }
    while (position < text.size() && !is_white(text[position])) {
        ++position;
    }
    if (position == start && position < text.size()) {
        ++position;
    }
    return text.substr(start, position - start);
}

std::string_view next_wrapped_line(gdi::Dc& dc, std::string_view text, const gdi::Rect& rect,
                                   unsigned format, std::size_t& position) {
    const int limit = static_cast<int>(rect.width() * kLineSlack);
    if (limit < 0) {
        position = text.size();
        return {};
    }
    const int char_width = dc.fixed_char_width();
    // The words of a line follow one another in the text, so the line is the run from the
    // first one's start to the last one's end.
    const std::size_t first = position;
    std::size_t end = position;
    int used = 0;
    while (used <= limit && position < text.size()) {
        const std::size_t start = position;
        const std::string_view word = next_wrapped_word(text, position);
        const int width = word_width(dc, char_width, word, format);
        if (const std::size_t feed = word.find('\n'); feed != std::string_view::npos) {
            position = start + feed + 1;
            break;
        }
        if (used + width > limit && end > first) {
            position = start;
            break;
        }
        end = position;
        used += width;
    }
    return text.substr(first, end - first);
}
