// The simulation and cost commands of a process-flow window. Build Simulation Model is the
// command the window's Analysis menu offers, run through the frame as a menu pick, with the
// export's dialogs scripted.
#include "views/ui/Scenario_Win_Simulation_Commands.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "simulation/ui/Sim_Export_Options_Dialog.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "tests/views/ui/Window_Fixture.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The id is sent to the frame, which passes it to the active window, as a pick from the menu would
// be.
constexpr unsigned kBuildSimulationModel = 360;
constexpr const char* kSuccess = "Simulation code generation was successful.";

// Reads in binary mode so that line ends are compared as written. A file that is missing or empty
// gives an empty string, which then fails the check of the first line.
std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Scenario_Build_Test : public Window_Test {
protected:
    // Plant: A then B; A is decomposed into Shop, which holds Prime.
    void SetUp() override {
        // Builds two flows, so that the export can be run on a top flow and on a decomposition.
        // The fatal checks stop the set-up before a null pointer is used.
        Window_Test::SetUp();
        Flow_Builder& plant = flow("Plant");
        plant.chain("A B");
        top = &plant.flow();
        auto* a = dynamic_cast<Qx3_Uob_Use*>(&plant.at("A"));
        ASSERT_NE(a, nullptr);
        Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow("Shop");
        // The plain pointer is taken before the reference is moved into `held`, which keeps the
        // flow alive for as long as the tests use the pointer.
        paint_shop = made.get();
        ASSERT_NE(paint_shop, nullptr);
        held.push_back(Qx_Ref<Qx_Component>(std::move(made)));
        // This link to A is what makes Shop a decomposition instead of a second top flow.
        paint_shop->set_parent_uob_use(a);
        Qx_Ref<Qx3_UOB> prime = project->create_uob("Prime");
        held.push_back(project->create_uob_use(*prime, *paint_shop, false));
    }

    // Both answers are needed: an enabler that nobody handled says nothing about the command, so
    // it counts as not available.
    bool enabled() {
        TCommandEnabler enabler(kBuildSimulationModel);
        frame->CommandEnable(enabler);
        return enabler.handled() && enabler.enabled();
    }

    // Dialog 554 left at "Active Diagram Only", then the file chosen.
    void export_active_to(const std::string& path) {
        // Both answers are queued here and used later, in the order in which the export asks:
        // options first, then the file.
        driver.script(Sim_Export_Options_Dialog::kResourceId,
                      [](Dialog_Player& p) { p.click(IDOK); });
        driver.answer_file(path);
    }

    Qx3_Process_Flow* top = nullptr;
    Qx3_Process_Flow* paint_shop = nullptr;
};

TEST_F(Scenario_Build_Test, the_scenario_window_offers_the_command) {
    open(*top);
    // Posted messages are delivered before the frame's menu is looked at, so that window
    // activation has taken effect.
    win_app::deliver_posted();
    ASSERT_NE(frame->menu_action(kBuildSimulationModel), nullptr) << "no Analysis menu";
    EXPECT_TRUE(enabled());
    open(*paint_shop);
    EXPECT_TRUE(enabled()) << "also in a decomposition under a process flow";
}

// The rows name the window's diagram and the model the written file holds.
TEST_F(Scenario_Build_Test, writes_the_diagram_shown_and_tells_the_user) {
    struct Row {
        const char* name;
        bool decomposition;
        const char* first_line;
        const char* element;
    };
    const Row rows[] = {
        {"top flow", false, "!WITNESS MODEL:Plant\n", "B"},
        {"decomposition", true, "!WITNESS MODEL:Shop\n", "Prime"},
    };
    // The counter names the files and also says how many there should be: after SIM0 is named it
    // is 1, after SIM1 it is 2.
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Scenario_Win& win = open(row.decomposition ? *paint_shop : *top);
        const std::string path = dir.file("Out/SIM" + std::to_string(n++) + ".WCL");
        // The exports get a folder of their own, made beforehand, so that counting its entries
        // counts nothing else.
        fs::create_directories(fs::path(path).parent_path());
        export_active_to(path);
        // The success message is queued before the command is sent, because it appears while the
        // command is still running.
        driver.expect_message(kSuccess, IDOK);
        frame->dispatch_command(kBuildSimulationModel, kCommandFromMenu);
        const std::string text = read_text(path);
        // Searching backwards from position 0 can match at the very start alone, so this checks
        // that the file begins with the line.
        EXPECT_EQ(text.rfind(row.first_line, 0), 0U) << text.substr(0, 80);
        EXPECT_NE(text.find(row.element), std::string::npos);
        EXPECT_TRUE(win.IsWindowEnabled()) << "the window is enabled again after the job";
        // Any second file written beside the model would make the count exceed the number of
        // exports so far.
        EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(path).parent_path()),
                                fs::directory_iterator()),
                  n)
            << "one file per export, no map";
    }
}

TEST_F(Scenario_Build_Test, the_temporary_copy_of_an_expanded_export_is_gone_afterwards) {
    open(*top);
    // Counted before the export, so that a temporary flow left in the project shows as a
    // difference at the end.
    const int flows_before = project->list_process_flows(false)->count();
    driver.script(Sim_Export_Options_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_Export_Options_Dialog::kExpandedId);
        p.click(IDOK);
    });
    const std::string path = dir.file("SIM0.WCL");
    driver.answer_file(path);
    driver.expect_message(kSuccess, IDOK);
    frame->dispatch_command(kBuildSimulationModel, kCommandFromMenu);
    const std::string text = read_text(path);
    // The open flow is called Plant, so another model name in the first line shows that the text
    // came from the expanded copy.
    EXPECT_EQ(text.rfind("!WITNESS MODEL:Sim_Mode\n", 0), 0U) << "written from the copy";
    EXPECT_EQ(project->list_process_flows(false)->count(), flows_before);
}

