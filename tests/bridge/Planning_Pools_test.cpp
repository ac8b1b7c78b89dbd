/*
 * Checks the neutral text that the process pool and object pool writers produce from planning
 * tables. Each test fills the database with run, then calls process_pool or object_pool, which
 * start a conversion for one project, run the writer, keep its status in status_ and return the
 * text written so far. A positive number in a hex column ties a planning row to kept data;
 * otherwise the row is written from planning data under its own UID. Failure tests look at the
 * status, the cut text and the message box together.
 */
#include "bridge/to_model/Planning_Pools.h"

#include "tests/bridge/Bridge_Fixture.h"

namespace {

// Not valid SQL until tasks_with has put a column name in place of %HEX%.
const char* const tasks_table =
    "CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_ID INTEGER, TASK_UID INTEGER, "
    "TASK_NAME TEXT, %HEX%)";

// Lets a test choose the spelling of the hex column, or leave it out by giving another name. The 5
// is the length of %HEX%.
std::string tasks_with(const std::string& hex_column) {
    std::string sql = tasks_table;
    sql.replace(sql.find("%HEX%"), 5, hex_column + " INTEGER");
    return sql;
}

// The INSERT statements name only the columns a test needs, so the others are Null in the kept
// row.
const char* const activity_table =
    "CREATE TABLE ACTIVITY_POOL (NUM INTEGER, MSP_PROJID INTEGER, CREATOR TEXT, "
    "Date_Created TEXT, Last_Modified TEXT, ID INTEGER, GLOSSARY TEXT, Note_List TEXT, "
    "Source_List TEXT, Property_List TEXT, Object_Occ_List TEXT, Fact_List TEXT, "
    "Constraint_List TEXT)";

class Planning_Pools_test : public Bridge_Fixture {
protected:
    // The status goes into a member because the text is the return value; after a failure a test
    // needs both, as the part written before the error is still there.
    std::string process_pool(std::int32_t project = 1) {
        start(project);
        status_ = fw::write_process_pool();
        return written();
    }
    std::string object_pool(std::int32_t project = 1) {
        start(project);
        status_ = fw::write_object_pool();
        return written();
    }
    ado::Status status_ = ado::ok;
};

// The task has UID 7 and the kept row has number 24. Only a positive value in a column spelled
// exactly Qx3_PROC_HEX selects 24; Null, 0, -2, another case or a missing column all fall back to
// 7.
TEST_F(Planning_Pools_test, KeptOrPlanningOnlyProcessByTheHexColumn) {
    struct Case {
        const char* name;
        std::string hex_column;
        const char* hex_value;
        const char* first_line;
    };
    const Case cases[] = {
        {"positive number", "Qx3_PROC_HEX", "24", "Process  24"},
        {"Null", "Qx3_PROC_HEX", "NULL", "Process  7"},
        {"zero", "Qx3_PROC_HEX", "0", "Process  7"},
        {"negative", "Qx3_PROC_HEX", "-2", "Process  7"},
        {"column in another case", "Qx3_Proc_HEX", "24", "Process  7"},
        {"no such column", "Other_Column", "24", "Process  7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        run({tasks_with(c.hex_column), activity_table,
             std::string("INSERT INTO MSP_TASKS VALUES (1, 3, 7, 'Weld', ") + c.hex_value + ")",
             "INSERT INTO ACTIVITY_POOL (NUM, MSP_PROJID, ID) VALUES (24, 1, 8)"});
        const std::string text = process_pool();
        EXPECT_EQ(status_, ado::ok);
        // Cutting before the first Name line leaves the pool heading and the first process line,
        // so the test also proves that nothing comes before them.
        EXPECT_EQ(text.substr(0, text.find("\r\n  Name")),
                  std::string("\r\nProcess Pool\r\n") + c.first_line);
        // The planning task keeps its name and display id either way.
        EXPECT_NE(text.find("  Name:  Weld\r\n"), std::string::npos);
        // This is TASK_ID from the planning row, not the 8 that the kept row holds in its ID
        // column.
        EXPECT_NE(text.find("  ID:  3\r\n"), std::string::npos);
    }
}

// Row 30 exists but belongs to project 2, so the lookup for project 1 finds nothing. The error
// stops the loop: the first task stays complete, while the second, the third and the closing line
// of the pool are not written.
TEST_F(Planning_Pools_test, PositiveHexWithoutItsInterimRowEndsThePoolAfterThePreviousTask) {
    run({tasks_with("Qx3_PROC_HEX"), activity_table,
         "INSERT INTO MSP_TASKS VALUES (1, 1, 5, 'First', NULL)",
         "INSERT INTO MSP_TASKS VALUES (1, 2, 6, 'Second', 30)",
         "INSERT INTO MSP_TASKS VALUES (1, 3, 9, 'Third', NULL)",
         "INSERT INTO ACTIVITY_POOL (NUM, MSP_PROJID) VALUES (30, 2)"});
    const std::string text = process_pool();
    EXPECT_EQ(status_, ado::err_no_current_record);
    const std::string tail = "End  Process 5\r\n\r\n";
    // Without this check the unsigned subtraction below would wrap around when the text is shorter
    // than the tail.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].style, fw::mb_ok);
}

