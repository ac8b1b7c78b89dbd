/*
 * Breaks text into lines and places them in a rectangle, or only works out their total size. Both
 * entry points resolve the "&" prefixes first and then walk the lines with for_each_line, which
 * passes each paragraph to wrap_paragraph when word breaking is on. Sharing that walk keeps the
 * measured size in step with the lines laid out. Lines travel as offsets into the resolved text,
 * so that text must stay alive until the walk is over.
 */
#include "platform/gdi/Draw_Text_Layout.h"

#include <algorithm>

namespace gdi {
namespace {

// The text after prefixes are resolved but before it is split, so underline counts from the start
// of the whole text and not of a line.
struct Shown_Text {
    std::string text;
    int underline = -1; // index into text
};

// Resolves the "&" prefixes: "&&" gives "&", "&x" gives an underlined x, a final lone "&"
// gives nothing. The first marked character is the one underlined.
Shown_Text resolve_prefixes(std::string_view text) {
    Shown_Text shown;
    shown.text.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            shown.text.push_back(text[i]);
            continue;
        }
        ++i;
        if (i == text.size()) {
            break;
        }
        if (text[i] != '&' && shown.underline < 0) {
            // The length so far is the index the next character will get. "Save && &Exit" becomes
            // "Save & Exit" with underline 7. Later single "&" marks are dropped as well, but
            // leave underline alone.
            shown.underline = static_cast<int>(shown.text.size());
        }
        shown.text.push_back(text[i]);
    }
    return shown;
}

// The widths of runs of the text being laid out: counted from the characters when the measure
// has one width for all of them, else asked of it.
class Run_Width {
public:
    // The character width is asked for once, here, so an object made for one font must not be used
    // after the font changes.
    explicit Run_Width(const Text_Measure& measure)
        : measure_(measure), char_width_(measure.char_width()) {}
    int operator()(std::string_view text) const {
        // With a fixed width of 8, a run of 5 characters is 40 without calling the measure.
        return char_width_ > 0 ? static_cast<int>(text.size()) * char_width_ : measure_.width(text);
    }

private:
    const Text_Measure& measure_;
    int char_width_;
};

// A half-open range of offsets; begin equal to end is an empty line.
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Only the space counts, so a tab is part of a word and no line breaks at it.
bool is_blank(char c) {
    return c == ' ';
}

// Splits [begin, end) of `text` into lines no wider than `limit` where blanks allow; each line
// goes to `line` in order.
template <class Line>
void wrap_paragraph(std::string_view text, Span paragraph, int limit, const Run_Width& measure,
                    Line&& line) {
    std::size_t pos = paragraph.begin;
    // The body runs at least once, so an empty paragraph still yields one empty line and blank
    // lines keep their height.
    do {
        const std::size_t line_start = pos;
        std::size_t line_end = pos;
        std::size_t i = pos;
        bool first = true;
        while (i < paragraph.end) {
            std::size_t word = i;
            while (word < paragraph.end && is_blank(text[word])) {
                ++word;
            }
            std::size_t word_end = word;
            while (word_end < paragraph.end && !is_blank(text[word_end])) {
                ++word_end;
            }
            if (word_end == word) {
                i = word_end; // trailing blanks belong to no line
                break;
            }
            // The width runs from the line's start through this word, blanks between included.
            // With characters 8 wide and a limit of 56, "one two three" keeps "one two" (56) and
            // breaks before "three" (104). The first word is never tested; otherwise one wider
            // than the limit would keep the loop from advancing.
            if (!first && measure(text.substr(line_start, word_end - line_start)) > limit) {
                break;
            }
            line_end = word_end;
            i = word_end;
            first = false;
        }
        line(Span{line_start, line_end});
        // After a break i is the end of the last word that fitted, so skipping blanks from there
        // puts the next line at the word that did not fit.
        pos = i;
        while (pos < paragraph.end && is_blank(text[pos])) {
            ++pos;
        }
    } while (pos < paragraph.end);
}

// Hands each line of the text to `line` in order (no allocation: the measuring callers only
// want the widths).
template <class Line>
void for_each_line(std::string_view text, const Rect& rect, unsigned format,
                   const Run_Width& measure, Line&& line) {
    // The whole text is one line here: CR and LF stay in it as characters, and DT_WORDBREAK has no
    // effect.
    if (format & DT_SINGLELINE) {
        line(Span{0, text.size()});
        return;
    }
    const bool wrap = (format & DT_WORDBREAK) != 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = start;
        while (stop < text.size() && text[stop] != '\r' && text[stop] != '\n') {
            ++stop;
        }
        if (wrap) {
            wrap_paragraph(text, {start, stop}, rect.width(), measure, line);
        } else {
            line(Span{start, stop});
        }
        if (stop == text.size()) {
            break;
        }
        std::size_t next = stop + 1;
        // CR LF is taken as one line end; otherwise each pair would add an empty line.
        if (text[stop] == '\r' && next < text.size() && text[next] == '\n') {
            ++next;
        }
        // "a\n" gives the single line {0, 1}, while "a\n\nb" gives {0, 1}, {2, 2} and {3, 4}.
        if (next == text.size()) {
            break; // a final line end opens no further line
        }
        start = next;
    }
}

