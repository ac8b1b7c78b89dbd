/*
 * Takes a file the user picks, or one given by name, and turns it into a text read into the open
 * project. run_import and import_or_convert first look for a known text kind, then try to open the
 * file as a save file and dump it, and last go through the converter plug-ins. run_open instead
 * trusts the kind or the save-file choice set in the options. These paths share path_, in_,
 * cancelled_ and options_, so the order of steps matters: options first, then the path, then the
 * kind, then the reader. Outcomes travel as Qx_Status, while the result of the read itself is
 * asked from has_read and refusal.
 */
#include "shell/UI_Project_Input_Manager.h"

#include "model/Db_If_Bt_Win.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Project.h"
#include "neutral_text/Qx_Import_Dialect.h"
#include "neutral_text/Qx_Load_Support.h"
#include "options/UI_Dump_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace {

using Convert_Entry = int (*)(void* parent, char* buffer, int size);

constexpr const char* info_caption = "Info";
// Shown by import_or_convert and convert_file after a read that left no messages; success_text
// belongs to close_input, and report_success_ keeps the two from both appearing for one import.
constexpr const char* converted_text = "The file has been successfully converted.";
constexpr const char* not_supported_text =
    "The file selected uses a format not supported by this application.";
constexpr const char* success_text = "The import operation was successful; no errors reported.";

// The position in kind_texts is the file kind itself, so entries can't be reordered or left out;
// kind 2, for example, takes filter 1034 and the Brivon question.
struct Kind_Texts {
    unsigned filter_id;
    const char* question; // null: no question, answered as No
};

// By file kind 0 to 6.
constexpr std::array<Kind_Texts, 7> kind_texts{{
    {1184, nullptr},
    {1057, "The file selected is an Qx0 text file.  Import to a new project?"},
    {1034, "The file selected is a Brivon text file.  Import to a new project?"},
    {1032, "The file selected is a Tellum text file.  Import to a new project?"},
    {1035, "The file selected is a Dravik text file.  Import to a new project?"},
    {1033, "The file selected is a Qx0 DOS text file.  Import to a new project?"},
    {1190, nullptr},
}};
// The three save-file ids replace the ids of the kind while options_.from_save_file is set,
// whatever input_format holds.
constexpr unsigned save_file_filter_id = 1233;
constexpr unsigned save_file_name_id = 1228;
constexpr unsigned save_file_ext_id = 1227;
constexpr unsigned dos_text_name_id = 1105;

