/*
 * Drives the swim-lane commands of a scenario window the way a user does, by right click, double
 * click and menu command, and checks the outcome twice: in the lane list saved with the flow and
 * in the lanes the window draws. A typical case builds the three-row flow, saves a lane list,
 * opens the window and then acts. Lanes must be saved before the window opens, or a relayout
 * requested afterwards, because saving tells the window nothing. Dialog scripts and expected
 * messages are queued before the command that brings them up. Painting follows each command, since
 * the drawn lanes are compared by index.
 */
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Glossary.h"
#include "options/ui/Edit_Swim_Lane_Dialog.h"
#include "options/ui/UI3_Disp_Swim_Lane_Dialog.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TMenu.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/UI3_Swim_Lane.h"

#include <QWidget>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// These four ids serve both directions: for horizontal lanes 493 and 494 read Up and Down, for
// vertical lanes Left and Right, and in both cases they move a lane one place towards the start or
// the end of its list.
constexpr unsigned kEdit = 492;
constexpr unsigned kUp = 493;
constexpr unsigned kDown = 494;
constexpr unsigned kDelete = 495;
// The two editors work on a whole list, one for each direction, and need no lane under the mouse.
constexpr unsigned kHorizontalEditor = 390;
constexpr unsigned kVerticalEditor = 394;

// The lane commands and editors of a scenario window in presentation mode, on a flow of three
// rows of one process each. Lanes are stored with height 300, which reads back as 1: a list
// written again shows it in its text even when nothing else changed.
class Lanes_Test : public Window_Test {
protected:
    // The base set-up comes first because the options belong to what it builds. Both options have
    // to be on: with either one off the lane editors are disabled.
    void SetUp() override {
        Window_Test::SetUp();
        options().presentation_mode = true;
        options().swim_lanes = true;
    }
    // The chooser is static and would outlive the test. right_click() installs one that refers to
    // its own local variables, so none may be left behind for the next test.
    void TearDown() override {
        TClient_Area::set_popup_chooser(nullptr);
        Window_Test::TearDown();
    }

    // Puts A, B and C in user rows 0, 1 and 2 of column 0, one below the other, so that up to
    // three horizontal lanes have a row each.
    Qx3_Process_Flow& three_rows() {
        Flow_Builder& main = flow("Main");
        main.chain("A B C");
        int row = 0;
        for (const char* name : {"A", "B", "C"}) {
            main.at(name).set_user_row(row++);
            main.at(name).set_user_column(0);
        }
        return main.flow();
    }
    // Replaces the whole list of one direction and saves it. The flag has to select the list, the
    // direction of each new lane and the save call alike. An open window keeps drawing its old
    // lanes until it is asked for a relayout.
    void store(Qx3_Process_Flow& flow, const std::vector<std::string>& labels,
               bool vertical = false) {
        auto lanes = vertical ? flow.vert_swim_lanes() : flow.swim_lanes();
        lanes->clear();
        for (const std::string& label : labels) {
            lanes->append(new Qx3_Swim_Lane(label.c_str(), 300, vertical));
        }
        vertical ? flow.save_vert_swim_lanes(*project, *lanes)
                 : flow.save_swim_lanes(*project, *lanes);
    }
    // Answers the saved text itself instead of the lanes read from it, so a rewrite that leaves
    // stored() equal can still be seen. A flow without the glossary gives an empty string, the
    // same as an empty text.
    static std::string lane_text(Qx3_Process_Flow& flow, bool vertical = false) {
        Qx_Ref<Qx_Glossary> glossary =
            flow.find_value_glossary(vertical ? "@Swim Lane Vert Info" : "@Swim Lane Info");
        return glossary ? std::string(glossary->text()) : std::string();
    }
    // Label and height of each stored lane, in order.
    static std::vector<std::pair<std::string, int>> stored(Qx3_Process_Flow& flow,
                                                           bool vertical = false) {
        // Asks the flow for the list on each call, so the answer follows the last save and not
        // what the window has drawn.
        std::vector<std::pair<std::string, int>> out;
        const auto lanes = vertical ? flow.vert_swim_lanes() : flow.swim_lanes();
        for (int i = 0; i < lanes->count(); ++i) {
            out.emplace_back(lanes->item_at(i)->label, lanes->item_at(i)->lane_height);
        }
        return out;
    }
    // The middle of the drawn label of the index-th lane, in client coordinates.
    static gdi::Point label_of(Diagram3_Win& win, int index) {
        const UI3_Swim_Lane* lane = win.display()->lanes().at(index);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the null lane is handled separately, with the point 0,0 as the answer.
        EXPECT_NE(lane, nullptr) << index;
        if (lane == nullptr) {
            return {};
        }
        // The label's rectangle is in diagram coordinates, and the view's corner is subtracted to
        // get client ones. A label from 10 to 50 with the view starting at 20 gives 30 - 20 = 10.
        const gdi::Rect& r = lane->text_rect();
        const gdi::Rect& view = win.display()->view();
        return {(r.left + r.right) / 2 - view.left, (r.top + r.bottom) / 2 - view.top};
    }
    // Right-clicks the index-th drawn lane and answers the commands its pop-up offers; the
    // chooser picks `choice` (0: none).
    std::vector<unsigned> right_click(Scenario_Win& win, int index, unsigned choice = 0) {
        std::vector<unsigned> offered;
        // Grayed items are not in the list handed to the chooser, so the ids collected are the
        // commands a user could pick.
        TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
            for (const auto& item : items) {
                offered.push_back(item.id);
            }
            return choice;
        });
        win.client().widget()->setFocus();
        win.EvRButtonDown(0, label_of(win, index));
        // The pop-up is answered within EvRButtonDown, so the chooser can go before posted
        // messages are delivered. It must go before the return, because it refers to `offered` and
        // `choice`.
        TClient_Area::set_popup_chooser(nullptr);
        // Posted work is done first and painted second, so that callers can compare both the saved
        // list and the drawn lanes right away.
        win_app::deliver_posted();
        paint(win);
        return offered;
    }
};

