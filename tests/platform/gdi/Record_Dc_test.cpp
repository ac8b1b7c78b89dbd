/*
 * Checks the state that a device context keeps and the calls that Record_Dc notes down, with no
 * image involved. Saving and restoring, selected objects, mapping, clipping and device figures are
 * read back directly from the context. Text measurement uses fixed metrics derived from the font
 * height alone, so exact numbers can be expected on any machine. Two small tests cover the
 * conversion from points to a font height and the length limit of a face name.
 */
#include "platform/gdi/Record_Dc.h"

#include <gtest/gtest.h>

#include <string>

namespace gdi {
namespace {

TEST(Dc_Save, restore_levels) {
    Record_Dc dc;
    dc.select_pen({PS_DOT, 1, rgb(1, 2, 3)});
    // save_dc answers the new level. With two levels saved, 3, 0 and -3 name none of them and are
    // refused, while -1 means the latest.
    EXPECT_EQ(dc.save_dc(), 1);
    dc.select_pen({PS_DASH, 2, 0});
    dc.set_window_org(5, 6);
    EXPECT_EQ(dc.save_dc(), 2);
    dc.select_pen({PS_SOLID, 3, 0});
    EXPECT_FALSE(dc.restore_dc(3));
    EXPECT_FALSE(dc.restore_dc(0));
    EXPECT_FALSE(dc.restore_dc(-3));
    EXPECT_TRUE(dc.restore_dc(-1));
    EXPECT_EQ(dc.pen().style, PS_DASH);
    // The restore above used up level 2, so this save gets the number again. Restoring level 1
    // then drops both levels at once and brings back the dotted pen and the origin (0, 0).
    EXPECT_EQ(dc.save_dc(), 2);
    EXPECT_TRUE(dc.restore_dc(1));
    EXPECT_EQ(dc.pen().style, PS_DOT);
    EXPECT_EQ(dc.window_org(), (Point{0, 0}));
    EXPECT_EQ(dc.save_level(), 0);
}

TEST(Dc_Select, answers_the_previous_object) {
    Record_Dc dc;
    // Selecting answers the object it replaces, which is how callers put the old one back. On a
    // new context that reveals the defaults: black pen, white brush, system font.
    const Pen first = dc.select_pen(stock_pen(NULL_PEN));
    EXPECT_EQ(first, stock_pen(BLACK_PEN));
    EXPECT_EQ(dc.select_pen(first), stock_pen(NULL_PEN));
    EXPECT_EQ(dc.select_brush(stock_brush(NULL_BRUSH)), stock_brush(WHITE_BRUSH));
    EXPECT_EQ(dc.select_font(Font{}), stock_font(SYSTEM_FONT));
}

// The last field is the viewport extent the context reports, which differs from the requested one
// where the mode ignores or adjusts it.
struct Map_Case {
    const char* name;
    int mode;
    Size window_ext;
    Size viewport_ext;
    Point window_org;
    Point viewport_org;
    Point logical;
    Point device;
    Size answered_viewport_ext;
};

class Dc_Mapping : public ::testing::TestWithParam<Map_Case> {};

TEST_P(Dc_Mapping, maps_logical_to_device_and_back) {
    const Map_Case& c = GetParam();
    Record_Dc dc;
    // The mode comes first, since MM_TEXT ignores extents. The window extent precedes the viewport
    // extent because isotropic mode fits the viewport to the window's proportions.
    dc.set_map_mode(c.mode);
    dc.set_window_ext(c.window_ext.cx, c.window_ext.cy);
    dc.set_viewport_ext(c.viewport_ext.cx, c.viewport_ext.cy);
    dc.set_window_org(c.window_org.x, c.window_org.y);
    dc.set_viewport_org(c.viewport_org.x, c.viewport_org.y);
    EXPECT_EQ(dc.viewport_ext(), c.answered_viewport_ext);
    EXPECT_EQ(dc.logical_to_device(c.logical), c.device);
    EXPECT_EQ(dc.device_to_logical(c.device), c.logical);
}

// Device is (logical - window origin) * viewport extent / window extent + viewport origin. In the
// anisotropic row x is 50 * 200 / 100 + 10 = 110 and y is 40 * 50 / 100 + 20 = 40. Isotropic mode
// applies the smaller scale to both axes: with 2 across and 4 down, the height shrinks from 2448
// to 612 * 2 = 1224, and its minus sign stays, so y 10 maps to -20.
const Map_Case map_cases[] = {
    {"text_ignores_extents", MM_TEXT, {10, 10}, {20, 20}, {0, 0}, {0, 0}, {7, 9}, {7, 9}, {1, 1}},
    {"text_window_org_scrolls",
     MM_TEXT,
     {1, 1},
     {1, 1},
     {100, 50},
     {0, 0},
     {130, 70},
     {30, 20},
     {1, 1}},
    {"anisotropic_scales_each_axis",
     MM_ANISOTROPIC,
     {100, 100},
     {200, 50},
     {0, 0},
     {10, 20},
     {50, 40},
     {110, 40},
     {200, 50}},
    {"isotropic_shrinks_larger_axis",
     MM_ISOTROPIC,
     {1000, 1000},
     {500, 250},
     {0, 0},
     {0, 0},
     {1000, 400},
     {250, 100},
     {250, 250}},
    {"isotropic_keeps_flip",
     MM_ISOTROPIC,
     {792, 612},
     {1584, -2448},
     {0, 0},
     {0, 0},
     {10, 10},
     {20, -20},
     {1584, -1224}},
};

INSTANTIATE_TEST_SUITE_P(Table, Dc_Mapping, ::testing::ValuesIn(map_cases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Dc_Mapping, unknown_mode_is_refused) {
    Record_Dc dc;
    // A refused mode answers 0 and changes nothing; an accepted one answers the mode before it.
    EXPECT_EQ(dc.set_map_mode(3), 0);
    EXPECT_EQ(dc.map_mode(), MM_TEXT);
    EXPECT_EQ(dc.set_map_mode(MM_ANISOTROPIC), MM_TEXT);
}

TEST(Dc_Clip, intersect_is_kept_in_device_units) {
    Record_Dc dc;
    dc.set_window_org(100, 0);
    // Stored as device (10, 10, 100, 50). Moving the origin afterwards does not shift it, so the
    // second rectangle cuts it down to (50, 10, 100, 30).
    dc.intersect_clip_rect({110, 10, 200, 50});
    dc.set_window_org(0, 0);
    dc.intersect_clip_rect({50, 0, 300, 30});
    EXPECT_TRUE(dc.state().has_clip);
    EXPECT_EQ(dc.state().clip, (Rect{50, 10, 100, 30}));
    dc.remove_clip();
    EXPECT_FALSE(dc.state().has_clip);
}

TEST(Dc_Caps, derive_millimetres) {
    // 6600 pixels at 600 dpi are 11 inches or 279.4 mm, and 5100 are 215.9 mm; the fraction is
    // dropped, giving 279 and 215.
    Record_Dc dc({600, 600, 6600, 5100, 0, 0});
    EXPECT_EQ(dc.device_caps(LOGPIXELSY), 600);
    EXPECT_EQ(dc.device_caps(HORZRES), 6600);
    EXPECT_EQ(dc.device_caps(HORZSIZE), 279);
    EXPECT_EQ(dc.device_caps(VERTSIZE), 215);
}

struct Height_Case {
    int points;
    int dpi;
    int height;
};

TEST(Font_Height, from_points_rounds_to_nearest) {
    // The height is -(points * dpi / 72): 10 at 96 gives 13.3, so -13, and 1 at 30 gives 0.4, so
    // 0.
    const Height_Case cases[] = {{10, 96, -13}, {10, 600, -83}, {12, 96, -16},
                                 {0, 96, 0},    {8, 120, -13},  {1, 30, 0}};
    for (const Height_Case& c : cases) {
        EXPECT_EQ(font_height_from_points(c.points, c.dpi), c.height) << c.points << "@" << c.dpi;
    }
}

TEST(Log_Font, face_is_cut_to_31_characters) {
    Log_Font lf;
    // A Windows LOGFONT face has room for 32 characters including the closing zero, which leaves
    // 31.
    lf.set_face(std::string(40, 'x'));
    EXPECT_EQ(lf.face_name(), std::string(31, 'x'));
    // A shorter name must leave nothing of the longer one behind it.
    lf.set_face("Arial");
    EXPECT_EQ(lf.face_name(), "Arial");
}

TEST(Record_Dc, fixed_metrics) {
    Record_Dc dc;
    Font font;
    font.log.height = -16;
    dc.select_font(font);
    const Text_Metric tm = dc.text_metrics();
    // From a height of 16 come a quarter as internal leading, 4, a line of 16 + 4 = 20 and a width
    // of 16 / 2 = 8.
    EXPECT_EQ(tm.height, 20);
    EXPECT_EQ(tm.internal_leading, 4);
    EXPECT_EQ(tm.external_leading, 0);
    EXPECT_EQ(tm.ascent + tm.descent, tm.height);
    EXPECT_EQ(tm.ave_char_width, 8);
    EXPECT_EQ(dc.text_extent("abc"), (Size{24, 20}));
    EXPECT_EQ(dc.char_widths()[200], 8);
}

TEST(Record_Dc, metrics_and_widths_follow_every_font_change) {
    Record_Dc dc;
    Font small;
    small.log.height = -16;
    Font large;
    large.log.height = -40;
    large.log.weight = FW_BOLD;
    dc.select_font(small);
    EXPECT_EQ(dc.text_metrics().height, 20);
    dc.save_dc();
    dc.select_font(large);
    EXPECT_EQ(dc.text_metrics().height, 50);
    EXPECT_EQ(dc.text_metrics().weight, FW_BOLD);
    EXPECT_EQ(dc.fixed_char_width(), 20);
    EXPECT_EQ(dc.text_extent("abc").cx, 60);
    // A rectangle 1 wide forces each word onto its own line: "ab" is 2 * 20 = 40 wide and two
    // lines are 100 high.
    Rect rect{0, 0, 1, 1};
    dc.draw_text("ab cd", rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(rect, (Rect{0, 0, 40, 100}));
    // Restoring changes the font without a select call, and the measurements must follow that as
    // well: the same text now takes 16 by 40.
    ASSERT_TRUE(dc.restore_dc(-1));
    EXPECT_EQ(dc.text_metrics().height, 20);
    EXPECT_EQ(dc.fixed_char_width(), 8);
    rect = {0, 0, 1, 1};
    dc.draw_text("ab cd", rect, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(rect, (Rect{0, 0, 16, 40}));
}

TEST(Record_Dc, records_calls_in_order) {
    Record_Dc dc;
    dc.move_to(1, 2);
    dc.line_to(3, 4);
    const Point pts[] = {{0, 0}, {5, 5}, {9, 0}};
    dc.polyline(pts);
    dc.text_out(5, 6, "hi");
    const auto& recs = dc.metafile().records();
    // One record for each call: the polyline is a single record that holds its three points.
    ASSERT_EQ(recs.size(), 4u);
    EXPECT_EQ(recs[0].op, Dc_Op::move_to);
    EXPECT_EQ(recs[1].op, Dc_Op::line_to);
    EXPECT_EQ(recs[2].points.size(), 3u);
    EXPECT_EQ(recs[3].text, "hi");
}

} // namespace
} // namespace gdi
