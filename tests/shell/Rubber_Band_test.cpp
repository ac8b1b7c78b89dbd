#include "shell/Rubber_Band.h"

#include <gtest/gtest.h>

namespace {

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

TEST(Rubber_Band, dashes_are_a_sixteenth_inch_and_drop_the_short_tail) {
    using Dashes = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(rubber_band_dashes(0, 20, 96), (Dashes{{0, 6}, {12, 18}}));
    EXPECT_EQ(rubber_band_dashes(20, 0, 96), (Dashes{{0, 6}, {12, 18}}));
    EXPECT_TRUE(rubber_band_dashes(0, 6, 96).empty());        // shorter than a dash and a pixel
    EXPECT_EQ(rubber_band_dashes(0, 3, 8), (Dashes{{0, 1}})); // never below one pixel
}

} // namespace
