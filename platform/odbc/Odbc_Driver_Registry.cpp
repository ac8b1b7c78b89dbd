/*
 * Gives the process an ODBC driver list that names the desktop database driver, and finds the
 * files, libraries and data sources that go with it. ensure_private_drivers looks through the list
 * in use and calls register_private_drivers when the name is absent; that copies the system's
 * files, adds the driver sections to a staged list, renames it into place and then switches the
 * environment. The environment is the shared state: system_ini_folder reads ODBCSYSINI, so after a
 * registration it answers the private folder. data_source_names makes ODBC calls itself and so
 * belongs after the registration.
 */
#include "platform/odbc/Odbc_Driver_Registry.h"

#include "platform/settings/Win_Profile.h"

#include <sql.h>
#include <sqlext.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace odbc_registry {
namespace {

// Applies to folders made here, which only the account can enter; a folder that already exists
// keeps its mode.
constexpr mode_t kFolderMode = 0700;

// stat follows symbolic links, so a link to an installed library counts, while a dangling link or
// a folder does not.
bool is_file(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Makes each parent in turn, then the folder itself: "/a/b" gives "/a", then "/a/b", because
// substr with npos takes the whole path. Searching from pos + 1 steps over the leading slash.
bool make_folder(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::string partial;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty()) {
            continue;
        }
        // An existing entry is no error here, so that repeated runs pass.
        if (::mkdir(partial.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            return false;
        }
    }
    // EEXIST is also reported for a plain file of that name, so the result has to be checked for
    // being a folder.
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A file that cannot be opened gives empty text, so a system without such a list is copied as an
// empty one.
std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the file through a temporary beside it, so a reader never sees half a list.
bool write_text(const std::string& path, const std::string& text) {
    // mkstemp fills in the six X in place. The temporary must be in the target's folder because
    // rename works only within one file system.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return false;
    }
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < text.size()) {
        // write may take fewer bytes than asked, so the loop goes on from `done` until all of the
        // text is out.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        done += ok ? static_cast<std::size_t>(n) : 0;
    }
    // close stands first so that it runs even after a failed write; it can itself report a write
    // error.
    ok = ::close(fd) == 0 && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// Stops at the first key that fails, which can leave a section half filled. The caller therefore
// works on a staged list that it deletes on failure.
bool set_driver(const std::string& ini, std::string_view name, const std::string& library,
                std::string_view description) {
    const std::string section(name);
    const std::string text(description);
    return WritePrivateProfileString(section.c_str(), "Description", text.c_str(), ini.c_str()) &&
           WritePrivateProfileString(section.c_str(), "Driver", library.c_str(), ini.c_str()) &&
           WritePrivateProfileString(section.c_str(), "FileUsage", "1", ini.c_str()) &&
           // Kept loaded between connections: reloading a driver costs more than it saves.
           WritePrivateProfileString(section.c_str(), "DontDLClose", "1", ini.c_str());
}

} // namespace

std::string private_folder() {
    return settings_folder() + "/odbc";
}

std::string system_ini_folder() {
    const char* value = std::getenv("ODBCSYSINI");
    // A variable that is set but empty counts as not set.
    return value != nullptr && *value != '\0' ? std::string(value) : std::string("/etc");
}

// The driver manager takes the account's home from the password database, not from HOME: a
// program started with HOME pointed elsewhere must still look where its sources were written.
std::string user_data_source_file() {
    const char* value = std::getenv("ODBCINI");
    if (value != nullptr && *value != '\0') {
        return value;
    }
    const passwd* account = ::getpwuid(::getuid());
    if (account != nullptr && account->pw_dir != nullptr) {
        return std::string(account->pw_dir) + "/.odbc.ini";
    }
    // Reached only when the password database has no entry or no home folder for the account.
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.odbc.ini";
}

