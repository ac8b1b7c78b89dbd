/*
 * Runs the attachment writer alone in an export session and compares its two tables with their
 * share of the dump that the full export is checked against.
 */
#include "database/Qx3_ODBC_Attachment_Writer.h"

#include "tests/database/Export_Fixture.h"
#include "tests/database/Sim_Model.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_ODBC_Attachment_Writer, attached_files_match_the_reviewed_dump) {
    const std::vector<std::string> tables = {"Attached_File_in_Project", "Attached_File"};
    Template_Copy copy("Attachment Writer");
    ASSERT_TRUE(copy.made);
    sim_fixture::Sim_Fixture_Model model;
    Stopping_Status status;
    {
        Export_Session session(*model.project, copy.dsn, 2, status);
        Qx3_ODBC_Attachment_Writer attachments(session.ctx);
        attachments.write_attached_files();
        // Committed and closed before the dump, which opens the database file anew.
        ASSERT_TRUE(session.commit());
    }
    EXPECT_EQ(status.operations, (std::vector<std::string>{"Attached File Paths"}));
    EXPECT_EQ(dump_tables(copy.database, tables), golden_rows("sim_export_display.txt", tables));
}

} // namespace
