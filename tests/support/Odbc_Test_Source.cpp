/*
 * Prepares a private ODBC setup once per process and registers data sources in it. Both functions
 * that add a source first call folder(), so the environment and drivers are in place before the
 * installer runs, then pack their settings into one attribute list. The server record read from
 * the ready file is what the PostgreSQL variant takes. The toolkit at the end answers questions at
 * once and keeps them for later inspection.
 */
#include "tests/support/Odbc_Test_Source.h"

#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace odbc_test {
namespace {

// Each pair ends in a NUL and one more NUL ends the list, so "DSN=a" and "DBQ=b" take 6 + 6 + 1 =
// 13 bytes.
std::string attributes(const std::vector<std::string>& pairs) {
    std::string list;
    for (const std::string& pair : pairs) {
        list += pair;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

// The system's ODBC files in folder, its driver list with every driver's own logs off: the
// system's may turn on a driver's log of each connection, which it writes into /tmp.
void write_quiet_system_files(const std::string& folder) {
    std::filesystem::create_directories(folder);
    std::ifstream drivers("/etc/odbcinst.ini");
    std::ofstream quiet(folder + "/odbcinst.ini");
    for (std::string line; std::getline(drivers, line);) {
        // Only a key at the very start of a line matches; "CommLog=1" keeps its first 8 characters
        // and becomes "CommLog=0".
        if (line.rfind("CommLog=", 0) == 0 || line.rfind("Debug=", 0) == 0) {
            line = line.substr(0, line.find('=') + 1) + "0";
        }
        quiet << line << '\n';
    }
    std::ifstream sources("/etc/odbc.ini");
    std::ofstream(folder + "/odbc.ini") << sources.rdbuf();
}

std::string env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

const std::string& folder() {
    // The static's initialiser runs once, on the first call, and the folder goes when statics are
    // destroyed at normal exit. The system files are written before registration is given their
    // folder.
    static const std::unique_ptr<Scratch_Dir> scratch = [] {
        auto dir = std::make_unique<Scratch_Dir>();
        ::setenv("HOME", dir->path().c_str(), 1);
        ::setenv("ODBCINI", dir->file("odbc-user.ini").c_str(), 1);
        write_quiet_system_files(dir->file("system"));
        (void)odbc_registry::register_private_drivers(dir->file("odbc"), dir->file("system"));
        return dir;
    }();
    return scratch->path();
}

bool add_sqlite_source(const std::string& name, const std::string& database) {
    // Called for its effect, not its result.
    folder();
    const std::string driver(odbc_registry::access_driver_name);
    const std::string list = attributes({"DSN=" + name, "DBQ=" + database});
    return odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(),
                                               list.c_str()) != 0;
}

Pg_Server pg_server() {
    const std::string folder = env("KX_PG_DIR");
    std::ifstream ready(folder + "/ready");
    Pg_Server server;
    // With the variable unset the path tried is "/ready", so the empty name is tested as well and
    // such a file never counts.
    if (folder.empty() || !ready) {
        return server;
    }
    // The file holds one value per line in this order, which differs from the order of the
    // struct's fields.
    std::getline(ready, server.host);
    std::getline(ready, server.port);
    std::getline(ready, server.user);
    std::getline(ready, server.database);
    // Fewer than four lines make a getline fail; the half-filled record is then cleared, so an
    // empty host still means no server.
    if (!ready) {
        server = {};
    }
    return server;
}

bool add_pg_source(const std::string& name, const Pg_Server& server) {
    folder();
    const std::string driver(odbc_registry::postgresql_driver_name);
    const std::string list =
        attributes({"DSN=" + name, "Servername=" + server.host, "Port=" + server.port,
                    "Database=" + server.database, "Username=" + server.user,
                    // A failed statement takes back only itself, so the
                    // rows before it stay in the open transaction.
                    "Protocol=7.4-2"});
    return odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, driver.c_str(),
                                               list.c_str()) != 0;
}

bool copy_file(const std::string& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    // Both streams are already open here, so a missing source still leaves the target created or
    // emptied.
    if (!in || !out) {
        return false;
    }
    out << in.rdbuf();
    return static_cast<bool>(out);
}

} // namespace odbc_test

Qx_User_Choice Recording_Toolkit::ask(const Qx_Op_Question& question) {
    asked.push_back(std::move(question));
    // Either yes/no style bit is enough for a yes.
    return (asked.back().style & (qx_ask::yes_no | qx_ask::yes_no_cancel)) != 0
               ? Qx_User_Choice::yes
               : Qx_User_Choice::ok;
}

std::vector<std::string> Recording_Toolkit::captions() const {
    std::vector<std::string> out;
    for (const Qx_Op_Question& q : asked) {
        out.push_back(q.caption);
    }
    return out;
}
