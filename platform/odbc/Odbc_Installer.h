#pragma once

#include <odbcinst.h>

// Stand-in for the installer call that adds, changes and removes data sources. The real
// installer hands the request to the driver's setup routine, which the drivers used here do
// not have on this platform, so the entries are written directly: user data sources
// (ODBC_ADD_DSN, ODBC_CONFIG_DSN, ODBC_REMOVE_DSN) into user_data_source_file(), system ones
// (the _SYS_ requests) into the odbc.ini of the system folder.
//
// attributes: "key=value" pairs, each ended by a zero character, the list by one more;
// "DSN=" names the data source. A pair without "=" (as some callers pass the driver's name)
// is ignored. For the desktop database driver "DBQ" (the database file) is also written as
// "Database", the key the SQLite driver reads. Answers 1 on success, 0 when the
// request, the driver or the data-source name is not acceptable or a file cannot be written.
namespace odbc_installer {

[[nodiscard]] BOOL SQLConfigDataSource(HWND parent, WORD request, LPCSTR driver,
                                       LPCSTR attributes);

} // namespace odbc_installer
