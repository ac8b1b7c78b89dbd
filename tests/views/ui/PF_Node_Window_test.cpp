/*
 * Exercises the process-flow node window: selection, dragging, scrolling, display modes, editing,
 * printing and the windows and dialogs it opens. Tests put scenarios and process uses into the
 * project, usually through flow() and use(), and open_nodes() then gives them a window of fixed
 * size, already painted, whose rows can be hit by position. Input goes either straight to the
 * window's handlers or through the frame, which passes commands on to its active child. Dialog
 * answers, file names and expected messages are queued before the action that needs them. The
 * project, the frame and its user options are shared by the helpers, so a test that opens another
 * project must fetch the project pointer again.
 */
#include "views/ui/PF_Node_Window.h"

#include "dialogs/Diagram_Summary_Dialog.h"
#include "dialogs/Open_Diagram_Dialog.h"
#include "idef3/PF_Component_Node.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Indented_Node.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "platform/gdi/Print_Job.h"
#include "platform/ui/Win_Clipboard.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/UI3_Print_Formatter.h"
#include "reports/ui/UI3_Print_Options_Dialog.h"
#include "reports/ui/UI_Print_Options_Dialog.h"
#include "resources/Res_Paths.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/One_Line_Dialog.h"
#include "shell/Project_Summary_Dialog.h"
#include "shell/Quick_PItem_Dialog.h"
#include "shell/Select_Pool_Item_Dialog.h"
#include "shell/UI_Job_Status.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/Model_Print_Drawers.h"
#include "views/PF_Node_Bitmaps.h"
#include "views/ui/PF_Node_Screen_Display.h"
#include "views/ui/Scenario_Win.h"
#include "views/ui/UOB_Obj_Grid_Window.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

// The process-flow node window on the real frame, driven through its handlers. Geometry is
// that of the recording context at 96 dpi with the 10-point default font: rows are 22 apart
// from y = 12 and 18 high, so row r is hit at y = 21 + 22 r; markers stand at x 12 to 36.
namespace {

// Right of the marker column, so a press at this x lands on a row's text and selects or drags
// instead of toggling the node.
constexpr int kTextX = 100;
constexpr int kListModeBox = 838; // Print Options: the node list printed in list mode

// Gives the middle of a row: row 0 covers y 12 to 30, so 21; row 3 begins at 78 and gives 87.
gdi::Point row_point(int row) {
    return {kTextX, 21 + 22 * row};
}

class Node_Window_Test : public Window_Test {
protected:
    // The base set-up has to run first, since nodes() reaches its options through the frame. Name
    // order, size 10 and icons are fixed because the row numbers and pixel positions in the tests
    // rest on them.
    void SetUp() override {
        Window_Test::SetUp();
        win_clipboard::set_system_mirror(false);
        nodes().sort_alphabetical = true;
        nodes().font_size = 10;
        nodes().display_icons = true;
    }

    UI3_Nodelist_Options& nodes() { return frame->user_options().nodelist_options(); }

    // Opens the window through the frame's own entry and takes it as the active child. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value. The refresh after the
    // resize lets the display work with the fixed client size before the first paint.
    PF_Node_Window& open_nodes() {
        frame->open_process_flow_nodelist();
        auto* win = dynamic_cast<PF_Node_Window*>(frame->GetActiveChild());
        EXPECT_NE(win, nullptr);
        win->client().set_client_size(client_width, client_height);
        win->refresh_view();
        paint(*win);
        return *win;
    }

    // Paints the whole client area into a recording context that is then thrown away. Tests that
    // expand nodes and then click on rows call it in between.
    static void paint(PF_Node_Window& win) {
        gdi::Record_Dc dc;
        win.Paint(dc, true, {0, 0, client_width, client_height});
    }

    // Collects the texts in list order and not in the order of the clicks. It sees only nodes the
    // visible-node iterator reaches, so a selected node below a collapsed one would be missing
    // from the result.
    static std::vector<std::string> selected_texts(PF_Node_Window& win) {
        std::vector<std::string> out;
        Qx_Visible_Node_Iterator it(*win.list());
        while (Qx_Indented_Node* node = it.next_item()) {
            if (node->is_selected()) {
                out.push_back(node->display_text());
            }
        }
        return out;
    }

    // The row must exist, as callers dereference the result. Rows shift when nodes open or the
    // list is rebuilt, so ask again after such a step instead of keeping the pointer.
    static Qx_Indented_Node* row(PF_Node_Window& win, int r) { return win.list()->node_at_row(r); }

    // Scenarios F00, F01, ... in name order.
    void flows(int count) {
        // The padding keeps name order equal to number order, F09 before F10, so row r holds flow
        // r. This holds up to 100 flows; F100 would sort between F10 and F11.
        for (int i = 0; i < count; ++i) {
            flow((i < 10 ? "F0" : "F") + std::to_string(i));
        }
    }

    // The frame's open children of one class.
    template <class W> std::vector<W*> windows() const {
        // The cast also accepts classes derived from W. The result keeps the frame's order of
        // children and is empty when none matches.
        std::vector<W*> found;
        for (TMDIChild* child : frame->children()) {
            if (auto* win = dynamic_cast<W*>(child)) {
                found.push_back(win);
            }
        }
        return found;
    }

    std::vector<PF_Node_Window*> node_windows() const { return windows<PF_Node_Window>(); }

    // The scenario A with its use P1 and the use's decomposition Inner, open in the node
    // window with A and P1 expanded: rows A, P1, Inner.
    struct Nested {
        // scenario, use and win are plain references to objects that live elsewhere; only inner
        // holds a reference of its own to the decomposition.
        Flow_Builder& scenario;
        Qx3_Linkable& use;
        Qx_Ref<Qx3_Process_Flow> inner;
        PF_Node_Window& win;
    };

    Nested open_nested() {
        Flow_Builder& a = flow("A");
        Qx3_Linkable& use = a.use("P1");
        Qx_Ref<Qx3_Process_Flow> inner = project->create_process_flow("Inner");
        // The link to the use is set before the window opens, so the list is built with Inner
        // already below P1.
        inner->set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(use));
        PF_Node_Window& win = open_nodes();
        // The order matters: P1 becomes row 1 only after A is expanded, and expanding P1 then
        // brings Inner to row 2.
        win.list()->expand(*row(win, 0));
        win.list()->expand(*row(win, 1));
        paint(win);
        return {a, use, std::move(inner), win};
    }
};

// The cursor is looked up by code alone, without a window, so this test needs no fixture. Codes 10
// and 12 share cursor 1103, and 99, which has no entry of its own, gets 1045 just as code 0 does.
TEST(PF_Node_Screen_Display, drop_codes_give_cursor_and_hint) {
    struct Row {
        int code;
        int cursor;
        unsigned hint;
    };
    const Row rows[] = {
        {0, 1045, 1415},  {10, 1103, 3753}, {11, 1106, 3755}, {12, 1103, 3754}, {13, 1105, 3752},
        {14, 1104, 3756}, {15, 1110, 1415}, {16, 1110, 1415}, {99, 1045, 1415},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(PF_Node_Screen_Display::drop_cursor_id(r.code), r.cursor) << r.code;
    }
}

