/*
 * Tests what the diagram windows share: zoom and font commands, scrolling, routing, titles,
 * messages from other windows, help and the summary dialog. Each test builds a small flow, opens
 * it in a scenario window and calls the window's handlers directly, then reads the options, the
 * scroll bars or the counters the window keeps. Those counters only grow, so a test either knows
 * the total at each step or takes a reading first and compares with it. Zoom and font size live in
 * the user options and not in the window, which is why the tests set them there between commands.
 */
#include "dialogs/Diagram_Summary_Dialog.h"
#include "shell/UI_Status_Bar.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QMdiSubWindow>
#include <QWidget>

namespace {

class Win_Test : public Window_Test {
protected:
    // Also fails when the window does not handle the id at all; otherwise an unknown command could
    // pass for a greyed one.
    bool enabled(Diagram3_Win& win, unsigned id) {
        TCommandEnabler enabler(id);
        win.CommandEnable(enabler);
        EXPECT_TRUE(enabler.handled()) << id;
        return enabler.enabled();
    }
};

TEST_F(Win_Test, zoom_walks_the_listed_factors_and_greys_at_the_ends) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    struct Row {
        float from;
        float shrunk; // after Shrink (341)
        float blown;  // after Blow-up (340)
    };
    // The factor divides, so Shrink raises it and Blow-up lowers it: from 2 they lead to 3 and
    // 1.5. At 1 and 10 the command that would leave the list changes nothing.
    const std::vector<Row> rows = {
        {1.0F, 1.5F, 1.0F},   {1.5F, 2.0F, 1.0F}, {2.0F, 3.0F, 1.5F},
        {3.0F, 4.0F, 2.0F},   {4.0F, 5.0F, 3.0F}, {5.0F, 10.0F, 4.0F},
        {10.0F, 10.0F, 5.0F}, {7.0F, 8.0F, 6.0F}, // outside the list: a step of 1 either way
    };
    for (const Row& row : rows) {
        options().zoom = row.from;
        // Each end greys one command only: Blow-up at 1 and Shrink at 10. The factor 7, though not
        // listed, greys neither.
        EXPECT_EQ(enabled(win, diagram_cmd::zoom_in), row.from != 1.0F) << row.from;
        EXPECT_EQ(enabled(win, diagram_cmd::zoom_out), row.from != 10.0F) << row.from;
        win.EvCommand(diagram_cmd::zoom_out, kCommandFromMenu);
        EXPECT_EQ(options().zoom, row.shrunk) << row.from;
        // The command before moved the option, so the start is restored for the opposite
        // direction.
        options().zoom = row.from;
        win.EvCommand(diagram_cmd::zoom_in, kCommandFromMenu);
        EXPECT_EQ(options().zoom, row.blown) << row.from;
    }
}

TEST_F(Win_Test, font_size_moves_in_steps_of_two_within_four_and_eighteen) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    struct Row {
        int from;
        int larger;
        int smaller;
        bool can_grow;
        bool can_shrink;
    };
    // The limit is compared with the size before the step and not after it, so 17 still grows to
    // 19 and 5 still shrinks to 3. At 18 growing has no effect, nor has shrinking at 4 or at 3,
    // which already lies below the limit.
    const std::vector<Row> rows = {
        {10, 12, 8, true, true}, {18, 18, 16, false, true}, {17, 19, 15, true, true},
        {4, 6, 4, true, false},  {5, 7, 3, true, true},     {3, 5, 3, true, false},
    };
    for (const Row& row : rows) {
        options().screen_font_size = row.from;
        EXPECT_EQ(enabled(win, diagram_cmd::font_larger), row.can_grow) << row.from;
        EXPECT_EQ(enabled(win, diagram_cmd::font_smaller), row.can_shrink) << row.from;
        win.EvCommand(diagram_cmd::font_larger, kCommandFromMenu);
        EXPECT_EQ(options().screen_font_size, row.larger) << row.from;
        options().screen_font_size = row.from;
        win.EvCommand(diagram_cmd::font_smaller, kCommandFromMenu);
        EXPECT_EQ(options().screen_font_size, row.smaller) << row.from;
    }
}

