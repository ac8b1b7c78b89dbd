/*
 * Runs the dialogs of a project import from a database and supplies the steps the base manager
 * calls. Both ways in share one path: the source dialog hands over a connection, then the load
 * dialog works on the stream made over it. The base goes on to run_options_dialog, create_reader
 * and close_input, with options_, import_info_ and cancelled_ carrying the state between them.
 * info3_ and import_info_ are one record under two types, so both see the same changes.
 */
#include "database/ui/UI3_ODBC_Project_Input_Manager.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Qx3_ODBC_Import_Qx3.h"
#include "database/ui/Dlg_Load_Dbase.h"
#include "database/ui/Import_Database_Dialog.h"
#include "dialogs/Resolve_Conflicts_Dialog.h"
#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

namespace {

constexpr const char* kNoDataSource = "Can't open ODBC DSN";
constexpr const char* kSourceNotOpen = "Can't open selected ODBC resource";
constexpr const char* kErrorCaption = "Error";

} // namespace

UI3_ODBC_Project_Input_Manager::UI3_ODBC_Project_Input_Manager(Qx3_Project& project,
                                                               TWindow* parent,
                                                               Qx3_Import_Info& info)
    : UI_ODBC_Project_Input_Manager(project, parent, info, user_options().dump_options()),
      project3_(project), info3_(info) {}

UI3_ODBC_Project_Input_Manager::~UI3_ODBC_Project_Input_Manager() = default;

void UI3_ODBC_Project_Input_Manager::open_input() {
    open_source(false);
}

void UI3_ODBC_Project_Input_Manager::open_planning_input() {
    open_source(true);
}

void UI3_ODBC_Project_Input_Manager::open_source(bool planning) {
    // Drops what an earlier opening left, so that a null connection_ after the dialog means this
    // dialog handed over none.
    set_connection(nullptr);
    // The driver manager reads where its drivers are listed once, at the first ODBC call of
    // the process: the program's own drivers are made known before the source dialog lists
    // the data sources. A failure is the source dialog's to report when a file is chosen.
    (void)odbc_registry::ensure_private_drivers();
    if (run_and_delete_dialog(std::make_unique<Import_Database_Dialog>(parent_, *this, planning)) !=
        IDOK) {
        // No reader has run yet, so the base's close_input shows no cancel box for this way out.
        cancelled_ = true;
        return;
    }
    // These boxes have no owner window, as the source dialog's own reports do.
    if (connection_ == nullptr) {
        ui_driver().message_box(nullptr, kNoDataSource, kErrorCaption, MB_OK);
        cancelled_ = true;
        return;
    }
    // set_connection keeps a connection that is not open but makes no stream over it, which tells
    // this case from the one above.
    if (connection_->connected() == 0 || stream_ == nullptr) {
        ui_driver().message_box(nullptr, kSourceNotOpen, kErrorCaption, MB_OK);
        cancelled_ = true;
        return;
    }
    if (run_and_delete_dialog(std::make_unique<Dlg_Load_Dbase>(project_, *stream_, import_info_,
                                                               parent_, planning)) != IDOK) {
        cancelled_ = true;
    }
}

std::unique_ptr<Qx_ODBC_Import>
UI3_ODBC_Project_Input_Manager::create_reader(odbcstream& stream, Qx_Job_Status& status) {
    // The format was detected from the Project row or set to 3 for a planning import. With format
    // 1, for example, null goes back, reader_ran_ stays false and no success box follows.
    if (options_.input_format != format_idef3) {
        return nullptr;
    }
    return std::make_unique<Qx3_ODBC_Import_Qx3>(project3_, stream, status, info3_);
}

bool UI3_ODBC_Project_Input_Manager::run_options_dialog() {
    if (run_and_delete_dialog(std::make_unique<UI3_Retrieve_Options_Dialog>(
            parent_, UI3_Retrieve_Options_Dialog::kDatabaseImportId)) != IDOK) {
        // True means cancelled: choose_import_options assigns the answer straight to cancelled_.
        return true;
    }
    // The cast is unchecked: options_ must really be a UI3_Dump_Options, which rests on the record
    // the constructor passes to the base.
    const auto& options = static_cast<const UI3_Dump_Options&>(options_);
    info3_.rename_affix = options.rename_text;
    info3_.appending = options.rename_by_appending ? 1 : 0;
    return false;
}

// Also runs after a cancelled import. The conflicts come first, before the base shows messages and
// settles its lists.
void UI3_ODBC_Project_Input_Manager::close_input() {
    resolve_import_conflicts(parent_, info3_, project3_);
    UI_ODBC_Project_Input_Manager::close_input();
}

void UI3_ODBC_Project_Input_Manager::show_messages() {
    run_and_delete_dialog(
        std::make_unique<UI3_Retrieve_Status_Dialog>(import_info_.messages, parent_));
}
