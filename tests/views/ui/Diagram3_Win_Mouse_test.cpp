/*
 * Sends mouse events straight to a diagram window and checks the feedback during the gesture and
 * the model after it. A press followed by a move past a small threshold is a drag of an element
 * or, on empty space, a rubber band; less than that is a click. During a drag the display holds a
 * drop state with its own cursor and status text, and the release carries out the drop that state
 * stands for. Autoscroll runs from idle calls and a clock the test advances by hand. Modifier keys
 * turn a press into linking or toggling.
 */
#include "idef3/Qx3_Edit_Ops.h"
#include "tests/views/ui/Window_Fixture.h"

#include <functional>

namespace {

constexpr unsigned kNoKeys = 0;

// One drag from press to release, with what the drag must show just before the release and
// what the release must have done to the model.
struct Gesture {
    // Printed with a failed check to tell which gesture it was.
    const char* name;
    int state;
    // Text id, or 0 for a gesture whose text is not checked.
    unsigned text;
    int cursor;
};

// Splits a gesture into drag, feedback check and release. The order matters, because the release
// ends the tracking and sets the cursor back to the arrow.
class Mouse_Test : public Window_Test {
protected:
    // The first move goes 20 pixels to the right, past the threshold of 12, so the drag is running
    // before the real target is reached. A target only 3 pixels from the start would otherwise
    // count as a click.
    void drag(Diagram3_Win& win, gdi::Point from, gdi::Point to) {
        win.EvLButtonDown(kNoKeys, from);
        win.EvMouseMove(kNoKeys, {from.x + 20, from.y});
        win.EvMouseMove(kNoKeys, to);
    }
    void release(Diagram3_Win& win, gdi::Point at) { win.EvLButtonUp(kNoKeys, at); }
    // To be called between drag and release, while the drop state and its cursor are still there.
    void expect_feedback(Diagram3_Win& win, const Gesture& g) {
        EXPECT_EQ(win.display()->current_drop_state(), g.state) << g.name;
        if (g.text != 0) {
            EXPECT_EQ(win.display()->last_text_id(), g.text) << g.name;
        }
        EXPECT_EQ(win.client().cursor_id(), g.cursor) << g.name;
    }
    // A point of the client area that no element covers.
    static constexpr gdi::Point empty_space{700, 500};

