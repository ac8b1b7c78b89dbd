/*
 * Lets the user pick the source of a database import and opens an ODBC connection to it. The two
 * radio buttons enable either the list of data sources or the path field; OK checks the matching
 * input and calls open_source. A database file is first registered as a temporary data source,
 * after which both kinds take the same way: a test for the expected table, then the connection,
 * which passes to the manager. The planning flag selects the temporary source's name and the table
 * looked for.
 */
#include "database/ui/Import_Database_Dialog.h"

#include "Odbcstre/ODBC_Class.h"
#include "database/Import_Source_Check.h"
#include "database/ui/UI_ODBC_Input_Manager.h"
#include "platform/codepage/Cp1252.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/odbc/Odbc_Run_Sources.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <filesystem>
#include <vector>

namespace {

constexpr const char* kErrorCaption = "Error";
constexpr const char* kNoName = "Database name not specified.";
constexpr const char* kNoSuchDatabase = "Database does not exist.";
constexpr const char* kSelectTarget = "Please select target database";
constexpr const char* kWrongKind = "Incorrect Datasource File.";
constexpr const char* kNoDriver = "Unable to find an Access ODBC driver on this machine.";
constexpr const char* kNotRegistered = "Unable to register ODBC Data source.";
constexpr const char* kNotOpened = "Unable to open ODBC resource.";

// Only blanks at the end go; blanks inside a source name are kept, since they belong to it.
std::string without_trailing_blanks(std::string text) {
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

} // namespace

Import_Database_Dialog::Import_Database_Dialog(TWindow* parent, UI_ODBC_Input_Manager& manager,
                                               bool planning)
    : TDialog(parent, kResourceId), manager_(manager), planning_(planning) {
    on_command(kDataSourceRadio, [this] { choose_data_source(); });
    on_command(kDatabaseRadio, [this] { choose_database(); });
    on_command(kBrowse, [this] { browse(); });
    on_command(kHelpButton, [this] { show_help_topic(this, kHelpContext); });
    on_command(231, [this] { show_help_topic(this, kHelpContext); });
}

// Does nothing for a control the dialog does not have.
void Import_Database_Dialog::enable(int id, bool on) {
    if (TControl* item = control(id)) {
        item->EnableWindow(on);
    }
}

bool Import_Database_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TComboBox* list = combo_box(kSourceList)) {
        for (const std::string& name : odbc_registry::data_source_names()) {
            list->AddString(name.c_str());
        }
    }
    if (TEdit* path = edit(kPathEdit)) {
        path->LimitText(kMaxPath);
    }
    // OK and the input controls stay off until a radio button is clicked; choose_data_source and
    // choose_database then switch on the ones that belong to it.
    enable(IDOK, false);
    enable(kSourceList, false);
    enable(kBrowse, false);
    enable(kPathEdit, false);
    return true;
}

void Import_Database_Dialog::choose_data_source() {
    enable(IDOK, true);
    enable(kSourceList, true);
    enable(kPathEdit, false);
    enable(kBrowse, false);
}

void Import_Database_Dialog::choose_database() {
    enable(IDOK, true);
    enable(kPathEdit, true);
    enable(kBrowse, true);
    enable(kSourceList, false);
}

void Import_Database_Dialog::browse() {
    Open_File_Info info(this);
    info.set_file_name("*.mdb");
    info.set_default_ext("mdb");
    info.set_filter("Database Files (*.mdb)|*.mdb|");
    // A cancelled file dialog leaves the path field unchanged.
    if (info.show_open()) {
        SetDlgItemText(kPathEdit, info.file_name().c_str());
    }
}

void Import_Database_Dialog::CmOk() {
    // the dialog's control table holds TControl*
    const auto* source_radio = dynamic_cast<TButton*>(control(kDataSourceRadio));
    const auto* file_radio = dynamic_cast<TButton*>(control(kDatabaseRadio));
    if (source_radio != nullptr && source_radio->GetCheck() == BF_CHECKED) {
        const TComboBox* list = combo_box(kSourceList);
        const int index = list != nullptr ? list->GetSelIndex() : -1;
        if (index < 0) {
            // Without a chosen source OK does nothing and the dialog stays open.
            return;
        }
        open_source(without_trailing_blanks(list->GetString(index)), true);
        CloseWindow(IDOK);
        return;
    }
    if (file_radio != nullptr && file_radio->GetCheck() == BF_CHECKED) {
        const std::string path = dialog_item_text(*this, kPathEdit);
        if (path.empty()) {
            ui_driver().message_box(this, kNoName, kErrorCaption, MB_OK | MB_ICONINFORMATION);
            return;
        }
        std::error_code error;
        // The overload with an error code does not throw, so a path that cannot be examined is
        // reported as not existing. A directory is refused too, because it is not a regular file.
        if (!std::filesystem::is_regular_file(path, error)) {
            ui_driver().message_box(this, cp1252::from_file_name(path), kNoSuchDatabase, MB_OK);
            return;
        }
        // The result is not used: the dialog closes with IDOK also when open_source gave 0. IDOK
        // therefore says that a source was named, and whether one is open depends on the manager
        // having received a connection.
        open_source(path, false);
        CloseWindow(IDOK);
        return;
    }
    ui_driver().message_box(this, kSelectTarget, kErrorCaption, MB_OK);
}

// Returns 1 once the manager has the connection, and 0 after a message when a step fails. For a
// data source the registration part is skipped and the name is used as given.
int Import_Database_Dialog::open_source(const std::string& name, bool is_data_source) {
    std::string source = name;
    if (!is_data_source) {
        // Must succeed before the registration below, which refers to the Access driver by name.
        if (odbc_registry::ensure_private_drivers() != odbc_registry::Status::ok) {
            ui_driver().message_box(this, kNoDriver, kErrorCaption, MB_OK);
            return 0;
        }
        const std::string driver(odbc_registry::access_driver_name);
        source = std::string(temporary_source_name(planning_));
        // Builds the list SQLConfigDataSource expects: entries such as DBQ=C:\plans\a.mdb, each
        // followed by a zero byte, and a second zero after the last. c_str passes the whole
        // buffer, including the zeros inside it.
        std::string attributes = "DSN=" + source;
        attributes.push_back('\0');
        attributes += "DBQ=" + name;
        attributes.push_back('\0');
        // Names this process, so that a later start removes the source should this run be
        // killed before it does.
        attributes += odbc_run_sources::owner_attribute();
        attributes.push_back('\0');
        attributes.push_back('\0');
        // The null window means that the driver setup asks the user nothing; a result of 0 means
        // the source was not registered.
        if (odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(),
                                                attributes.c_str()) == 0) {
            ui_driver().message_box(this, kNotRegistered, kErrorCaption, MB_OK);
            return 0;
        }
        // Told to the manager before the checks below, so it knows of the registered source even
        // when the table test or the connection fails.
        manager_.set_temporary_source(source, driver);
    }
    // Runs for both kinds of source and before the lasting connection is made, so a database
    // without the expected table never reaches the manager.
    if (!has_expected_table(source, expected_table(planning_))) {
        ui_driver().message_box(nullptr, kWrongKind, "", MB_OK);
        return 0;
    }
    auto connection = std::make_unique<ODBC_Class>(source.c_str(), manager_.toolkit());
    if (connection->connected() == 0) {
        ui_driver().message_box(this, kNotOpened, kErrorCaption, MB_OK);
        return 0;
    }
    // Ownership moves to the manager; on the failure path above, the unique_ptr destroys the
    // connection instead.
    manager_.set_connection(std::move(connection));
    return 1;
}
