/*
 * Drives text export, text import and file conversion through the main window, by its menu
 * commands and by opening files. The fixture installs the hooks that link the window to the text
 * managers, builds a real window on a hand-moved clock, and takes its global changes back at
 * tear-down. For foreign files, a hook is replaced so that the input manager loads the test
 * converter from a folder of the test.
 */
#include "neutral_text/ui/UI3_Text_Manager_Hooks.h"

#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Project_Input_Manager.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx3_Main_Window.h"
#include "shell/UI_Output_Manager.h"
#include "shell/UI_Shell_Hooks.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <optional>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* export_succeeded = "The export operation was successful; no errors reported.";
constexpr const char* import_succeeded = "The import operation was successful; no errors reported.";
constexpr const char* converted = "The file has been successfully converted.";
constexpr const char* save_changes = "Do you want to save the changes you made to the file?";
constexpr const char* not_supported =
    "The file selected uses a format not supported by this application.";

// The test converter is built next to the tests, in <build>/test_plugins.
std::filesystem::path test_converter() {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // The first parent_path drops the program's name and the other three climb folders:
    // /b/tests/neutral_text/ui/x leads to /b, and the converter is looked for in /b/test_plugins.
    return self.parent_path().parent_path().parent_path().parent_path() / "test_plugins" /
           "Test_Converter.so";
}

class Text_Frame_Test : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(test_converter())) << "build kx_test_converter";
        // Set before the window exists, so that the settings file is looked for in the scratch
        // folder and not in the user's own.
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        // Saved before the hooks are installed, so tear-down also undoes the replacement made by
        // use_plugin_folder.
        saved_hooks_ = ui_shell_hooks();
        install_text_manager_hooks();
        win_app::set_clock(&clock);
        set_document_opener([](const std::string&) { return 0; });
        frame = std::make_unique<Qx3_Main_Window>();
        options = &frame->desktop().user_options();
        saved_options_ = *options;
        options->auto_create_project = false;
        ASSERT_TRUE(frame->Create());
        // Startup goes on after Create through posted messages and a timer. Both are run here, so
        // that none of it falls into the middle of a test.
        win_app::deliver_posted();
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
    }
    void TearDown() override {
        *options = saved_options_;
        // options points into the window, so it is used for the last time above. The window goes
        // while the clock and the hooks it works with are still in place.
        frame.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        ui_shell_hooks() = saved_hooks_;
        std::filesystem::current_path(old_dir_);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The IDEF3 input manager with its converters taken from a folder of the test, where the
    // test converter stands under one of the names the manager tries.
    void use_plugin_folder() {
        const std::filesystem::path folder = dir.path() + "/plugins";
        std::filesystem::create_directory(folder);
        std::filesystem::create_symlink(test_converter(), folder / "TLMv20.so");
        // The folder is captured by value because the hook is called after this function has
        // returned. The reference casts throw std::bad_cast if the project or the info is of
        // another type.
        ui_shell_hooks().make_text_input_manager =
            [folder](Qx_Project& project, TWindow* owner,
                     Qx_Import_Info& info) -> std::unique_ptr<UI_Project_Input_Manager> {
            return std::make_unique<UI3_Project_Input_Manager>(
                dynamic_cast<Qx3_Project&>(project), owner, dynamic_cast<Qx3_Import_Info&>(info),
                folder.string());
        };
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Main_Window> frame;
    UI3_User_Options* options = nullptr;

private:
    UI_Shell_Hooks saved_hooks_;
    UI3_User_Options saved_options_;
    std::filesystem::path old_dir_;
    // Optional, so that the variable can be set in SetUp and restored at a chosen point of
    // TearDown.
    std::optional<Scoped_Env> config_home_;
};

TEST_F(Text_Frame_Test, the_installed_managers_serve_only_idef3_projects) {
    Memory_Store* store = nullptr;
    const auto generic = make_memory_project(store);
    Qx3_Import_Info info;
    const UI_Shell_Hooks& hooks = ui_shell_hooks();
    EXPECT_EQ(hooks.make_text_output_manager(*generic, nullptr, 1), nullptr);
    EXPECT_EQ(hooks.make_text_input_manager(*generic, nullptr, info), nullptr);
}

TEST_F(Text_Frame_Test, export_then_import_run_from_the_frame_commands) {
    // No such file exists yet; opening the name is expected to succeed and give a project to work
    // in.
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), 0);
    auto* project = dynamic_cast<Qx3_Project*>(frame->project());
    ASSERT_NE(project, nullptr);
    const auto uob = Qx_Ref<Qx3_UOB>::adopt(project->create_uob("Assemble parts"));

    const std::string text = dir.file("export.txt");
    driver.script(UI3_Dump_Options_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(text);
    driver.expect_message(export_succeeded, IDOK);
    frame->dispatch_command(238, kCommandFromMenu);
    EXPECT_EQ(read_file_bytes(text).rfind("Tellum Neutral Text", 0), 0U);

    UI3_Diagram_Options& diagram = options->diagram_options();
    // Both values differ from what the import needs while it runs, so the change to false and 1
    // and the return to true and 0 can be seen.
    diagram.presentation_mode = true;
    diagram.new_item_mode = 0;
    // The project still holds the exported process, so its name meets itself on import; combining
    // settles that without a conflicts dialog.
    options->dump_options().name_conflict_mode = Qx_Import_Info::merge_combine;
    bool moved_to_bottom = false;
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId, [&](Dialog_Player& p) {
        // Looked at from inside the dialog, because the old values are back by the time the
        // command returns.
        moved_to_bottom = !diagram.presentation_mode && diagram.new_item_mode == 1;
        p.click(IDOK);
    });
    driver.answer_file(text);
    driver.expect_message(import_succeeded, IDOK);
    frame->dispatch_command(239, kCommandFromMenu);
    EXPECT_TRUE(moved_to_bottom);
    EXPECT_TRUE(diagram.presentation_mode);
    EXPECT_EQ(diagram.new_item_mode, 0);
}

