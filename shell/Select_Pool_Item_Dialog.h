#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Select_Pool_Item_Dialog_Ids.h"

#include <memory>
#include <string>

class Qx_Component;
class Qx_List;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Project;
class UI_Pool_Options;
template <class T> class Qx_TList;

// Picks any number of items of one pool (261 "List", or a derived dialog's template with the
// same ids) and creates new items by name on the spot; new items stay in the pool when the
// dialog is cancelled. OK moves the chosen items, with the reference the dialog held, into
// the caller's result list in list order; the dialog releases everything else it holds.
class Select_Pool_Item_Dialog : public TDialog {
public:
    static constexpr int kResourceId = select_pool_item_ids::kResourceId;
    static constexpr int kListId = select_pool_item_ids::kListId;
    static constexpr int kAlphabetizeId = select_pool_item_ids::kAlphabetizeId;
    static constexpr int kNameId = select_pool_item_ids::kNameId;
    static constexpr int kCreateNewId = select_pool_item_ids::kCreateNewId;
    static constexpr int kHelpId = select_pool_item_ids::kHelpId;
    static constexpr unsigned kHelpContext = 410;
    static constexpr std::size_t kTitleLimit = 79;
    static constexpr int kNameSelectionEnd = 50;

    // title null or empty: the template's caption.
    Select_Pool_Item_Dialog(Qx_List& result, Qx_Pool& pool, TWindow* parent, const char* title,
                            int resource_id = kResourceId);
    ~Select_Pool_Item_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;
    // Create New, and Enter in the name field.
    virtual void add_new_item();
    virtual void show_new_item(const Qx_Pool_Item& item, int index);
    void build_item_list();
    void CmAlphabetize();
    LRESULT EvEnterKey();

    const Qx_TList<Qx_Pool_Item>& shown_items() const { return *shown_items_; }

protected:
    // Fills list 111 from the shown items; a derived dialog that shows more than the names
    // overrides it (and show_new_item).
    virtual void fill_lines();
    Qx_TList<Qx_Pool_Item>& shown_list() { return *shown_items_; }
    Qx_TList<Qx_Pool_Item>& all_list() { return *all_items_; }

    Qx_Pool& pool_;
    Qx_Project& project_;
    UI_Pool_Options& options_;

private:
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> shown_items_;
    std::unique_ptr<Qx_TList<Qx_Pool_Item>> all_items_;
    Qx_List& result_;
    std::string title_;
};
