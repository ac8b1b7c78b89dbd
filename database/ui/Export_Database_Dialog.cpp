/*
 * Lets the user pick the target of a database export and opens an ODBC connection to it. Each of
 * three radio buttons enables its own input controls and OK; confirm then finds the checked button
 * and runs the matching check of the input. The three paths meet in open_target, which uses a data
 * source by its name but first registers a database file as a temporary source. The open
 * connection passes to the manager, which also supplies the template, the driver and the project
 * file. A new database is copied from the template before it is opened like an existing one.
 */
#include "database/ui/Export_Database_Dialog.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Export_Target_Check.h"
#include "database/ui/UI_ODBC_Output_Manager.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Resource_Text.h"
#include "platform/codepage/Cp1252.h"
#include "platform/common/Staged_File.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/odbc/Odbc_Run_Sources.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <memory>

namespace {

constexpr unsigned kNoName = 1672;
constexpr unsigned kNoSuchDatabase = 1673;
constexpr unsigned kOverwriteQuestion = 1674;
constexpr unsigned kNoTemplate = 1676;
constexpr unsigned kNotCreated = 1677;
constexpr unsigned kSelectTarget = 1678;
constexpr unsigned kNoDriver = 1679;
constexpr unsigned kNotRegistered = 1683;
constexpr unsigned kNotOpened = 1685;
constexpr unsigned kConfirmCaption = 1074;
constexpr std::size_t kQualifierSize = 257;

std::string text_of(unsigned id) {
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

// Removes blanks at the end only: "Sales  " becomes "Sales", and a text of nothing but blanks
// becomes empty.
std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

// Frees an ODBC handle on scope exit.
struct Handle {
    SQLSMALLINT type;
    SQLHANDLE handle = SQL_NULL_HANDLE;
    ~Handle() {
        // A handle whose allocation failed is still null and is skipped. The struct must not be
        // copied, since both copies would free the same handle.
        if (handle != SQL_NULL_HANDLE) {
            SQLFreeHandle(type, handle);
        }
    }
};

} // namespace

Export_Database_Dialog::Export_Database_Dialog(TWindow* parent, UI_ODBC_Output_Manager& manager)
    : TDialog(parent, kResourceId), manager_(manager) {
    on_command(kDataSourceRadio, [this] { choose_existing_source(); });
    on_command(kDatabaseRadio, [this] { choose_existing_database(); });
    on_command(kNewDatabaseRadio, [this] { choose_new_database(); });
    on_command(kBrowse, [this] { browse_existing_database(); });
    on_command(kBrowseNew, [this] { browse_new_database(); });
    on_command(kHelpButton, [this] { show_help_topic(this, kHelpContext); });
}

// A control the dialog does not have is passed over, so callers need not test for it.
void Export_Database_Dialog::enable(int id, bool on) {
    if (TControl* item = control(id)) {
        item->EnableWindow(on);
    }
}

bool Export_Database_Dialog::checked(int id) const {
    // the dialog's control table holds TControl*
    const auto* radio = dynamic_cast<const TButton*>(control(id));
    // A control that is missing or is not a TButton counts as not checked.
    return radio != nullptr && radio->GetCheck() == BF_CHECKED;
}

bool Export_Database_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    fill_data_sources();
    for (const int id : {kPathEdit, kNewPathEdit}) {
        if (TEdit* path = edit(id)) {
            path->LimitText(kMaxPath);
        }
    }
    // Nothing is chosen yet, so OK waits for a radio button; the path fields follow theirs.
    for (const int id :
         {static_cast<int>(IDOK), kSourceList, kBrowse, kBrowseNew, kPathEdit, kNewPathEdit}) {
        enable(id, false);
    }
    return true;
}

void Export_Database_Dialog::fill_data_sources() {
    TComboBox* list = combo_box(kSourceList);
    if (list == nullptr) {
        return;
    }
    // Emptied first, so that a second call does not list the sources twice.
    list->ClearList();
    for (const std::string& name : offered_data_sources()) {
        list->AddString(name.c_str());
    }
}

// The first source stands chosen, so OK is never left with an empty list: a click on OK that
// only closes the list's drop-down must not find nothing chosen.
void Export_Database_Dialog::choose_existing_source() {
    enable(IDOK, true);
    enable(kSourceList, true);
    TComboBox* list = combo_box(kSourceList);
    // An index below 0 means no choice. A source picked earlier stays chosen when the user goes to
    // another radio button and comes back.
    if (list != nullptr && list->GetSelIndex() < 0 && list->GetCount() > 0) {
        list->SetSelIndex(0);
    }
    for (const int id : {kPathEdit, kBrowse, kNewPathEdit, kBrowseNew}) {
        enable(id, false);
    }
}