// The same pop-up serves one click after another, so the rows return to the first lane and then to
// the middle one: a move grayed for an end of the list must be available again for the next lane.
TEST_F(Lanes_Test, the_pop_up_grays_the_moves_at_the_ends_of_the_list) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"Sales", "Stores", "Plant"});
    Scenario_Win& win = open(main);
    ASSERT_EQ(win.display()->lanes().count(), 3);
    struct Row {
        const char* name;
        int lane;
        std::vector<unsigned> offered;
    };
    const std::vector<Row> rows = {
        {"first", 0, {kEdit, kDown, kDelete}},
        {"middle", 1, {kEdit, kUp, kDown, kDelete}},
        {"last", 2, {kEdit, kUp, kDelete}},
        {"first again", 0, {kEdit, kDown, kDelete}},
        {"middle right after the first", 1, {kEdit, kUp, kDown, kDelete}},
    };
    // No command is chosen here, so the list stays as it was and the rows do not influence each
    // other.
    for (const Row& row : rows) {
        EXPECT_EQ(right_click(win, row.lane), row.offered) << row.name;
    }
    // The last click was on the middle lane, so neither move carries a gray mark in the dump.
    EXPECT_EQ(win.popup_commands().popup(diagram_popup::horizontal_lane)->dump(),
              "492 &Edit Swim Lane...\n493 Move &Up\n494 Move &Down\n-\n"
              "495 &Delete Swim Lane...\n");

    // A single lane is first and last at once, which takes away both moves. The relayout is needed
    // because store() writes to the flow alone.
    store(main, {"Only"});
    win.request_relayout();
    paint(win);
    EXPECT_EQ(right_click(win, 0), (std::vector<unsigned>{kEdit, kDelete})) << "only lane";
}

// The vertical pop-up uses the same command ids under other captions. Moving the second lane with
// kUp takes it to the left, so West, East becomes East, West.
TEST_F(Lanes_Test, a_vertical_lane_has_its_own_pop_up) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"West", "East"}, true);
    Scenario_Win& win = open(main);
    ASSERT_EQ(win.display()->lanes().count(), 2);
    EXPECT_EQ(right_click(win, 1, kUp), (std::vector<unsigned>{kEdit, kUp, kDelete}));
    // The dump is taken after the move, yet still shows the state set for the click: East was last
    // then, so Move Right is grayed.
    EXPECT_EQ(win.popup_commands().popup(diagram_popup::vertical_lane)->dump(),
              "492 &Edit Swim Lane...\n493 Move &Left\n494 Move &Right [grayed]\n-\n"
              "495 &Delete Swim Lane...\n");
    EXPECT_EQ(stored(main, true),
              (std::vector<std::pair<std::string, int>>{{"East", 1}, {"West", 1}}));
    // Once the command has run the window forgets the lane that was hit.
    EXPECT_EQ(win.hit_lane(), nullptr);
}

