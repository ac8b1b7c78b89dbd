#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Edit_Comp_Dialog_Ids.h"

class Qx_Component;
class Qx_List;

// Offers a fixed list of components for editing one after the other (263 "Edit Item", or a
// template of the same layout): Edit or a double-click opens the component's editor through
// the program's strategy object and shows the new name. An empty list shows "No items
// available." and ends the dialog. The list stays the caller's.
class UI_Edit_Comp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_edit_comp_ids::kResourceId;
    static constexpr int kListId = ui_edit_comp_ids::kListId;
    static constexpr int kEditId = ui_edit_comp_ids::kEditId;
    static constexpr int kDoneId = ui_edit_comp_ids::kDoneId;
    static constexpr int kHelpId = ui_edit_comp_ids::kHelpId;
    static constexpr unsigned kHelpContext = 376;

    UI_Edit_Comp_Dialog(const Qx_List& components, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmEdit();

private:
    const Qx_List& components_;
};
