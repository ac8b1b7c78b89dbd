/*
 * Exports a process model to simulation files in three steps that share the file list and a few
 * flags. open_output settles the scope, the file name and the list of files; write_output runs the
 * generators over that list and records the status; close_output writes the name map and reports
 * success. Backing out of a dialog or stopping the run sets cancelled_, which the later questions
 * and the closing report test. export_witness_model at the end builds the manager and runs it.
 */
#include "simulation/ui/UI3_Sim_Output_Manager.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Output.h"
#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TWindow.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "simulation/ui/Sim_Export_Options_Dialog.h"
#include "simulation/ui/Sim_File_Mapping_Dialog.h"

namespace {

namespace text_id {
constexpr unsigned export_error = 4774;
constexpr unsigned map_extension = 4775;
constexpr unsigned map_hint = 4776;
constexpr unsigned success = 4777;
constexpr unsigned nothing_written = 4778;
constexpr unsigned map_not_written = 4779;
} // namespace text_id

} // namespace

UI3_Sim_Output_Manager::UI3_Sim_Output_Manager(Qx_Project& project, TWindow* parent,
                                               Qx3_Process_Flow* top_flow,
                                               Qx3_Process_Flow* active_flow,
                                               std::string install_folder)
    : UI_File_Output_Manager(project, parent), top_flow_(top_flow), active_flow_(active_flow),
      install_folder_(std::move(install_folder)) {}

UI3_Sim_Output_Manager::~UI3_Sim_Output_Manager() = default;

// Gives no writer, because the output consists of several files that write_output has the
// generators produce.
std::unique_ptr<Qx_Output> UI3_Sim_Output_Manager::create_writer(std::ostream& /*out*/,
                                                                 Qx_Job_Status& /*status*/) {
    return nullptr;
}

void UI3_Sim_Output_Manager::ask_export_scope() {
    // Set before the dialog opens, since the dialog receives a pointer to it and so starts from
    // this scope.
    export_scope_ = kActiveOnly;
    if (run_and_delete_dialog(
            std::make_unique<Sim_Export_Options_Dialog>(parent_, &export_scope_)) != IDOK) {
        cancelled_ = true;
    }
}

// Each question is asked only if the one before it was not cancelled. The file list comes last
// because it needs both the scope and the file name.
void UI3_Sim_Output_Manager::open_output() {
    ask_export_scope();
    if (!cancelled_) {
        ask_file_name();
    }
    if (!cancelled_) {
        build_file_list();
    }
}

void UI3_Sim_Output_Manager::build_file_list() {
    // Only the top scope with sub-files starts from the top flow; the others start from the active
    // one. If the flow needed is null, the export is cancelled without a message.
    Qx3_Process_Flow* main_flow = export_scope_ == kTopWithSubFiles ? top_flow_ : active_flow_;
    if (main_flow == nullptr) {
        cancelled_ = true;
        return;
    }
    // The main file goes in first, and close_output relies on that when it derives the map's name
    // from item 0.
    files_.append(new Sim_File_Struct(main_flow, file_name_, 1));
    if (export_scope_ == kTopWithSubFiles || export_scope_ == kActiveWithSubFiles) {
        const std::string folder = split_sim_path(file_name_).folder;
        if (auto below = build_sim_file_list(*main_flow, folder, &files_)) {
            // Entries are taken from the front to keep their order, and leave the temporary list
            // so that it no longer holds them when it is destroyed.
            while (below->count() > 0) {
                files_.append(below->remove_at(0));
            }
        }
    }
    // The mapping dialog appears only when there are several files, for example a main flow with
    // one sub-file; a single file keeps the name already chosen.
    if (files_.count() >= 2 &&
        run_and_delete_dialog(std::make_unique<Sim_File_Mapping_Dialog>(parent_, files_)) != IDOK) {
        cancelled_ = true;
    }
}

std::unique_ptr<Qx_Job_Status> UI3_Sim_Output_Manager::make_job_status() {
    return std::make_unique<UI_Job_Status>(parent_, Abort_Op_Dialog::kResourceId);
}

// Runs the generators with the parent disabled and sorts the outcome. Errors and refusals are
// reported here, a stop becomes a cancel, and success is left for close_output to announce.
void UI3_Sim_Output_Manager::write_output() {
    const UI3_Sim_Options& options = user_options().sim_options();
    const std::int32_t version = witness_version_code(options.witness_version);
    std::unique_ptr<Qx_Job_Status> status = make_job_status();
    if (parent_ != nullptr) {
        parent_->EnableWindow(false);
    }
    std::string refusal;
    write_status_ =
        run_sim_generators(files_, *status, install_folder_, version, options.entities_as_icons,
                           export_scope_ == kActiveExpanded, &refusal);
    wrote_files_ = true;
    if (parent_ != nullptr) {
        // Enabled again before the message boxes below, which use it as their owner.
        parent_->EnableWindow(true);
    }
    if (write_status_ == sim_files::file_error) {
        message_box_ids(parent_, text_id::export_error, res_caption::error,
                        MB_OK | MB_ICONINFORMATION);
    } else if (write_status_ == sim_files::refused) {
        ui_driver().message_box(parent_, refusal, res_std_string(res_caption::error),
                                MB_OK | MB_ICONEXCLAMATION);
    } else if (write_status_ == sim_files::stopped || status->abort != 0) {
        cancelled_ = true;
    }
}

void UI3_Sim_Output_Manager::close_output() {
    // The base class closes first, even after a cancel; only the map and the report are skipped
    // then.
    UI_File_Output_Manager::close_output();
    if (cancelled_ || !wrote_files_) {
        return;
    }
    // The map goes beside the main file and takes its name: a main part named plant gives plant
    // plus the extension text. It is written before the report because show_result needs both
    // map_name_ and map_written_.
    if (files_.count() >= 2) {
        const Sim_Path_Parts main = split_sim_path(files_.item_at(0)->name);
        map_name_ = main.name + res_std_string(text_id::map_extension);
        map_written_ = write_sim_name_map(files_, main.folder + map_name_);
    }
    if (write_status_ != sim_files::all_written) {
        return;
    }
    show_result();
}

// Success names the map file when there is one; a build whose names were all cleared wrote
// nothing and says so, and a map file that could not be written is reported, not named.
void UI3_Sim_Output_Manager::show_result() {
    if (files_.count() == 0) {
        message_box_ids(parent_, text_id::nothing_written, res_caption::info,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    std::string text = res_std_string(text_id::success);
    // With two or more files a second line follows, chosen by map_written_, and the map's name is
    // appended to either text.
    if (files_.count() >= 2) {
        text += "\r\n";
        text += res_std_string(map_written_ ? text_id::map_hint : text_id::map_not_written);
        text += map_name_;
    }
    ui_driver().message_box(parent_, text, res_std_string(res_caption::info), MB_OK);
}

void export_witness_model(TWindow* parent, Qx3_Process_Flow* top_flow,
                          Qx3_Process_Flow* active_flow, const std::string& install_folder) {
    // Either flow can supply the project, so one of the two may be null. Both are still passed on
    // unchanged, and build_file_list decides whether the one the scope needs is there.
    Qx3_Process_Flow* any = top_flow != nullptr ? top_flow : active_flow;
    if (any == nullptr) {
        return;
    }
    UI3_Sim_Output_Manager manager(*any->project(), parent, top_flow, active_flow, install_folder);
    (void)manager.run();
}
