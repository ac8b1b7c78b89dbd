#include "shell/Qx_Project_Controller.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_User_Options.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr unsigned kSaveChangesTextId = 1017;
constexpr unsigned kSaveCaptionId = 1098;
constexpr unsigned kUntitledNameId = 1060;
constexpr unsigned kDefaultExtensionId = 1229;
constexpr std::uint64_t kMsPerSecond = 1000;

// True when the last part of path has an extension (a dot that does not start the name).
bool has_extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string_view::npos && dot > start;
}

// Shows the wait cursor while it lives.
class Busy_Scope {
public:
    explicit Busy_Scope(Qx_Project_Host& host) : host_(host) { host_.show_busy(true); }
    ~Busy_Scope() { host_.show_busy(false); }
    Busy_Scope(const Busy_Scope&) = delete;
    Busy_Scope& operator=(const Busy_Scope&) = delete;

private:
    Qx_Project_Host& host_;
};

} // namespace

Qx_Project_Controller::Qx_Project_Controller(Qx_Project_Host& host, Qx_Op_Toolkit& toolkit,
                                             const UI3_User_Options& options)
    : host_(host), toolkit_(toolkit), options_(options), recent_(recent_entries) {}

Qx_Project_Controller::~Qx_Project_Controller() = default;

void Qx_Project_Controller::set_file_name(const std::string& name) {
    file_name_ = name.substr(0, file_name_size - 1);
}

void Qx_Project_Controller::drop_project() {
    project_.reset();
    file_name_.clear();
    untitled_ = false;
}

void Qx_Project_Controller::discard_project() {
    drop_project();
}

Qx_Status Qx_Project_Controller::new_project() {
    if (const Qx_Status closed = close_project(); !succeeded(closed)) {
        return closed;
    }
    Qx_Status status = Qx_Status::no_error;
    project_ = host_.create_project(status);
    untitled_ = true;
    set_file_name(load_res_string(kUntitledNameId));
    if (project_ == nullptr) {
        status = Qx_Status::out_of_memory;
    } else if (!succeeded(status)) {
        project_.reset();
    } else {
        host_.show_project(true);
    }
    if (project_ == nullptr) {
        drop_project();
    }
    host_.show_file_state();
    if (!succeeded(status)) {
        host_.show_status(status);
    }
    return status;
}

Qx_Status Qx_Project_Controller::auto_create_project() {
    Qx_Status status = Qx_Status::no_error;
    project_ = host_.create_project(status);
    if (project_ != nullptr && succeeded(status)) {
        untitled_ = true;
        set_file_name(load_res_string(kUntitledNameId));
        host_.show_project(true);
    } else {
        status = succeeded(status) ? Qx_Status::out_of_memory : status;
        drop_project();
        host_.show_status(status);
    }
    host_.show_file_state();
    return status;
}

Qx_Status Qx_Project_Controller::open_file(const std::string& path, bool startup) {
    Qx_Status result = Qx_Status::no_error;
    {
        const Busy_Scope busy(host_);
        Qx_Status status = Qx_Status::no_error;
        project_ = host_.create_project(status);
        untitled_ = false;
        set_file_name(path);
        if (project_ == nullptr) {
            result = Qx_Status::out_of_memory;
        } else if (!succeeded(status)) {
            result = status;
        } else if (file_exists(file_name_) != 0) {
            result = read_project(startup);
        } else if (!has_extension(file_name_)) {
            set_file_name(file_name_ + load_res_string(kDefaultExtensionId));
        }
    }
    if (!succeeded(result)) {
        drop_project();
    }
    host_.show_project(succeeded(result));
    host_.show_file_state();
    return result;
}

// Answers no_error, or the status of a file that could not be read or converted; the caller
// then drops the project (once). A file the record store opened but cannot write (read_only)
// leaves silently, as does a cancel; any other failed conversion shows its status, since
// nobody else does.
Qx_Status Qx_Project_Controller::read_project(bool startup) {
    const Qx_Status opened = project_->open_file(file_name_);
    if (succeeded(opened) || opened == Qx_Status::read_only) {
        return opened;
    }
    const std::string path = file_name_;
    untitled_ = true;
    set_file_name(load_res_string(kUntitledNameId));
    const Qx_Status converted = host_.convert_file(path, !startup, opened);
    if (!succeeded(converted) && converted != Qx_Status::cancelled) {
        host_.show_status(converted);
    }
    return converted;
}

