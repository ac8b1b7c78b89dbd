#include "platform/odbc/Odbc_Installer.h"

#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Run_Sources.h"
#include "platform/settings/Win_Profile.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The driver manager reads ODBCSYSINI once per process, so one private folder serves every
// test of this program: a fake "system" folder with one driver and one data source of its
// own, and the program's private folder made from it.
struct Odbc_Folders {
    Scratch_Dir scratch;
    std::string system = scratch.file("system");
    std::string own = scratch.file("own");
    std::string user_ini = scratch.file("user.odbc.ini");
    odbc_registry::Status status = odbc_registry::Status::write_failed;
};

Odbc_Folders* folders = nullptr;

class Odbc_Environment : public ::testing::Environment {
public:
    void SetUp() override {
        folders = new Odbc_Folders;
        ::mkdir(folders->system.c_str(), 0700);
        ASSERT_TRUE(write_file_bytes(folders->system + "/odbcinst.ini",
                                     "[Fake Driver]\nDriver=/nonexistent/libfake.so\n"));
        ASSERT_TRUE(
            write_file_bytes(folders->system + "/odbc.ini", "[Fake Source]\nDriver=Fake Driver\n"));
        ::setenv("ODBCINI", folders->user_ini.c_str(), 1);
        ::setenv("HOME", folders->scratch.path().c_str(), 1);
        folders->status = odbc_registry::register_private_drivers(folders->own, folders->system);
    }
    void TearDown() override {
        delete folders;
        folders = nullptr;
    }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new Odbc_Environment);

std::vector<std::string> listed(bool drivers) {
    SQLHENV env = SQL_NULL_HENV;
    std::vector<std::string> names;
    if (SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env) != SQL_SUCCESS) {
        return names;
    }
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLCHAR name[256];
    SQLCHAR more[512];
    SQLSMALLINT name_len = 0;
    SQLSMALLINT more_len = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        const SQLRETURN rc = drivers ? SQLDrivers(env, direction, name, sizeof name, &name_len,
                                                  more, sizeof more, &more_len)
                                     : SQLDataSources(env, direction, name, sizeof name, &name_len,
                                                      more, sizeof more, &more_len);
        if (!SQL_SUCCEEDED(rc)) {
            break;
        }
        names.emplace_back(reinterpret_cast<char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Connects, runs the statements and disconnects; false when any step fails.
bool run_on(const std::string& dsn, const std::vector<std::string>& statements) {
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    bool ok =
        SQL_SUCCEEDED(SQLConnect(dbc, (SQLCHAR*)dsn.c_str(), SQL_NTS, nullptr, 0, nullptr, 0));
    const bool connected = ok;
    for (const std::string& text : statements) {
        if (!ok) {
            break;
        }
        SQLHSTMT stmt = SQL_NULL_HSTMT;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
        ok = SQL_SUCCEEDED(SQLExecDirect(stmt, (SQLCHAR*)text.c_str(), SQL_NTS));
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    if (connected) {
        SQLDisconnect(dbc);
    }
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ok;
}

std::string attributes(const std::vector<std::string>& pairs) {
    std::string list;
    for (const std::string& pair : pairs) {
        list += pair;
        list.push_back('\0');
    }
    list.push_back('\0');
    return list;
}

const std::string access(odbc_registry::access_driver_name);

TEST(Odbc_Driver_Registry, lists_our_driver_beside_the_systems_drivers_and_sources) {
    ASSERT_EQ(folders->status, odbc_registry::Status::ok) << "the SQLite ODBC driver is missing";
    const auto drivers = listed(true);
    EXPECT_TRUE(contains(drivers, access));
    EXPECT_TRUE(contains(drivers, "Fake Driver"));
    EXPECT_TRUE(contains(listed(false), "Fake Source"));
    // The system's own files are read, never written.
    EXPECT_EQ(read_file_bytes(folders->system + "/odbcinst.ini"),
              "[Fake Driver]\nDriver=/nonexistent/libfake.so\n");
}

// The list the import and export dialogs offer: user and system data sources alike, in the
// driver manager's order.
TEST(Odbc_Driver_Registry, names_every_user_and_system_data_source) {
    ASSERT_EQ(folders->status, odbc_registry::Status::ok) << "the SQLite ODBC driver is missing";
    const std::string list =
        attributes({"DSN=Kx Listed", access, "DBQ=" + folders->scratch.file("listed.mdb")});
    ASSERT_TRUE(
        odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, access.c_str(), list.c_str()));
    const std::vector<std::string> names = odbc_registry::data_source_names();
    EXPECT_TRUE(contains(names, "Kx Listed"));
    EXPECT_TRUE(contains(names, "Fake Source"));
    EXPECT_EQ(names, listed(false));

    const std::string gone = attributes({"DSN=Kx Listed"});
    ASSERT_TRUE(odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, access.c_str(),
                                                    gone.c_str()));
}

