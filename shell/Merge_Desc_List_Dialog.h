#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Merge_Desc_List_Dialog_Ids.h"

class Qx_Pool_Item;
template <class T> class Qx_TList;

// The items of an import whose incoming description differs (dialog 295), one line each:
// "name (kind)". Edit decides the selected item in its own dialog; an item decided there
// leaves the list with its kept incoming text. Done drops the kept incoming texts of the
// items still listed and leaves their descriptions as they are. The list is the import
// info's; the dialog removes entries and gives their references back.
class Merge_Desc_List_Dialog : public TDialog {
public:
    static constexpr int kResourceId = merge_desc_list_ids::kResourceId;
    static constexpr int kListId = merge_desc_list_ids::kListId;
    static constexpr int kEditId = merge_desc_list_ids::kEditId;
    static constexpr int kDoneId = merge_desc_list_ids::kDoneId;
    static constexpr int kHelpId = merge_desc_list_ids::kHelpId;
    static constexpr unsigned kHelpContext = 431;

    Merge_Desc_List_Dialog(TWindow* parent, Qx_TList<Qx_Pool_Item>& items);

    bool EvInitDialog() override;

private:
    void edit_selected();
    void done();
    void update_enabling();

    Qx_TList<Qx_Pool_Item>& items_;
};

// Removes the incoming description an import kept aside on item.
void remove_kept_description(Qx_Pool_Item& item);
