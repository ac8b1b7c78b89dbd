// The SVG file of a diagram: the display lays the diagram out on the writer's context and each
// drawable writes its own elements with the geometry it would paint. Lines end with CR LF;
// reals are written in the stream's default format (six significant digits). Every text and
// attribute value taken from the model goes through xml_escape.
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Link.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Text_Utils.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/UI3_Swim_Lane.h"
#include "views/Wrapped_Text.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kEol = "\r\n";
constexpr unsigned kUnnumberedLinkLabel = 6865;
constexpr const char* kDefaultFamily = "Times New Roman";
// Texts are written at 1.4 times the display's font size in points.
constexpr double kTextScale = 1.4;
constexpr std::int32_t kObjectFlow = 3;

std::string escaped(const std::string& text) {
    const std::unique_ptr<char[]> copy = xml_escape(text);
    return copy ? std::string(copy.get()) : std::string();
}

// The stream's default format for a double: six significant digits, as "%g" writes them.
std::string real(double value) {
    constexpr int kDigits = 6;
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                            std::chars_format::general, kDigits);
    return error == std::errc() ? std::string(text.data(), end) : std::string("0");
}

// The stroke of a box or link: its record's line, else solid black of width 1.
struct Svg_Style {
    int r = 0;
    int g = 0;
    int b = 0;
    int width = 1;
    const char* dashes = "0,0";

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
    std::string rgb() const {
        return "rgb(" + std::to_string(r) + ", " + std::to_string(g) + ", " + std::to_string(b) +
               ")";
    }
    void write_group(std::ostream& out, bool transparent) const {
        out << (transparent ? "  <g style=\"fill-opacity:0;" : "  <g style=\"") << kEol;
        out << "stroke:" << rgb() << ";" << kEol;
        out << "stroke-width:" << width << ";" << kEol;
        out << "stroke-dasharray:" << dashes << "\">" << kEol;
    }
};

// The stroke group of an arrowhead starts on the line of "stroke:".
void write_arrow_group(std::ostream& out, const Svg_Style& style) {
    out << "  <g style=\"stroke:" << style.rgb() << ";" << kEol;
    out << "stroke-width:" << style.width << ";" << kEol;
    out << "stroke-dasharray:" << style.dashes << "\">" << kEol;
}

int text_size(const Diagram3_Display& display) {
    return static_cast<int>(std::floor(display.font_size() * kTextScale));
}

} // namespace

// --- the display ---------------------------------------------------------------------------

