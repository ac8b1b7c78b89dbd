/*
 * Runs the link router over small diagrams and compares the lines it lays with golden texts, then
 * checks line kinds and channel order on lines with fixed ends. In the diagram tests a builder
 * makes the diagram, a flow or OSTN router is routed first, and the link router is then built on
 * that router. Whether cells come from the user's placement is set before route_links, and the
 * dump is taken after it. The order tests call static functions and need no project.
 */
#include "idef3/Qx3_Link_Router.h"

#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

namespace {

struct Link_Router_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    // The initialiser writes into store, so store has to be declared first; declared later, its
    // own nullptr initialiser would wipe the pointer out.
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);

    std::string routed(Flow_Builder& builder, const char* layout_golden) {
        Qx3_PF_Router router(&builder.flow());
        router.route();
        // The layout is compared before any links are routed, so a failure shows whether the
        // placement moved or only the lines did.
        expect_golden(layout_golden, dump_layout(router));
        Qx3_Link_Router links(&router);
        links.set_user_placement(false);
        links.route_links();
        return dump_lines(links);
    }
};

// Two branches part at F1 and meet again at I1, one through B and one through C. The referent on B
// adds an attachment line to the links.
TEST_F(Link_Router_Test, StraightAndBentLinksOfAFan) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    builder.attach("rB", builder.at("B"));
    expect_golden("links_fan.txt", routed(builder, "links_fan_layout.txt"));
}

// Cells given by hand (user placement): links past an element in the row, long drops and
// climbs, a link up to the right past an element in its source row, and two lines sharing
// channels on tracks 0 and 1.
TEST_F(Link_Router_Test, ObstaclesStraightDropsAndClimbs) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.chain("D E");
    builder.chain("F G");
    builder.chain("H I");
    builder.chain("L M");
    builder.chain("P Q");
    builder.chain("P S");
    // C, K and R get no links. They are there to occupy cells that lines would otherwise cross,
    // such as C between A and B in row 0.
    builder.use("C");
    builder.use("K");
    builder.use("R");
    const struct {
        const char* name;
        int row, column;
    } cells[] = {{"A", 0, 0}, {"B", 0, 3}, {"C", 0, 2}, {"D", 1, 0}, {"E", 4, 2}, {"F", 4, 3},
                 {"G", 1, 1}, {"H", 6, 0}, {"I", 5, 4}, {"K", 6, 2}, {"L", 3, 5}, {"M", 3, 7},
                 {"P", 7, 0}, {"R", 7, 1}, {"Q", 7, 3}, {"S", 7, 4}};
    for (const auto& cell : cells) {
        builder.at(cell.name).set_user_row(cell.row);
        builder.at(cell.name).set_user_column(cell.column);
    }
    Qx3_PF_Router router(&builder.flow());
    router.route();
    Qx3_Link_Router links(&router);
    links.set_user_placement(true);
    links.route_links();
    expect_golden("links_obstacle.txt", dump_lines(links));
    // A stands at column 0 and B at column 3 of row 0, with C at column 2 between them. L and M in
    // row 3 have only the empty column 6 between them. The last call takes the first stretch from
    // right to left and answers false although C is still there, so the order of the ends matters.
    EXPECT_TRUE(links.obstacle_between(0, 0, 0, 3));
    EXPECT_FALSE(links.obstacle_between(3, 5, 3, 7));
    EXPECT_FALSE(links.obstacle_between(0, 3, 0, 0));
}

TEST_F(Link_Router_Test, UserPlacementCellsAndSameCellLines) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B C");
    builder.at("A").set_user_row(2);
    builder.at("A").set_user_column(1);
    builder.at("B").set_user_row(2);
    builder.at("B").set_user_column(1);
    // C keeps -1, -1: its line starts outside the grid and gets no channel use there.
    Qx3_PF_Router router(&builder.flow());
    router.route();
    Qx3_Link_Router links(&router);
    links.set_user_placement(true);
    // The grid reaches one past the largest user cell: row 2 gives 3 rows and column 1 gives 2
    // columns. C with -1, -1 adds nothing. Both sizes are already right before the links are
    // routed.
    EXPECT_EQ(links.row_count(), 3);
    EXPECT_EQ(links.column_count(), 2);
    links.route_links();
    expect_golden("links_user_placement.txt", dump_lines(links));
    Qx3_Linkable* found = nullptr;
    // A and B share this cell, yet the answer is 1 and the element is A, so the result is not a
    // count of the occupants.
    EXPECT_EQ(links.component_at(2, 1, found), 1);
    EXPECT_EQ(found, &builder.at("A"));
    // found still points at A from the call above; an empty cell has to set it back to null as
    // well as answer 0.
    EXPECT_EQ(links.component_at(0, 0, found), 0);
    EXPECT_EQ(found, nullptr);
}

