// The same export into a PostgreSQL 15 server gives the same rows as into the template copy.
// The server is the one the test run started (tests/support/pg_test_server); each test makes
// a database of its own on it and its schema from the one schema file.
#include "database/Qx3_Dump_ODBC.h"

#include "tests/database/Export_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Only the exact value "true" counts; an unset variable or any other value means a local run.
bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

TEST(Qx3_Dump_ODBC_Pg, gives_the_same_rows_as_the_template_database) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    if (server.host.empty()) {
        // A missing server skips the test locally but fails it in CI, where a skip could go
        // unnoticed.
        if (in_ci()) {
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs (PostgreSQL 15 or its ODBC driver "
                        "is not installed; scripts/install-deps adds them)";
    }
    Recording_Toolkit toolkit;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Admin", server));
    // The process id keeps test processes running at once on one server apart; the DROP below
    // clears a database left by an earlier process with the same id.
    const std::string database = "kx_export_" + std::to_string(::getpid());
    {
        ODBC_Class admin("Kx Pg Admin", toolkit);
        ASSERT_EQ(admin.connected(), 1);
        ASSERT_EQ(admin.execute("DROP DATABASE IF EXISTS " + database), 1);
        ASSERT_EQ(admin.execute("CREATE DATABASE " + database), 1);
    }
    // Same server and login, with only the database changed, because the admin source cannot reach
    // the tables of the new one.
    odbc_test::Pg_Server target = server;
    target.database = database;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Export", target));
    {
        ODBC_Class schema("Kx Pg Export", toolkit);
        ASSERT_EQ(schema.connected(), 1);
        for (const std::string& statement : schema_statements()) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
    }

    Scratch_Dir scratch;
    const std::string copy = scratch.file("reference.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, copy));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Pg Reference", copy));
    // Points the configuration directory at the scratch directory, so the user's own settings do
    // not affect the exports.
    const Scoped_Env settings("XDG_CONFIG_HOME", scratch.path());

    auto project = make_tricky_project();
    ASSERT_NE(project, nullptr);
    // Both versions go into the same two databases, so the comparison also covers rows of two
    // versions side by side. A false result is the expected outcome of export_project.
    for (const std::int32_t version : {1, 2}) {
        Stopping_Status status;
        ASSERT_FALSE(export_project(*project, "Kx Pg Export", version, status, toolkit));
        ASSERT_FALSE(export_project(*project, "Kx Pg Reference", version, status, toolkit));
    }
    // The message is evaluated only on failure, when asked has a front element to read.
    EXPECT_TRUE(toolkit.asked.empty()) << toolkit.asked.front().text;
    std::vector<std::string> tables = pool_step_tables();
    tables.insert(tables.end(), element_step_tables().begin(), element_step_tables().end());
    for (const std::string& table : tables) {
        const auto rows = sorted_rows("Kx Pg Export", table);
        // Two empty tables would compare equal, so each must first be shown to hold rows. Sorting
        // is needed because SQL promises no row order without ORDER BY.
        EXPECT_FALSE(rows.empty()) << table;
        EXPECT_EQ(rows, sorted_rows("Kx Pg Reference", table)) << table;
    }
}

} // namespace