// Like its two sister methods, this sets the state of all six controls that EvInitDialog disabled,
// so the result does not depend on which button was chosen before. Text in a disabled path field
// stays there but is not read by confirm.
void Export_Database_Dialog::choose_existing_database() {
    enable(IDOK, true);
    enable(kPathEdit, true);
    enable(kBrowse, true);
    for (const int id : {kSourceList, kNewPathEdit, kBrowseNew}) {
        enable(id, false);
    }
}

void Export_Database_Dialog::choose_new_database() {
    enable(IDOK, true);
    enable(kNewPathEdit, true);
    enable(kBrowseNew, true);
    for (const int id : {kSourceList, kPathEdit, kBrowse}) {
        enable(id, false);
    }
}

void Export_Database_Dialog::browse(int edit_id, bool save) {
    Open_File_Info info(this);
    info.set_file_name("*.mdb");
    info.set_default_ext("mdb");
    info.set_filter("Database Files (*.mdb);*.mdb;");
    if (save) {
        // Replaces the flags as a whole and asks for no overwrite prompt, since
        // confirm_new_database puts that question itself, also for a typed path.
        info.flags = OFN_PATHMUSTEXIST;
    }
    // When the user cancels, the path field keeps its text.
    if (save ? info.show_save() : info.show_open()) {
        SetDlgItemText(edit_id, info.file_name().c_str());
    }
}

void Export_Database_Dialog::browse_existing_database() {
    browse(kPathEdit, false);
}

void Export_Database_Dialog::browse_new_database() {
    browse(kNewPathEdit, true);
}

void Export_Database_Dialog::CmOk() {
    confirm();
}

void Export_Database_Dialog::confirm() {
    if (checked(kDataSourceRadio)) {
        confirm_existing_source();
    } else if (checked(kDatabaseRadio)) {
        confirm_existing_database();
    } else if (checked(kNewDatabaseRadio)) {
        confirm_new_database();
    } else {
        message_box_ids(this, kSelectTarget, res_caption::error, MB_OK | MB_ICONINFORMATION);
    }
}

void Export_Database_Dialog::confirm_existing_source() {
    const TComboBox* list = combo_box(kSourceList);
    const int index = list != nullptr ? list->GetSelIndex() : -1;
    if (index < 0) {
        // With no source chosen the dialog stays open and shows no message.
        return;
    }
    open_target(without_trailing_blanks(list->GetString(index)), true);
    CloseWindow(IDOK);
}

