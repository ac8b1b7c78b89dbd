#pragma once

#include "views/UI3_Drawable.h"

#include <string>
#include <vector>

class Svg_Text;
class Qx3_Routed_Lane;
struct Qx_Line_Info;

// The boundary of a swim lane across the whole view, at the row (or column) where the lane's
// rows end, with its label just above (or left of) the line near the diagram's edge. Shown only
// in presentation mode with swim lanes on.
class UI3_Swim_Lane : public UI3_Named_Drawable {
public:
    // The routed lane belongs to the router and outlives the drawable.
    UI3_Swim_Lane(const Qx3_Routed_Lane& lane, Diagram3_Display& display);
    ~UI3_Swim_Lane() override;

    std::uint32_t element_id() const override { return 0; }
    bool is_visible() const override;
    void paint() override;
    void erase() override;
    void layout() override;
    gdi::Color_Ref text_colour() const override;
    bool line_style(Qx_Font_Info& info) const override;
    gdi::Font line_font(Text_Info_Type& line) override;
    void clip_text_rect() override;
    void paint_body() override;
    virtual void horizontal_boundary();
    virtual void vertical_boundary();

    // The lane as SVG: its label and its boundary, the far end at twice its coordinate.
    void write_svg(Svg_Text& out);

    // The point lies strictly inside the frame or the label (edges excluded).
    bool lane_hit(int x, int y) const;
    // The grid row (horizontal lane) or column (vertical lane) the boundary stands at; -1 when
    // the lane is not placed.
    int boundary_index() const;
    bool horizontal() const { return horizontal_; }
    const std::vector<gdi::Point>& points() const { return points_; }
    const Qx_Line_Info* lane_line() const { return lane_line_; }
    const Qx_Font_Info* lane_font() const { return lane_font_; }

private:
    void lane_frame();
    void lane_regions();

    std::vector<gdi::Point> points_;
    const Qx3_Routed_Lane& lane_;
    const Qx_Line_Info* lane_line_ = nullptr;
    const Qx_Font_Info* lane_font_ = nullptr;
    bool horizontal_ = true;
};
