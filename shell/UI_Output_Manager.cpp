/*
 * Runs one output job in three steps: open a target, run a writer into out_, close the target.
 * cancelled_, written_ and the state of out_ carry the outcome from step to step, and succeeded()
 * reads all three. File jobs write a staged file and commit it on closing, project jobs add an
 * options dialog and a report, and clipboard jobs collect the text in memory first. Closing
 * follows a cancel too, because partial output is dropped there.
 */
#include "shell/UI_Output_Manager.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Output.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI_Dump_Options.h"
#include "options/Vorn_Settings.h"
#include "platform/common/Staged_File.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Clipboard.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"

#include <sstream>

namespace {

constexpr unsigned kOutputOpenFailedId = 1009;
constexpr unsigned kExportSucceededId = 1108;
constexpr unsigned kCancelledId = 1183;
constexpr int kDiskFullCode = 5;

} // namespace

// --- UI_Output_Manager

UI_Output_Manager::UI_Output_Manager(Qx_Project& project, TWindow* parent)
    : parent_(parent), project_(project) {}

UI_Output_Manager::~UI_Output_Manager() = default;

bool UI_Output_Manager::run() {
    open_output();
    if (!cancelled_) {
        write_output();
    }
    close_output();
    return succeeded();
}

bool UI_Output_Manager::stream_good() const {
    return out_ != nullptr && !out_->fail();
}

// written_ records that a writer ran, not that it finished: a stopped writer leaves both written_
// and cancelled_ set, and close_output needs that pair to report the stop.
void UI_Output_Manager::write_output() {
    if (!stream_good()) {
        message_box_ids(parent_, kOutputOpenFailedId, res_caption::error,
                        MB_OK | MB_ICONINFORMATION);
        open_failure_shown_ = true;
        return;
    }
    UI_Job_Status status(parent_, Abort_Op_Dialog::kResourceId);
    // Without a writer written_ stays false, so the job does not count as a success.
    if (std::unique_ptr<Qx_Output> writer = create_writer(*out_, status)) {
        writer->run();
        written_ = true;
    }
    if (status.abort != 0) {
        cancelled_ = true;
    }
}

// A cancel before writing, such as in the save dialog, leaves written_ false and gets no message.
void UI_Output_Manager::close_output() {
    if (cancelled_ && written_) {
        message_box_ids(parent_, kCancelledId, res_caption::info, MB_OK | MB_ICONINFORMATION);
    }
}

// --- UI_File_Output_Manager

UI_File_Output_Manager::UI_File_Output_Manager(Qx_Project& project, TWindow* parent)
    : UI_Output_Manager(project, parent) {}

UI_File_Output_Manager::~UI_File_Output_Manager() {
    // The stream writes into the staged file, which goes first.
    out_.reset();
}

void UI_File_Output_Manager::open_output() {
    ask_file_name();
    if (!cancelled_) {
        open_file_stream();
    }
}

void UI_File_Output_Manager::open_file_stream() {
    // A stream without a buffer is a failed one: the target could not be opened.
    staged_ = Staged_File::create(file_name_);
    out_ = std::make_unique<std::ostream>(staged_ != nullptr ? &staged_->buffer() : nullptr);
}

void UI_File_Output_Manager::ask_file_name() {
    Open_File_Info info(parent_);
    set_up_file_dialog(info);
    if (info.show_save()) {
        file_name_ = info.file_name();
    } else {
        cancelled_ = true;
    }
}

void UI_File_Output_Manager::set_up_file_dialog(Open_File_Info& info) {
    info.set_filter(res_std_string(filter_text_id()));
    // The resource text is used without a dot for the default extension, and the dot is added for
    // the proposed name: "txt" gives a name ending in ".txt".
    const std::string extension = res_std_string(default_extension_id());
    info.set_default_ext(extension);
    info.set_file_name(
        first_free_file_name("", res_std_string(default_name_id()), "." + extension));
}

