// The SVG file of a diagram: the display lays the diagram out on the writer's context and each
// drawable appends its own elements, with the geometry it would paint, to the text being
// written. Lines end with CR LF; reals are written in the stream's default format (six
// significant digits). Every text and attribute value taken from the model goes through
// the XML escape.
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Link.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Markup_Escape.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Dc.h"
#include "views/Svg_Text.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/UI3_Swim_Lane.h"
#include "views/Wrapped_Text.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Writes a laid-out diagram as SVG text through a staged file. Diagram3_Display::write_svg
// prepares the layout on the given context, then lets lanes, boxes, links and referents append
// their elements to one shared Svg_Text, which pass_on empties into the file between drawables.
// That object also carries state from one drawable to the next: scratch vectors, the ready-made
// opening of default texts, and the line breaks and fitted rectangles of box texts already
// measured. Drawables lay themselves out again before their geometry is read, and box texts need
// the display's context to be set.
constexpr unsigned kUnnumberedLinkLabel = 6865;
constexpr const char* kDefaultFamily = "Times New Roman";
// Texts are written at 1.4 times the display's font size in points.
constexpr double kTextScale = 1.4;
// The text is handed to the file whenever it has grown past this: small enough to stay in the
// processor's cache and in the heap's reused blocks, large enough that the writes are few.
constexpr std::size_t kChunkSize = 48 * 1024;
// The stream's default format for a double: six significant digits, as "%g" writes them.
void put_real(Svg_Text& out, double value) {
    out.put_real(value);
}

// The XML escape, straight into the text.
void put_escaped(Svg_Text& out, std::string_view text) {
    markup_escape::write(text, markup_escape::xml,
                         [&out](std::string_view piece) { out << piece; });
}

// Takes the base buffer type, not Svg_Text, because default_text_head also uses it on a plain
// Qx_Text_Buffer. The short branch must give the same characters as the long one would for 0, 0,
// 0.
void put_rgb(Qx_Text_Buffer& out, int r, int g, int b) {
    if (r == 0 && g == 0 && b == 0) {
        out << "rgb(0, 0, 0)"; // the colour of nearly every element
        return;
    }
    out << "rgb(";
    out << r;
    out << ", ";
    out << g;
    out << ", ";
    out << b;
    out << ")";
}

// The stroke of a box or link: its record's line, else solid black of width 1.
struct Svg_Style {
    int r = 0;
    int g = 0;
    int b = 0;
    int width = 1;
    std::string_view dashes = "0,0";

    // A null line keeps the defaults above. A stored width of 0 becomes 1, and style 0 is solid,
    // dotted gives "4, 5" and any other style gives "10, 5". The dashes view points only at string
    // literals, so the style does not depend on the line record after construction.
    explicit Svg_Style(const Qx_Line_Info* line) {
        if (line == nullptr) {
            return;
        }
        r = line->color.red;
        g = line->color.green;
        b = line->color.blue;
        width = line->width == 0 ? 1 : line->width;
        dashes = line->style == 0 ? "0,0" : line->style == Qx_Line_Info::dotted ? "4, 5" : "10, 5";
    }
    void put_colour(Svg_Text& out) const { put_rgb(out, r, g, b); }
    // From "stroke:" to the end of the group's opening tag.
    void put_stroke(Svg_Text& out) const {
        // This text must stay character for character what the general branch below writes for the
        // default values, or default and custom strokes would differ in form.
        if (r == 0 && g == 0 && b == 0 && width == 1 && dashes == "0,0") {
            // The stroke of nearly every element, in one piece.
            out << "stroke:rgb(0, 0, 0);\r\nstroke-width:1;\r\nstroke-dasharray:0,0\">\r\n";
            return;
        }
        out << "stroke:";
        put_colour(out);
        out << ";\r\nstroke-width:";
        out << width;
        out << ";\r\nstroke-dasharray:";
        out << dashes;
        out << "\">\r\n";
    }
    // The fill opacity of 0 is inherited by the shapes inside the group, so boxes and paths show
    // as outlines only. Arrowheads go through write_arrow_group instead, which leaves it out so
    // that their black fill shows.
    void write_group(Svg_Text& out) const {
        out << "  <g style=\"fill-opacity:0;\r\n";
        put_stroke(out);
    }
};

