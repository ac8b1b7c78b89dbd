/*
 * Carries the questions, progress and results of a cost analysis to the user through one window
 * pointer, which goes to each message box, dialog and job status. The window overload of
 * perform_cost_analysis builds a host for the length of that call and passes it to the overload
 * that takes a host. Dialogs are created as unique_ptr and given up to run_and_delete_dialog, so
 * nothing here holds on to one.
 */
#include "costing/ui/UI_Cost_Analysis_Host.h"

#include "costing/ui/Cost_Result_Dialogs.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TWindow.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

bool UI_Cost_Analysis_Host::ask_yes_no(const std::string& text) {
    return MessageBox(window_, text.c_str(), "Warning", MB_YESNO | MB_ICONERROR) == IDYES;
}

// Only IDOK gives true; any other way out of the dialog counts as a refusal.
bool UI_Cost_Analysis_Host::ask_options(Cost_Analysis_Options& options) {
    return run_and_delete_dialog(std::make_unique<ABC_Cost_Options>(
               options.report_path, options.csv_path, options.run_count, options.view_results,
               window_)) == IDOK;
}

std::unique_ptr<Qx_Job_Status> UI_Cost_Analysis_Host::open_job_status() {
    return std::make_unique<UI_Job_Status>(window_, kJobStatusId);
}

void UI_Cost_Analysis_Host::set_window_enabled(bool enabled) {
    // A host may be built over a null window, and then there is nothing to enable or disable.
    if (window_ != nullptr) {
        window_->EnableWindow(enabled);
    }
}

void UI_Cost_Analysis_Host::show_costing_messages(W_TList<Qx_Message>& messages,
                                                  Qx3_Process_Flow& flow) {
    run_and_delete_dialog(std::make_unique<ABC_Msg_Dialog>(messages, flow, window_, kMessagesId,
                                                           load_res_string(kMessagesTitleText)));
}

void UI_Cost_Analysis_Host::show_results(Qx3_Process_Flow& flow) {
    view_cost_analysis_report(flow, window_);
}

void UI_Cost_Analysis_Host::show_info(const std::string& text) {
    MessageBox(window_, text.c_str(), load_res_string(kInfoCaptionText),
               MB_OK | MB_ICONINFORMATION);
}

void UI_Cost_Analysis_Host::show_error(const std::string& text) {
    MessageBox(window_, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}

void perform_cost_analysis(Qx3_Process_Flow& flow, TWindow* window) {
    UI_Cost_Analysis_Host host(window);
    // The host argument selects the other overload, so this is no recursion.
    perform_cost_analysis(flow, host);
}

void view_cost_analysis_report(Qx3_Process_Flow& flow, TWindow* window) {
    run_and_delete_dialog(std::make_unique<Cost_Rollup_Dialog>(flow, window));
}

void view_cost_analysis_summary(Qx3_Uob_Use& use, TWindow* window) {
    run_and_delete_dialog(std::make_unique<Cost_Summary_Dialog>(use, window));
}
