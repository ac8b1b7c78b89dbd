/*
 * Writes HTML tags and escaped text piece by piece to a stream the caller supplies. Starts and
 * ends are separate calls, and pairing them in the right order is left to the caller. Two values
 * carry over between calls: the heading level, which the closing tag needs, and the last alignment
 * asked for. Text takes one of two routes: visible text has its line ends turned into break tags,
 * while attribute values and the page title are only escaped.
 */
#include "reports/Html_Tag_Writer.h"

#include "model/Qx_Markup_Escape.h"
#include "reports/Byte_Stops.h"
#include "reports/Qx_Text_Style.h"
#include "reports/Stream_Put.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace {

constexpr int lowest_heading = 1;
constexpr int highest_heading = 6;

struct Emphasis_Tag {
    std::uint32_t flag;
    std::string_view opening;
    std::string_view closing;
};

// The order of the rows is the order in which the tags are opened; emphasis_tags walks the table
// backwards to close them.
constexpr std::array<Emphasis_Tag, 6> emphasis_tag_table = {{
    {Qx_Text_Style::bold, "<STRONG>", "</STRONG>"},
    {Qx_Text_Style::italic, "<EM>", "</EM>"},
    {Qx_Text_Style::strike, "<S>", "</S>"},
    {Qx_Text_Style::underline, "<U>", "</U>"},
    {Qx_Text_Style::superscript, "<SUP>", "</SUP>"},
    {Qx_Text_Style::subscript, "<SUB>", "</SUB>"},
}};

// The bytes write_escaped stops at: line ends and those the escape may change.
constexpr Byte_Stops stop_bytes =
    make_byte_stops([](char c) { return c == '\r' || c == '\n' || markup_escape::may_change(c); });

} // namespace

Html_List::~Html_List() = default;
Html_Ordered_List::~Html_Ordered_List() = default;
Html_Link_Info::~Html_Link_Info() = default;
Html_Anchor_Info::~Html_Anchor_Info() = default;

// Each write dereferences the stream without a test, so it must not be null and must outlive its
// use here.
Html_Tag_Writer::Html_Tag_Writer(std::ostream* out) : out_(out) {}

Html_Tag_Writer::~Html_Tag_Writer() = default;

void Html_Tag_Writer::page_start() {
    stream_put(*out_, "<HTML>\n");
}

void Html_Tag_Writer::page_end() {
    stream_put(*out_, "</HTML>\n");
}

void Html_Tag_Writer::page_head(std::string_view title) {
    stream_put(*out_, "<HEAD>\n  <TITLE>");
    write_attribute_text(title);
    stream_put(*out_, "</TITLE>\n</HEAD>\n");
}

void Html_Tag_Writer::body_start() {
    stream_put(*out_, "<BODY>\n");
}

void Html_Tag_Writer::body_end() {
    stream_put(*out_, "</BODY>\n");
}

void Html_Tag_Writer::paragraph_start(int alignment) {
    if (alignment == align_none) {
        // Nearly every paragraph: the tag in one piece.
        alignment_ = alignment;
        stream_put(*out_, "<P> ");
        return;
    }
    stream_put(*out_, "<P");
    alignment_attribute(alignment);
    stream_put(*out_, "> ");
}

void Html_Tag_Writer::paragraph_end() {
    stream_put(*out_, "</P>\n");
}

void Html_Tag_Writer::line_break() {
    stream_put(*out_, "<BR>\n");
}

void Html_Tag_Writer::rule() {
    stream_put(*out_, "<HR>\n");
}

void Html_Tag_Writer::alignment_attribute(int alignment) {
    // Recorded before the switch, so it is kept even for a value that writes no attribute.
    alignment_ = alignment;
    switch (alignment) {
    case align_centre:
        stream_put(*out_, " ALIGN=CENTER");
        break;
    case align_left:
        stream_put(*out_, " ALIGN=LEFT");
        break;
    case align_right:
        stream_put(*out_, " ALIGN=RIGHT");
        break;
    default:
        break;
    }
}

void Html_Tag_Writer::begin_heading(int level, int alignment) {
    // A level out of range is moved to the nearest valid one: 0 becomes 1 and 9 becomes 6. The
    // result is stored so that end_heading closes the same level; a second heading begun before
    // then would overwrite it.
    heading_level_ = std::clamp(level, lowest_heading, highest_heading);
    stream_put(*out_, "<H", heading_level_);
    alignment_attribute(alignment);
    stream_put(*out_, '>');
}

