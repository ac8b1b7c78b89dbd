/*
 * Checks where swim lane boundaries and labels land, which points count as hits, when lanes are
 * made or shown, and how a lane's own pen and font reach the device. The fixture builds a small
 * flow in a memory project; each test then makes a Drawn_Diagram from the flow and the shared
 * options, calls route_and_build, and draws into a recording context. Geometry is read back from
 * the lane objects, while line and text output is searched for in the dumped record text. Options
 * and lanes have to be in place before route_and_build, since lanes are made from them.
 */
#include "views/UI3_Swim_Lane.h"

#include "idef3/Qx3_Swim_Lane.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace display_geometry;

struct Lane_Test : ::testing::Test {
    // Members initialise in declaration order: project's initialiser takes store, and builder
    // dereferences project, so this order must stay.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    // The pixel figures in the tests hold for 96 dpi; another resolution would change the measured
    // label and the font height.
    gdi::Record_Dc dc{caps_at(96)};
    Flow_Builder builder{*project, "F"};

    // A at row 0 and B at row 6 (user placement); lanes across of 2 and 3 rows ending at rows
    // 2 and 5, one of 9 rows ending past the last row, and a lane down of 4 columns.
    void lay_out() {
        builder.chain("A B");
        builder.at("A").set_user_row(0);
        builder.at("A").set_user_column(0);
        builder.at("B").set_user_row(6);
        builder.at("B").set_user_column(1);
        auto across = builder.flow().swim_lanes();
        // Row counts add up from the top: 2, then 2 + 3 = 5, then 5 + 4 = 9, so each boundary
        // depends on the lanes before it.
        across->append(new Qx3_Swim_Lane("One", 2, false));
        across->append(new Qx3_Swim_Lane("Two", 3, false));
        across->append(new Qx3_Swim_Lane("Far", 4, false));
        builder.flow().save_swim_lanes(*project, *across);
        auto down = builder.flow().vert_swim_lanes();
        down->append(new Qx3_Swim_Lane("Down", 4, true));
        builder.flow().save_vert_swim_lanes(*project, *down);
        // The swim_lanes option is left alone here, so tests that expect lanes after this call
        // rely on its default being on.
        options.presentation_mode = true;
    }

    // Returns the first lane with that name, or null when there is none, so a caller has to check
    // before dereferencing.
    static UI3_Swim_Lane* lane(Drawn_Diagram& drawn, const std::string& label) {
        for (UI3_Swim_Lane* l : drawn.display->lanes()) {
            if (l->name() == label) {
                return l;
            }
        }
        return nullptr;
    }
};

TEST_F(Lane_Test, BoundariesSpanTheViewAndExtrapolatePastTheLastRow) {
    lay_out();
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    const Diagram3_Display& d = *drawn.display;
    // Three across plus one down: a lane whose boundary falls outside the view is still made.
    ASSERT_EQ(d.lanes().count(), 4);
    // Seven default rows of 94 + 8; two columns of 115 + 16. The view is the diagram.
    const int right = 131 + 8 + default_width;
    // Row r starts at r * 102 + 4, so row 6 starts at 616 and the view ends one default height
    // below that, with no trailing gap. A lane ending at row 2 has its boundary at 208, where row
    // 2 starts.
    const int bottom = 6 * 102 + 4 + default_height;
    EXPECT_EQ(d.view(), (gdi::Rect{0, 0, right, bottom}));
    struct Row {
        const char* label;
        std::vector<gdi::Point> points;
    };
    // Points are compared in order: across lanes run left to right, down lanes top to bottom, each
    // over the full extent of the view.
    const Row rows[] = {
        {"One", {{0, 2 * 102 + 4}, {right, 2 * 102 + 4}}},
        {"Two", {{0, 5 * 102 + 4}, {right, 5 * 102 + 4}}},
        // Ends at row 9, two rows past the last (6): one standard pitch of 54 + 38 + 8 each.
        {"Far", {{0, bottom + 2 * 100}, {right, bottom + 2 * 100}}},
        // Ends at column 4, two past the last (1): 63 + 48 + 8 each.
        {"Down", {{right + 2 * 119, 0}, {right + 2 * 119, bottom}}},
    };
    for (const Row& row : rows) {
        UI3_Swim_Lane* l = lane(drawn, row.label);
        ASSERT_NE(l, nullptr) << row.label;
        EXPECT_EQ(l->points(), row.points) << row.label;
    }
    // "One": measured 18 x 16 on one line; 4A wider, L/4 higher; above the line by H/8, four
    // characters from the left edge.
    const int y = 2 * 102 + 4;
    // With y = 208 this is 24, 186, 66, 206: A is 6, so the width is 18 + 24 = 42, and the height
    // is 16 + 4 = 20. The loop above has already asserted that the lane exists.
    EXPECT_EQ(lane(drawn, "One")->text_rect(), (gdi::Rect{24, y - 2 - 20, 24 + 42, y - 2}));
    // Dotted boundary lines, and only for the lanes in the view.
    const std::string dump = dump_records(dc.metafile());
    // Searching across the line break requires the pen to be selected directly before the move.
    EXPECT_NE(dump.find("pen 2 1 0\nmove_to 0 " + std::to_string(y)), std::string::npos) << dump;
    // The loop above pins Far's start at this same point, so its absence from the dump means the
    // lane was skipped in drawing, not placed elsewhere.
    EXPECT_EQ(dump.find("move_to 0 " + std::to_string(bottom + 200)), std::string::npos);
}