// The stream is destroyed before the staged file because it writes into that file's buffer. With
// out_ null nothing was opened, so there is nothing to remove.
void UI_File_Output_Manager::discard_stopped_file() {
    if (!cancelled_ || out_ == nullptr) {
        return;
    }
    out_.reset();
    staged_.reset();
}

// Flushing first brings out late write errors before the target is replaced; a failed stream is
// never committed. Either failure sets badbit, which succeeded() then sees.
void UI_File_Output_Manager::commit_file() {
    if (cancelled_ || staged_ == nullptr) {
        return;
    }
    out_->flush();
    if (out_->fail() || staged_->commit() != 0) {
        out_->setstate(std::ios::badbit);
    }
}

// The two file steps test cancelled_ in opposite ways, so at most one of them acts.
void UI_File_Output_Manager::close_output() {
    UI_Output_Manager::close_output();
    discard_stopped_file();
    commit_file();
}

// --- UI_Project_Output_Manager

UI_Project_Output_Manager::UI_Project_Output_Manager(Qx_Project& project, TWindow* parent,
                                                     std::uint32_t kind,
                                                     UI_Dump_Options& dump_options)
    : UI_File_Output_Manager(project, parent), dump_options_(dump_options), kind_(kind) {}

bool UI_Project_Output_Manager::run_export() {
    run_options();
    if (!cancelled_) {
        open_output();
    }
    if (!cancelled_) {
        write_output();
    }
    close_output();
    return succeeded();
}

// The scope is read back after the dialog, so the kind given to the constructor lasts only until
// here.
void UI_Project_Output_Manager::run_options() {
    cancelled_ = run_options_dialog();
    kind_ = static_cast<std::uint32_t>(dump_options_.dump_scope);
}

// Switches the pool filter off in the shared options for this job and puts the old value back at
// the end. Only the success box is suppressed; failures are still shown.
bool UI_Project_Output_Manager::run_to_file(const std::string& path) {
    const bool filter_pools = dump_options_.filter_pools;
    dump_options_.filter_pools = false;
    show_result_ = false;
    file_name_ = path;
    open_file_stream();
    if (!cancelled_) {
        write_output();
    }
    // Closed also after Stop, so the partial file is removed on this path too.
    close_output();
    dump_options_.filter_pools = filter_pools;
    return succeeded();
}

// The inherited part comes first because commit_file may set badbit, which the stream_good test
// below turns into the error message.
void UI_Project_Output_Manager::close_output() {
    UI_File_Output_Manager::close_output();
    if (cancelled_) {
        return;
    }
    if (out_ != nullptr) {
        // A full disk may only show when the last buffered lines go out.
        out_->flush();
    }
    if (!stream_good()) {
        // A stream that never opened was reported by write_output already.
        if (!open_failure_shown_) {
            show_error_code(kDiskFullCode);
        }
        return;
    }
    if (show_result_ && written_) {
        message_box_ids(parent_, kExportSucceededId, res_caption::info, MB_OK | MB_ICONINFORMATION);
        // A failed write only loses the suggestion of the next export's folder.
        (void)set_last_export_path(file_name_);
    }
}

// --- UI_Clipboard_Output_Manager

UI_Clipboard_Output_Manager::UI_Clipboard_Output_Manager(Qx_Project& project, TWindow* parent)
    : UI_Output_Manager(project, parent) {}

void UI_Clipboard_Output_Manager::open_output() {
    out_ = std::make_unique<std::ostringstream>();
}

void UI_Clipboard_Output_Manager::close_output() {
    UI_Output_Manager::close_output();
    if (out_ == nullptr || cancelled_) {
        return;
    }
    // The manager writes to any stream; the clipboard's is a string stream.
    const auto* text_stream = dynamic_cast<const std::ostringstream*>(out_.get());
    if (text_stream == nullptr) {
        return;
    }
    std::string text = text_stream->str();
    // Returning here leaves the clipboard's present contents alone.
    if (text.empty()) {
        return;
    }
    // The NUL becomes part of the data: "ab" is handed over as three bytes.
    text.push_back('\0');
    win_clipboard::empty();
    win_clipboard::set_data(CF_DSPTEXT, std::move(text));
}
