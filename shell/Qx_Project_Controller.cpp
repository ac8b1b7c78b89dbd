#include "shell/Qx_Project_Controller.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Left_Work.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_User_Options.h"
#include "platform/codepage/Cp1252.h"
#include "platform/common/Local_Time.h"

#include <algorithm>
#include <ctime>
#include <string_view>

namespace {

constexpr unsigned kSaveChangesTextId = 1017;
constexpr unsigned kSaveCaptionId = 1098;
constexpr unsigned kUntitledNameId = 1060;
constexpr unsigned kDefaultExtensionId = 1229;
constexpr unsigned kOpenElsewhereTextId = 1300;
constexpr unsigned kChangedSinceOpenedTextId = 1301;
constexpr unsigned kInfoCaptionId = 1075;
constexpr unsigned kQuestionCaptionId = 1076;
constexpr unsigned kLeftWorkTextId = 1302;
constexpr unsigned kLeftWorkTimeId = 1303;
constexpr unsigned kLeftWorkOfferId = 1304;
constexpr unsigned kLeftWorkInsteadId = 1306;
constexpr std::uint64_t kMsPerSecond = 1000;

// The file's name in quotes, then the text of id: how a question names the file it is about.
std::string about_file(const std::string& path, unsigned id) {
    return "\"" + cp1252::from_file_name(path) + "\" " + load_res_string(id);
}

// The question that offers left work back: the project it belonged to and when it was last
// changed; with a project open, whether to open it in that one's place.
std::string left_work_question(const Qx_Left_Work& work, bool project_open) {
    char when[32] = "";
    std::tm local{};
    if (local_time_of(work.changed, local)) {
        (void)std::strftime(when, sizeof when, "%Y-%m-%d %H:%M", &local);
    }
    const std::string project = work.untitled ? load_res_string(kUntitledNameId) : work.copied_from;
    std::string text = load_res_string(kLeftWorkTextId);
    text += " \"" + cp1252::from_file_name(project) + "\" ";
    text += load_res_string(kLeftWorkTimeId);
    text += std::string(" ") + when + ").\n\n";
    return text + load_res_string(project_open ? kLeftWorkInsteadId : kLeftWorkOfferId);
}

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
    bool told = false;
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
            result = read_project(startup, told);
            if (succeeded(result)) {
                tell_if_open_elsewhere();
            }
        } else if (!has_extension(file_name_)) {
            set_file_name(file_name_ + load_res_string(kDefaultExtensionId));
        }
    }
    if (!succeeded(result)) {
        drop_project();
    }
    host_.show_project(succeeded(result));
    host_.show_file_state();
    // Shown once the frame shows no project, so the box stands over what the failure left.
    if (!succeeded(result) && !told && result != Qx_Status::cancelled) {
        host_.show_open_failure(path, result);
    }
    return result;
}

namespace {

// A failure of the system around the file (no room, no memory, a lock, a refused write), not of
// its contents: no converter can read such a file better, so it is told as it is.
bool system_failure(Qx_Status status) {
    switch (status) {
    case Qx_Status::read_only:
    case Qx_Status::disk_full:
    case Qx_Status::record_locked:
    case Qx_Status::database_locked:
    case Qx_Status::network_error:
    case Qx_Status::out_of_memory:
    case Qx_Status::db_manager_not_loaded:
        return true;
    default:
        return false;
    }
}

} // namespace

// Answers no_error, or the status of a file that could not be read or converted; the caller
// then drops the project (once) and, unless told is set, shows the status. A file that is not a
// current project goes to the converters, which tell the user of their own failures (a cancel);
// one the store could not open for want of room, memory or access is not converted.
Qx_Status Qx_Project_Controller::read_project(bool startup, bool& told) {
    const Qx_Status opened = project_->open_file(file_name_);
    if (succeeded(opened) || system_failure(opened)) {
        return opened;
    }
    const std::string path = file_name_;
    untitled_ = true;
    set_file_name(load_res_string(kUntitledNameId));
    const Qx_Status converted = host_.convert_file(path, !startup, opened);
    if (!succeeded(converted) && converted != Qx_Status::cancelled) {
        host_.show_open_failure(path, converted);
    }
    told = true;
    return converted;
}

