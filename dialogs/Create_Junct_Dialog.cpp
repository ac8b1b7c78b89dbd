/*
 * Shows the caller's junction type and fan as checked buttons when the dialog opens, and writes
 * the checked ones back only when create() runs, just before it closes with IDOK.
 */
#include "dialogs/Create_Junct_Dialog.h"

#include "dialogs/Edit_Junct_Dialog.h"
#include "model/Qx_Stored_Code.h"
#include "shell/Qx_Help_Topic.h"

namespace {

constexpr std::int32_t kTypeCount = 5;

} // namespace

Create_Junct_Dialog::Create_Junct_Dialog(Junction_Choice& choice, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), choice_(choice) {
    on_command(kCreateId, [this] { create(); });
    on_command(kDoneId, [this] { CloseWindow(IDCANCEL); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Create_Junct_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    const std::int32_t type = stored_code(choice_.type);
    // A stored code outside 0 to 4 checks no type button.
    if (type >= 0 && type < kTypeCount) {
        button(junction_type_button::first + type)->SetCheck(BF_CHECKED);
    }
    button(choice_.fan != Qx3_Junction_Fan::in ? kFanOutId : kFanInId)->SetCheck(BF_CHECKED);
    return true;
}

void Create_Junct_Dialog::create() {
    // The loop stops before the last button, so 4 stands unless an earlier one is checked; a check
    // on first + 1 gives 1.
    std::int32_t type = kTypeCount - 1;
    for (int id = junction_type_button::first; id < junction_type_button::last; ++id) {
        if (button(id)->GetCheck() == BF_CHECKED) {
            type = id - junction_type_button::first;
            break;
        }
    }
    choice_.type = of_stored_code<Qx3_Junction_Type>(type);
    choice_.fan =
        button(kFanInId)->GetCheck() == BF_CHECKED ? Qx3_Junction_Fan::in : Qx3_Junction_Fan::out;
    CloseWindow(IDOK);
}