// The window looks a lane up by its label, so two lanes of the same name are told apart here by
// their heights, 1 and 2. store() would give both the same height, hence the list is built by
// hand.
TEST_F(Lanes_Test, moves_act_on_the_first_lane_of_the_label_and_show_at_once) {
    Qx3_Process_Flow& main = three_rows();
    auto lanes = main.swim_lanes();
    lanes->append(new Qx3_Swim_Lane("Sales", 1, false));
    lanes->append(new Qx3_Swim_Lane("Stores", 1, false));
    lanes->append(new Qx3_Swim_Lane("Sales", 2, false));
    main.save_swim_lanes(*project, *lanes);
    Scenario_Win& win = open(main);
    // The second "Sales" is clicked; the first one is found and moved.
    EXPECT_EQ(right_click(win, 2), (std::vector<unsigned>{kEdit, kDown, kDelete}))
        << "the pop-up of the lane found, the first of the list";
    // Read after a right click that has already painted, so a higher count later on comes from the
    // move.
    const int routings = win.routings();
    // The click is on index 2 but the lane at index 0 moves: Sales 1, Stores 1, Sales 2 becomes
    // Stores 1, Sales 1, Sales 2.
    right_click(win, 2, kDown);
    EXPECT_EQ(stored(main), (std::vector<std::pair<std::string, int>>{
                                {"Stores", 1}, {"Sales", 1}, {"Sales", 2}}));
    EXPECT_GT(win.routings(), routings) << "the window routes again at once";
    EXPECT_EQ(win.display()->lanes().at(0)->name(), "Stores");

    // The last lane cannot go further down; the first cannot go up.
    const std::string before = lane_text(main);
    // The move before this one used up the lane that was hit, so the command has no lane to act on
    // and does not even write the list again.
    win.EvCommand(kUp, kCommandFromMenu); // no lane hit: nothing
    EXPECT_EQ(lane_text(main), before);
}

TEST_F(Lanes_Test, edit_writes_the_list_also_after_cancel) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"Sales", "Stores"});
    Scenario_Win& win = open(main);
    const std::string before = lane_text(main);
    // The script is queued first because it plays inside the right click, while the dialog is
    // open.
    driver.script(UI3_Disp_Swim_Lane_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(UI3_Disp_Swim_Lane_Dialog::kNameId, "not taken");
        p.click(IDCANCEL);
    });
    right_click(win, 1, kEdit);
    // The comparison needs the raw text: the height 300 is replaced by the 1 it reads back as,
    // while stored() gives the same pairs before and after.
    EXPECT_NE(lane_text(main), before) << "the list is written again after Cancel";
    EXPECT_EQ(stored(main),
              (std::vector<std::pair<std::string, int>>{{"Sales", 1}, {"Stores", 1}}));

    driver.script(UI3_Disp_Swim_Lane_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(UI3_Disp_Swim_Lane_Dialog::kNameId, "Office");
        p.type(UI3_Disp_Swim_Lane_Dialog::kHeightId, "2");
        p.click(IDOK);
    });
    right_click(win, 1, kEdit);
    EXPECT_EQ(stored(main),
              (std::vector<std::pair<std::string, int>>{{"Sales", 1}, {"Office", 2}}));
    EXPECT_EQ(win.display()->lanes().at(1)->name(), "Office");
}

TEST_F(Lanes_Test, a_double_click_on_the_label_edits_the_lane) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"Sales", "Stores"});
    Scenario_Win& win = open(main);
    driver.script(UI3_Disp_Swim_Lane_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(UI3_Disp_Swim_Lane_Dialog::kNameId), "Sales");
        p.type(UI3_Disp_Swim_Lane_Dialog::kNameId, "Stock");
        p.click(IDOK);
    });
    // The point is taken once, before the first button message, so the three messages hit the same
    // spot even if the window paints in between.
    const gdi::Point label = label_of(win, 0);
    win.EvLButtonDown(0, label);
    win.EvLButtonUp(0, label);
    win.EvLButtonDblClk(0, label);
    win_app::deliver_posted();
    paint(win);
    // One dialog in the list means that the single click opened none and the double click opened
    // exactly one.
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{UI3_Disp_Swim_Lane_Dialog::kResourceId}));
    EXPECT_EQ(stored(main),
              (std::vector<std::pair<std::string, int>>{{"Stock", 1}, {"Stores", 1}}));
    EXPECT_EQ(win.hit_lane(), nullptr);
}