// The stroke group of an arrowhead starts on the line of "stroke:".
void write_arrow_group(Svg_Text& out, const Svg_Style& style) {
    out << "  <g style=\"";
    style.put_stroke(out);
}

// Rounded down to a whole number: a font size of 9 gives 12.6 and is written as 12.
int text_size(const Diagram3_Display& display) {
    return static_cast<int>(std::floor(display.font_size() * kTextScale));
}

// "    <text font-size = "{size}" x="{x}" y="{y}" >{text}</text>": the labels of lanes and links.
void write_label(Svg_Text& out, int size, int x, int y, const std::string& text) {
    out << "    <text font-size = \"";
    out << size;
    out << "\" x=\"";
    out << x;
    out << "\" y=\"";
    out << y;
    out << "\" >";
    put_escaped(out, text);
    out << "</text>\r\n";
}

// Hands the text written so far to the file once it is large, so the whole file is never held.
void pass_on(Svg_Text& text, Staged_File& file) {
    // Checked only between drawables, so the text can pass the threshold by whatever the last
    // drawable wrote. What is left under the threshold at the end is written by write_svg itself.
    if (text.size() >= kChunkSize) {
        (void)file.write(text.view());
        text.clear();
    }
}

} // namespace

// The resource text is loaded on the first call and kept, since every link asks for it. The
// reference stays good for the life of this object.
const std::string& Svg_Text::unnumbered_link_label() {
    if (!unnumbered_link_label_) {
        unnumbered_link_label_ = res_std_string(kUnnumberedLinkLabel);
    }
    return *unnumbered_link_label_;
}

// Builds the opening of a text in the default font once per size. It stops inside the open x
// attribute of the tspan, so the caller must go on with the x value and the closing quote. The
// view refers to the kept string and holds only until a call with a different size rebuilds it.
std::string_view Svg_Text::default_text_head(int size) {
    if (size != default_text_size_) {
        Qx_Text_Buffer head;
        head << "    <text text-anchor = \"middle\" font-family=\"";
        head << kDefaultFamily;
        head << "\"  font-size=\"";
        head << size;
        head << "\"  fill =\"";
        put_rgb(head, 0, 0, 0);
        head << "\" >    <tspan x=\"";
        default_text_head_.assign(head.view());
        default_text_size_ = size;
    }
    return default_text_head_;
}

// Finds the breaks kept for the same characters in a rectangle of the same size and format; one
// text can have several entries, which are searched in turn. The size is that of the rectangle
// before fitting. The pointer can go stale once keep_wrapped_text adds another entry for the same
// text.
const Svg_Wrapped_Text* Svg_Text::wrapped_text(std::string_view text, int width, int height,
                                               unsigned format) const {
    const auto found = wrapped_texts_.find(text);
    if (found == wrapped_texts_.end()) {
        return nullptr;
    }
    for (const Svg_Wrapped_Text& kept : found->second) {
        if (kept.width == width && kept.height == height && kept.format == format) {
            return &kept;
        }
    }
    return nullptr;
}

// Adds an entry without looking for an equal one, so the caller must have missed in wrapped_text
// first. The characters are copied only for a text not seen before. The caller fills in the fitted
// rectangle and the runs through the returned reference, which must not be used after a further
// entry for that text is added.
Svg_Wrapped_Text& Svg_Text::keep_wrapped_text(std::string_view text, int width, int height,
                                              unsigned format) {
    auto found = wrapped_texts_.find(text);
    if (found == wrapped_texts_.end()) {
        found = wrapped_texts_.emplace(std::string(text), std::vector<Svg_Wrapped_Text>{}).first;
    }
    Svg_Wrapped_Text& kept = found->second.emplace_back();
    kept.width = width;
    kept.height = height;
    kept.format = format;
    return kept;
}

// Packs four values of 16 bits each into one key: length on top, then width, height and format.
// Length 5, width 100, height 20 and format 0x25 give 0x0005006400140025. A negative value or one
// of 65536 or more would spill into its neighbours, so it yields no key and the line is simply
// fitted anew each time.
std::optional<std::uint64_t> Svg_Text::line_key(std::size_t length, int width, int height,
                                                unsigned format) {
    constexpr std::uint64_t kLimit = 0x10000;
    if (length >= kLimit || width < 0 || width >= static_cast<int>(kLimit) || height < 0 ||
        height >= static_cast<int>(kLimit) || format >= kLimit) {
        return std::nullopt;
    }
    return (std::uint64_t{length} << 48U) | (static_cast<std::uint64_t>(width) << 32U) |
           (static_cast<std::uint64_t>(height) << 16U) | std::uint64_t{format};
}

