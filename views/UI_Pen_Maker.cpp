/*
 * Turns the line and link records of the diagram displays into pen and brush values; terminator
 * pens go through create_line_pen, so width and colour are taken over in one place.
 */
#include "views/UI_Pen_Maker.h"

#include "model/Qx_Display_Base.h"
#include "model/Qx_Font_Info.h"

namespace {

constexpr std::int32_t kOpenDot = 3;
constexpr std::int32_t kOpenDiamond = 5;

gdi::Color_Ref color_of(const Qx_Color& color) {
    return gdi::rgb(color.red, color.green, color.blue);
}

} // namespace

gdi::Pen create_line_pen(const Qx_Line_Info& line) {
    gdi::Pen pen;
    switch (line.style) {
    case Qx_Line_Info::dotted:
        pen.style = gdi::PS_DOT;
        break;
    case Qx_Line_Info::dashed:
        pen.style = gdi::PS_DASH;
        break;
    default:
        pen.style = gdi::PS_SOLID;
        break;
    }
    pen.width = line.width;
    pen.color = color_of(line.color);
    return pen;
}

gdi::Pen create_terminator_pen(const Qx_Disp_Link& link) {
    Qx_Line_Info solid = link.line;
    // Changes a copy, so the link's own line keeps its style. A style of 0 is neither dotted nor
    // dashed and reaches the default case, solid.
    solid.style = 0;
    return create_line_pen(solid);
}

gdi::Brush create_terminator_brush(const Qx_Disp_Link& link) {
    gdi::Brush brush;
    brush.style = gdi::BS_SOLID;
    const bool hollow = link.arrow_style == kOpenDot || link.arrow_style == kOpenDiamond;
    brush.color = hollow ? gdi::get_sys_color(gdi::COLOR_WINDOW) : color_of(link.line.color);
    return brush;
}
