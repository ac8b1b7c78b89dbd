#pragma once

#include "model/Qx_Status.h"

#include <functional>
#include <istream>
#include <memory>
#include <string>

class Open_File_Info;
class Qx_Import_Info;
class Qx_Input;
class Qx_Job_Status;
class Qx_Project;
class TWindow;

// Drives one open, import or paste job: obtains the source, runs the reader under the
// job-status window, closes the source and shows what the read left behind, in this order:
// the messages (or the cancel notice), the new Unknowns to be placed, then the items whose
// incoming description differs. The import info belongs to the caller and outlives the job.
//
// The read is one all-or-nothing edit (read_whole): when the record store refuses any of its
// steps, the project is put back as it was before the read and the store's status is the
// job's one message.
class UI_Input_Manager {
public:
    UI_Input_Manager(Qx_Project& project, TWindow* parent, Qx_Import_Info& import_info);
    UI_Input_Manager(const UI_Input_Manager&) = delete;
    UI_Input_Manager& operator=(const UI_Input_Manager&) = delete;
    virtual ~UI_Input_Manager();

    // open, read unless cancelled, close; true when a reader ran, nothing was cancelled and
    // the store refused nothing.
    virtual bool run();
    virtual void open_input() {}
    // A missing or failed stream is reported ("Unable to open the input file."); otherwise
    // the text is taken in the model's code page (a UTF-8 text converted, each character the
    // code page lacks reported with its line) and the reader runs under a job status whose
    // abort flag becomes `cancelled`, as one all-or-nothing edit; the stream is given back when
    // the reader has run, before the edit's writes are made.
    virtual void read_input();
    virtual std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) = 0;
    virtual void close_input();
    // The results dialog over the import info's messages.
    virtual void show_messages() = 0;

    bool cancelled() const { return cancelled_; }
    bool has_read() const { return read_; }
    // The store's first refusal during the read (shown, and the read taken back); no_error
    // when there was none.
    Qx_Status refusal() const { return refusal_; }

protected:
    // Leaves a file in the model's code page whose lines the readers take to the reader as it
    // is; replaces any other stream by its text in the code page (see read_input).
    void take_text_in_code_page();

    TWindow* parent_;
    Qx_Project& project_;
    std::unique_ptr<std::istream> in_;
    bool cancelled_ = false;
    bool read_ = false;
    Qx_Status refusal_ = Qx_Status::no_error;
    Qx_Import_Info& import_info_;
};

// Runs read as one all-or-nothing edit of project whose writes are all made before it is
// judged (Qx_Edit_Scope::write_changes, a build's deferred writes among them). When the record
// store refuses any of its steps the project is put back as it was, info's messages and
// component lists are dropped (nothing they name was kept) and the store's status is shown,
// once; the answer is that refusal, else no_error.
[[nodiscard]] Qx_Status read_whole(Qx_Project& project, Qx_Import_Info& info,
                                   const std::function<void()>& read);

// The end of every import, after its messages: the user moves the new Unknowns into their
// pools (through the program's strategy) and merges the changed descriptions.
void settle_import_lists(Qx_Import_Info& info, Qx_Project& project, TWindow* parent);

// A text file chosen in the open dialog.
class UI_File_Input_Manager : public UI_Input_Manager {
public:
    using UI_Input_Manager::UI_Input_Manager;

    void open_input() override;
    virtual void choose_file();
    virtual void set_up_file_dialog(Open_File_Info& info);
    virtual unsigned filter_text_id() const { return 1184; }
    virtual unsigned file_name_text_id() const { return 1106; }
    virtual unsigned default_ext_text_id() const { return 1102; }

    const std::string& path() const { return path_; }

protected:
    std::string path_;
};

// The program's own clipboard text (format CF_DSPTEXT). The text is taken up to its first
// NUL and never past the data's size, so data without a terminator is read as a whole.
class UI_Clipboard_Input_Manager : public UI_Input_Manager {
public:
    using UI_Input_Manager::UI_Input_Manager;

    void open_input() override;
};