    static std::uint32_t diagram_of(Qx3_Linkable& element) { return element.diagram_id(); }
};

// Goes through seven drop states in one window. The setup provides a target for each of them: a
// link, a junction, a free and an attached referent, and a process with a decomposition.
TEST_F(Mouse_Test, each_drop_state_shows_its_text_and_cursor_and_does_its_drop) {
    // 1: onto itself; 2: into a link; 3: unlink; 4: attach; 5: detach; 7: into a
    // decomposition; 8: onto a junction. (6 and 9 have their own cases below.)
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.chain("C I1");
    Qx3_Linkable& d = main.use("D");
    Qx3_Linkable& e = main.use("E");
    Qx_Ref<Qx3_Referent> free_ref =
        ref_cast<Qx3_Referent>(project->create_referent(main.flow(), nullptr, 0));
    Qx3_Referent& held_ref = main.attach("R", main.at("B"));
    Qx_Ref<Qx3_Process_Flow> decomposition = project->create_process_flow("Sub");
    // Makes C the process that takes elements into its decomposition, which state 7 needs.
    decomposition->set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&main.at("C")));
    Scenario_Win& win = open(main.flow());
    // Looked up at the time of the call, so it gives the id of the link that leaves A at that
    // moment.
    auto link_ab = [&] { return main.at("A").outgoing_link_ids()[0]; };

    struct Row {
        Gesture g;
        // Positions are functions and not fixed points, because a drop changes the layout and with
        // it the place of the elements in later rows.
        std::function<gdi::Point()> from;
        std::function<gdi::Point()> to;
        std::function<void()> check;
    };
    // The rows build on one another. D is dropped into the link between A and B, so the next row
    // takes B off D and not off A. D then goes to I1, which already has the link from C and so
    // ends with two.
    const std::vector<Row> rows = {
        // The text shows on a change of state only, and tracking starts in state 1.
        {{"onto itself", 1, 0, 1045},
         [&] { return centre(win, main.at("A").id()); },
         [&] {
             return gdi::Point{centre(win, main.at("A").id()).x + 3,
                               centre(win, main.at("A").id()).y};
         },
         [&] { EXPECT_EQ(main.at("A").outgoing_link_ids().used(), 1); }},
        {{"into a link", 2, 3758, 1100},
         [&] { return centre(win, d.id()); },
         [&] {
             // A link is drawn as several rectangles. The middle of the first one is a point on
             // the link itself.
             const UI3_Drawable* link = win.display()->drawable_by_id(link_ab());
             const gdi::Rect& r = link->regions().front();
             return gdi::Point{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
         },
         [&] {
             // The link is split around D, giving A > D > B, so D has one link on either side.
             EXPECT_EQ(d.incoming_link_ids().used(), 1);
             EXPECT_EQ(d.outgoing_link_ids().used(), 1);
         }},
        {{"unlink", 3, 3761, 1109},
         [&] { return centre(win, main.at("B").id()); },
         [&] { return empty_space; },
         [&] { EXPECT_EQ(main.at("B").incoming_link_ids().used(), 0); }},
        {{"attach", 4, 3760, 1107},
         [&] { return centre(win, free_ref->id()); },
         [&] { return centre(win, e.id()); },
         [&] { EXPECT_EQ(free_ref->attached_element_id(), e.id()); }},
        {{"detach", 5, 3759, 1108},
         [&] { return centre(win, held_ref.id()); },
         [&] { return empty_space; },
         [&] { EXPECT_EQ(held_ref.attached_element_id(), 0U); }},
        {{"into a decomposition", 7, 3757, 1101},
         [&] { return centre(win, e.id()); },
         [&] { return centre(win, main.at("C").id()); },
         [&] { EXPECT_EQ(diagram_of(e), decomposition->id()); }},
        {{"onto a junction", 8, 3763, 1103},
         [&] { return centre(win, d.id()); },
         [&] { return centre(win, main.at("I1").id()); },
         [&] { EXPECT_EQ(main.at("I1").incoming_link_ids().used(), 2); }},
    };
    for (const Row& row : rows) {
        // Brings the layout up to date after the previous drop, before from and to are worked out.
        paint(win);
        // Worked out once, so that the drag ends and the button is released at the same point.
        const gdi::Point to = row.to();
        drag(win, row.from(), to);
        expect_feedback(win, row.g);
        release(win, to);
        row.check();
        // Whatever the drop did, no tracking and no special cursor may be left for the next row.
        EXPECT_FALSE(win.display()->tracking()) << row.g.name;
        EXPECT_EQ(win.client().cursor_id(), IDC_ARROW) << row.g.name;
    }
}

// The same movement to y = 10 is made in a root diagram and in a decomposition. Only the second
// has a parent that can take the element.
TEST_F(Mouse_Test, near_the_top_of_a_decomposition_the_drag_goes_to_the_parent) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
    sub->set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&main.at("A")));
    Qx_Ref<Qx3_UOB> uob = project->create_uob("Inner");
    Qx_Ref<Qx3_Uob_Use> inner = project->create_uob_use(*uob, *sub, false);
    Scenario_Win& root_win = open(main.flow());
    const gdi::Point top{centre(root_win, main.at("B").id()).x, 10};
    // In the root diagram the top edge offers nothing.
    drag(root_win, centre(root_win, main.at("B").id()), top);
    // State 1 is the one tracking starts in, so the top edge has changed nothing.
    expect_feedback(root_win, {"root", 1, 0, 1045});
    release(root_win, top);

    // Opened directly on the decomposition, without a walk down from the root. The way to the
    // parent must be known all the same.
    Scenario_Win& win = open(*sub);
    EXPECT_FALSE(win.shows_root());
    drag(win, centre(win, inner->id()), {centre(win, inner->id()).x, 10});
    expect_feedback(win, {"to parent", 6, 3762, 1102});
    release(win, {centre(win, inner->id()).x, 10});
    // The element has changed its diagram and now belongs to the root flow.
    EXPECT_EQ(inner->diagram_id(), main.flow().id());
}

