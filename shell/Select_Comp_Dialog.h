#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Open_Diagram_Dialog_Ids.h"
#include "resources/dialog_ids/Select_Comp_Dialog_Ids.h"

#include <string>

class Qx_Component;
class Qx_List;
class Qx_Project;

// Picks one component out of the caller's list (260 "Select Item"): OK or a double-click
// writes the chosen entry into the caller's pointer, without a reference of its own (it stays
// the caller's list's). An empty list shows "No items available." and ends as Cancel.
class Select_Comp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = open_diagram_ids::kSelectItemId;
    static constexpr int kListId = open_diagram_ids::kListId;
    static constexpr int kHelpId = select_comp_ids::kHelpId;
    static constexpr unsigned kHelpContext = 411;
    static constexpr std::size_t kTitleLimit = 99;

    Select_Comp_Dialog(const Qx_List& candidates, Qx_Component*& result, Qx_Project* project,
                       TWindow* parent, const char* title, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    const Qx_List& candidates_;
    Qx_Component*& result_;
    std::string title_;
};
