#pragma once

#include "views/UI3_Drawable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Svg_Text;
class Qx3_Channelled_Attachment;
class Qx3_Channelled_Line;
class Qx3_Channelled_Link;
class Qx3_Link;
class Qx_Disp_Link;
class UI3_Attached_Ref;
class UI3_Box;
struct Qx_Line_Info;
enum class Qx3_Link_Type : std::int32_t;

// An orthogonal polyline through the link router's channels: the link between two boxes, or the
// connector from an attached referent to its target. The points, frame, hit regions (one
// rectangle per segment, widened by 1/32 inch across it) and label are rebuilt by every layout.
class UI3_Line : public UI3_Named_Drawable {
public:
    // The channelled line belongs to the link router, the ends to the same display; all outlive
    // the line.
    UI3_Line(const Qx3_Channelled_Line& line, UI3_Box& from, UI3_Named_Drawable& to,
             Diagram3_Display& display);
    ~UI3_Line() override;

    void layout() override;
    void paint() override;
    void erase() override;
    bool line_style(Qx_Font_Info&) const override { return false; }
    void clip_text_rect() override {}
    void paint_body() override {}

    virtual void start_point(int& x, int& y) const = 0;
    virtual void end_point(int& x, int& y) const = 0;
    virtual void build_polyline();

    // The line's rows and columns in the display's orientation (exchanged when transposed).
    int line_from_row() const;
    int line_to_row() const;
    int line_from_column() const;
    int line_to_column() const;

    const std::vector<gdi::Point>& points() const { return points_; }
    UI3_Box& from_box() const { return from_; }
    UI3_Named_Drawable& to_drawable() const { return to_; }
    const Qx3_Channelled_Line& channelled_line() const { return line_; }

protected:
    void line_frame();
    void line_regions();
    void draw_polyline(gdi::Dc& target) const;
    // "    <path d=\"M{x} {y}  L{x} {y} ...\"/>"; nothing for a line without points.
    void write_svg_path(Svg_Text& out) const;
    int across_x() const;
    int across_y() const;

    std::vector<gdi::Point> points_;

private:
    const Qx3_Channelled_Line& line_;
    UI3_Box& from_;
    UI3_Named_Drawable& to_;
};

// A link between two boxes: line pen by state and type, the terminator at its end, and the
// label "L" and its number above one of its segments when link identifiers are shown.
class UI3_Link : public UI3_Line {
public:
    // Terminator styles of a link's display record.
    static constexpr std::int32_t single_arrow = 1;
    static constexpr std::int32_t double_arrow = 2;
    static constexpr std::int32_t open_dot = 3;
    static constexpr std::int32_t closed_dot = 4;
    static constexpr std::int32_t open_diamond = 5;
    static constexpr std::int32_t closed_diamond = 6;

    UI3_Link(const Qx3_Channelled_Link& link, UI3_Box& from, UI3_Box& to,
             Diagram3_Display& display);
    ~UI3_Link() override;

    std::uint32_t element_id() const override;
    void paint() override;
    void erase() override;
    void layout() override;
    int top() const override;
    bool line_style(Qx_Font_Info& info) const override;
    void draw_texts() override;
    void clip_text_rect() override;
    void paint_body() override;
    void start_point(int& x, int& y) const override;
    void end_point(int& x, int& y) const override;
    virtual bool line_info(Qx_Line_Info& info) const;

    // The link as SVG: its label, its path and its terminator.
    void write_svg(Svg_Text& out);

    // The middle of the segment attached referents connect to.
    int segment_middle_x() const;
    // The terminator style drawn: the record's, else a double arrow for object flow.
    std::int32_t terminator_style() const;
    Qx3_Link* link() const;
    const Qx3_Channelled_Link& channelled_link() const { return link_; }
    const Qx_Disp_Link* display_info() const { return display_info_.get(); }

private:
    int connect_segment() const;
    void draw_terminator(gdi::Dc& target) const;
    void write_svg_terminator(Svg_Text& out) const;
    Qx3_Link_Type link_type() const;

    // Whether the link's destination is a process use or a referent, answered from the box
    // the link ends at when that box shows the destination (no look-up in the project).
    bool ends_at_use_or_referent(const Qx3_Link& element) const;

    const Qx3_Channelled_Link& link_;
    UI3_Box& to_box_;
    std::unique_ptr<Qx_Disp_Link> display_info_;
};

// The connector from an attached referent to the element or link it is attached to; a line
// between a referent and a box in one row leaves and enters with a 10-unit detour.
class UI3_Attachment : public UI3_Line {
public:
    UI3_Attachment(const Qx3_Channelled_Attachment& attachment, UI3_Attached_Ref& referent,
                   UI3_Named_Drawable& target, Diagram3_Display& display);
    ~UI3_Attachment() override;

    std::uint32_t element_id() const override;
    void start_point(int& x, int& y) const override;
    void end_point(int& x, int& y) const override;
    void build_polyline() override;

    UI3_Attached_Ref& referent() const { return referent_; }
    void write_svg(Svg_Text& out);
    bool to_link() const;

private:
    int attach_y(int offset) const;

    const Qx3_Channelled_Attachment& attachment_;
    UI3_Attached_Ref& referent_;
};