// The key holds the length of the text but not its characters, so the answer is right only where
// all characters are equally wide; write_box_texts checks that before asking. Null means either
// nothing kept or values that do not fit the key. The rectangle is relative to the corner of the
// one given.
const gdi::Rect* Svg_Text::fitted_line(std::size_t length, int width, int height,
                                       unsigned format) const {
    const std::optional<std::uint64_t> key = line_key(length, width, height, format);
    if (!key) {
        return nullptr;
    }
    const auto found = fitted_lines_.find(*key);
    return found == fitted_lines_.end() ? nullptr : &found->second;
}

void Svg_Text::keep_fitted_line(std::size_t length, int width, int height, unsigned format,
                                const gdi::Rect& fitted) {
    // An entry already present under this key is left as it is, because emplace does not
    // overwrite.
    if (const std::optional<std::uint64_t> key = line_key(length, width, height, format)) {
        fitted_lines_.emplace(*key, fitted);
    }
}

// --- the display ---------------------------------------------------------------------------

bool Diagram3_Display::write_svg(const std::string& path, gdi::Dc& dc, bool ostn) {
    // Refused for a path that names no plain file; the picture takes the path only when whole.
    const std::unique_ptr<Staged_File> staged = Staged_File::create(path);
    // Nothing has been changed on the display or the context yet, so leaving here needs no
    // clean-up.
    if (staged == nullptr) {
        return false;
    }
    Staged_File& file = *staged;
    // The size is 49152 + 16384 = 65536 bytes, which leaves room above the pass_on threshold for
    // the drawable that crosses it.
    Svg_Text out(kChunkSize + kChunkSize / 3);
    out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n";
    is_ostn_ = ostn;
    overflow_ = false;
    start_drawing_on(dc);
    // Paired with restore_dc(-1) below, which brings back the state saved last. An early return
    // added between the two would have to do the same clean-up.
    dc.save_dc();
    // Must come before the header is written, since the width and height are read from the
    // finished layout.
    prepare_layout();
    out << "<svg xml:space=\"preserve\" width=\"";
    out << diagram_width();
    out << "\" height=\"";
    out << diagram_height();
    out << "\">\r\n";
    // SVG paints in document order, so lanes come first and end up beneath the boxes and links.
    if (options_.presentation_mode && options_.swim_lanes) {
        for (UI3_Swim_Lane* lane : lanes_) {
            lane->write_svg(out);
            pass_on(out, file);
        }
    }
    for (UI3_Box* box : boxes_) {
        box->write_svg(out, ostn);
        pass_on(out, file);
    }
    for (UI3_Link* link : links_) {
        link->write_svg(out);
        pass_on(out, file);
    }
    if (draws_every_referent()) {
        // Here the referents go out from last to first, followed by all attachments. In the other
        // branch each referent is followed directly by its own attachment, which may be null.
        for (int i = attached_refs_.count() - 1; i >= 0; --i) {
            attached_refs_.at(i)->write_svg(out, false);
            pass_on(out, file);
        }
        for (UI3_Attachment* attachment : attachments_) {
            attachment->write_svg(out);
            pass_on(out, file);
        }
    } else {
        for (const auto& [referent, attachment] : merged_with_attachments()) {
            referent->write_svg(out, false);
            if (attachment != nullptr) {
                attachment->write_svg(out);
            }
            pass_on(out, file);
        }
    }
    // GDI objects must not be deleted while selected, so stock objects are selected before the
    // display drops its pens and bitmaps. Clearing has_font_ keeps the display from counting on a
    // font that is no longer selected.
    dc.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
    dc.select_font(gdi::stock_font(gdi::SYSTEM_FONT));
    has_font_ = false;
    pens_ = {};
    bitmaps_.reset();
    dc.restore_dc(-1);
    // The context belongs to the caller. With dc_ cleared, write_box_texts returns early if a box
    // is asked for its texts outside a drawing.
    dc_ = nullptr;
    out << "</svg>\r\n";
    (void)file.write(out.view());
    // A commit result of 0 is success; any other value is reported to the caller as false.
    return file.commit() == 0;
}

// --- boxes ---------------------------------------------------------------------------------

