/*
 * A modal list chooser hands its result back through two members, the chosen name and the
 * abandoned flag. The texts are stored first and reach the controls only in EvInitDialog, so
 * set_texts has to be called before the dialog runs. The OK button and a double click share ok(),
 * while the cancel path closes only after a confirmed question.
 */
#include "bridge/ui/multi.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_User.h"
#include "resources/bridge/Fw_Forms.h"

namespace fw {
namespace {

namespace ids = fw_form::choice;
constexpr int pointer_arrow_hourglass = 13;

} // namespace

multi::multi(TWindow* parent) : TDialog(parent, *find_fw_form(fw_form::chooser)) {
    on_command(ids::Command1, [this] { ok(); });
    on_notify(ids::List1, LBN_DBLCLK, [this] { ok(); });
    on_command(ids::Command2, [this] { cancel(); });
}

void multi::set_texts(std::string headline, std::string request,
                      std::span<const std::string> names) {
    headline_ = std::move(headline);
    request_ = std::move(request);
    // The names are copied because a span does not own them and the list is filled later.
    names_.assign(names.begin(), names.end());
}

bool multi::EvInitDialog() {
    user().set_mouse_pointer(pointer_default);
    apply_install_folder();
    SetDlgItemText(ids::Label1, headline_.c_str());
    SetDlgItemText(ids::Label2, request_.c_str());
    TListBox* list = list_box(ids::List1);
    list->ClearList();
    for (const std::string& name : names_) {
        list->AddString(name.c_str());
    }
    return true;
}

void multi::ok() {
    TListBox* list = list_box(ids::List1);
    const int index = list->GetSelIndex();
    // A negative index means nothing is selected; the window then stays open and chosen_ is
    // untouched.
    if (index < 0) {
        user().message_box("Please select a name from the list.", "Select Scenario",
                           mb_icon_critical);
        user().set_mouse_pointer(pointer_default);
        return;
    }
    chosen_ = list->GetString(index);
    // The caller's pointer is remembered before the hourglass replaces it and is put back last,
    // after the window was told to close.
    const int kept = user().mouse_pointer();
    user().set_mouse_pointer(pointer_arrow_hourglass);
    CloseWindow(IDOK);
    user().set_mouse_pointer(pointer_hourglass);
    user().set_mouse_pointer(kept);
}

void multi::cancel() {
    // Every answer but Yes returns to the list with abandoned_ still false.
    if (user().message_box("Do you really want to abort the conversion?", "", mb_yes_no) !=
        id_yes) {
        return;
    }
    abandoned_ = true;
    CloseWindow(IDCANCEL);
}

} // namespace fw