// A converter is named by a bare file name: nothing outside the plug-in folder is loaded.
bool is_bare_file_name(const std::string& name) {
    // A slash anywhere fails the test, so "vuze2151.so" passes while "sub/vuze2151.so" and ".." do
    // not.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Equal strings settle it without touching the disk; otherwise equivalent also recognises one file
// reached by two paths, such as through a link. An error in that lookup is not thrown and counts
// as different files.
bool same_file(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

} // namespace

// The options record is kept by reference and is both read and written during an import, so it
// must outlive this manager.
UI_Project_Input_Manager::UI_Project_Input_Manager(Qx_Project& project, TWindow* parent,
                                                   Qx_Import_Info& import_info,
                                                   UI_Dump_Options& options,
                                                   std::string plugin_folder)
    : UI_File_Input_Manager(project, parent, import_info), options_(options),
      plugin_folder_(std::move(plugin_folder)) {}

UI_Project_Input_Manager::~UI_Project_Input_Manager() = default;

int UI_Project_Input_Manager::info_box(const char* text, unsigned style) const {
    // An Info box shows the information icon unless it names another.
    if ((style & MB_ICONMASK) == 0) {
        style |= MB_ICONINFORMATION;
    }
    // The answer is the id of the button pressed, which confirm_import compares with IDYES.
    return ui_driver().message_box(parent_, text, info_caption, style);
}

Qx_Status UI_Project_Input_Manager::run_import() {
    ask_options();
    if (!cancelled_) {
        open_input();
    }
    std::error_code error;
    // The path is tested before the cancel flag, so a cancel that leaves path_ empty is answered
    // as no_input_file, not cancelled. The error_code overload makes an unreadable path count as
    // no file instead of throwing.
    if (path_.empty() || !std::filesystem::is_regular_file(path_, error)) {
        return Qx_Status::no_input_file;
    }
    if (cancelled_) {
        return Qx_Status::cancelled;
    }
    return import_or_convert(path_, false);
}

bool UI_Project_Input_Manager::run_open() {
    ask_options();
    if (!cancelled_) {
        open_input();
    }
    Qx_Status status = Qx_Status::no_error;
    if (!cancelled_ && options_.from_save_file) {
        // The stream on the chosen save file is dropped first, because the reader must get the
        // text that open_save_file leaves in path_; in_ is opened again on that path below.
        in_.reset();
        status = open_save_file();
        // A stopped dump sets cancelled_ inside open_save_file, so the flag has to be looked at
        // again here and before each later step.
        if (!succeeded(status) && !cancelled_) {
            show_failure(status);
        }
        if (!cancelled_ && succeeded(status)) {
            in_ = std::make_unique<std::ifstream>(path_, std::ios::binary);
        }
    }
    if (!cancelled_ && succeeded(status)) {
        read_input();
    }
    // Runs on the cancelled and failed paths too, so the input is closed whichever way the steps
    // above ended.
    close_input();
    return has_read() && !cancelled_ && succeeded(refusal());
}

// A project over a fresh record store for reading a save file: no_error, or why not.
Qx_Status UI_Project_Input_Manager::make_reading_project(std::unique_ptr<Qx_Project>& project) {
    Qx_Status store_code = Qx_Status::no_error;
    auto store = std::make_unique<Db_If_Bt_Win>(store_code);
    if (!succeeded(store_code)) {
        return store_code;
    }
    Qx_Status code = Qx_Status::no_error;
    // The store is handed over to the new project. When the code reports a failure, any half-made
    // project is dropped, so the caller gets either a usable project with no_error or a null one
    // with a reason.
    project = make_project(std::move(store), code);
    if (!succeeded(code)) {
        project.reset();
        return code;
    }
    // A null project without an error code still has to be a failure, since both callers
    // dereference the project after success.
    return project != nullptr ? Qx_Status::no_error : Qx_Status::no_converter;
}

Qx_Status UI_Project_Input_Manager::open_save_file() {
    std::unique_ptr<Qx_Project> project;
    Qx_Status status = make_reading_project(project);
    if (!succeeded(status)) {
        return status;
    }
    status = project->open_file(path_);
    // Only wrong_version leads to the old-store converter; another failure to open is returned
    // unchanged for run_open to show.
    if (status == Qx_Status::wrong_version) {
        std::string out;
        status = convert_save_file_by_library(path_, out);
        path_ = out;
    } else if (succeeded(status)) {
        // path_ moves from the save file to the new dump text, which is what run_open reads next.
        // An empty name means no file could be named, and no dump is tried.
        path_ = make_unique_file_name("", "DUMP", ".TXT");
        status = path_.empty() ? Qx_Status::no_converter : dump_project(*project, path_);
        if (status == Qx_Status::cancelled) {
            // A stopped dump is the user's cancel; its partial text goes.
            cancelled_ = true;
            (void)std::remove(path_.c_str());
        }
    }
    return status;
}

Qx_Status UI_Project_Input_Manager::convert_save_file_by_library(const std::string& path,
                                                                 std::string& out) {
    // A missing converter leaves out empty, so the read that follows reports that the input
    // could not be opened.
    const Qx_Status status = call_converter(path, out, old_store_converter, "CVT_TO_TXT");
    return status == Qx_Status::converter_missing ? Qx_Status::no_error : status;
}

// A status of the project or record store shows its text; a converter that could not convert
// shows that the file is not supported; a stop or a cancel shows nothing.
void UI_Project_Input_Manager::show_failure(Qx_Status status) const {
    switch (status) {
    case Qx_Status::cancelled:
    case Qx_Status::converter_stopped:
        return;
    case Qx_Status::no_converter:
    case Qx_Status::converter_missing:
    case Qx_Status::not_converted:
    case Qx_Status::no_input_file:
        info_box(not_supported_text, MB_OK);
        return;
    default:
        show_error_code(status_code(status));
    }
}

// A read that left messages has shown them in its results box, and one the store refused has
// shown the store's status: that is what the user is told, never that the conversion or the
// import succeeded.
bool UI_Project_Input_Manager::read_without_messages() const {
    return import_info_.messages.count() == 0 && succeeded(refusal());
}

Qx_Status UI_Project_Input_Manager::import_or_convert(const std::string& path, bool ask) {
    Qx_Status status = Qx_Status::no_error;
    // A false answer covers an unknown kind, a declined question and a read that did not run; each
    // of them goes on to convert_file.
    if (import_text_file(path, ask)) {
        if (ask && read_without_messages()) {
            info_box(converted_text, MB_OK);
        }
    } else {
        status = convert_file(path);
    }
    // The status of convert_file tells only how the conversion went, not the read after it. A read
    // the store refused would therefore pass as no_error without this test, which also keeps the
    // unsupported-format box from following the refusal.
    if (!succeeded(refusal())) {
        return refusal();
    }
    if (!succeeded(status) && status != Qx_Status::converter_stopped &&
        status != Qx_Status::cancelled) {
        info_box(not_supported_text, MB_OK);
    }
    return status;
}

bool UI_Project_Input_Manager::import_text_file(const std::string& path, bool ask) {
    // Keeps close_input from showing success_text here, as the callers show converted_text
    // themselves.
    report_success_ = false;
    path_ = path;
    const bool save_file_choice = options_.from_save_file;
    // The save-file choice is switched off for this one text and put back on both ways out,
    // because options_ is the user's own record. The detected input_format is not put back.
    options_.from_save_file = false;
    detect_kind();
    if (!is_known_kind()) {
        options_.from_save_file = save_file_choice;
        return false;
    }
    bool ran = false;
    if (!ask || confirm_import()) {
        if (!cancelled_) {
            in_ = std::make_unique<std::ifstream>(path_, std::ios::binary);
            read_input();
            ran = has_read();
        }
        close_input();
    }
    options_.from_save_file = save_file_choice;
    return ran && !cancelled_;
}

Qx_Status UI_Project_Input_Manager::convert_file(const std::string& path_given) {
    // Its own copy of the characters: callers may pass path_ itself, which the import below
    // points at the converted text.
    const std::string path(path_given.data(), path_given.size());
    std::string out;
    // out is filled as soon as a dump file has been named, even if the dump then fails, so a
    // non-empty out here means there may be a partial text to remove.
    Qx_Status status = dump_save_file(path, out);
    if (status == Qx_Status::cancelled) {
        // A stopped dump is the user's cancel: no converter is tried on a project file.
        cancelled_ = true;
        if (!out.empty()) {
            (void)std::remove(out.c_str());
        }
        return status;
    }
    if (!succeeded(status)) {
        if (!out.empty()) {
            (void)std::remove(out.c_str());
            // call_converter writes out only on success, so clearing it here means a later
            // non-empty out can only be a converter's answer.
            out.clear();
        }
        status = try_converters(path, out);
    }
    if (succeeded(status) && !out.empty()) {
        if (import_text_file(out, false) && read_without_messages()) {
            info_box(converted_text, MB_OK);
        }
        // Only the text made for this import goes; a converter that answers with the input's
        // own path must not cost the user the file.
        if (!same_file(out, path)) {
            (void)std::remove(out.c_str());
        }
    }
    return status;
}

Qx_Status UI_Project_Input_Manager::dump_save_file(const std::string& path, std::string& out) {
    std::unique_ptr<Qx_Project> project;
    Qx_Status status = make_reading_project(project);
    if (!succeeded(status)) {
        return status;
    }
    status = project->open_file(path);
    if (succeeded(status)) {
        // out is set before the dump starts, so that convert_file can remove the text after a
        // cancel or a failure.
        out = make_unique_file_name("", "DUMP", ".TXT");
        status = out.empty() ? Qx_Status::no_converter : dump_project(*project, out);
    }
    return status;
}

// The first success ends the loop, and so does a stop. If three converters are missing, not
// converted and converted, the third decides; if all fail, the status of the last one is returned,
// and with no converters listed it is no_converter.
Qx_Status UI_Project_Input_Manager::try_converters(const std::string& path, std::string& out) {
    Qx_Status status = Qx_Status::no_converter;
    for (int index = 0; index < converter_count() && !succeeded(status); ++index) {
        std::string library;
        std::string export_name;
        converter_entry(index, library, export_name);
        status = call_converter(path, out, library, export_name);
        if (status == Qx_Status::converter_stopped) {
            break;
        }
    }
    return status;
}

Qx_Status UI_Project_Input_Manager::call_converter(const std::string& path, std::string& out,
                                                   const std::string& library,
                                                   const std::string& export_name) {
    // The plug-in folder must be absolute, so that the working directory has no say in which
    // library is loaded.
    if (!is_bare_file_name(library) || plugin_folder_.empty() || plugin_folder_.front() != '/') {
        return Qx_Status::converter_missing;
    }
    int load_status = 0;
    const std::unique_ptr<Plugin_Library> plugin =
        Plugin_Library::load(plugin_folder_ + "/" + library, load_status);
    if (plugin == nullptr) {
        return Qx_Status::converter_missing;
    }
    auto entry = reinterpret_cast<Convert_Entry>(plugin->symbol(export_name.c_str()));
    if (entry == nullptr) {
        return Qx_Status::converter_missing;
    }
    std::array<char, converter_buffer_size> buffer{};
    // The buffer holds 260 characters and starts zeroed; copying at most 259 leaves a terminator
    // in place, and a longer path is cut there.
    std::memcpy(buffer.data(), path.data(), std::min(path.size(), buffer.size() - 1));
    const Qx_Status status =
        status_of_converter(entry(parent_, buffer.data(), converter_buffer_size));
    if (succeeded(status)) {
        // The plug-in's answer is bounded by the buffer, whatever it wrote.
        buffer.back() = '\0';
        out = buffer.data();
    }
    return status;
}

std::unique_ptr<Qx_Input> UI_Project_Input_Manager::create_reader(std::istream& in,
                                                                  Qx_Job_Status& status) {
    Qx_Import_Info& info = import_info_;
    // The kind comes from options_, so detect_kind or the options dialog must have settled it
    // before a reader is made; a kind without a case gives null.
    switch (options_.input_format) {
    case Qx_Load_Support::kind_qx0:
        return std::make_unique<Qx_Import_Qx0>(project_, in, status, info);
    case Qx_Load_Support::kind_brivon:
        return std::make_unique<Qx_Import_Qx1>(project_, in, status, info);
    case Qx_Load_Support::kind_tellum:
        return std::make_unique<Qx_Import_Qx3>(project_, in, status, info);
    case Qx_Load_Support::kind_qx4:
        return std::make_unique<Qx_Import_Qx4>(project_, in, status, info);
    case Qx_Load_Support::kind_zent:
        return std::make_unique<Qx_Import_Zent>(project_, in, status, info);
    default:
        return nullptr;
    }
}

void UI_Project_Input_Manager::close_input() {
    UI_File_Input_Manager::close_input();
    // run_open also gets here after a cancel or a failed conversion, so a reader must have run,
    // uncancelled and without messages or refusal, before success is reported.
    if (read_without_messages() && has_read() && report_success_ && !cancelled_) {
        info_box(success_text, MB_OK);
    }
}

void UI_Project_Input_Manager::ask_options() {
    // Each call sets cancelled_ afresh, clearing an earlier cancel. The conflict modes are copied
    // only when the dialog is accepted, and before any reader receives import_info_.
    cancelled_ = run_options_dialog();
    if (!cancelled_) {
        import_info_.merge_mode = options_.name_conflict_mode;
        import_info_.id_conflict_mode = options_.id_conflict_mode;
    }
}

void UI_Project_Input_Manager::detect_kind() {
    options_.input_format = Qx_Load_Support().detect_file_kind(path_);
}

bool UI_Project_Input_Manager::is_known_kind() const {
    return options_.input_format != Qx_Load_Support::kind_unknown;
}

bool UI_Project_Input_Manager::confirm_import() {
    const int kind = options_.input_format;
    // The range is tested before the array is indexed; kinds 0 and 6 have no question and are
    // declined without a box.
    if (kind < 0 || kind >= static_cast<int>(kind_texts.size()) ||
        kind_texts[static_cast<std::size_t>(kind)].question == nullptr) {
        return false;
    }
    return info_box(kind_texts[static_cast<std::size_t>(kind)].question, MB_YESNO) == IDYES;
}

unsigned UI_Project_Input_Manager::filter_text_id() const {
    if (options_.from_save_file) {
        return save_file_filter_id;
    }
    const int kind = options_.input_format;
    // A kind outside the table falls back to the filter of entry 0, so kind 7 gives 1184 while
    // kind 3 gives its own 1032.
    if (kind < 0 || kind >= static_cast<int>(kind_texts.size())) {
        return kind_texts[0].filter_id;
    }
    return kind_texts[static_cast<std::size_t>(kind)].filter_id;
}

unsigned UI_Project_Input_Manager::file_name_text_id() const {
    if (options_.from_save_file) {
        return save_file_name_id;
    }
    return options_.input_format == Qx_Load_Support::kind_qx0_dos
               ? dos_text_name_id
               : UI_File_Input_Manager::file_name_text_id();
}

unsigned UI_Project_Input_Manager::default_ext_text_id() const {
    return options_.from_save_file ? save_file_ext_id
                                   : UI_File_Input_Manager::default_ext_text_id();
}