// The project's file is held by another running copy: said once, at the open, so that the
// refusal of a later save is no surprise.
void Qx_Project_Controller::tell_if_open_elsewhere() {
    if (untitled_ || !project_->store().open_elsewhere(project_->file_handle())) {
        return;
    }
    Qx_Op_Question notice;
    notice.text = about_file(file_name_, kOpenElsewhereTextId);
    notice.caption = load_res_string(kInfoCaptionId);
    notice.style = qx_ask::ok | qx_ask::icon_information;
    (void)toolkit_.ask(notice);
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
    const Qx_Status result = write_project();
    return result == Qx_Status::changed_since_opened ? resolve_changed_file() : report_save(result);
}

Qx_Status Qx_Project_Controller::report_save(Qx_Status result) {
    host_.show_file_state();
    if (!succeeded(result)) {
        host_.show_status(result);
    }
    return result;
}

Qx_Status Qx_Project_Controller::write_project() {
    const Busy_Scope busy(host_);
    return project_->save_file(file_name_, options_.backup_on_save);
}

// The file was written by someone else since this copy opened or saved it: the user chooses to
// overwrite it, to save under another name, or not to save; never silently replaced.
Qx_Status Qx_Project_Controller::resolve_changed_file() {
    Qx_Op_Question question;
    question.text = about_file(file_name_, kChangedSinceOpenedTextId);
    question.caption = load_res_string(kSaveCaptionId);
    question.style = qx_ask::yes_no_cancel | qx_ask::icon_question;
    const Qx_User_Choice answer = toolkit_.ask(question);
    if (answer == Qx_User_Choice::yes) {
        project_->store().allow_replacing_changed(project_->file_handle());
        return report_save(write_project());
    }
    if (answer == Qx_User_Choice::no) {
        return save_project_as();
    }
    return Qx_Status::cancelled;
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
    const Qx_Status result = save_project();
    if (!succeeded(result) && result != Qx_Status::cancelled && project_ != nullptr &&
        host_.drop_project_on_save_error()) {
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
    if (job_running) {
        return;
    }
    if (!options_.auto_save) {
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

Qx_Status Qx_Project_Controller::offer_left_work(const Qx_Left_Work& work) {
    const bool project_open = project_ != nullptr;
    Qx_Op_Question question;
    question.text = left_work_question(work, project_open);
    question.caption = load_res_string(kQuestionCaptionId);
    question.style =
        (project_open ? qx_ask::yes_no_cancel : qx_ask::yes_no) | qx_ask::icon_question;
    const Qx_User_Choice answer = toolkit_.ask(question);
    if (answer == Qx_User_Choice::no) {
        remove_left_work(work);
        return Qx_Status::cancelled;
    }
    // Kept for the next start: a closed box, Cancel, or an open project the user keeps.
    if (answer != Qx_User_Choice::yes || !succeeded(close_project())) {
        return Qx_Status::cancelled;
    }
    return open_left_work(work);
}

// The left work becomes the open project, untitled and modified: the user saves it where they
// like. The working copy goes once this copy works on its own copy of it.
Qx_Status Qx_Project_Controller::open_left_work(const Qx_Left_Work& work) {
    Qx_Status result = Qx_Status::no_error;
    {
        const Busy_Scope busy(host_);
        project_ = host_.create_project(result);
        if (project_ == nullptr) {
            result = Qx_Status::out_of_memory;
        } else if (succeeded(result)) {
            result = project_->open_file(work.working_copy);
        }
    }
    if (succeeded(result)) {
        untitled_ = true;
        set_file_name(load_res_string(kUntitledNameId));
        project_->set_project_modified();
        remove_left_work(work, true);
    } else {
        drop_project();
        host_.show_status(result);
    }
    host_.show_project(succeeded(result));
    host_.show_file_state();
    return result;
}

void Qx_Project_Controller::keep_work() {
    if (project_ == nullptr || !project_->is_project_modified()) {
        return;
    }
    // Between commands nobody is there to be told; a store that cannot commit keeps its
    // working copy open, as at a save's close, and the next save meets and answers the failure.
    (void)project_->keep_work();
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