// With presentation mode on, empty space is a place to put an element, where the normal layout
// would unlink it or leave it alone.
TEST_F(Mouse_Test, in_presentation_mode_a_drop_on_an_empty_cell_places_the_element) {
    options().presentation_mode = true;
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    // 200 pixels straight down from B, in a row that holds no element.
    const gdi::Point to{centre(win, main.at("B").id()).x, centre(win, main.at("B").id()).y + 200};
    drag(win, centre(win, main.at("B").id()), to);
    expect_feedback(win, {"to cell", 9, 1200, 1046});
    release(win, to);
    // The row is now a stored position of B. The test asks only that it is below row 0, not which
    // row it is.
    EXPECT_GT(main.at("B").user_row(), 0);
}

// Tests both sides of the drag threshold: 12 pixels is still a click and 13 is a drag.
TEST_F(Mouse_Test, a_press_that_moves_less_than_an_eighth_of_an_inch_is_a_click) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    const gdi::Point a = centre(win, main.at("A").id());
    win.EvLButtonDown(kNoKeys, a);
    win.EvMouseMove(kNoKeys, {a.x + 12, a.y}); // 96 / 8 = 12: not past the threshold
    EXPECT_FALSE(win.display()->dragging());
    // Released after 12 pixels, the gesture counts as a click on A: it selects A and leaves the
    // link as it was.
    win.EvLButtonUp(kNoKeys, {a.x + 12, a.y});
    EXPECT_EQ(main.at("A").outgoing_link_ids().used(), 1);
    EXPECT_EQ(win.selection().single_id(), main.at("A").id());
    // A second click keeps it selected while pressed and deselects it on release.
    win.EvLButtonDown(kNoKeys, a);
    // The press alone cannot tell a click from the start of a drag, so a selected element is
    // deselected only on release.
    EXPECT_EQ(win.selection().single_id(), main.at("A").id());
    win.EvLButtonUp(kNoKeys, a);
    EXPECT_EQ(win.selection().count(), 0);
    // One more past the threshold is a drag.
    win.EvLButtonDown(kNoKeys, a);
    // 13 is greater than 96 / 8 = 12, so dragging starts with this move.
    win.EvMouseMove(kNoKeys, {a.x + 13, a.y});
    EXPECT_TRUE(win.display()->dragging());
    win.EvLButtonUp(kNoKeys, {a.x + 13, a.y});
}