TEST_F(Win_Test, only_commands_and_layout_options_route_again) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    Scenario_Win& win = open(main.flow());
    // Opening has already laid the window out once; the totals in the table count from here.
    EXPECT_EQ(win.routings(), 1);
    EXPECT_EQ(win.rebuilds(), 1);
    struct Step {
        const char* name;
        std::function<void()> act;
        int routings;
        int rebuilds;
    };
    // Each row gives running totals and acts on the state the row before left, so a row added or
    // moved shifts the numbers of all after it. Custom display rebuilds the drawing on the routes
    // it has, 1 and 2, while a refresh does both, 2 and 3. The last row changes the option without
    // telling the window, which must notice it when it paints.
    const std::vector<Step> steps = {
        {"repaint", [] {}, 1, 1},
        {"zoom", [&] { win.EvCommand(diagram_cmd::zoom_out, kCommandFromMenu); }, 1, 1},
        {"font", [&] { win.EvCommand(diagram_cmd::font_larger, kCommandFromMenu); }, 1, 1},
        {"scroll", [&] { win.EvKeyDown(VK_DOWN, 1, 0); }, 1, 1},
        {"select", [&] { win.select_only(main.at("B").id()); }, 1, 1},
        {"custom display", [&] { win.EvCommand(diagram_cmd::custom_display, kCommandFromMenu); }, 1,
         2},
        {"refresh", [&] { win.SendMessage(frame_msg::refresh_view); }, 2, 3},
        {"presentation mode",
         [&] { win.EvCommand(diagram_cmd::presentation_mode, kCommandFromMenu); }, 3, 4},
        {"presentation mode changed elsewhere", [&] { options().presentation_mode = false; }, 4, 5},
    };
    for (const Step& step : steps) {
        step.act();
        // The work may wait until the window paints, so the counters are read only after a paint.
        paint(win);
        EXPECT_EQ(win.routings(), step.routings) << step.name;
        EXPECT_EQ(win.rebuilds(), step.rebuilds) << step.name;
    }
    // B was selected in the fifth row, and three routings have followed since.
    EXPECT_EQ(win.selection().single_id(), main.at("B").id()) << "the selection survives routing";
}

TEST_F(Win_Test, keys_and_bars_scroll_in_half_inch_units_and_thumb_tracking_is_ignored) {
    Flow_Builder& main = flow("Main");
    // Chains long enough that the diagram stands well over two windows wide: a page scroll
    // must not meet the end of the range.
    for (int i = 0; i < 40; ++i) {
        std::string chain;
        for (int step = 0; step < 24; ++step) {
            // Chain 0 reads "A0 B0 C0" and so on up to "X0"; the number keeps the names of the 40
            // chains apart.
            chain += (step == 0 ? "" : " ") + std::string(1, static_cast<char>('A' + step)) +
                     std::to_string(i);
        }
        main.chain(chain);
    }
    Scenario_Win& win = open(main.flow());
    TClient_Area& area = win.client();
    EXPECT_EQ(win.display()->scroll_unit_x(), 48);
    // A page is counted in whole scroll units, rounded down: a client width of 640 would give 616
    // / 48 = 12.
    EXPECT_EQ(win.display()->page_units(false), (client_width - 24) / 48);
    int lo = 0;
    int hi = 0;
    area.GetScrollRange(SB_HORZ, lo, hi);
    // The positions used below, up to 3, must lie inside the range, or clamping would hide a wrong
    // step.
    ASSERT_GT(hi, 4);
    win.EvKeyDown(VK_RIGHT, 1, 0);
    EXPECT_EQ(area.GetScrollPos(SB_HORZ), 1);
    ASSERT_FALSE(area.scrolls().empty());
    // The view moves right, so the picture moves left and the distance is negative.
    EXPECT_EQ(area.scrolls().back().dx, -48) << "a small scroll moves the picture";
    // With Ctrl the same key moves by a page instead of one unit.
    win.EvKeyDown(VK_RIGHT, 1, MK_CONTROL);
    EXPECT_EQ(area.GetScrollPos(SB_HORZ), 1 + win.display()->page_units(false));
    win.EvKeyDown(VK_LEFT, 1, 0);
    win.EvHScroll(SB_THUMBTRACK, 0);
    // One unit and a page to the right, less one unit to the left, leaves exactly a page. The
    // tracking message asked for position 0 and must not have changed that.
    EXPECT_EQ(area.GetScrollPos(SB_HORZ), win.display()->page_units(false));
    win.EvHScroll(SB_THUMBPOSITION, 3);
    EXPECT_EQ(area.GetScrollPos(SB_HORZ), 3);
    win.EvHScroll(SB_THUMBPOSITION, hi + 50);
    EXPECT_EQ(area.GetScrollPos(SB_HORZ), hi) << "clamped to the range";
    // Already at the top, a line up stays at 0 and does not go negative.
    win.EvVScroll(SB_LINEUP, 0);
    EXPECT_EQ(area.GetScrollPos(SB_VERT), 0);
    paint(win);
    // Positions count scroll units while the view is in pixels, hence the factor 48.
    EXPECT_EQ(win.display()->view().left, hi * 48);
    EXPECT_FALSE(win.EvKeyDown('P', 1, 0)) << "other keys go on to the accelerators";
}