TEST_F(Node_Window_Test, drop_hints_and_title) {
    flow("Alpha");
    PF_Node_Window& win = open_nodes();
    // Codes 15 and 16 have a cursor of their own but share the hint of code 0, and so does 7, a
    // code outside the known range.
    const struct {
        int code;
        unsigned hint;
    } rows[] = {{0, 1415},  {10, 3753}, {11, 3755}, {12, 3754}, {13, 3752},
                {14, 3756}, {15, 1415}, {16, 1415}, {7, 1415}};
    for (const auto& r : rows) {
        EXPECT_EQ(win.display()->drop_hint_id(r.code), r.hint) << r.code;
    }
    EXPECT_EQ(win.caption(), "Process Flow Nodelist : " + project->name());
    EXPECT_EQ(win.window_kind(), window_kind::node_list);
}

TEST_F(Node_Window_Test, keys_with_and_without_a_selection) {
    flow("A");
    flow("B");
    flow("C");
    struct Row {
        const char* name;
        int start; // selected row, -1 none
        unsigned key;
        int expected; // selected row after, -1 none
    };
    // Without a selection the downward keys enter the list at its first row, while the upward keys
    // leave it unselected. With three rows, page down from row 0 ends at row 2, the last one.
    const Row rows[] = {
        {"down selects the first row", -1, VK_DOWN, 0},
        {"page down selects the first row", -1, VK_NEXT, 0},
        {"up scrolls instead", -1, VK_UP, -1},
        {"page up scrolls instead", -1, VK_PRIOR, -1},
        {"down", 0, VK_DOWN, 1},
        {"up", 1, VK_UP, 0},
        {"up on the first row", 0, VK_UP, 0},
        {"down on the last row", 2, VK_DOWN, 2},
        {"page down stops at the last row", 0, VK_NEXT, 2},
        {"left and right only scroll", 1, VK_LEFT, 1},
    };
    PF_Node_Window& win = open_nodes();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Each case sets its own starting selection, so the rows do not depend on one another.
        win.select_only(r.start < 0 ? nullptr : row(win, r.start));
        // The key counts as handled even where the selection cannot move, as with up on row 0 or
        // down on row 2.
        EXPECT_TRUE(win.EvKeyDown(r.key, 1, 0));
        const std::vector<std::string> expected =
            r.expected < 0 ? std::vector<std::string>{}
                           : std::vector<std::string>{row(win, r.expected)->display_text()};
        EXPECT_EQ(selected_texts(win), expected);
    }
}

TEST_F(Node_Window_Test, space_and_marker_clicks_toggle_a_node) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    flow("B");
    PF_Node_Window& win = open_nodes();
    Qx_Indented_Node* node_a = row(win, 0);
    win.select_only(node_a);
    EXPECT_TRUE(win.EvKeyDown(VK_SPACE, 1, 0));
    EXPECT_TRUE(node_a->is_expanded());
    // A, P1 and B: expanding A adds its one use to the two scenarios.
    EXPECT_EQ(win.list()->row_count(), 3);
    EXPECT_TRUE(win.EvKeyDown(VK_SPACE, 1, 0));
    EXPECT_FALSE(node_a->is_expanded());
    // A click in the marker column of B's row toggles A's neighbour without selecting it.
    win.select_only(nullptr);
    paint(win);
    // x 20 lies between the marker limits 12 and 36 and y is that of row 0, so the press hits A's
    // own marker.
    win.EvLButtonDown(0, {20, row_point(0).y});
    EXPECT_TRUE(node_a->is_expanded());
    EXPECT_TRUE(selected_texts(win).empty());
    // A press on a marker is finished at once; it takes no mouse capture and so cannot turn into a
    // drag.
    EXPECT_FALSE(win.captured());
}

TEST_F(Node_Window_Test, plain_shift_and_ctrl_clicks) {
    flow("A");
    flow("B");
    flow("C");
    flow("D");
    PF_Node_Window& win = open_nodes();
    // Press and release at the same point make a click; without the release the window would stay
    // armed for a drag.
    const auto click = [&win](unsigned keys, gdi::Point p) {
        win.EvLButtonDown(keys, p);
        win.EvLButtonUp(keys, p);
    };
    click(0, row_point(1));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"B"}));
    click(MK_CONTROL, row_point(3));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"B", "D"}));
    // Two nodes are selected here, and the window then names no current node; commands that need
    // exactly one node have nothing to work on.
    EXPECT_EQ(win.current_node(), nullptr);
    click(MK_CONTROL, row_point(1));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"D"}));
    // Only D, row 3, is selected before this click, so Shift on row 0 takes the whole range from
    // row 3 up to row 0.
    click(MK_SHIFT, row_point(0));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"A", "B", "C", "D"}));
    click(0, row_point(2));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"A", "B", "C", "D"}))
        << "a press on a selected node keeps the selection";
    // Four rows end at y 96 (12 + 3 * 22 + 18), so y 580 is empty space, and a press there clears
    // the selection.
    click(0, {kTextX, 580});
    EXPECT_TRUE(selected_texts(win).empty());
}

TEST_F(Node_Window_Test, drag_starts_past_the_threshold) {
    flow("A");
    flow("B");
    PF_Node_Window& win = open_nodes();
    Node_Screen_Display& display = *win.display();
    const gdi::Point press = row_point(0);
    struct Row {
        const char* name;
        int dx;
        int dy;
        bool started;
    };
    // dpi/8 = 12 across, R/3 = 6 down or up; left of the margin at once.
    const Row rows[] = {
        {"12 across", 12, 0, false},
        {"13 across", 13, 0, true},
        {"6 down", 0, 6, false},
        {"7 up", 0, -7, true},
        {"left of the margin", -kTextX + 11, 0, true},
    };
    // The limits themselves do not start a drag: 12 across stays armed while 13 starts, and 6 down
    // stays while 7 up starts. The last row moves by -89 to x 11, one pixel left of the margin at
    // 12.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        win.EvLButtonDown(0, press);
        EXPECT_TRUE(display.armed());
        win.EvMouseMove(0, {press.x + r.dx, press.y + r.dy});
        EXPECT_EQ(display.started(), r.started);
        // True only for the last row, where x is 11. The drag has begun there, but outside the
        // list it has no node to drop on.
        if (r.started && press.x + r.dx < 12) {
            EXPECT_EQ(display.drop_target(), nullptr);
        }
        // The release disarms the display, so the next case starts from a fresh press.
        win.EvLButtonUp(0, press);
        EXPECT_FALSE(display.armed());
    }
}

