#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Delete_Comp_Dialog_Ids.h"

class Qx_Component;
class Qx_List;

// Asks "Delete item?", two carriage returns, the component's kind and name (Confirm, Yes and
// No); true on Yes.
bool confirm_delete(const Qx_Component& component, TWindow* parent);

// Offers a list of components for deletion one at a time (291 "Delete Item"), each after
// confirm_delete. Deleting one component can delete others with it: every listed component
// then marked deleted leaves the list (released when the list holds references) and its line
// goes; the dialog ends by itself when none is left. A deletion the project refuses leaves the
// line without a message.
class UI_Delete_Comp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_delete_comp_ids::kResourceId;
    static constexpr int kListId = ui_delete_comp_ids::kListId;
    static constexpr int kDeleteId = ui_delete_comp_ids::kDeleteId;
    static constexpr int kDoneId = ui_delete_comp_ids::kDoneId;
    static constexpr int kHelpId = ui_delete_comp_ids::kHelpId;
    static constexpr unsigned kHelpContext = 427;

    UI_Delete_Comp_Dialog(Qx_List& components, TWindow* parent);

    bool EvInitDialog() override;
    void CmDelete();

private:
    void drop_deleted();

    Qx_List& components_;
};