bool Diagram3_Display::write_svg(const std::string& path, gdi::Dc& dc, bool ostn) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(path, error) && !fs::is_regular_file(path, error)) {
        return false;
    }
    const std::string temp = make_unique_file_name(folder_of(path), ".svg_", ".tmp");
    if (temp.empty()) {
        return false;
    }
    // One large buffer: the file is many short pieces.
    constexpr std::size_t kBufferSize = 1 << 20;
    std::vector<char> buffer(kBufferSize);
    std::ofstream out;
    out.rdbuf()->pubsetbuf(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    out.open(temp, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>" << kEol;
    is_ostn_ = ostn;
    overflow_ = false;
    dc_ = &dc;
    dc.save_dc();
    prepare_layout();
    out << "<svg xml:space=\"preserve\" width=\"" << diagram_width() << "\" height=\""
        << diagram_height() << "\">" << kEol;
    if (options_.presentation_mode && options_.swim_lanes) {
        for (UI3_Swim_Lane* lane : lanes_) {
            lane->write_svg(out);
        }
    }
    for (UI3_Box* box : boxes_) {
        box->write_svg(out, ostn);
    }
    for (UI3_Link* link : links_) {
        link->write_svg(out);
    }
    if (draws_every_referent()) {
        for (int i = attached_refs_.count() - 1; i >= 0; --i) {
            attached_refs_.at(i)->write_svg(out, false);
        }
        for (UI3_Attachment* attachment : attachments_) {
            attachment->write_svg(out);
        }
    } else {
        for (const auto& [referent, attachment] : merged_with_attachments()) {
            referent->write_svg(out, false);
            if (attachment != nullptr) {
                attachment->write_svg(out);
            }
        }
    }
    dc.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
    dc.select_font(gdi::stock_font(gdi::SYSTEM_FONT));
    has_font_ = false;
    pens_ = {};
    bitmaps_.reset();
    (void)dc.restore_dc(-1);
    dc_ = nullptr;
    out << "</svg>" << kEol;
    out.flush();
    const bool written = out.good();
    out.close();
    if (!written || out.fail() || std::rename(temp.c_str(), path.c_str()) != 0) {
        (void)remove_file(temp);
        return false;
    }
    return true;
}

// --- boxes ---------------------------------------------------------------------------------

void UI3_Box::write_svg(std::ostream& out, bool ostn) {
    lay_out_again();
    Qx_Line_Info line;
    const bool custom = line_info(line);
    Svg_Style(custom ? &line : nullptr).write_group(out, true);
    const gdi::Rect& f = frame_;
    if (!ostn) {
        out << "    <rect width=\"" << f.right - f.left << "\" height=\"" << f.bottom - f.top
            << "\" x=\"" << f.left << "\" y=\"" << f.top << "\" />" << kEol;
        std::vector<W_Point_Pair> segments;
        outline_segments(segments);
        for (const auto& [a, b] : segments) {
            out << "    <path d=\"M" << a.x << " " << a.y << " L" << b.x << " " << b.y << "\" />"
                << kEol;
        }
    } else {
        const int rx = (f.right - f.left) / 2;
        const int ry = (f.bottom - f.top) / 2;
        out << "    <ellipse cx=\"" << real(f.left + rx) << "\" cy=\"" << real(f.top + ry)
            << "\" rx=\"" << real(rx) << "\" ry=\"" << real(ry) << "\" />" << kEol;
    }
    out << "  </g>" << kEol;
    write_box_texts(out);
}

void UI3_Box::write_box_texts(std::ostream& out) {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr) {
        return;
    }
    std::vector<Text_Info_Type> lines;
    text_lines(lines);
    for (Text_Info_Type& entry : lines) {
        const gdi::Font font = line_font(entry);
        d.ensure_font(font);
        if ((entry.format & gdi::DT_WORDBREAK) == 0) {
            write_svg_text(out, entry.text, entry.rect);
            d.select_display_font();
            continue;
        }
        const unsigned format = (entry.format & ~gdi::DT_WORDBREAK) | gdi::DT_SINGLELINE;
        gdi::Rect rect = entry.rect;
        rect.bottom = rect.top + d.line_height;
        std::size_t position = 0;
        while (position < entry.text.size()) {
            const std::string line = next_wrapped_line(*target, entry.text, rect, format, position);
            write_svg_text(out, line, rect);
            rect.top += d.text_height;
            rect.bottom += d.text_height;
        }
        d.select_display_font();
    }
}

void UI3_Box::write_svg_text(std::ostream& out, const std::string& text,
                             const gdi::Rect& rect) const {
    const Diagram3_Display& d = display();
    const Qx_Disp_Linkable* record = display_info();
    const int x0 = rect.left + 1;
    const int y0 = record != nullptr ? rect.top + d.text_height
                                     : rect.top + static_cast<int>(d.text_height * 0.5);
    const std::string family = record != nullptr ? record->font.face : kDefaultFamily;
    const int size = record != nullptr ? record->font.size : text_size(d);
    const Qx_Color colour = record != nullptr ? record->font.color : Qx_Color{};
    out << "    <text text-anchor = \"middle\" font-family=\"" << escaped(family)
        << "\"  font-size=\"" << size << "\"  fill =\"rgb(" << int{colour.red} << ", "
        << int{colour.green} << ", " << int{colour.blue} << ")\" >";
    const gdi::Rect& t = text_rect_;
    const bool number = !text.empty() && std::isdigit(static_cast<unsigned char>(text[0])) != 0;
    out << "    <tspan x=\"";
    if (number) {
        out << real(x0 + (t.right - t.left) * 0.2) << "\" y=\"";
        if (record != nullptr) {
            out << y0;
        } else {
            out << real(y0 + (t.bottom - t.top) / 6.0);
        }
    } else {
        out << real(t.left + (t.right - t.left) * 0.5) << "\" y=\""
            << real(y0 + (t.bottom - t.top) / 12.0);
    }
    out << "\" >";
    if (!text.empty()) {
        out << escaped(text);
    }
    out << "</tspan>" << kEol << "</text>" << kEol;
}

// --- lines ---------------------------------------------------------------------------------

void UI3_Line::write_svg_path(std::ostream& out) const {
    if (points_.empty()) {
        return;
    }
    out << "    <path d=\"M" << points_.front().x << " " << points_.front().y << " ";
    for (std::size_t i = 1; i < points_.size(); ++i) {
        out << " L" << points_[i].x << " " << points_[i].y << " ";
    }
    out << "\"/>" << kEol;
}

