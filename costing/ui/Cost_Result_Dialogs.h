#pragma once

#include "model/W_TList.h"
#include "options/Char_Width_Table.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Cost_Result_Dialogs_Ids.h"
#include "shell/Messages_Dialog.h"

#include <memory>
#include <string>

class Qx_Component;
class Qx_Message;
class Qx3_Process_Data;
class Qx3_Process_Flow;
class Qx3_Uob_Use;
class Sub_Node_List;

// The label of an element in the result dialogs (at most 79 characters): a process use as its
// process's name, three blanks and "[process.occurrence]" (empty when the process does not
// load); any other component as "[kind]", two blanks and its name.
std::string cost_element_label(Qx_Component& component);

// The fifteen result statics of "Analysis Report" and "Analysis Summary".
void show_cost_results(TDialog& dialog, const Qx3_Process_Data& record);

// "Perform Analysis Options": the report files, the number of runs and whether the results
// are shown afterwards. A path reaches the caller only when its format box is checked.
class ABC_Cost_Options : public TDialog {
public:
    static constexpr int kResourceId = abc_cost_options_ids::kResourceId;
    static constexpr int kReportPathId = abc_cost_options_ids::kReportPathId;
    static constexpr int kReportFormatId = abc_cost_options_ids::kReportFormatId;
    static constexpr int kReportBrowseId = abc_cost_options_ids::kReportBrowseId;
    static constexpr int kCsvPathId = abc_cost_options_ids::kCsvPathId;
    static constexpr int kCsvFormatId = abc_cost_options_ids::kCsvFormatId;
    static constexpr int kCsvBrowseId = abc_cost_options_ids::kCsvBrowseId;
    static constexpr int kRunsId = abc_cost_options_ids::kRunsId;
    static constexpr int kViewId = abc_cost_options_ids::kViewId;
    static constexpr unsigned kHelpTopic = 2304;

    ABC_Cost_Options(std::string& report_path, std::string& csv_path, unsigned& run_count,
                     bool& view, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void browse(int edit_id, const char* suffix, const char* filter, const char* extension);
    bool is_checked(int id) const;

    std::string& report_path_;
    std::string& csv_path_;
    unsigned& run_count_;
    bool& view_;
};

// "Analysis Report": every process of a flow's tree in list 111, the results of the selected
// one, and its class totals in list 777. Changes nothing.
class Cost_Rollup_Dialog : public TDialog {
public:
    static constexpr int kResourceId = cost_rollup_ids::kResourceId;
    static constexpr int kListId = cost_rollup_ids::kListId;
    static constexpr int kLabelId = cost_rollup_ids::kLabelId;
    static constexpr int kTotalsId = cost_rollup_ids::kTotalsId;
    static constexpr int kDoneId = cost_rollup_ids::kDoneId;
    static constexpr unsigned kHelpTopic = 2303;
    static constexpr int kTotalsTabStop = 20;

    Cost_Rollup_Dialog(Qx3_Process_Flow& flow, TWindow* parent);
    ~Cost_Rollup_Dialog() override;

    bool EvInitDialog() override;
    // Tests measure with their own widths.
    void set_char_widths(const Char_Width_Table& widths);

private:
    void measure_font();
    void show_selected();
    void fill_totals();

    Qx3_Process_Flow& flow_;
    std::unique_ptr<Sub_Node_List> nodes_;
    Char_Width_Table widths_;
    bool measured_ = false;
    std::unique_ptr<Qx3_Process_Data> record_;
};

// "Analysis Summary": the results of one process use.
class Cost_Summary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = cost_summary_ids::kResourceId;
    static constexpr int kLabelId = cost_summary_ids::kLabelId;
    static constexpr unsigned kHelpTopic = 2312;

    Cost_Summary_Dialog(Qx3_Uob_Use& use, TWindow* parent);
    ~Cost_Summary_Dialog() override;

    bool EvInitDialog() override;

private:
    Qx3_Uob_Use& use_;
    std::unique_ptr<Qx3_Process_Data> record_;
};

// The costing messages of an analysis over the caller's list.
class ABC_Msg_Dialog : public Messages_Dialog {
public:
    static constexpr unsigned kHelpTopic = 2305;

    ABC_Msg_Dialog(W_TList<Qx_Message>& messages, Qx3_Process_Flow& flow, TWindow* parent,
                   int resource_id, const char* title);

    void fill_list() override;
    bool can_edit(Qx_Component& component) override;
    void delete_message(int index) override;
    int message_count() const override;
    Qx_Message* message_at(int index) const override;

    // The line of one message: the component's name, ":" and two blanks when it loads, then
    // the text of the code.
    std::string message_line(const Qx_Message& message) const;

private:
    W_TList<Qx_Message>& messages_;
};
