/*
 * Exports the simulation data of a model as version 2 and compares the simulation tables with a
 * stored dump, then checks the counts the session context keeps.
 */
#include "database/Qx3_ODBC_Sim_Writer.h"

#include "tests/database/Export_Fixture.h"
#include "tests/database/Sim_Model.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_ODBC_Sim_Writer, simulation_rows_match_the_reviewed_dump) {
    Template_Copy copy("Sim Writer");
    ASSERT_TRUE(copy.made);
    sim_fixture::Sim_Fixture_Model model;
    Stopping_Status status;
    Export_Session session(*model.project, copy.dsn, 2, status);
    Qx3_ODBC_Sim_Writer simulation(session.ctx);
    simulation.write_simulation_info();
    ASSERT_TRUE(session.commit());
    // The streamed front() is evaluated only when the check fails, which is when the list has an
    // entry to show.
    EXPECT_TRUE(session.toolkit.asked.empty()) << session.toolkit.asked.front().text;
    EXPECT_EQ(dump_tables(copy.database, simulation_tables()),
              golden_rows("sim_export_simulation.txt", simulation_tables()));
    // No import reads these tables back: each object and use that got a row is named.
    EXPECT_GT(session.ctx.unkept().simulation_objects, 0);
    EXPECT_GT(session.ctx.unkept().simulation_uses, 0);
}

} // namespace