std::vector<Span> split_lines(std::string_view text, const Rect& rect, unsigned format,
                              const Run_Width& measure) {
    std::vector<Span> lines;
    for_each_line(text, rect, format, measure, [&lines](Span span) { lines.push_back(span); });
    return lines;
}

} // namespace

Draw_Text_Result layout_draw_text(std::string_view text, const Rect& rect, unsigned format,
                                  const Text_Measure& text_measure, int line_height) {
    const Run_Width measure(text_measure);
    Draw_Text_Result result;
    Shown_Text shown;
    if (format & DT_NOPREFIX) {
        shown.text.assign(text);
    } else {
        shown = resolve_prefixes(text);
    }
    // The spans index into this view of shown.text, so shown must not change from here on. Each
    // result line copies its part and can outlive it.
    const std::string_view all = shown.text;

    std::vector<Span> spans;
    if (!all.empty()) {
        spans = split_lines(all, rect, format, measure);
    }

    int y = rect.top;
    const bool single = (format & DT_SINGLELINE) != 0;
    // DT_VCENTER wins when DT_BOTTOM is set too. With top 10, rectangle height 40 and line height
    // 16, y is 10 + 24 / 2 = 22. A line taller than the rectangle starts above its top.
    if (single && (format & DT_VCENTER)) {
        y = rect.top + (rect.height() - line_height) / 2;
    } else if (single && (format & DT_BOTTOM)) {
        y = rect.bottom - line_height;
    }

    int widest = 0;
    for (const Span& span : spans) {
        Draw_Text_Line line;
        line.text.assign(all.substr(span.begin, span.end - span.begin));
        line.width = line.text.empty() ? 0 : measure(line.text);
        widest = std::max(widest, line.width);
        // DT_CENTER wins over DT_RIGHT. A line wider than the rectangle sticks out on both sides:
        // width 80 in 50 starts 15 left of the edge.
        if (format & DT_CENTER) {
            line.x = rect.left + (rect.width() - line.width) / 2;
        } else if (format & DT_RIGHT) {
            line.x = rect.right - line.width;
        } else {
            line.x = rect.left;
        }
        line.y = y;
        const int mark = shown.underline;
        // Turns the index in the whole text into one within the line. For "a\n&b" the mark is 2
        // and the second span is {2, 3}, so underline is 0. A mark on a dropped blank or line end
        // falls in no span and is not shown.
        if (mark >= 0 && static_cast<std::size_t>(mark) >= span.begin &&
            static_cast<std::size_t>(mark) < span.end) {
            line.underline = mark - static_cast<int>(span.begin);
        }
        y += line_height;
        result.lines.push_back(std::move(line));
    }

    const int count = (single && spans.empty()) ? 1 : static_cast<int>(spans.size());
    result.height = count * line_height;
    // Measured from the rectangle's top left, whatever the alignment flags did to the line
    // positions.
    result.calc_rect = {rect.left, rect.top, rect.left + widest, rect.top + result.height};
    return result;
}

// Any change to how layout_draw_text counts or measures lines must be made here too, or
// DT_CALCRECT will disagree with what is drawn.
Draw_Text_Extent measure_draw_text(std::string_view text, const Rect& rect, unsigned format,
                                   const Text_Measure& text_measure, int line_height) {
    const Run_Width measure(text_measure);
    Shown_Text shown;
    std::string_view all = text;
    if ((format & DT_NOPREFIX) == 0) {
        // shown is declared outside this block because all goes on viewing its text below.
        shown = resolve_prefixes(text);
        all = shown.text;
    }
    int widest = 0;
    int lines = 0;
    if (!all.empty()) {
        for_each_line(all, rect, format, measure, [&](Span span) {
            ++lines;
            if (span.end > span.begin) {
                widest = std::max(widest, measure(all.substr(span.begin, span.end - span.begin)));
            }
        });
    }
    const bool single = (format & DT_SINGLELINE) != 0;
    const int count = (single && lines == 0) ? 1 : lines;
    Draw_Text_Extent extent;
    extent.height = count * line_height;
    extent.calc_rect = {rect.left, rect.top, rect.left + widest, rect.top + extent.height};
    return extent;
}

} // namespace gdi