TEST_F(Node_Window_Test, dragging_a_use_onto_another_flow_moves_it) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& moved = a.use("P1");
    Flow_Builder& b = flow("B");
    PF_Node_Window& win = open_nodes();
    win.list()->expand(*row(win, 0));
    paint(win);
    // Rows: A, P1, B.
    win.EvLButtonDown(0, row_point(1));
    win.EvMouseMove(0, row_point(2));
    // Cursor 1103 together with hint 3753 is the pair the tables above give for code 10; code 12
    // has the same cursor but another hint.
    EXPECT_EQ(win.display()->drop_code(), PF_Component_Node::move_use_to_flow);
    EXPECT_EQ(win.client().cursor_id(), 1103);
    EXPECT_EQ(win.display()->hint_id(), 3753U);
    // Ctrl changes the cursor during the drag to 1110. The next move without Ctrl takes that back,
    // so the release performs the plain move.
    win.EvMouseMove(MK_CONTROL, row_point(2));
    EXPECT_EQ(win.client().cursor_id(), 1110);
    win.EvMouseMove(0, row_point(2));
    win.EvLButtonUp(0, row_point(2));
    // The use itself has changed its diagram: the object created in A now belongs to B, and no
    // copy was made of it for this check.
    EXPECT_EQ(moved.diagram_id(), b.flow().id());
    // The target's node is expanded after the refresh and shows the use.
    Qx_Indented_Node* node_b = win.list()->find_by_key(b.flow().id());
    ASSERT_NE(node_b, nullptr);
    EXPECT_TRUE(node_b->is_expanded());
    EXPECT_NE(win.list()->find_by_key(moved.id()), nullptr);
}

TEST_F(Node_Window_Test, autoscroll_steps_at_most_every_180_ms) {
    // Forty rows reach down to about y 890, well beyond the 600-pixel client area, so there is
    // something to scroll.
    flows(40);
    PF_Node_Window& win = open_nodes();
    EXPECT_GT(win.display()->page_units(true), 0);
    win.EvLButtonDown(0, row_point(0));
    win.EvMouseMove(0, {kTextX, 590});
    ASSERT_TRUE(win.display()->started());
    // The last mouse move was at y 590, still inside the window. The idle step looks at the cursor
    // position, which is placed at y 650, below the client area.
    win.client().set_test_cursor_pos(gdi::Point{kTextX, 650});
    const auto idle_and_position = [&win] {
        win.IdleAction(0);
        return win.client().GetScrollPos(SB_VERT);
    };
    // The clock starts the count: after 180 ms the position is 2, a second idle call at the same
    // time adds nothing, 179 ms more are still too few, and the last millisecond completes the
    // next 180 and brings it to 4.
    clock.advance(180);
    EXPECT_EQ(idle_and_position(), 2);
    EXPECT_EQ(idle_and_position(), 2) << "no time has passed";
    clock.advance(179);
    EXPECT_EQ(idle_and_position(), 2);
    clock.advance(1);
    EXPECT_EQ(idle_and_position(), 4);
    // The fixed cursor position is withdrawn before the button is released, so it no longer steers
    // the scrolling.
    win.client().set_test_cursor_pos(std::nullopt);
    win.EvLButtonUp(0, {kTextX, 590});
}

// Moving the selection by key onto a row below the view scrolls that row into view.
TEST_F(Node_Window_Test, a_selection_moved_off_the_view_is_scrolled_into_it) {
    flows(60);
    PF_Node_Window& win = open_nodes();
    win.select_only(row(win, 40));
    // Row 40 begins at y 892 (12 + 40 * 22), below the view. The two asserts also show that
    // selecting a node from code does not scroll; only the key below does.
    ASSERT_FALSE(win.display()->is_visible(*row(win, 40)));
    ASSERT_EQ(win.client().GetScrollPos(SB_VERT), 0);
    EXPECT_TRUE(win.EvKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"F41"}));
    EXPECT_GT(win.client().GetScrollPos(SB_VERT), 0);
    // A position above 0 alone could still leave the row outside, so the row itself is asked as
    // well.
    EXPECT_TRUE(win.display()->is_visible(*row(win, 41)));
}

TEST_F(Node_Window_Test, small_scrolls_move_the_picture_large_ones_repaint) {
    flows(60);
    PF_Node_Window& win = open_nodes();
    // 600 pixels less half a unit make 12 units of 48.
    EXPECT_EQ(win.display()->page_units(true), 12);
    // Counts the recorded moves of the picture so far; a scroll that repaints instead leaves this
    // number as it is.
    const std::size_t scrolls = win.client().scrolls().size();
    win.EvVScroll(SB_LINEDOWN, 0);
    ASSERT_EQ(win.client().scrolls().size(), scrolls + 1);
    // One line down is one unit of 48 pixels, and the picture moves up, hence the minus sign.
    EXPECT_EQ(win.client().scrolls().back().dy, -48);
    const int invalidations = win.client().invalidations();
    // A page is 12 units, or 576 of the 600 pixels. Hardly anything of the old picture would stay
    // in view, so the window is invalidated and no further move is recorded. The position becomes
    // 1 + 12 = 13.
    win.EvVScroll(SB_PAGEDOWN, 0);
    EXPECT_EQ(win.client().scrolls().size(), scrolls + 1);
    EXPECT_GT(win.client().invalidations(), invalidations);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 13);
    int low = 0;
    int high = 0;
    win.client().GetScrollRange(SB_VERT, low, high);
    // Top margin and rows together are 1332 pixels; divided by 48 that is 27.75, and the integer
    // division gives 27.
    EXPECT_EQ(high, (12 + 22 * 60) / 48);
}

TEST_F(Node_Window_Test, refresh_keeps_or_drops_the_current_node) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& use = a.use("P1");
    flow("B");
    PF_Node_Window& win = open_nodes();
    win.select_only(row(win, 1));
    win.refresh_view();
    EXPECT_EQ(selected_texts(win), (std::vector<std::string>{"B"})) << "kept by its id";
    win.list()->expand(*row(win, 0));
    Qx_Indented_Node* use_node = win.list()->find_by_key(use.id());
    ASSERT_NE(use_node, nullptr);
    win.select_only(use_node);
    // The project deletes the use without the window being told, so the refresh has to find out by
    // itself that the id is gone. use_node must not be used after that refresh.
    ASSERT_EQ(project->delete_component(&use), Qx_Status::no_error);
    win.refresh_view();
    EXPECT_TRUE(selected_texts(win).empty());
    EXPECT_EQ(win.list()->find_by_key(use.id()), nullptr);
}

TEST_F(Node_Window_Test, outline_copy_has_a_tab_per_level_and_a_closing_nul) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& u1 = a.use("U1");
    Qx_Ref<Qx3_Process_Flow> d = project->create_process_flow("D");
    d->set_parent_uob_use(static_cast<Qx3_Uob_Use*>(&u1));
    Qx_Ref<Qx3_UOB> u2_process = project->create_uob("U2");
    // D has no builder here, so the process U2 and its use are created directly in the project.
    Qx_Ref<Qx3_Uob_Use> u2 = project->create_uob_use(*u2_process, *d, false);
    Flow_Builder& b = flow("B");
    b.use("V1");
    PF_Node_Window& win = open_nodes();
    // Opens everything below A only. B stays closed, and so V1 must be missing from the copied
    // text.
    win.list()->expand_all(row(win, 0));
    ASSERT_EQ(win.list()->row_count(), 5) << "A, U1, D, U2 open; B closed";
    win.EvCommand(node_cmd::copy_outline, 0);
    std::string text;
    ASSERT_TRUE(win_clipboard::get_data(CF_TEXT, text));
    // The lines of the two uses are read from the list, rows 1 and 3, because the test does not
    // fix how a use's text is formed.
    const std::string u1_text = win.list()->node_at_row(1)->display_text();
    const std::string u2_text = win.list()->node_at_row(3)->display_text();
    // The closing NUL belongs to the clipboard data and counts in the length. It is added as a
    // string of one character, since a NUL inside a plain literal would end it during the
    // concatenation.
    EXPECT_EQ(text,
              "A\n\t" + u1_text + "\n\t\tD\n\t\t\t" + u2_text + "\nB\n" + std::string(1, '\0'));
}

