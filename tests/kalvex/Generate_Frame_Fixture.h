#pragma once

// The frame on a copy of the example model, with settings and registry in a scratch folder,
// dialogs played by scripts and documents "opened" into a list.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace generate_test {

inline bool have_tool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

inline std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Runs a shell command line of the test's own making; its exit status and what it printed on
// both outputs.
inline int run_tool(const std::string& command, std::string& said, const std::string& scratch) {
    const std::string output = scratch + "/tool-output.txt";
    const int status = std::system((command + " > " + shell_quoted(output) + " 2>&1").c_str());
    said = read_file_bytes(output);
    return status;
}

inline std::vector<std::string> files_under(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file()) {
            names.push_back(std::filesystem::relative(entry.path(), folder).string());
        }
    }
    return names;
}

class Generate_Frame_Test : public ::testing::Test {
protected:
    void SetUp() override {
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        win_app::set_clock(&clock);
        set_document_opener([this](const std::string& document) {
            opened.push_back(document);
            return opener_answer;
        });
        frame = std::make_unique<Qx3_Main_Window>();
        options = &frame->desktop().user_options();
        saved_options_ = *options;
        options->auto_create_project = false;
        frame->set_program_folder(std::string(KX_APPS_FOLDER) + "/");
        ASSERT_TRUE(frame->Create());
        win_app::deliver_posted();
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
        std::filesystem::copy_file(KX_EXAMPLE_MODEL, dir.file("Assembly.TLM"));
        ASSERT_EQ(frame->open_project_file(dir.file("Assembly.TLM")), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        *options = saved_options_;
        frame.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        std::filesystem::current_path(old_dir_);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    // A second scenario, named with a slash and a colon, with a decomposition of its one use
    // and a decomposition below that; an OSTN with a state use decomposed by another OSTN.
    void add_nested_flows() {
        auto state = Qx_Ref<Qx3_State>::adopt(project->create_state("Open"));
        auto ostn = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("Door States"));
        auto state_use =
            Qx_Ref<Qx3_State_Use>::adopt(project->create_state_use(*state, *ostn, false));
        auto below = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("Door <Detail>"));
        below->set_parent_state_use(state_use.get());
        auto uob = Qx_Ref<Qx3_UOB>::adopt(project->create_uob("Inspect"));
        auto second =
            Qx_Ref<Qx3_Process_Flow>::adopt(project->create_process_flow("Second/Flow: A"));
        second->set_parent_uob_use(nullptr);
        auto use = Qx_Ref<Qx3_Uob_Use>::adopt(project->create_uob_use(*uob, *second, false));
        auto detail = Qx_Ref<Qx3_Process_Flow>::adopt(project->create_process_flow("Detail"));
        detail->set_parent_uob_use(use.get());
        auto inner = Qx_Ref<Qx3_Uob_Use>::adopt(project->create_uob_use(*uob, *detail, false));
        auto grand = Qx_Ref<Qx3_Process_Flow>::adopt(project->create_process_flow("Grand"));
        grand->set_parent_uob_use(inner.get());
    }

    void run_command(unsigned id) {
        frame->dispatch_command(id, kCommandFromMenu);
        driver.check_done();
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Main_Window> frame;
    UI3_User_Options* options = nullptr;
    Qx3_Project* project = nullptr;
    std::vector<std::string> opened;
    int opener_answer = 0;

private:
    UI3_User_Options saved_options_;
    std::filesystem::path old_dir_;
    std::optional<Scoped_Env> config_home_;
};

} // namespace generate_test