// Draws a band around A and B that leaves C out, then follows the band until a later press removes
// it.
TEST_F(Mouse_Test, a_rubber_band_selects_what_lies_wholly_inside) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    const UI3_Drawable* a = win.display()->drawable_by_id(main.at("A").id());
    const UI3_Drawable* b = win.display()->drawable_by_id(main.at("B").id());
    // Both corners lie 5 pixels outside the frames, so A and B are wholly covered and not merely
    // touched.
    const gdi::Point from{a->frame().left - 5, a->frame().top - 5};
    const gdi::Point to{b->frame().right + 5, b->frame().bottom + 5};
    win.EvLButtonDown(kNoKeys, from);
    // The band exists from the press on, before the pointer has moved.
    ASSERT_NE(win.display()->rubber_band(), nullptr);
    win.EvMouseMove(kNoKeys, to);
    win.EvLButtonUp(kNoKeys, to);
    const Qx_Selection_Info& s = win.selection();
    EXPECT_TRUE(s.contains(main.at("A").id()));
    EXPECT_TRUE(s.contains(main.at("B").id()));
    EXPECT_FALSE(s.contains(main.at("C").id()));
    // The link A > B lies inside too.
    EXPECT_EQ(s.count(), 3);
    const Dgm3_Screen_Display& display = *win.display();
    // The selection's rectangle is snapped to the grid and not to the band. A and B fill columns 0
    // and 1 of row 0, so it runs from the left of column 0 to the left of column 2 and from the
    // top of row 0 to the top of row 1.
    EXPECT_EQ(s.left, display.column_left(0));
    EXPECT_EQ(s.right, display.column_left(2));
    EXPECT_EQ(s.top, display.row_top(0));
    EXPECT_EQ(s.bottom, display.row_top(1));
    // The band stays as the selection's frame until the next press.
    ASSERT_NE(win.display()->rubber_band(), nullptr);
    EXPECT_TRUE(win.display()->point_in_rubber_band(from.x + 10, from.y + 10));
    // A press on empty space clears the selection and begins a new band, which the release without
    // a move takes away again.
    win.EvLButtonDown(kNoKeys, empty_space);
    EXPECT_EQ(win.selection().count(), 0);
    win.EvLButtonUp(kNoKeys, empty_space);
    // A click without movement leaves no band.
    EXPECT_EQ(win.display()->rubber_band(), nullptr);
}

// Draws a band over empty space. The rectangle must then be zero and not keep the outline of the
// band.
TEST_F(Mouse_Test, a_band_that_selects_nothing_leaves_a_zero_rectangle) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    win.EvLButtonDown(kNoKeys, {600, 400});
    win.EvMouseMove(kNoKeys, {650, 450});
    win.EvLButtonUp(kNoKeys, {650, 450});
    EXPECT_EQ(win.selection().count(), 0);
    EXPECT_EQ(win.selection().left, 0);
    EXPECT_EQ(win.selection().right, 0);
}

// Checks the two delays of autoscroll with a clock moved by hand: 300 ms between steps and 25 ms
// after a step during which the band stands still.
TEST_F(Mouse_Test, the_band_follows_the_pointer_only_after_an_autoscroll_settles) {
    Flow_Builder& main = flow("Main");
    for (int i = 0; i < 30; ++i) {
        // F1 is the same junction in all the chains, so every round adds one more branch to it.
        main.chain("F1 P" + std::to_string(i)); // thirty branches, one row each
    }
    Scenario_Win& win = open(main.flow());
    int lo = 0;
    int hi = 0;
    win.client().GetScrollRange(SB_VERT, lo, hi);
    // Two steps of 2 units are made below, so the range has to reach further than 4 or the second
    // would be stopped by its end.
    ASSERT_GT(hi, 4) << "the flow must be taller than the window";
    win.EvLButtonDown(kNoKeys, {700, 100});
    win.EvMouseMove(kNoKeys, {720, 200});
    // Pointer below the window: one step of 2 units, then nothing until 300 ms have passed.
    win.client().set_test_cursor_pos(gdi::Point{720, client_height + 5});
    // Scrolling is done in idle time from the pointer's position, without a mouse move.
    win.IdleAction(0);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 2);
    // One millisecond short of the 300, so the idle call must leave the position at 2.
    clock.advance(299);
    win.IdleAction(0);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 2) << "a step asked for early is skipped";
    // Within 25 ms of the step the band ignores moves.
    const Rubber_Band before = *win.display()->rubber_band();
    // 299 + 1 = 300 ms since the first step, which allows the second one.
    clock.advance(1);
    win.IdleAction(0);
    EXPECT_EQ(win.client().GetScrollPos(SB_VERT), 4);
    // No time has passed since that step, so the move to 730 must leave the band's right edge
    // where it was.
    win.EvMouseMove(kNoKeys, {730, 300});
    EXPECT_EQ(win.display()->rubber_band()->right, before.right);
    clock.advance(25);
    win.EvMouseMove(kNoKeys, {730, 300});
    // The band is kept in diagram coordinates, so the scrolled distance is added to the pointer's
    // x. With the view's left at 0 the edge would be 730.
    EXPECT_EQ(win.display()->rubber_band()->right, 730 + win.display()->view().left);
    // Takes the pointer position set for the test away again before the gesture ends.
    win.client().set_test_cursor_pos(std::nullopt);
    win.EvLButtonUp(kNoKeys, {730, 300});
}

