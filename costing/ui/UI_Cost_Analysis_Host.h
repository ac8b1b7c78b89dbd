#pragma once

#include "costing/rollup/Cost_Analysis_Command.h"
#include "resources/dialog_ids/Messages_Dialog_Ids.h"

class TWindow;
class Qx3_Process_Flow;
class Qx3_Uob_Use;

// The cost analysis as a window runs it: message boxes owned by the window, the options,
// messages and results dialogs, and the job-status window.
class UI_Cost_Analysis_Host : public Cost_Analysis_Host {
public:
    static constexpr int kJobStatusId = 288;
    static constexpr int kMessagesId = messages_ids::kMessagesId;
    static constexpr unsigned kMessagesTitleText = 6662;
    static constexpr unsigned kInfoCaptionText = 1075;

    explicit UI_Cost_Analysis_Host(TWindow* window) : window_(window) {}

    bool ask_yes_no(const std::string& text) override;
    bool ask_options(Cost_Analysis_Options& options) override;
    std::unique_ptr<Qx_Job_Status> open_job_status() override;
    void set_window_enabled(bool enabled) override;
    void show_costing_messages(W_TList<Qx_Message>& messages, Qx3_Process_Flow& flow) override;
    void show_results(Qx3_Process_Flow& flow) override;
    void show_info(const std::string& text) override;
    void show_error(const std::string& text) override;

private:
    TWindow* window_;
};

// "Perform Analysis..." of a scenario, node list or matrix window over its flow.
void perform_cost_analysis(Qx3_Process_Flow& flow, TWindow* window);
// "View Analysis Reports..." over a flow, and "View Analysis Summary..." over a process use.
void view_cost_analysis_report(Qx3_Process_Flow& flow, TWindow* window);
void view_cost_analysis_summary(Qx3_Uob_Use& use, TWindow* window);