// Scrolled to its end, a diagram shows its last column or row with a margin of half an inch
// after it, not a window's width of nothing; one that fits does not scroll.
TEST_F(Win_Test, scroll_ranges_end_a_margin_past_the_diagram) {
    Flow_Builder& wide = flow("Wide");
    wide.chain("A B C D E F G H I J K L M N O P Q R S T U V W X Y Z");
    for (int i = 0; i < 30; ++i) {
        wide.chain("A Branch" + std::to_string(i));
    }
    Flow_Builder& small = flow("Small");
    small.chain("One Two");
    constexpr int kMargin = 48; // half an inch at 96 dots an inch, one scroll step
    for (Flow_Builder* f : {&wide, &small}) {
        SCOPED_TRACE(f == &wide ? "wide" : "small");
        Scenario_Win& win = open(f->flow());
        TClient_Area& area = win.client();
        // The three arrays run in step: index 0 is the width with the horizontal bar, index 1 the
        // height with the vertical one.
        const int content[2] = {win.display()->diagram_width(), win.display()->diagram_height()};
        const int client[2] = {client_width, client_height};
        const int bars[2] = {SB_HORZ, SB_VERT};
        for (int i = 0; i < 2; ++i) {
            int lo = 0;
            int hi = 0;
            area.GetScrollRange(bars[i], lo, hi);
            EXPECT_EQ(lo, 0);
            // The margin counts as part of the content, so a diagram that fits only without its
            // margin still scrolls.
            if (content[i] + kMargin <= client[i]) {
                EXPECT_EQ(hi, 0) << "bar " << i;
                continue;
            }
            // The far edge of the view at the last position, and one step before it.
            const int far_edge = hi * kMargin + client[i];
            // Together these two lines demand the smallest range that shows the margin. For a
            // content of 1000 and a client of 640 the edge must reach 1048: position 9 gives 1072,
            // position 8 only 1024, so the range ends at 9.
            EXPECT_GE(far_edge, content[i] + kMargin) << "bar " << i;
            EXPECT_LT(far_edge - kMargin, content[i] + kMargin) << "bar " << i;
        }
    }
}

