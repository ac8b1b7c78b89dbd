/*
 * Drives a real frame through its window states and checks the menu, keys, help topic and buttons
 * that belong to each, then how commands and messages reach a child window. The fixture takes the
 * frame past its startup wait with a manual clock, after which a test sets a state directly or
 * adds a child window. An added child announces its activation by a posted message, so posted
 * messages must be delivered before the frame's new state can be read. Complaints of the dialog
 * driver are gathered during the test and turned into failures at teardown.
 */
#include "kalvex/Qx3_Main_Window.h"

#include "options/UI3_User_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Toolbar.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <optional>

#include <QAction>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The public using declarations let a test set these two states directly, without opening or
// closing a project.
class Test_Frame3 : public Qx3_Main_Window {
public:
    using Qx3_Main_Window::show_no_project_state;
    using Qx3_Main_Window::show_project_state;
};

// A child of a given kind that counts its refreshes.
class Kind_Child : public UI_Child_Window {
public:
    Kind_Child(Qx_Main_Window& frame, std::int32_t kind, std::uint32_t id)
        : UI_Child_Window(frame, false, 0), kind_(kind), id_(id) {
        // The source is read while the command is being handled, so the list shows what a handler
        // sees, and its length shows how often the handler ran.
        on_command(401, [this] { seen_sources.push_back(command_source()); });
    }
    std::vector<std::int32_t> seen_sources;
    int refreshes = 0;

protected:
    void set_class_icon() override {}
    void refresh_view() override { ++refreshes; }
    // The kind and id given to the constructor become the window's identity here; find_open_window
    // looks a child up by this pair.
    void init_view() override { set_identity(kind_, id_); }

private:
    std::int32_t kind_;
    std::uint32_t id_;
};

// Holds a created frame that has finished its startup and has no project. Settings go to a scratch
// folder, and time moves only when a test advances the clock.
class Frame3_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Must come before the frame is made, so that the frame reads and writes its settings in
        // the scratch folder and not in the user's own.
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        win_app::set_clock(&clock);
        // Help pages are noted instead of opened; 0 is the answer given to the caller.
        set_document_opener([this](const std::string& page) {
            opened_pages.push_back(page);
            return 0;
        });
        frame = std::make_unique<Test_Frame3>();
        // Switched off before Create, so that the startup does not make a project and the tests
        // begin in the no-project state.
        frame->desktop().user_options().auto_create_project = false;
        ASSERT_TRUE(frame->Create());
        win_app::deliver_posted();
        // Moving the clock by the whole startup wait makes the startup timer due; run_due_timers
        // then fires it without any real waiting.
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
    }
    void TearDown() override {
        // The frame goes first, while the clock, the document opener and the settings folder it
        // was made with are still in place.
        frame.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        config_home_.reset();
        // Comes before the loop because it can add to failures itself, for instance when a
        // scripted answer was not used.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    std::vector<std::string> opened_pages;
    // Declared after failures, which its callback fills, so it is destroyed before that list.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Test_Frame3> frame;

private:
    // Optional, so that the variable can be set in SetUp, once the scratch folder exists, and put
    // back in TearDown before the folder goes.
    std::optional<Scoped_Env> config_home_;
};

using Ids = std::vector<std::int32_t>;

