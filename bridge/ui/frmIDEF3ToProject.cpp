/*
 * Runs the conversion of a Kalvex text file into a planning database or an MPX file. Picking a
 * database calls target_step, which copies the template over it or, through append_target, finds
 * the next project number, and leaves the number in interim_state(). prepared_target holds the
 * name only when that step went through; ok() compares it with the box, prepares again if they
 * differ, then converts, reports and may launch the planning tool. After a conversion the
 * connection and the prepared name are dropped, so the next one starts from a new preparation.
 */
#include "bridge/ui/frmIDEF3ToProject.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_Launch.h"
#include "bridge/Fw_Paths.h"
#include "bridge/Fw_User.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/ui/Fw_File_Choice.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "bridge/ui/frmDbFileAppend.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"
#include "platform/common/Staged_File.h"
#include "platform/ui/TTab_Control.h"
#include "resources/bridge/Fw_Forms.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

namespace fw {
namespace {

namespace ids = fw_form::to_project;
constexpr unsigned long help_context = 2001;
constexpr std::string_view database_filter = "Database (*.mdb)|*.mdb";
constexpr std::string_view database_title = "Please Select Microsoft Project 2000 Database";

// The line that ends a finished conversion: what was written where. The page of the
// database writes the MPX file too when one is named.
std::string written_line(bool mdb_page, const std::string& database, const std::string& mpx) {
    // On the MPX page both names are filled, because ok() asks for them before it converts.
    if (!mdb_page) {
        return "The MPX file " + mpx + " has been written, with the interim database " + database +
               ".";
    }
    std::string line = "The Microsoft Project 2000 database " + database + " has been written";
    if (!mpx.empty()) {
        line += ", with the MPX file " + mpx;
    }
    return line + ".";
}

} // namespace

Generation_State& generation_state() {
    static Generation_State state;
    return state;
}

frmIDEF3ToProject::frmIDEF3ToProject(TWindow* parent, Program_End* end)
    : TDialog(parent, *find_fw_form(fw_form::idef3_to_project)), end_(end) {
    on_command(ids::cmdBrowseText, [this] {
        choose_file(
            this, "Text (*.txt)|*.txt", "Please Select Kalvex Text File", "txt",
            [this](const std::string& name) {
                SetDlgItemText(ids::txtKalvexFilename, name.c_str());
                return ado::ok;
            },
            report_error);
    });
    on_command(ids::cmdBrowseMPX, [this] {
        choose_file(
            this, "Project (*.mpx)|*.mpx", "Please Select Target MPX File", "mpx",
            [this](const std::string& name) {
                EnableCtl(ids::txtMPX, true);
                SetDlgItemText(ids::txtMPX, name.c_str());
                return ado::ok;
            },
            report_error);
    });
    // Both database boxes share one step. box is captured by value, so each button keeps its own
    // control id after the loop has moved on.
    for (const int box : {ids::txtDatabase, ids::txtDatabase_mpx}) {
        const int browse = box == ids::txtDatabase ? ids::BrowsedbBt : ids::BrowsedbBt_mpx;
        on_command(browse, [this, box] {
            choose_file(this, database_filter, database_title, "mdb",
                        [this, box](const std::string& name) { return target_step(box, name); },
                        {});
        });
    }
    on_command(ids::CkLaunchMsprojApp, [this] { launch_clicked(); });
    on_command(ids::cmdOk, [this] { ok(); });
    on_command(ids::CmdCancel, [this] { CloseWindow(IDCANCEL); });
    on_command(ids::cmdHelp2, [] { show_help(hh_help_context, help_context); });
}

bool frmIDEF3ToProject::EvInitDialog() {
    // the dialog's control table holds TControl*
    if (auto* tab = dynamic_cast<TTab_Control*>(control(ids::SSTabGenerateOpt))) {
        // The MPX page is shown first, so database_box() gives txtDatabase_mpx until the user
        // changes the page.
        tab->select_page(ids::page_mpx);
    }
    return true;
}

bool frmIDEF3ToProject::on_mdb_page() const {
    // the dialog's control table holds TControl*
    auto* tab = dynamic_cast<TTab_Control*>(control(ids::SSTabGenerateOpt));
    // The page is recognised by its caption, so this text must stay the same as the one in the
    // form. With any other caption, or without the tab control, the window works as on the MPX
    // page.
    return tab != nullptr && tab->current_caption() == "Generate Microsoft Project 2000 MDB";
}

int frmIDEF3ToProject::database_box() const {
    return on_mdb_page() ? ids::txtDatabase : ids::txtDatabase_mpx;
}

// Answers ok also when the user gives no answer or the template cannot be used. A caller that
// needs to know whether the database is ready must therefore look at prepared_target, which is
// cleared at the start and set as the last step.
ado::Status frmIDEF3ToProject::target_step(int box, const std::string& name) {
    EnableCtl(box, true);
    SetDlgItemText(box, name.c_str());
    Interim_State& state = interim_state();
    Generation_State& generation = generation_state();
    generation.prepared_target.clear();
    std::error_code error;
    // With an error_code a failing check throws nothing and answers false, so the name is then
    // treated as a new one.
    if (std::filesystem::exists(name, error)) {
        frmDbFileAppend question(this);
        {
            // The inner block ends the life of hidden as soon as the question closes, before its
            // answer is acted on.
            Form_Hidden hidden(*this);
            (void)question.Execute();
        }
        // Closed without an answer: the database stays as it is and nothing is prepared.
        if (question.answer() == frmDbFileAppend::Answer::none) {
            return ado::ok;
        }
    } else {
        // A new name goes the way of Overwrite. Without this line a false left by an earlier
        // append would send it to append_target, where there is no database to append to.
        state.overwrite_database = true;
    }
    if (!state.overwrite_database) {
        return append_target(name);
    }
    const std::string template_path = template_database();
    // Tested before the copy, so that an unusable template does not replace an existing database.
    if (!is_msp_database(template_path)) {
        message("Cannot Open Ferrowind Access Database Template: " + template_path);
        return ado::ok;
    }
    // The template takes the database's place only when copied whole: a failed copy leaves
    // the database that was there as it was.
    if (copy_file_replacing(name, template_path) != 0) {
        return ado::raise(ado::err_path_file_access, "Cannot copy the template to " + name + ".");
    }
    if (const ado::Status status = clear_interim_tables(name); status != ado::ok) {
        return status;
    }
    // A fresh copy starts its numbering at 1, while append_target counts on from the largest
    // stored number.
    state.planning_project_id = 1;
    // Set last, because ok() takes this name as the sign that both the copy and the clearing
    // succeeded.
    generation.prepared_target = name;
    return ado::ok;
}

// Appending: the new project takes the number after the largest stored one.
ado::Status frmIDEF3ToProject::append_target(const std::string& name) {
    Interim_State& state = interim_state();
    // Nothing else in this method opens interim_connection, so this call has to come before the
    // query that uses it.
    if (const ado::Status status = clear_interim_tables(name); status != ado::ok) {
        return status;
    }
    ado::Recordset projects;
    if (const ado::Status status =
            projects.Open("SELECT MAX(PROJ_ID) AS LAST_ID FROM [MSP_PROJECTS]",
                          state.interim_connection, ado::adOpenStatic);
        status != ado::ok) {
        return status;
    }
    ado::Variant last;
    std::int32_t last_id = 0;
    if (!projects.Eof()) {
        if (const ado::Status status = projects.get("LAST_ID", last); status != ado::ok) {
            return status;
        }
        // MAX over an empty table still gives one row, holding null. last_id then stays 0 and the
        // new project becomes number 1.
        if (!last.is_null()) {
            if (const ado::Status status = last.to_int32(last_id); status != ado::ok) {
                return status;
            }
        }
    }
    (void)projects.Close();
    // Project numbers are stored in 16 bits. A largest number of 32766 still gives 32767, but
    // 32767 has no successor that fits, so it is refused before the cast below.
    if (last_id >= std::numeric_limits<std::int16_t>::max()) {
        (void)state.interim_connection->Close();
        // With the connection gone and prepared_target still empty, ok() returns without
        // converting, and a further OK runs the target step again.
        state.interim_connection.reset();
        message("The database already holds project number " + std::to_string(last_id) +
                ", the largest a project can take. Nothing can be appended to it.");
        return ado::ok;
    }
    state.planning_project_id = static_cast<std::int16_t>(last_id + 1);
    generation_state().prepared_target = name;
    return ado::ok;
}

void frmIDEF3ToProject::find_msproject_command() {
    // A reference into the shared state, so each lookup below stores its result at once, an empty
    // one included.
    std::string& command = generation_state().msproject_command;
    command = shell_open_command(project_2000_open_key);
    if (on_mdb_page()) {
        if (command.empty()) {
            message("Microsoft Project 2000 is not installed.");
        }
        return;
    }
    // An MPX file can also be opened by Project 98, so that is tried second. The database page
    // returns above, since there only Project 2000 will do.
    if (command.empty()) {
        command = shell_open_command(project_98_open_key);
    }
    if (command.empty()) {
        message("Both Microsoft Project 2000 and Microsoft Project 98 are not installed.");
    }
}

void frmIDEF3ToProject::launch_clicked() {
    TButton* box = button(ids::CkLaunchMsprojApp);
    if (box->GetCheck() != BF_CHECKED) {
        return;
    }
    find_msproject_command();
    if (generation_state().msproject_command.empty()) {
        // Unticking the box keeps ok() from launching with an empty command.
        box->SetCheck(BF_UNCHECKED);
    }
}

void frmIDEF3ToProject::ok() {
    // Made before the pointer changes and destroyed on each way out of ok(), the early returns
    // included.
    Pointer_Guard pointer;
    user().set_mouse_pointer(pointer_hourglass);
    const std::string text = GetDlgItemText(ids::txtKalvexFilename);
    if (text.empty()) {
        message("Please Select Source Kalvex Text Filename");
        return;
    }
    const bool mdb = on_mdb_page();
    if (mdb && GetDlgItemText(ids::txtDatabase).empty()) {
        message("Please Select MS Project 2000 Database name");
        return;
    }
    if (!mdb && GetDlgItemText(ids::txtMPX).empty()) {
        message("Please Select Mpx Output Filename.");
        return;
    }
    if (!mdb && GetDlgItemText(ids::txtDatabase_mpx).empty()) {
        message("Please Give an interim Database Name.");
        return;
    }
    // The page decides which box names the database: the target itself on the database page, the
    // interim one on the MPX page.
    const int box = database_box();
    const std::string target = GetDlgItemText(box);
    Interim_State& state = interim_state();
    // A name typed into the box was never opened: prepare it now, as choosing it would have.
    if (generation_state().prepared_target != target || state.interim_connection == nullptr ||
        !state.interim_connection->is_open()) {
        // For example, if a.mdb was chosen and b.mdb then typed over it, the names differ and
        // b.mdb is prepared here, with the same question about overwriting if it exists.
        if (const ado::Status status = target_step(box, target); status != ado::ok) {
            show_failure();
            return;
        }
        // An ok status is not enough: an unanswered question, a bad template or a full numbering
        // also answer ok but leave the name unset. The window then stays open with its fields.
        if (generation_state().prepared_target != target) {
            return;
        }
    }
    state.data_source_path = target;
    const ado::Status status = convert_model_to_plan(text, GetDlgItemText(ids::txtMPX));
    // This reference to the connection is given up before the planning tool may be started on the
    // same file.
    state.interim_connection.reset();
    generation_state().prepared_target.clear();
    if (status == ado::ok) {
        message(written_line(mdb, target, GetDlgItemText(ids::txtMPX)), mb_icon_information);
    }
    if (status == ado::ok && button(ids::CkLaunchMsprojApp)->GetCheck() == BF_CHECKED) {
        launch_msproject();
    }
    // Reached whether or not the conversion worked; the returns above are the ways that keep the
    // window open. The window closes before the program is told to end.
    CloseWindow(IDOK);
    if (status == end_program) {
        if (end_ != nullptr) {
            end_->end_program();
        }
    }
}

void frmIDEF3ToProject::launch_msproject() {
    if (on_mdb_page()) {
        const std::string file = GetDlgItemText(ids::txtDatabase);
        // The full text for a path with spaces is built here, as its wording depends on the page,
        // and goes along with the command and the file.
        launch_with_file(generation_state().msproject_command, file,
                         "There are spaces in the target directory or file name. \r\n"
                         "Please open file " +
                             file + "\r\nfrom MsProject 2000.");
        return;
    }
    const std::string file = GetDlgItemText(ids::txtMPX);
    launch_with_file(generation_state().msproject_command, file,
                     "There are spaces in the target directory or file name.\r\n"
                     "The target file \r\n" +
                         file + "\r\nhas been generated. \r\nPlease open it from MsProject 2000.");
}

} // namespace fw