void UI3_Box::write_svg(Svg_Text& out, bool ostn) {
    lay_out_again();
    Qx_Line_Info line;
    const bool custom = line_info(line);
    Svg_Style(custom ? &line : nullptr).write_group(out);
    const gdi::Rect& f = frame_;
    if (!ostn) {
        out << "    <rect width=\"";
        out << (f.right - f.left);
        out << "\" height=\"";
        out << (f.bottom - f.top);
        out << "\" x=\"";
        out << f.left;
        out << "\" y=\"";
        out << f.top;
        out << "\" />\r\n";
        // The vector lives in the shared writer so that its memory is reused from box to box; it
        // must be cleared first or the segments of the box before would be drawn again.
        std::vector<Outline_Segment>& segments = out.segments;
        segments.clear();
        outline_segments(segments);
        for (const auto& [a, b] : segments) {
            out << "    <path d=\"M";
            out << a.x;
            out << " ";
            out << a.y;
            out << " L";
            out << b.x;
            out << " ";
            out << b.y;
            out << "\" />\r\n";
        }
    } else {
        // Halves are whole numbers, so an odd size loses a unit: a frame from 10 to 35 gives a
        // radius of 12 and a centre of 22, and the ellipse spans 10 to 34.
        const int rx = (f.right - f.left) / 2;
        const int ry = (f.bottom - f.top) / 2;
        out << "    <ellipse cx=\"";
        put_real(out, f.left + rx);
        out << "\" cy=\"";
        put_real(out, f.top + ry);
        out << "\" rx=\"";
        put_real(out, rx);
        out << "\" ry=\"";
        put_real(out, ry);
        out << "\" />\r\n";
    }
    out << "  </g>\r\n";
    // Called after the group is closed; inside it the texts would inherit the fill opacity of 0
    // and be invisible.
    write_box_texts(out);
}

// Writes each text line of the box, either from what the writer kept or by fitting and breaking it
// on the context and then keeping the result where that is allowed. Without a context nothing can
// be measured, so nothing is written.
void UI3_Box::write_box_texts(Svg_Text& out) {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr) {
        return;
    }
    std::vector<Text_Info_Type>& lines = out.lines;
    lines.clear();
    text_lines(lines);
    for (Text_Info_Type& entry : lines) {
        const bool wraps = (entry.format & gdi::DT_WORDBREAK) != 0;
        // A text in the diagram's font that was fitted before without selecting another font
        // fits the same way again, and breaks into the same lines: a word-broken text of the
        // same characters, or on a fixed-pitch context a one-line text of the same length, in
        // a rectangle of the same size and format is written from what was kept.
        const bool own_font = display_info_ && entry.use_element_font == 1;
        const bool reusable =
            !own_font && d.display_font_selected() && (wraps || target->fixed_char_width() > 0);
        // Taken before line_font can alter the rectangle of the entry. Both the lookup and the
        // keeping use this original size; with the fitted size a later lookup would not match.
        const int width = entry.rect.width();
        const int height = entry.rect.height();
        if (reusable && wraps) {
            if (const Svg_Wrapped_Text* kept =
                    out.wrapped_text(entry.text, width, height, entry.format)) {
                write_wrapped_text(out, entry, *kept);
                continue;
            }
        } else if (reusable) {
            if (const gdi::Rect* fitted =
                    out.fitted_line(entry.text.size(), width, height, entry.format)) {
                const gdi::Rect& given = entry.rect;
                // The kept rectangle is an offset from the given corner: with the corner at 100,
                // 50 and a kept left and top of 2 and 3, the text goes to 102, 53.
                write_svg_text(out, entry.text,
                               {given.left + fitted->left, given.top + fitted->top,
                                given.left + fitted->right, given.top + fitted->bottom});
                continue;
            }
        }
        // A copy, not a reference, because line_font receives the entry itself and the shift it
        // makes is worked out from the difference just below.
        const gdi::Rect given = entry.rect;
        const gdi::Font font = line_font(entry);
        // Kept only if the chosen font is both the display's font and the one its plain font size
        // yields. A text that needed another font must be fitted again each time, because the
        // reuse paths above write without selecting a font.
        const bool keeps =
            reusable && font == d.display_font() && font == d.create_font(d.font_size());
        const gdi::Rect& r = entry.rect;
        const gdi::Rect fitted{r.left - given.left, r.top - given.top, r.right - given.left,
                               r.bottom - given.top};
        // The wrapping below measures on the context, so the font has to be selected before it.
        // Each way out of this part selects the display font again, which the
        // display_font_selected test for the next entry relies on.
        d.ensure_font(font);
        if (!wraps) {
            if (keeps) {
                out.keep_fitted_line(entry.text.size(), width, height, entry.format, fitted);
            }
            write_svg_text(out, entry.text, entry.rect);
            d.select_display_font();
            continue;
        }
        Svg_Wrapped_Text* keep = nullptr;
        if (keeps) {
            keep = &out.keep_wrapped_text(entry.text, width, height, entry.format);
            keep->fitted = fitted;
        }
        // The breaks are made here one line at a time, so the format used for measuring a line has
        // word breaking removed and single line set.
        const unsigned format = (entry.format & ~gdi::DT_WORDBREAK) | gdi::DT_SINGLELINE;
        gdi::Rect rect = entry.rect;
        // A line's rectangle is line_height tall, while successive lines advance by text_height;
        // write_wrapped_text has to use the same two values to land in the same places.
        rect.bottom = rect.top + d.line_height;
        std::size_t position = 0;
        // next_wrapped_line moves position forward through its reference argument, and that is
        // what ends the loop. An empty text writes nothing.
        while (position < entry.text.size()) {
            const std::string_view line =
                next_wrapped_line(*target, entry.text, rect, format, position);
            if (keep != nullptr) {
                // Kept as offset and length, because the text itself lies in the shared vector
                // that is cleared for the next drawable. The line "sheet" in "Cut the sheet" is
                // kept as offset 8, length 5.
                keep->runs.emplace_back(static_cast<std::size_t>(line.data() - entry.text.data()),
                                        line.size());
            }
            write_svg_text(out, line, rect);
            rect.top += d.text_height;
            rect.bottom += d.text_height;
        }
        d.select_display_font();
    }
}

