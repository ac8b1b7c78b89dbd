/*
 * Edits the target folder and file name of an XML options record through two text fields.
 * EvInitDialog copies the record into the fields, and only a CmOk that passes both checks copies
 * them back, so the record lags behind the fields while the dialog is open. The extension is added
 * for display and taken off when storing.
 */
#include "publish/ui/XML_Generation_Dialog.h"

#include "options/UI3_XML_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"

#include <string>
#include <string_view>

namespace {

constexpr const char* warning_title = "Warning";
constexpr std::string_view xml_extension = ".xml";

} // namespace

XML_Generation_Dialog::XML_Generation_Dialog(TWindow* parent, UI3_XML_Options& options)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseFolderId, [this] { browse_target_folder(); });
}

bool XML_Generation_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kTargetPathId)->LimitText(kPathLimit);
    edit(kFileNameId)->LimitText(kNameLimit);
    SetDlgItemText(kTargetPathId, options_.target_path.c_str());
    SetDlgItemText(kFileNameId, (options_.file_name + std::string(xml_extension)).c_str());
    return true;
}

void XML_Generation_Dialog::browse_target_folder() {
    Folder_Request request;
    request.folder = GetDlgItemText(kTargetPathId);
    if (BrowseForFolder(this, request)) {
        SetDlgItemText(kTargetPathId, request.folder.c_str());
    }
}

// "report.xml" gives "report", and "a.xml.xml" gives "a.xml", since just the last match is cut. In
// "a.xml.bak" the match at 1 ends at 5, not at 9, so the text stays whole.
std::string XML_Generation_Dialog::base_name_of(const std::string& field) {
    const std::size_t at = field.rfind(xml_extension);
    if (at != std::string::npos && at + xml_extension.size() == field.size()) {
        return field.substr(0, at);
    }
    return field;
}

void XML_Generation_Dialog::CmOk() {
    const std::string target = GetDlgItemText(kTargetPathId);
    if (target.empty()) {
        static_cast<void>(
            MessageBox(nullptr, "Target Path Empty", warning_title, MB_OK | MB_ICONWARNING));
        FocusCtl(kTargetPathId);
    }
    const std::string file = GetDlgItemText(kFileNameId);
    if (file.empty()) {
        static_cast<void>(
            MessageBox(nullptr, "XML File field empty", warning_title, MB_OK | MB_ICONWARNING));
        FocusCtl(kFileNameId);
    }
    // The return waits until both checks have run, so one press of OK reports both problems; with
    // both fields empty the focus ends on the file name.
    if (target.empty() || file.empty()) {
        return;
    }
    options_.target_path = target;
    options_.file_name = base_name_of(file);
    TDialog::CmOk();
}
