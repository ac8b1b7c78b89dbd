/*
 * Adds naming, numbering and scope choices to a base import dialog and keeps them in the same
 * record the text export uses. Opening turns the stored flags into checked buttons, then two
 * enable methods bring the dependent controls into line, and they run again on later clicks. OK
 * checks the rename text before it stores the format and the conflict modes, then closes.
 */
#include "options/ui/UI3_Retrieve_Options_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <cstdint>
#include <string>

namespace {

// The code is unrelated to the position in the combo box: the first entry stores 3 and the last
// one stores 6.
struct Format_Entry {
    unsigned text_id;
    std::int32_t input_format;
};

// Combo order and the input_format code of each entry.
constexpr std::array kFormats = std::to_array<Format_Entry>({
    {1046, 3}, // Tellum / Kalvex
    {1058, 1}, // Qx0 Win
    {1048, 2}, // Brivon
    {1188, 4}, // Dravik
    {1189, 6}, // Skarn
});

constexpr unsigned kNoRenameText = 1194;

} // namespace

UI3_Retrieve_Options_Dialog::UI3_Retrieve_Options_Dialog(TWindow* parent, int resource_id)
    : UI_Retrieve_Options_Dialog(parent, resource_id), options_(user_options()) {
    // Any of these four clicks can switch renaming on or off, so each one re-evaluates the rename
    // controls.
    for (const int id : {kRenameIncomingId, kCombineId, kIgnoreId, kDisplayNameConflictsId}) {
        on_command(static_cast<unsigned>(id), [this] { enable_rename(); });
    }
    on_command(kFromSaveFileId, [this] { enable_selected_diagram(); });
}

bool UI3_Retrieve_Options_Dialog::EvInitDialog() {
    UI_Retrieve_Options_Dialog::EvInitDialog();
    const UI3_Dump_Options& options = options_.dump_options();
    set_checked(options.import_selected_diagram ? kSelectedDiagramId : kEntireProjectId, true);
    set_checked(options.rename_by_appending ? kAppendingId : kPrependingId, true);
    // Only 0 means renumbering; any other stored value checks the display button.
    set_checked(options.id_conflict_mode == 0 ? kRenumberIncomingId : kDisplayIdConflictsId, true);
    if (TEdit* text = edit(kRenameTextId)) {
        text->LimitText(kRenameTextLimit);
        // The edit limit holds back typing but not text set by the program, so a longer stored
        // text is cut to 50 characters here.
        text->SetText(options.rename_text.substr(0, kRenameTextLimit).c_str());
    }
    // These two run last because they read the buttons set above. The second may move a stored
    // selected-diagram choice back to the entire project.
    enable_rename();
    enable_selected_diagram();
    return true;
}

void UI3_Retrieve_Options_Dialog::CmOk() {
    UI3_Dump_Options& options = options_.dump_options();
    options.import_selected_diagram = is_checked(kSelectedDiagramId);
    options.rename_by_appending = is_checked(kAppendingId);
    // The text is checked and stored only while renaming is chosen; otherwise the former
    // rename_text stays. An empty text returns here, before the format and the conflict modes are
    // written.
    if (is_checked(kRenameIncomingId)) {
        const std::string text = GetDlgItemText(kRenameTextId).substr(0, kRenameTextLimit);
        if (text.empty()) {
            message_box_ids(this, kNoRenameText, res_caption::info, MB_OK | MB_ICONINFORMATION);
            FocusCtl(kRenameTextId);
            return;
        }
        options.rename_text = text;
    }
    store_format();
    if (is_checked(kRenameIncomingId)) {
        options.name_conflict_mode = kNameRename;
    } else if (is_checked(kCombineId)) {
        options.name_conflict_mode = kNameCombine;
    } else {
        options.name_conflict_mode = kNameDisplay;
    }
    options.id_conflict_mode = is_checked(kRenumberIncomingId) ? 0 : 1;
    options.from_save_file = is_checked(kFromSaveFileId);
    CloseWindow(IDOK);
}

void UI3_Retrieve_Options_Dialog::add_formats() {
    TComboBox* formats = combo_box(kFormatId);
    if (formats == nullptr) {
        return;
    }
    for (const Format_Entry& format : kFormats) {
        formats->AddString(res_std_string(format.text_id).c_str());
    }
    // With the first entry selected, an OK without touching the combo box stores code 3.
    formats->SetSelIndex(0);
}

// Translates the selected position through the table, so position 3 stores 4. Without a combo box
// or a selection the index is -1 and the stored format stays as it was.
void UI3_Retrieve_Options_Dialog::store_format() {
    const TComboBox* formats = combo_box(kFormatId);
    const int index = formats == nullptr ? -1 : formats->GetSelIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= kFormats.size()) {
        return;
    }
    options_.dump_options().input_format = kFormats[static_cast<std::size_t>(index)].input_format;
}

// The base version runs first, so that the check afterwards sees the state in which it leaves the
// save-file box.
void UI3_Retrieve_Options_Dialog::enable_save_file() {
    UI_Retrieve_Options_Dialog::enable_save_file();
    enable_selected_diagram();
}

void UI3_Retrieve_Options_Dialog::enable_selected_diagram() {
    const TButton* save_file = button(kFromSaveFileId);
    const bool allowed =
        save_file != nullptr && save_file->IsWindowEnabled() && save_file->GetCheck() == BF_CHECKED;
    EnableCtl(kSelectedDiagramId, allowed);
    // Disabling a button does not uncheck it, and CmOk looks only at the check mark. The choice is
    // therefore moved to the entire project, so that a disabled option cannot be stored.
    if (!allowed && is_checked(kSelectedDiagramId)) {
        set_checked(kSelectedDiagramId, false);
        set_checked(kEntireProjectId, true);
    }
}

// The text stays in the disabled edit and is there again when renaming is switched back on.
void UI3_Retrieve_Options_Dialog::enable_rename() {
    const bool rename = is_checked(kRenameIncomingId);
    EnableCtl(kPrependingId, rename);
    EnableCtl(kAppendingId, rename);
    EnableCtl(kRenameTextId, rename);
}
