#pragma once

#include "model/Qx_Status.h"

#include <memory>
#include <string>

class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Project;
class Qx_VISIO_Input;
class TWindow;
class UI_Dump_Options;
struct Qx3_Vs_Doc;

// Drives one Visio import into the open project: the derived manager's dialogs and the
// drawing reader fill the drawing data (open_input), the reader of drawing data builds the
// model under the job-status box (read_input), then close_input settles what the run left.
//
// The import command owns the drawing data, the project and the import info; the manager
// keeps references for its own length and frees none of them. Once a step sets cancelled
// (a dialog's Cancel, the job box's Stop, a drawing that could not be read) the later steps
// are skipped; close_input runs whatever happened.
class UI_VISIO_Input_Manager {
public:
    UI_VISIO_Input_Manager(Qx3_Vs_Doc& data, Qx_Project& project, TWindow* parent,
                           Qx_Import_Info& import_info);
    UI_VISIO_Input_Manager(const UI_VISIO_Input_Manager&) = delete;
    UI_VISIO_Input_Manager& operator=(const UI_VISIO_Input_Manager&) = delete;
    virtual ~UI_VISIO_Input_Manager();

    // open, read unless cancelled, close; true when a reader ran, nothing was cancelled and
    // the store refused nothing.
    virtual bool run();
    virtual void open_input() {}
    // The reader for the drawing data under a job-status box (dialog 288), as one
    // all-or-nothing edit (read_whole); cancelled takes the box's abort flag.
    virtual void read_input();
    // The reader of the drawing data, or none when this manager reads nothing of its kind.
    virtual std::unique_ptr<Qx_VISIO_Input>
    create_reader(const std::string& file_name, Qx3_Vs_Doc& data, Qx_Job_Status& status) = 0;
    virtual void close_input() {}
    virtual void show_messages() = 0;

    bool cancelled() const { return cancelled_; }
    bool read_done() const { return read_done_; }
    // The drawing could not be read: its report was shown and nothing was imported.
    bool unreadable() const { return unreadable_; }
    // The store's first refusal during the read (shown, and the read taken back); no_error
    // when there was none.
    Qx_Status refusal() const { return refusal_; }

protected:
    // Stops the job after a drawing that could not be read: the report naming the file (and
    // the line, for a refused drawing) in an error box; nothing else follows.
    void report_unreadable(const std::string& failure);

    // Handed to the reader, which does not read it: the drawing named by the options is the
    // source of this road.
    std::string file_name_;
    Qx3_Vs_Doc& data_;
    TWindow* parent_;
    Qx_Project& project_;
    bool cancelled_ = false;
    bool read_done_ = false;
    bool unreadable_ = false;
    Qx_Status refusal_ = Qx_Status::no_error;
    Qx_Import_Info& import_info_;
};

// The project-level steps: the import options (dialog 651 in the IDEF3 manager) into the
// import info, then what the user hears at the end: the results box when the reader collected
// messages, else the success note after a read that ran to its end.
class UI_VISIO_Project_Input_Manager : public UI_VISIO_Input_Manager {
public:
    static constexpr int status_cancelled = 9;
    // The drawing could not be read (its report has been shown); the project is unchanged.
    static constexpr int status_unreadable = 3;
    // The format of the import options for which nothing is read at all.
    static constexpr int format_none = 0;

    // The import options are the user options' record, kept for the manager's length.
    UI_VISIO_Project_Input_Manager(Qx3_Vs_Doc& data, Qx_Project& project, TWindow* parent,
                                   Qx_Import_Info& import_info);
    ~UI_VISIO_Project_Input_Manager() override;

    // The whole road of one import: status_cancelled when a dialog was cancelled or the job
    // stopped, status_unreadable when the drawing could not be read, the code of the store's
    // refusal of the read (shown, the read taken back), else 0.
    [[nodiscard]] int import_project();

    void close_input() override;
    // Runs the options dialog; when it was not cancelled, the name-conflict and id-conflict
    // options go into the import info.
    virtual void apply_import_options();
    // True when the user cancelled.
    virtual bool run_options_dialog() = 0;

protected:
    UI_Dump_Options& import_options_;
};
