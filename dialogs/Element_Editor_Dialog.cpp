/*
 * Loads a pool item's name and creator into two edits and, on OK, stores whichever text differs
 * before letting the subclass store its own fields. One counter runs through both stages and
 * decides how the window ends. The free functions at the end are message and list-box helpers for
 * the editors.
 */
#include "dialogs/Element_Editor_Dialog.h"

#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

Element_Editor_Dialog::Element_Editor_Dialog(Qx_Pool_Item& item, TWindow* parent, int resource_id,
                                             unsigned help_context)
    : TDialog(parent, resource_id), item_(item) {
    on_command(kHelpId, [this, help_context] { show_help_topic(this, help_context); });
}

// The Name edit takes as many characters as the project's names hold, and OK reads the
// whole entry, so a long name in a project that allows one is stored whole.
bool Element_Editor_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kNameId)->LimitText(item_.project()->max_name_length());
    edit(kCreatorId)->LimitText(kCreatorLimit);
    SetDlgItemText(kNameId, item_.name().c_str());
    SetDlgItemText(kCreatorId, item_.creator().c_str());
    return true;
}

// The empty-name test comes before any write, so a refused press leaves the item untouched.
// Example: the name differs and the subclass returns false, so changes_ is 1 and the dialog stays;
// the next OK finds the name equal, adds 0, and 1 > 0 still gives IDOK.
void Element_Editor_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        show_info(this, kEmptyNameText);
        return;
    }
    if (name != item_.name()) {
        item_.set_name(name.c_str());
        ++changes_;
    }
    const std::string creator = GetDlgItemText(kCreatorId);
    if (creator != item_.creator()) {
        item_.set_creator(creator.c_str());
        ++changes_;
    }
    if (!write_own_fields(changes_)) {
        return;
    }
    CloseWindow(changes_ > 0 ? IDOK : IDCANCEL);
}

bool Element_Editor_Dialog::write_own_fields(int& /*changes*/) {
    return true;
}

// A dialog without a parent sends nothing.
void Element_Editor_Dialog::refresh_status_bar() const {
    if (TWindow* parent = Parent()) {
        parent->SendMessage(WM_STATUS_REFRESH);
    }
}

void element_info_message(TWindow* owner, const std::string& text) {
    ui_driver().message_box(owner, text, "Info", MB_OK | MB_ICONINFORMATION);
}

void show_failed_status(Qx_Status status) {
    if (!succeeded(status)) {
        show_error_code(status_code(status));
    }
}

void delete_list_line(TListBox& box, int line) {
    box.DeleteString(line);
    box.SetSelIndex(-1);
}