void UI3_Link::write_svg(std::ostream& out) {
    lay_out_again();
    const Diagram3_Display& d = display();
    const std::string unnumbered = res_std_string(kUnnumberedLinkLabel);
    out << "<g>" << kEol;
    std::vector<Text_Info_Type> lines;
    text_lines(lines);
    for (const Text_Info_Type& entry : lines) {
        if (entry.text == unnumbered) {
            continue;
        }
        out << "    <text font-size = \"" << text_size(d) << "\" x=\"" << entry.rect.left
            << "\" y=\"" << entry.rect.top + d.text_height << "\" >" << escaped(entry.text)
            << "</text>" << kEol;
    }
    out << "  </g>" << kEol;
    Qx_Line_Info line;
    const bool custom = line_info(line);
    Svg_Style(custom ? &line : nullptr).write_group(out, true);
    write_svg_path(out);
    out << "</g>" << kEol;
    write_svg_terminator(out);
}

void UI3_Link::write_svg_terminator(std::ostream& out) const {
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
    auto arrow = [&](int tx, int ty) {
        write_arrow_group(out, style);
        const int x2 = across ? tx + w : tx - w;
        const int y2 = across ? ty - h : ty + h;
        out << "    <polygon fill = \"black\" points = \"" << tx - w << " " << ty - h << " " << x2
            << " " << y2 << " " << tx << " " << ty << "\" />"
            << "</g>" << kEol;
    };
    if (kind == single_arrow || kind == double_arrow) {
        arrow(x, y);
        if (kind == double_arrow || link_type() == kObjectFlow) {
            if (across) {
                arrow(x, y - h);
            } else {
                arrow(x - w, y);
            }
        }
        return;
    }
    const int b = std::min(d.text_height, d.dpi_y / 8);
    const int e = b / 2;
    if (kind == open_dot || kind == closed_dot) {
        const gdi::Rect box =
            across ? gdi::Rect{x - e, y - b, x + e, y} : gdi::Rect{x - b, y - e, x, y + e};
        const int rx = box.width() / 2;
        const int ry = box.height() / 2;
        out << " <ellipse cx = \"" << box.left + rx << "\" cy = \"" << box.top + ry << "\" rx = \""
            << rx << "\" ry = \"" << ry << " \" " << kEol;
        out << (kind == open_dot ? "fill=\"white\"" : "fill = \"" + style.rgb() + "\"");
        out << " stroke=\"" << style.rgb() << "\" stroke-width=\"" << style.width << "\"  />"
            << kEol;
        return;
    }
    if (kind == open_diamond || kind == closed_diamond) {
        const gdi::Point p1 = {x - e, y - e};
        const gdi::Point p2 = across ? gdi::Point{x, y - b} : gdi::Point{x - b, y};
        const gdi::Point p3 = across ? gdi::Point{x + e, y - e} : gdi::Point{x - e, y + e};
        out << "<polygon fill=\"" << (kind == open_diamond ? "white" : style.rgb()) << "\""
            << " stroke=\"" << style.rgb() << "\" stroke-width=\"" << style.width << "\"" << kEol;
        out << " points = \"" << x << "," << y << " " << kEol;
        out << p1.x << "," << p1.y << " " << p2.x << "," << p2.y << " " << kEol;
        out << p3.x << "," << p3.y << "\" /> " << kEol;
    }
}

void UI3_Attachment::write_svg(std::ostream& out) {
    lay_out_again();
    out << "  <g style=\"fill-opacity:0;stroke:rgb(0,0,0)\">" << kEol;
    write_svg_path(out);
    out << "</g>" << kEol;
}

// --- lanes ---------------------------------------------------------------------------------

void UI3_Swim_Lane::write_svg(std::ostream& out) {
    lay_out_again();
    const Diagram3_Display& d = display();
    out << "<g>" << kEol;
    std::vector<Text_Info_Type> lines;
    text_lines(lines);
    for (const Text_Info_Type& entry : lines) {
        out << "    <text font-size = \"" << text_size(d) << "\" x=\"" << entry.rect.left
            << "\" y=\"" << entry.rect.top + d.text_height << "\" >" << escaped(entry.text)
            << "</text>" << kEol;
    }
    out << "  </g>" << kEol;
    if (points_.size() < 2) {
        return;
    }
    const double x1 = points_.front().x;
    const double y1 = points_.front().y;
    double x2 = points_.back().x;
    double y2 = points_.back().y;
    if (y1 == y2) {
        x2 *= 2;
    } else if (x1 == x2) {
        y2 *= 2;
    }
    out << "    <path d=\"M" << real(x1) << " " << real(y1) << " L" << real(x2) << " " << real(y2)
        << "\" />" << kEol;
}
