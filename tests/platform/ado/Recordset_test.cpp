/*
 * Exercises a record set against a small table: moving, reading fields, changing, adding and
 * deleting rows, and opening queries with bound values. Static sets are used where the rows should
 * stay as first read, dynamic ones where changes made elsewhere must show. Writes are checked in
 * the file with the sqlite3 program or through a second set. Calls that return a status are
 * compared with the exact error; calls that return none, such as Eof, are checked through what the
 * set reports later.
 */
#include "platform/ado/Recordset.h"

#include "platform/ado/Command.h"
#include "platform/ado/Db_Fault.h"
#include "tests/platform/ado/Ado_Fixture.h"

#include <clocale>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using ado::Variant;

// Starts each test with three rows whose order of insertion (30, 10, 20) differs from the order of
// their Uid, so a test can tell the two apart. The columns other than Uid and Name are left Null.
class Recordset_test : public Ado_Fixture {
protected:
    void SetUp() override {
        // The base class opens the connection that run() needs, so it goes first.
        Ado_Fixture::SetUp();
        run({"CREATE TABLE Task (Uid INTEGER, Name TEXT, Units DOUBLE, Small SMALLINT, Flag BIT, "
             "Data BLOB, Stamp DATETIME)",
             "INSERT INTO Task (Uid, Name) VALUES (30, 'third')",
             "INSERT INTO Task (Uid, Name) VALUES (10, 'first')",
             "INSERT INTO Task (Uid, Name) VALUES (20, 'second')"});
    }

    // Collects names from the current row on, not from the first, and leaves the set at its end; a
    // second call without a move gives an empty list. It uses EXPECT because ASSERT cannot stand
    // in a function that returns a value.
    std::vector<std::string> names_in_order(ado::Recordset& set) {
        std::vector<std::string> names;
        while (!set.Eof()) {
            Variant name;
            EXPECT_EQ(set.get("Name", name), ado::ok);
            names.push_back(name.text_or_empty());
            EXPECT_EQ(set.MoveNext(), ado::ok);
        }
        return names;
    }
};

TEST_F(Recordset_test, StaticSetKnowsItsCountAndRefusesMovesPastEitherEnd) {
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Task", connection_, ado::adOpenStatic), ado::ok);
    EXPECT_EQ(set.RecordCount(), 3);
    EXPECT_FALSE(set.Eof());
    EXPECT_FALSE(set.Bof());
    // Stepping back from the first row succeeds and leaves the set before it. Only the next step
    // back is an error, and in between there is no row to read.
    EXPECT_EQ(set.MovePrevious(), ado::ok);
    EXPECT_TRUE(set.Bof());
    EXPECT_EQ(set.MovePrevious(), ado::err_no_current_record);
    Variant value;
    EXPECT_EQ(set.get("Name", value), ado::err_no_current_record);
    ASSERT_EQ(set.MoveLast(), ado::ok);
    // The end works the same way: the step past the last row succeeds, the one after it fails.
    EXPECT_EQ(set.MoveNext(), ado::ok);
    EXPECT_TRUE(set.Eof());
    EXPECT_EQ(set.MoveNext(), ado::err_no_current_record);
    // Reading by position is refused like reading by name, and the global error holds the same
    // number as the status returned.
    EXPECT_EQ(set.get(0, value), ado::err_no_current_record);
    EXPECT_EQ(ado::err().number, ado::err_no_current_record);
    EXPECT_FALSE(ado::err().description.empty());
}

TEST_F(Recordset_test, EmptyResultIsAtBothEnds) {
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Task WHERE Uid > 100", connection_, ado::adOpenStatic),
              ado::ok);
    EXPECT_EQ(set.RecordCount(), 0);
    EXPECT_TRUE(set.Eof());
    EXPECT_TRUE(set.Bof());
    // With no rows even a move to the first one fails, so a caller has to look at Eof first.
    EXPECT_EQ(set.MoveFirst(), ado::err_no_current_record);
    // Opened without naming a cursor type. Such a set answers -1 for its count although the table
    // has three rows, so -1 means unknown and not empty.
    ado::Recordset forward;
    ASSERT_EQ(forward.Open("SELECT * FROM Task", connection_), ado::ok);
    EXPECT_EQ(forward.RecordCount(), -1);
}