std::string find_driver_library(std::string_view file_name) {
    const std::string arch = KX_LIBRARY_ARCHITECTURE;
    // The order decides: the first folder holding the file wins, so the architecture's own ODBC
    // folder goes before the general ones. Without an architecture name its two entries are empty
    // and are skipped.
    const std::string folders[] = {
        arch.empty() ? std::string() : "/usr/lib/" + arch + "/odbc",
        "/usr/lib/odbc",
        "/usr/local/lib/odbc",
        "/usr/lib64/odbc",
        arch.empty() ? std::string() : "/usr/lib/" + arch,
        "/usr/local/lib",
    };
    for (const std::string& folder : folders) {
        if (folder.empty()) {
            continue;
        }
        std::string path = folder + "/" + std::string(file_name);
        if (is_file(path)) {
            return path;
        }
    }
    return {};
}

Status register_private_drivers(const std::string& folder, const std::string& system_folder) {
    if (!make_folder(folder)) {
        return Status::write_failed;
    }
    const std::string drivers = folder + "/odbcinst.ini";
    const std::string sources = folder + "/odbc.ini";
    // Copying our own list onto itself would only keep what was there.
    const bool own = system_folder == folder;
    // The copy is taken anew at each registration, so a change to the system's sources arrives
    // with the next one.
    if (!own && !write_text(sources, file_text(system_folder + "/odbc.ini"))) {
        return Status::write_failed;
    }
    // With the private folder as its own source, existing data sources are kept, and an empty file
    // is made only when there is none.
    if (own && !is_file(sources) && !write_text(sources, {})) {
        return Status::write_failed;
    }
    // The driver list is made whole in a file of this process's own and then put in place:
    // another program starting at the same time reads the list while this one writes it, and
    // must never find it without our drivers.
    const std::string staged = drivers + "." + std::to_string(::getpid());
    if (!write_text(staged, file_text(own ? drivers : system_folder + "/odbcinst.ini"))) {
        return Status::write_failed;
    }
    Status status = Status::ok;
    // A missing library does not stop the registration. Only the SQLite one shows in the status;
    // the PostgreSQL section is just not written.
    const std::string sqlite = find_driver_library(sqlite_driver_library);
    const std::string postgresql = find_driver_library(postgresql_driver_library);
    if (sqlite.empty()) {
        status = Status::sqlite_driver_missing;
    }
    // The rename is the last operand, so it is reached only after every section to be added was
    // written. Any failure leaves the previous driver list in place and the environment as it was.
    if ((!sqlite.empty() && !set_driver(staged, access_driver_name, sqlite,
                                        "Desktop database files through the SQLite 3 driver")) ||
        (!postgresql.empty() &&
         !set_driver(staged, postgresql_driver_name, postgresql, "PostgreSQL server")) ||
        ::rename(staged.c_str(), drivers.c_str()) != 0) {
        ::unlink(staged.c_str());
        return Status::write_failed;
    }
    ::setenv("ODBCSYSINI", folder.c_str(), 1);
    ::setenv("ODBCINSTINI", "odbcinst.ini", 1);
    return status;
}

Status ensure_private_drivers() {
    // The static initialiser runs once, even with several threads calling, and its result is kept
    // for the life of the process, a failure included.
    static const Status status = [] {
        const std::string list = system_ini_folder() + "/odbcinst.ini";
        const std::string driver(access_driver_name);
        for (const std::string& section : profile_sections(list.c_str())) {
            if (section == driver) {
                return Status::ok;
            }
        }
        // Both folders are worked out before the call changes ODBCSYSINI. If a parent process
        // already pointed it at the private folder, the two are equal and the list is extended in
        // place.
        return register_private_drivers(private_folder(), system_ini_folder());
    }();
    return status;
}

std::vector<std::string> data_source_names() {
    std::vector<std::string> names;
    SQLHENV environment = SQL_NULL_HENV;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment))) {
        return names;
    }
    (void)SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    // One more than the longest name, for the closing zero.
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1] = {};
    SQLCHAR description[256] = {};
    SQLSMALLINT name_length = 0;
    SQLSMALLINT description_length = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    // SQL_SUCCEEDED also accepts success with information, so a description cut to its buffer does
    // not end the listing. The end of the data or an error does.
    while (SQL_SUCCEEDED(SQLDataSources(environment, direction, name, sizeof name, &name_length,
                                        description, sizeof description, &description_length))) {
        names.emplace_back(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return names;
}

} // namespace odbc_registry