// Cancel in the options dialog ends the export before a file is asked for. The second half sends
// the same command in help mode, where it opens a page instead.
TEST_F(Scenario_Build_Test, cancel_writes_nothing_and_f1_shows_the_topic) {
    open(*top);
    driver.script(Sim_Export_Options_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(IDCANCEL); });
    frame->dispatch_command(kBuildSimulationModel, kCommandFromMenu);
    EXPECT_TRUE(driver.file_requests().empty());

    opened_pages.clear();
    // Help mode lasts for one command: the next one dispatched shows its topic and switches the
    // mode off.
    frame->set_context_help_mode(true);
    frame->dispatch_command(kBuildSimulationModel, kCommandFromMenu);
    EXPECT_FALSE(frame->context_help_mode());
    ASSERT_EQ(opened_pages.size(), 1U);
    EXPECT_EQ(fs::path(opened_pages[0]).filename(), "1100.html");
    // The one dialog is the one cancelled above.
    EXPECT_EQ(driver.dialogs_run().size(), 1U) << "F1 runs no dialog";
}

// Goals, reports, verification and the cost commands, each from the menu.
class Simulation_Commands_Test : public Window_Test {
protected:
    bool enabled(Diagram3_Win& win, unsigned id) { return is_enabled(win, id); }
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromMenu) {
        run_command(win, id, source);
    }
};

TEST_F(Simulation_Commands_Test, the_simulation_menu_opens_goals_reports_and_verification) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    std::vector<int> opened;
    std::vector<std::string> titles;
    // Queues a script that notes which dialog opened and under what title. The id and the button
    // are captured by value because the script plays after this function has returned, while the
    // two lists are shared by reference.
    const auto answer = [&](int id, int button) {
        driver.script(id, [&opened, &titles, id, button](Dialog_Player& p) {
            opened.push_back(id);
            titles.push_back(p.dialog().GetCaption());
            p.click(button);
        });
    };
    answer(526, IDCANCEL);
    command(win, 385);
    answer(527, IDCANCEL);
    command(win, 386);
    answer(563, IDCANCEL);
    command(win, 387); // the choice of diagrams cancelled: no checks asked for
    // With OK in the first dialog verification goes on to a second one, so two answers are queued
    // for one command.
    answer(563, IDOK);
    answer(549, IDCANCEL);
    command(win, 387);
    // The order of the ids shows the course of both runs: 563 alone when it is cancelled, 563
    // followed by 549 when it is accepted.
    EXPECT_EQ(opened, (std::vector<int>{526, 527, 563, 563, 549}));
    // Model Verification asks in dialogs of its own, not in the simulation build's look-alike
    // "Export Simulation Options".
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Simulation Questions and Goals", "Simulation Report Generation",
                          "Simulation Validation Options", "Simulation Validation Options",
                          "Verification Options"}));
    EXPECT_TRUE(win.IsWindowEnabled()) << "enabled again after the run";
}

// Perform Analysis and View Analysis Reports work on the shown flow, View Analysis Summary on
// the selected process occurrence; F1 shows the topics of the first two.
TEST_F(Simulation_Commands_Test, the_cost_commands_open_their_dialogs_and_answer_f1) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    // The summary works on the selected process, so A is selected before any row asks whether its
    // command is enabled.
    select(win, main.at("A"));
    struct Row {
        unsigned command;
        int dialog;
        int button;
        const char* topic;
    };
    const Row rows[] = {
        {388, 604, IDCANCEL, "1148.html"},
        {393, 605, 123, "1150.html"},
        {diagram_cmd::analysis_summary, 614, IDOK, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_TRUE(enabled(win, row.command));
        // Counts how often the script played. A command that opened no dialog would leave it at 0.
        int seen = 0;
        driver.script(row.dialog, [&seen, &row](Dialog_Player& p) {
            ++seen;
            p.click(row.button);
        });
        command(win, row.command);
        EXPECT_EQ(seen, 1);
        // The summary row has no topic, so its help is not checked.
        if (row.topic == nullptr) {
            continue;
        }
        // Pages of earlier rows are dropped so that the size check below counts this row's page
        // alone.
        opened_pages.clear();
        frame->set_context_help_mode(true);
        command(win, row.command);
        EXPECT_FALSE(frame->context_help_mode());
        ASSERT_EQ(opened_pages.size(), 1U);
        EXPECT_EQ(std::filesystem::path(opened_pages[0]).filename(), row.topic);
    }
}

// Called as itself: verification of the flow with its expanded decompositions checks a copy,
// which is gone afterwards.
TEST_F(Simulation_Commands_Test, verification_with_decompositions_deletes_its_copy) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    // The flows are counted before the run, and the same number afterwards means that the copy was
    // deleted.
    const int flows_before = project->list_process_flows(false)->count();
    driver.script(563, [](Dialog_Player& p) {
        p.click(Sim_Validation_Options_Dialog::kWithDecompsId);
        p.click(IDOK);
    });
    // The second dialog is cancelled, so this covers clean-up when the run stops after the copy
    // has been asked for but before any checks are chosen.
    driver.script(549, [](Dialog_Player& p) { p.click(IDCANCEL); });
    win.simulation_commands().verify_model();
    EXPECT_EQ(project->list_process_flows(false)->count(), flows_before);
    EXPECT_TRUE(win.IsWindowEnabled());
}

} // namespace