TEST_F(Recordset_test, FieldsByNameIgnoreCaseAndByPosition) {
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Task", connection_, ado::adOpenStatic), ado::ok);
    // The seven columns have positions 0 to 6, so 7, asked for below, is the first one out of
    // range.
    ASSERT_EQ(set.field_count(), 7);
    EXPECT_EQ(set.field_name(1), "Name");
    Variant by_name;
    Variant by_position;
    ASSERT_EQ(set.get("nAME", by_name), ado::ok);
    ASSERT_EQ(set.get(1, by_position), ado::ok);
    // The first row is the one inserted first, with Uid 30, not the one with the lowest Uid.
    EXPECT_EQ(by_name, Variant("third"));
    EXPECT_EQ(by_position, by_name);
    EXPECT_EQ(set.get("Missing", by_name), ado::err_item_not_found);
    EXPECT_NE(ado::err().description.find("Missing"), std::string::npos);
    EXPECT_EQ(set.get(7, by_name), ado::err_item_not_found);
}

// The programs run under the user's locale (Qt sets the C library's from the environment);
// in Turkish "I" does not lower to "i", and a column's name must still be found.
TEST_F(Recordset_test, FieldNamesMatchInAnyCaseUnderATurkishLocale) {
    // Copied into a string, because the pointer setlocale returns may no longer hold the old name
    // after the next call.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "tr_TR.UTF-8") == nullptr) {
        // On the build server a missing locale fails the test, so that the check cannot silently
        // drop out; elsewhere the test is skipped.
        if (const char* ci = std::getenv("CI"); ci != nullptr && std::string(ci) == "true") {
            FAIL() << "the tr_TR.UTF-8 locale is not installed";
        }
        GTEST_SKIP() << "the tr_TR.UTF-8 locale is not installed";
    }
    ado::Recordset set;
    // Both results are stored and checked only after the old locale is back. An ASSERT that failed
    // here would leave the test with the Turkish locale still set for those that follow. The alias
    // and the name asked for differ in the case of letters that include the I.
    const ado::Status opened =
        set.Open("SELECT Name AS Qx3_SCENARIO_HEX FROM Task", connection_, ado::adOpenStatic);
    Variant value;
    const ado::Status found = set.get("Qx3_Scenario_HEX", value);
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_EQ(opened, ado::ok);
    EXPECT_EQ(found, ado::ok);
    EXPECT_EQ(value, Variant("third"));
}

TEST_F(Recordset_test, NullReadsAsNullAndFailsAsText) {
    ado::Recordset set;
    // The rows were inserted without Units, so the value is Null. The error text below says row 1
    // for the row inserted first, whose Uid is 30.
    ASSERT_EQ(set.Open("SELECT Units FROM Task", connection_, ado::adOpenStatic), ado::ok);
    Variant units;
    ASSERT_EQ(set.get("Units", units), ado::ok);
    EXPECT_TRUE(units.is_null());
    std::string text;
    EXPECT_EQ(units.to_text(text), ado::err_invalid_use_of_null);
    // The run time's words, then where the Null stood: the table, the row's key, the column.
    EXPECT_EQ(ado::err().description, "Invalid use of Null (table Task, row 1, column Units)");
    // The same Null that to_text refuses becomes an empty text here, for callers that need no
    // difference.
    EXPECT_EQ(units.text_or_empty(), "");
}

