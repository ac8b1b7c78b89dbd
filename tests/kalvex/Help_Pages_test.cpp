// Every help page the frame can open exists and is listed on the contents page. The walk
// asks the program itself: it enters each window state the frame knows, presses Help (F1)
// there, and presses F1 on every item of that state's menu bar and every button on its
// toolbar, the way a user does, recording the page the frame opens.

#include "kalvex/Qx3_Main_Window.h"

#include "platform/process/Win_Process.h"
#include "platform/ui/Win_App.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/UI_Toolbar.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kHelpCommand = 309;

class Walk_Frame : public Qx3_Main_Window {
public:
    using Qx3_Main_Window::show_no_project_state;
    using Qx3_Main_Window::show_project_state;
};

std::string read_file(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool is_regular_file(const std::string& path) {
    std::ifstream in(path);
    return in.good();
}

class Help_Pages_Test : public ::testing::Test {
protected:
    void SetUp() override {
        config_home_.emplace("XDG_CONFIG_HOME", dir_.path());
        win_app::set_clock(&clock_);
        set_document_opener([this](const std::string& page) {
            opened_.push_back(page);
            return 0;
        });
        frame_ = std::make_unique<Walk_Frame>();
        frame_->desktop().user_options().auto_create_project = false;
        ASSERT_TRUE(frame_->Create());
        win_app::deliver_posted();
        clock_.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
        index_ = read_file(res_folder() + "/help/index.html");
        ASSERT_FALSE(index_.empty()) << "no contents page";
    }
    void TearDown() override {
        frame_.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        config_home_.reset();
    }

    void enter(const Qx3_Window_State& state) {
        if (state.window_kind == Qx3_Main_Window::no_project_state) {
            frame_->show_no_project_state();
        } else if (state.window_kind == Qx3_Main_Window::project_state) {
            frame_->show_project_state();
        } else {
            frame_->child_activated(state.window_kind);
        }
    }

    // The page a command opens; an empty string when it opened none.
    std::string page_of(unsigned command, bool context_help) {
        opened_.clear();
        frame_->set_context_help_mode(context_help);
        frame_->dispatch_command(command, kCommandFromMenu);
        return opened_.size() == 1 ? opened_.front() : std::string();
    }

    // A page the frame opened is a file of the help folder, and the contents list it.
    void expect_listed_page(const std::string& page, const std::string& what) {
        EXPECT_TRUE(is_regular_file(page)) << what << ": " << page;
        const std::string name = page.substr(page.find_last_of('/') + 1);
        EXPECT_NE(index_.find("href=\"" + name + "\""), std::string::npos)
            << what << ": " << name << " is not on the contents page";
    }

    // The commands of the state's menu bar and the command buttons on its toolbar. A toggle
    // button flips its option at once, with no help of its own, so it is left out.
    std::vector<unsigned> commands_of(const Qx3_Window_State& state) {
        std::vector<unsigned> commands;
        const Res_Menu* menu = find_menu(state.menu_id);
        EXPECT_NE(menu, nullptr) << state.menu_id;
        if (menu != nullptr) {
            for (const Res_Menu_Item& item : menu->items) {
                if (item.command != 0) {
                    commands.push_back(item.command);
                }
            }
        }
        for (std::int32_t button : frame_->button_bar()->shown_commands()) {
            for (const Ribbon_Button_Record& record : ribbon_button_table()) {
                if (record.command == button && record.type != ribbon_type::toggle) {
                    commands.push_back(static_cast<unsigned>(button));
                }
            }
        }
        return commands;
    }

    // F1 on every command of the state. Answers the commands nobody answered in
    // context-help mode (commands that go to a child window).
    std::set<unsigned> walk_commands(const Qx3_Window_State& state) {
        std::set<unsigned> unanswered;
        for (unsigned command : commands_of(state)) {
            const std::string what =
                "menu " + std::to_string(state.menu_id) + ", command " + std::to_string(command);
            const std::string page = page_of(command, true);
            if (frame_->context_help_mode()) {
                frame_->set_context_help_mode(false);
                unanswered.insert(command);
                continue;
            }
            EXPECT_FALSE(page.empty()) << what << ": F1 on it opened no page";
            if (!page.empty()) {
                expect_listed_page(page, what);
            }
        }
        return unanswered;
    }

    std::unique_ptr<Walk_Frame> frame_;
    std::vector<std::string> opened_;
    std::string index_;

private:
    Scratch_Dir dir_;
    Manual_Clock clock_;
    std::optional<Scoped_Env> config_home_;
};

TEST_F(Help_Pages_Test, help_in_every_window_state_opens_that_states_page) {
    for (const Qx3_Window_State& state : Qx3_Main_Window::window_states()) {
        enter(state);
        const std::string page = page_of(kHelpCommand, false);
        EXPECT_EQ(page, res_help_page(state.help_context)) << "state " << state.window_kind;
        expect_listed_page(page, "Help in state " + std::to_string(state.window_kind));
    }
}

// The menu bars and toolbars without a diagram window hold only the frame's own commands,
// so each of them answers F1; those of the child windows add commands the child windows
// answer, and the frame's commands among them still answer F1 there.
TEST_F(Help_Pages_Test, f1_on_every_menu_item_and_button_opens_a_listed_page) {
    ASSERT_NE(frame_->button_bar(), nullptr);
    std::set<unsigned> frame_commands;
    for (const Qx3_Window_State& state : Qx3_Main_Window::window_states()) {
        enter(state);
        const std::set<unsigned> unanswered = walk_commands(state);
        const bool frame_only = state.window_kind == Qx3_Main_Window::no_project_state ||
                                state.window_kind == Qx3_Main_Window::project_state;
        if (frame_only) {
            for (unsigned command : unanswered) {
                ADD_FAILURE() << "state " << state.window_kind << ": F1 on command " << command
                              << " shows nothing";
            }
            for (unsigned command : commands_of(state)) {
                frame_commands.insert(command);
            }
            continue;
        }
        for (unsigned command : unanswered) {
            EXPECT_EQ(frame_commands.count(command), 0U)
                << "menu " << state.menu_id << ": the frame's command " << command
                << " shows nothing on F1 in this window";
        }
    }
}

// Commands the frame lists but no menu of this version holds (the Tools entries, the
// toolbar's window buttons) answer F1 all the same.
TEST_F(Help_Pages_Test, every_command_of_the_frames_table_opens_a_listed_page) {
    frame_->show_project_state();
    for (const Qx3_Command& command : Qx3_Main_Window::command_table()) {
        const std::string page = page_of(command.id, true);
        EXPECT_EQ(page, res_help_page(command.help_context)) << command.id;
        expect_listed_page(page, "command " + std::to_string(command.id));
    }
}

} // namespace
