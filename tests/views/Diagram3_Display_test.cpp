/*
 * Checks the display itself: which box class stands for an element, the geometry of columns, rows
 * and channels, hit testing, placement in presentation mode, overflow and the merging of
 * referents. The usual order is to build a flow, then route_and_build, which makes the boxes, then
 * draw_diagram, which settles the layout that the geometry queries answer from. The display goes
 * on reading the fixture's options after it is constructed, so a test can change one between two
 * calls and see the effect.
 */
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Channelled_Grid.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <typeinfo>

namespace {

using namespace display_geometry;
using N = Qx3_Channel_Number;

// The recording device context lives as long as the fixture, so what several drawings in one test
// record adds up in a single metafile.
struct Display_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    gdi::Record_Dc dc{caps_at(96)};
};

// A display that lets the test make boxes for routed elements it builds by hand.
class Open_Display : public Diagram3_Display {
public:
    using Diagram3_Display::Diagram3_Display;
    using Diagram3_Display::make_box;
};

TEST_F(Display_Test, DrawableClassFollowsTheComponent) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B");
    builder.attach("r", builder.at("A"));
    Qx3_Linkable& free_referent = builder.goto_referent("g");
    Ostn_Builder ostn(*project, "O");
    Qx3_Linkable& state = ostn.state("S");

    Qx3_PF_Router flow_router(&builder.flow());
    Qx3_Link_Router flow_links(&flow_router);
    Open_Display flow_display(*project, flow_router, flow_links, options);
    Qx3_OSTN_Router ostn_router(&ostn.ostn());
    Qx3_Link_Router ostn_links(&ostn_router);
    Open_Display ostn_display(*project, ostn_router, ostn_links, options);

    // Placeholders stand for no component; their class follows the diagram and their links.
    Qx3_Routed_Elmt before;
    Qx3_Routed_Elmt after;
    Qx3_Routed_Elmt fork;
    Qx3_Routed_Elmt join;
    Qx3_Routed_Elmt single;
    // The four placeholders form a diamond: fork leads to before and after, and both lead to join.
    // So fork has two successors, join has two predecessors, and before has one of each. The link
    // to single is left out on purpose of the table: it has no neighbours at all.
    fork.add_successor(&before);
    fork.add_successor(&after);
    before.add_successor(&join);
    after.add_successor(&join);

    struct Row {
        const char* name;
        Open_Display& display;
        Qx3_Linkable* component;
        Qx3_Routed_Elmt* placeholder;
        const std::type_info& expected;
    };
    // One holder for each of the four rows that name a component; a further such row needs a
    // larger array.
    Qx3_Routed_Elmt holders[4];
    const Row rows[] = {
        {"process use", flow_display, &builder.at("A"), nullptr, typeid(UI3_Uob)},
        {"junction", flow_display, &builder.at("F1"), nullptr, typeid(UI3_Junction)},
        {"referent", flow_display, &free_referent, nullptr, typeid(UI3_Referent)},
        {"state use", ostn_display, &state, nullptr, typeid(UI3_State)},
        {"placeholder in an OSTN", ostn_display, nullptr, &single, typeid(UI3_State)},
        {"placeholder with two successors", flow_display, nullptr, &fork, typeid(UI3_Junction)},
        {"placeholder with two predecessors", flow_display, nullptr, &join, typeid(UI3_Junction)},
        {"placeholder on a line", flow_display, nullptr, &before, typeid(UI3_Uob)},
    };
    int next_holder = 0;
    for (const Row& row : rows) {
        Qx3_Routed_Elmt* element = row.placeholder;
        if (element == nullptr) {
            element = &holders[next_holder++];
            row.component->add_reference();
            element->set_component(row.component);
        }
        UI3_Box* box = row.display.make_box(*element);
        // Must stop the test here, since typeid of a dereferenced null pointer throws. typeid then
        // compares the exact class of the box, so a class derived from the expected one would
        // fail.
        ASSERT_NE(box, nullptr) << row.name;
        EXPECT_EQ(typeid(*box), row.expected) << row.name;
    }
    // The referent attached to A came along with A's box.
    EXPECT_EQ(flow_display.attached_refs().count(), 0);
}