TEST(Odbc_Installer, adds_a_desktop_database_source_that_connects_and_removes_it) {
    const std::string db = folders->scratch.file("model base.mdb");
    const std::string list =
        attributes({"DSN=Kx Temp", access, "Description=Kx Temp", "DBQ=" + db});
    ASSERT_TRUE(
        odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, access.c_str(), list.c_str()));
    EXPECT_TRUE(contains(listed(false), "Kx Temp"));
    ASSERT_TRUE(run_on("Kx Temp", {"CREATE TABLE t (a TEXT)", "INSERT INTO t VALUES ('x')"}));
    EXPECT_EQ(read_file_bytes(db).substr(0, 15), "SQLite format 3");

    const std::string gone = attributes({"DSN=Kx Temp"});
    ASSERT_TRUE(odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, access.c_str(),
                                                    gone.c_str()));
    EXPECT_FALSE(contains(listed(false), "Kx Temp"));
    // The driver manager keeps which driver a name stood for until the process ends, so the
    // entry itself is what shows the removal.
    char value[64] = "";
    EXPECT_EQ(SQLGetPrivateProfileString("Kx Temp", "Driver", "", value, sizeof value, "ODBC.INI"),
              0);
    EXPECT_FALSE(
        odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, access.c_str(), gone.c_str()))
        << "a source removed twice";
}

TEST(Odbc_Installer, refuses_requests_it_cannot_carry_out) {
    struct Case {
        const char* name;
        WORD request;
        std::string driver;
        std::string list;
    };
    const std::string db = "DBQ=" + folders->scratch.file("x.mdb");
    const Case cases[] = {
        {"unknown driver", ODBC_ADD_DSN, "No Such Driver", attributes({"DSN=A", db})},
        {"no data source name", ODBC_ADD_DSN, access, attributes({db})},
        {"name that opens a section", ODBC_ADD_DSN, access, attributes({"DSN=A]\n[B", db})},
        {"the manager's own section", ODBC_ADD_DSN, access, attributes({"DSN=ODBC", db})},
        {"value over two lines", ODBC_ADD_DSN, access, attributes({"DSN=A", db + "\nX=1"})},
        {"unknown request", 99, access, attributes({"DSN=A", db})},
        {"removing what is not there", ODBC_REMOVE_DSN, access, attributes({"DSN=Never"})},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(odbc_installer::SQLConfigDataSource(nullptr, c.request, c.driver.c_str(),
                                                         c.list.c_str()))
            << c.name;
    }
    EXPECT_FALSE(contains(listed(false), "A"));
}

// What the driver manager's own tool names as the user data sources' file, in this
// process's environment.
std::string driver_manager_user_file() {
    FILE* tool = ::popen("odbcinst -j 2>/dev/null", "r");
    if (tool == nullptr) {
        return {};
    }
    std::string text;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, tool) != nullptr) {
        text += buffer;
    }
    (void)::pclose(tool);
    const std::string key = "USER DATA SOURCES..: ";
    const auto at = text.find(key);
    if (at == std::string::npos) {
        return {};
    }
    const auto end = text.find('\n', at);
    return text.substr(at + key.size(), end - at - key.size());
}

