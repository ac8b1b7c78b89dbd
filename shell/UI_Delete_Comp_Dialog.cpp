/*
 * Deletes components one after another from a list the caller supplies, asking before each
 * deletion. CmDelete has delete_whole remove the picked component and then calls drop_deleted,
 * which takes the entries marked as deleted out of both the list and the box. The two are matched
 * by index and must shrink together. The dialog ends with IDOK once the list is empty or Done is
 * pressed.
 */
#include "shell/UI_Delete_Comp_Dialog.h"

#include "model/Qx_Component.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kDeleteQuestion = 7012;

} // namespace

bool confirm_delete(const Qx_Component& component, TWindow* parent) {
    const std::string question = res_std_string(kDeleteQuestion) + "\r\r" + component.kind_text() +
                                 " " + component.name_text();
    return ask_yes_no(parent, question, res_caption::confirm) == IDYES;
}

UI_Delete_Comp_Dialog::UI_Delete_Comp_Dialog(Qx_List& components, TWindow* parent)
    : TDialog(parent, kResourceId), components_(components) {
    on_command(kDeleteId, [this] { CmDelete(); });
    on_notify(kListId, LBN_DBLCLK, [this] { CmDelete(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool UI_Delete_Comp_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    open_component_picker(components_, *this, kListId);
    return true;
}

void UI_Delete_Comp_Dialog::CmDelete() {
    Qx_Component* component = picked_component(components_, *this, kListId);
    if (component == nullptr) {
        return;
    }
    // Read before the deletion, while the row still exists, to place the selection afterwards.
    const int index = list_box(kListId)->GetSelIndex();
    if (!confirm_delete(*component, this)) {
        return;
    }
    const Qx_Status status = delete_whole(*component->project(), *component);
    if (!succeeded(status)) {
        show_error_code(status_code(status)); // the item stays in the list
        return;
    }
    drop_deleted();
    if (components_.count() == 0) {
        CloseWindow(IDOK);
        return;
    }
    // Selects the entry that moved up into the freed place, or the last one: after row 4 of five
    // is deleted, min(4, 3) selects row 3.
    list_box(kListId)->SetSelIndex(std::min(index, components_.count() - 1));
}

void UI_Delete_Comp_Dialog::drop_deleted() {
    TListBox* box = list_box(kListId);
    // Scans the whole list, not just the picked row, so other entries marked as deleted go too.
    // The index advances only past kept entries, because a removal moves the next entry into the
    // same place.
    for (int index = 0; index < components_.count();) {
        Qx_Component* component = components_.item_at(index);
        if (!component->is_deleted()) {
            ++index;
            continue;
        }
        Qx_Component* removed = components_.remove_at(index);
        box->DeleteString(index);
        // An owning list gives up its reference with the removed item, so it is adopted and
        // released here; a list that does not own its items has none to release.
        if (components_.owns_items()) {
            Qx_Ref<Qx_Component>::adopt(removed).reset();
        }
    }
}
