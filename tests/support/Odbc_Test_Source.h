#pragma once

#include "model/Qx_Op_Toolkit.h"

#include <string>
#include <vector>

// ODBC for a test program: one scratch folder per process with the drivers registered
// privately (ODBCSYSINI), user data sources in a file of its own (ODBCINI) and HOME inside it,
// so nothing outside the folder is read or written. The driver manager reads these settings
// once per process, so every test of the program shares them.
namespace odbc_test {

// The scratch folder; made, and the drivers registered, on first use.
const std::string& folder();

// Registers a user data source over a SQLite file (made on first connect) under the
// desktop database driver; answers false when that fails.
[[nodiscard]] bool add_sqlite_source(const std::string& name, const std::string& database);

// The test PostgreSQL server started for this test run by tests/support/pg_test_server in the
// folder KX_PG_DIR names: socket folder, port, user and database; an empty host when none
// runs.
struct Pg_Server {
    std::string host;
    std::string port;
    std::string database;
    std::string user;
};
Pg_Server pg_server();

// Registers a user data source on the test server under the PostgreSQL driver.
[[nodiscard]] bool add_pg_source(const std::string& name, const Pg_Server& server);

// Copies a file byte for byte; false when it cannot.
[[nodiscard]] bool copy_file(const std::string& from, const std::string& to);

} // namespace odbc_test

// Records every box and question instead of showing it; answers OK or Yes.
class Recording_Toolkit : public Qx_Op_Toolkit {
public:
    std::vector<Qx_Op_Question> asked;

    Qx_User_Choice ask(const Qx_Op_Question& question) override;
    // The captions asked so far, in order.
    std::vector<std::string> captions() const;
};
