/*
 * Checks that a text style has no font or line height until realize_font measures one on a
 * recording device context, and that a new size is measured by another realize_font call.
 */
#include "shell/UI_Text_Style.h"

#include "platform/gdi/Record_Dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

gdi::Record_Dc dc_at(int dpi) {
    gdi::Device_Caps caps;
    caps.dpi_x = dpi;
    caps.dpi_y = dpi;
    return gdi::Record_Dc(caps);
}

TEST(UI_Text_Style, realize_measures_with_its_font_and_restores_the_previous) {
    gdi::Record_Dc dc = dc_at(96);
    const gdi::Font before = dc.font();
    UI_Text_Style style(12, UI_Text_Style::format_bold);
    EXPECT_FALSE(style.font().has_value());
    EXPECT_EQ(style.line_height(), 0);

    style.realize_font(dc, "Arial");
    ASSERT_TRUE(style.font().has_value());
    // 12 points at 96 dpi are 12 * 96 / 72 = 16 pixels; the minus sign asks for character height
    // rather than cell height.
    EXPECT_EQ(style.font()->log.height, -16);
    EXPECT_EQ(style.font()->log.weight, gdi::FW_BOLD);
    // Fixed metrics for character height 16: height 20, no external leading, 8 wide.
    EXPECT_EQ(style.line_height(), 21);
    EXPECT_EQ(style.char_widths().width_of('A'), 8);
    EXPECT_EQ(style.char_widths().width_of(255), 8);
    EXPECT_EQ(dc.font(), before);

    style.font_size = 24;
    style.realize_font(dc, "Arial");
    EXPECT_EQ(style.font()->log.height, -32);
    // Height 40 for character height 32, plus the same 1 as in 20 + 1 = 21.
    EXPECT_EQ(style.line_height(), 41);
    EXPECT_EQ(style.char_widths().width_of('A'), 16);
}

} // namespace
