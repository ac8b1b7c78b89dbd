/*
 * Carries a database import from an open connection to the closing boxes. The base class owns
 * connection, stream and temporary data source and runs the reader that a derived class creates;
 * the project class adds format detection, options and the success note around it. The steps
 * report to each other through cancelled_, reader_ran_ and refusal_ rather than through return
 * values. close_input ends each import, cancelled or not, while the connection stays until it is
 * replaced or the manager goes.
 */
#include "database/ui/UI_ODBC_Input_Manager.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx_ODBC_Import.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI_Dump_Options.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Input_Manager.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Op_Toolkit.h"

#include <array>
#include <limits>

namespace {

constexpr unsigned kInputOpenFailedId = 1010;
constexpr unsigned kCancelledId = 1183;
constexpr const char* kInfoCaption = "Info";
constexpr const char* kConvertedText = "The file has been successfully converted.";
constexpr const char* kSuccessText = "The import operation was successful; no errors reported.";

// By format code 0 to 6; null: no question, answered as No.
constexpr std::array<const char*, 7> kFormatQuestions{
    nullptr,
    "The file selected is an Qx0 text file.  Import to a new project?",
    "The file selected is a Brivon text file.  Import to a new project?",
    "The file selected is a Tellum text file.  Import to a new project?",
    "The file selected is a Dravik text file.  Import to a new project?",
    "The file selected is a Qx0 DOS text file.  Import to a new project?",
    nullptr,
};

} // namespace

UI_ODBC_Input_Manager::UI_ODBC_Input_Manager(Qx_Project& project, TWindow* parent,
                                             Qx_Import_Info& import_info)
    : parent_(parent), project_(project), toolkit_(std::make_unique<UI_Op_Toolkit>(parent)),
      import_info_(import_info) {}

// The stream works over the connection, and the connection may run through the temporary source,
// so they go in that order. Left to the member destructors, the connection would still be open
// when the source is removed.
UI_ODBC_Input_Manager::~UI_ODBC_Input_Manager() {
    stream_.reset();
    connection_.reset();
    remove_temporary_source();
}

void UI_ODBC_Input_Manager::set_connection(std::unique_ptr<ODBC_Class> connection) {
    // The old stream refers to the old connection and must go before it is replaced.
    stream_.reset();
    connection_ = std::move(connection);
    // A connection that is not open is kept without a stream, so callers can tell it from none at
    // all.
    if (connection_ != nullptr && connection_->connected() != 0) {
        stream_ = std::make_unique<odbcstream>(*connection_);
    }
}

void UI_ODBC_Input_Manager::set_temporary_source(std::string name, std::string driver) {
    // Only one name is remembered, so the previous source is removed before its name is
    // overwritten.
    remove_temporary_source();
    temporary_source_ = std::move(name);
    temporary_driver_ = std::move(driver);
}

void UI_ODBC_Input_Manager::remove_temporary_source() {
    if (temporary_source_.empty()) {
        return;
    }
    // The installer expects a list of null-terminated entries closed by an empty one. For a source
    // named X the text is DSN=X followed by two null characters.
    std::string attributes = "DSN=" + temporary_source_;
    attributes.push_back('\0');
    attributes.push_back('\0');
    // A data source already gone leaves nothing to clean.
    (void)odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, temporary_driver_.c_str(),
                                              attributes.c_str());
    // The empty name makes a further call do nothing, so the destructor does not remove the same
    // source twice.
    temporary_source_.clear();
}

bool UI_ODBC_Input_Manager::run() {
    open_input();
    if (!cancelled_) {
        read_input();
    }
    close_input();
    return reader_ran_ && !cancelled_ && succeeded(refusal_);
}

void UI_ODBC_Input_Manager::read_input() {
    run_reader(false);
}

void UI_ODBC_Input_Manager::read_planning_input() {
    run_reader(true);
}

