// The simulation, attachment, object-link and display tables of the database export, checked
// against a reviewed dump of the SQLite file as SQLite itself stores it.
#include "database/Qx3_Dump_ODBC.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Time_Stamp.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Sim_Model.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

namespace {

using namespace sim_fixture;

// Gives each test its own copy of the template database, its own data source name and its own
// settings folder, so the rows and settings of one test cannot reach the next.
class Sim_Export_Test : public ::testing::Test {
protected:
    void SetUp() override {
        // Static because gtest builds a new fixture object for each test: a plain member would
        // restart at 0 and each test would register "Kx Sim Export 1" again.
        static int made = 0;
        dsn = "Kx Sim Export " + std::to_string(++made);
        database = scratch.file("export.mdb");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can take the
        // copy and its data source as given.
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
    }

    // Declared before settings and therefore destroyed after it: the Scoped_Env that was given
    // this folder's path goes first.
    Scratch_Dir scratch;
    std::string dsn;
    std::string database;
    std::unique_ptr<Scoped_Env> settings;
    Recording_Toolkit toolkit;
};

// Binary mode keeps the bytes as they are in the file. With the variable unset or the file not
// readable the result is an empty string, so a comparison with a dump that has rows fails instead
// of passing unnoticed.
std::string golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(root != nullptr ? root : "") + "/database/" + name,
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(Sim_Export_Test, attachment_link_and_display_rows_match_the_reviewed_dump) {
    Sim_Fixture_Model model;
    Stopping_Status status;
    ASSERT_FALSE(export_project(*model.project, dsn, 2, status, toolkit).has_value());
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(toolkit.asked.empty()) << toolkit.asked.front().text;
    EXPECT_EQ(dump_tables(database, link_and_display_tables()), golden("sim_export_display.txt"));
}

// Stop while the object pool is walked: the object-use walk writes nothing, the later steps
// are skipped, the rows before stay.
TEST_F(Sim_Export_Test, stop_during_the_simulation_step_ends_both_walks) {
    Sim_Fixture_Model model;
    Stopping_Status status;
    // The stop is tied to a step by its operation text and to a count within that step, so both
    // must fit what the export reports while it walks the object pool.
    status.stop_during = "Simulation Info";
    status.stop_at_count = 3;
    // A stop by the user is not a failure: the export returns no failure text, and the tables
    // alone show how far it came.
    ASSERT_FALSE(export_project(*model.project, dsn, 2, status, toolkit).has_value());
    EXPECT_FALSE(sorted_rows(dsn, "Entity").empty());
    EXPECT_TRUE(sorted_rows(dsn, "Queue").empty());
    EXPECT_TRUE(sorted_rows(dsn, "Entity_Use").empty());
    EXPECT_TRUE(sorted_rows(dsn, "Attached_File").empty());
    EXPECT_TRUE(sorted_rows(dsn, "Linkable_CDI").empty());
    EXPECT_EQ(status.operations.back(), "Simulation Info");
}

// Elements without a display record are written with the defaults; none is added to them.
TEST_F(Sim_Export_Test, the_export_adds_no_display_record_to_the_model) {
    Sim_Fixture_Model model;
    Stopping_Status status;
    ASSERT_FALSE(export_project(*model.project, dsn, 2, status, toolkit).has_value());
    // The baseline is taken after the first export, not before it, so ids handed out during that
    // export do not count. The second export of the same model must hand out none.
    const auto after_first = model.project->last_id();
    Stopping_Status again;
    ASSERT_FALSE(export_project(*model.project, dsn, 3, again, toolkit).has_value());
    EXPECT_EQ(model.project->last_id(), after_first);
    auto flows = model.project->list_all_process_flows();
    auto elements = flows->item_at(0)->linkables(false);
    int without_record = 0;
    for (int i = 0; i < elements->count(); ++i) {
        auto* element = static_cast<Qx3_Linkable*>(elements->item_at(i));
        // Passing false asks for an existing record without making one; with true the check itself
        // could add what it looks for.
        without_record += element->linkable_display_info(false) == nullptr ? 1 : 0;
    }
    EXPECT_EQ(without_record, 2) << "only the first use was given a record";
}

// The value must be exactly "true"; "1" or "TRUE" counts as not being in CI.
bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

// The same rows in a PostgreSQL 15 server as in the template copy.
TEST(Sim_Export_Pg, gives_the_same_rows_as_the_template_database) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    // An empty host means that no server runs. In CI that fails the test, so the comparison cannot
    // drop out silently there; elsewhere the test is skipped.
    if (server.host.empty()) {
        if (in_ci()) {
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    Recording_Toolkit toolkit;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Sim Pg Admin", server));
    // The process id keeps test processes that share one server apart. The DROP below clears a
    // database left under the same name, because CREATE DATABASE fails on an existing one.
    const std::string database = "kx_sim_export_" + std::to_string(::getpid());
    {
        ODBC_Class admin("Kx Sim Pg Admin", toolkit);
        ASSERT_EQ(admin.connected(), 1);
        ASSERT_EQ(admin.execute("DROP DATABASE IF EXISTS " + database), 1);
        ASSERT_EQ(admin.execute("CREATE DATABASE " + database), 1);
    }
    odbc_test::Pg_Server target = server;
    target.database = database;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Sim Pg Export", target));
    {
        ODBC_Class schema("Kx Sim Pg Export", toolkit);
        ASSERT_EQ(schema.connected(), 1);
        // The new database lacks the export's tables, which the SQLite copy brings along from the
        // template, so they are created here first.
        for (const std::string& statement : schema_statements()) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
    }
    Scratch_Dir scratch;
    const std::string copy = scratch.file("reference.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, copy));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Sim Pg Reference", copy));
    const Scoped_Env settings("XDG_CONFIG_HOME", scratch.path());

    Sim_Fixture_Model model;
    // One model goes to both databases under the same version, so ids and texts have to agree row
    // by row.
    for (const char* dsn : {"Kx Sim Pg Export", "Kx Sim Pg Reference"}) {
        Stopping_Status status;
        ASSERT_FALSE(export_project(*model.project, dsn, 2, status, toolkit).has_value()) << dsn;
    }
    EXPECT_TRUE(toolkit.asked.empty()) << toolkit.asked.front().text;
    std::vector<std::string> tables = simulation_tables();
    // begin() and end() come from two separate calls, so the function has to return a reference to
    // one and the same vector.
    tables.insert(tables.end(), link_and_display_tables().begin(), link_and_display_tables().end());
    std::size_t compared = 0;
    for (const std::string& table : tables) {
        // Both sides are read sorted, because neither server promises an order for rows.
        const auto rows = sorted_rows("Kx Sim Pg Export", table);
        compared += rows.size();
        EXPECT_EQ(rows, sorted_rows("Kx Sim Pg Reference", table)) << table;
    }
    // Two empty tables would also compare equal. The total of 44 rows proves that the loop had
    // something to compare.
    EXPECT_EQ(compared, 22U + 22U) << "every row of the two reviewed dumps";
}

} // namespace
