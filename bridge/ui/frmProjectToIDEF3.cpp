/*
 * Turns a planning database or an MPX file into a Kalvex text file. The Browse buttons prepare the
 * pieces early: database_step opens the source and offers its projects, interim_step opens or
 * recreates the interim database, and target_text_step starts the output file, with their results
 * kept in conversion_state(). ok() picks a route by the tab page; the route checks its fields,
 * makes sure the target is open and converts. Its Route_Result decides the rest: field_missing
 * keeps the window open, converted reports and may launch Kalvex, and failed closes the window.
 */
#include "bridge/ui/frmProjectToIDEF3.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_Launch.h"
#include "bridge/Fw_Paths.h"
#include "bridge/Fw_Text_File.h"
#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_Conversion.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Project_To_Text.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/ui/Fw_File_Choice.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "bridge/ui/frmDBMerge.h"
#include "platform/common/Staged_File.h"
#include "platform/ui/TTab_Control.h"
#include "resources/bridge/Fw_Forms.h"

#include <filesystem>

namespace fw {
namespace {

namespace ids = fw_form::to_model;
constexpr unsigned long help_context = 3001;
constexpr int pointer_arrow = 1;

// Accepts a null reference and drops a closed connection without closing it twice. The caller's
// reference is null afterwards, and the routes read that as no database being chosen.
void release(ado::Connection_Ref& connection) {
    if (connection != nullptr && connection->is_open()) {
        (void)connection->Close();
    }
    connection.reset();
}

// Handed to choose_file by the MPX and text buttons where the database buttons hand over
// report_error; it shows just the description held in ado::err().
void show_description() {
    message(ado::err().description);
}

// Why a target text cannot be made at `name`, as one sentence naming the field; empty when it
// can be tried.
std::string target_refusal(const std::string& name, const std::string& source) {
    namespace fs = std::filesystem;
    const std::string field = "Target Kalvex Text Filename: ";
    std::error_code error;
    const fs::path path(name);
    // A bare name such as plan.txt has no parent path, so the current folder is checked in its
    // place.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!fs::is_directory(folder, error)) {
        return field + "the folder of " + name + " does not exist.";
    }
    if (fs::is_directory(path, error)) {
        return field + name + " is a folder, not a file.";
    }
    // equivalent compares the files and not the spelling, so the source is also recognised when it
    // is written as another path. A target that does not exist yet cannot be the source, so exists
    // is asked first.
    if (!source.empty() && fs::exists(path, error) && fs::equivalent(path, source, error)) {
        return field + name + " is the file being converted.";
    }
    return {};
}

} // namespace

frmProjectToIDEF3::frmProjectToIDEF3(TWindow* parent)
    : TDialog(parent, *find_fw_form(fw_form::project_to_idef3)) {
    on_command(ids::cmdBrowseDatabase, [this] {
        choose_file(
            this, "Database (*.mdb)|*.mdb",
            "Please Select Existing Project Database in Access 2000 Format", "mdb",
            [this](const std::string& name) { return database_step(name); }, report_error);
    });
    on_command(ids::cmdBrowseMPX, [this] {
        choose_file(
            this, "Text File (*.mpx)|*.mpx", "Source MPX Text File", "mpx",
            [this](const std::string& name) {
                EnableCtl(ids::txtMPX, true);
                SetDlgItemText(ids::txtMPX, name.c_str());
                return ado::ok;
            },
            show_description);
    });
    on_command(ids::cmdInterimDB, [this] {
        choose_file(
            this, "Database (*.mdb)|*.mdb", "Please Select Microsoft Project 2000 MDB", "mdb",
            [this](const std::string& name) { return interim_step(name); }, report_error);
    });
    on_command(ids::cmdBrowseText, [this] { browse_text(); });
    on_notify(ids::comboProject, CBN_SELCHANGE, [this] { project_clicked(); });
    on_command(ids::optLaunchKalvex, [this] { launch_clicked(); });
    on_command(ids::cmdOk, [this] { ok(); });
    on_command(ids::CmdCancel, [this] { CloseWindow(IDCANCEL); });
    on_command(ids::cmdHelp3, [] { show_help(hh_help_context, help_context); });
}

