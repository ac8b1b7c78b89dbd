#pragma once

#include "model/Qx_Status.h"
#include "model/Qx_User_Choice.h"
#include "options/UI_Desktop_Options.h"
#include "shell/Old_Project_Info.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class Qx_Op_Toolkit;
struct Qx_Left_Work;
class Qx_Project;
class UI3_User_Options;

// What the project life cycle asks of the program around it: the kind of project, the
// conversion of foreign files, the file name to save under, the windows over the project and
// how a status is shown. The main frame is the host; tests use recording hosts.
class Qx_Project_Host {
public:
    virtual ~Qx_Project_Host() = default;

    // A new, empty project with its record store; out_status no_error, or why it failed (null
    // for out_of_memory).
    virtual std::unique_ptr<Qx_Project> create_project(Qx_Status& out_status) = 0;
    // Converts a file that is not a current project into the open, untitled project. Answers
    // no_error; previous_error when no converter could be made; or cancelled when the
    // conversion failed, was stopped or was declined (the user has been told).
    virtual Qx_Status convert_file(const std::string& path, bool report_success,
                                   Qx_Status previous_error) = 0;
    // True when a project that could not be saved is to be dropped.
    virtual bool drop_project_on_save_error() = 0;
    // The file name chosen for Save As; false when the user cancels.
    virtual bool choose_save_path(std::string& path) = 0;
    // Tells the user about a failed status (never no_error or cancelled).
    virtual void show_status(Qx_Status status) = 0;
    // Tells the user that the file at path could not be opened, and why (never no_error or
    // cancelled): one message naming the file and the cause.
    virtual void show_open_failure(const std::string& /*path*/, Qx_Status status) {
        show_status(status);
    }
    // The project is about to go: the windows over it add their records to layout (when it
    // is not null) and close.
    virtual void close_project_windows(UI_Project_Info* layout) = 0;
    // A project is open now, or none is.
    virtual void show_project(bool open) = 0;
    // The file name, the untitled flag or the modified state may have changed.
    virtual void show_file_state() = 0;
    // A file is being read or written: the wait cursor, or none again.
    virtual void show_busy(bool /*busy*/) {}
};

// The project life cycle of the main frame, without widgets: it owns the one open project,
// its file name and the recent projects, and runs New, Open (with the conversion of foreign
// files), Save, Save As, Close with the prompt to save changes, auto-save and the reopening
// of recent projects. The user is asked through the operation toolkit and the host.
//
// Flows answer project and record-store statuses: no_error, out_of_memory when an object
// cannot be made, cancelled when the user cancelled (never shown); others are shown through
// the host.
class Qx_Project_Controller {
public:
    static constexpr int recent_entries = 4;
    static constexpr std::size_t file_name_size = 256; // 255 characters and a zero

    Qx_Project_Controller(Qx_Project_Host& host, Qx_Op_Toolkit& toolkit,
                          const UI3_User_Options& options);
    ~Qx_Project_Controller();
    Qx_Project_Controller(const Qx_Project_Controller&) = delete;
    Qx_Project_Controller& operator=(const Qx_Project_Controller&) = delete;

    // Closes the open project (with the prompt) and makes a new untitled one.
    Qx_Status new_project();
    // A new untitled project without asking; a failure is shown.
    Qx_Status auto_create_project();
    // Opens path in place of the open project, which must be closed already: an existing file
    // is read (or converted when it is not a project file); a missing one becomes a new empty
    // project of that name, the default extension added when it has none. On failure no
    // project is open, and the failure has been shown, once, naming the file. startup: the file
    // came from the command line (a conversion is then not confirmed with the user).
    Qx_Status open_file(const std::string& path, bool startup = false);
    // Asks to save changes first; cancelled when the user cancelled, else the save's status. The
    // project goes unless it stays (cancel, or a failed save that is not to drop it).
    Qx_Status close_project();
    Qx_Status save_project();
    Qx_Status save_project_as();
    // The Save command: a project that fails to save is dropped when the host says so.
    void save_command();
    void save_as_command();
    // Between commands, unless a job runs: auto-save saves when it is on and the interval has
    // passed since the last auto-save (or since the controller was made).
    void idle(std::uint64_t now_ms, bool job_running);
    // Makes what was written of a modified project's work part of its working copy's file, so
    // a killed program's unsaved work is there to be offered back at the next start. The frame
    // calls it between commands, keep_delay_ms after a change (a timer the change arms).
    void keep_work();
    static constexpr std::uint64_t keep_delay_ms = 2000;
    void set_auto_save_start(std::uint64_t now_ms) { last_autosave_ms_ = now_ms; }
    // Drops the open project without asking, after recording its windows' layout.
    void tear_down_project();
    // Drops the open project at once: no layout, nothing shown (the frame is going).
    void discard_project();

    // Takes entry number (1 up) off the recent list and opens its file; the entry goes back
    // on top when it opened. Answers the open's status, or cancelled when there was no such entry
    // or the user kept the open project.
    Qx_Status reopen_recent(int number, UI_Project_Info& entry);
    // Offers unsaved work a killed copy left: Yes opens it as an untitled, modified project (in
    // place of the open project, which is closed first, when there is one); No removes it; a
    // closed box or Cancel keeps it for the next start. Answers the open's status, or cancelled
    // when nothing was opened.
    Qx_Status offer_left_work(const Qx_Left_Work& work);

    Qx_Project* project() const { return project_.get(); }
    const std::string& file_name() const { return file_name_; }
    bool untitled() const { return untitled_; }
    Old_Project_Info& recent() { return recent_; }
    const Old_Project_Info& recent() const { return recent_; }

private:
    Qx_Status read_project(bool startup, bool& told);
    Qx_Status save_to_file();
    Qx_Status write_project();
    Qx_Status report_save(Qx_Status result);
    Qx_Status resolve_changed_file();
    void tell_if_open_elsewhere();
    Qx_Status open_left_work(const Qx_Left_Work& work);
    void set_file_name(const std::string& name);
    void drop_project();
    Qx_User_Choice ask_save_changes();

    Qx_Project_Host& host_;
    Qx_Op_Toolkit& toolkit_;
    const UI3_User_Options& options_;
    std::unique_ptr<Qx_Project> project_;
    std::string file_name_;
    bool untitled_ = false;
    std::uint64_t last_autosave_ms_ = 0;
    Old_Project_Info recent_;
    UI_Project_Info layout_;
};
