/*
 * Walks the user through imported items whose descriptions still need a decision. The list box is
 * filled in the order of items_, so a line number is also the index of its item, and both must
 * lose an entry together. Deciding an item in the merge dialog removes it here along with its kept
 * incoming text; Done clears that text from the remaining items.
 */
#include "shell/Merge_Desc_List_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "shell/Merge_Description_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <algorithm>
#include <string>

void remove_kept_description(Qx_Pool_Item& item) {
    if (auto* mixin = element_as<Qx_Property_Mixin>(&item)) {
        mixin->remove_alt_description();
    }
}

Merge_Desc_List_Dialog::Merge_Desc_List_Dialog(TWindow* parent, Qx_TList<Qx_Pool_Item>& items)
    : TDialog(parent, kResourceId), items_(items) {
    on_command(kEditId, [this] { edit_selected(); });
    on_command(kDoneId, [this] { done(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Merge_Desc_List_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return true;
    }
    for (int i = 0; i < items_.count(); ++i) {
        const Qx_Pool_Item* item = items_.item_at(i);
        const std::string line = item->name_text() + " (" + item->kind_text() + ")";
        list->AddString(line.c_str());
    }
    list->SetSelIndex(0);
    update_enabling();
    return true;
}

void Merge_Desc_List_Dialog::update_enabling() {
    const TListBox* list = list_box(kListId);
    EnableCtl(kListId, list != nullptr && list->GetSelIndex() != LB_ERR);
}

void Merge_Desc_List_Dialog::edit_selected() {
    TListBox* list = list_box(kListId);
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    Qx_Pool_Item* item = selected == LB_ERR ? nullptr : items_.item_at(selected);
    if (item == nullptr) {
        return;
    }
    // Leaving the merge dialog without a decision keeps the item listed and its incoming text in
    // place.
    if (run_and_delete_dialog(std::make_unique<Merge_Description_Dialog>(this, *item)) != IDOK) {
        return;
    }
    // Takes over the list's reference, which keeps item valid for the next call.
    const Qx_Ref<Qx_Pool_Item> removed = Qx_Ref<Qx_Pool_Item>::adopt(items_.remove_at(selected));
    remove_kept_description(*item);
    list->DeleteString(selected);
    if (list->GetCount() > 0) {
        list->SetSelIndex(std::max(selected - 1, 0));
    }
    update_enabling();
}

void Merge_Desc_List_Dialog::done() {
    for (int i = 0; i < items_.count(); ++i) {
        remove_kept_description(*items_.item_at(i));
    }
    CloseWindow(IDOK);
}
