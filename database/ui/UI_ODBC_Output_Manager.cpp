/*
 * Takes a database export from the choice of target to the closing box, leaving write_output to a
 * derived class. run() opens the target, writes, closes and only then reports success; open_output
 * lets the target dialog call set_target, builds the stream over that connection and asks for the
 * stored name. The outcome is gathered in connected_, written_, cancelled_ and failure_. out_ owns
 * the stream and stream_ is a second pointer to it, so the two are cleared together, and before
 * the connection.
 */
#include "database/ui/UI_ODBC_Output_Manager.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "database/ui/Dlg_Save_Dbase.h"
#include "database/ui/Export_Database_Dialog.h"
#include "model/Qx_Resource_Text.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/process/Program_Folder.h"
#include "platform/settings/Win_Profile.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Op_Toolkit.h"

#include <sql.h>
#include <sqlext.h>

#include <array>
#include <utility>

namespace {

constexpr unsigned kSucceeded = 1110;
constexpr unsigned kTemplateName = 1675;
constexpr unsigned kExportSource = 1680;
constexpr unsigned kNotRemoved = 1684;
constexpr unsigned kSettingsSection = 1688;
// Searched for as literal text within the driver's description, not used as a wildcard.
constexpr std::string_view kMdbPattern = "*.mdb";
constexpr std::size_t kDriverTextSize = 150;

std::string text_of(unsigned id) {
    // A missing text becomes an empty string, because a std::string must not be built from a null
    // pointer.
    const char* text = load_res_string(id);
    return text != nullptr ? text : "";
}

// Counts bytes and keeps the front: with a limit of 9, a text of 12 bytes loses its last 3.
std::string cut(std::string text, std::size_t size) {
    if (text.size() > size) {
        text.resize(size);
    }
    return text;
}

} // namespace

UI_ODBC_Output_Manager::UI_ODBC_Output_Manager(Qx_Project& project, Qx_Main_Window* main_window,
                                               TWindow* parent)
    : UI_Output_Manager(project, parent), main_window_(main_window),
      toolkit_(std::make_unique<UI_Op_Toolkit>(parent)) {}

// Whatever way the export took, nothing of it outlives the manager.
UI_ODBC_Output_Manager::~UI_ODBC_Output_Manager() {
    // The connection must be closed before its data source is removed. After a finished run the
    // name is already empty and nothing is removed here.
    out_.reset();
    stream_ = nullptr;
    connection_.reset();
    if (!temporary_source_.empty()) {
        remove_data_source(temporary_source_);
    }
}

std::string UI_ODBC_Output_Manager::export_source_name() {
    return text_of(kExportSource);
}

std::string_view UI_ODBC_Output_Manager::access_driver_name() {
    return odbc_registry::access_driver_name;
}

std::optional<std::string> UI_ODBC_Output_Manager::find_access_driver() const {
    // The program's own drivers must be registered before the first ODBC call below, or the driver
    // manager may not list them.
    if (odbc_registry::ensure_private_drivers() != odbc_registry::Status::ok) {
        return std::nullopt;
    }
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) {
        return std::nullopt;
    }
    (void)SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    std::optional<std::string> found;
    // A longer description is cut to fit and still null-terminated. The driver manager reports
    // that as success with info, so the loop goes on with the shortened text.
    std::array<SQLCHAR, kDriverTextSize> description{};
    std::array<SQLCHAR, kDriverTextSize> attributes{};
    SQLSMALLINT description_length = 0;
    SQLSMALLINT attributes_length = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // The first call starts the list and later ones continue it; the end of the list and an error
    // both end the loop.
    while (SQL_SUCCEEDED(SQLDrivers(environment, direction, description.data(), description.size(),
                                    &description_length, attributes.data(), attributes.size(),
                                    &attributes_length))) {
        const std::string name(reinterpret_cast<const char*>(description.data()));
        if (name.find(kMdbPattern) != std::string::npos) {
            found = name;
            // Leaves the loop rather than the method, so that the environment is freed on this
            // path too.
            break;
        }
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return found;
}

std::string UI_ODBC_Output_Manager::template_file() const {
    // The two parts are joined without a separator, so program_folder must end with one.
    return template_file_.empty() ? program_folder() + text_of(kTemplateName) : template_file_;
}

std::string UI_ODBC_Output_Manager::project_file() const {
    return main_window_ != nullptr ? main_window_->file_name() : std::string();
}

void UI_ODBC_Output_Manager::set_target(std::unique_ptr<ODBC_Class> connection,
                                        std::string target_type, std::string data_source_name,
                                        std::string database_path) {
    // The old stream works over the old connection, so it goes first. The new stream is not made
    // here but in open_output, once the dialog has closed.
    out_.reset();
    stream_ = nullptr;
    connection_ = std::move(connection);
    target_type_ = cut(std::move(target_type), max_target_type);
    data_source_name_ = cut(std::move(data_source_name), max_data_source_name);
    database_path_ = cut(std::move(database_path), max_database_path);
}

void UI_ODBC_Output_Manager::set_toolkit(std::unique_ptr<Qx_Op_Toolkit> toolkit) {
    toolkit_ = std::move(toolkit);
}