TEST_F(Display_Test, AnElementReachedTwiceGetsOneBox) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    // I1 can now be reached through B and through C, which is the case under test.
    builder.chain("F1 C I1");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();

    // A multiset keeps duplicates, so a second box for I1 would show; a plain set would hide it.
    std::multiset<std::string> labels;
    for (UI3_Box* box : drawn.display->boxes()) {
        labels.insert(routed_label(box->routed_item()));
    }
    EXPECT_EQ(labels, (std::multiset<std::string>{"A", "B", "C", "D", "F1", "I1"}));
}

// Cells of the fan flow: A F1 B I1 D along row 0, C below B in row 1.
struct Fan_Cells {
    // Pins the layout that the tables of sizes rest on: the junctions sit in columns 1 and 3, both
    // in row 0. If the router placed them elsewhere, the expected widths and heights would no
    // longer apply.
    static void check(Drawn_Diagram& drawn) {
        EXPECT_EQ(dump_layout(*drawn.router), "rows 2 columns 5\n"
                                              "0: 0=A 1=F1 2=B 3=I1 4=D\n"
                                              "1: 2=C\n"
                                              "starts: A\n");
    }
};

TEST_F(Display_Test, GridIsUniformWithoutCustomDisplayAndPerCellWithIt) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    // A junction's preferred size without a display record is doubled: "&" over "J1" is
    // 12 x 32, + 4A = 36 by 32 + L/4 = 36, doubled 72 x 72; its cell then needs
    // 72 + 2 * 24 = 120 by 72 + 2 * 19 = 110. A use named "A" needs 6 + 2A = 18 by
    // 16 + H/2 + L = 43, widened by the aspect rule to 33 x 43: less than the default cell.
    constexpr int junction_cell_width = 120;
    constexpr int junction_cell_height = 110;
    struct Row {
        const char* name;
        bool custom;
        std::vector<int> widths;
        std::vector<int> heights;
    };
    const Row rows[] = {
        {"uniform: every cell as large as the largest",
         false,
         {120, 120, 120, 120, 120},
         {110, 110}},
        {"custom: each column and row its own, never below the default",
         true,
         {default_width, junction_cell_width, default_width, junction_cell_width, default_width},
         {junction_cell_height, default_height}},
    };
    // The same flow is displayed afresh for each row, with the option set before the display is
    // built.
    for (const Row& row : rows) {
        options.custom_display = row.custom;
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        Fan_Cells::check(drawn);
        ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false)) << row.name;
        const Diagram3_Display& d = *drawn.display;
        EXPECT_EQ(d.box_width, box_width);
        EXPECT_EQ(d.box_height, box_height);
        // A column: two bands of 2 channels x 2 units, the box area, two more bands.
        int x = 0;
        // x is where the column's outer left channel begins. In the uniform case column 0 starts
        // at 0, its box area at 8 and its outer right band at 8 + 120 + 4 = 132, and the next
        // column starts at 136. In the custom case the columns start at 0, 131, 267, 398 and 534.
        for (int c = 0; c < 5; ++c) {
            EXPECT_EQ(d.column_width(c), row.widths[c]) << row.name << " column " << c;
            EXPECT_EQ(d.channel_x(c, N::left_outer, 0), x) << row.name;
            EXPECT_EQ(d.channel_x(c, N::left_inner, 1), x + 4 + spacing) << row.name;
            EXPECT_EQ(d.column_left(c), x + 8) << row.name << " column " << c;
            EXPECT_EQ(d.channel_x(c, N::right_outer, 0), x + 8 + row.widths[c] + 4) << row.name;
            x += 16 + row.widths[c];
        }
        int y = 0;
        // Rows have one band of 4 above and one below, so a row takes its height plus 8. Uniform
        // rows start at 0 and 118; in the custom case the heights are 110 and 94, and the rows end
        // at 220.
        for (int r = 0; r < 2; ++r) {
            EXPECT_EQ(d.row_height(r), row.heights[r]) << row.name << " row " << r;
            EXPECT_EQ(d.channel_y(r, N::above, 0), y) << row.name;
            EXPECT_EQ(d.row_top(r), y + 4) << row.name << " row " << r;
            EXPECT_EQ(d.channel_y(r, N::below, 1), y + 4 + row.heights[r] + spacing) << row.name;
            y += 8 + row.heights[r];
        }
        // The diagram ends where the last box area ends.
        EXPECT_EQ(d.diagram_width(), x - 8) << row.name;
        // The last row's lower band is left out, which gives 236 - 4 = 232 for the uniform grid
        // and 220 - 4 = 216 for the custom one. The widths are 680 - 8 = 672 and 665 - 8 = 657.
        EXPECT_EQ(d.diagram_height(), y - 4) << row.name;
        EXPECT_EQ(d.view(), (gdi::Rect{0, 0, x - 8, y - 4})) << row.name;
    }
}

