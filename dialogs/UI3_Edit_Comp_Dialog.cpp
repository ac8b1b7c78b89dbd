/*
 * Adds simulation editing to a pick list of diagram elements. The selected line of the list box
 * doubles as the index into the caller's list, so the two must stay in the same order. Each edit
 * button finds its element that way, passes it to an editor and then has show_label rebuild that
 * one line.
 */
#include "dialogs/UI3_Edit_Comp_Dialog.h"

#include "dialogs/Sim_Edit_Commands.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "shell/Pool_Item_Helpers.h"

#include <string>

namespace {

constexpr unsigned kNoItemSelected = 1003;
constexpr std::size_t kLabelLimit = 99;

} // namespace

UI3_Edit_Comp_Dialog::UI3_Edit_Comp_Dialog(const Qx_List& components, TWindow* parent,
                                           int resource_id)
    : UI_Edit_Comp_Dialog(components, parent, resource_id), list_(components) {
    on_command(kSimInfoId, [this] { edit_sim_info(); });
    on_command(kObjectsId, [this] { edit_sim_objects(); });
    on_notify(kListId, LBN_SELCHANGE, [this] { selection_changed(); });
}

bool UI3_Edit_Comp_Dialog::EvInitDialog() {
    const bool shown = UI_Edit_Comp_Dialog::EvInitDialog();
    if (control(kObjectsId) != nullptr) {
        EnableCtl(kObjectsId, true);
    }
    return shown;
}

void UI3_Edit_Comp_Dialog::selection_changed() {
    // The resource without these buttons has nothing to enable, so the selection is not looked at.
    if (control(kSimInfoId) == nullptr) {
        return;
    }
    const int line = list_box(kListId)->GetSelIndex();
    const Qx_Component* element = line < 0 ? nullptr : list_.item_at(line);
    const bool use = is_element<Qx3_Uob_Use>(element);
    const bool junction = is_element<Qx3_Junction>(element);
    EnableCtl(kObjectsId, use);
    EnableCtl(kSimInfoId, junction || use);
}

// Deleting and inserting at the same index replaces the text while the other lines keep their
// places beside their elements; the new line then has to be selected again.
void UI3_Edit_Comp_Dialog::show_label(int line) {
    std::string label = format_element_label(*list_.item_at(line));
    // A label of 120 characters is shown as its first 99.
    if (label.size() > kLabelLimit) {
        label.resize(kLabelLimit);
    }
    TListBox* box = list_box(kListId);
    box->DeleteString(line);
    box->InsertString(label.c_str(), line);
    box->SetSelIndex(line);
}

void UI3_Edit_Comp_Dialog::edit_sim_info() {
    const int line = list_box(kListId)->GetSelIndex();
    Qx_Component* element = line < 0 ? nullptr : list_.item_at(line);
    if (element == nullptr) {
        show_info(this, kNoItemSelected);
        return;
    }
    edit_component_sim_info(*element, this);
    show_label(line);
}

void UI3_Edit_Comp_Dialog::edit_sim_objects() {
    const int line = list_box(kListId)->GetSelIndex();
    // A selected junction ends in the same message as no selection, since the cast gives null for
    // it.
    auto* use = element_as<Qx3_Uob_Use>(line < 0 ? nullptr : list_.item_at(line));
    if (use == nullptr) {
        show_info(this, kNoItemSelected);
        return;
    }
    edit_element_sim_objects(*use, this);
    show_label(line);
}