TEST_F(Node_Window_Test, deleting_a_flow_with_its_use_selected_deletes_each_once) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& use = a.use("P1");
    flow("B");
    PF_Node_Window& win = open_nodes();
    win.list()->expand(*row(win, 0));
    paint(win);
    win.EvLButtonDown(0, row_point(0));
    win.EvLButtonUp(0, row_point(0));
    // Adds P1 to the selection although it is part of A, which makes two selected elements where
    // deleting the first already takes the second along.
    win.EvLButtonDown(MK_CONTROL, row_point(1));
    win.EvLButtonUp(MK_CONTROL, row_point(1));
    ASSERT_EQ(win.selection().count(), 2);
    driver.expect_message("2 elements are selected.\nDelete all selected elements?", IDYES);
    win.EvCommand(node_cmd::remove, 0);
    EXPECT_TRUE(a.flow().is_deleted());
    EXPECT_TRUE(use.is_deleted());
    // Only B is left. P1 went with A's flow, and its own entry in the selection must not lead to
    // an error or a second deletion.
    EXPECT_EQ(win.list()->row_count(), 1);
    EXPECT_EQ(win.selection().count(), 0);
}

TEST_F(Node_Window_Test, modes_replace_the_display_and_reset_scrolling) {
    flow("A");
    PF_Node_Window& win = open_nodes();
    const struct {
        unsigned command;
        int kind;
    } rows[] = {{node_cmd::vertical_tree_mode, window_kind::vertical_tree},
                {node_cmd::horizontal_tree_button, window_kind::horizontal_tree},
                {node_cmd::list_mode, window_kind::node_list}};
    for (const auto& r : rows) {
        // A position other than 0 is set first; otherwise the check for 0 after the switch would
        // pass without any reset.
        win.client().SetScrollPos(SB_VERT, 1, false);
        // Used for comparison only. The display behind it is replaced by the command, so it must
        // not be dereferenced afterwards.
        const Node_Screen_Display* before = win.display();
        win.EvCommand(r.command, 0);
        EXPECT_NE(win.display(), before);
        EXPECT_EQ(win.window_kind(), r.kind);
        EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 0);
        // A new enabler is filled by the window, which must mark the command of the mode now in
        // use as checked, for toolbar button and menu ids alike.
        TCommandEnabler enabler(r.command);
        win.CommandEnable(enabler);
        EXPECT_TRUE(enabler.checked());
    }
}

TEST_F(Node_Window_Test, font_size_stops_at_4_and_48) {
    flow("A");
    PF_Node_Window& win = open_nodes();
    const struct {
        int from;
        unsigned command;
        int to;
    } rows[] = {{47, node_cmd::font_larger, 48},
                {48, node_cmd::font_larger, 48},
                {5, node_cmd::font_smaller, 4},
                {4, node_cmd::font_smaller, 4},
                {10, node_cmd::font_larger, 12}};
    // From 10 the larger command goes to 12, a step of 2. From 47 and 5 a step of that size would
    // give 49 and 3, so the result is held at 48 and 4. At the limits the command changes nothing.
    for (const auto& r : rows) {
        nodes().font_size = r.from;
        win.EvCommand(r.command, 0);
        EXPECT_EQ(nodes().font_size, r.to) << r.from;
    }
}

TEST_F(Node_Window_Test, enablers_follow_the_current_node) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    PF_Node_Window& win = open_nodes();
    win.list()->expand(*row(win, 0));
    // Asks the window through a fresh enabler for each id, the way a menu or toolbar would, so no
    // answer carries over from an earlier query.
    const auto enabled = [&win](unsigned id) {
        TCommandEnabler e(id);
        win.CommandEnable(e);
        return e.enabled();
    };
    win.select_only(row(win, 0));
    EXPECT_TRUE(enabled(pf_node_cmd::add_process));
    EXPECT_FALSE(enabled(pf_node_cmd::add_decomposition));
    EXPECT_TRUE(enabled(pf_node_cmd::duplicate));
    win.select_only(row(win, 1));
    EXPECT_FALSE(enabled(pf_node_cmd::add_process));
    EXPECT_TRUE(enabled(pf_node_cmd::add_decomposition));
    EXPECT_FALSE(enabled(pf_node_cmd::duplicate));
    // P1 is still the current node here. Being enabled does not promise a dialog: the next test
    // shows that analysis on a process use opens none.
    for (const unsigned id :
         {pf_node_cmd::objects, pf_node_cmd::simulation_info, pf_node_cmd::activity_cost,
          pf_node_cmd::analysis, pf_node_cmd::analysis_reports}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
}

// The simulation and cost editors open on the current node's component, the cost analysis and
// its reports on a current process flow; without such a node nothing opens.
TEST_F(Node_Window_Test, simulation_and_cost_commands_run_on_the_current_node) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    PF_Node_Window& win = open_nodes();
    win.list()->expand(*row(win, 0));
    struct Row {
        const char* name;
        int row;
        unsigned command;
        int dialog; // 0: none opens
        int button;
    };
    const Row rows[] = {
        {"objects of a use", 1, pf_node_cmd::objects, 510, 123}, // Done
        {"simulation info of a use", 1, pf_node_cmd::simulation_info, 508, IDCANCEL},
        {"cost of a use", 1, pf_node_cmd::activity_cost, 600, IDCANCEL},
        {"cost of a flow", 0, pf_node_cmd::activity_cost, 600, IDCANCEL},
        {"analysis of a flow", 0, pf_node_cmd::analysis, 604, IDCANCEL},
        {"reports of a flow", 0, pf_node_cmd::analysis_reports, 605, 123},
        {"analysis of a use", 1, pf_node_cmd::analysis, 0, 0},
        {"objects of a flow", 0, pf_node_cmd::objects, 0, 0},
    };
    // Each case selects its node, queues an answer only if a dialog is due, and then compares the
    // number of dialogs run. A command that should open nothing must leave that number unchanged.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        win.select_only(row(win, r.row));
        const std::size_t before = driver.dialogs_run().size();
        if (r.dialog != 0) {
            // Capturing r by reference is sound because the dialog runs within this pass of the
            // loop, at the latest when posted messages are delivered.
            driver.script(r.dialog, [&r](Dialog_Player& p) { p.click(r.button); });
        }
        win.EvCommand(r.command, kCommandFromMenu);
        win_app::deliver_posted();
        EXPECT_EQ(driver.dialogs_run().size(), before + (r.dialog != 0 ? 1U : 0U));
    }
    opened_pages.clear();
    win.select_only(row(win, 0));
    // The help mode is good for one command and switches itself off, so it has to be set again for
    // each id.
    for (const unsigned id : {pf_node_cmd::analysis, pf_node_cmd::analysis_reports}) {
        frame->set_context_help_mode(true);
        win.EvCommand(id, kCommandFromMenu);
        EXPECT_FALSE(frame->context_help_mode());
    }
    // Must stop the test on failure, because the next two lines index into the vector.
    ASSERT_EQ(opened_pages.size(), 2U);
    EXPECT_EQ(std::filesystem::path(opened_pages[0]).filename(), "1148.html");
    EXPECT_EQ(std::filesystem::path(opened_pages[1]).filename(), "1150.html");
}