void Html_Tag_Writer::end_heading() {
    stream_put(*out_, "</H", heading_level_, ">\n");
}

void Html_Tag_Writer::list_start(const Html_List& list) {
    stream_put(*out_, list.opening(), '\n');
}

void Html_Tag_Writer::list_end(const Html_List& list) {
    stream_put(*out_, list.closing(), '\n');
}

void Html_Tag_Writer::list_item() {
    stream_put(*out_, "<LI>");
}

void Html_Tag_Writer::write_link(const Html_Link_Info& link) {
    stream_put(*out_, " <A HREF=\"");
    write_attribute_text(link.url);
    // The separator is written only with an anchor: "a.html" and "top" give a.html#top, and an
    // empty anchor leaves the URL alone.
    if (!link.anchor.empty()) {
        stream_put(*out_, '#');
        write_attribute_text(link.anchor);
    }
    stream_put(*out_, "\">");
    write_escaped(link.text);
    stream_put(*out_, "</A>\n");
}

void Html_Tag_Writer::write_anchor(const Html_Anchor_Info& anchor) {
    stream_put(*out_, " <A NAME=\"");
    write_attribute_text(anchor.name);
    stream_put(*out_, "\">");
    write_escaped(anchor.text);
    stream_put(*out_, "</A>\n");
}

void Html_Tag_Writer::write_number(int number) {
    stream_put(*out_, number);
}

// A size that is neither big nor small writes nothing, so the closing call must be given the same
// size as the opening one.
void Html_Tag_Writer::phrase_tag(int size, bool open) {
    if (size == phrase_big) {
        stream_put(*out_, (open ? "<BIG>" : "</BIG>"));
    } else if (size == phrase_small) {
        stream_put(*out_, (open ? "<SMALL>" : "</SMALL>"));
    }
}

void Html_Tag_Writer::emphasis_tags(std::uint32_t emphasis, bool open) {
    if (emphasis == 0) {
        return;
    }
    if (open) {
        for (const Emphasis_Tag& tag : emphasis_tag_table) {
            if ((emphasis & tag.flag) != 0) {
                stream_put(*out_, tag.opening);
            }
        }
        return;
    }
    // Closed in reverse so that the tags nest: bold with italic opens STRONG then EM, and closes
    // EM then STRONG.
    for (auto tag = emphasis_tag_table.rbegin(); tag != emphasis_tag_table.rend(); ++tag) {
        if ((emphasis & tag->flag) != 0) {
            stream_put(*out_, tag->closing);
        }
    }
}

// One pass: runs that stay go out whole, a markup character as its reference, a CR, LF, CR LF
// or LF CR as one line break.
void Html_Tag_Writer::write_escaped(std::string_view text) {
    char buffer[12];
    const std::size_t size = text.size();
    std::size_t run_start = 0;
    for (std::size_t i = next_byte_stop(text, 0, stop_bytes); i < size;
         i = next_byte_stop(text, i + 1, stop_bytes)) {
        const char c = text[i];
        const bool line_end = c == '\r' || c == '\n';
        std::string_view reference;
        if (!line_end) {
            reference = markup_escape::reference_of(c, markup_escape::html, buffer);
            // The table marks bytes that may change, but this one stays as it is. run_start is not
            // moved, so the byte goes out later as part of its run.
            if (reference.empty()) {
                continue;
            }
        }
        // The pending run must go out before the reference or break that follows it. With
        // "a&\r\nb", "a" is written at the ampersand, nothing is pending at the CR, and "b" is
        // left for the end.
        if (i > run_start) {
            stream_put(*out_, text.substr(run_start, i - run_start));
        }
        run_start = i + 1;
        if (!line_end) {
            stream_put(*out_, reference);
            continue;
        }
        line_break();
        // Only the other line-end character completes a pair, so CR LF gives one break but two LFs
        // give two. Skipping it moves both i and run_start, or it would be written again.
        const char pair = c == '\r' ? '\n' : '\r';
        if (i + 1 < size && text[i + 1] == pair) {
            ++i;
            run_start = i + 1;
        }
    }
    if (run_start < size) {
        stream_put(*out_, text.substr(run_start));
    }
}

// Adds no break tags at line ends, since neither an attribute value nor a title can hold a tag.
void Html_Tag_Writer::write_attribute_text(std::string_view text) {
    markup_escape::write(text, markup_escape::html,
                         [this](std::string_view piece) { stream_put(*out_, piece); });
}