TEST_F(Recordset_test, RowsComeInTheOrderTheyWereAddedAlsoWithAnIndex) {
    // With this index SQLite may find the rows for "Uid > 0" by walking the index, which would
    // give 10, 20, 30. The set must still give them as they were added: 30, 10, 20.
    run({"CREATE INDEX Task_Uid ON Task (Uid)"});
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM [Task] WHERE Uid > 0", connection_, ado::adOpenStatic),
              ado::ok);
    EXPECT_EQ(names_in_order(set), (std::vector<std::string>{"third", "first", "second"}));
    ado::Recordset ordered;
    // An ORDER BY in the query takes precedence over the order of insertion.
    ASSERT_EQ(ordered.Open("SELECT * FROM Task ORDER BY Uid", connection_, ado::adOpenStatic),
              ado::ok);
    EXPECT_EQ(names_in_order(ordered), (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(Recordset_test, UpdateWritesOnlyTheFieldsThatChanged) {
    ado::Recordset set;
    // The set reads Units as Null here, before the other write below.
    ASSERT_EQ(set.Open("SELECT * FROM Task WHERE Uid = 10", connection_, ado::adOpenDynamic,
                       ado::adLockOptimistic),
              ado::ok);
    ASSERT_FALSE(set.Eof());
    // Another writer changes a column the set has already read.
    run({"UPDATE Task SET Units = 0.75 WHERE Uid = 10"});
    // If Update wrote back the whole row, it would put the old Null over the 0.75, and sqlite3
    // would print "renamed|" with nothing after it.
    ASSERT_EQ(set.set("Name", Variant("renamed")), ado::ok);
    ASSERT_EQ(set.Update(), ado::ok);
    EXPECT_EQ(sqlite3_says("SELECT Name, Units FROM Task WHERE Uid = 10"), "renamed|0.75\n");
    Variant units;
    // After Update the set gives the 0.75 written by the other statement, so it does not go on
    // showing the Null it read at first.
    ASSERT_EQ(set.get("Units", units), ado::ok);
    EXPECT_EQ(units, Variant(0.75));
}

TEST_F(Recordset_test, DeleteRemovesTheRowAndMoveNextGoesOn) {
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Task", connection_, ado::adOpenStatic, ado::adLockOptimistic),
              ado::ok);
    // Moves from "third" to "first", the middle row in order of insertion, so that there are rows
    // on both sides of the deleted one.
    ASSERT_EQ(set.MoveNext(), ado::ok);
    ASSERT_EQ(set.Delete(), ado::ok);
    Variant name;
    // The set stays at the place of the deleted row, where nothing can be read, until MoveNext
    // takes it to "second". No row is skipped.
    EXPECT_EQ(set.get("Name", name), ado::err_no_current_record);
    ASSERT_EQ(set.MoveNext(), ado::ok);
    ASSERT_EQ(set.get("Name", name), ado::ok);
    EXPECT_EQ(name, Variant("second"));
    EXPECT_EQ(set.RecordCount(), 2);
    EXPECT_EQ(sqlite3_says("SELECT Name FROM Task"), "third\nsecond\n");
    // Deleting every row from the first on, as a table is emptied.
    ASSERT_EQ(set.MoveFirst(), ado::ok);
    // Delete does not move on by itself, so each round needs its MoveNext. After the last row is
    // deleted that move still succeeds and brings the set to its end.
    while (!set.Eof()) {
        ASSERT_EQ(set.Delete(), ado::ok);
        ASSERT_EQ(set.MoveNext(), ado::ok);
    }
    EXPECT_EQ(sqlite3_says("SELECT count(*) FROM Task"), "0\n");
}

TEST_F(Recordset_test, DynamicSetSeesRowsAddedThroughAnotherSet) {
    ado::Recordset reader;
    ASSERT_EQ(reader.Open("SELECT * FROM Task WHERE Uid > 0", connection_, ado::adOpenDynamic,
                          ado::adLockOptimistic),
              ado::ok);
    // Asking for the count makes the reader take in its three rows before the fourth is added.
    ASSERT_EQ(reader.RecordCount(), 3);
    // The reader now stands on "first", the second row by insertion.
    ASSERT_EQ(reader.MoveNext(), ado::ok);

    ado::Recordset writer;
    ASSERT_EQ(
        writer.Open("SELECT * FROM Task", connection_, ado::adOpenDynamic, ado::adLockOptimistic),
        ado::ok);
    const std::vector<std::string> names = {"Uid", "Name"};
    const std::vector<Variant> values = {Variant(std::int32_t{40}), Variant("fourth")};
    // With names and values given, AddNew stores the row at once: the reader counts it below with
    // no Update in between.
    ASSERT_EQ(writer.AddNew(names, values), ado::ok);

    EXPECT_EQ(reader.RecordCount(), 4);
    Variant name;
    ASSERT_EQ(reader.get("Name", name), ado::ok);
    EXPECT_EQ(name, Variant("first")) << "the current row stays where it was";
    // The list starts at the reader's current row, so "third", which lies before it, is missing,
    // and the new row comes last.
    EXPECT_EQ(names_in_order(reader), (std::vector<std::string>{"first", "second", "fourth"}));

    ado::Recordset fixed;
    ASSERT_EQ(fixed.Open("SELECT * FROM Task", connection_, ado::adOpenStatic), ado::ok);
    EXPECT_EQ(fixed.RecordCount(), 4);
}

TEST_F(Recordset_test, OrderedDynamicSetKeepsItsPlaceWhenReadAgain) {
    ado::Recordset ordered;
    // Ordered by Uid, the rows come in the insertion order 2, 3, 1. A set that looked for its
    // place by going to the next higher row key would miss "third" after "second".
    ASSERT_EQ(ordered.Open("SELECT * FROM Task ORDER BY Uid", connection_, ado::adOpenDynamic,
                           ado::adLockOptimistic),
              ado::ok);
    std::vector<std::string> names;
    while (!ordered.Eof()) {
        Variant name;
        ASSERT_EQ(ordered.get("Name", name), ado::ok);
        names.push_back(name.text_or_empty());
        // A statement of the connection makes the set read its rows again at the next move.
        ado::Command touch;
        // Changes only Units, so neither the order nor the number of rows changes; the set still
        // has to read again and find its place.
        touch.ActiveConnection = connection_;
        touch.CommandText = "UPDATE Task SET Units = 1 WHERE Uid = 30";
        ASSERT_EQ(touch.Execute(), ado::ok);
        ASSERT_EQ(ordered.MoveNext(), ado::ok);
        // A set that fell back to an earlier row would never reach its end. A fourth name stops
        // the loop.
        ASSERT_LE(names.size(), 3U) << "the walk went back";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third"}));
}

// A command marks changed the one table it plainly writes: a dynamic set of that table reads
// its rows again, one of another table keeps them; a text whose written table is not plain to
// see marks every table changed.
TEST_F(Recordset_test, CommandsMakeDynamicSetsOfTheirTableReadAgain) {
    run({"CREATE TABLE Other (Name TEXT)", "INSERT INTO Other (Name) VALUES ('kept')"});
    const auto execute = [this](const std::string& sql) {
        ado::Command command;
        command.ActiveConnection = connection_;
        command.CommandText = sql;
        ASSERT_EQ(command.Execute(), ado::ok) << sql;
    };
    // The two flags tell whether the open set on Task and the one on Other should show new rows
    // after the statement.
    struct Case {
        const char* sql;
        bool task_read_again;
        bool other_read_again;
    };
    // The statements with WHERE 0 change no row, so what is marked changed must follow from the
    // text and not from the number of rows affected. The plain forms vary in case and in the
    // quoting of the table name.
    const Case cases[] = {
        {"INSERT INTO Task (Uid, Name) VALUES (40, 'fourth')", true, false},
        {"update [Task] set Units = 2 where Uid = 40", true, false},
        {"DELETE FROM \"Task\" WHERE Uid = 40", true, false},
        {"UPDATE Other SET Name = 'kept' WHERE 0", false, true},
        // Not plainly one table: every set reads again.
        {"UPDATE OR IGNORE Task SET Units = 3 WHERE 0", true, true},
        {"INSERT OR REPLACE INTO Task (Uid, Name) SELECT 50, 'fifth' WHERE 0", true, true},
        {"WITH none AS (SELECT 1) DELETE FROM Task WHERE 0", true, true},
    };
    for (const Case& c : cases) {
        ado::Recordset tasks;
        ado::Recordset others;
        ASSERT_EQ(tasks.Open("SELECT * FROM Task", connection_, ado::adOpenDynamic), ado::ok);
        ASSERT_EQ(others.Open("SELECT * FROM Other", connection_, ado::adOpenDynamic), ado::ok);
        // The counts are asked before the other connection writes, so both sets hold their old
        // rows: three in Task and one in Other.
        const long task_rows = tasks.RecordCount();
        ASSERT_EQ(others.RecordCount(), 1);
        // Rows written behind the layer's back show only in a set that reads again.
        auto direct = ado::make_connection();
        // A second connection writes to the same file, so the first one gets no sign that its
        // tables changed.
        ASSERT_EQ(direct->Open(connection_text(path_)), ado::ok);
        ASSERT_EQ(direct->Execute("INSERT INTO Task (Uid, Name) VALUES (60, 'behind')"), ado::ok);
        ASSERT_EQ(direct->Execute("INSERT INTO Other (Name) VALUES ('behind')"), ado::ok);
        ASSERT_EQ(direct->Close(), ado::ok);
        execute(c.sql);
        const long task_rows_now = tasks.RecordCount();
        // Task is checked for any difference, because the statement may add a row itself. The
        // first case goes from 3 to 5, with rows 40 and 60; the update of Other must leave the
        // count at 3 although the file holds 4. Other has 2 rows if read again and 1 if not.
        EXPECT_EQ(task_rows_now != task_rows, c.task_read_again) << c.sql;
        EXPECT_EQ(others.RecordCount() == 2, c.other_read_again) << c.sql;
        ASSERT_EQ(tasks.Close(), ado::ok);
        ASSERT_EQ(others.Close(), ado::ok);
        // Puts both tables back to three rows and one, so the next case starts from the same
        // counts.
        execute("DELETE FROM Task WHERE Uid >= 40");
        execute("DELETE FROM Other WHERE Name = 'behind'");
    }
}

TEST_F(Recordset_test, AReadingThatFailedWhereNoStatusAnswersIsAnsweredByClose) {
    ado::Recordset set;
    ASSERT_EQ(
        set.Open("SELECT * FROM Task", connection_, ado::adOpenDynamic, ado::adLockOptimistic),
        ado::ok);
    // From here the next statement fails. Eof has to read the rows to answer, meets the failure,
    // and has no status to return it in.
    ado::db_fault::fail_at(1);
    EXPECT_TRUE(set.Eof()) << "the failed reading leaves the set empty";
    // The fault is switched off before Close, so the error Close returns can only be the one kept
    // from the reading.
    ado::db_fault::fail_at(0);
    EXPECT_EQ(set.Close(), ado::err_database);
    EXPECT_EQ(ado::err().description, "The statement failed (injected).");
    // A new set on the same connection reads and closes normally: the failure belonged to the
    // first set, not to the connection.
    ado::Recordset again;
    ASSERT_EQ(again.Open("SELECT * FROM Task", connection_, ado::adOpenDynamic), ado::ok);
    EXPECT_FALSE(again.Eof());
    EXPECT_EQ(again.Close(), ado::ok);
}

TEST_F(Recordset_test, AddNewThenUpdateLeavesTheNewRowCurrentWithItsDefaults) {
    // Project_Order has a default and is never set below, so its value must come from the
    // database.
    run({"CREATE TABLE Scenario (Num INTEGER, Project_Order INTEGER DEFAULT 9999)"});
    ado::Recordset set;
    ASSERT_EQ(
        set.Open("select * from Scenario", connection_, ado::adOpenDynamic, ado::adLockOptimistic),
        ado::ok);
    ASSERT_EQ(set.AddNew(), ado::ok);
    // The field name is in another case than the column, and the number is a 16-bit one for an
    // INTEGER column.
    ASSERT_EQ(set.set("num", Variant(std::int16_t{7})), ado::ok);
    ASSERT_EQ(set.Update(), ado::ok);
    Variant order;
    // SQLite uses a default only for a column the insert leaves out; a Null written for it would
    // stay Null. So Update must name only the fields that were set, and the set must then read the
    // stored row to show the 9999.
    ASSERT_EQ(set.get("Project_Order", order), ado::ok);
    EXPECT_EQ(order, Variant(std::int32_t{9999}));
}

TEST_F(Recordset_test, ReadOnlyAndJoinedSetsRefuseChanges) {
    struct Case {
        const char* name;
        const char* query;
        ado::LockTypeEnum lock;
    };
    // The first set is refused for its lock. The other two ask for a lock that allows changes but
    // are refused for their query, since a row joined from two tables or counted from many is not
    // one row of one table.
    const Case cases[] = {
        {"read-only lock", "SELECT * FROM Task", ado::adLockReadOnly},
        {"two tables", "SELECT * FROM Task, Task AS Other", ado::adLockOptimistic},
        {"aggregate", "SELECT COUNT(*) FROM Task", ado::adLockOptimistic},
    };
    for (const Case& c : cases) {
        ado::Recordset set;
        // Opening succeeds in all three cases; the refusal comes at the first attempt to change
        // something.
        ASSERT_EQ(set.Open(c.query, connection_, ado::adOpenStatic, c.lock), ado::ok) << c.name;
        EXPECT_EQ(set.AddNew(), ado::err_not_updatable) << c.name;
    }
}

TEST_F(Recordset_test, ValuesKeepTheirTypesAndTextIsUtf8InTheFile) {
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Task WHERE Uid = 20", connection_, ado::adOpenDynamic,
                       ado::adLockOptimistic),
              ado::ok);
    // Text in the program is in code page 1252: E9 is an e with acute accent and 80 the euro sign.
    // The file must hold UTF-8, so E9 becomes C3A9 and 80 becomes E282AC in the hex below.
    const std::string cp1252_text = "caf\xE9 \x80";
    ASSERT_EQ(set.set("Name", Variant(cp1252_text)), ado::ok);
    ASSERT_EQ(set.set("Units", Variant(2.5)), ado::ok);
    ASSERT_EQ(set.set("Small", Variant(std::int16_t{-3})), ado::ok);
    ASSERT_EQ(set.set("Flag", Variant(true)), ado::ok);
    // Contains a zero byte and 255, so data handled as ended text would be cut short or altered.
    ASSERT_EQ(set.set("Data", Variant(std::vector<unsigned char>{0, 255, 10})), ado::ok);
    ASSERT_EQ(set.set("Stamp", Variant(ado::Date_Time{2001, 3, 7, 9, 5, 3})), ado::ok);
    ASSERT_EQ(set.Update(), ado::ok);

    // Read outside the layer, this shows the stored forms: true as -1, and the date as year,
    // month, day and time with leading zeros.
    EXPECT_EQ(sqlite3_says("SELECT hex(Name), Units, Small, Flag, hex(Data), Stamp FROM Task "
                           "WHERE Uid = 20"),
              "636166C3A920E282AC|2.5|-3|-1|00FF0A|2001-03-07 09:05:03\n");

    // A second set reads the row back, so the values come from the database and not from what the
    // first set was given.
    ado::Recordset back;
    ASSERT_EQ(back.Open("SELECT * FROM Task WHERE Uid = 20", connection_, ado::adOpenStatic),
              ado::ok);
    Variant value;
    ASSERT_EQ(back.get("Name", value), ado::ok);
    EXPECT_EQ(value, Variant(cp1252_text));
    ASSERT_EQ(back.get("Units", value), ado::ok);
    EXPECT_EQ(value, Variant(2.5));
    // The declared column type decides what comes back: SMALLINT gives a 16-bit number, INTEGER a
    // 32-bit one and BIT a truth value.
    ASSERT_EQ(back.get("Small", value), ado::ok);
    EXPECT_EQ(value, Variant(std::int16_t{-3}));
    ASSERT_EQ(back.get("Uid", value), ado::ok);
    EXPECT_EQ(value, Variant(std::int32_t{20}));
    ASSERT_EQ(back.get("Flag", value), ado::ok);
    EXPECT_EQ(value, Variant(true));
    std::int16_t flag = 0;
    // As a number, true is -1 and not 1, the same as in the file.
    ASSERT_EQ(value.to_int16(flag), ado::ok);
    EXPECT_EQ(flag, -1);
    ASSERT_EQ(back.get("Data", value), ado::ok);
    EXPECT_EQ(value, Variant(std::vector<unsigned char>{0, 255, 10}));
    ASSERT_EQ(back.get("Stamp", value), ado::ok);
    std::string stamp;
    ASSERT_EQ(value.to_text(stamp), ado::ok);
    // The text form differs from the stored one: month first, no leading zeros in the date, two
    // blanks before the time and a dot before the seconds.
    EXPECT_EQ(stamp, "3/7/2001  09:05.03");
}