TEST_F(Display_Test, GridQueriesOutsideTheGrid) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    const Diagram3_Display& d = *drawn.display;
    // Uniform 115 x 94 cells: columns at 8 and 139, row 0 at 4.
    EXPECT_EQ(d.column_left(-1), 0);
    // Past the last column the answer is the right edge of its box area, 139 + 115 = 254, however
    // far outside the index lies. Column 1 itself begins at 8 + 115 + 16 = 139.
    EXPECT_EQ(d.column_left(2), 139 + default_width);
    EXPECT_EQ(d.column_left(7), 139 + default_width);
    EXPECT_EQ(d.column_width(-3), default_width);
    EXPECT_EQ(d.row_top(-1), 0);
    EXPECT_EQ(d.row_top(1), 4 + default_height);
    // Left of the grid the base is 0 and only the channel's own offset within its band remains.
    EXPECT_EQ(d.channel_x(-1, N::left_inner, 1), spacing);
    // Asking for an x in a row channel, or for a y in a column channel, falls back to the same
    // base of 0 plus the offset.
    EXPECT_EQ(d.channel_x(0, N::above, 1), spacing);
    EXPECT_EQ(d.channel_x(5, N::left_outer, 0), 139 + default_width);
    EXPECT_EQ(d.channel_y(0, N::left_outer, 1), spacing);
}

TEST_F(Display_Test, CellAtPointCountsRowsAndExtendsBelowTheDiagram) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    // Row 0 begins at 4; each default row below it is 94 high; columns at 8 and 139.
    struct Row {
        const char* name;
        int x, y;
        bool extend;
        int row, column;
    };
    // The extended rows are counted in steps of 94 from the top of row 0: y = 97 is 93 below it
    // and stays in row 0, y = 98 is exactly 94 and gives row 1, y = 287 is 283 below and gives row
    // 3. Without extend, y = 500 stays in the last row. The last case has x = 405, two columns
    // past the existing 0 and 1.
    const Row rows[] = {
        {"inside the first cell", 20, 30, false, 0, 0},
        {"on a row top belongs to the row above", 20, 4, false, 0, 0},
        {"second column", 140, 30, false, 0, 1},
        {"below the diagram without extend", 20, 500, false, 0, 0},
        {"below the last row, within one default row", 20, 4 + 93, true, 0, 0},
        {"one default row below", 20, 4 + 94, true, 1, 0},
        {"three default rows below", 20, 4 + 3 * 94 + 1, true, 3, 0},
        {"right of the diagram, extended", 139 + 2 * 133, 30, true, 0, 3},
    };
    for (const Row& row : rows) {
        // No query answers -5, so an output that the call leaves untouched fails the comparison.
        int r = -5;
        int c = -5;
        drawn.display->cell_at_point(row.x, row.y, r, c, row.extend);
        EXPECT_EQ(r, row.row) << row.name;
        EXPECT_EQ(c, row.column) << row.name;
    }
}