bool frmProjectToIDEF3::EvInitDialog() {
    Conversion_State& state = conversion_state();
    // The state outlives the window. Connections left from an earlier showing are closed, so that
    // a route cannot run on a database that was not chosen in this one.
    release(state.connection);
    release(state.interim_connection);
    // the dialog's control table holds TControl*
    if (auto* tab = dynamic_cast<TTab_Control*>(control(ids::SSTabInput))) {
        tab->select_page(ids::page_mdb);
    }
    return true;
}

bool frmProjectToIDEF3::OpenOutputFile() {
    const std::string name = trim_blanks(GetDlgItemText(ids::txtKalvexFilename));
    return conversion_state().output_file.open_output(name) == ado::ok;
}

ado::Status frmProjectToIDEF3::database_step(const std::string& name) {
    Conversion_State& state = conversion_state();
    state.connection = ado::make_connection();
    if (const ado::Status status = state.connection->Open(access_connection_text(name));
        status != ado::ok) {
        // Back to null, so that database_route asks for a database instead of using a connection
        // that never opened.
        state.connection.reset();
        return status;
    }
    // The check is given the combo box through this adapter, so the projects it finds can be
    // offered for choosing.
    Combo_Project_List projects(*combo_box(ids::comboProject));
    if (check_planning_project(state.connection, projects)) {
        EnableCtl(ids::txtDatabase, true);
        SetDlgItemText(ids::txtDatabase, name.c_str());
        return ado::ok;
    }
    // The database did not pass the check. It is let go and its name is not put into the box, but
    // the answer is ok, because opening it did not fail.
    release(state.connection);
    return ado::ok;
}

ado::Status frmProjectToIDEF3::interim_step(const std::string& name) {
    SetDlgItemText(ids::txtInterimDB, name.c_str());
    Conversion_State& state = conversion_state();
    std::error_code error;
    if (!std::filesystem::exists(name, error)) {
        // A database that does not exist yet has nothing to merge with, so the question is skipped
        // and the new copy of the template gets project 1.
        state.merge_flag = false;
        if (const ado::Status status = template_copy(name); status != ado::ok) {
            return status;
        }
        state.project_id = 1;
        return ado::ok;
    }
    // Lives to the end of the method, so it covers the question and also the template copy after
    // an Overwrite.
    Form_Hidden hidden(*this);
    release(state.interim_connection);
    // frmDBMerge looks for the projects through this connection, so it must be open before the
    // question is asked.
    state.interim_connection = ado::make_connection();
    if (const ado::Status status = state.interim_connection->Open(access_connection_text(name));
        status != ado::ok) {
        state.interim_connection.reset();
        // The name was put into the box at the start; it is taken out again because no open
        // database stands behind it.
        SetDlgItemText(ids::txtInterimDB, "");
        return status;
    }
    // Pointer 1 is not a busy one, so the user answers the question without the wait cursor.
    user().set_mouse_pointer(pointer_arrow);
    frmDBMerge question(this);
    (void)question.Execute();
    switch (question.outcome()) {
    case frmDBMerge::Outcome::merge:
        // The database and its connection stay for the merge.
        return ado::ok;
    case frmDBMerge::Outcome::overwrite:
        // The connection is closed first, because the copy replaces the very file it has open. The
        // question has already set merge_flag to false and project_id to 1.
        release(state.interim_connection);
        return template_copy(name);
    case frmDBMerge::Outcome::cancelled:
        break;
    }
    // A withdrawn choice: nothing of the database is touched.
    release(state.interim_connection);
    SetDlgItemText(ids::txtInterimDB, "");
    return ado::ok;
}

ado::Status frmProjectToIDEF3::template_copy(const std::string& name) {
    const std::string template_path = template_database();
    // Tested before the copy, so that an unusable template does not replace an existing database.
    // The ok below says that the message was shown, not that a connection is open; mpx_route
    // checks the connection for itself.
    if (!is_msp_database(template_path)) {
        message("Cannot Open Ferrowind Access Database Template: " + template_path);
        return ado::ok;
    }
    // The template takes the database's place only when copied whole: a failed copy leaves
    // the database that was there as it was.
    if (copy_file_replacing(name, template_path) != 0) {
        return ado::raise(ado::err_path_file_access, "Cannot copy the template to " + name + ".");
    }
    Conversion_State& state = conversion_state();
    state.interim_connection = ado::make_connection();
    // The copy is opened at once, since mpx_route expects the interim connection to be open when
    // OK is pressed.
    if (const ado::Status status = state.interim_connection->Open(access_connection_text(name));
        status != ado::ok) {
        state.interim_connection.reset();
        return status;
    }
    return ado::ok;
}