TEST_F(Text_Frame_Test, an_import_that_left_messages_is_no_success) {
    ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), 0);
    const std::string text = dir.file("broken.txt");
    // The text breaks off inside Note 1 with no End lines. The messages this leaves bring up the
    // status dialog in place of the success message.
    ASSERT_TRUE(write_file_bytes(
        text, "Tellum Neutral Text\nNote Pool\nNote 1\nName: N\nGlossary\nText\n"));
    driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                  [](Dialog_Player& p) { p.click(IDOK); });
    driver.answer_file(text);
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    frame->dispatch_command(239, kCommandFromMenu);
    const auto& run = driver.dialogs_run();
    EXPECT_EQ(std::count(run.begin(), run.end(), UI3_Retrieve_Status_Dialog::kResourceId), 1);
}

TEST_F(Text_Frame_Test, opening_a_foreign_file_converts_it_into_an_untitled_project) {
    use_plugin_folder();
    struct Row {
        const char* name;
        const char* content;
        std::vector<std::pair<const char*, int>> messages;
        bool opened;
    };
    const char* tellum_question =
        "The file selected is a Tellum text file.  Import to a new project?";
    // The extension steers the converter: .skn gets its text written to drawing.skn.out.txt and
    // read from there, while .bad gets the answer 5 and so the unsupported message.
    const Row rows[] = {
        {"drawing.skn", "not a project\n", {{converted, IDOK}}, true},
        {"drawing.bad", "not a project\n", {{not_supported, IDOK}}, false},
        {"model.txt", "Tellum Neutral Text\n", {{tellum_question, IDYES}, {converted, IDOK}}, true},
        // Declined, the text goes to the converters; the test converter takes any file.
        {"other.txt", "Tellum Neutral Text\n", {{tellum_question, IDNO}, {converted, IDOK}}, true},
    };
    for (const Row& row : rows) {
        const std::string input = dir.file(row.name);
        ASSERT_TRUE(write_file_bytes(input, row.content));
        for (const auto& [text, answer] : row.messages) {
            driver.expect_message(text, answer);
        }
        const int status = frame->open_project_file(input);
        EXPECT_EQ(status == 0, row.opened) << row.name;
        EXPECT_EQ(frame->project() != nullptr, row.opened) << row.name;
        EXPECT_EQ(frame->untitled(), row.opened) << row.name;
        // The converter's text goes after its read; the user's file stays.
        EXPECT_TRUE(std::filesystem::exists(input)) << row.name;
        EXPECT_FALSE(std::filesystem::exists(input + ".out.txt")) << row.name;
        if (frame->project() != nullptr) {
            // The question is expected only if the project counts as modified. Closing it lets the
            // next row start without a project, which the failing row relies on.
            if (frame->project()->is_project_modified()) {
                driver.expect_message(save_changes, IDNO);
            }
            ASSERT_EQ(frame->close_project(), 0);
        }
    }
}

} // namespace
