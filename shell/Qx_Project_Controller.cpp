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
// The record store opened the file but cannot write it; the project goes without a word.
constexpr int kReadOnly = 4;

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

int Qx_Project_Controller::new_project() {
    if (const int closed = close_project(); closed != 0) {
        return closed;
    }
    int status = 0;
    project_ = host_.create_project(status);
    untitled_ = true;
    set_file_name(load_res_string(kUntitledNameId));
    if (project_ == nullptr) {
        status = out_of_memory;
    } else if (status != 0) {
        project_.reset();
    } else {
        host_.show_project(true);
    }
    if (project_ == nullptr) {
        drop_project();
    }
    host_.show_file_state();
    if (status != 0) {
        host_.show_status(status);
    }
    return status;
}

int Qx_Project_Controller::auto_create_project() {
    int status = 0;
    project_ = host_.create_project(status);
    if (project_ != nullptr && status == 0) {
        untitled_ = true;
        set_file_name(load_res_string(kUntitledNameId));
        host_.show_project(true);
    } else {
        status = status == 0 ? out_of_memory : status;
        drop_project();
        host_.show_status(status);
    }
    host_.show_file_state();
    return status;
}

int Qx_Project_Controller::open_file(const std::string& path, bool startup) {
    int result = 0;
    {
        const Busy_Scope busy(host_);
        int status = 0;
        project_ = host_.create_project(status);
        untitled_ = false;
        set_file_name(path);
        if (project_ == nullptr) {
            result = out_of_memory;
        } else if (status != 0) {
            result = status;
        } else if (file_exists(file_name_) != 0) {
            result = read_project(startup);
        } else if (!has_extension(file_name_)) {
            set_file_name(file_name_ + load_res_string(kDefaultExtensionId));
        }
    }
    if (result != 0) {
        drop_project();
    }
    host_.show_project(result == 0);
    host_.show_file_state();
    return result;
}

// Answers 0, or the status of a file that could not be read or converted; the caller then
// drops the project (once). A read-only file (4) leaves silently, as does a cancel (13); any
// other failed conversion shows its status, since nobody else does.
int Qx_Project_Controller::read_project(bool startup) {
    const int opened = project_->open_file(file_name_);
    if (opened == 0 || opened == kReadOnly) {
        return opened;
    }
    const std::string path = file_name_;
    untitled_ = true;
    set_file_name(load_res_string(kUntitledNameId));
    const int converted = host_.convert_file(path, !startup, opened);
    if (converted != 0 && converted != cancelled) {
        host_.show_status(converted);
    }
    return converted;
}

int Qx_Project_Controller::ask_save_changes() {
    Qx_Op_Question question;
    question.text = load_res_string(kSaveChangesTextId);
    question.caption = load_res_string(kSaveCaptionId);
    question.style = qx_ask::yes_no_cancel | qx_ask::icon_question;
    return toolkit_.ask(std::move(question));
}

int Qx_Project_Controller::close_project() {
    if (project_ == nullptr) {
        return 0;
    }
    int result = 0;
    if (project_->is_project_modified()) {
        const int answer = ask_save_changes();
        if (answer == qx_ask::answer_yes) {
            result = save_project();
        } else if (answer != qx_ask::answer_no) {
            result = cancelled;
        }
    }
    if (result == 0 || (result != cancelled && host_.drop_project_on_save_error())) {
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

int Qx_Project_Controller::save_to_file() {
    int result = 0;
    {
        const Busy_Scope busy(host_);
        result = project_->save_file(file_name_, options_.backup_on_save);
    }
    host_.show_file_state();
    if (result != 0) {
        host_.show_status(result);
    }
    return result;
}

int Qx_Project_Controller::save_project() {
    if (project_ == nullptr) {
        return 0;
    }
    if (untitled_) {
        return project_->is_project_modified() ? save_project_as() : 0;
    }
    return save_to_file();
}

int Qx_Project_Controller::save_project_as() {
    if (project_ == nullptr) {
        return 0;
    }
    std::string path;
    if (!host_.choose_save_path(path)) {
        return cancelled;
    }
    set_file_name(path);
    untitled_ = false;
    host_.show_file_state();
    return save_to_file();
}

void Qx_Project_Controller::save_command() {
    if (save_project() != 0 && project_ != nullptr && host_.drop_project_on_save_error()) {
        tear_down_project();
    }
}

void Qx_Project_Controller::save_as_command() {
    const int result = save_project_as();
    if (result != 0 && result != cancelled && project_ != nullptr &&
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

int Qx_Project_Controller::reopen_recent(int number, UI_Project_Info& entry) {
    if (!recent_.take(number, entry)) {
        return cancelled;
    }
    if (close_project() != 0) {
        return cancelled;
    }
    const int opened = open_file(entry.path);
    if (opened == 0) {
        recent_.add(entry);
    }
    return opened;
}
