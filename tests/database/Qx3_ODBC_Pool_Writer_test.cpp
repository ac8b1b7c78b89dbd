/*
 * Runs the pool export steps on a copy of the template database and checks both the rows they
 * leave and the order in which they report their operations. A session ties the project, the data
 * source and a version together; the writers work through its context, and the rows are read back
 * after the commit. The second test makes the status ask for a stop part way through.
 */
#include "database/Qx3_ODBC_Pool_Writer.h"

#include "database/Qx3_ODBC_Element_Writer.h"
#include "tests/database/Export_Fixture.h"

#include <gtest/gtest.h>

namespace {

// The tables only the pool steps fill, in the order the reviewed dump lists them.
const std::vector<std::string>& pool_own_tables() {
    static const std::vector<std::string> tables = {"Process",       "Object_State",
                                                    "OS_Constraint", "Object_Pool_Item",
                                                    "Note_",         "Source",
                                                    "Unknown",       "Property",
                                                    "Data_Type",     "Data_Type_used_in_Proj",
                                                    "Element_Note",  "Element_Source"};
    return tables;
}

// Two versions into one database: Data_Type keeps each type once for both, its project table
// once per version.
TEST(Qx3_ODBC_Pool_Writer, the_pool_steps_write_the_reviewed_rows_of_their_tables) {
    Template_Copy copy("Pool Writer");
    ASSERT_TRUE(copy.made);
    auto project = make_tricky_project();
    ASSERT_NE(project, nullptr);
    // Each version gets a fresh status, so the list of operations compared below covers one export
    // and not both.
    for (const std::int32_t version : {1, 2}) {
        Stopping_Status status;
        Export_Session session(*project, copy.dsn, version, status);
        Qx3_ODBC_Element_Writer elements(session.ctx);
        Qx3_ODBC_Pool_Writer pools(session.ctx, elements);
        pools.write_pools();
        pools.write_note_pool_annotations();
        pools.write_source_pool_annotations();
        ASSERT_TRUE(session.commit());
        EXPECT_EQ(
            status.operations,
            (std::vector<std::string>{"Source Pool", "Note Pool", "Unknown Pool", "Property Pool",
                                      "Fact Pool", "Constraint Pool", "Object Pool", "UOB Pool",
                                      "State Pool", "Element Notes", "Element Sources"}));
    }
    EXPECT_EQ(dump_tables(copy.database, pool_own_tables()),
              golden_rows("tricky_two_versions.txt", pool_own_tables()));
    // No diagram writer runs here, so a row in this table would mean that a pool step wrote
    // outside its own tables.
    EXPECT_TRUE(sorted_rows(copy.dsn, "Scenario_Diagram").empty());
}

// Stop inside one pool: its walk ends and the pools after it are not begun.
TEST(Qx3_ODBC_Pool_Writer, stop_ends_the_pool_walk_and_skips_the_later_pools) {
    Template_Copy copy("Pool Writer");
    ASSERT_TRUE(copy.made);
    auto project = make_tricky_project();
    ASSERT_NE(project, nullptr);
    Stopping_Status status;
    // Set before the export starts, so that the stop falls inside the fourth of the nine pools
    // that write_pools goes through.
    status.stop_during = "Property Pool";
    status.stop_at_count = 2;
    {
        Export_Session session(*project, copy.dsn, 1, status);
        Qx3_ODBC_Element_Writer elements(session.ctx);
        Qx3_ODBC_Pool_Writer pools(session.ctx, elements);
        pools.write_pools();
        ASSERT_TRUE(session.commit());
    }
    EXPECT_EQ(status.operations.back(), "Property Pool");
    // The commit goes through after a stop too, so rows written before it may remain. The check
    // sets an upper bound of three, not an exact count.
    EXPECT_LT(sorted_rows(copy.dsn, "Property").size(), 4U);
    EXPECT_TRUE(sorted_rows(copy.dsn, "Process").empty());
    EXPECT_TRUE(sorted_rows(copy.dsn, "Object_State").empty());
}

} // namespace
