/*
 * This is the shared part of an import dialog, working on the live dump options. Opening turns the
 * stored conflict mode into one checked button and lets the chosen format decide whether the
 * save-file box is usable; OK turns the buttons back into a mode. Format handling is left to the
 * add_formats and store_format hooks, which do nothing here.
 */
#include "options/ui/UI_Retrieve_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Dump_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"

UI_Retrieve_Options_Dialog::UI_Retrieve_Options_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), record_(user_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    // Both notifications are needed: one comes from picking a list entry, the other from typing in
    // the combo box.
    on_notify(kFormatId, CBN_SELCHANGE, [this] { enable_save_file(); });
    on_notify(kFormatId, CBN_EDITCHANGE, [this] { enable_save_file(); });
}

bool UI_Retrieve_Options_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    add_formats();
    const UI_Dump_Options& options = record_.dump_options();
    switch (options.name_conflict_mode) {
    case kNameRename:
        set_checked(kRenameIncomingId, true);
        break;
    case kNameCombine:
        set_checked(kCombineId, true);
        break;
    case kNameIgnore:
        set_checked(kIgnoreId, true);
        break;
    // An unknown stored mode shows as the display choice, and OK then replaces it with
    // kNameDisplay.
    default:
        set_checked(kDisplayNameConflictsId, true);
        break;
    }
    set_checked(kFromSaveFileId, options.from_save_file);
    enable_save_file();
    return true;
}

void UI_Retrieve_Options_Dialog::CmOk() {
    store_format();
    UI_Dump_Options& options = record_.dump_options();
    if (is_checked(kRenameIncomingId)) {
        options.name_conflict_mode = kNameRename;
    } else if (is_checked(kCombineId)) {
        options.name_conflict_mode = kNameCombine;
    } else if (is_checked(kIgnoreId)) {
        options.name_conflict_mode = kNameIgnore;
    } else {
        options.name_conflict_mode = kNameDisplay;
    }
    // A box disabled by the format was also unchecked, so false is stored for it.
    options.from_save_file = is_checked(kFromSaveFileId);
    CloseWindow(IDOK);
}

void UI_Retrieve_Options_Dialog::enable_save_file() {
    const TComboBox* formats = combo_box(kFormatId);
    // The first entry (0) and no selection (negative) both leave the box usable; index 1 or more
    // switches it off.
    if (formats != nullptr && formats->GetSelIndex() > 0) {
        set_checked(kFromSaveFileId, false);
        EnableCtl(kFromSaveFileId, false);
        return;
    }
    EnableCtl(kFromSaveFileId, true);
    // The box returns to the stored flag, so a tick not yet confirmed by OK is lost when the
    // format changes.
    set_checked(kFromSaveFileId, record_.dump_options().from_save_file);
}

bool UI_Retrieve_Options_Dialog::is_checked(int id) const {
    const TButton* box = button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void UI_Retrieve_Options_Dialog::set_checked(int id, bool checked) {
    if (TButton* box = button(id)) {
        box->SetCheck(checked ? BF_CHECKED : BF_UNCHECKED);
    }
}
