/*
 * Moves pool items between a list and a single chosen slot. The chosen item is held directly in
 * the caller's result, which changes with each button press and not just on OK. Each move updates
 * items_ and the list box together, so that line i stays item i, and ends in update_buttons.
 */
#include "dialogs/Merge_Pool_Item_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "platform/ui/TControl.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"

namespace {

constexpr unsigned kNameEmpty = 1007;

} // namespace

Merge_Pool_Item_Dialog::Merge_Pool_Item_Dialog(Qx_Pool_Item*& result, const Qx_List& items,
                                               TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), result_(result),
      items_(std::make_unique<Qx_TList<Qx_Pool_Item>>(false)) {
    result_ = nullptr;
    // Components of other kinds are skipped, so indexes into items_ need not match those of the
    // caller's list.
    for (Qx_List_Iterator it(items); !it.at_end(); it.next_item()) {
        if (is_element<Qx_Pool_Item>(it.current_item())) {
            items_->append(it.current_item());
        }
    }
    on_command(kChooseId, [this] { choose(); });
    on_command(kPutBackId, [this] { put_back(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
}

// Defined here because the header only declares Qx_TList, and destroying the unique_ptr needs the
// complete type.
Merge_Pool_Item_Dialog::~Merge_Pool_Item_Dialog() = default;

bool Merge_Pool_Item_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    TListBox* list = list_box(kListId);
    for (Qx_List_Iterator it(*items_); !it.at_end(); it.next_item()) {
        list->AddString(it.current_item()->name_text().c_str());
    }
    update_buttons();
    return true;
}

// Has to run after each change to the selection or the chosen text, since the buttons do not
// follow those by themselves.
void Merge_Pool_Item_Dialog::update_buttons() {
    EnableCtl(kChooseId, list_box(kListId)->GetSelIndex() >= 0);
    EnableCtl(kPutBackId, !GetDlgItemText(kChosenId).empty());
}

void Merge_Pool_Item_Dialog::choose() {
    TListBox* list = list_box(kListId);
    const int index = list->GetSelIndex();
    if (index < 0 || index >= items_->count()) {
        return;
    }
    if (result_ != nullptr) {
        items_->append(result_);
        list->AddString(result_->name_text().c_str());
    }
    Qx_Pool_Item* picked = items_->remove_at(index);
    list->DeleteString(index);
    // No line stays selected once the selected one is gone.
    list->SetSelIndex(-1);
    result_ = picked;
    SetDlgItemText(kChosenId, picked->name_text().c_str());
    update_buttons();
}

void Merge_Pool_Item_Dialog::put_back() {
    if (GetDlgItemText(kChosenId).empty() || result_ == nullptr) {
        return;
    }
    items_->append(result_);
    list_box(kListId)->AddString(result_->name_text().c_str());
    result_ = nullptr;
    SetDlgItemText(kChosenId, "");
    update_buttons();
}

// The test is on the displayed text of the chosen item, the same one that enables the put-back
// button.
void Merge_Pool_Item_Dialog::CmOk() {
    if (GetDlgItemText(kChosenId).empty()) {
        show_info(this, kNameEmpty);
        return;
    }
    CloseWindow(IDOK);
}
