#pragma once

#include "model/Qx_Status.h"

#include <cstdint>
#include <memory>
#include <string>

class ODBC_Class;
class odbcstream;
class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Op_Toolkit;
class Qx_ODBC_Import;
class Qx_Project;
class TWindow;
class UI_Dump_Options;

// Drives one import from a database into the open project: the source (the derived manager's
// dialogs hand over the connection), the reader under the job-status window, then what the
// read left behind: the messages or the cancel note, the new Unknowns to be placed, the items
// whose incoming description differs.
//
// The manager owns the connection and the stream over it. A data source the source dialog
// registered for this import only is removed when the manager goes, after the connection.
class UI_ODBC_Input_Manager {
public:
    static constexpr int status_cancelled = 9;

    UI_ODBC_Input_Manager(Qx_Project& project, TWindow* parent, Qx_Import_Info& import_info);
    UI_ODBC_Input_Manager(const UI_ODBC_Input_Manager&) = delete;
    UI_ODBC_Input_Manager& operator=(const UI_ODBC_Input_Manager&) = delete;
    virtual ~UI_ODBC_Input_Manager();

    // open, read unless cancelled, close; true when a reader ran, nothing was cancelled and
    // the store refused nothing.
    virtual bool run();
    virtual void open_input() {}
    virtual void read_input();
    virtual void open_planning_input() {}
    virtual void read_planning_input();
    virtual std::unique_ptr<Qx_ODBC_Import> create_reader(odbcstream& stream,
                                                          Qx_Job_Status& status) = 0;
    virtual void close_input();
    virtual void show_messages() = 0;

    // Replaces the connection held so far; a stream over it is made at once.
    void set_connection(std::unique_ptr<ODBC_Class> connection);
    // A data source registered for this import only, removed with the manager.
    void set_temporary_source(std::string name, std::string driver);

    // The boxes of the connection the manager holds.
    Qx_Op_Toolkit& toolkit() { return *toolkit_; }

    bool cancelled() const { return cancelled_; }
    bool reader_ran() const { return reader_ran_; }
    // The store's first refusal during the read (shown, and the read taken back: read_whole);
    // no_error when there was none.
    Qx_Status refusal() const { return refusal_; }
    odbcstream* stream() const { return stream_.get(); }

protected:
    void run_reader(bool planning);

    TWindow* parent_;
    Qx_Project& project_;
    std::unique_ptr<Qx_Op_Toolkit> toolkit_;
    std::unique_ptr<ODBC_Class> connection_;
    std::unique_ptr<odbcstream> stream_;
    bool cancelled_ = false;
    bool reader_ran_ = false;
    Qx_Status refusal_ = Qx_Status::no_error;
    Qx_Import_Info& import_info_;

private:
    void remove_temporary_source();

    std::string temporary_source_;
    std::string temporary_driver_;
};

// The project-level steps: the import options into the session, which format the chosen
// Project row holds, and the success note.
class UI_ODBC_Project_Input_Manager : public UI_ODBC_Input_Manager {
public:
    static constexpr int format_unknown = 0;
    static constexpr int format_idef3 = 3;

    // options: the user's import options record (not owned); its input format keeps the
    // detected format for later imports.
    UI_ODBC_Project_Input_Manager(Qx_Project& project, TWindow* parent, Qx_Import_Info& import_info,
                                  UI_Dump_Options& options);
    ~UI_ODBC_Project_Input_Manager() override;

    // 9 when cancelled, else 0.
    [[nodiscard]] int import_from_database();
    [[nodiscard]] int import_from_planning_database();

    std::unique_ptr<Qx_ODBC_Import> create_reader(odbcstream& stream,
                                                  Qx_Job_Status& status) override;
    void close_input() override;

    virtual void detect_project_format();
    virtual void choose_import_options();
    virtual bool confirm_new_project();
    // True when the user cancelled.
    virtual bool run_options_dialog() = 0;

protected:
    bool run_import(bool ask);
    bool run_planning_import(bool ask);
    int info_box(const char* text, unsigned style) const;

    UI_Dump_Options& options_;
};