// Replays kept breaks without measuring. The offsets fit because the entry was found under the
// same characters, and the fitted corner is moved to where this box has its rectangle.
void UI3_Box::write_wrapped_text(Svg_Text& out, const Text_Info_Type& entry,
                                 const Svg_Wrapped_Text& kept) const {
    const Diagram3_Display& d = display();
    const gdi::Rect& given = entry.rect;
    gdi::Rect rect{given.left + kept.fitted.left, given.top + kept.fitted.top, 0, 0};
    rect.right = given.left + kept.fitted.right;
    rect.bottom = rect.top + d.line_height;
    const std::string_view text = entry.text;
    for (const auto& [offset, length] : kept.runs) {
        write_svg_text(out, text.substr(offset, length), rect);
        rect.top += d.text_height;
        rect.bottom += d.text_height;
    }
}

// Writes one line as a text element anchored at its middle. The given rectangle supplies the
// vertical start, and for numbers the horizontal one too; the box's whole text_rect_ supplies the
// shares added to them.
void UI3_Box::write_svg_text(Svg_Text& out, std::string_view text, const gdi::Rect& rect) const {
    const Diagram3_Display& d = display();
    const Qx_Disp_Linkable* record = display_info();
    const int x0 = rect.left + 1;
    // With a display record the start is a full text height below the top, otherwise half of one,
    // cut to a whole number: a height of 15 adds 7.
    const int y0 = record != nullptr ? rect.top + d.text_height
                                     : rect.top + static_cast<int>(d.text_height * 0.5);
    if (record != nullptr) {
        const Qx_Color& colour = record->font.color;
        // The record's font size is written as it stands, while the default opening uses text_size
        // with its factor of 1.4. The face is model text and so has to be escaped.
        out << "    <text text-anchor = \"middle\" font-family=\"";
        put_escaped(out, record->font.face);
        out << "\"  font-size=\"";
        out << record->font.size;
        out << "\"  fill =\"";
        put_rgb(out, colour.red, colour.green, colour.blue);
        out << "\" >    <tspan x=\"";
    } else {
        out << out.default_text_head(text_size(d));
    }
    const gdi::Rect& t = text_rect_;
    // The cast matters: isdigit is undefined for negative values, which a plain char above 127 can
    // have. An empty text counts as no number and avoids reading its first character.
    const bool number = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    if (number) {
        // With rect.left 10 and a text_rect_ 100 wide, a number is centred at 11 + 20 = 31; other
        // texts are centred on the text_rect_ itself.
        put_real(out, x0 + (t.right - t.left) * 0.2);
        out << "\" y=\"";
        if (record != nullptr) {
            out << y0;
        } else {
            // Without a record, a top of 40, a text height of 12 and a text_rect_ 60 high give y0
            // = 46, so a number goes to 56 and another text to 51. With a record a number stays at
            // y0.
            put_real(out, y0 + (t.bottom - t.top) / 6.0);
        }
    } else {
        put_real(out, t.left + (t.right - t.left) * 0.5);
        out << "\" y=\"";
        put_real(out, y0 + (t.bottom - t.top) / 12.0);
    }
    out << "\" >";
    put_escaped(out, text);
    out << "</tspan>\r\n</text>\r\n";
}

