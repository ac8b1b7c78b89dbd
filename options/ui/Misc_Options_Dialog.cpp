/*
 * Runs three option dialogs that share one pattern: opening copies stored options into the
 * controls, and OK copies the controls back and ends with IDOK. Two of them hold a reference to
 * the user options they are given, while the clipboard dialog fetches the diagram options through
 * user_options() each time. A check box that governs other controls calls an enabling method on
 * each click, and opening calls the same method once the boxes are set. Two free functions convert
 * between stored seconds and shown minutes.
 */
#include "options/ui/Misc_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"

#include <algorithm>
#include <string>

namespace {

constexpr std::int32_t kSecondsPerMinute = 60;
// How many characters of the interval entry are read.
constexpr std::size_t kIntervalDigits = 4;

// A control the dialog lacks counts as unchecked, so OK would store false for it.
bool is_checked(const TDialog& dialog, int id) {
    const TButton* box = dialog.button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void set_checked(TDialog& dialog, int id, bool checked) {
    if (TButton* box = dialog.button(id)) {
        box->SetCheck(checked ? BF_CHECKED : BF_UNCHECKED);
    }
}

} // namespace

std::int32_t interval_minutes(std::int32_t seconds) {
    if (seconds == 0) {
        seconds = UI3_User_Options::default_auto_save_interval;
    }
    // Integer division: 90 seconds shows as 1, and OK then stores 60 seconds, or the floor if that
    // is higher.
    return seconds / kSecondsPerMinute;
}

std::int32_t interval_seconds(std::string_view entry) {
    // Four digits also keep the product well inside 32 bits: at most 9999 * 60 = 599940.
    entry = entry.substr(0, kIntervalDigits);
    std::int32_t minutes = 0;
    for (const char c : entry) {
        if (c < '0' || c > '9') {
            // "12ab" ends here with 12 minutes, so 720 seconds go to the floor test; "-5" ends at
            // once with 0.
            break;
        }
        minutes = minutes * 10 + (c - '0');
    }
    return std::max(minutes * kSecondsPerMinute, UI3_User_Options::min_auto_save_interval);
}

// --- Misc_Options_Dialog

Misc_Options_Dialog::Misc_Options_Dialog(UI3_User_Options& options, TWindow* parent,
                                         int resource_id)
    : TDialog(parent, resource_id), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kAutoSaveId, [this] { enable_interval(); });
}

bool Misc_Options_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    set_checked(*this, kBackupId, options_.backup_on_save);
    set_checked(*this, kAutoCreateId, options_.auto_create_project);
    set_checked(*this, kAutoSaveId, options_.auto_save);
    set_checked(*this, kCheckXmlId, options_.check_xml_characters);
    SetDlgItemText(kIntervalId,
                   std::to_string(interval_minutes(options_.auto_save_interval)).c_str());
    // Must follow the set_checked calls, since it reads the auto-save box and not the option.
    enable_interval();
    return true;
}

void Misc_Options_Dialog::enable_interval() {
    EnableCtl(kIntervalId, is_checked(*this, kAutoSaveId));
}

void Misc_Options_Dialog::CmOk() {
    options_.backup_on_save = is_checked(*this, kBackupId);
    options_.auto_create_project = is_checked(*this, kAutoCreateId);
    options_.auto_save = is_checked(*this, kAutoSaveId);
    options_.check_xml_characters = is_checked(*this, kCheckXmlId);
    // Stored even with auto-save off, because the greyed field still holds its text.
    options_.auto_save_interval = interval_seconds(GetDlgItemText(kIntervalId));
    CloseWindow(IDOK);
}

// --- Quick_Options_Dialog

Quick_Options_Dialog::Quick_Options_Dialog(UI3_User_Options& options, TWindow* parent)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kQuickId, [this] { enable_choices(); });
}

bool Quick_Options_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    set_checked(*this, kQuickId, options_.quick_detailing);
    // Only the chosen button of each pair is set; the other stays as the dialog was created.
    set_checked(*this, options_.keys_as_menu_commands ? kMenuId : kRibbonId, true);
    set_checked(*this, options_.prompt_for_name ? kPromptId : kNoPromptId, true);
    enable_choices();
    return true;
}

void Quick_Options_Dialog::enable_choices() {
    const bool on = is_checked(*this, kQuickId);
    for (const int id : {kPromptId, kNoPromptId, kRibbonId, kMenuId}) {
        EnableCtl(id, on);
    }
}

void Quick_Options_Dialog::CmOk() {
    options_.quick_detailing = is_checked(*this, kQuickId);
    if (options_.quick_detailing) {
        // One button of each pair is enough to read: a clear menu button means the ribbon choice,
        // a clear prompt button means no prompt.
        options_.keys_as_menu_commands = is_checked(*this, kMenuId);
        options_.prompt_for_name = is_checked(*this, kPromptId);
    }
    CloseWindow(IDOK);
}

// --- Clipboard_Opts_Dialog

Clipboard_Opts_Dialog::Clipboard_Opts_Dialog(TWindow* parent) : TDialog(parent, kResourceId) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool Clipboard_Opts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    const UI3_Diagram_Options& options = user_options().diagram_options();
    set_checked(*this, options.clipboard_one_page ? kSinglePageId : kMultiPageId, true);
    set_checked(*this, options.clipboard_metric ? kMetricId : kOneToOneId, true);
    return true;
}

void Clipboard_Opts_Dialog::CmOk() {
    UI3_Diagram_Options& options = user_options().diagram_options();
    // The multi-page and one-to-one buttons are not read; they are the false side of these two
    // options.
    options.clipboard_one_page = is_checked(*this, kSinglePageId);
    options.clipboard_metric = is_checked(*this, kMetricId);
    CloseWindow(IDOK);
}