void frmProjectToIDEF3::browse_text() {
    // The text an earlier choice started is dropped before another is chosen.
    if (!GetDlgItemText(ids::txtKalvexFilename).empty()) {
        // An empty box means that no target was chosen or typed so far, and then there is nothing
        // to discard.
        conversion_state().output_file.discard();
    }
    choose_file(
        this, "Text File (*.txt)|*.txt", "Target Kalvex Text File", "txt",
        [this](const std::string& name) { return target_text_step(name); }, show_description);
}

ado::Status frmProjectToIDEF3::target_text_step(const std::string& name) {
    EnableCtl(ids::txtKalvexFilename, true);
    SetDlgItemText(ids::txtKalvexFilename, name.c_str());
    // A failure is shown here and still answered with ok, so choose_file has nothing more to
    // report. The name stays in the box, and ok() tries it again through open_typed_target.
    if (!OpenOutputFile()) {
        message("Cannot Open Output File: " + trim_blanks(GetDlgItemText(ids::txtKalvexFilename)));
    }
    return ado::ok;
}

bool frmProjectToIDEF3::open_typed_target(const std::string& source) {
    const std::string name = trim_blanks(GetDlgItemText(ids::txtKalvexFilename));
    Fw_Text_File& output = conversion_state().output_file;
    // The target is usually open from its Browse button and is then used as it is. A name typed
    // over it differs from the open path and goes through the checks below.
    if (output.is_open() && output.path() == name) {
        return true;
    }
    // The checks come before the opening: open_output is tried only when they found nothing, so a
    // folder or the file being converted is not opened for writing. Either kind of refusal ends in
    // the one message below.
    std::string refusal = target_refusal(name, source);
    if (refusal.empty() && output.open_output(name) != ado::ok) {
        refusal = "Target Kalvex Text Filename: " + name +
                  " cannot be written: " + ado::err().description + ".";
    }
    if (refusal.empty()) {
        return true;
    }
    message(refusal);
    return false;
}

void frmProjectToIDEF3::project_clicked() {
    // Without a selection nothing is stored and the earlier number stays.
    if (const auto project = selected_project(*combo_box(ids::comboProject))) {
        conversion_state().project_id = *project;
    }
}

void frmProjectToIDEF3::launch_clicked() {
    std::string& command = conversion_state().kalvex_command;
    // Kept in the shared state for launch_kalvex, which uses it after the conversion. When nothing
    // is found, the stored command is empty and the user is told at once.
    command = shell_open_command(kalvex_open_key);
    if (command.empty()) {
        message("Vorn Kalvex not installed.");
    }
}

void frmProjectToIDEF3::ok() {
    // Made before the pointer changes and destroyed on each way out of ok(), the early returns
    // included.
    Pointer_Guard pointer;
    user().set_mouse_pointer(pointer_hourglass);
    // the dialog's control table holds TControl*
    auto* tab = dynamic_cast<TTab_Control*>(control(ids::SSTabInput));
    // Without the tab control the caption is empty. It then matches neither page and ends in the
    // message below, so no route runs on a guess.
    const std::string page = tab == nullptr ? std::string() : tab->current_caption();
    const bool from_mpx = page == "From MPX";
    if (!from_mpx && page != "From Microsoft Project 2000 MDB") {
        message("Please Select Source Type");
        return;
    }
    Route_Result result = from_mpx ? mpx_route() : database_route();
    // The route has already told the user what is wrong, so nothing is added here and the window
    // stays open for the correction.
    if (result == Route_Result::field_missing) {
        return;
    }
    if (result == Route_Result::converted) {
        std::string written = "The Kalvex text file " +
                              trim_blanks(GetDlgItemText(ids::txtKalvexFilename)) +
                              " has been written.";
        // What the model cannot hold of the plan is said, not dropped in silence.
        if (const std::string left_out = from_mpx ? mpx_left_out_line() : ""; !left_out.empty()) {
            // Only the MPX route has such a line; it goes under the success sentence in the same
            // box.
            written += "\r\n" + left_out;
        }
        message(written, mb_icon_information);
    }
    // Kalvex is started only on a text that was really written, and after the user has closed the
    // message about it.
    if (result == Route_Result::converted &&
        button(ids::optLaunchKalvex)->GetCheck() == BF_CHECKED) {
        launch_kalvex(from_mpx);
    }
    CloseWindow(IDOK);
}