TEST_F(Lane_Test, HitsAreStrict) {
    lay_out();
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    UI3_Swim_Lane* one = lane(drawn, "One");
    ASSERT_NE(one, nullptr);
    const gdi::Rect f = one->frame();
    const gdi::Rect t = one->text_rect();
    struct Row {
        const char* name;
        int x, y;
        bool hit;
    };
    // x = 100 lies right of the label, which ends at 66, so the first three rows can only be
    // decided by the frame around the line.
    const Row rows[] = {
        {"on the line", 100, f.top + 3, true},
        {"on the frame's top edge", 100, f.top, false},
        {"on the frame's bottom edge", 100, f.bottom, false},
        {"inside the label", t.left + 1, t.top + 1, true},
        {"on the label's edge", t.left, t.top + 1, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(one->lane_hit(row.x, row.y), row.hit) << row.name;
        EXPECT_EQ(drawn.display->lane_at_point(row.x, row.y) == one, row.hit) << row.name;
    }
    EXPECT_TRUE(one->hit_test(100, f.top)) << "the general test counts edges";
}

TEST_F(Lane_Test, LanesOnlyInPresentationModeWithSwimLanes) {
    lay_out();
    struct Row {
        const char* name;
        bool presentation;
        bool lanes;
        int made;
    };
    const Row rows[] = {{"both on", true, true, 4},
                        {"presentation off", false, true, 0},
                        {"swim lanes off", true, false, 0}};
    for (const Row& row : rows) {
        options.presentation_mode = row.presentation;
        options.swim_lanes = row.lanes;
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        EXPECT_EQ(drawn.display->lanes().count(), row.made) << row.name;
    }
    // Made with both on, then one switched off: never visible.
    options.presentation_mode = true;
    options.swim_lanes = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // Changed after the lanes were built, so the test passes only if drawing consults the current
    // options and not a copy taken at construction.
    options.swim_lanes = false;
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    for (UI3_Swim_Lane* l : drawn.display->lanes()) {
        EXPECT_FALSE(l->is_visible());
    }
}

TEST_F(Lane_Test, CustomLaneLineAndFont) {
    builder.chain("A B");
    builder.at("A").set_user_row(0);
    builder.at("A").set_user_column(0);
    builder.at("B").set_user_row(3);
    builder.at("B").set_user_column(1);
    auto across = builder.flow().swim_lanes();
    auto* custom = new Qx3_Swim_Lane("Own", 1, false);
    // The lane's own flag and the custom_display option are both switched on; the test does not
    // show what either does alone.
    custom->enabled = true;
    custom->line_info.width = 3;
    custom->line_info.style = 0;
    // Green 128 sits in the second byte of the colour value: 128 * 256 = 0x8000, which the dump
    // prints as 8000.
    custom->line_info.color = {0, 128, 0};
    // 20 * 96 / 72 = 26.67, rounded to 27; the sign is negative because GDI reads a negative
    // height as character height.
    custom->font_info.size = 20;
    custom->font_info.face = "Arial";
    across->append(custom);
    builder.flow().save_swim_lanes(*project, *across);
    options.presentation_mode = true;
    options.custom_display = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    const std::string dump = dump_records(dc.metafile());
    EXPECT_NE(dump.find("pen 0 3 8000\nmove_to 0 "), std::string::npos) << dump;
    // 20 points at 96 dpi: height -27.
    EXPECT_NE(dump.find("font -27 Arial\ndraw_text"), std::string::npos) << dump;
}

} // namespace
