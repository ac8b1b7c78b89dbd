#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's own driver registration. The code asks the driver manager for the desktop
// database driver by its Windows name; on this platform that name is given to the SQLite 3
// ODBC driver in a driver list of the program's own (an odbcinst.ini in a private folder that
// ODBCSYSINI points at), never in the system's files. The private list starts as a copy of
// the system's drivers and system data sources, so those stay listed beside ours.

namespace odbc_registry {

// The driver name the export and import code asks for.
inline constexpr std::string_view access_driver_name = "Microsoft Access Driver (*.mdb)";
// The PostgreSQL driver (8-bit calls), registered beside it for shared model repositories.
inline constexpr std::string_view postgresql_driver_name = "Kalvex PostgreSQL";

// The driver libraries the two names stand for.
inline constexpr std::string_view sqlite_driver_library = "libsqlite3odbc.so";
inline constexpr std::string_view postgresql_driver_library = "psqlodbca.so";

enum class Status {
    ok = 0,
    // The SQLite ODBC driver is not installed; the list was written without it.
    sqlite_driver_missing = 1,
    // The private folder or one of its files could not be written; nothing was switched.
    write_failed = 2,
};

// settings_folder() + "/odbc": where the programs keep their private driver list.
std::string private_folder();

// The absolute path of an installed driver library (looked for in the usual ODBC driver
// folders of this machine), or empty when it is not installed.
std::string find_driver_library(std::string_view file_name);

// Writes folder/odbcinst.ini (the system's drivers from system_folder plus ours) and
// folder/odbc.ini (a copy of the system's data sources), then points ODBCSYSINI and
// ODBCINSTINI at them. The driver manager reads those variables once per process, so this
// must run before the first ODBC call of the process, and with the same folder every time.
[[nodiscard]] Status register_private_drivers(const std::string& folder,
                                              const std::string& system_folder = "/etc");

// What a program calls once before its first ODBC call: keeps a driver list that already
// names our driver (ODBCSYSINI set by a parent process or a test), else registers into
// private_folder() from the system's files. Later calls answer the first call's status.
[[nodiscard]] Status ensure_private_drivers();

// The folder the driver manager takes system files from: ODBCSYSINI, else "/etc".
std::string system_ini_folder();

// The file user data sources are kept in, as the driver manager finds it: ODBCINI, else
// .odbc.ini in the account's home folder.
std::string user_data_source_file();

// The names of the registered data sources, user and system, in the driver manager's order;
// empty when the driver manager gives no environment.
std::vector<std::string> data_source_names();

} // namespace odbc_registry
