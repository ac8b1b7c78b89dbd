#include "views/UI3_Drawable.h"

#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace display_geometry;

// A display whose view the test sets.
class View_Display : public Diagram3_Display {
public:
    using Diagram3_Display::Diagram3_Display;
    // Writes the inherited view directly, so a test can choose what is visible without drawing a
    // diagram.
    void set_view(const gdi::Rect& view) { view_ = view; }
};

// A drawable at a fixed frame that counts its paints.
class Fixed_Drawable : public UI3_Drawable {
public:
    Fixed_Drawable(Diagram3_Display& display, gdi::Rect at) : UI3_Drawable(display), at_(at) {}
    std::uint32_t element_id() const override { return 7; }
    // Layout must register a region as well as set the frame, because hit testing goes by the
    // regions.
    void compute_frame() override {
        frame_ = at_;
        add_region(frame_);
    }
    void paint() override { ++paints; }
    void erase() override { ++erases; }
    int paints = 0;
    int erases = 0;

private:
    gdi::Rect at_;
};

// Member order matters: the router is built from the builder's flow, the link router from the
// router, and the display from both of them and the options.
struct Drawable_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    gdi::Record_Dc dc{caps_at(96)};
    Flow_Builder builder{*project, "F"};
    Qx3_PF_Router router{&builder.flow()};
    Qx3_Link_Router links{&router};
    View_Display display{*project, router, links, options};
};

// Both far edges count as hits: for {10, 20, 30, 40}, x runs from 10 to 30 and y from 20 to 40
// inclusive, and 31 or 41 misses.
TEST_F(Drawable_Test, HitRegionsIncludeTheirEdges) {
    Fixed_Drawable d(display, {10, 20, 30, 40});
    EXPECT_FALSE(d.hit_test(10, 20)) << "no regions before a draw";
    // Layout without painting is enough to create the regions.
    d.draw(dc, false);
    struct Row {
        const char* name;
        int x, y;
        bool hit;
    };
    const Row rows[] = {
        {"top left corner", 10, 20, true},
        {"bottom right corner", 30, 40, true},
        {"inside", 15, 25, true},
        {"one beyond the right", 31, 40, false},
        {"one beyond the bottom", 30, 41, false},
        {"one before the left", 9, 25, false},
        {"one above the top", 15, 19, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(d.hit_test(row.x, row.y), row.hit) << row.name;
    }
}

// Sharing an edge is not overlap: a frame starting at 500 is outside a view ending at 500, and one
// ending at 100 is outside a view starting at 100. A view with a negative left shows nothing, even
// when the frame lies within it.
TEST_F(Drawable_Test, PaintsOnlyWhenAskedAndVisible) {
    display.set_view({0, 0, 500, 500});
    struct Row {
        const char* name;
        gdi::Rect frame;
        gdi::Rect view;
        bool paint_flag;
        int paints;
    };
    const Row rows[] = {
        {"inside the view", {10, 10, 50, 50}, {0, 0, 500, 500}, true, 1},
        {"layout only", {10, 10, 50, 50}, {0, 0, 500, 500}, false, 0},
        {"negative left is never visible", {-20, 10, 50, 50}, {-100, 0, 500, 500}, true, 0},
        {"negative view is never visible", {10, 10, 50, 50}, {-100, 0, 500, 500}, true, 0},
        {"right of the view", {500, 10, 550, 50}, {0, 0, 500, 500}, true, 0},
        {"touching the view's left edge from outside",
         {0, 10, 100, 50},
         {100, 0, 500, 500},
         true,
         0},
        {"below the view", {10, 500, 50, 550}, {0, 0, 500, 500}, true, 0},
    };
    for (const Row& row : rows) {
        // The view has to be in place before the draw, which decides visibility from it.
        display.set_view(row.view);
        Fixed_Drawable d(display, row.frame);
        d.draw(dc, row.paint_flag);
        EXPECT_EQ(d.paints, row.paints) << row.name;
        // The frame is set even for rows that paint nothing, so layout does not depend on the flag
        // or on visibility.
        EXPECT_EQ(d.frame(), row.frame) << row.name << ": laid out either way";
    }
}

TEST_F(Drawable_Test, RedrawBeforeAnyDrawPaintsNothing) {
    display.set_view({0, 0, 500, 500});
    Fixed_Drawable d(display, {10, 10, 50, 50});
    d.redraw(dc);
    EXPECT_EQ(d.paints, 0);
    EXPECT_EQ(d.erases, 0);
    // Lays out without painting, so the single erase and paint counted afterwards both come from
    // the second redraw.
    d.draw(dc, false);
    d.redraw(dc);
    EXPECT_EQ(d.erases, 1);
    EXPECT_EQ(d.paints, 1);
}

TEST_F(Drawable_Test, TopIsTheFrameTop) {
    Fixed_Drawable d(display, {10, 20, 30, 40});
    d.draw(dc, false);
    // 20 is the second value of the frame, which is ordered left, top, right, bottom.
    EXPECT_EQ(d.top(), 20);
}

} // namespace
