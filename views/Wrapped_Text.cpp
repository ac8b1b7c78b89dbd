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
// word of every label.
int word_width(gdi::Dc& dc, std::string_view word, unsigned format) {
    if ((format & gdi::DT_SINGLELINE) != 0) {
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

std::string next_wrapped_line(gdi::Dc& dc, std::string_view text, const gdi::Rect& rect,
                              unsigned format, std::size_t& position) {
    const int limit = static_cast<int>(rect.width() * kLineSlack);
    std::string line;
    if (limit < 0) {
        position = text.size();
        return line;
    }
    int used = 0;
    while (used <= limit && position < text.size()) {
        const std::size_t start = position;
        const std::string_view word = next_wrapped_word(text, position);
        const int width = word_width(dc, word, format);
        if (const std::size_t feed = word.find('\n'); feed != std::string_view::npos) {
            position = start + feed + 1;
            break;
        }
        if (used + width > limit && !line.empty()) {
            position = start;
            break;
        }
        line += word;
        used += width;
    }
    return line;
}
