#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Merge_Pool_Item_Dialog_Ids.h"

#include <memory>

class Qx_List;
class Qx_Pool_Item;
template <class T> class Qx_TList;

// "Merge Pool Items" (433): picks, among the items a pool dialog's Merge would fold together,
// the one that stays. ">>" takes the selected line as the chosen item (a chosen item before
// it goes back to the end of the list), "<<" puts the chosen item back. OK needs a chosen
// item; it then ends with result holding it. The dialog changes nothing in the project and
// takes no references: the caller keeps the items alive, and ignores result after Cancel.
class Merge_Pool_Item_Dialog : public TDialog {
public:
    static constexpr int kResourceId = merge_pool_item_ids::kResourceId;
    static constexpr int kListId = merge_pool_item_ids::kListId;
    static constexpr int kChosenId = merge_pool_item_ids::kChosenId;
    static constexpr int kChooseId = merge_pool_item_ids::kChooseId;
    static constexpr int kPutBackId = merge_pool_item_ids::kPutBackId;
    static constexpr int kHelpId = merge_pool_item_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2120;

    // Keeps, in order, the components of items that are pool items; result becomes null.
    Merge_Pool_Item_Dialog(Qx_Pool_Item*& result, const Qx_List& items, TWindow* parent,
                           int resource_id = kResourceId);
    ~Merge_Pool_Item_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    void choose();
    void put_back();
    void update_buttons();

private:
    Qx_Pool_Item*& result_;
    // The items still to be replaced, in list-box order; not owning.
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> items_;
};