TEST_F(Display_Test, PresentationModeFillsOneNewRowInQueueOrder) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B C D E");
    const char* placed[] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        // A goes to row 0 and B to row 4, which leaves a gap of three rows. The new row must come
        // after the highest row in use and not in the gap.
        builder.at(placed[i]).set_user_row(i * 4);
        builder.at(placed[i]).set_user_column(0);
    }
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // Rows 0 to 4 are in use (B in row 4); C, D and E wait, newest at the head.
    std::vector<std::string> queue;
    for (UI3_Box* box : drawn.display->unplaced()) {
        queue.push_back(routed_label(box->routed_item()));
    }
    EXPECT_EQ(queue, (std::vector<std::string>{"E", "D", "C"}));
    // Cleared so that the check after the drawing can prove that placing C marked it as modified.
    builder.at("C").set_modified_flag(false);
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    struct Cell {
        const char* name;
        int row, column;
    };
    // Row 5 is one past B's row 4. The columns follow the queue from its head, so E, added last,
    // gets column 0 and C column 2. A and B must keep the cells they were given.
    const Cell cells[] = {{"E", 5, 0}, {"D", 5, 1}, {"C", 5, 2}, {"A", 0, 0}, {"B", 4, 0}};
    for (const Cell& cell : cells) {
        EXPECT_EQ(builder.at(cell.name).user_row(), cell.row) << cell.name;
        EXPECT_EQ(builder.at(cell.name).user_column(), cell.column) << cell.name;
        EXPECT_EQ(drawn.box(cell.name)->grid_row(), cell.row) << cell.name;
    }
    // Drawing has used up the queue that the build filled, and the new cells are stored in the
    // uses themselves, which is why the project counts as modified.
    EXPECT_TRUE(drawn.display->unplaced().empty());
    EXPECT_TRUE(builder.at("C").is_modified());
    EXPECT_TRUE(project->is_project_modified());
    // Drawn where they were placed: row 5 exists now.
    EXPECT_EQ(drawn.display->row_count(), 6);
    EXPECT_EQ(drawn.box("C")->frame().top, drawn.display->row_top(5) + row_gap);
}

TEST_F(Display_Test, RebuildEmptiesTheUnplacedQueue) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // Neither use has a cell yet, so both wait.
    EXPECT_EQ(drawn.display->unplaced().size(), 2U);
    // Presentation mode switched off between a build and its layout: the next build must not
    // keep pointers to the boxes it deletes.
    options.presentation_mode = false;
    drawn.display->build_drawables();
    EXPECT_TRUE(drawn.display->unplaced().empty());
    options.presentation_mode = true;
    // Presentation mode is on again, but the queue is empty, so this drawing has nothing to place
    // and A's row stays at -1, the value of a use without a cell.
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    EXPECT_EQ(builder.at("A").user_row(), -1);
}

TEST_F(Display_Test, EmptyDiagramDrawsAtTheMargin) {
    Flow_Builder builder(*project, "Empty");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // The router keeps one (empty) column and no row.
    EXPECT_EQ(drawn.display->row_count(), 0);
    EXPECT_EQ(drawn.display->column_count(), 1);
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    const Diagram3_Display& d = *drawn.display;
    EXPECT_EQ(d.row_top(0), 0);
    EXPECT_EQ(d.row_top(1), 0);
    EXPECT_EQ(d.row_height(0), 0);
    EXPECT_EQ(d.channel_y(0, N::above, 1), spacing);
    EXPECT_EQ(d.diagram_height(), 0);
    // Only the channels left of the one column count, so the width is 8 + 115 = 123 and the view
    // has no height.
    EXPECT_EQ(d.diagram_width(), 8 + default_width);
    EXPECT_EQ(d.view(), (gdi::Rect{0, 0, 8 + default_width, 0}));
    EXPECT_FALSE(d.overflow());
    // Id 0 is the answer for a point that hits no element.
    EXPECT_EQ(d.element_at_point(0, 0), 0U);
    int r = -1;
    int c = -1;
    // Even with extend, a grid without rows answers the first cell and leaves neither output at
    // its starting -1.
    d.cell_at_point(10, 10, r, c, true);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(count_ops(dc.metafile(), gdi::Dc_Op::rectangle), 0);
}

