#pragma once

#include "database/ui/UI_ODBC_Input_Manager.h"

#include <memory>

class Qx3_Import_Info;
class Qx3_Project;

// Imports an IDEF3 project stored in a database into the open project: the source (dialog
// 269), the stored project (268), the import options (616), the IDEF3 reader under the job
// box, then the name-conflict and id-conflict dialogs and what the base shows.
//
// A source that gives no connection, or one that is not open, is said once ("Can't open ODBC
// DSN", "Can't open selected ODBC resource") and ends the import as cancelled.
class UI3_ODBC_Project_Input_Manager : public UI_ODBC_Project_Input_Manager {
public:
    // info: the record of this import, kept by the caller until the manager is gone.
    UI3_ODBC_Project_Input_Manager(Qx3_Project& project, TWindow* parent, Qx3_Import_Info& info);
    ~UI3_ODBC_Project_Input_Manager() override;

    void open_input() override;
    void open_planning_input() override;
    // The IDEF3 reader for a stored project of format 3; none for any other format.
    std::unique_ptr<Qx_ODBC_Import> create_reader(odbcstream& stream,
                                                  Qx_Job_Status& status) override;
    void close_input() override;
    void show_messages() override;
    bool run_options_dialog() override;

private:
    void open_source(bool planning);

    Qx3_Project& project3_;
    Qx3_Import_Info& info3_;
};
