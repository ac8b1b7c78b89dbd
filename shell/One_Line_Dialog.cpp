/*
 * Asks for one line of text, starting from the caller's string and writing back to that same
 * string on OK. CmOk() stores the entry before it closes the window, so the caller can read the
 * result as soon as it sees IDOK.
 */
#include "shell/One_Line_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

namespace {

constexpr unsigned kEmptyLineText = 1008;

} // namespace

// text is held by reference and must outlive the dialog; a null prompt becomes empty because a
// std::string cannot be built from a null pointer.
One_Line_Dialog::One_Line_Dialog(std::string& text, const char* prompt, TWindow* parent,
                                 int max_length)
    : TDialog(parent, kResourceId), text_(text), prompt_(prompt == nullptr ? "" : prompt),
      max_length_(max_length) {
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool One_Line_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kEditId)->LimitText(max_length_);
    if (!text_.empty()) {
        SetDlgItemText(kEditId, text_.c_str());
    }
    SetCaption(prompt_.c_str());
    SetDlgItemText(kPromptId, prompt_.c_str());
    return true;
}

void One_Line_Dialog::CmOk() {
    const std::string entry = dialog_item_text(*this, kEditId);
    if (entry.empty()) {
        message_box_ids(this, kEmptyLineText, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    text_ = entry;
    CloseWindow(IDOK);
}
