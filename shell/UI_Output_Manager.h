#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

class Open_File_Info;
class Qx_Job_Status;
class Qx_Output;
class Qx_Project;
class Staged_File;
class TWindow;
class UI_Dump_Options;

// Drives one save, export or copy job: asks for the target, opens the stream, runs the
// writer under the job-status window, finishes the target and tells the user how it went.
// The parent stays enabled during the job; the frame refuses project commands while the
// job status lives (UI_Job_Status::job_in_progress). `cancelled` and `written` only go
// from false to true.
class UI_Output_Manager {
public:
    UI_Output_Manager(Qx_Project& project, TWindow* parent);
    UI_Output_Manager(const UI_Output_Manager&) = delete;
    UI_Output_Manager& operator=(const UI_Output_Manager&) = delete;
    virtual ~UI_Output_Manager();

    // open, write unless cancelled, close; true when written completely and not cancelled.
    virtual bool run();
    virtual void open_output() {}
    // A missing or failed stream is reported ("Unable to open the output file.") and
    // nothing runs; otherwise the writer runs under a job status whose abort flag becomes
    // `cancelled`.
    virtual void write_output();
    virtual std::unique_ptr<Qx_Output> create_writer(std::ostream& out, Qx_Job_Status& status) = 0;
    // "The last operation was canceled incomplete." when a writer ran and was stopped.
    virtual void close_output();

    bool cancelled() const { return cancelled_; }
    bool written() const { return written_; }

protected:
    // A stream that failed while writing (a full disk) is no success either: the target is
    // incomplete.
    bool succeeded() const { return written_ && !cancelled_ && stream_good(); }
    // True when the stream is there and has neither failed nor gone bad.
    bool stream_good() const;

    TWindow* parent_;
    Qx_Project& project_;
    std::unique_ptr<std::ostream> out_;
    bool cancelled_ = false;
    bool written_ = false;
    // Set once the user was told the target could not be opened, so it is told only once.
    bool open_failure_shown_ = false;
};

// A text file chosen in the save dialog, written beside its target and put in its place only
// once complete: a stopped or failed job leaves an existing target as it was and removes only
// the new file.
class UI_File_Output_Manager : public UI_Output_Manager {
public:
    UI_File_Output_Manager(Qx_Project& project, TWindow* parent);
    ~UI_File_Output_Manager() override;

    void open_output() override;
    void close_output() override;

    virtual void ask_file_name();
    virtual void set_up_file_dialog(Open_File_Info& info);
    virtual unsigned filter_text_id() const { return 1184; }
    virtual unsigned default_extension_id() const { return 1102; }
    virtual unsigned default_name_id() const { return 1101; }

    const std::string& file_name() const { return file_name_; }

protected:
    // Opens a new file beside file_name_ for writing; the stream fails when none can be made.
    void open_file_stream();
    // Closes the stream and removes the new file when the job was stopped after opening it.
    void discard_stopped_file();
    // Unless stopped, puts the new file in file_name_'s place; the stream goes bad when that
    // fails or the file is incomplete, so the failure is told as a full disk.
    void commit_file();

    std::string file_name_;

private:
    std::unique_ptr<Staged_File> staged_;
};

// Export of the model to a text file, with the export options dialog. Success is reported
// and remembered as the last export; a failed stream is reported as "Disk full.".
class UI_Project_Output_Manager : public UI_File_Output_Manager {
public:
    // dump_options is the program-wide dump option record (kept, not owned).
    UI_Project_Output_Manager(Qx_Project& project, TWindow* parent, std::uint32_t kind,
                              UI_Dump_Options& dump_options);

    void close_output() override;
    // Options, then open, write and close; what the export commands call.
    virtual bool run_export();
    // Writes the model to path with no dialog, no success box and no pool filter.
    virtual bool run_to_file(const std::string& path);
    virtual void run_options();
    // Shows the export options; true when the user cancelled.
    virtual bool run_options_dialog() = 0;

    std::uint32_t kind() const { return kind_; }

protected:
    bool show_result_ = true;
    UI_Dump_Options& dump_options_;
    std::uint32_t kind_;
};

// Text on the clipboard, under the program's own text format with its terminating NUL.
class UI_Clipboard_Output_Manager : public UI_Output_Manager {
public:
    UI_Clipboard_Output_Manager(Qx_Project& project, TWindow* parent);

    void open_output() override;
    void close_output() override;
};
