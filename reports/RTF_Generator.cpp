/*
 * Turns formatting requests into Rich Text Format control words and writes them to a borrowed
 * stream. Calls must come in document order: document_start, font_table, the style sheet between
 * its begin and end, then the paragraphs. style_entry hands out a number and keeps the style's
 * words, which style_number writes again for each paragraph using that style. Open groups are not
 * tracked: the caller balances each start with its end, and the brace opened by document_start is
 * the owner's to close.
 */
#include "reports/RTF_Generator.h"

#include "reports/Byte_Stops.h"
#include "reports/Qx_Text_Style.h"
#include "reports/Stream_Put.h"
#include "reports/Table_Of_Contents.h"

#include <array>
#include <new>
#include <ostream>
#include <sstream>

namespace {

// Control words by bit, lowest bit first.
constexpr std::array<std::string_view, 4> alignment_controls = {"\\ql", "\\qr", "\\qj", "\\qc"};
constexpr std::array<std::string_view, 11> border_controls = {
    "\\brdrt",  "\\brdrb",  "\\brdrl",  "\\brdrr",   "\\box",     "\\brdrs",
    "\\brdrth", "\\brdrsh", "\\brdrdb", "\\brdrdot", "\\brdrhair"};
constexpr std::array<std::string_view, 12> emphasis_controls = {
    "\\b",    "\\i", "\\strike", "\\outl", "\\shad", "\\scaps",
    "\\caps", "\\v", "\\ul",     "\\uldb", "\\up6",  "\\dn6"};

// Contents lines: each level indents 0.3 inch more; the product is taken in extended
// precision and truncated, which gives one twip less than 432 per level.
constexpr long double contents_indent_inches = 0.3;
constexpr long double contents_twips_per_inch = 1440;
constexpr std::string_view contents_tabs =
    "\\widctlpar\\tqr\\tldot\\tx7920\\adjustright\\fs20\\cgrid ";

template <std::size_t N>
void flag_words(std::ostream& out, std::uint32_t flags,
                const std::array<std::string_view, N>& words) {
    for (std::size_t bit = 0; bit < N; ++bit) {
        if ((flags & (1U << bit)) != 0) {
            stream_put(out, words[bit]);
        }
    }
}

constexpr bool needs_escape(char c) {
    return c == '{' || c == '}' || c == '\\';
}

// The bytes text() stops at: tabs, line ends and those written with a backslash before them.
constexpr Byte_Stops text_stops =
    make_byte_stops([](char c) { return c == '\t' || c == '\r' || c == '\n' || needs_escape(c); });

} // namespace

RTF_Generator::RTF_Generator(std::ostream& out) : out_(out) {}

RTF_Generator::~RTF_Generator() = default;

int RTF_Generator::twips(float inches) {
    // Held in a float so that the product is rounded to single precision before truncation: 0.7F
    // gives 1008, where a wider product would stay just below that and truncate to 1007.
    const float product = inches * twips_per_inch;
    return static_cast<int>(product);
}

void RTF_Generator::document_start() {
    stream_put(out_, "{\\rtf1\\ansi ");
}

int RTF_Generator::font_table(std::string_view face) {
    const int number = next_font_++;
    stream_put(out_, "{\\fonttbl{\\f", number, "\\fnil ", face, ";}}");
    return number;
}

void RTF_Generator::begin_style_sheet() {
    stream_put(out_, "{\\stylesheet");
}

int RTF_Generator::style_entry(const Qx_Text_Style& style, int based_on, int next,
                               std::string_view name) {
    const int number = next_style_++;
    stream_put(out_, "{\\s", number);
    style_words(style);
    stream_put(out_, "\\sbasedon", based_on, "\\snext", next, ' ', name, ";}");
    // Every use of the style writes its words again: they are kept as text, under the style's
    // number. Words that cannot be kept leave the number without words.
    try {
        std::ostringstream words;
        RTF_Generator(words).style_words(style);
        // Sizing by number instead of appending keeps style n at item n - 1 even when an earlier
        // entry's words were lost; the skipped item is an empty string.
        style_texts_.resize(static_cast<std::size_t>(number));
        style_texts_.back() = words.str();
    } catch (const std::bad_alloc&) {
        return number;
    }
    return number;
}

void RTF_Generator::end_style_sheet() {
    stream_put(out_, '}');
}

void RTF_Generator::paragraph_reset() {
    stream_put(out_, "\\pard\\plain");
}

void RTF_Generator::paragraph_end() {
    stream_put(out_, "\\par");
}

void RTF_Generator::page_break() {
    stream_put(out_, "\\page\n");
}

void RTF_Generator::tab() {
    stream_put(out_, "\\tab ");
}

void RTF_Generator::page_number_field() {
    stream_put(out_, "\\chpgn");
}

void RTF_Generator::header_start() {
    stream_put(out_, "{\\header");
}

void RTF_Generator::footer_start() {
    stream_put(out_, "{\\footer");
}

void RTF_Generator::group_end() {
    stream_put(out_, "}\n");
}