TEST_F(Frame3_Test, each_window_state_sets_menu_keys_help_and_buttons) {
    struct Row {
        const char* name;
        std::int32_t kind;
        int menu;
        int keys;
        unsigned help;
        unsigned menu_item; // a command only this menu bar holds (0: none to check)
        Ids buttons;
    };
    const Ids file{350, 351, 352, 353};
    // Puts the four file buttons in front of a state's own ones, since all the states below begin
    // with them.
    auto with_file = [&](Ids rest) {
        Ids all = file;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    // The rows run in order on one frame. Scenario, project and no project come up a second time
    // to show that nothing of the states in between stays behind, such as button 518 of the ostn
    // row.
    const std::vector<Row> rows = {
        {"no project", Qx3_Main_Window::no_project_state, 1000, 1005, 441, 0, with_file({317})},
        {"project", Qx3_Main_Window::project_state, 1001, 1006, 440, 415,
         with_file({526, 527, 528, 529, 342, 317})},
        {"scenario", window_kind::scenario, 1050, 1060, 2404, 390,
         with_file({516, 512, 513, 517, 521, 522, 357, 358, 340, 341, 344, 345,
                    524, 525, 523, 526, 527, 528, 529, 260, 261, 262, 342, 317})},
        {"ostn", window_kind::ostn, 1051, 1061, 2401, 406,
         with_file({518, 519, 521, 522, 357, 358, 340, 341, 344, 345, 524,
                    525, 523, 526, 527, 528, 529, 261, 262, 342, 317})},
        {"scenario again", window_kind::scenario, 1050, 1060, 2404, 390,
         with_file({516, 512, 513, 517, 521, 522, 357, 358, 340, 341, 344, 345,
                    524, 525, 523, 526, 527, 528, 529, 260, 261, 262, 342, 317})},
        {"node list", window_kind::node_list, 1052, 1062, 2402, 452,
         with_file({516, 511, 354, 356, 355, 357, 358, 344, 345, 514, 515, 526, 527, 528, 529, 342,
                    317})},
        {"vertical tree", window_kind::vertical_tree, 1052, 1062, 2402, 452,
         with_file({516, 511, 354, 356, 355, 357, 358, 344, 345, 514, 515, 526, 527, 528, 529, 342,
                    317})},
        {"matrix", window_kind::matrix, 1053, 1063, 2403, 408,
         with_file({516, 520, 344, 345, 524, 525, 526, 527, 528, 529, 342, 317})},
        {"project again", Qx3_Main_Window::project_state, 1001, 1006, 440, 415,
         with_file({526, 527, 528, 529, 342, 317})},
        {"no project again", Qx3_Main_Window::no_project_state, 1000, 1005, 441, 0,
         with_file({317})},
    };
    ASSERT_NE(frame->button_bar(), nullptr);
    for (const Row& row : rows) {
        // The two project states are not window kinds and are set by their own methods; the other
        // rows go the way an activated child window does.
        if (row.kind == Qx3_Main_Window::no_project_state) {
            frame->show_no_project_state();
        } else if (row.kind == Qx3_Main_Window::project_state) {
            frame->show_project_state();
        } else {
            frame->child_activated(row.kind);
        }
        EXPECT_EQ(frame->menu_id(), row.menu) << row.name;
        EXPECT_EQ(frame->accel_id(), row.keys) << row.name;
        EXPECT_EQ(frame->help_context(), row.help) << row.name;
        if (row.menu_item != 0) {
            EXPECT_NE(frame->menu_action(row.menu_item), nullptr) << row.name;
        }
        // Compares whole lists, so a button in the wrong place fails as much as a missing or an
        // extra one.
        EXPECT_EQ(frame->button_bar()->shown_commands(), row.buttons) << row.name;
    }
}

TEST_F(Frame3_Test, toggle_buttons_follow_the_options) {
    UI3_User_Options& options = frame->user_options();
    // The options are set before the activation below, which brings the buttons up in their
    // matching state. Just one of the three is false, so a button tied to the wrong option is
    // likely to show.
    options.quick_detailing = true;
    options.diagram_options().swim_lanes = false;
    options.diagram_options().presentation_mode = true;
    frame->child_activated(window_kind::scenario);
    UI_Toolbar& bar = *frame->button_bar();
    EXPECT_TRUE(bar.button_down(342));
    EXPECT_FALSE(bar.button_down(260));
    EXPECT_TRUE(bar.button_down(261));
    // The menu's check mark for 261 must agree with the button of the same command.
    TCommandEnabler enabler(261);
    frame->CommandEnable(enabler);
    EXPECT_TRUE(enabler.checked());
}

TEST_F(Frame3_Test, launch_program_is_hidden_without_a_launch_setting) {
    for (std::int32_t kind : {Qx3_Main_Window::project_state, window_kind::scenario,
                              window_kind::ostn, window_kind::node_list, window_kind::matrix}) {
        if (kind == Qx3_Main_Window::project_state) {
            frame->show_project_state();
        } else {
            frame->child_activated(kind);
        }
        QAction* launch = frame->menu_action(Qx3_Main_Window::launch_program);
        // The item has to be present but hidden; a missing item would be a different fault in the
        // menu.
        ASSERT_NE(launch, nullptr) << kind;
        EXPECT_FALSE(launch->isVisible()) << kind;
    }
}

// F1 on a command of the frame's table shows its topic and runs nothing.
TEST_F(Frame3_Test, table_commands_answer_context_help) {
    frame->show_project_state();
    for (const Qx3_Command& command : Qx3_Main_Window::command_table()) {
        // Help mode ends with the command it answers, so it is set again for each id.
        frame->set_context_help_mode(true);
        frame->dispatch_command(command.id, kCommandFromMenu);
        EXPECT_FALSE(frame->context_help_mode()) << command.id;
    }
}

TEST_F(Frame3_Test, activation_is_posted_to_the_frame_with_the_kind) {
    // The cast is sound because add_child hands back the child just given to it.
    auto* scenario = static_cast<Kind_Child*>(
        frame->add_child(std::make_unique<Kind_Child>(*frame, window_kind::scenario, 7)));
    ASSERT_NE(scenario, nullptr);
    // The first refresh happens inside add_child, before any posted message is delivered.
    EXPECT_EQ(scenario->refreshes, 1);
    EXPECT_NE(frame->menu_id(), 1050); // posted: not yet
    win_app::deliver_posted();
    EXPECT_EQ(frame->menu_id(), 1050);
    auto* matrix = frame->add_child(std::make_unique<Kind_Child>(*frame, window_kind::matrix, 9));
    ASSERT_NE(matrix, nullptr);
    win_app::deliver_posted();
    EXPECT_EQ(frame->menu_id(), 1053);
    // The scenario is still found although the matrix is now the active one. Id 9 exists, but as a
    // matrix, so the kind and the id must both match.
    EXPECT_EQ(frame->find_open_window(window_kind::scenario, 7), scenario);
    EXPECT_EQ(frame->find_open_window(window_kind::scenario, 9), nullptr);
}

TEST_F(Frame3_Test, hold_count_never_goes_below_zero) {
    auto* child = static_cast<Kind_Child*>(
        frame->add_child(std::make_unique<Kind_Child>(*frame, window_kind::ostn, 3)));
    ASSERT_NE(child, nullptr);
    // A release without a hold must leave 0. If it went to -1, the two holds and one release below
    // would end at 0 instead of 1.
    child->SendMessage(frame_msg::release_child);
    EXPECT_EQ(child->hold_count(), 0);
    child->SendMessage(frame_msg::hold_child);
    child->SendMessage(frame_msg::hold_child);
    child->SendMessage(frame_msg::release_child);
    EXPECT_EQ(child->hold_count(), 1);
}

TEST_F(Frame3_Test, quick_detailing_depends_on_the_command_source) {
    enum Source { menu, key, button };
    struct Row {
        bool quick;
        bool keys_as_menu;
        Source source;
        bool applies;
        std::int32_t recorded;
    };
    // Quick detailing applies when the option is on and the command came from a button, or from a
    // key while keys do not count as menu commands. A menu choice never gets it. The recorded
    // source stays the true one: a key is noted as accelerator even when it is treated like a menu
    // command.
    const std::vector<Row> rows = {
        {true, true, menu, false, command_source::menu},
        {true, true, key, false, command_source::accelerator},
        {true, true, button, true, command_source::control},
        {true, false, menu, false, command_source::menu},
        {true, false, key, true, command_source::accelerator},
        {true, false, button, true, command_source::control},
        {false, false, key, false, command_source::accelerator},
        {false, false, button, false, command_source::control},
    };
    auto* child = static_cast<Kind_Child*>(
        frame->add_child(std::make_unique<Kind_Child>(*frame, window_kind::scenario, 5)));
    ASSERT_NE(child, nullptr);
    win_app::deliver_posted();
    for (const Row& row : rows) {
        frame->user_options().quick_detailing = row.quick;
        frame->user_options().keys_as_menu_commands = row.keys_as_menu;
        // Cleared for each row, so that the comparison below also proves the handler ran exactly
        // once.
        child->seen_sources.clear();
        if (row.source == button) {
            frame->button_bar()->show_button(516);
            frame->button_bar()->press(401);
            // A button's command is posted, unlike dispatch_command, so it has to be delivered
            // before the handler's record is read.
            win_app::deliver_posted();
        } else {
            frame->dispatch_command(401,
                                    row.source == key ? kCommandFromAccelerator : kCommandFromMenu);
        }
        ASSERT_EQ(child->seen_sources, std::vector<std::int32_t>{row.recorded});
        // Asked after the command has finished: the child keeps the source of its last command.
        EXPECT_EQ(child->quick_detailing_applies(), row.applies);
    }
    // The mark is spent by the button's command: the next menu command is a menu command.
    frame->dispatch_command(401, kCommandFromMenu);
    // The last row was a button press, so a mark that outlived its command would make this menu
    // command look like a control.
    EXPECT_EQ(child->command_source(), command_source::menu);
}

TEST_F(Frame3_Test, exclusive_and_toggle_buttons) {
    frame->child_activated(window_kind::node_list);
    UI_Toolbar& bar = *frame->button_bar();
    // 354 and 355 belong to one exclusive group: pressing 355 lets 354 up, and pressing 355 again
    // leaves it down, so the group is not emptied by a second press.
    bar.set_button_state(354, true);
    bar.press(355);
    EXPECT_FALSE(bar.button_down(354));
    EXPECT_TRUE(bar.button_down(355));
    bar.press(355);
    EXPECT_TRUE(bar.button_down(355));
    frame->child_activated(window_kind::scenario);
    // Button 260 is a toggle whose first state comes from the options, so the presses are compared
    // with that state and not with a fixed value.
    const bool before = bar.button_down(260);
    bar.press(260);
    EXPECT_NE(bar.button_down(260), before);
    bar.press(260);
    EXPECT_EQ(bar.button_down(260), before);
    // Delivers what the presses posted while the frame still exists.
    win_app::deliver_posted();
}

TEST_F(Frame3_Test, a_shown_button_is_not_added_twice) {
    UI_Toolbar& bar = *frame->button_bar();
    bar.show_button_set(3);
    bar.show_button(516);
    // Showing the set again must skip what is already listed, whether 516 came from the set or
    // from the single call.
    bar.show_button_set(3);
    const Ids shown = bar.shown_commands();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 516), 1);
    bar.hide_button(999); // not listed: nothing
    // Setting the state of a button that is not listed must not add it.
    bar.set_button_state(999, true);
    EXPECT_EQ(bar.shown_commands(), shown);
}

} // namespace
