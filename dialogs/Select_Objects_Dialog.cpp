/*
 * Extends the pool-item picker so that objects can be given a simulation kind while they are being
 * picked. The kind is stored in the object first and its line is then replaced, since the line's
 * text is built from the stored kind. Line i of the list box and entry i of shown_list() must
 * stand for the same item.
 */
#include "dialogs/Select_Objects_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

namespace {

std::string object_line(const Qx_Pool_Item& item) {
    std::string line = item.name_text();
    if (const auto* object = element_as<Qx3_Object>(&item)) {
        append_object_kind_suffix(object->object_kind(), line);
    }
    return line;
}

} // namespace

Select_Objects_Dialog::Select_Objects_Dialog(Qx_List& result, Qx3_Project& project, TWindow* parent)
    : Select_Pool_Item_Dialog(result, project.object_pool(), parent, nullptr, kResourceId) {
    on_command(kSetTypeId, [this] { set_type(); });
}

bool Select_Objects_Dialog::EvInitDialog() {
    Select_Pool_Item_Dialog::EvInitDialog();
    fill_sim_kind_combo(*this, kKindId);
    combo_box(kKindId)->SetSelIndex(0);
    FocusCtl(kNameId);
    // False tells Windows that the focus was set here; true would let it move the focus to its
    // default control.
    return false;
}

void Select_Objects_Dialog::fill_lines() {
    fill_object_list_box(shown_list(), *this, kListId);
}

int Select_Objects_Dialog::chosen_kind() const {
    const int line = combo_box(kKindId)->GetSelIndex();
    return (line < 0 ? 0 : line) + kFirstKind;
}

void Select_Objects_Dialog::show_new_item(const Qx_Pool_Item& item, int index) {
    // The entry is looked up by id because item is const and can't take the kind itself.
    if (auto* object = element_as<Qx3_Object>(shown_list().find_by_id(item.id()))) {
        object->set_kind(chosen_kind());
    }
    Select_Pool_Item_Dialog::show_new_item(item, index);
    TListBox* box = list_box(kListId);
    box->DeleteString(index);
    box->InsertString(object_line(item).c_str(), index);
    box->SetSel(index, true);
}

void Select_Objects_Dialog::set_type() {
    TListBox* box = list_box(kListId);
    if (box->GetSelCount() == 0) {
        message_box_ids(this, kNoObjectsSelected, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    const int kind = chosen_kind();
    for (int line = 0; line < box->GetCount(); ++line) {
        if (!box->GetSel(line)) {
            continue;
        }
        auto* object = element_as<Qx3_Object>(shown_list().item_at(line));
        if (object == nullptr) {
            continue;
        }
        object->set_kind(kind);
        // Deleting and inserting at the same index leaves the later lines where they were, so the
        // forward loop stays valid. The new line comes in unselected, hence the SetSel.
        box->DeleteString(line);
        box->InsertString(object_line(*object).c_str(), line);
        box->SetSel(line, true);
    }
}