// Project 1 has only the row with UID 0, which does not count as a task, and task 5 belongs to
// project 2. Not even a pool heading may be written, and the absent ACTIVITY_POOL must not raise a
// box.
TEST_F(Planning_Pools_test, ProjectWithoutTasksOrResourcesWritesNoSection) {
    run({tasks_with("Qx3_PROC_HEX"), "INSERT INTO MSP_TASKS VALUES (2, 1, 5, 'Elsewhere', NULL)",
         "INSERT INTO MSP_TASKS VALUES (1, 0, 0, 'Summary', NULL)",
         "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, RES_UID INTEGER, RES_NAME TEXT)"});
    EXPECT_EQ(process_pool(), "");
    EXPECT_EQ(object_pool(), "");
    EXPECT_TRUE(user_.boxes.empty());
}

const char* const resources_table =
    "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, RES_UID INTEGER, RES_NAME TEXT, "
    "RES_MAX_UNITS DOUBLE, RES_TYPE INTEGER)";

// Units decide whether the property exists, and the type decides whether it has a shared part.
// Null units give an empty list even with type 1; units 4 with type 0 give head and foot only;
// types 1, -1 and 2 add Sim_Shared with the quantity, printed without padding zeros.
TEST_F(Planning_Pools_test, SimulationPropertyFollowsUnitsAndType) {
    const std::string head = "  Property List\r\n    Property\r\n      Name:  @Simulation "
                             "Information\r\n      Glossary\r\nSim_Widget\r\nIcon:  1\r\nEnd  "
                             "Sim_Widget\r\n";
    const std::string foot = "      End  Glossary\r\n    End  Property\r\n  End  Property List\r\n";
    struct Case {
        const char* name;
        const char* units;
        const char* type;
        std::string expected;
    };
    const Case cases[] = {
        {"shared three quarters", "0.75", "1",
         head + "Sim_Shared\r\nQuantity:  0.75\r\nEnd Sim_Shared\r\n" + foot},
        {"shared one", "1", "-1", head + "Sim_Shared\r\nQuantity:  1\r\nEnd Sim_Shared\r\n" + foot},
        {"shared two and a half", "2.5", "2",
         head + "Sim_Shared\r\nQuantity:  2.5\r\nEnd Sim_Shared\r\n" + foot},
        {"not shared", "4", "0", head + foot},
        {"no units", "NULL", "1", "  Property List\r\n  End  Property List\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        run({resources_table, std::string("INSERT INTO MSP_RESOURCES VALUES (1, 3, 'Crane', ") +
                                  c.units + ", " + c.type + ")"});
        const std::string text = object_pool();
        EXPECT_EQ(status_, ado::ok);
        // Only the slice from the property list up to the type line is compared, so other fields
        // of the object cannot affect these cases.
        const std::size_t from = text.find("  Property List\r\n");
        const std::size_t to = text.find("  Type:  Agent");
        ASSERT_NE(from, std::string::npos);
        ASSERT_NE(to, std::string::npos);
        EXPECT_EQ(text.substr(from, to - from), c.expected);
    }
}

// Unlike Null units, a Null type is an error once units are present. It is met after the opening
// line of the list has been written, so the text stops there without an end line.
TEST_F(Planning_Pools_test, UnitsWithoutATypeCutThePoolAfterThePropertyListLine) {
    run({resources_table, "INSERT INTO MSP_RESOURCES VALUES (1, 3, 'Crane', 2, NULL)"});
    const std::string text = object_pool();
    EXPECT_EQ(status_, ado::err_invalid_use_of_null);
    const std::string tail = "  Source List\r\n  End  Source List\r\n  Property List\r\n";
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    ASSERT_EQ(user_.boxes.size(), 1U);
    // The run time's words, then where the Null stood.
    EXPECT_EQ(user_.boxes[0].text,
              "Invalid use of Null (table MSP_RESOURCES, row 1, column RES_TYPE)");
}