TEST_F(Node_Window_Test, f1_shows_help_and_never_prints) {
    flow("A");
    PF_Node_Window& win = open_nodes();
    win.select_only(row(win, 0));
    // The keyboard hook hands F1 to the frame as 231 outside a command message.
    frame->EvCommand(frame_cmd::print, kCommandFromAccelerator);
    // The print id arrives from the keyboard and not as a menu choice, so the frame answers with a
    // help page although a node is selected and could be printed.
    EXPECT_FALSE(opened_pages.empty());
    EXPECT_TRUE(driver.dialogs_run().empty()) << "no print dialog";
}

// Print and Export work on the diagram of the current node (for a process use the flow it
// stands in) and, without a current node, on the whole project.
TEST_F(Node_Window_Test, print_and_export_take_the_current_diagram_or_the_project) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    flow("B");
    PF_Node_Window& win = open_nodes();
    win.list()->expand(*row(win, 0));
    using Print = UI3_Print_Options_Dialog;
    using Dump = UI3_Dump_Options_Dialog;
    const struct {
        const char* name;
        int selected; // row, -1 none
        unsigned command;
        int dialog;
        int scope;
        const char* file;
    } rows[] = {
        {"print a use's flow", 1, frame_cmd::print, Print::kResourceId, Print::kActiveDiagramId,
         "a.rtf"},
        {"print the project", -1, frame_cmd::toolbar_print, Print::kResourceId,
         Print::kEntireProjectId, "all.rtf"},
        {"export a flow", 0, pf_node_cmd::export_text, Dump::kResourceId, Dump::kActiveDiagramId,
         "a.txt"},
        {"export the project", -1, pf_node_cmd::export_text, Dump::kResourceId,
         Dump::kEntireProjectId, "all.txt"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        win.select_only(r.selected < 0 ? nullptr : row(win, r.selected));
        // Set from inside the dialog. It stays false when the dialog does not open, so the check
        // after the command covers that case too.
        bool scope_checked = false;
        const bool print = r.dialog == Print::kResourceId;
        driver.script(r.dialog, [&r, print, &scope_checked](Dialog_Player& p) {
            scope_checked = p.dialog().button(r.scope)->GetCheck() == BF_CHECKED;
            if (print) {
                p.click(UI_Print_Options_Dialog::kWordProcessorId);
                // Something to print, as OK refuses nothing. With the word processor the
                // format buttons are greyed; the list-mode node list stays to be chosen (and
                // stays chosen from the row before).
                if (p.dialog().button(kListModeBox)->GetCheck() != BF_CHECKED) {
                    p.click(kListModeBox);
                }
            }
            p.click(IDOK);
        });
        // The file name and the closing message are queued before the command, since the whole
        // chain from options dialog to file dialog to message box runs inside the dispatch.
        driver.answer_file(dir.file(r.file));
        if (print) {
            driver.expect_message("The report has been written to\n" + dir.file(r.file), IDOK);
        } else {
            driver.expect_message("The export operation was successful; no errors reported.", IDOK);
        }
        // The command goes to the frame, which takes the diagram from its active child; with
        // another window in front the scope would not come from this node window.
        ASSERT_EQ(frame->GetActiveChild(), &win);
        frame->dispatch_command(r.command, kCommandFromMenu);
        EXPECT_TRUE(scope_checked);
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.file(r.file)));
    }
}

// Help with a current node shows the project's own help page beside its file; without one,
// the program's topic of the node window.
TEST_F(Node_Window_Test, help_shows_the_project_page_for_a_node) {
    flow("A");
    PF_Node_Window& win = open_nodes();
    const std::string name = frame->file_name();
    // Cuts the last four characters, the dot and a three-letter extension, and appends the new
    // one: other.tlm would give other.html. The page therefore lies in the project's own folder.
    const std::string page = name.substr(0, name.size() - 4) + ".html";
    { std::ofstream(page) << "<html></html>"; }
    win_app::deliver_posted(); // the frame takes the node window's state
    win.select_only(row(win, 0));
    // Pages opened earlier are dropped, so the comparison below sees only what this command opens.
    opened_pages.clear();
    frame->dispatch_command(pf_node_cmd::help, kCommandFromMenu);
    EXPECT_EQ(opened_pages, (std::vector<std::string>{page}));
    win.select_only(nullptr);
    opened_pages.clear();
    frame->dispatch_command(pf_node_cmd::toolbar_help, kCommandFromMenu);
    ASSERT_EQ(opened_pages.size(), 1U);
    const std::string topic = "/help/2402.html";
    // Only the end of the path is compared, because the folder in front of it depends on where the
    // resources lie.
    EXPECT_EQ(opened_pages.front().substr(opened_pages.front().size() - topic.size()), topic);
}

// One node window per project, in any of its layouts; a desktop record of a tree-mode window
// opens it in that mode again.
TEST_F(Node_Window_Test, the_frame_command_opens_one_window_per_project) {
    flow("A");
    // The two ids are different ways to ask for the same window; the second finds the first one's
    // window and opens no other.
    frame->EvCommand(375, 0);
    frame->EvCommand(528, 0);
    ASSERT_EQ(node_windows().size(), 1U);
    node_windows().front()->EvCommand(node_cmd::vertical_tree_mode, 0);
    // The window is now in tree mode and so has another window kind. It must still be recognised
    // as this project's node window and keep its mode.
    frame->EvCommand(375, 0);
    ASSERT_EQ(node_windows().size(), 1U);
    EXPECT_EQ(node_windows().front()->window_kind(), window_kind::vertical_tree);

    node_windows().front()->CloseWindow(IDOK);
    // Closing is completed by posted messages; only after they are delivered does the window leave
    // the frame's children.
    win_app::deliver_posted();
    ASSERT_TRUE(node_windows().empty());
    UI_Window_Record record;
    record.window_kind = window_kind::horizontal_tree;
    // The record names the project and not a diagram, because a node window belongs to the project
    // as a whole. The kind field carries the mode to restore.
    record.component_id = static_cast<std::int32_t>(project->id());
    frame->reopen_window(record);
    ASSERT_EQ(node_windows().size(), 1U);
    EXPECT_EQ(node_windows().front()->mode(), UI_Node_Window::horizontal_tree_mode);
    EXPECT_EQ(node_windows().front()->window_kind(), window_kind::horizontal_tree);
}

TEST_F(Node_Window_Test, a_deletion_elsewhere_refreshes_only_for_a_listed_node) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& use = a.use("P1");
    flow("B");
    PF_Node_Window& win = open_nodes();
    // P1 is not listed while A is collapsed: its deletion leaves the list alone.
    ASSERT_EQ(project->delete_component(&use), Qx_Status::no_error);
    // Deleting in the project alone does not tell the windows; this call passes the news on. The
    // use has no row of its own, so the two rows for A and B stay as they are.
    frame->notify_component_deleted(use);
    EXPECT_EQ(win.list()->row_count(), 2);
    ASSERT_EQ(project->delete_component(&a.flow()), Qx_Status::no_error);
    // A does have a row, so this time the list is rebuilt and B moves up to row 0.
    frame->notify_component_deleted(a.flow());
    EXPECT_EQ(win.list()->row_count(), 1);
    EXPECT_EQ(row(win, 0)->display_text(), "B");
}