void Export_Database_Dialog::confirm_existing_database() {
    const std::string path = dialog_item_text(*this, kPathEdit);
    if (path.empty()) {
        message_box_ids(this, kNoName, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (file_exists(path) == 0) {
        ui_driver().message_box(this, cp1252::from_file_name(path), text_of(kNoSuchDatabase),
                                MB_OK);
        return;
    }
    open_target(path, false);
    CloseWindow(IDOK);
}

void Export_Database_Dialog::confirm_new_database() {
    const std::string typed = dialog_item_text(*this, kNewPathEdit);
    if (typed.empty()) {
        message_box_ids(this, kNoName, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The path used can differ from the one typed. The field is updated before the overwrite
    // question, so it shows the real target even when the user answers No.
    const std::string path = new_database_path(typed, manager_.project_file());
    if (path != typed) {
        SetDlgItemText(kNewPathEdit, path.c_str());
    }
    // The question comes up only for a file that exists; any answer but Yes returns to the open
    // dialog with nothing written.
    if (file_exists(path) != 0 &&
        ui_driver().message_box(this,
                                cp1252::from_file_name(path) + "\n" + text_of(kOverwriteQuestion),
                                text_of(kConfirmCaption), MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    const std::string template_file = manager_.template_file();
    // Tested before the copy starts, so a missing template gets its own message and the target
    // file is not touched.
    if (file_exists(template_file) == 0) {
        ui_driver().message_box(this,
                                cp1252::from_file_name(template_file) + " " + text_of(kNoTemplate),
                                text_of(res_caption::error), MB_OK);
        return;
    }
    // The template takes the file's place only when copied whole: a failed copy leaves the
    // database that was there as it was.
    int failure = 0;
    {
        // The inner block ends the wait cursor before a message box can appear.
        const Wait_Cursor wait;
        failure = copy_file_replacing(path, template_file);
    }
    if (failure != 0) {
        message_box_ids(this, kNotCreated, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // From here the copy is handled like an existing database file.
    open_target(path, false);
    CloseWindow(IDOK);
}

// Opens a short connection of its own, apart from the one open_target hands over, and closes it
// before returning. Any failure gives an empty string and no message.
std::string Export_Database_Dialog::current_qualifier(const std::string& data_source) {
    Handle environment{SQL_HANDLE_ENV};
    // ODBC requires the version to be set on the environment before a connection handle is
    // allocated from it.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment.handle)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(environment.handle, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        return {};
    }
    // Declared after the environment so that it is destroyed before it; ODBC does not free an
    // environment that still has connections.
    Handle connection{SQL_HANDLE_DBC};
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment.handle, &connection.handle))) {
        return {};
    }
    // SQLConnect takes a pointer to non-const characters, so it gets a copy. SQL_NTS tells it to
    // find the end of the name by the zero byte.
    std::string name = data_source;
    if (!SQL_SUCCEEDED(SQLConnect(connection.handle, reinterpret_cast<SQLCHAR*>(name.data()),
                                  SQL_NTS, nullptr, 0, nullptr, 0))) {
        return {};
    }
    std::array<SQLCHAR, kQualifierSize> qualifier{};
    SQLINTEGER length = 0;
    std::string answer;
    // The buffer has 257 zeroed bytes and the driver is told of 256, so the last byte stays zero
    // and the text always has an end.
    if (SQL_SUCCEEDED(SQLGetConnectAttr(connection.handle, SQL_ATTR_CURRENT_CATALOG,
                                        qualifier.data(), qualifier.size() - 1, &length))) {
        answer = reinterpret_cast<const char*>(qualifier.data());
    }
    (void)SQLDisconnect(connection.handle);
    return answer;
}

// Returns 0 after showing a message when a step fails; set_target is reached only with an open
// connection.
int Export_Database_Dialog::open_target(const std::string& name, bool is_data_source) {
    std::string source = name;
    std::string database_path;
    std::string target_type = UI_ODBC_Output_Manager::target_dsn;
    if (is_data_source) {
        // For a data source the path is whatever catalog the driver reports, and may be empty.
        database_path = current_qualifier(name);
    } else {
        const std::optional<std::string> driver = manager_.find_access_driver();
        if (!driver) {
            message_box_ids(this, kNoDriver, res_caption::error, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        target_type = UI_ODBC_Output_Manager::target_database;
        source = UI_ODBC_Output_Manager::export_source_name();
        database_path = name;
        // SQLConfigDataSource takes a list of texts, each ended by a zero byte, with one more zero
        // byte ending the list. For C:\a.mdb one entry is DBQ=C:\a.mdb and a zero. The zeros are
        // added with push_back because appending a string literal would stop at its first zero.
        // The driver's own text goes in as a separate entry.
        std::string attributes = "DSN=" + source;
        attributes.push_back('\0');
        attributes += *driver;
        attributes.push_back('\0');
        attributes += "Description=" + source;
        attributes.push_back('\0');
        attributes += "DBQ=" + name;
        attributes.push_back('\0');
        // Names this process, so that a later start removes the source should this run be
        // killed before it does.
        attributes += odbc_run_sources::owner_attribute();
        attributes.push_back('\0');
        attributes.push_back('\0');
        const std::string access(UI_ODBC_Output_Manager::access_driver_name());
        // With a null parent window the driver setup shows no dialog of its own. The call returns
        // 0 on failure, and then no temporary source is noted in the manager.
        if (odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, access.c_str(),
                                                attributes.c_str()) == 0) {
            message_box_ids(this, kNotRegistered, res_caption::error, MB_OK | MB_ICONINFORMATION);
            return 0;
        }
        // Removed when the export ends, whether or not the connection below succeeds.
        manager_.set_temporary_source(source);
    }
    auto connection = std::make_unique<ODBC_Class>(source.c_str(), manager_.toolkit());
    // The constructor's outcome is read from connected. When it is 0, the unique_ptr destroys the
    // object on return.
    if (connection->connected() == 0) {
        message_box_ids(this, kNotOpened, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    // Ownership of the connection moves to the manager, so it outlives this dialog.
    manager_.set_target(std::move(connection), target_type, source, database_path);
    return 1;
}
