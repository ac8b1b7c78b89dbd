/*
 * Checks a context that collects lines drawn with the inverting mode R2_NOTMERGEPEN and later
 * inverts them on a window. Drawing the same line again removes it from the collection, and
 * painting the collection twice gives the window its old pixels back. Shapes and lines drawn in
 * the ordinary mode are not collected.
 */
#include "platform/gdi/Overlay_Dc.h"

#include "platform/gdi/Painter_Dc.h"

#include <gtest/gtest.h>

namespace gdi {
namespace {

// One dashed edge of a rubber band, drawn with the window origin at the scroll offset.
void draw_band_edge(Dc& dc) {
    dc.set_window_org(100, 0);
    dc.set_rop2(R2_NOTMERGEPEN);
    dc.move_to(110, 20);
    dc.line_to(116, 20);
    dc.move_to(122, 20);
    dc.line_to(128, 20);
    dc.set_rop2(R2_COPYPEN);
    dc.set_window_org(0, 0);
}

TEST(Overlay_Dc, inverted_lines_are_kept_in_device_units_and_cancel_in_pairs) {
    Overlay_Dc overlay;
    draw_band_edge(overlay);
    ASSERT_EQ(overlay.segments().size(), 2u);
    // With the window origin at 100, logical 110 to 116 becomes 10 to 16. Device units keep the
    // segment in place after the origin is set back to 0.
    EXPECT_EQ(overlay.segments()[0], (Overlay_Dc::Segment{{10, 20}, {16, 20}}));
    overlay.rectangle(0, 0, 50, 50); // not inverting: not part of the overlay
    overlay.move_to(0, 0);
    overlay.line_to(5, 5);
    EXPECT_EQ(overlay.segments().size(), 2u);
    draw_band_edge(overlay);
    EXPECT_TRUE(overlay.empty());
}

TEST(Overlay_Dc, painting_inverts_and_painting_again_restores) {
    Overlay_Dc overlay;
    draw_band_edge(overlay);
    Image_Dc window(64, 40);
    window.fill_rect({0, 0, 64, 10}, stock_brush(BLACK_BRUSH));
    const QImage before = window.image().copy();
    overlay.paint(window);
    // The dash covers pixels 10 to 15.
    EXPECT_EQ(qGray(window.image().pixel(12, 20)), 0) << "white under a dash turns black";
    EXPECT_EQ(qGray(window.image().pixel(16, 20)), 255) << "the end point is not drawn";
    EXPECT_EQ(qGray(window.image().pixel(19, 20)), 255) << "the gap between dashes";
    EXPECT_EQ(window.map_mode(), MM_TEXT);
    overlay.paint(window);
    EXPECT_EQ(window.image(), before);
}

} // namespace
} // namespace gdi