// A program started with HOME pointed away from the account's home (as a desktop session or
// a helper may start it) must look for its data sources where the driver manager put them,
// or it cannot remove the ones it registered.
TEST(Odbc_Driver_Registry, finds_the_user_sources_where_the_driver_manager_keeps_them) {
    const std::string ini = folders->user_ini;
    const std::string home = folders->scratch.path();
    ::unsetenv("ODBCINI");
    ::setenv("HOME", folders->scratch.file("elsewhere").c_str(), 1);
    const std::string ours = odbc_registry::user_data_source_file();
    const std::string managers = driver_manager_user_file();
    ::setenv("ODBCINI", ini.c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ASSERT_FALSE(managers.empty()) << "odbcinst -j gave no user file";
    EXPECT_EQ(ours, managers);
    EXPECT_EQ(odbc_registry::user_data_source_file(), driver_manager_user_file());
}

// A copy of the program in another process: it tells its owner value ("RunOwner=...") and
// runs until it is killed.
class Other_Run {
public:
    Other_Run() {
        int fds[2] = {-1, -1};
        if (::pipe(fds) != 0) {
            return;
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string owner = odbc_run_sources::owner_attribute();
            (void)!::write(fds[1], owner.data(), owner.size());
            ::close(fds[1]);
            ::pause();
            ::_exit(0);
        }
        ::close(fds[1]);
        char buffer[128] = {};
        const ssize_t n = pid_ > 0 ? ::read(fds[0], buffer, sizeof buffer - 1) : -1;
        ::close(fds[0]);
        owner_ = n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    ~Other_Run() { kill(); }
    Other_Run(const Other_Run&) = delete;
    Other_Run& operator=(const Other_Run&) = delete;

    const std::string& owner() const { return owner_; }
    void kill() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
    }

private:
    pid_t pid_ = -1;
    std::string owner_;
};

// A run killed before it removed its data source leaves it; the next start removes it, and
// nothing else: not a running copy's, not one of those names the user made (no owner), not
// another name's, not one whose owner text is not ours.
TEST(Odbc_Run_Sources, a_killed_runs_source_goes_at_start_and_nothing_else) {
    ASSERT_EQ(folders->status, odbc_registry::Status::ok) << "the SQLite ODBC driver is missing";
    Other_Run killed;
    Other_Run running;
    ASSERT_FALSE(killed.owner().empty());
    ASSERT_FALSE(running.owner().empty());
    killed.kill();
    // This very process under a start time it does not have: its number was taken again.
    std::string reused = odbc_run_sources::owner_attribute();
    reused.back() = reused.back() == '1' ? '2' : '1';

    const std::string db = "DBQ=" + folders->scratch.file("run.mdb");
    struct Source {
        const char* name;
        std::string owner; // empty: no owner key
        bool stays;
    };
    const Source sources[] = {
        {"Kx Run Killed", killed.owner(), false}, // the killed copy's
        {"Kx Run Reused", reused, false},         // its number now another process's
        {"Kx Run Running", running.owner(), true},
        {"Kx Run Users", "", true},
        {"Kx Run Garbled", "RunOwner=12ab 7", true},
        {"Kx Not A Run", killed.owner(), true}, // a name the program does not register
    };
    for (const Source& source : sources) {
        std::vector<std::string> pairs = {std::string("DSN=") + source.name, access, db};
        if (!source.owner.empty()) {
            pairs.push_back(source.owner);
        }
        const std::string list = attributes(pairs);
        ASSERT_TRUE(odbc_installer::SQLConfigDataSource(nullptr, ODBC_ADD_DSN, access.c_str(),
                                                        list.c_str()))
            << source.name;
    }
    // Data source names match whatever the letters' case.
    const std::string_view runs[] = {"kx run killed", "Kx Run Reused", "Kx Run Running",
                                     "Kx Run Users", "Kx Run Garbled"};
    EXPECT_EQ(odbc_run_sources::remove_ended_runs(runs), 2);
    EXPECT_EQ(odbc_run_sources::remove_ended_runs(runs), 0) << "a second start";

    const std::vector<std::string> left = profile_sections(folders->user_ini.c_str());
    for (const Source& source : sources) {
        EXPECT_EQ(contains(left, source.name), source.stays) << source.name;
        if (source.stays) {
            const std::string gone = attributes({std::string("DSN=") + source.name});
            EXPECT_TRUE(odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN,
                                                            access.c_str(), gone.c_str()));
        }
    }
}

} // namespace

namespace {

// A process whose driver list already names our driver keeps it.
TEST(Odbc_Driver_Registry, ensure_keeps_a_list_that_already_names_our_driver) {
    const std::string before = odbc_registry::system_ini_folder();
    EXPECT_EQ(odbc_registry::ensure_private_drivers(), odbc_registry::Status::ok);
    EXPECT_EQ(odbc_registry::system_ini_folder(), before);
    EXPECT_EQ(before, folders->own);
}

} // namespace