void RTF_Generator::style_number(int number) {
    stream_put(out_, "\\s", number);
    // A number with no kept words, 0 and below included, writes only "\s" and itself. Testing for
    // 1 first keeps a negative number from becoming a huge index.
    if (number >= 1 && static_cast<std::size_t>(number) <= style_texts_.size()) {
        stream_put(out_, style_texts_[static_cast<std::size_t>(number) - 1]);
    }
}

// A bold, left-aligned record with font 0 and size 10 gives
// "\f0\fs20\b\ql\fi0\li0\ri0\sb0\sa0\sl0"; zero lengths are written, but size 0 writes no "\fs".
void RTF_Generator::style_words(const Qx_Text_Style& style) {
    font(style.font_number);
    if (style.font_size != 0) {
        size(style.font_size);
    }
    // An empty set would write "\plain" and cancel the font and size above.
    if (style.emphasis != 0) {
        character_words(style.emphasis);
    }
    alignment_words(style.alignment);
    border_words(style.borders);
    measure("\\fi", style.first_line_indent);
    measure("\\li", style.left_indent);
    measure("\\ri", style.right_indent);
    measure("\\sb", style.space_before);
    measure("\\sa", style.space_after);
    measure("\\sl", style.line_spacing);
}

void RTF_Generator::font(int number) {
    stream_put(out_, "\\f", number);
}

void RTF_Generator::size(int points) {
    stream_put(out_, "\\fs", 2 * points);
}

void RTF_Generator::alignment_words(std::uint32_t alignment) {
    flag_words(out_, alignment, alignment_controls);
}

void RTF_Generator::border_words(std::uint32_t borders) {
    flag_words(out_, borders, border_controls);
}

void RTF_Generator::character_words(std::uint32_t emphasis) {
    if (emphasis == 0) {
        stream_put(out_, "\\plain");
        return;
    }
    flag_words(out_, emphasis, emphasis_controls);
}

void RTF_Generator::measure(std::string_view word, float inches) {
    stream_put(out_, word, twips(inches));
}

void RTF_Generator::default_tab(float inches) {
    measure("\\deftab", inches);
}

void RTF_Generator::text(std::string_view text) {
    // RTF readers ignore this newline, but it ends the control word before it: without it, "\sl0"
    // followed by the text "12" would read as "\sl012".
    stream_put(out_, '\n');
    // run_start is the first byte not yet written. For "a", tab, "b", CR, LF, "c" the loop stops
    // at 1 and 3, writing "a", "\tab ", "b" and "\par"; run_start is then 5, and "c" goes out
    // after the loop.
    std::size_t run_start = 0;
    for (std::size_t i = next_byte_stop(text, 0, text_stops); i < text.size();
         i = next_byte_stop(text, i + 1, text_stops)) {
        const char c = text[i];
        if (i > run_start) {
            stream_put(out_, text.substr(run_start, i - run_start));
        }
        run_start = i + 1;
        if (c == '\t') {
            stream_put(out_, "\\tab ");
        } else if (c == '\r' || c == '\n') {
            stream_put(out_, "\\par\n");
            const char pair = c == '\r' ? '\n' : '\r';
            // Only the opposite byte completes a pair, so two LFs still make two paragraphs.
            // Advancing i keeps the loop from stopping again at the second byte.
            if (i + 1 < text.size() && text[i + 1] == pair) {
                ++i;
                run_start = i + 1;
            }
        } else {
            stream_put(out_, '\\', c);
        }
    }
    if (run_start < text.size()) {
        stream_put(out_, text.substr(run_start));
    }
}

void RTF_Generator::raw(const char* text) {
    stream_put(out_, '\n');
    if (text != nullptr) {
        stream_put(out_, text, '\n');
    }
}

void RTF_Generator::contents_line(const TOC_Entry& entry) {
    paragraph_reset();
    if (entry.level != 0) {
        // Without an L suffix, 0.3 is the double just below 0.3. Where long double is wider, level
        // 1 gives 431.99... and truncates to 431; in plain double the product would round to 432.
        const auto indent =
            static_cast<long long>(static_cast<long double>(entry.level) * contents_indent_inches *
                                   contents_twips_per_inch);
        stream_put(out_, "\\li", indent);
    }
    stream_put(out_, contents_tabs, '{');
    if (entry.level == 0) {
        stream_put(out_, "\\b ");
    }
    // Runs between the bytes that take a backslash go out whole.
    const std::string_view text = entry.text;
    std::size_t run_start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (needs_escape(text[i])) {
            stream_put(out_, text.substr(run_start, i - run_start), '\\');
            // The run restarts at the escaped byte itself, not after it, so "a{b" goes out as "a\"
            // and then "{b".
            run_start = i;
        }
    }
    stream_put(out_, text.substr(run_start));
    stream_put(out_, "\\tab ", entry.page_label, '\n', "\\par ");
    if (entry.level == 0) {
        stream_put(out_, "\\b0 ");
    }
    stream_put(out_, '}');
}