TEST_F(Node_Window_Test, printouts_get_their_node_list_pages_from_the_node_print_display) {
    flow("A");
    flow("B");
    gdi::Recording_Printer job;
    ASSERT_GT(job.start_doc("Kalvex:  "), 0);
    Model_Print_Drawers drawers(project, frame->user_options());
    {
        // The formatter lives in a block of its own so that it is gone before the print job is
        // ended.
        UI3_Print_Formatter formatter(job, frame->user_options(), project, nullptr, &drawers);
        for (const int kind :
             {Qx_Text_Formatter::graphics_indented_nodes, Qx_Text_Formatter::graphics_vertical_tree,
              Qx_Text_Formatter::graphics_horizontal_tree}) {
            EXPECT_TRUE(formatter.supports_graphics(kind, nullptr)) << kind;
        }
        // The two tree kinds are only asked about above; the indented list is the one that is
        // really drawn.
        formatter.insert_graphics(Qx_Text_Formatter::graphics_indented_nodes, nullptr, "Nodes", 1);
    }
    job.end_doc();
    ASSERT_FALSE(job.pages().empty());
    std::vector<std::string> texts;
    // Takes only the text output of the last page. Lines, markers and bitmaps are recorded as
    // other operations and are skipped.
    for (const gdi::Dc_Record& rec : job.pages().back().records()) {
        if (rec.op == gdi::Dc_Op::ext_text_out) {
            texts.push_back(rec.text);
        }
    }
    // The exact comparison also shows that the rows come in name order and that no other text is
    // drawn this way on the page.
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B"}));
}

TEST_F(Node_Window_Test, adding_scenarios_and_decompositions_quick_or_prompted) {
    Flow_Builder& a = flow("A");
    Qx3_Linkable& use = a.use("P1");
    PF_Node_Window& win = open_nodes();
    // A key with quick detailing and no name prompt: a scenario with its default name.
    frame->user_options().quick_detailing = true;
    frame->user_options().prompt_for_name = false;
    win.EvCommand(pf_node_cmd::add_scenario, kCommandFromAccelerator);
    // A and the new scenario. The next command is cancelled in its name prompt, so the count has
    // to stay at 2.
    ASSERT_EQ(win.list()->roots().count(), 2);
    // From the menu the name is asked; Cancel makes nothing.
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    win.EvCommand(pf_node_cmd::add_scenario, kCommandFromMenu);
    EXPECT_EQ(win.list()->roots().count(), 2);
    // A decomposition of the use, named in the prompt, stands below the use.
    win.list()->expand(*win.list()->find_by_key(a.flow().id()));
    // Nodes are found by id and not by row, since the new scenario's default name decides whether
    // it sorts before or after A.
    win.select_only(win.list()->find_by_key(use.id()));
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(One_Line_Dialog::kEditId, "Detail");
        p.click(IDOK);
    });
    win.EvCommand(pf_node_cmd::add_decomposition, kCommandFromMenu);
    // The command changed the list, so the node is looked up again instead of keeping a pointer
    // from before.
    Qx_Indented_Node* use_node = win.list()->find_by_key(use.id());
    ASSERT_NE(use_node, nullptr);
    win.list()->expand(*use_node);
    ASSERT_EQ(use_node->children().count(), 1);
    Qx_Indented_Node* detail = use_node->children().item_at(0);
    EXPECT_EQ(detail->display_text(), "Detail");
    // Convert to Scenario makes the decomposition a root.
    win.select_only(detail);
    win.EvCommand(pf_node_cmd::convert_to_scenario, kCommandFromMenu);
    // A, the default-named scenario and Detail. The converted node is no longer below P1, and the
    // window is left without a current node.
    EXPECT_EQ(win.list()->roots().count(), 3);
    EXPECT_EQ(win.current_node(), nullptr);
}

// From the menu the picker of the pool runs; with quick detailing a key adds a use at once,
// of the process named in the prompt or, without the prompt, of a new default-named one.
TEST_F(Node_Window_Test, adding_processes_picked_prompted_or_quick) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    PF_Node_Window& win = open_nodes();
    win.select_only(row(win, 0));
    // Names are sorted because the order in which the flow returns its uses is not under test. Two
    // uses of one process give the same name twice, which makes reuse visible.
    const auto process_names = [&a] {
        std::vector<std::string> names;
        const auto uses = a.flow().uob_uses();
        for (int i = 0; i < uses->count(); ++i) {
            names.push_back(uses->item_at(i)->uob_name());
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    frame->user_options().quick_detailing = true;
    frame->user_options().prompt_for_name = true;
    driver.script(Select_Pool_Item_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Select_Pool_Item_Dialog::kListId, 0);
        p.click(IDOK);
    });
    win.EvCommand(pf_node_cmd::add_process, kCommandFromMenu);
    // The pool holds only P1 at this point, so picking entry 0 adds a second use of the same
    // process and creates no new one.
    EXPECT_EQ(process_names(), (std::vector<std::string>{"P1", "P1"}));
    driver.script(Quick_PItem_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Process Name");
        p.type(Quick_PItem_Dialog::kNameId, "Drill");
        p.click(IDOK);
    });
    win.EvCommand(pf_node_cmd::add_process, kCommandFromAccelerator);
    EXPECT_EQ(process_names(), (std::vector<std::string>{"Drill", "P1", "P1"}));
    frame->user_options().prompt_for_name = false;
    win.EvCommand(pf_node_cmd::add_process, kCommandFromAccelerator);
    const std::vector<std::string> names = process_names();
    ASSERT_EQ(names.size(), 4U);
    // The default name is the last after sorting: Drill begins with a smaller letter, and in P1
    // the digit sorts before the r of Process. Only the prefix is tested, as the number may vary.
    EXPECT_EQ(names.back().rfind("Process #", 0), 0U) << names.back();
    // The list shows the new uses below the flow.
    win.list()->expand(*win.list()->find_by_key(a.flow().id()));
    // The flow itself and its four uses: the original P1, the picked one, Drill and the
    // default-named one.
    EXPECT_EQ(win.list()->row_count(), 5);
}

