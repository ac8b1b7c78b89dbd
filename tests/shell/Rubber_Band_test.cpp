/*
 * Checks the selection rectangle that follows the mouse: its geometry, its dashes, and the way
 * drawing it twice removes it. The tests clear a band, anchor it, stretch it, and then toggle,
 * show or hide it on a device context. Record_Dc shows the exact drawing calls, while Overlay_Dc
 * shows which segments remain on the screen.
 */
#include "shell/Rubber_Band.h"

#include "platform/gdi/Overlay_Dc.h"
#include "platform/gdi/Record_Dc.h"

#include <gtest/gtest.h>

namespace {

// The anchor may end up as either corner: anchored at 100,100 and stretched to 40,70, the band has
// left 40 and top 70. The last row has width but no height, and still counts as empty.
TEST(Rubber_Band, stretch_normalises_against_the_anchor) {
    struct Row {
        std::int32_t x0, y0, x1, y1;
        std::int32_t left, top, right, bottom;
        bool empty;
    };
    const Row rows[] = {
        {100, 100, 40, 70, 40, 70, 100, 100, false},
        {10, 20, 30, 50, 10, 20, 30, 50, false},
        {10, 20, 10, 20, 10, 20, 10, 20, true},
        {10, 20, 5, 20, 5, 20, 10, 20, true},
    };
    for (const Row& row : rows) {
        Rubber_Band band;
        rubber_band_clear(band);
        rubber_band_anchor(band, row.x0, row.y0);
        rubber_band_stretch(band, row.x1, row.y1);
        EXPECT_EQ(band.left, row.left);
        EXPECT_EQ(band.top, row.top);
        EXPECT_EQ(band.right, row.right);
        EXPECT_EQ(band.bottom, row.bottom);
        EXPECT_EQ(band.empty(), row.empty);
    }
}

// At 96 dpi a dash is 96 / 16 = 6 pixels with a gap as long, so 0 to 20 gives 0..6 and 12..18. At
// 8 dpi the division gives 0, which is raised to 1; the dash 2..3 would end right at the edge and
// is dropped.
TEST(Rubber_Band, dashes_are_a_sixteenth_inch_and_drop_the_short_tail) {
    using Dashes = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(rubber_band_dashes(0, 20, 96), (Dashes{{0, 6}, {12, 18}}));
    EXPECT_EQ(rubber_band_dashes(20, 0, 96), (Dashes{{0, 6}, {12, 18}}));
    EXPECT_TRUE(rubber_band_dashes(0, 6, 96).empty());        // shorter than a dash and a pixel
    EXPECT_EQ(rubber_band_dashes(0, 3, 8), (Dashes{{0, 1}})); // never below one pixel
}

Rubber_Band band_between(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    Rubber_Band band;
    rubber_band_clear(band);
    rubber_band_anchor(band, x0, y0);
    rubber_band_stretch(band, x1, y1);
    return band;
}

TEST(Rubber_Band, toggle_draws_inverting_dashes_edge_by_edge) {
    gdi::Device_Caps caps;
    caps.dpi_x = 96; // dashes of 6 across
    caps.dpi_y = 64; // dashes of 4 down
    gdi::Record_Dc dc(caps);
    Rubber_Band band = band_between(20, 10, 0, 0);
    rubber_band_toggle(band, dc);
    EXPECT_TRUE(band.visible);

    std::vector<std::vector<int>> calls;
    // Only the mode changes and pen moves are compared: -1 marks a drawing mode, 0 a move and 1 a
    // line. Other records are passed over.
    for (const gdi::Dc_Record& rec : dc.metafile().records()) {
        if (rec.op == gdi::Dc_Op::rop2) {
            calls.push_back({-1, rec.v[0]});
        } else if (rec.op == gdi::Dc_Op::move_to || rec.op == gdi::Dc_Op::line_to) {
            calls.push_back({rec.op == gdi::Dc_Op::move_to ? 0 : 1, rec.v[0], rec.v[1]});
        }
    }
    const std::vector<std::vector<int>> expected = {
        {-1, gdi::R2_NOTMERGEPEN},
        {0, 0, 0},
        {1, 6, 0},
        {0, 12, 0},
        {1, 18, 0}, // top
        {0, 0, 10},
        {1, 6, 10},
        {0, 12, 10},
        {1, 18, 10}, // bottom
        {0, 0, 0},
        {1, 0, 4}, // left: 0..10, tail 8..10 dropped
        {0, 20, 0},
        {1, 20, 4}, // right
        {-1, gdi::R2_COPYPEN},
    };
    EXPECT_EQ(calls, expected);
}

// Inverting makes a second drawing cancel the first, so showing an already visible band must draw
// nothing, or it would vanish. Down the sides, a third dash 24..30 would end at the edge and is
// dropped, which leaves 2 * 5 + 2 * 2 = 14 segments.
TEST(Rubber_Band, showing_twice_draws_once_and_hiding_restores_the_screen) {
    gdi::Overlay_Dc dc;
    dc.set_window_org(5, 5); // the display's scroll offset
    Rubber_Band band = band_between(100, 100, 40, 70);
    rubber_band_show(band, dc);
    rubber_band_show(band, dc);
    EXPECT_TRUE(band.visible);
    // 60 across: 5 dashes top and bottom; 30 down: 2 dashes left and right.
    EXPECT_EQ(dc.segments().size(), 14U);
    // The band's corner 40,70 less the origin 5,5 gives 35,65; the dash is 6 long and ends at 41.
    EXPECT_EQ(dc.segments().front(), (gdi::Overlay_Dc::Segment{{35, 65}, {41, 65}}));
    rubber_band_hide(band, dc);
    EXPECT_FALSE(band.visible);
    EXPECT_TRUE(dc.empty());
    rubber_band_hide(band, dc);
    EXPECT_FALSE(band.visible);
    EXPECT_EQ(dc.state().rop2, gdi::R2_COPYPEN);
}

TEST(Rubber_Band, empty_band_draws_nothing_and_keeps_its_flag) {
    gdi::Record_Dc dc;
    Rubber_Band band = band_between(30, 30, 30, 60); // no width
    rubber_band_show(band, dc);
    EXPECT_FALSE(band.visible);
    // The flag is set by hand to show that hiding an empty band returns before it touches the flag
    // or the device.
    band.visible = true;
    rubber_band_hide(band, dc);
    EXPECT_TRUE(band.visible);
    EXPECT_TRUE(dc.metafile().empty());
}

} // namespace