// --- lines ---------------------------------------------------------------------------------

void UI3_Line::write_svg_path(Svg_Text& out) const {
    if (points_.empty()) {
        return;
    }
    out << "    <path d=\"M";
    out << points_.front().x;
    out << " ";
    out << points_.front().y;
    out << " ";
    for (std::size_t i = 1; i < points_.size(); ++i) {
        out << " L";
        out << points_[i].x;
        out << " ";
        out << points_[i].y;
        out << " ";
    }
    out << "\"/>\r\n";
}

// Writes three parts in order: the labels in a plain group, the line in a styled group, and the
// terminator after both. The labels stay out of the styled group because its stroke and fill
// opacity would be inherited by them.
void UI3_Link::write_svg(Svg_Text& out) {
    lay_out_again();
    const Diagram3_Display& d = display();
    const std::string& unnumbered = out.unnumbered_link_label();
    out << "<g>\r\n";
    std::vector<Text_Info_Type>& lines = out.lines;
    lines.clear();
    text_lines(lines);
    for (const Text_Info_Type& entry : lines) {
        // A label equal to the resource text for links without a number is left out of the
        // picture.
        if (entry.text == unnumbered) {
            continue;
        }
        // The y of an SVG text is its baseline, not its top, hence the added text height.
        write_label(out, text_size(d), entry.rect.left, entry.rect.top + d.text_height, entry.text);
    }
    out << "  </g>\r\n";
    Qx_Line_Info line;
    const bool custom = line_info(line);
    Svg_Style(custom ? &line : nullptr).write_group(out);
    write_svg_path(out);
    out << "</g>\r\n";
    write_svg_terminator(out);
}

