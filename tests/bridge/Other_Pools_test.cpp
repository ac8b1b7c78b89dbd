/*
 * Checks the neutral text that the writer of the state, fact, property, constraint, note, source
 * and unknown pools makes from an interim database. Each test seeds tables with run(), sets
 * project 1 with start(1), calls the writer on the shared conversion state's connection and
 * compares what written() returns. The cases turn on which tables exist, which project their rows
 * belong to, and whether a pool's body is NULL or empty.
 */
#include "bridge/to_model/Other_Pools.h"

#include "tests/bridge/Bridge_Fixture.h"

namespace {

// The table name is left open so that a test can create a near miss of Misc. Inserts without a
// column list rely on this column order.
const char* const misc_table =
    "CREATE TABLE %NAME% (MSP_PROJID INTEGER, State_Pool TEXT, Property_Pool TEXT, "
    "Constraint_Pool TEXT, Note_Pool TEXT, Source_Pool TEXT, Unknown_Pool TEXT)";
const char* const fact_table =
    "CREATE TABLE Fact_Pool (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Creator TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, Glossary TEXT, Note_List TEXT, Source_List TEXT, "
    "Property_List TEXT)";

std::string misc_named(const std::string& name) {
    std::string sql = misc_table;
    sql.replace(sql.find("%NAME%"), 6, name);
    return sql;
}

class Other_Pools_test : public Bridge_Fixture {
protected:
    std::string other_pools() {
        start(1);
        // The status is kept in the field because the return value carries the text; tests read
        // status_ only after this call.
        status_ = fw::write_other_pools(fw::conversion_state().connection);
        return written();
    }
    ado::Status status_ = ado::ok;
};

// Layout when there is no Misc table: it starts directly with State Pool, whereas with Misc an
// empty line comes first.
const std::string empty_pools = crlf({"State Pool",
                                      "End  State Pool",
                                      "",
                                      "Fact Pool",
                                      "End  Fact Pool",
                                      "",
                                      "Property Pool",
                                      "End  Property Pool",
                                      "",
                                      "Constraint Pool",
                                      "End  Constraint Pool",
                                      "",
                                      "Note Pool",
                                      "End  Note Pool",
                                      "",
                                      "Source Pool",
                                      "End  Source Pool",
                                      "",
                                      "Unknown Pool",
                                      "End  Unknown Pool",
                                      "",
                                      ""});

TEST_F(Other_Pools_test, WithoutATableNamedExactlyMiscAllPoolsAreEmpty) {
    for (const char* name : {"Other", "MISC"}) {
        SCOPED_TRACE(name);
        // Both rounds create Fact_Pool, so the database is emptied first; otherwise the second
        // CREATE TABLE would meet the first round's table.
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        run({misc_named(name), fact_table,
             std::string("INSERT INTO ") + name + " (MSP_PROJID, State_Pool) VALUES (1, 'x')",
             "INSERT INTO Fact_Pool (Num, Msp_ProjID) VALUES (54, 1)"});
        // Fact 54 belongs to project 1 and is still left out: without Misc the facts are not
        // written either.
        EXPECT_EQ(other_pools(), empty_pools);
        EXPECT_EQ(status_, ado::ok);
    }
}

TEST_F(Other_Pools_test, MiscWithoutTheProjectsRowStillReadsTheFacts) {
    run({misc_named("Misc"), fact_table,
         "INSERT INTO Misc (MSP_PROJID, State_Pool) VALUES (2, 'other project')",
         "INSERT INTO Fact_Pool (Num, Msp_ProjID, Name) VALUES (54, 1, 'Choose')"});
    const std::string text = other_pools();
    EXPECT_EQ(status_, ado::ok);
    // Also proves that the fact was written: if "Fact  54" were absent, substr would return the
    // whole text and the comparison would fail.
    EXPECT_EQ(text.substr(0, text.find("Fact  54")),
              crlf({"", "State Pool", "End  State Pool", "", "", "", "Fact Pool"}));
    EXPECT_EQ(text.find("other project"), std::string::npos);
    const std::string tail = crlf({"Unknown Pool", "End  Unknown Pool", "", "", "", ""});
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(Other_Pools_test, NullBodiesWriteNoLineEmptyOnesAnEmptyLine) {
    // In column order: State_Pool is NULL, Property_Pool is empty, and Constraint_Pool is "c" with
    // its own line end, which shows as "c" followed by an empty line.
    run({misc_named("Misc"), fact_table,
         "INSERT INTO Misc VALUES (1, NULL, '', 'c' || char(13) || char(10), NULL, NULL, NULL)",
         "INSERT INTO Misc VALUES (1, 'second row', 'x', 'x', 'x', 'x', 'x')"});
    const std::string text = other_pools();
    EXPECT_NE(text.find(crlf({"", "State Pool", "End  State Pool"})), std::string::npos);
    EXPECT_NE(text.find(crlf({"Property Pool", "", "End  Property Pool"})), std::string::npos);
    EXPECT_NE(text.find(crlf({"Constraint Pool", "c", "", "End  Constraint Pool"})),
              std::string::npos);
    EXPECT_EQ(text.find("second row"), std::string::npos) << "the first row is used";
}

TEST_F(Other_Pools_test, MissingFactTableCutsTheSectionAfterTheStatePool) {
    run({misc_named("Misc"), "INSERT INTO Misc (MSP_PROJID, State_Pool) VALUES (1, 'S')"});
    const std::string text = other_pools();
    EXPECT_EQ(status_, ado::err_database);
    // The state pool is already written when the fact table turns out to be missing, so it stays
    // in the text, and no later pool follows.
    EXPECT_EQ(text, crlf({"", "State Pool", "S", "End  State Pool", "", ""}));
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_NE(user_.boxes[0].text.find("Fact_Pool"), std::string::npos);
}

TEST_F(Other_Pools_test, FactPoolWithoutRowsOfTheProject) {
    // The only fact belongs to project 2, so project 1 gets just the heading and end lines. No
    // Misc table is needed when the fact writer is called directly.
    run({fact_table, "INSERT INTO Fact_Pool (Num, Msp_ProjID) VALUES (54, 2)"});
    start(1);
    ASSERT_EQ(fw::write_fact_pool(fw::conversion_state().connection), ado::ok);
    EXPECT_EQ(written(), crlf({"", "Fact Pool", "End  Fact Pool", ""}));
    EXPECT_TRUE(user_.boxes.empty()) << "the fact pool writer shows nothing itself";
}

} // namespace
