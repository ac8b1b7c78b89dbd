/*
 * Keeps the default folder of the attachment options in step with one edit field. Opening the
 * dialog copies the record into the field, browsing changes the field alone, and OK is the step
 * that writes back. The record is held by reference, so an accepted folder is in the live options
 * at once.
 */
#include "options/ui/UI_Attach_Opts_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Attach_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr unsigned kEmptyName = 1007;
// The status whose text says the folder is not one.
constexpr int kInvalidDirectory = 20;

// Uses the error_code overload, so a failed lookup gives an empty string instead of a
// filesystem_error, and the field then opens empty.
std::string current_folder() {
    std::error_code error;
    const std::filesystem::path path = std::filesystem::current_path(error);
    return error ? std::string() : path.string();
}

// Shows text whole; typing stays limited unless the text is already longer.
void show_limited(TEdit* field, const std::string& text, int limit) {
    if (field == nullptr) {
        return;
    }
    // With a limit of 50, a 30-character folder leaves the limit at 50 and a 60-character one
    // raises it to 60.
    field->LimitText(std::max(limit, static_cast<int>(text.size())));
    field->SetText(text.c_str());
}

} // namespace

UI_Attach_Opts_Dialog::UI_Attach_Opts_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), record_(user_options().attach_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseId, [this] { browse(); });
}

bool UI_Attach_Opts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    const std::string& stored = record_.default_directory;
    // With nothing stored, OK on the untouched field stores the current folder shown here,
    // provided it passes the checks in CmOk.
    show_limited(edit(kDirectoryId), stored.empty() ? current_folder() : stored, kDirectoryLimit);
    return true;
}

void UI_Attach_Opts_Dialog::browse() {
    Folder_Request request;
    if (BrowseForFolder(this, request)) {
        show_limited(edit(kDirectoryId), request.folder, kDirectoryLimit);
    }
}

// A folder longer than the record holds is refused like a missing one: cut short it would
// name another folder.
void UI_Attach_Opts_Dialog::CmOk() {
    const std::string text = GetDlgItemText(kDirectoryId);
    if (text.empty()) {
        message_box_ids(this, kEmptyName, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The stored folder is accepted before the other checks, so OK still closes the dialog when
    // that folder has since gone or is longer than 50 characters.
    if (text == record_.default_directory) {
        CloseWindow(IDOK);
        return;
    }
    if (text.size() > static_cast<std::size_t>(kDirectoryLimit) || directory_exists(text) == 0) {
        show_error_code(kInvalidDirectory);
        return;
    }
    record_.default_directory = text;
    CloseWindow(IDOK);
}
