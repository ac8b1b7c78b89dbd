#pragma once

#include "platform/ui/TDialog.h"

class Qx_Component;
class Qx_List;

// Offers a fixed list of components for editing one after the other (263 "Edit Item", or a
// template of the same layout): Edit or a double-click opens the component's editor through
// the program's strategy object and shows the new name. An empty list shows "No items
// available." and ends the dialog. The list stays the caller's.
class UI_Edit_Comp_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 263;
    static constexpr int kListId = 111;
    static constexpr int kEditId = 105;
    static constexpr int kDoneId = 123;
    static constexpr int kHelpId = 231;
    static constexpr unsigned kHelpContext = 376;

    UI_Edit_Comp_Dialog(const Qx_List& components, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmEdit();

private:
    const Qx_List& components_;
};
