#pragma once

#include "database/Qx_ODBC_Tables.h"

#include <cstddef>
#include <cstdint>

class Qx_Import_Info;
class Qx_Job_Status;
class Qx_Project;
class odbcstream;

// The root of every reader that builds model components from a database: the statement
// stream, the job's progress, the project that receives the rows and the import session
// whose message list collects what went wrong, and the table services (statements, rows,
// messages, cross references) its steps and its sections read through.
class Qx_ODBC_Input {
public:
    Qx_ODBC_Input(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                  Qx_Import_Info& import_info);
    virtual ~Qx_ODBC_Input();
    Qx_ODBC_Input(const Qx_ODBC_Input&) = delete;
    Qx_ODBC_Input& operator=(const Qx_ODBC_Input&) = delete;

    virtual void import_own_schema();
    virtual void import_planning_database();

    // What the read counted and whether it stopped, for the caller to look at afterwards.
    const Qx_ODBC_Tables& tables() const { return tables_; }

protected:
    virtual void read_own_schema() = 0;
    virtual void read_planning_database() = 0;

    void set_up_progress();

    odbcstream& stream_;
    Qx_Job_Status& job_status_;
    Qx_Project& project_;
    Qx_Import_Info& import_info_;
    Qx_ODBC_Tables tables_;
};