// Shift links, Ctrl toggles, and both together link in the opposite direction. All of this happens
// on the press, so these clicks need no release.
TEST_F(Mouse_Test, shift_and_control_clicks_link_and_toggle) {
    Flow_Builder& main = flow("Main");
    main.use("A");
    main.use("B");
    main.use("C");
    Scenario_Win& win = open(main.flow());
    const gdi::Point a = centre(win, main.at("A").id());
    const gdi::Point b = centre(win, main.at("B").id());
    const gdi::Point c = centre(win, main.at("C").id());
    // Shift with nothing selected does nothing.
    win.EvLButtonDown(MK_SHIFT, b);
    EXPECT_EQ(main.at("A").outgoing_link_ids().used(), 0);
    win.EvLButtonDown(kNoKeys, a);
    win.EvLButtonUp(kNoKeys, a);
    win.EvLButtonDown(MK_SHIFT, b);
    EXPECT_EQ(main.at("A").outgoing_link_ids().used(), 1) << "selected > clicked";
    // Shift+Ctrl: from the clicked element to the selected one.
    win.EvLButtonDown(MK_SHIFT | MK_CONTROL, c);
    // A is still selected after the first link, so the new link runs from C to A.
    EXPECT_EQ(main.at("C").outgoing_link_ids().used(), 1) << "clicked > selected";
    // Ctrl toggles: B joins, A leaves.
    win.EvLButtonDown(MK_CONTROL, b);
    EXPECT_EQ(win.selection().count(), 2);
    win.EvLButtonDown(MK_CONTROL, a);
    // With B added and A removed, B is the only element left.
    EXPECT_EQ(win.selection().single_id(), main.at("B").id());
}

// I1 already leads to B, so it is not simply given a second exit. The user is asked whether the
// link should run into the junction instead.
TEST_F(Mouse_Test, shift_click_from_a_fan_in_junction_with_an_exit_asks_first) {
    Flow_Builder& main = flow("Main");
    main.chain("I1 B");
    main.use("C");
    Scenario_Win& win = open(main.flow());
    const gdi::Point j = centre(win, main.at("I1").id());
    const gdi::Point c = centre(win, main.at("C").id());
    win.EvLButtonDown(kNoKeys, j);
    win.EvLButtonUp(kNoKeys, j);
    const char* question = "The selected fan-in junction has an outgoing link. Do you want to "
                           "create an incoming link to the junction?";
    // Each click asks anew, so an answer is given for each. No leaves the model alone, and Yes
    // creates the link from C to I1, against the usual direction from the selected element.
    driver.expect_message(question, IDNO);
    win.EvLButtonDown(MK_SHIFT, c);
    EXPECT_EQ(main.at("I1").incoming_link_ids().used(), 0);
    driver.expect_message(question, IDYES);
    win.EvLButtonDown(MK_SHIFT, c);
    EXPECT_EQ(main.at("I1").incoming_link_ids().used(), 1);
    EXPECT_EQ(main.at("C").outgoing_link_ids().used(), 1);
}

