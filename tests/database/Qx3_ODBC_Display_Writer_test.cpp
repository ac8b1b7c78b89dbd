#include "database/Qx3_ODBC_Display_Writer.h"

#include "tests/database/Export_Fixture.h"
#include "tests/database/Sim_Model.h"

#include <gtest/gtest.h>

namespace {

void write_display(Qx3_Project& project, const std::string& dsn, Stopping_Status& status) {
    Export_Session session(project, dsn, 2, status);
    Qx3_ODBC_Display_Writer display(session.ctx);
    display.write_display_info();
    EXPECT_TRUE(session.commit());
}

// Styles with their defaults where an element has no display record, lanes, and the layout
// position each element's row gets after its diagram's rows.
TEST(Qx3_ODBC_Display_Writer, display_rows_match_the_reviewed_dump) {
    const std::vector<std::string> tables = {"Linkable_CDI", "Link_CDI", "Swim_Lane_CDI",
                                             "Swim_Lane_Vert_CDI"};
    Template_Copy copy("Display Writer");
    ASSERT_TRUE(copy.made);
    sim_fixture::Sim_Fixture_Model model;
    Stopping_Status status;
    write_display(*model.project, copy.dsn, status);
    EXPECT_EQ(status.operations, (std::vector<std::string>{"Custom Display Info"}));
    EXPECT_EQ(dump_tables(copy.database, tables), golden_rows("sim_export_display.txt", tables));
}

// Stop during the display step: the diagram being written still gets its layout updates; the
// diagrams after it get nothing.
TEST(Qx3_ODBC_Display_Writer, stop_during_the_display_step_finishes_the_layout_of_the_diagram) {
    Template_Copy copy("Display Writer");
    ASSERT_TRUE(copy.made);
    sim_fixture::Sim_Fixture_Model model;
    Stopping_Status status;
    status.stop_during = "Custom Display Info";
    status.stop_at_count = 2; // after the first element row of the first flow
    write_display(*model.project, copy.dsn, status);
    const auto rows = sorted_rows(copy.dsn, "Linkable_CDI");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_NE(rows[0].substr(rows[0].size() - 4), "||") << "its router row was set: " << rows[0];
    EXPECT_TRUE(sorted_rows(copy.dsn, "Swim_Lane_CDI").empty());
}

} // namespace
