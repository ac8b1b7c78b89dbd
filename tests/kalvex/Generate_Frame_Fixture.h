#pragma once

// The frame on a copy of the example model, with settings and registry in a scratch folder,
// dialogs played by scripts and documents "opened" into a list.
#include "tests/kalvex/Frame_Fixture.h"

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
#include "shell/UI_Job_Status.h"
#include "tests/support/Scratch_Dir.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace generate_test {

// A clock a whole show interval of the job status later at every reading: each count a job
// reports is brought on screen and handles the waiting messages, as a slow job's would.
class Interval_Clock : public Win_Clock {
public:
    explicit Interval_Clock(std::uint64_t start) : now_(start) {}
    std::uint64_t now_ms() const override {
        now_ += UI_Job_Status::kShowIntervalMs;
        return now_;
    }

private:
    mutable std::uint64_t now_;
};

inline bool have_tool(const char* name) {
    const std::string probe = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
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

class Generate_Frame_Test : public Frame_Test {
protected:
    void before_create() override { frame->set_program_folder(std::string(KX_APPS_FOLDER) + "/"); }
    void SetUp() override {
        Frame_Test::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::filesystem::copy_file(KX_EXAMPLE_MODEL, dir.file("Assembly.TLM"));
        ASSERT_EQ(frame->open_project_file(dir.file("Assembly.TLM")), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
    }

    // A second scenario, named with a slash and a colon, with a decomposition of its one use
    // and a decomposition below that; an OSTN with a state use decomposed by another OSTN.
    void add_nested_flows() {
        Qx_Ref<Qx3_State> state = project->create_state("Open");
        Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Door States");
        Qx_Ref<Qx3_State_Use> state_use = project->create_state_use(*state, *ostn, false);
        Qx_Ref<Qx3_OSTN> below = project->create_ostn("Door <Detail>");
        below->set_parent_state_use(state_use.get());
        Qx_Ref<Qx3_UOB> uob = project->create_uob("Inspect");
        Qx_Ref<Qx3_Process_Flow> second = project->create_process_flow("Second/Flow: A");
        second->set_parent_uob_use(nullptr);
        Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, *second, false);
        Qx_Ref<Qx3_Process_Flow> detail = project->create_process_flow("Detail");
        detail->set_parent_uob_use(use.get());
        Qx_Ref<Qx3_Uob_Use> inner = project->create_uob_use(*uob, *detail, false);
        Qx_Ref<Qx3_Process_Flow> grand = project->create_process_flow("Grand");
        grand->set_parent_uob_use(inner.get());
    }

    void run_command(unsigned id) {
        frame->dispatch_command(id, kCommandFromMenu);
        driver.check_done();
    }

    // Runs a generation and presses Stop in its Job Status box as soon as the box counts one
    // item done; answers whether Stop was pressed.
    bool run_command_stopped_after_one(unsigned id) {
        QTimer stopper;
        stopper.setInterval(0);
        bool stopped = false;
        QObject::connect(&stopper, &QTimer::timeout, [&] {
            if (stopped || !UI_Job_Status::job_in_progress()) {
                return;
            }
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (!top->isVisible() || top->windowTitle() != "Job Status") {
                    continue;
                }
                const auto labels = top->findChildren<QLabel*>();
                const bool one_done = std::any_of(labels.begin(), labels.end(),
                                                  [](const QLabel* l) { return l->text() == "1"; });
                for (QPushButton* button : top->findChildren<QPushButton*>()) {
                    if (one_done && button->text() == "Stop") {
                        stopped = true;
                        button->click();
                    }
                }
            }
        });
        stopper.start();
        const Interval_Clock slow_job(clock.now_ms());
        win_app::set_clock(&slow_job);
        run_command(id);
        win_app::set_clock(&clock);
        stopper.stop();
        return stopped;
    }

    Qx3_Project* project = nullptr;
};

} // namespace generate_test
