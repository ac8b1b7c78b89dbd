/*
 * Runs the steps of an import in a fixed order and turns what happened into one result, leaving
 * the dialogs and the choice of reader to derived classes. The steps talk to one another through
 * cancelled_, read_done_, unreadable_ and refusal_. run answers with a bool; import_project puts
 * the options step before the read and answers with a code. read_done_ and unreadable_ are not set
 * back, so a manager serves a single import.
 */
#include "visio/ui/UI_VISIO_Input_Manager.h"

#include "model/Qx_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/UI_Input_Manager.h"
#include "shell/UI_Job_Status.h"
#include "visio/Qx_VISIO_Import.h"

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kInfoCaption = "Info";
constexpr const char* kSuccessText = "The import operation was successful; no errors reported.";

} // namespace

UI_VISIO_Input_Manager::UI_VISIO_Input_Manager(Qx3_Vs_Doc& data, Qx_Project& project,
                                               TWindow* parent, Qx_Import_Info& import_info)
    : data_(data), parent_(parent), project_(project), import_info_(import_info) {}

UI_VISIO_Input_Manager::~UI_VISIO_Input_Manager() = default;

bool UI_VISIO_Input_Manager::run() {
    open_input();
    if (!cancelled_) {
        read_input();
    }
    close_input();
    return read_done_ && !cancelled_ && succeeded(refusal_);
}

void UI_VISIO_Input_Manager::read_input() {
    UI_Job_Status status(parent_, Abort_Op_Dialog::kResourceId);
    refusal_ = read_whole(project_, import_info_, [this, &status] {
        if (std::unique_ptr<Qx_VISIO_Input> reader = create_reader(file_name_, data_, status)) {
            reader->import_drawing();
            // Set once a reader has run, whatever import_drawing answered and even if the edit is
            // then taken back. That is why success is tested together with cancelled_ and
            // refusal_.
            read_done_ = true;
        }
    });
    // Read after read_whole has returned, so a stop at any point of the read is seen; read_done_
    // may be true at the same time.
    if (status.abort != 0) {
        cancelled_ = true;
    }
}

void UI_VISIO_Input_Manager::report_unreadable(const std::string& failure) {
    // Both flags are needed: cancelled_ skips the remaining steps, and unreadable_ lets
    // import_project tell this case from a user's cancel.
    unreadable_ = true;
    cancelled_ = true;
    const std::string text =
        failure.empty() ? "The drawing could not be read: nothing was imported." : failure;
    ui_driver().message_box(parent_, text, kErrorCaption, MB_OK | MB_ICONERROR);
}

// --- UI_VISIO_Project_Input_Manager

UI_VISIO_Project_Input_Manager::UI_VISIO_Project_Input_Manager(Qx3_Vs_Doc& data,
                                                               Qx_Project& project, TWindow* parent,
                                                               Qx_Import_Info& import_info)
    : UI_VISIO_Input_Manager(data, project, parent, import_info),
      import_options_(user_options().dump_options()) {}

UI_VISIO_Project_Input_Manager::~UI_VISIO_Project_Input_Manager() = default;

int UI_VISIO_Project_Input_Manager::import_project() {
    open_input();
    if (!cancelled_) {
        apply_import_options();
    }
    // Tested only after the options dialog, which may change the format. With format_none the
    // result is 0, but no success note appears because read_done_ is false.
    if (!cancelled_ && import_options_.input_format != format_none) {
        read_input();
    }
    close_input();
    // The order matters: an unreadable drawing has cancelled_ set as well and would otherwise
    // answer 9 instead of 3. A refusal likewise goes before a stop.
    if (unreadable_) {
        return status_unreadable;
    }
    if (!succeeded(refusal_)) {
        return status_code(refusal_);
    }
    return cancelled_ ? status_cancelled : 0;
}

void UI_VISIO_Project_Input_Manager::apply_import_options() {
    // This overwrites cancelled_, so it may be called only while nothing has been cancelled;
    // import_project checks that first.
    cancelled_ = run_options_dialog();
    if (!cancelled_) {
        import_info_.merge_mode = import_options_.name_conflict_mode;
        import_info_.id_conflict_mode = import_options_.id_conflict_mode;
    }
}

// Messages the reader collected are shown, whether or not the job was stopped; without any,
// a read that ran to its end is confirmed.
void UI_VISIO_Project_Input_Manager::close_input() {
    UI_VISIO_Input_Manager::close_input();
    if (import_info_.messages.count() > 0) {
        show_messages();
        return;
    }
    if (read_done_ && !cancelled_ && succeeded(refusal_)) {
        ui_driver().message_box(parent_, kSuccessText, kInfoCaption, MB_OK | MB_ICONINFORMATION);
    }
}