TEST_F(Display_Test, OverflowClampsAndWarnsOncePerRunOfOverflowingDrawings) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B C D E F G H");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    Recording_Toolkit toolkit;
    drawn.display->set_op_toolkit(&toolkit);
    drawn.route_and_build();
    // A second name for the fixture's options, which the display reads anew at each drawing.
    UI3_Diagram_Options& opts = options;
    opts.screen_font_size = 400; // columns of several thousand units each
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    }
    EXPECT_TRUE(drawn.display->overflow());
    // Two overflowing drawings in a row lead to a single message.
    ASSERT_EQ(toolkit.asked.size(), 1U);
    EXPECT_EQ(toolkit.asked[0].text,
              "This diagram exceeds the maximum Windows virtual screen size.  You should either "
              "reduce the font size, reduce the zoom factor, or divide your diagram.");
    EXPECT_EQ(toolkit.asked[0].caption, "Error");
    EXPECT_EQ(toolkit.asked[0].style, qx_ask::ok);
    // The width stops at the limit instead of growing with the columns.
    EXPECT_EQ(drawn.display->diagram_width(), Diagram3_Display::coordinate_limit);
    // The picture is still drawn: every box has its outline.
    EXPECT_GE(count_ops(dc.metafile(), gdi::Dc_Op::line_to), 2 * 8 * 6);

    // A drawing that fits ends the run; the next overflow warns again.
    opts.screen_font_size = 10;
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    EXPECT_FALSE(drawn.display->overflow());
    opts.screen_font_size = 400;
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    // One message from the first run and one from the second; the drawing that fitted between them
    // added none.
    EXPECT_EQ(toolkit.asked.size(), 2U);
}

TEST_F(Display_Test, HitsFindBoxesFirstThenReferentsAndDrawableById) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Qx3_Referent& ref = builder.attach("r", builder.at("A"));
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    UI3_Box* a = drawn.box("A");
    UI3_Box* r = drawn.box("r");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(r, nullptr);
    const gdi::Rect fa = a->frame();
    const gdi::Rect fr = r->frame();
    // The right and bottom edges still belong to the box; one unit further right is outside and
    // answers 0.
    EXPECT_EQ(drawn.display->element_at_point(fa.right, fa.bottom), builder.at("A").id());
    EXPECT_EQ(drawn.display->element_at_point(fa.right + 1, fa.bottom), 0U);
    EXPECT_EQ(drawn.display->element_at_point(fr.left, fr.top), ref.id());
    // The lookup by id covers attached referents as well as boxes and gives null for an id that is
    // not drawn.
    EXPECT_EQ(drawn.display->drawable_by_id(ref.id()), r);
    EXPECT_EQ(drawn.display->drawable_by_id(builder.at("B").id()), drawn.box("B"));
    EXPECT_EQ(drawn.display->drawable_by_id(999999), nullptr);
    EXPECT_FALSE(drawn.display->is_selected_element(ref.id()));
    // The selection is kept on the drawable itself, so setting its field is enough for the query
    // by id to see it.
    r->selected = 1;
    EXPECT_TRUE(drawn.display->is_selected_element(ref.id()));
}