// The tests run from the source to the target, and the first one that fails shows its message and
// ends the route. The target is opened last, so a missing source or project does not create an
// output file.
frmProjectToIDEF3::Route_Result frmProjectToIDEF3::database_route() {
    if (conversion_state().connection == nullptr) {
        message("Please Select MS Project 2000 Database");
        return Route_Result::field_missing;
    }
    // A negative index means that no project is selected, even if the list holds some.
    if (combo_box(ids::comboProject)->GetSelIndex() < 0) {
        message("Please Select Project Name");
        return Route_Result::field_missing;
    }
    if (trim_blanks(GetDlgItemText(ids::txtKalvexFilename)).empty()) {
        message("Please Select Target Kalvex Text Filename");
        return Route_Result::field_missing;
    }
    if (!open_typed_target({})) {
        return Route_Result::field_missing;
    }
    return write_planning_neutral_text() ? Route_Result::converted : Route_Result::failed;
}

// Needs three names and an open interim connection. Every test before the conversion answers
// field_missing, so the user can correct one field and press OK again.
frmProjectToIDEF3::Route_Result frmProjectToIDEF3::mpx_route() {
    Conversion_State& state = conversion_state();
    if (trim_blanks(GetDlgItemText(ids::txtMPX)).empty()) {
        message("Please Select a MPX txt file");
        return Route_Result::field_missing;
    }
    if (trim_blanks(GetDlgItemText(ids::txtInterimDB)).empty()) {
        message("Please Give an Interim Access Database Filename");
        return Route_Result::field_missing;
    }
    if (trim_blanks(GetDlgItemText(ids::txtKalvexFilename)).empty()) {
        message("Please Select Target Kalvex Text Filename.");
        return Route_Result::field_missing;
    }
    // Refused before anything is written: the window stays with what the user typed.
    if (state.interim_connection == nullptr || !state.interim_connection->is_open()) {
        // The box can hold a name with no connection behind it, for instance when the name was
        // typed and never chosen, or when the template could not be used.
        message("The interim database " + GetDlgItemText(ids::txtInterimDB) +
                " is not open: choose it with its \"...\" button.");
        return Route_Result::field_missing;
    }
    const std::string mpx = GetDlgItemText(ids::txtMPX);
    // The MPX name goes along as the source, so that a target naming the same file is refused
    // before it is opened.
    if (!open_typed_target(trim_blanks(mpx))) {
        return Route_Result::field_missing;
    }
    // merge_flag comes from interim_step: false for a new or overwritten database, true when a
    // project to merge into was confirmed.
    const ado::Status status =
        convert_mpx_to_neutral_text(mpx, state.merge_flag, Mpx_Stage::complete);
    // Released for every result, before the status is looked at.
    release(state.interim_connection);
    // conversion_refused is the one status that leads back to the window; any other becomes
    // converted or failed, and ok() then closes it.
    if (status != conversion_refused) {
        return status == ado::ok ? Route_Result::converted : Route_Result::failed;
    }
    // A refused plan changed nothing: the window stays, ready for another file, on the interim
    // database and the merge choice as they were.
    state.interim_connection = ado::make_connection();
    // The connection was released above, so it is opened again by the name in the box. If that
    // fails it is null, and the next OK asks the user to choose the database again.
    if (state.interim_connection->Open(
            access_connection_text(trim_blanks(GetDlgItemText(ids::txtInterimDB)))) != ado::ok) {
        state.interim_connection.reset();
    }
    return Route_Result::field_missing;
}

// The flag changes only the wording of the text about spaces in the path; the command and the file
// are the same for both routes.
void frmProjectToIDEF3::launch_kalvex(bool mpx_route) {
    const std::string file = GetDlgItemText(ids::txtKalvexFilename);
    const std::string& command = conversion_state().kalvex_command;
    if (mpx_route) {
        launch_with_file(command, file,
                         "There are spaces in the target directory or file name. \r\n"
                         "Please import file " +
                             file + "\r\nfrom Kalvex.");
        return;
    }
    launch_with_file(command, file,
                     "There are spaces in the target directory or file name.\r\n"
                     "The target file \r\n" +
                         file + "\r\nhas been generated. \r\nPlease import it from Kalvex.");
}

} // namespace fw