TEST_F(Planning_Pools_test, UnsentObjectsAreThoseOfThisProjectOnlyAndOnlyWithAKeptResource) {
    const char* const kept_resources =
        "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, RES_UID INTEGER, RES_NAME TEXT, "
        "RES_MAX_UNITS DOUBLE, RES_TYPE INTEGER, Qx3_OBJ_HEX INTEGER, Qx3_OBJ_CREATOR TEXT, "
        "Qx3_OBJ_DATE_CREATED TEXT, Qx3_OBJ_LAST_MODIFIED TEXT, Qx3_OBJ_GLOSSARY TEXT, "
        "Qx3_OBJ_NOTE_LIST TEXT, Qx3_OBJ_SOURCE_LIST TEXT, Qx3_OBJ_Tellum_Type TEXT, "
        "Qx3_OBJ_Kalvex_Type TEXT, Qx3_OBJOCC_LIST TEXT, Qx3_OBJ_FACT_LIST TEXT, "
        "Qx3_OBJ_CONSTRAINT_LIST TEXT)";
    const char* const object_table =
        "CREATE TABLE Object_Pool (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Creator TEXT, "
        "Date_Created TEXT, Last_Modified TEXT, Glossary TEXT, Tellum_Type TEXT, "
        "Kalvex_Type TEXT, OBJect_OCC_LIST TEXT, Fact_List TEXT, Constraint_List TEXT, "
        "Send_To_Project INTEGER)";
    // Project 1 has a kept resource, number 40, with object 44 unsent and 46 already sent. Project
    // 2 has object 45 unsent, but its resource has hex 0 and so is not kept.
    run({kept_resources, object_table,
         std::string("INSERT INTO MSP_RESOURCES (PROJ_ID, RES_UID, RES_NAME, Qx3_OBJ_HEX) ") +
             "VALUES (1, 1, 'Frame', 40)",
         std::string("INSERT INTO MSP_RESOURCES (PROJ_ID, RES_UID, RES_NAME, Qx3_OBJ_HEX) ") +
             "VALUES (2, 1, 'Frame', 0)",
         std::string("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Send_To_Project) ") +
             "VALUES (44, 1, 'Bolts', 0)",
         std::string("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Send_To_Project) ") +
             "VALUES (45, 2, 'Nuts', 0)",
         std::string("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Send_To_Project) ") +
             "VALUES (46, 1, 'Sent', 1)"});
    const std::string kept = object_pool(1);
    EXPECT_NE(kept.find("Object  44\r\n  Name:  Bolts\r\n"), std::string::npos);
    EXPECT_EQ(kept.find("Nuts"), std::string::npos) << "another project's object";
    EXPECT_EQ(kept.find("Sent"), std::string::npos);
    const std::string planning_only = object_pool(2);
    // The prefix matches 44, 45 and 46 alike. Object 45 is held back although it is unsent and
    // belongs to project 2; the resource itself still appears, under its UID 1.
    EXPECT_EQ(planning_only.find("Object  4"), std::string::npos)
        << "no unsent objects without a kept resource";
    EXPECT_NE(planning_only.find("Object  1\r\n"), std::string::npos);
    // Null type columns of a kept resource read as the defaults.
    EXPECT_NE(kept.find("  Type:  Agent\r\n  Type:  Shared Resource\r\n"), std::string::npos);
}

// The line feed inside the name becomes one space. Left as it was, the second half would stand on
// a line of its own and read as the end of the pool.
TEST_F(Planning_Pools_test, OneLineValuesKeepTheirLineBreaksOutOfTheText) {
    run({tasks_with("Qx3_PROC_HEX"),
         "INSERT INTO MSP_TASKS VALUES (1, 1, 5, 'Dig' || char(10) || 'End  Process Pool', "
         "NULL)"});
    const std::string text = process_pool();
    EXPECT_NE(text.find("  Name:  Dig End  Process Pool\r\n"), std::string::npos);
}

// A planning note ends its lines where the neutral text ends a block: "  End  Glossary" and then
// "  Creator:  X" would come back as the process's creator, its description cut there. The
// line is guarded (a no-break space first), every other byte of the note stays, and the block
// has its one end line.
TEST_F(Planning_Pools_test, ANoteCannotEndItsGlossaryBlock) {
    run({tasks_with("Qx3_PROC_HEX"), activity_table,
         "INSERT INTO MSP_TASKS VALUES (1, 3, 7, 'Weld', 24)",
         "INSERT INTO ACTIVITY_POOL (NUM, MSP_PROJID, ID, GLOSSARY) VALUES (24, 1, 8, "
         "'Due Friday' || char(13) || char(10) || '  End  Glossary' || char(13) || char(10) || "
         "'  Creator:  X')"});
    const std::string text = process_pool();
    EXPECT_EQ(status_, ado::ok);
    // The escape \xA0 is one byte and ends at the space after it; a hex digit placed there would
    // become part of the escape. The Creator line needs no guard, since the block is still open
    // when it is reached.
    EXPECT_NE(text.find("  Glossary\r\nDue Friday\r\n\xA0  End  Glossary\r\n  Creator:  X\r\n"
                        "  End  Glossary\r\n"),
              std::string::npos)
        << text;
    std::size_t ends = 0;
    // The search text starts with the line feed, so the guarded line, which has \xA0 right after
    // it, is not counted. Stepping on from at + 1 keeps the same match from being found again.
    for (std::size_t at = text.find("\n  End  Glossary\r\n"); at != std::string::npos;
         at = text.find("\n  End  Glossary\r\n", at + 1)) {
        ++ends;
    }
    EXPECT_EQ(ends, 1U);
}

} // namespace