// F5 and the toolbar buttons open the node's own diagram, a decomposition in the window of
// the scenario above it, and the matrix of that scenario; from the menu both commands run
// the frame's dialog instead.
TEST_F(Node_Window_Test, the_nodes_diagram_and_matrix_open_from_keys_and_buttons) {
    Nested nested = open_nested();
    Flow_Builder& a = nested.scenario;
    const Qx_Ref<Qx3_Process_Flow>& inner = nested.inner;
    PF_Node_Window& win = nested.win;
    win.select_only(win.list()->find_by_key(inner->id()));
    ASSERT_NE(win.current_node(), nullptr);
    const auto scenarios = [this] { return windows<Scenario_Win>(); };
    const auto matrices = [this] { return windows<UOB_Obj_Grid_Window>(); };

    int dialogs = 0;
    // Both dialogs are cancelled, so after the loop there must be two dialogs counted and still no
    // scenario or matrix window.
    for (const unsigned command : {pf_node_cmd::open_scenario, pf_node_cmd::object_matrix}) {
        driver.script(Open_Diagram_Dialog::kDiagramsId, [&dialogs](Dialog_Player& p) {
            ++dialogs;
            p.click(IDCANCEL);
        });
        // Checked on each pass because the frame hands the command to its active child; a window
        // left in front by the first pass would change what is tested.
        ASSERT_EQ(frame->GetActiveChild(), &win);
        frame->EvCommand(command, kCommandFromMenu);
    }
    EXPECT_EQ(dialogs, 2);
    EXPECT_TRUE(scenarios().empty());
    EXPECT_TRUE(matrices().empty());

    // A's window is opened beforehand so that the next command has one to reuse; opening Inner
    // must not add a second window.
    ASSERT_TRUE(frame->open_diagram_in_new_window(a.flow()));
    EXPECT_TRUE(win.EvCommand(pf_node_cmd::open_scenario, kCommandFromAccelerator));
    ASSERT_EQ(scenarios().size(), 1U) << "the scenario's window shows the decomposition";
    EXPECT_EQ(scenarios().front()->root_diagram().id(), a.flow().id());
    // The window's root stays at A while the diagram shown in it is now Inner.
    EXPECT_EQ(scenarios().front()->diagram().id(), inner->id());

    EXPECT_TRUE(win.EvCommand(pf_node_cmd::object_matrix_button, kCommandFromMenu));
    // The button has already opened the matrix for A; the key must bring that window to the front
    // and not make another.
    EXPECT_TRUE(win.EvCommand(pf_node_cmd::object_matrix, kCommandFromAccelerator));
    ASSERT_EQ(matrices().size(), 1U);
    EXPECT_EQ(matrices().front()->root_flow().id(), a.flow().id());
    EXPECT_EQ(frame->GetActiveChild(), matrices().front());
}

// Enter and a double click edit the node's component through the editor of its kind; the
// list shows the result at once. Enter without a node edits nothing.
TEST_F(Node_Window_Test, enter_and_double_clicks_edit_the_node) {
    Nested nested = open_nested();
    PF_Node_Window& win = nested.win;
    std::vector<std::string> captions;
    // Builds a script for the summary dialog that notes its caption and then enters the name, or
    // cancels when name is null. The inner lambda copies name, because this outer call has long
    // returned when the dialog runs, and refers to captions, which lives as long as the test.
    const auto summary = [&captions](const char* name) {
        return [&captions, name](Dialog_Player& p) {
            captions.push_back(p.dialog().GetCaption());
            if (name == nullptr) {
                p.click(IDCANCEL);
                return;
            }
            p.type(Diagram_Summary_Dialog::kNameId, name);
            p.click(IDOK);
        };
    };
    win.select_only(nullptr);
    // Unlike the arrow keys, Enter without a node reports the key as not handled.
    EXPECT_FALSE(win.EvKeyDown(VK_RETURN, 1, 0));
    win.select_only(row(win, 0));
    driver.script(Diagram_Summary_Dialog::kResourceId, summary("Assembly"));
    EXPECT_TRUE(win.EvKeyDown(VK_RETURN, 1, 0));
    EXPECT_EQ(row(win, 0)->display_text(), "Assembly");
    driver.script(Diagram_Summary_Dialog::kResourceId, summary(nullptr));
    // Row 2 is Inner, so the same dialog comes up with the caption for a decomposition and is
    // cancelled.
    win.EvLButtonDblClk(0, row_point(2));
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Scenario Summary", "Process Decomposition Summary"}));
    // Cancelling must leave the old name in place.
    EXPECT_EQ(nested.inner->name(), "Inner");
}

// A flow shows picture 1059, a process use 1060 when decompositions stand below it and 1071
// when none do.
TEST_F(Node_Window_Test, nodes_show_the_picture_of_their_kind) {
    Nested nested = open_nested();
    // P2 is added after the window was opened, so the list shows it only after the refresh below.
    // It follows P1 and its decomposition as row 3.
    const Qx3_Linkable& leaf = nested.scenario.use("P2");
    PF_Node_Window& win = nested.win;
    win.refresh_view();
    ASSERT_EQ(win.list()->row_count(), 4) << "A, P1, Inner, P2";
    PF_Node_Bitmaps bitmaps;
    const struct {
        const char* name;
        std::uint32_t key;
        int picture;
    } rows[] = {
        {"scenario", nested.scenario.flow().id(), 1059},
        {"use with a decomposition", nested.use.id(), 1060},
        {"decomposition", nested.inner->id(), 1059},
        {"use without one", leaf.id(), 1071},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Qx_Indented_Node* node = win.list()->find_by_key(r.key);
        ASSERT_NE(node, nullptr);
        const gdi::Bitmap* shown = bitmaps.bitmap_for(*node);
        ASSERT_NE(shown, nullptr);
        const QImage expected(QString::fromStdString(res_folder() + "/bitmaps/" +
                                                     std::to_string(r.picture) + ".bmp"));
        // A missing file would load as a null image and make the comparison pointless, so it ends
        // the test here.
        ASSERT_FALSE(expected.isNull());
        EXPECT_EQ(shown->image(), expected);
    }
}

// A right click shows the pop-up of the node's kind with its cost entries, each once however
// often it is prepared; from the scenario's, Purpose, Viewpoint and Context open their text,
// made on first use.
TEST_F(Node_Window_Test, right_clicks_show_the_popup_of_the_node_kind) {
    Nested nested = open_nested();
    Flow_Builder& a = nested.scenario;
    PF_Node_Window& win = nested.win;
    struct Row {
        const char* name;
        int row;
        const char* dump;
    };
    const Row rows[] = {
        {"scenario", 0,
         "319 Edit Scenario &Summary...\n472 Add  &Processes...\n"
         "453 &Duplicate Selected Diagram...\n-\n474 Edit P&urpose...\n475 Edit &Viewpoint...\n"
         "476 Edit &Context...\n323 Edit &Attachment...\n-\n485 Edit Analysis Info...\n"
         "388 &Perform Analysis...\n393 V&iew Analysis Reports...\n"},
        {"process use", 1,
         "319 Edit &Process...\n320 Edit &Description...\n459 Edit &Elaboration...\n"
         "321 Edit &Notes...\n323 Edit &Attachment...\n-\n460 &Objects...\n"
         "461 Edit Simulation &Info...\n-\n485 Edit Analysis Info...\n"},
        {"decomposition", 2,
         "319 Edit Decomposition &Summary...\n472 Add  &Processes...\n"
         "453 &Duplicate Selected Diagram...\n477 &Convert to Scenario\n-\n"
         "474 Edit P&urpose...\n475 Edit &Viewpoint...\n476 Edit &Context...\n"
         "323 Edit &Attachment...\n-\n485 Edit Analysis Info...\n"
         "388 &Perform Analysis...\n393 V&iew Analysis Reports...\n"},
    };
    for (const Row& r : rows) {
        win.select_only(row(win, r.row));
        // The menu is prepared twice on purpose: entries added on the first call must not be added
        // again, and the exact dump below would show a repeated one.
        win.popup_for(*row(win, r.row));
        const TMenu* popup = win.popup_for(*row(win, r.row));
        ASSERT_NE(popup, nullptr) << r.name;
        EXPECT_EQ(popup->dump(), r.dump) << r.name;
    }

    struct Text_Row {
        unsigned command;
        const char* title;
        // A member function pointer lets one loop read the purpose, viewpoint or context id of the
        // flow.
        std::uint32_t (Qx3_Diagram::*id)() const;
    };
    const Text_Row texts[] = {
        {pf_node_cmd::edit_purpose, "Diagram Purpose", &Qx3_Diagram::purpose_id},
        {pf_node_cmd::edit_viewpoint, "Diagram Viewpoint", &Qx3_Diagram::viewpoint_id},
        {pf_node_cmd::edit_context, "Diagram Context", &Qx3_Diagram::context_id},
    };
    for (const Text_Row& t : texts) {
        SCOPED_TRACE(t.title);
        // Id 0 means that the flow has no such text yet, so the glossary read at the end must have
        // been made by this command.
        ASSERT_EQ((a.flow().*t.id)(), 0U);
        // Replaces the user's choice in the pop-up: whatever the menu offers, this row's command
        // is picked.
        TClient_Area::set_popup_chooser(
            [&t](const std::vector<TFrameWindow::Menu_Command>&) { return t.command; });
        driver.script(Edit_Glossary_Dialog::kResourceId, [&t](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), t.title);
            p.type(Edit_Glossary_Dialog::kTextId, t.title);
            p.click(IDOK);
        });
        win.EvRButtonDown(0, row_point(0));
        // The chooser is static and would answer later pop-ups too, also those of other tests, so
        // it is taken out right after the click.
        TClient_Area::set_popup_chooser(nullptr);
        // The chosen command is posted, so the text dialog runs here and not during the right
        // click. Only afterwards does the flow have an id to load.
        win_app::deliver_posted();
        Qx_Ref<Qx_Glossary> text = project->load_glossary((a.flow().*t.id)());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), t.title);
    }
}

