/*
 * Connects the simulation and cost-analysis commands of a scenario window to their dialogs,
 * checks, reports and model export. Each action fetches the diagram or flow from the window when
 * it runs and does nothing if there is none, so no pointer is kept between commands. Verification
 * is the longest path: it may work on a temporary copy of the flow, which it deletes before the
 * window is enabled again.
 */
#include "views/ui/Scenario_Win_Simulation_Commands.h"

#include "views/ui/Scenario_Win.h"

#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "idef3/Duplicate_PFlow.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "simulation/ui/Sim_Report_Dialogs.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "simulation/ui/UI3_Sim_Output_Manager.h"
#include "views/ui/Diagram3_Help_Command.h"

#include <memory>

namespace {

constexpr unsigned kBuildSimulationModel = 360;
constexpr unsigned kSimGoals = 385;
constexpr unsigned kSimReports = 386;
constexpr unsigned kVerifyModel = 387;
constexpr unsigned kPerformAnalysis = 388;
constexpr unsigned kAnalysisReports = 393;
constexpr unsigned kBuildModelHelp = 1100;
constexpr unsigned kSimGoalsHelp = 1147;
constexpr unsigned kSimReportsHelp = 1146;
constexpr unsigned kVerifyModelHelp = 1145;
constexpr unsigned kPerformAnalysisHelp = 1148;
constexpr unsigned kAnalysisReportsHelp = 1150;
constexpr int kJobStatusDialog = 288;

} // namespace

void Scenario_Win_Simulation_Commands::register_commands() {
    // Goals are set on the root diagram, whereas the reports and analyses below take the flow from
    // flow().
    on_help_command(window_, kSimGoals, kSimGoalsHelp, [this] {
        if (window_.has_diagram()) {
            (void)Sim_Goals_Dialog(window_.root_diagram(), &window_).Execute();
        }
    });
    on_help_command(window_, kSimReports, kSimReportsHelp, [this] {
        if (Qx3_Process_Flow* flow = window_.flow()) {
            (void)Sim_Reports_Dialog(*flow, &window_).Execute();
        }
    });
    on_help_command(window_, kVerifyModel, kVerifyModelHelp, [this] { verify_model(); });
    on_help_command(window_, kPerformAnalysis, kPerformAnalysisHelp, [this] {
        if (Qx3_Process_Flow* flow = window_.flow()) {
            perform_cost_analysis(*flow, &window_);
            window_.main_window().update_status_bar();
        }
    });
    on_help_command(window_, kAnalysisReports, kAnalysisReportsHelp, [this] {
        if (Qx3_Process_Flow* flow = window_.flow()) {
            view_cost_analysis_report(*flow, &window_);
            window_.main_window().update_status_bar();
        }
    });
    on_help_command(window_, kBuildSimulationModel, kBuildModelHelp,
                    [this] { build_simulation_model(); });
    // Only the model export has an enabler here; the other commands rely on the null checks in
    // their actions.
    window_.on_enable(kBuildSimulationModel,
                      [this](TCommandEnabler& e) { e.Enable(window_.root_flow() != nullptr); });
}

// The model is written from the diagram shown; the root flow is the top of the hierarchy that
// the whole-hierarchy scope starts from.
void Scenario_Win_Simulation_Commands::build_simulation_model() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx3_Process_Flow* root = window_.root_flow();
    if (root == nullptr) {
        return;
    }
    export_witness_model(&window_, root, window_.flow(), window_.install_folder());
    window_.main_window().update_status_bar();
}

void Scenario_Win_Simulation_Commands::verify_model() {
    Qx3_Process_Flow* flow = window_.flow();
    if (flow == nullptr) {
        return;
    }
    // The dialog writes the choice through the pointer; the active diagram alone is the preset.
    int choice = Sim_Validation_Options_Dialog::kActiveOnlyId;
    if (Sim_Validation_Options_Dialog(&window_, &choice).Execute() != IDOK) {
        return;
    }
    auto status = std::make_unique<UI_Job_Status>(&window_, kJobStatusDialog);
    // From here on every path has to reach the EnableWindow(true) at the end, so a failed copy
    // skips the check instead of returning early.
    window_.EnableWindow(false);
    if (choice == Sim_Validation_Options_Dialog::kWithDecompsId) {
        // The inner block ends the wait cursor as soon as the copy is made, before the
        // verification starts.
        Qx_Ref<Qx3_Process_Flow> copy;
        {
            const Wait_Cursor wait;
            copy = duplicate_pflow_as_sim_model(*flow, *status);
        }
        // The check must be finished before the copy is deleted, as it works directly on it.
        // Without a copy nothing is verified.
        if (copy) {
            verify_simulation_model(&window_, *copy);
            (void)window_.project().delete_component(
                copy.get()); // best effort: a copy for the check only
        }
    } else {
        // The flow itself is checked here, so nothing is deleted afterwards.
        verify_simulation_model(&window_, *flow);
    }
    window_.EnableWindow(true);
}
