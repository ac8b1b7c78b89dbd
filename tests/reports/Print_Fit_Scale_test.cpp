/*
 * Checks the scaling that fits a report to the printed page against values worked out by hand.
 * init sets the resolution and clears the rest; start_shrink or the divide mode then decides how
 * adjust_size and adjust_point change what they are given. Mode, divisor and steps are plain
 * fields that the tests set directly.
 */
#include "reports/Print_Fit_Scale.h"

#include <gtest/gtest.h>

namespace {

TEST(Print_Fit_Scale, init_starts_unchanged_at_the_resolution) {
    Print_Fit_Scale s;
    s.mode = Print_Fit_Scale::divide;
    s.divisor = 7;
    s.shrink_steps = 3;
    s.font_size = 9;
    // The fields are moved off their start values first, so init has to reset them. 144 / 72 gives
    // 2 pixels per point.
    s.init(144);
    EXPECT_EQ(s.mode, Print_Fit_Scale::no_change);
    EXPECT_EQ(s.divisor, 1);
    EXPECT_EQ(s.shrink_steps, 0);
    EXPECT_EQ(s.font_size, 0);
    EXPECT_FLOAT_EQ(s.pixels_per_point, 2.0F);
    EXPECT_EQ(s.adjust_size(17), 17);
}

TEST(Print_Fit_Scale, resolution_gives_pixels_per_point_with_a_floor) {
    struct Row {
        int dpi;
        float expected;
    };
    // 30 / 72 is about 0.42 and is raised to the floor of 0.5, which 36 reaches exactly; 37 is the
    // first above it.
    const Row rows[] = {{30, 0.5F}, {36, 0.5F}, {37, 37.0F / 72.0F}, {600, 600.0F / 72.0F}};
    for (const Row& row : rows) {
        Print_Fit_Scale s;
        s.set_resolution(row.dpi);
        EXPECT_NEAR(s.pixels_per_point, row.expected, 1e-6) << row.dpi;
    }
}

TEST(Print_Fit_Scale, shrinking_text_takes_the_steps_off_large_sizes_only) {
    Print_Fit_Scale s;
    s.start_shrink(8);
    s.shrink_steps = 2;
    struct Row {
        int size;
        int expected;
    };
    // Above font_size + steps: size - steps; between: font_size; at or below: unchanged.
    const Row rows[] = {{12, 10}, {11, 9}, {10, 8}, {9, 8}, {8, 8}, {6, 6}};
    for (const Row& row : rows) {
        EXPECT_EQ(s.adjust_size(row.size), row.expected) << row.size;
    }
}

TEST(Print_Fit_Scale, dividing_truncates_towards_zero) {
    Print_Fit_Scale s;
    s.mode = Print_Fit_Scale::divide;
    s.divisor = 3;
    // -10 / 3 gives -3; rounding down would give -4.
    gdi::Point p{10, -10};
    s.adjust_point(p);
    EXPECT_EQ(p, (gdi::Point{3, -3}));
    EXPECT_EQ(s.adjust_size(11), 3);
    s.divisor = 0; // no divisor: nothing changes
    gdi::Point q{10, -10};
    s.adjust_point(q);
    EXPECT_EQ(q, (gdi::Point{10, -10}));
    EXPECT_EQ(s.adjust_size(11), 11);
}

TEST(Print_Fit_Scale, shrinking_pulls_points_in_by_character_heights) {
    struct Row {
        const char* name;
        int dpi;
        int font_size;
        int steps;
        gdi::Point in;
        gdi::Point out;
    };
    // At 72 dpi a 10-point character is 10 pixels: 2 steps take 2/10 of each coordinate.
    // A font size of 0 makes the height the 0.1 floor.
    const Row rows[] = {
        {"two steps", 72, 10, 2, {100, -55}, {80, -44}},
        {"no steps yet", 72, 10, 0, {100, 7}, {100, 7}},
        {"high resolution", 144, 10, 1, {200, 30}, {190, 28}},
        {"zero height floor", 72, 0, 1, {1, -1}, {-9, 9}},
    };
    for (const Row& row : rows) {
        Print_Fit_Scale s;
        // init has to come before start_shrink, since it puts the mode back to no_change and the
        // steps to 0.
        s.init(row.dpi);
        s.start_shrink(row.font_size);
        s.shrink_steps = row.steps;
        gdi::Point p = row.in;
        s.adjust_point(p);
        // At 144 dpi the height is 20 pixels, so one step takes 1/20: 30 becomes 28.5, cut to 28.
        // With the 0.1 floor one step takes ten times the value, so 1 becomes -9.
        EXPECT_EQ(p, row.out) << row.name;
    }
}

TEST(Print_Fit_Scale, unchanged_mode_leaves_points) {
    Print_Fit_Scale s;
    s.init(300);
    gdi::Point p{123, -456};
    s.adjust_point(p);
    EXPECT_EQ(p, (gdi::Point{123, -456}));
}

} // namespace
