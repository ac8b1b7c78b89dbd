#pragma once

// The project's statuses. Every project and record-store operation answers one; the shell
// shows the codes 0 to 25 under the string-table text 824 + code (see show_error_code) and
// any other number as "Fatal Error:  " with the number.
//
// The numbers 0 to 25 are the error-text table's and must not move. The enumerators from
// 1000 up name outcomes that other parts of the program used to answer under numbers of
// their own (the frame's "cancelled" was 13, which is also "record mismatch"); they have no
// text and are never shown. A value from a record store outside the named ones stays a
// valid Qx_Status and is shown as a fatal error.
//
// The type is [[nodiscard]]: a status dropped on the floor does not compile under the
// project's warning flags; a caller that means to ignore one says so with a (void) cast.
// (clang-format 14 would glue the brace to the name of an enum with an attribute.)
// clang-format off
enum class [[nodiscard]] Qx_Status : int {
    // clang-format on
    no_error = 0,
    not_project_file = 1,
    wrong_version = 2,
    file_not_found = 3,
    read_only = 4,
    disk_full = 5,
    record_locked = 6,
    database_locked = 7,
    record_not_found = 8,
    kind_not_handled = 9, // an element of a kind a move or copy does not handle
    checksum_failed = 10,
    network_error = 11,
    out_of_memory = 12,
    record_mismatch = 13,
    invalid_password = 14,
    db_manager_not_loaded = 15,
    db_manager_error = 16,
    no_attachment_files = 17,
    attributes_failed = 18,
    empty_path = 19,
    invalid_directory = 20,
    no_application = 21,
    record_too_large = 24,
    invalid_url = 25,

    cancelled = 1000,         // the user stopped it; nothing is shown
    converter_stopped = 1001, // a converter declined silently; no further one is tried
    no_converter = 1002,      // no converter understood the file
    converter_missing = 1003, // a converter library or its export could not be loaded
    not_converted = 1004,     // a converter answered a failure of its own
    no_input_file = 1005,     // the chosen path names no file
    // A save found the project's file changed since it was opened or last saved here (another
    // copy of the program or another program wrote it) and changed nothing; the user is asked.
    changed_since_opened = 1006,
};

// The number the error-text table knows the status by.
constexpr int status_code(Qx_Status status) {
    return static_cast<int>(status);
}
constexpr bool succeeded(Qx_Status status) {
    return status == Qx_Status::no_error;
}

// The status a keyed record manager's answer (btr_status) means for the project.
Qx_Status status_of_record_manager(int record_manager_status);
// The status a structured-storage result (HRESULT) means for the project.
Qx_Status status_of_storage(int result);
// The status a process stand-in's answer (proc_status) means for the project: the attachment
// and help openers report it.
Qx_Status status_of_process(int process_status);
// The status of a converter plug-in's answer or of the project input manager's conversion
// (0 converted, 2 no converter, 3 library or export missing, 9 cancelled, 23 stop, 1010 no
// file; anything else the converter's own failure).
Qx_Status status_of_converter(int converter_status);
// The status an ODBC call's return code (SQLRETURN) means for the project.
Qx_Status status_of_odbc(int odbc_return);