// Draws the end mark at the last point of the line, chosen by the arrow style of the display
// record, or a single arrow if there is no record. The marks extend back from that point: upwards
// when the display is transposed, to the left otherwise. A style that matches no case writes
// nothing.
void UI3_Link::write_svg_terminator(Svg_Text& out) const {
    if (points_.empty()) {
        return;
    }
    const Diagram3_Display& d = display();
    Qx_Line_Info line;
    const bool custom = line_info(line);
    const Svg_Style style(custom ? &line : nullptr);
    const bool across = d.transposed();
    const int x = points_.back().x;
    const int y = points_.back().y;
    const int w = d.arrow_dx;
    const int h = d.arrow_dy;
    const std::int32_t kind =
        display_info() != nullptr ? display_info()->arrow_style : single_arrow;
    auto point = [&out](int px, int py, std::string_view between) {
        out << px;
        out << between;
        out << py;
    };
    // With the tip at 100, 50, w = 8 and h = 4, the corners are (92,46), (92,54) and the tip,
    // pointing right. Transposed they are (92,46), (108,46) and the tip, pointing down.
    auto arrow = [&](int tx, int ty) {
        write_arrow_group(out, style);
        const int x2 = across ? tx + w : tx - w;
        const int y2 = across ? ty - h : ty + h;
        out << "    <polygon fill = \"black\" points = \"";
        point(tx - w, ty - h, " ");
        out << " ";
        point(x2, y2, " ");
        out << " ";
        point(tx, ty, " ");
        out << "\" /></g>\r\n";
    };
    if (kind == single_arrow || kind == double_arrow) {
        arrow(x, y);
        // An object flow gets the second head even when its style is a single arrow. That head
        // sits exactly one head length behind the first, so its tip touches the base of the first.
        if (kind == double_arrow || link_type() == Qx3_Link_Type::object_flow) {
            if (across) {
                arrow(x, y - h);
            } else {
                arrow(x - w, y);
            }
        }
        return;
    }
    // The mark is at most an eighth of an inch and no taller than a text line: at 96 dots per inch
    // and a text height of 15, b is 12 and e is 6.
    const int b = std::min(d.text_height, d.dpi_y / 8);
    const int e = b / 2;
    if (kind == open_dot || kind == closed_dot) {
        // The box ends at the link's end point. For the end 100, 50 with b = 12 it runs from 88,
        // 44 to 100, 56, giving centre 94, 50 and radii of 6.
        const gdi::Rect box =
            across ? gdi::Rect{x - e, y - b, x + e, y} : gdi::Rect{x - b, y - e, x, y + e};
        const int rx = box.width() / 2;
        const int ry = box.height() / 2;
        out << " <ellipse cx = \"";
        out << (box.left + rx);
        out << "\" cy = \"";
        out << (box.top + ry);
        out << "\" rx = \"";
        out << rx;
        out << "\" ry = \"";
        out << ry;
        out << " \" \r\n";
        // Open marks are filled with white instead of left unfilled, so that they cover the
        // stretch of line already painted beneath them.
        if (kind == open_dot) {
            out << "fill=\"white\"";
        } else {
            out << "fill = \"";
            style.put_colour(out);
            out << "\"";
        }
        out << " stroke=\"";
        style.put_colour(out);
        out << "\" stroke-width=\"";
        out << style.width;
        out << "\"  />\r\n";
        return;
    }
    if (kind == open_diamond || kind == closed_diamond) {
        // Corners in order around the diamond, starting at the link's end: for 100, 50 with b = 12
        // and e = 6 they are (100,50), (94,44), (88,50), (94,56). Transposed, the last three are
        // (94,44), (100,38), (106,44).
        const gdi::Point p1 = {x - e, y - e};
        const gdi::Point p2 = across ? gdi::Point{x, y - b} : gdi::Point{x - b, y};
        const gdi::Point p3 = across ? gdi::Point{x + e, y - e} : gdi::Point{x - e, y + e};
        out << "<polygon fill=\"";
        if (kind == open_diamond) {
            out << "white";
        } else {
            style.put_colour(out);
        }
        out << "\" stroke=\"";
        style.put_colour(out);
        out << "\" stroke-width=\"";
        out << style.width;
        out << "\"\r\n points = \"";
        point(x, y, ",");
        out << " \r\n";
        point(p1.x, p1.y, ",");
        out << " ";
        point(p2.x, p2.y, ",");
        out << " \r\n";
        point(p3.x, p3.y, ",");
        out << "\" /> \r\n";
    }
}

// Attachments do not consult a line record: the stroke is fixed black, and there are no labels and
// no end mark.
void UI3_Attachment::write_svg(Svg_Text& out) {
    lay_out_again();
    out << "  <g style=\"fill-opacity:0;stroke:rgb(0,0,0)\">\r\n";
    write_svg_path(out);
    out << "</g>\r\n";
}

// --- lanes ---------------------------------------------------------------------------------

void UI3_Swim_Lane::write_svg(Svg_Text& out) {
    lay_out_again();
    const Diagram3_Display& d = display();
    out << "<g>\r\n";
    std::vector<Text_Info_Type>& lines = out.lines;
    lines.clear();
    text_lines(lines);
    for (const Text_Info_Type& entry : lines) {
        write_label(out, text_size(d), entry.rect.left, entry.rect.top + d.text_height, entry.text);
    }
    out << "  </g>\r\n";
    if (points_.size() < 2) {
        return;
    }
    const double x1 = points_.front().x;
    const double y1 = points_.front().y;
    double x2 = points_.back().x;
    double y2 = points_.back().y;
    // Doubles the end coordinate, not the length, of a horizontal or vertical line, so it reaches
    // further across the picture: from 40 to 500 becomes 40 to 1000. A slanted line keeps its end.
    // The exact comparison is sound because the values are the unscaled point coordinates.
    if (y1 == y2) {
        x2 *= 2;
    } else if (x1 == x2) {
        y2 *= 2;
    }
    out << "    <path d=\"M";
    put_real(out, x1);
    out << " ";
    put_real(out, y1);
    out << " L";
    put_real(out, x2);
    out << " ";
    put_real(out, y2);
    out << "\" />\r\n";
}