TEST_F(Recordset_test, CommandBindsABinaryParameterWithinItsSize) {
    ado::Command command;
    command.ActiveConnection = connection_;
    // The last argument is the size limit, 8 bytes. The parameter is made once without a value,
    // which is filled in before each Execute.
    command.Parameters.push_back(
        ado::Command::CreateParameter("note", ado::adVarBinary, ado::adParamInput, 8));
    command.CommandText = "update Task set Data = ? where Uid = 30";
    // The length is given outright: seven visible characters and the byte 01 make exactly 8, the
    // most the parameter takes.
    command.Parameters[0].value = Variant(std::string("{\\rtf1}\x01", 8));
    long affected = 0;
    ASSERT_EQ(command.Execute(&affected), ado::ok) << ado::err().description;
    EXPECT_EQ(affected, 1);
    EXPECT_EQ(sqlite3_says("SELECT hex(Data) FROM Task WHERE Uid = 30"), "7B5C727466317D01\n");

    // One byte more than the size is refused as an error and not cut to 8. The length below is
    // still 8, so the stored value was not replaced.
    command.Parameters[0].value = Variant(std::string(9, 'x'));
    EXPECT_EQ(command.Execute(), ado::err_database);
    EXPECT_EQ(sqlite3_says("SELECT length(Data) FROM Task WHERE Uid = 30"), "8\n");
}

