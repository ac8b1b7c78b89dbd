/*
 * Holds what an import works with and fixes the order of its start: each entry point sets up the
 * progress display, then hands over to the reading step that the derived reader supplies.
 */
#include "database/Qx_ODBC_Input.h"

#include "model/Qx_Job_Status.h"

// tables_ is given the same stream and session as the members, so a statement a reader writes to
// stream_ is the one tables_.run_select executes.
Qx_ODBC_Input::Qx_ODBC_Input(Qx_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                             Qx_Import_Info& import_info)
    : stream_(stream), job_status_(job_status), project_(project), import_info_(import_info),
      tables_(project, stream, job_status, import_info) {}

Qx_ODBC_Input::~Qx_ODBC_Input() = default;

void Qx_ODBC_Input::set_up_progress() {
    job_status_.set_counter_label("Records read:");
    job_status_.set_operation("Searching");
    tables_.show_counts();
}

void Qx_ODBC_Input::import_own_schema() {
    set_up_progress();
    read_own_schema();
}

void Qx_ODBC_Input::import_planning_database() {
    set_up_progress();
    read_planning_database();
}