void UI_ODBC_Input_Manager::run_reader(bool planning) {
    // Returning here leaves reader_ran_ and cancelled_ as they were, so a first read that fails
    // this way ends as neither cancelled nor successful.
    if (stream_ == nullptr || static_cast<std::ostream&>(*stream_).fail()) {
        message_box_ids(parent_, kInputOpenFailedId, res_caption::error,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    UI_Job_Status status(parent_, Abort_Op_Dialog::kResourceId);
    // read_whole wraps the whole read, so the reader is created and used inside the callback. The
    // callback borrows the local status, which must outlive the call.
    refusal_ = read_whole(project_, import_info_, [this, &status, planning] {
        if (std::unique_ptr<Qx_ODBC_Import> reader = create_reader(*stream_, status)) {
            if (planning) {
                reader->import_planning_database();
            } else {
                reader->import_own_schema();
            }
            // Set only after the import call has returned; a null reader leaves it false, and with
            // it the success note is withheld.
            reader_ran_ = true;
        }
    });
    // The user can abort while the reader works, so the flag is looked at afterwards. Both
    // reader_ran_ and cancelled_ are then true, which is what brings up the cancel note in
    // close_input.
    if (status.abort != 0) {
        cancelled_ = true;
    }
}

void UI_ODBC_Input_Manager::close_input() {
    stream_.reset();
    // Messages take precedence over the cancel note. The note also needs a reader that ran, so
    // backing out of a dialog is not answered with another box.
    if (import_info_.messages.count() > 0) {
        show_messages();
    } else if (reader_ran_ && cancelled_) {
        message_box_ids(parent_, kCancelledId, res_caption::info, MB_OK | MB_ICONINFORMATION);
    }
    settle_import_lists(import_info_, project_, parent_);
}

// --- UI_ODBC_Project_Input_Manager

UI_ODBC_Project_Input_Manager::UI_ODBC_Project_Input_Manager(Qx_Project& project, TWindow* parent,
                                                             Qx_Import_Info& import_info,
                                                             UI_Dump_Options& options)
    : UI_ODBC_Input_Manager(project, parent, import_info), options_(options) {}

UI_ODBC_Project_Input_Manager::~UI_ODBC_Project_Input_Manager() = default;

int UI_ODBC_Project_Input_Manager::info_box(const char* text, unsigned style) const {
    // An Info box shows the information icon unless it names another.
    if ((style & MB_ICONMASK) == 0) {
        style |= MB_ICONINFORMATION;
    }
    return ui_driver().message_box(parent_, text, kInfoCaption, style);
}

// Each step may set cancelled_, which skips the rest except close_input. The result of run_import
// is dropped, so 0 means only that nothing was cancelled: an unknown format or a refused read also
// answers 0.
int UI_ODBC_Project_Input_Manager::import_from_database() {
    open_input();
    if (!cancelled_) {
        choose_import_options();
    }
    if (!cancelled_) {
        (void)run_import(false);
    }
    close_input();
    return cancelled_ ? status_cancelled : 0;
}

int UI_ODBC_Project_Input_Manager::import_from_planning_database() {
    open_planning_input();
    if (!cancelled_) {
        choose_import_options();
    }
    if (!cancelled_) {
        run_planning_import(false);
    }
    close_input();
    return cancelled_ ? status_cancelled : 0;
}

bool UI_ODBC_Project_Input_Manager::run_import(bool ask) {
    // Must come before the question and the reader, since both depend on the detected format.
    detect_project_format();
    if (options_.input_format == format_unknown) {
        return false;
    }
    const bool go_on = !ask || confirm_new_project();
    if (go_on && !cancelled_) {
        read_input();
    }
    const bool done = !cancelled_ && reader_ran_ && succeeded(refusal_);
    if (done && ask) {
        info_box(kConvertedText, MB_OK);
    }
    return done;
}

bool UI_ODBC_Project_Input_Manager::run_planning_import(bool ask) {
    // No Project row is looked up for a planning import; the fixed format lets the IDEF3
    // create_reader accept it.
    options_.input_format = format_idef3;
    const bool go_on = !ask || confirm_new_project();
    if (go_on && !cancelled_) {
        read_planning_input();
    }
    const bool done = !cancelled_ && reader_ran_ && succeeded(refusal_);
    if (done && ask) {
        info_box(kConvertedText, MB_OK);
    }
    return done;
}

void UI_ODBC_Project_Input_Manager::detect_project_format() {
    // Set first, so that each early return below leaves the format unknown and run_import stops.
    options_.input_format = format_unknown;
    const std::string& version_text = import_info_.texts[Qx_ODBC_Input::project_version_text];
    const auto version = cell_number(version_text, 1, std::numeric_limits<std::int32_t>::max());
    if (stream_ == nullptr || !version) {
        return;
    }
    stream_->reset_statement();
    *stream_ << "SELECT * FROM Project WHERE Project_Name = "
             << odbc_text{import_info_.texts[Qx_ODBC_Input::project_name_text]}
             << " AND Project_Version = " << *version << viewable << std::ends;
    if (!stream_->execute_statement()) {
        return;
    }
    const std::unique_ptr<ODBC_Result> result = stream_->take_result();
    // Name and version must pick out exactly one row; none or a duplicate leaves the format
    // unknown.
    if (result == nullptr || result->row_count() != 1) {
        return;
    }
    // SELECT * returns the columns in table order, so this position depends on the layout of the
    // Project table.
    constexpr std::size_t format_column = 7;
    const auto cell = result->value_at(0, format_column);
    if (!cell) {
        return;
    }
    // Codes outside 1 to 6 become 0, which is format_unknown: a cell of 3 gives 3, a cell of 9
    // gives 0. The upper bound matches the last index of kFormatQuestions.
    options_.input_format = static_cast<std::int32_t>(cell_number(*cell, 1, 6).value_or(0));
}

void UI_ODBC_Project_Input_Manager::choose_import_options() {
    // A plain assignment would wipe out an earlier cancel, so callers come here only while
    // cancelled_ is false.
    cancelled_ = run_options_dialog();
    if (!cancelled_) {
        import_info_.merge_mode = options_.name_conflict_mode;
        import_info_.id_conflict_mode = options_.id_conflict_mode;
    }
}

bool UI_ODBC_Project_Input_Manager::confirm_new_project() {
    const int format = options_.input_format;
    // The range is tested before the table is indexed. Format 2 asks its question; format 6 has a
    // null entry and answers false without a box.
    if (format < 0 || format >= static_cast<int>(kFormatQuestions.size()) ||
        kFormatQuestions[static_cast<std::size_t>(format)] == nullptr) {
        return false;
    }
    return info_box(kFormatQuestions[static_cast<std::size_t>(format)], MB_YESNO) == IDYES;
}

std::unique_ptr<Qx_ODBC_Import>
UI_ODBC_Project_Input_Manager::create_reader(odbcstream& /*stream*/, Qx_Job_Status& /*status*/) {
    return nullptr;
}

void UI_ODBC_Project_Input_Manager::close_input() {
    UI_ODBC_Input_Manager::close_input();
    // Tested after the base step, so a record that still holds messages gets no success box.
    if (import_info_.messages.count() == 0 && reader_ran_ && !cancelled_ && succeeded(refusal_)) {
        info_box(kSuccessText, MB_OK | MB_ICONINFORMATION);
    }
}