// Three referents lie on one host and only the top one can be clicked. Ctrl on it brings up the
// next, so that the lower ones can be reached.
TEST_F(Mouse_Test, ctrl_click_on_the_top_referent_of_a_stack_cycles_it) {
    Flow_Builder& main = flow("Main");
    main.use("A");
    Qx3_Referent& r1 = main.attach("R1", main.at("A"));
    Qx3_Referent& r2 = main.attach("R2", main.at("A"));
    Qx3_Referent& r3 = main.attach("R3", main.at("A"));
    (void)r1;
    Scenario_Win& win = open(main.flow());
    win.select_only(r3.id());
    const gdi::Point top = centre(win, r3.id());
    // The order R1, R2, R3 with R3 on top becomes R3, R1, R2 with R2 on top.
    win.EvLButtonDown(MK_CONTROL, top);
    // The top moved to the front; R2 is on top and selected, and the clicked R3 joins again.
    EXPECT_EQ(win.selection().count(), 2);
    EXPECT_TRUE(win.selection().contains(r2.id()));
    EXPECT_TRUE(win.selection().contains(r3.id()));
}

// Compares the reference count before and after the click. A reference left behind by the search
// for a stack would show up as a higher count.
TEST_F(Mouse_Test, ctrl_click_on_a_selected_element_that_is_no_referent_keeps_no_reference) {
    Flow_Builder& main = flow("Main");
    main.chain("A I1");
    Scenario_Win& win = open(main.flow());
    for (const char* name : {"A", "I1"}) {
        Qx3_Linkable& element = main.at(name);
        win.select_only(element.id());
        // Read after the element is selected, so that the click is the only thing between the two
        // readings.
        const int count = element.reference_count();
        // The click looks for a referent stack to cycle and finds the element is none.
        win.EvLButtonDown(MK_CONTROL, centre(win, element.id()));
        EXPECT_EQ(element.reference_count(), count) << name;
        // Apart from that search the click does what Ctrl does elsewhere: it takes the selected
        // element out of the selection.
        EXPECT_EQ(win.selection().count(), 0) << name;
    }
}

// Moves A by keyboard commands on the grid of presentation mode: blocked at the edge, past an
// occupied cell and into a free one.
TEST_F(Mouse_Test, alt_arrows_move_placed_elements_to_the_next_free_cell) {
    options().presentation_mode = true;
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    Qx3_Linkable& a = main.at("A");
    Qx3_Linkable& b = main.at("B");
    ASSERT_EQ(a.user_row(), 0);
    win.select_only(a.id());
    win.EvCommand(diagram_cmd::move_up, kCommandFromAccelerator);
    EXPECT_EQ(a.user_row(), 0) << "row 0 cannot go up";
    // With B in column 1, A would go from column 0 to column 2, since a cell holds one element.
    win.EvCommand(diagram_cmd::move_right, kCommandFromAccelerator);
    paint(win);
    EXPECT_EQ(a.user_column(), b.user_column() + 1) << "B's cell is skipped";
    win.EvCommand(diagram_cmd::move_down, kCommandFromAccelerator);
    paint(win);
    EXPECT_EQ(a.user_row(), 1);
    // Branch moves belong to the routed layout only.
    const int row = a.user_row();
    // The command arrives but has no effect in this mode, so A stays in the row it was moved to.
    win.EvCommand(diagram_cmd::branch_up, kCommandFromAccelerator);
    EXPECT_EQ(a.user_row(), row);
}

// A lies in the root flow and Inner in the decomposition of A, so a link between them would cross
// levels.
TEST_F(Mouse_Test, linking_elements_of_different_levels_is_refused) {
    Flow_Builder& main = flow("Main");
    main.use("A");
    Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
    sub->set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&main.at("A")));
    Qx_Ref<Qx3_UOB> uob = project->create_uob("Inner");
    Qx_Ref<Qx3_Uob_Use> inner = project->create_uob_use(*uob, *sub, false);
    Scenario_Win& win = open(main.flow());
    driver.expect_message("The source and destination occur on different diagram levels.", IDOK);
    // The link is requested by ids, so no click on Inner is needed. The message must come and no
    // link may be left on A.
    win.linking().link_elements(main.at("A").id(), inner->id());
    EXPECT_EQ(main.at("A").outgoing_link_ids().used(), 0);
}

} // namespace