// The copy is made under the progress box, with this window disabled meanwhile, and stands
// as a new scenario with the flow's uses.
TEST_F(Node_Window_Test, duplicate_runs_under_a_progress_box) {
    Flow_Builder& a = flow("A");
    a.use("P1");
    a.use("P2");
    PF_Node_Window& win = open_nodes();
    win.select_only(row(win, 0));
    driver.script(One_Line_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(One_Line_Dialog::kPromptId), "Name of New Item");
        p.type(One_Line_Dialog::kEditId, "B");
        p.click(IDOK);
    });
    // Seen from inside the job, whenever the progress box hands the waiting events on; the
    // copy names its own steps in the box later.
    bool disabled_in_job = false;
    std::vector<std::string> box_texts;
    // Declared after the variables its handler writes to, so it is destroyed before them. With
    // interval 0 it fires whenever events are handled, which during the copy happens inside the
    // job.
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Ticks before and after the job are ignored; otherwise the enabled window or an unrelated
        // box could be sampled.
        if (!UI_Job_Status::job_in_progress()) {
            return;
        }
        // Keeps a single hit for good: one tick that finds the window disabled is enough, and
        // later ticks cannot undo it.
        disabled_in_job = disabled_in_job || !win.IsWindowEnabled();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->windowTitle() == "Job Status") {
                for (const QLabel* label : top->findChildren<QLabel*>()) {
                    box_texts.push_back(label->text().toStdString());
                }
            }
        }
    });
    probe.start();
    win.EvCommand(pf_node_cmd::duplicate, kCommandFromMenu);
    probe.stop();
    EXPECT_TRUE(disabled_in_job);
    // The probe may collect the same labels many times and in between others, so the text is
    // searched for and not compared with the whole list.
    EXPECT_NE(std::find(box_texts.begin(), box_texts.end(), "Duplicating Diagram:  A"),
              box_texts.end());
    EXPECT_NE(std::find(box_texts.begin(), box_texts.end(), "Number of Elements Copied:"),
              box_texts.end());
    EXPECT_FALSE(UI_Job_Status::job_in_progress());
    EXPECT_TRUE(win.IsWindowEnabled());
    ASSERT_EQ(win.list()->roots().count(), 2);
    // B sorts after A, so the copy stands in row 1 as long as A is collapsed. Its two children are
    // the copied uses of P1 and P2.
    Qx_Indented_Node* copy = row(win, 1);
    EXPECT_EQ(copy->display_text(), "B");
    win.list()->expand(*copy);
    EXPECT_EQ(copy->children().count(), 2);
}

// Each node that refuses a drop says so by its own text; the others are still tried.
TEST_F(Node_Window_Test, a_refused_drop_names_each_refusing_node) {
    flow("A");
    flow("B");
    PF_Node_Window& win = open_nodes();
    win.EvLButtonDown(0, row_point(0));
    win.EvLButtonUp(0, row_point(0));
    win.EvLButtonDown(MK_CONTROL, row_point(1));
    win.EvLButtonUp(MK_CONTROL, row_point(1));
    ASSERT_EQ(win.selection().count(), 2);
    // The messages are queued with B before A, the reverse of the order in the list and of the
    // clicks.
    driver.expect_message("Unable to perform the requested action for node\nB.", IDOK);
    driver.expect_message("Unable to perform the requested action for node\nA.", IDOK);
    // No target is given, so both scenarios refuse. The second message shows that the first
    // refusal did not end the loop, and the count below that neither node was changed.
    win.perform_drop(nullptr, false);
    EXPECT_EQ(win.list()->roots().count(), 2);
}

// Project Summary runs the frame's dialog from the node window; a new project name shows in
// the title at once.
TEST_F(Node_Window_Test, project_summary_renames_the_title) {
    PF_Node_Window& win = open_nodes();
    driver.script(Project_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Project_Summary_Dialog::kNameId, "Plant");
        p.click(IDOK);
    });
    EXPECT_TRUE(frame->EvCommand(pf_node_cmd::project_summary, kCommandFromMenu));
    EXPECT_EQ(project->name(), "Plant");
    EXPECT_EQ(win.caption(), "Process Flow Nodelist : Plant");
    // The caption and the title of the window on the screen are held in two places, so both are
    // checked after the renaming.
    EXPECT_EQ(win.sub_window()->windowTitle().toStdString(), "Process Flow Nodelist : Plant");
}

// After File > Open the project's node window is shown, once, also when the dialog was
// cancelled and the open project stays.
TEST_F(Node_Window_Test, an_opened_project_shows_its_node_window) {
    EXPECT_TRUE(node_windows().empty());
    // An empty answer makes the file dialog end as cancelled.
    driver.answer_file(std::nullopt);
    frame->EvCommand(frame_cmd::open, kCommandFromMenu);
    ASSERT_EQ(node_windows().size(), 1U);
    EXPECT_EQ(&node_windows().front()->project(), project);
    driver.answer_file(dir.file("other.tlm"));
    frame->EvCommand(frame_cmd::open, kCommandFromMenu);
    // Opening a file replaces the frame's project, so the fixture's pointer is renewed before it
    // is compared with the window's.
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    // Still one: the window of the former project is gone and only that of the new project is
    // there.
    ASSERT_EQ(node_windows().size(), 1U);
    EXPECT_EQ(&node_windows().front()->project(), project);
    EXPECT_EQ(frame->GetActiveChild(), node_windows().front());
}

} // namespace