void UI_ODBC_Output_Manager::set_temporary_source(std::string name) {
    // Marks the source for removal by close_output or the destructor. While the name is empty,
    // neither removes a data source.
    temporary_source_ = std::move(name);
}

// The closing step runs before the success box, so that whatever it has to say (a data source
// it could not remove) comes first and an export that succeeded ends on its success.
bool UI_ODBC_Output_Manager::run() {
    open_output();
    // A target that did not connect leaves cancelled_ false, so connected_ is needed as a second
    // test.
    if (!cancelled_ && connected_) {
        write_output();
    }
    // failure_ is tested separately because a writer may set written_ even when a statement was
    // rejected, as the IDEF3 export does.
    const bool succeeded = connected_ && written_ && !cancelled_ && !failure_;
    close_output();
    if (succeeded) {
        show_success();
    }
    return succeeded;
}

// What the database does not keep or give back, and the settings left out, are told in the
// same box, on the lines before the success text, which stays the box's last line.
void UI_ODBC_Output_Manager::show_success() {
    std::string text;
    // Empty lines are skipped. With only an unkept line, the box shows that line, a line break and
    // then the success text.
    for (const std::string& line :
         {unkept_line_, Qx3_Dump_ODBC::settings_left_out_line(settings_left_out_)}) {
        if (!line.empty()) {
            text += line + "\n";
        }
    }
    if (text.empty()) {
        message_box_ids(parent_, kSucceeded, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    ui_driver().message_box(parent_, text + text_of(kSucceeded), text_of(res_caption::info),
                            MB_OK | MB_ICONINFORMATION);
}

bool UI_ODBC_Output_Manager::run_target_dialog() {
    return run_and_delete_dialog(std::make_unique<Export_Database_Dialog>(parent_, *this)) == IDOK;
}

bool UI_ODBC_Output_Manager::run_name_dialog() {
    // Needs the stream, so open_output calls this only after making it. version_ changes on OK
    // alone and otherwise keeps its value.
    Dlg_Save_Dbase dialog(parent_, project_, *stream_);
    if (dialog.Execute() != IDOK) {
        return false;
    }
    version_ = dialog.version();
    return true;
}

void UI_ODBC_Output_Manager::open_output() {
    // Cleared so that the test after the dialog sees only a connection handed over by this dialog.
    connection_.reset();
    // The driver manager reads its driver list once, at the first ODBC call of the process,
    // and listing the data sources is such a call: our driver must be registered before.
    (void)odbc_registry::ensure_private_drivers();
    if (!run_target_dialog()) {
        cancelled_ = true;
        return;
    }
    // The dialog can end with OK and still leave no open connection. connected_ then stays false
    // and run() skips the writing.
    if (connection_ == nullptr || connection_->connected() == 0) {
        return;
    }
    auto stream = std::make_unique<odbcstream>(*connection_);
    // Taken before the move, as out_ holds the stream as the base class's output while the writer
    // and the name dialog need the odbcstream itself.
    stream_ = stream.get();
    out_ = std::move(stream);
    connected_ = true;
    // A cancel here comes with connected_ already true, which is why run() tests both flags.
    if (!run_name_dialog()) {
        cancelled_ = true;
    }
}

void UI_ODBC_Output_Manager::close_output() {
    UI_Output_Manager::close_output();
    // Stream, connection, data source: each one depends on the next, so they are released in this
    // order.
    out_.reset();
    stream_ = nullptr;
    connection_.reset();
    if (!temporary_source_.empty()) {
        remove_data_source(temporary_source_);
        // Keeps the destructor from removing the same source again and reporting a second failure.
        temporary_source_.clear();
    }
}

void UI_ODBC_Output_Manager::save_export_settings() {
    const std::string section = text_of(kSettingsSection);
    // The pairs refer to the members without copying them, so the members must not change during
    // the loop.
    const std::pair<const char*, const std::string&> entries[] = {
        {"Target Type", target_type_},
        {"DSN", data_source_name_},
        {"Database Path", database_path_},
    };
    // Nothing reads the keys back; a settings file that cannot be written costs nothing more.
    // A refused value (a file name with a line feed) is named in the success box.
    for (const auto& [key, value] : entries) {
        if (write_profile_string(section.c_str(), key, value.c_str(),
                                 Qx3_Dump_ODBC::settings_file) == Profile_Write::refused) {
            // Only the key is recorded, not its value; show_success later turns the collected keys
            // into one line.
            settings_left_out_.emplace_back(key);
        }
    }
}

bool UI_ODBC_Output_Manager::remove_data_source(const std::string& name) {
    std::string attributes = "DSN=" + name;
    // The installer reads null-terminated entries up to an empty one, hence two null characters
    // after the name.
    attributes.push_back('\0');
    attributes.push_back('\0');
    // The driver name is a string_view, which need not end in a null character; the copy provides
    // the C string the installer needs.
    const std::string driver(access_driver_name());
    // Zero means the installer refused. The box is shown here, so callers may ignore the answer.
    if (odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, driver.c_str(),
                                            attributes.c_str()) == 0) {
        message_box_ids(parent_, kNotRemoved, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}