TEST_F(Win_Test, title_and_selection_text_follow_the_shown_diagram) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    EXPECT_EQ(win.title(), "Scenario: Main");
    EXPECT_EQ(win.sub_window()->windowTitle().toStdString(), "Scenario: Main");
    EXPECT_EQ(frame->status_bar()->view_text(), "Scenario: Main");
    // Read after the first title is written, so only a further write would raise it.
    const int changes = win.title_changes();
    paint(win);
    EXPECT_EQ(win.title_changes(), changes) << "an unchanged title is not written again";
    win.select_only(main.at("A").id());
    EXPECT_EQ(frame->status_bar()->selection_text(), "A [Process-Occurrence]");
    // Ctrl adds B to the selection and keeps A, which makes two; a plain text for one element no
    // longer fits.
    win.EvLButtonDown(MK_CONTROL, centre(win, main.at("B").id()));
    EXPECT_EQ(frame->status_bar()->selection_text(), "[ Multiple Items Selected ]");
    EXPECT_EQ(win.window_kind(), window_kind::scenario);
    EXPECT_EQ(win.component_id(), main.flow().id());
}

TEST_F(Win_Test, a_decomposition_window_has_its_number_prefix_and_history) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
    // The parent is set before the window opens, as it decides between the titles "Decomp" and
    // "Scenario" and leads from the sub-flow up to its root, Main.
    sub->set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&main.at("A")));
    Scenario_Win& win = open(*sub);
    EXPECT_EQ(win.title(), "Decomp: Sub");
    EXPECT_FALSE(win.number_prefix().empty());
    EXPECT_EQ(win.display()->number_prefix(), win.number_prefix());
    EXPECT_EQ(win.root_diagram().id(), main.flow().id());
    EXPECT_EQ(win.navigation().history_depth(), 1);
}

TEST_F(Win_Test, messages_of_the_other_windows) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    main.use("C");
    Scenario_Win& win = open(main.flow());
    // The element's id travels in the last parameter, the first being 0, as in the two messages
    // below.
    win.SendMessage(diagram_msg::select_by_id, 0, static_cast<LPARAM>(main.at("B").id()));
    EXPECT_EQ(win.selection().single_id(), main.at("B").id());
    // The link starts at the element selected by the message before, so the order matters. B ends
    // its chain and had no outgoing link, which makes this the first.
    win.SendMessage(diagram_msg::link_with_selected, 0, static_cast<LPARAM>(main.at("C").id()));
    EXPECT_EQ(main.at("B").outgoing_link_ids().used(), 1);
    // Taken after the selection and the link, whose own repaints would otherwise satisfy the
    // check.
    const int before = win.client().invalidations();
    win.SendMessage(diagram_msg::scroll_into_view, 0, static_cast<LPARAM>(main.at("C").id()));
    EXPECT_GT(win.client().invalidations(), before);
}

TEST_F(Win_Test, help_asks_for_the_element_topic_only_with_one_selected) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    // False means not handled, which lets the frame answer with its own help; with one element
    // selected the window handles the command itself.
    EXPECT_FALSE(win.EvCommand(diagram_cmd::help, kCommandFromMenu)) << "on to the frame";
    win.select_only(main.at("A").id());
    EXPECT_TRUE(win.EvCommand(diagram_cmd::help, kCommandFromMenu));
}

// Diagram Summary edits the shown diagram; the window repaints only after a change.
TEST_F(Win_Test, diagram_summary_edits_the_shown_diagram) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    EXPECT_TRUE(enabled(win, diagram_cmd::diagram_summary));
    const int before = win.client().invalidations();
    driver.script(Diagram_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Scenario Summary");
        p.click(IDOK);
    });
    EXPECT_TRUE(win.EvCommand(diagram_cmd::diagram_summary, kCommandFromMenu));
    // OK with nothing edited must leave the count where it was, so the same reading serves for the
    // second dialog too.
    EXPECT_EQ(win.client().invalidations(), before);
    driver.script(Diagram_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        // Typing replaces the name that stood in the field: the flow ends up as "Assembly", with
        // nothing of "Main" left.
        p.type(Diagram_Summary_Dialog::kNameId, "Assembly");
        p.click(IDOK);
    });
    EXPECT_TRUE(win.EvCommand(diagram_cmd::diagram_summary, kCommandFromMenu));
    EXPECT_EQ(main.flow().name(), "Assembly");
    EXPECT_GT(win.client().invalidations(), before);
}

} // namespace
