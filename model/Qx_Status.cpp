#include "model/Qx_Status.h"

#include "platform/btrieve/Btrieve.h"
#include "platform/process/Win_Process.h"
#include "platform/storage/Stg_Codes.h"

namespace {

// The converter plug-ins' and the project input manager's answers (see
// UI_Project_Input_Manager): a contract with libraries outside the program, so the numbers
// are fixed here rather than taken from the shell.
constexpr int converter_converted = 0;
constexpr int converter_none = 2;
constexpr int converter_library_missing = 3;
constexpr int converter_cancelled = 9;
constexpr int converter_stop = 23;
constexpr int converter_no_file = 1010;

// ODBC return codes (SQLRETURN) as the ODBC standard numbers them; the model does not include
// the driver manager's headers.
constexpr int odbc_success = 0;
constexpr int odbc_success_with_info = 1;
constexpr int odbc_no_data = 100;

} // namespace

Qx_Status status_of_record_manager(int record_manager_status) {
    switch (record_manager_status) {
    case btr_status::ok:
        return Qx_Status::no_error;
    case btr_status::io_error:
    case btr_status::data_buffer_too_short:
    case btr_status::variable_page_error:
        return Qx_Status::checksum_failed;
    case btr_status::key_not_found:
        return Qx_Status::record_not_found;
    case btr_status::file_not_found:
        return Qx_Status::file_not_found;
    case btr_status::disk_full:
    case btr_status::create_failed:
        return Qx_Status::disk_full;
    case btr_status::not_active:
        return Qx_Status::db_manager_not_loaded;
    case btr_status::not_a_record_file:
        return Qx_Status::not_project_file;
    case btr_status::access_denied:
    case btr_status::file_locked:
        return Qx_Status::database_locked;
    case btr_status::record_locked:
        return Qx_Status::record_locked;
    case btr_status::data_buffer_too_small:
        return Qx_Status::record_too_large;
    default:
        return Qx_Status::db_manager_error;
    }
}

Qx_Status status_of_storage(int result) {
    if (SUCCEEDED(result)) {
        return Qx_Status::no_error;
    }
    switch (result) {
    case STG_E_FILENOTFOUND:
        return Qx_Status::file_not_found;
    case STG_E_TOOMANYOPENFILES:
    case STG_E_INSUFFICIENTMEMORY:
        return Qx_Status::out_of_memory;
    case STG_E_ACCESSDENIED:
    case STG_E_FILEALREADYEXISTS:
        return Qx_Status::database_locked;
    case STG_E_WRITEFAULT:
    case STG_E_READFAULT:
        return Qx_Status::checksum_failed;
    case STG_E_MEDIUMFULL:
        return Qx_Status::disk_full;
    default:
        return Qx_Status::db_manager_error;
    }
}

Qx_Status status_of_process(int process_status) {
    switch (process_status) {
    case proc_status::ok:
        return Qx_Status::no_error;
    case proc_status::failed:
        // The system refused to start it: what the opener's "out of memory" stood for.
        return Qx_Status::out_of_memory;
    case proc_status::empty_command:
        return Qx_Status::empty_path;
    default:
        // No handler or program to start the document with.
        return Qx_Status::no_application;
    }
}

Qx_Status status_of_converter(int converter_status) {
    switch (converter_status) {
    case converter_converted:
        return Qx_Status::no_error;
    case converter_none:
        return Qx_Status::no_converter;
    case converter_library_missing:
        return Qx_Status::converter_missing;
    case converter_cancelled:
        return Qx_Status::cancelled;
    case converter_stop:
        return Qx_Status::converter_stopped;
    case converter_no_file:
        return Qx_Status::no_input_file;
    default:
        return Qx_Status::not_converted;
    }
}

Qx_Status status_of_odbc(int odbc_return) {
    switch (odbc_return) {
    case odbc_success:
    case odbc_success_with_info:
        return Qx_Status::no_error;
    case odbc_no_data:
        return Qx_Status::record_not_found;
    default:
        // SQL_ERROR, SQL_INVALID_HANDLE, and a call left waiting for data or still running:
        // the driver's own failure, whose records the caller reports.
        return Qx_Status::db_manager_error;
    }
}