// The answer No must leave even the raw text alone, unlike Cancel in the edit dialog, which writes
// the list again. Yes removes the lane from the flow and from the display.
TEST_F(Lanes_Test, delete_asks_first) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"Sales", "Stores"});
    Scenario_Win& win = open(main);
    const std::string before = lane_text(main);
    driver.expect_message("Delete Swim Lane: Sales", IDNO);
    right_click(win, 0, kDelete);
    EXPECT_EQ(lane_text(main), before);
    driver.expect_message("Delete Swim Lane: Sales", IDYES);
    right_click(win, 0, kDelete);
    EXPECT_EQ(stored(main), (std::vector<std::pair<std::string, int>>{{"Stores", 1}}));
    EXPECT_EQ(win.display()->lanes().count(), 1);
    EXPECT_EQ(main.uob_use_ids().used(), 3) << "the elements stay";
}

TEST_F(Lanes_Test, the_lane_editors_need_presentation_mode_and_lanes) {
    Qx3_Process_Flow& main = three_rows();
    store(main, {"Sales"});
    Scenario_Win& win = open(main);
    // Asks the window through a fresh enabler each time, so the answer reflects the options at
    // that moment.
    auto enabled = [&](unsigned id) {
        TCommandEnabler enabler(id);
        win.CommandEnable(enabler);
        return enabler.enabled();
    };
    // Each option is switched off while the other is on, so both are shown to be required. They
    // are put back before the next id is asked about.
    for (const unsigned id : {kHorizontalEditor, kVerticalEditor}) {
        EXPECT_TRUE(enabled(id)) << id;
        options().swim_lanes = false;
        EXPECT_FALSE(enabled(id)) << id;
        options().swim_lanes = true;
        options().presentation_mode = false;
        EXPECT_FALSE(enabled(id)) << id;
        options().presentation_mode = true;
    }
    // Done without a change routes nothing; a new lane is drawn at once.
    driver.script(Edit_Swim_Lane_Dialog::horizontal_resource,
                  [](Dialog_Player& p) { p.click(IDOK); });
    // The count also serves the second editor below: the check after the first one proves it has
    // not changed in between.
    int routings = win.routings();
    win.EvCommand(kHorizontalEditor, kCommandFromMenu);
    paint(win);
    EXPECT_EQ(win.routings(), routings);
    // The name is typed and Create clicked before OK, since Create is what turns the typed name
    // into a lane. The lane gets height 1 without one being entered.
    driver.script(Edit_Swim_Lane_Dialog::vertical_resource, [](Dialog_Player& p) {
        p.type(Edit_Swim_Lane_Dialog::kNewNameId, "West");
        p.click(Edit_Swim_Lane_Dialog::kCreateId);
        p.click(IDOK);
    });
    win.EvCommand(kVerticalEditor, kCommandFromMenu);
    paint(win);
    EXPECT_GT(win.routings(), routings);
    EXPECT_EQ(stored(main, true), (std::vector<std::pair<std::string, int>>{{"West", 1}}));
    // The display holds lanes of both directions in one list: Sales across and the new West down.
    EXPECT_EQ(win.display()->lanes().count(), 2);
}

// The toolbar's swim-lane toggle, only in presentation mode.
TEST_F(Lanes_Test, the_swim_lane_toggle_needs_presentation_mode) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    options().presentation_mode = false;
    EXPECT_FALSE(is_enabled(win, scenario_cmd::swim_lanes));
    options().presentation_mode = true;
    EXPECT_TRUE(is_enabled(win, scenario_cmd::swim_lanes));
    // The current value is remembered so that the menu command is checked as a flip and the direct
    // call as the flip back.
    const bool lanes = options().swim_lanes;
    run_command(win, scenario_cmd::swim_lanes, kCommandFromMenu);
    EXPECT_EQ(options().swim_lanes, !lanes);
    win.swim_lane_commands().toggle_swim_lanes();
    EXPECT_EQ(options().swim_lanes, lanes);
    options().presentation_mode = false;
}

} // namespace
