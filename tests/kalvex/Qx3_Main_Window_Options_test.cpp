/*
 * Drives the frame's option commands through scripted dialogs and checks what each leaves behind:
 * the dialogs opened, the options in memory, the options file, the toolbar and the refresh of the
 * active window. The tests share the frame, the options object and the driver of the base fixture,
 * and a dialog's script has to be queued before its command is dispatched. Scenario_Child is a
 * minimal window whose refresh count shows whether the frame asked it to redraw. Cancel is played
 * before OK where both matter, so that a change wrongly kept by Cancel would also upset the result
 * of OK.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "idef3/Qx3_Project.h"
#include "options/Options_File.h"
#include "options/UI3_Desktop_Options.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Toolbar.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned diagram_cmd = 419;
constexpr unsigned nodelist_cmd = 420;
constexpr unsigned matrix_cmd = 421;
constexpr unsigned simulation_cmd = 422;
constexpr unsigned analysis_cmd = 424;
constexpr unsigned program_options_cmd = 295;

// A scenario window that counts the refreshes it is asked for.
class Scenario_Child : public UI_Child_Window {
public:
    explicit Scenario_Child(Qx_Main_Window& frame) : UI_Child_Window(frame, false, 0) {}
    int refreshes = 0;

protected:
    void set_class_icon() override {}
    void refresh_view() override { ++refreshes; }
    // The window presents itself as a scenario, the kind whose toolbar buttons the diagram options
    // test reads.
    void init_view() override { set_identity(window_kind::scenario, 7); }
};

class Option_Frame_Test : public Frame_Test {
protected:
    void open_project() {
        EXPECT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    }
    // Asks the frame as a menu would, by passing it an enabler and reading the answer back; the
    // command itself is not run.
    bool enabled(unsigned id) {
        TCommandEnabler enabler(id);
        frame->CommandEnable(enabler);
        return enabler.enabled();
    }
};

// The simulation and analysis options open only over a project; the others do not need one.
TEST_F(Option_Frame_Test, commands_open_their_dialogs) {
    // All five are enabled even without a project. For simulation and analysis it is the dispatch
    // that does nothing, not the enabling that holds them back.
    for (const unsigned id :
         {diagram_cmd, nodelist_cmd, matrix_cmd, simulation_cmd, analysis_cmd}) {
        EXPECT_TRUE(enabled(id)) << id;
    }
    frame->dispatch_command(simulation_cmd, kCommandFromMenu); // no project: nothing
    frame->dispatch_command(analysis_cmd, kCommandFromMenu);
    EXPECT_TRUE(driver.dialogs_run().empty());

    open_project();
    // In the order of the commands below: 420 opens 402, 421 opens 275, 422 opens 556 and 424
    // opens 613. Diagram options, dialog 400, have their own test further down.
    for (const int id : {402, 275, 556, 613}) {
        driver.script(id, [](Dialog_Player& d) { d.click(IDCANCEL); });
    }
    for (const unsigned id : {nodelist_cmd, matrix_cmd, simulation_cmd, analysis_cmd}) {
        frame->dispatch_command(id, kCommandFromMenu);
    }
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{402, 275, 556, 613}));
}

// Options the user confirmed are in the options file as soon as their dialog closes with OK, not
// only when the frame closes: a session that is killed keeps them. Cancel writes nothing.
TEST_F(Option_Frame_Test, confirmed_program_options_are_written_at_once) {
    const std::string file = options_file_path();
    // Removed first, so that a file found later must have been written by the command. It is no
    // error if there is none.
    std::filesystem::remove(file);
    // The click toggles the box, so the start value matters. If Cancel kept the change, the second
    // dialog would start from true, its click would give false, and the ASSERT on auto_save would
    // fail.
    options->auto_save = false;
    driver.script(Misc_Options_Dialog::kResourceId, [](Dialog_Player& d) {
        d.click(Misc_Options_Dialog::kAutoSaveId);
        d.click(IDCANCEL);
    });
    frame->dispatch_command(program_options_cmd, kCommandFromMenu);
    EXPECT_FALSE(std::filesystem::exists(file));

    driver.script(Misc_Options_Dialog::kResourceId, [](Dialog_Player& d) {
        d.click(Misc_Options_Dialog::kAutoSaveId);
        d.click(IDOK);
    });
    frame->dispatch_command(program_options_cmd, kCommandFromMenu);
    ASSERT_TRUE(options->auto_save);
    // Read into a fresh object, so the value checked comes from the file and not from the options
    // in memory.
    UI3_Desktop_Options written;
    ASSERT_EQ(load_options_file(written, file), Qx_Status::no_error);
    EXPECT_TRUE(written.user_options().auto_save);
}

// After OK of "Diagram Options" the scenario toolbar shows presentation mode, custom display
// and swim lanes as the options now hold them and the active window is refreshed; Cancel
// changes neither.
TEST_F(Option_Frame_Test, diagram_options_set_the_toolbar_buttons) {
    open_project();
    options->diagram_options().presentation_mode = false;
    options->diagram_options().custom_display = false;
    options->diagram_options().swim_lanes = true;
    // The frame takes ownership of the window; this pointer is kept just to read its counter.
    auto* child =
        static_cast<Scenario_Child*>(frame->add_child(std::make_unique<Scenario_Child>(*frame)));
    ASSERT_NE(child, nullptr);
    // Handles the messages still waiting from the creation of the window before the toolbar is
    // read.
    win_app::deliver_posted();
    UI_Toolbar& bar = *frame->button_bar();
    // The swim lanes option set above already shows as button 260 down, so its release after OK is
    // a real change.
    ASSERT_TRUE(bar.button_down(260));
    // Opening the window may have refreshed it already, so the checks compare with this number and
    // not with zero.
    const int refreshes = child->refreshes;
    // The options start as false, false and true, so one click on each turns them into true, true
    // and false. Both scripts use the same clicks and differ in the closing button alone.
    const auto toggle_three = [](Dialog_Player& d, int end) {
        d.click(258); // Enable Presentation Mode
        d.click(257); // Enable Custom Display
        d.click(665); // Enable Swim Lanes
        d.click(end);
    };
    driver.script(400, [&](Dialog_Player& d) { toggle_three(d, IDCANCEL); });
    frame->dispatch_command(diagram_cmd, kCommandFromMenu);
    // The other two options are covered by the OK run: had Cancel kept them, the second set of
    // clicks would have turned them back and the checks after it would fail.
    EXPECT_FALSE(options->diagram_options().presentation_mode);
    EXPECT_EQ(child->refreshes, refreshes);
    driver.script(400, [&](Dialog_Player& d) { toggle_three(d, IDOK); });
    frame->dispatch_command(diagram_cmd, kCommandFromMenu);
    EXPECT_TRUE(options->diagram_options().presentation_mode);
    EXPECT_TRUE(options->diagram_options().custom_display);
    EXPECT_FALSE(options->diagram_options().swim_lanes);
    // Buttons 261 and 262 go down with presentation mode and custom display, while 260 comes up as
    // swim lanes go off.
    EXPECT_TRUE(bar.button_down(261));
    EXPECT_TRUE(bar.button_down(262));
    EXPECT_FALSE(bar.button_down(260));
    // One more than the baseline, so a confirmed dialog refreshes the window once and not once per
    // option.
    EXPECT_EQ(child->refreshes, refreshes + 1);
}

TEST_F(Option_Frame_Test, commands_answer_context_help) {
    const std::vector<std::pair<unsigned, const char*>> rows = {{diagram_cmd, "363.html"},
                                                                {nodelist_cmd, "364.html"},
                                                                {matrix_cmd, "365.html"},
                                                                {simulation_cmd, "1101.html"},
                                                                {analysis_cmd, "363.html"}};
    // Opened first, so that simulation and analysis are not held back for want of a project.
    open_project();
    for (const auto& [command, page] : rows) {
        // The record is emptied and the mode set again for each row, so no row depends on what the
        // one before it left. Analysis and diagram options share the page 363.html.
        opened.clear();
        frame->set_context_help_mode(true);
        frame->dispatch_command(command, kCommandFromMenu);
        ASSERT_EQ(opened.size(), 1U) << command;
        EXPECT_NE(opened[0].find(page), std::string::npos) << opened[0];
    }
    EXPECT_TRUE(driver.dialogs_run().empty());
}

} // namespace
