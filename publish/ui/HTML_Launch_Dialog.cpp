/*
 * Opens the results of a generation run through open_document, with paths built from the options
 * record on each call. EvInitDialog offers the compile button only when the record has a help
 * project, and a failed open ends in an error box.
 */
#include "publish/ui/HTML_Launch_Dialog.h"

#include "model/Qx_File_Helpers.h"
#include "options/UI3_HTML_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"

namespace {

constexpr const char* error_title = "Error";
constexpr const char* help_project_extension = ".hhp";

} // namespace

HTML_Launch_Dialog::HTML_Launch_Dialog(TWindow* parent, const UI3_HTML_Options& options)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kLaunchId, [this] { launch_browser(); });
    on_command(kCompileId, [this] { compile_help_project(); });
}

bool HTML_Launch_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    EnableCtl(kCompileId, options_.help_project_on);
    return true;
}

// Folder "/out", start page "index" and a nonzero extension flag give "/out/index.html"; with flag
// 0 it is "/out/index.htm".
std::string HTML_Launch_Dialog::start_page_path() const {
    return options_.target_folder + "/" + options_.start_page +
           (options_.page_extension_html != 0 ? ".html" : ".htm");
}

std::string HTML_Launch_Dialog::help_project_path() const {
    return options_.target_folder + "/" + options_.help_project_name + help_project_extension;
}

void HTML_Launch_Dialog::launch_browser() {
    if (!options_.help_project_on) {
        // The method carries on after the close and still reads options_, so the dialog object has
        // to outlive this call. The error box below names no owner window.
        CloseWindow(IDCANCEL);
    }
    if (open_document(start_page_path()) != proc_status::ok) {
        static_cast<void>(MessageBox(nullptr, "Cannot Launch the Default Browser.", error_title,
                                     MB_OK | MB_ICONERROR));
    }
}

void HTML_Launch_Dialog::compile_help_project() const {
    const std::string path = help_project_path();
    // Checked first so that a missing project ends silently instead of showing the message about
    // the help program.
    if (file_exists(path) == 0) {
        return;
    }
    if (open_document(path) != proc_status::ok) {
        static_cast<void>(MessageBox(nullptr, "Cannot find Microsoft HTML Help Workshop.",
                                     error_title, MB_OK | MB_ICONERROR));
    }
}