TEST_F(Link_Router_Test, ArcReferentsAlternateWhenNotStacked) {
    Ostn_Builder builder(*project, "O");
    Qx3_Transition_Arc& arc = builder.arc("S1", "S2");
    builder.arc("S2", "S3");
    builder.attach("r1", arc);
    builder.attach("r2", arc);
    builder.attach("r3", arc);
    // A reference into the shared user options, so writing to it changes what the routers read.
    bool& stacked = user_options().diagram_options().stack_ostn_referents;
    for (const bool stack : {true, false}) {
        stacked = stack;
        // Both routers are made anew in each pass, after the option is set, so no cells or lines
        // carry over from the stacked pass.
        Qx3_OSTN_Router router(&builder.ostn());
        router.route();
        Qx3_Link_Router links(&router);
        links.set_user_placement(false);
        links.route_links();
        const std::string name = stack ? "ostn_stacked" : "ostn_alternating";
        expect_golden(name + "_layout.txt", dump_layout(router));
        expect_golden(name + ".txt", dump_lines(links));
    }
    // The option outlives this test, so it is left at true for whatever runs next in the process.
    stacked = true;
}

// Lines with fixed ends for the channel order.
struct Fixed_Line : Qx3_Channelled_Line {
    Fixed_Line(int from_row, int from_column, int to_row, int to_column)
        : Qx3_Channelled_Line(nullptr) {
        set_ends(from_row, from_column, to_row, to_column);
        kind = kind_of(from_row, from_column, to_row, to_column);
    }
    bool is_attachment() const override { return false; }
};

// Rows grow downwards and columns to the right. From 2, 1 to 4, 3 both grow, which is down_right;
// from 1, 2 to 3, 2 only the row grows, which is down.
TEST(Link_Router_Order, KindsAndDirections) {
    struct Row {
        const char* name;
        int from_row, from_column, to_row, to_column;
        Qx3_Line_Kind kind;
    } rows[] = {
        {"down right", 2, 1, 4, 3, Qx3_Line_Kind::down_right},
        {"up left", 4, 3, 2, 1, Qx3_Line_Kind::up_left},
        {"same cell", 2, 1, 2, 1, Qx3_Line_Kind::same_cell},
        {"right", 0, 0, 0, 3, Qx3_Line_Kind::right},
        {"up right", 4, 1, 2, 3, Qx3_Line_Kind::up_right},
        {"down", 1, 2, 3, 2, Qx3_Line_Kind::down},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            Qx3_Channelled_Line::kind_of(row.from_row, row.from_column, row.to_row, row.to_column),
            row.kind)
            << row.name;
    }
}

TEST(Link_Router_Order, PrioritiesAndKeys) {
    const Fixed_Line right(0, 0, 0, 2);
    const Fixed_Line up_right(3, 0, 1, 2);
    const Fixed_Line left_to_2(0, 5, 0, 2);
    const Fixed_Line left_to_4(0, 5, 0, 4);
    using N = Qx3_Channel_Number;
    // A result of -1 puts the first line ahead of the second, and swapping the arguments flips the
    // sign. Here the kinds differ, and the straight line to the right goes before the one climbing
    // to the right.
    EXPECT_EQ(Qx3_Link_Router::compare_lines(N::left_inner, &right, &up_right), -1);
    EXPECT_EQ(Qx3_Link_Router::compare_lines(N::left_inner, &up_right, &right), 1);
    // Both lines start at column 5 and run left, so the kind cannot decide. The one that stops
    // sooner, at column 4, goes ahead of the one running on to column 2.
    EXPECT_EQ(Qx3_Link_Router::compare_lines(N::right_inner, &left_to_4, &left_to_2), -1);
    EXPECT_EQ(Qx3_Link_Router::compare_lines(N::right_inner, &left_to_2, &left_to_4), 1);
    // A missing line compares as equal instead of being read.
    EXPECT_EQ(Qx3_Link_Router::compare_lines(N::right_inner, nullptr, &left_to_2), 0);
}

TEST(Link_Router_Order, UpRightLinesInTheOuterLeftChannelOrderOneWay) {
    // To columns and to rows both differ: the order may not depend on which comes first.
    const Fixed_Line a(5, 0, 1, 3);
    const Fixed_Line b(6, 1, 2, 2);
    const Fixed_Line c(6, 0, 0, 4);
    const Fixed_Line* lines[] = {&a, &b, &c};
    for (const Fixed_Line* x : lines) {
        // The pairs include each line with itself, where the result must be 0, the one value equal
        // to its own negative. A sort needs this symmetry to give one order whatever the starting
        // sequence.
        for (const Fixed_Line* y : lines) {
            EXPECT_EQ(Qx3_Link_Router::compare_lines(Qx3_Channel_Number::left_outer, x, y),
                      -Qx3_Link_Router::compare_lines(Qx3_Channel_Number::left_outer, y, x));
        }
    }
    // Together these fix the order b, a, c, whose target columns are 2, 3 and 4.
    EXPECT_EQ(Qx3_Link_Router::compare_lines(Qx3_Channel_Number::left_outer, &b, &a), -1);
    EXPECT_EQ(Qx3_Link_Router::compare_lines(Qx3_Channel_Number::left_outer, &a, &c), -1);
}

} // namespace
