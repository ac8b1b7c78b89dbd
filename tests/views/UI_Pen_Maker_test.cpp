/*
 * Checks the pens and brushes made for diagram lines and for the terminators at link ends. A
 * line's style picks the pen pattern, while terminators keep the line's width and colour but are
 * drawn solid, and the arrow style decides whether they are filled with ink or with the window
 * colour.
 */
#include "views/UI_Pen_Maker.h"

#include "model/Qx_Display_Base.h"
#include "model/Qx_Font_Info.h"

#include <gtest/gtest.h>

namespace {

Qx_Line_Info line(std::int32_t style, std::int32_t width) {
    Qx_Line_Info info;
    info.style = style;
    info.width = width;
    info.color = {10, 20, 30};
    return info;
}

TEST(UI_Pen_Maker, line_and_terminator_pens_by_style) {
    struct Row {
        std::int32_t style;
        int line_pen;
    };
    // Styles 1 and 2 are the reverse of GDI's own numbers, where dash is 1 and dot is 2, so a
    // style cannot be passed straight through. Values outside the known range, such as 7 and -1,
    // give a solid pen.
    const Row rows[] = {
        {1, gdi::PS_DOT},   {2, gdi::PS_DASH},   {0, gdi::PS_SOLID},
        {7, gdi::PS_SOLID}, {-1, gdi::PS_SOLID},
    };
    for (const Row& row : rows) {
        const gdi::Pen pen = create_line_pen(line(row.style, 3));
        EXPECT_EQ(pen, (gdi::Pen{row.line_pen, 3, gdi::rgb(10, 20, 30)})) << row.style;
        Qx_Disp_Link link(1);
        link.line = line(row.style, 3);
        EXPECT_EQ(create_terminator_pen(link), (gdi::Pen{gdi::PS_SOLID, 3, gdi::rgb(10, 20, 30)}))
            << row.style;
    }
}

TEST(UI_Pen_Maker, open_terminators_are_filled_with_the_window_colour) {
    const gdi::Color_Ref window = gdi::get_sys_color(gdi::COLOR_WINDOW);
    const gdi::Color_Ref ink = gdi::rgb(10, 20, 30);
    // Indexed by arrow style: 3 and 5 are the open ones. The loop bound has to match the seven
    // entries.
    const gdi::Color_Ref expected[] = {ink, ink, ink, window, ink, window, ink};
    for (std::int32_t arrow = 0; arrow <= 6; ++arrow) {
        Qx_Disp_Link link(1);
        link.arrow_style = arrow;
        link.line = line(2, 1);
        EXPECT_EQ(create_terminator_brush(link), (gdi::Brush{gdi::BS_SOLID, expected[arrow]}))
            << arrow;
    }
}

} // namespace