TEST_F(Display_Test, MergedReferentsDrawOnePerElementPreferringTheSelected) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.attach("r1", builder.at("A"));
    builder.attach("r2", builder.at("A"));
    builder.attach("r3", builder.at("B"));
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // Asks the display afresh at each call, so the second call sees the selection made in between.
    auto merged_labels = [&drawn] {
        std::vector<std::string> labels;
        for (UI3_Attached_Ref* r : drawn.display->merged_referents()) {
            labels.push_back(routed_label(r->routed_item()));
        }
        return labels;
    };
    std::vector<std::string> all;
    for (UI3_Attached_Ref* r : drawn.display->attached_refs()) {
        all.push_back(routed_label(r->routed_item()));
    }
    ASSERT_EQ(all.size(), 3U);
    // Of A's two, the one nearer the head is drawn unless the other is selected.
    const std::vector<std::string> merged = merged_labels();
    ASSERT_EQ(merged.size(), 2U);
    EXPECT_NE(std::find(merged.begin(), merged.end(), "r3"), merged.end());
    // Takes the order from the list instead of assuming it: r3 belongs to B and is passed over
    // when it comes first. With r3, r2, r1 the head for A is r2 and the other one r1.
    const std::string head_of_a = all[0] == "r3" ? all[1] : all[0];
    const std::string other_of_a = head_of_a == "r1" ? "r2" : "r1";
    EXPECT_NE(std::find(merged.begin(), merged.end(), head_of_a), merged.end());
    // Selecting the referent that was left out must swap the two: it is drawn now, and the one
    // nearer the head gives way.
    drawn.box(other_of_a)->selected = 1;
    const std::vector<std::string> chosen = merged_labels();
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), other_of_a), chosen.end());
    EXPECT_EQ(std::find(chosen.begin(), chosen.end(), head_of_a), chosen.end());
}

TEST_F(Display_Test, MergedReferentsInPresentationModeKeepOnePerElementAndCell) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.attach("r1", builder.at("A"));
    builder.attach("r2", builder.at("A"));
    builder.attach("r3", builder.at("A"));
    const struct {
        const char* name;
        int row, column;
    } cells[] = {{"A", 1, 0}, {"B", 1, 1}, {"r1", 0, 0}, {"r2", 0, 0}, {"r3", 2, 0}};
    // All five get a cell, so none is left for the display to place and the cells stay as listed.
    for (const auto& cell : cells) {
        builder.at(cell.name).set_user_row(cell.row);
        builder.at(cell.name).set_user_column(cell.column);
    }
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    std::vector<std::string> all;
    for (UI3_Attached_Ref* r : drawn.display->attached_refs()) {
        all.push_back(routed_label(r->routed_item()));
    }
    // The newest referent is the head of the list.
    ASSERT_EQ(all, (std::vector<std::string>{"r3", "r2", "r1"}));
    // r1 and r2 share a cell: r2, nearer the head, stands for both; r3 has a cell of its own.
    // The list keeps the drawing order, head first.
    const std::vector<std::string> expected{"r3", "r2"};
    std::vector<std::string> merged;
    for (UI3_Attached_Ref* r : drawn.display->merged_referents()) {
        merged.push_back(routed_label(r->routed_item()));
    }
    // Compares the whole list and so fixes the order too. r3 survives although it belongs to A
    // like the others, because its cell is different.
    EXPECT_EQ(merged, expected);
}

TEST_F(Display_Test, NumberPrefixKeeps49Characters) {
    Flow_Builder builder(*project, "F");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    // Of the 60 characters given, the last 11 are dropped. The prefix needs neither routing nor a
    // build.
    drawn.display->set_number_prefix(std::string(60, '7'));
    EXPECT_EQ(drawn.display->number_prefix(), std::string(49, '7'));
}

TEST_F(Display_Test, ZoomUnscalesLengthsAboveOneFifth) {
    Flow_Builder builder(*project, "F");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    struct Row {
        float zoom;
        int in, out;
    };
    // Lengths are divided by the zoom and cut, not rounded: 10 / 3 gives 3, and 7 / 1.5 = 4.67
    // gives 4. At 0.2 and below the length comes back unchanged, so 10 stays 10 and does not
    // become 50 or 100.
    const Row rows[] = {{1.0F, 10, 10}, {2.0F, 10, 5},  {3.0F, 10, 3},
                        {0.2F, 10, 10}, {0.1F, 10, 10}, {1.5F, 7, 4}};
    for (const Row& row : rows) {
        options.zoom = row.zoom;
        EXPECT_EQ(drawn.display->unscale_length(row.in), row.out) << row.zoom;
    }
}

} // namespace
