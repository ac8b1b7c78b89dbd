/*
 * Takes the target drawing for an export and closes with IDOK only when that text is not empty and
 * the recorded stencil file exists. The field starts from export_file and goes back to the record
 * on an accepted OK. The stencil has no field here: the map dialog sets it in the same options
 * record, so CmOk tests whatever that dialog left there.
 */
#include "visio/ui/VISIO_Export_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "visio/ui/VISIO_Export_Map_Dialog.h"

#include <string>

namespace {

constexpr const char* kWarning = "Warning";
constexpr const char* kTargetEmpty = "Target Visio File Path Empty";
constexpr const char* kNoStencil =
    "Stencil file does not exist. Select Map Options and specify a stencil file.";
constexpr const char* kDrawingName = "*.vsd";
constexpr const char* kDrawingFilter = "Visio File Format(*.vsd);*.vsd;Any File(*.*);*.*";

} // namespace

VISIO_Export_Dialog::VISIO_Export_Dialog(TWindow* parent, UI3_Visio_Options& options)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseId, [this] { browse_target(); });
    on_command(kMapOptionsId, [this] {
        // The result can be dropped because the map dialog writes straight into options_, even
        // when it is cancelled.
        static_cast<void>(VISIO_Export_Map_Dialog(Parent(), options_).Execute());
    });
}

bool VISIO_Export_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kTargetId)->LimitText(kPathLimit);
    // LimitText restrains typing only, so a longer recorded path is cut here.
    SetDlgItemText(kTargetId, options_.export_file.substr(0, kPathLimit).c_str());
    return true;
}

void VISIO_Export_Dialog::browse_target() {
    Open_File_Info info(this);
    info.set_file_name(kDrawingName);
    info.set_filter(kDrawingFilter);
    if (info.show_open()) {
        SetDlgItemText(kTargetId, info.file_name().c_str());
    }
}

void VISIO_Export_Dialog::CmOk() {
    // A browsed path bypasses the typing limit: of 300 characters the first 255 are kept.
    const std::string target = GetDlgItemText(kTargetId).substr(0, kPathLimit);
    if (target.empty()) {
        static_cast<void>(MessageBox(nullptr, kTargetEmpty, kWarning, MB_OK | MB_ICONWARNING));
        FocusCtl(kTargetId);
        return;
    }
    if (file_exists(options_.stencil_file) == 0) {
        static_cast<void>(MessageBox(nullptr, kNoStencil, kWarning, MB_OK | MB_ICONWARNING));
        FocusCtl(kMapOptionsId);
        return;
    }
    options_.export_file = target;
    CloseWindow(IDOK);
}
