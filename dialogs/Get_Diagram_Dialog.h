#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Get_Diagram_Dialog_Ids.h"

#include <memory>

class Qx3_Project;
class Qx_List;

// "Diagrams" (362): edits a diagram filter. The left list holds every top-level scenario (or
// OSTN); the lines selected there put each diagram with every diagram below it, depth first,
// into the right list, whose selected lines (or, with none selected, all of its lines) become
// the filter on OK.
//
// The filter is the caller's owning list. It is emptied when the dialog opens (its diagrams become
// the right list's) and always holds the result when the dialog is gone: the new filter after
// OK, and the incoming diagrams in their incoming order after any other ending. The dialog's
// own lists hold one reference per diagram and release them when it is destroyed.
class Get_Diagram_Dialog : public TDialog {
public:
    static constexpr int kResourceId = get_diagram_ids::kResourceId;
    static constexpr int kAllLabelId = get_diagram_ids::kAllLabelId;
    static constexpr int kAllListId = get_diagram_ids::kAllListId;
    static constexpr int kShownLabelId = get_diagram_ids::kShownLabelId;
    static constexpr int kShownListId = get_diagram_ids::kShownListId;
    static constexpr int kHelpId = get_diagram_ids::kHelpId;
    // kind
    static constexpr int kOstns = 0;
    static constexpr int kProcessFlows = 1;

    Get_Diagram_Dialog(Qx_List& filter, int kind, Qx3_Project& project, TWindow* parent,
                       unsigned help_id, int resource_id = kResourceId);
    ~Get_Diagram_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    void CmCancel() override;

private:
    void show_selected_trees();
    void give_back_incoming();

    int kind_;
    unsigned help_id_;
    Qx3_Project& project_;
    Qx_List& filter_;
    std::unique_ptr<Qx_List> all_diagrams_;
    std::unique_ptr<Qx_List> shown_;
    // The incoming filter with references of its own; null when it came empty or was
    // handed back.
    std::unique_ptr<Qx_List> saved_;
    bool confirmed_ = false;
};