Qx_User_Choice Qx_Project_Controller::ask_save_changes() {
    Qx_Op_Question question;
    question.text = load_res_string(kSaveChangesTextId);
    question.caption = load_res_string(kSaveCaptionId);
    question.style = qx_ask::yes_no_cancel | qx_ask::icon_question;
    return toolkit_.ask(question);
}

Qx_Status Qx_Project_Controller::close_project() {
    if (project_ == nullptr) {
        return Qx_Status::no_error;
    }
    Qx_Status result = Qx_Status::no_error;
    if (project_->is_project_modified()) {
        const Qx_User_Choice answer = ask_save_changes();
        if (answer == Qx_User_Choice::yes) {
            result = save_project();
        } else if (answer != Qx_User_Choice::no) {
            result = Qx_Status::cancelled;
        }
    }
    if (succeeded(result) ||
        (result != Qx_Status::cancelled && host_.drop_project_on_save_error())) {
        tear_down_project();
    }
    return result;
}

void Qx_Project_Controller::tear_down_project() {
    const bool remembered = !untitled_ && !file_name_.empty();
    if (remembered) {
        layout_.begin_layout(file_name_);
    }
    host_.close_project_windows(remembered ? &layout_ : nullptr);
    if (remembered) {
        recent_.add(layout_);
    }
    drop_project();
    host_.show_project(false);
    host_.show_file_state();
}

Qx_Status Qx_Project_Controller::save_to_file() {
    Qx_Status result = Qx_Status::no_error;
    {
        const Busy_Scope busy(host_);
        result = project_->save_file(file_name_, options_.backup_on_save);
    }
    host_.show_file_state();
    if (!succeeded(result)) {
        host_.show_status(result);
    }
    return result;
}

Qx_Status Qx_Project_Controller::save_project() {
    if (project_ == nullptr) {
        return Qx_Status::no_error;
    }
    if (untitled_) {
        return project_->is_project_modified() ? save_project_as() : Qx_Status::no_error;
    }
    return save_to_file();
}

Qx_Status Qx_Project_Controller::save_project_as() {
    if (project_ == nullptr) {
        return Qx_Status::no_error;
    }
    std::string path;
    if (!host_.choose_save_path(path)) {
        return Qx_Status::cancelled;
    }
    // A refused save leaves the project where it was: under its old name, or untitled.
    const std::string kept_name = file_name_;
    const bool kept_untitled = untitled_;
    set_file_name(path);
    untitled_ = false;
    host_.show_file_state();
    const Qx_Status result = save_to_file();
    if (!succeeded(result)) {
        file_name_ = kept_name;
        untitled_ = kept_untitled;
        host_.show_file_state();
    }
    return result;
}

void Qx_Project_Controller::save_command() {
    if (!succeeded(save_project()) && project_ != nullptr && host_.drop_project_on_save_error()) {
        tear_down_project();
    }
}

void Qx_Project_Controller::save_as_command() {
    const Qx_Status result = save_project_as();
    if (!succeeded(result) && result != Qx_Status::cancelled && project_ != nullptr &&
        host_.drop_project_on_save_error()) {
        tear_down_project();
    }
}

void Qx_Project_Controller::idle(std::uint64_t now_ms, bool job_running) {
    if (!options_.auto_save || job_running) {
        return;
    }
    const std::uint64_t interval =
        static_cast<std::uint64_t>(std::max(options_.auto_save_interval, 0)) * kMsPerSecond;
    if (now_ms - last_autosave_ms_ < interval) {
        return;
    }
    last_autosave_ms_ = now_ms;
    if (project_ != nullptr) {
        save_command();
    }
}

Qx_Status Qx_Project_Controller::reopen_recent(int number, UI_Project_Info& entry) {
    if (!recent_.take(number, entry)) {
        return Qx_Status::cancelled;
    }
    if (!succeeded(close_project())) {
        return Qx_Status::cancelled;
    }
    const Qx_Status opened = open_file(entry.path);
    if (succeeded(opened)) {
        recent_.add(entry);
    }
    return opened;
}