TEST_F(Recordset_test, QueryOnAMissingTableOrColumnFailsWithTheDriversText) {
    ado::Recordset set;
    // SetUp makes no table Misc, so the error comes from the driver and must name what was not
    // found.
    EXPECT_EQ(set.Open("SELECT * FROM Misc", connection_, ado::adOpenStatic), ado::err_database);
    EXPECT_NE(ado::err().description.find("Misc"), std::string::npos) << ado::err().description;
    // A failed opening leaves the set closed, and the same object can be used for another Open.
    EXPECT_FALSE(set.is_open());
    EXPECT_EQ(set.Open("SELECT Nothing FROM Task", connection_, ado::adOpenStatic),
              ado::err_database);
    EXPECT_NE(ado::err().description.find("Nothing"), std::string::npos);
}

} // namespace

namespace {

// Values bound as parameters are compared as values, never read as SQL: a quote or a LIKE
// wildcard in them matches only itself.
TEST_F(Recordset_test, ParametersAreBoundNotJoined) {
    // The doubled quote is SQL's way to write one, so the stored name is o'k_% with a quote and
    // both LIKE wildcards in it.
    run({"INSERT INTO Task (Uid, Name) VALUES (40, 'o''k_%')"});
    // The values in parameters go to the question marks in order; rows holds the names expected,
    // in order of insertion.
    struct Case {
        const char* name;
        const char* sql;
        std::vector<Variant> parameters;
        std::vector<std::string> rows;
    };
    // Joined into the SQL, the third value would make the condition true for every row; bound, it
    // is a name that no row has, so the list is empty. In the fourth, the backslashes make _ and %
    // stand for themselves. In the last, above 10 and below 40 gives 30 and 20, while swapped
    // values would give nothing.
    const Case cases[] = {
        {"a number", "SELECT * FROM Task WHERE Uid = ?", {Variant(std::int32_t{10})}, {"first"}},
        {"a quote in the text", "SELECT * FROM Task WHERE Name = ?", {Variant("o'k_%")}, {"o'k_%"}},
        {"an injection attempt",
         "SELECT * FROM Task WHERE Name = ?",
         {Variant("x' OR '1'='1")},
         {}},
        {"an escaped LIKE pattern",
         "SELECT * FROM Task WHERE Name LIKE ? ESCAPE '\\'",
         {Variant("o'k\\_\\%")},
         {"o'k_%"}},
        {"two in order",
         "SELECT * FROM Task WHERE Uid > ? AND Uid < ?",
         {Variant(std::int32_t{10}), Variant(std::int32_t{40})},
         {"third", "second"}},
    };
    for (const Case& c : cases) {
        // Adds the name of the case to any failure below, including one inside names_in_order.
        SCOPED_TRACE(c.name);
        ado::Recordset set;
        ASSERT_EQ(set.Open(c.sql, c.parameters, connection_, ado::adOpenStatic), ado::ok)
            << ado::err().description;
        EXPECT_EQ(names_in_order(set), c.rows);
    }
}

} // namespace
