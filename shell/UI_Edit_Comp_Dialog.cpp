/*
 * Lets the user edit components picked from a list box, where the Edit button and a double-click
 * share CmEdit and a line's text is renewed only after its editor ends with IDOK.
 */
#include "shell/UI_Edit_Comp_Dialog.h"

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Specific_Support.h"

UI_Edit_Comp_Dialog::UI_Edit_Comp_Dialog(const Qx_List& components, TWindow* parent,
                                         int resource_id)
    : TDialog(parent, resource_id), components_(components) {
    on_command(kEditId, [this] { CmEdit(); });
    on_notify(kListId, LBN_DBLCLK, [this] { CmEdit(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool UI_Edit_Comp_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    open_component_picker(components_, *this, kListId);
    return true;
}

void UI_Edit_Comp_Dialog::CmEdit() {
    Qx_Component* component = picked_component(components_, *this, kListId);
    if (component == nullptr) {
        return;
    }
    // The line is noted before the editor runs, so the new text goes to the line that was picked,
    // wherever the selection is afterwards.
    const int index = list_box(kListId)->GetSelIndex();
    UI_Specific_Support* support = specific_support();
    if (support != nullptr && support->edit_component(*component, this) == IDOK) {
        listbox_replace_item(*this, kListId, index, *component);
    }
}
