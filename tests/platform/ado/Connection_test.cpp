/*
 * Exercises a connection from opening to closing: which files and connection texts it accepts,
 * what its schema lists, how transactions end and how statements kept for reuse behave. Failures
 * show in the returned status, and in many tests also in the text left in ado::err(). Data is read
 * back through a record set or with the separate sqlite3 program, so that a wrong write is not
 * hidden by an equally wrong read. The helpers read_steps and insert_step need a table Step with
 * columns a and b to exist.
 */
#include "platform/ado/Connection.h"

#include "platform/ado/Command.h"
#include "tests/platform/ado/Ado_Fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <utility>
#include <vector>

namespace {

class Connection_test : public Ado_Fixture {};

// SQLite by itself creates a file that is missing. Here Open must fail instead, name the path in
// its error text and leave the connection closed.
TEST_F(Connection_test, MissingFileIsNotCreated) {
    auto connection = ado::make_connection();
    const std::string missing = scratch_.file("none.mdb");
    EXPECT_EQ(connection->Open(connection_text(missing)), ado::err_database);
    EXPECT_NE(ado::err().description.find(missing), std::string::npos);
    EXPECT_FALSE(connection->is_open());
    EXPECT_TRUE(read_file_bytes(missing).empty());
}

// A file that is no database, or that the user may not read, is refused at once with a text
// that names it, not the driver's bare report.
TEST_F(Connection_test, FilesThatCannotBeOpenedAreNamed) {
    const std::string foreign = scratch_.file("letter.mdb");
    ASSERT_TRUE(write_file_bytes(foreign, "Dear planner, this is no database.\r\n"));
    // This file is empty and would open as an empty database if it could be read, so the mode of 0
    // set below is what gets it refused.
    const std::string locked = scratch_.file("locked.mdb");
    ASSERT_TRUE(write_file_bytes(locked, ""));
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    struct Case {
        std::string path;
        std::string description;
    };
    // The foreign file is refused under any account, so it is listed unconditionally. The whole
    // text is compared, including the path in quotes.
    std::vector<Case> cases = {{foreign, "Unrecognized database format '" + foreign + "'."}};
    // The superuser reads every file: the refused read cannot be shown under that account.
    if (geteuid() != 0) {
        cases.push_back({locked, "Cannot open the file '" + locked +
                                     "'.  It is already opened exclusively by another user, "
                                     "or you need permission to view its data."});
    }
    // Each case gets its own connection, so one refusal cannot affect the next.
    for (const Case& c : cases) {
        auto connection = ado::make_connection();
        EXPECT_EQ(connection->Open(connection_text(c.path)), ado::err_database) << c.path;
        EXPECT_EQ(ado::err().description, c.description);
        EXPECT_FALSE(connection->is_open());
    }
    // The refused opening must leave the foreign file's bytes as they were.
    EXPECT_EQ(read_file_bytes(foreign), "Dear planner, this is no database.\r\n");
    (void)chmod(locked.c_str(), S_IRUSR | S_IWUSR);
}

TEST_F(Connection_test, RefusesPathsThatWouldCarryDriverAttributes) {
    struct Case {
        const char* name;
        std::string text;
        const char* named;
    };
    // In a driver connection text a semicolon ends an attribute and braces quote a value. A path
    // holding them could be cut short or add an attribute, as ";Timeout=1" would. The last column
    // is the piece that the error text must contain, so that the user sees what was refused. A
    // path of blanks counts as no path.
    const Case cases[] = {
        {"semicolon", connection_text(path_ + ";Timeout=1"), ";Timeout=1"},
        {"opening brace", connection_text(scratch_.file("a{b}.mdb")), "a{b}.mdb"},
        {"closing brace", connection_text(scratch_.file("x}.mdb")), "x}.mdb"},
        {"other driver", "Driver={SQL Server};DBQ=" + path_, "SQL Server"},
        {"no path", "Driver={Microsoft Access Driver (*.mdb)};DBQ=  ", "no database file"},
    };
    // These are refused for their text, with err_bad_connection_text, not with the err_database
    // that a file which cannot be opened gives.
    for (const Case& c : cases) {
        auto connection = ado::make_connection();
        EXPECT_EQ(connection->Open(c.text), ado::err_bad_connection_text) << c.name;
        EXPECT_NE(ado::err().description.find(c.named), std::string::npos)
            << c.name << ": " << ado::err().description;
    }
}

TEST_F(Connection_test, PathIsTrimmedAndKeptAsDefaultDatabase) {
    auto connection = ado::make_connection();
    // The keywords and the driver name are in lower case and the path has a blank on each side.
    // The text must still be accepted, and DefaultDatabase must give the path without the blanks.
    ASSERT_EQ(connection->Open("driver={microsoft access driver (*.mdb)};dbq= " + path_ + " "),
              ado::ok);
    EXPECT_EQ(connection->DefaultDatabase(), path_);
    EXPECT_EQ(connection->Close(), ado::ok);
    EXPECT_FALSE(connection->is_open());
    ado::Recordset set;
    // A connection that exists but is closed and a null reference are told apart by different
    // errors.
    EXPECT_EQ(set.Open("SELECT 1", connection), ado::err_object_closed);
    EXPECT_EQ(set.Open("SELECT 1", nullptr), ado::err_object_not_set);
}

TEST_F(Connection_test, SchemaListsTheTablesUnderTheirOwnNames) {
    run({"CREATE TABLE Misc (MSP_PROJID INTEGER)", "CREATE TABLE MSP_TASKS (TASK_UID INTEGER)"});
    ado::Recordset tables;
    ASSERT_EQ(connection_->OpenSchema(ado::adSchemaTables, tables), ado::ok);
    std::vector<std::string> names;
    // The status of MoveNext can be dropped, because the loop has just seen that the set is not at
    // its end.
    for (; !tables.Eof(); (void)tables.MoveNext()) {
        ado::Variant name;
        ASSERT_EQ(tables.get("TABLE_NAME", name), ado::ok);
        names.push_back(name.text_or_empty());
    }
    // The sort makes the check independent of the order the schema gives. Capitals sort before
    // small letters by byte value, so "MSP_TASKS" comes before "Misc": 'S' is less than 'i'.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MSP_TASKS", "Misc"}));
}

TEST_F(Connection_test, RollbackTakesBackRowsAndCommitKeepsThem) {
    run({"CREATE TABLE Fact_Pool (Num INTEGER)"});
    {
        // Nothing commits this transaction, so leaving the block must roll it back. The row with 1
        // is then gone and the count below is 0.
        ado::Transaction transaction(*connection_);
        ASSERT_EQ(transaction.status(), ado::ok);
        run({"INSERT INTO Fact_Pool VALUES (1)"});
        // A second BeginTrans inside an open transaction is refused, and the refusal must not end
        // the outer one.
        EXPECT_EQ(connection_->BeginTrans(), ado::err_database) << "one level only";
    }
    EXPECT_EQ(sqlite3_says("SELECT count(*) FROM Fact_Pool"), "0\n");
    // This succeeds only if the rollback above really ended the first transaction, as there is one
    // level only. The row is now added through a record set, to show that its writes belong to the
    // connection's transaction too.
    ASSERT_EQ(connection_->BeginTrans(), ado::ok);
    ado::Recordset set;
    ASSERT_EQ(
        set.Open("SELECT * FROM Fact_Pool", connection_, ado::adOpenDynamic, ado::adLockOptimistic),
        ado::ok);
    ASSERT_EQ(set.AddNew(), ado::ok);
    ASSERT_EQ(set.set("Num", ado::Variant(std::int32_t{2})), ado::ok);
    ASSERT_EQ(set.Update(), ado::ok);
    ASSERT_EQ(connection_->CommitTrans(), ado::ok);
    EXPECT_EQ(sqlite3_says("SELECT Num FROM Fact_Pool"), "2\n");
    // The commit above ended the transaction, so there is nothing left to commit.
    EXPECT_EQ(connection_->CommitTrans(), ado::err_database);
}

// The values a query on Step gives, one "a|b" line each, read through the layer.
std::string read_steps(const ado::Connection_Ref& connection, const std::string& sql,
                       std::vector<ado::Variant> parameters) {
    ado::Recordset set;
    // A failed opening is returned as text in place of rows, so the caller's comparison fails and
    // prints the reason.
    if (set.Open(sql, std::move(parameters), connection, ado::adOpenStatic) != ado::ok) {
        return "open failed: " + ado::err().description;
    }
    std::string out;
    for (; !set.Eof(); (void)set.MoveNext()) {
        // Declared inside the loop, so a value from one row cannot be carried over into the next.
        ado::Variant a;
        ado::Variant b;
        (void)set.get("a", a);
        (void)set.get("b", b);
        out += a.text_or_empty() + "|" + b.text_or_empty() + "\n";
    }
    (void)set.Close();
    return out;
}

// The parameters are matched to the question marks by position, a first and then b; their names
// are left empty. The command text is the same at each call, which is what lets a kept statement
// be used again with other values.
ado::Status insert_step(const ado::Connection_Ref& connection, std::int32_t a, const char* b) {
    ado::Command command;
    command.ActiveConnection = connection;
    command.CommandText = "INSERT INTO Step (a, b) VALUES (?, ?)";
    command.Parameters = {
        ado::Command::CreateParameter({}, ado::adInteger, ado::adParamInput, 0, ado::Variant(a)),
        ado::Command::CreateParameter({}, ado::adVarChar, ado::adParamInput, 0, ado::Variant(b))};
    return command.Execute();
}

// Statements kept for their text answer with the values bound at each use, also when two sets
// of the same text are open at once and rows are added through a set between uses.
TEST_F(Connection_test, KeptStatementsAnswerForTheirOwnValues) {
    run({"CREATE TABLE Step (a INTEGER, b TEXT)"});
    const ado::Kept_Statements kept(connection_);
    // One text run three times with other values: a statement that held on to its first values
    // would insert "1|one" three times.
    for (const auto& [a, b] : {std::pair{1, "one"}, std::pair{2, "two"}, std::pair{3, "three"}}) {
        ASSERT_EQ(insert_step(connection_, a, b), ado::ok) << ado::err().description;
    }
    const std::string query = "SELECT * FROM Step WHERE a >= ?";
    EXPECT_EQ(read_steps(connection_, query, {ado::Variant(std::int32_t{2})}), "2|two\n3|three\n");
    // This set stays open on the query with the value 3 while the next read runs the same text
    // with 1. If both shared one statement, one would see the other's value or position.
    ado::Recordset open_meanwhile;
    ASSERT_EQ(open_meanwhile.Open(query, {ado::Variant(std::int32_t{3})}, connection_,
                                  ado::adOpenDynamic, ado::adLockOptimistic),
              ado::ok);
    EXPECT_EQ(read_steps(connection_, query, {ado::Variant(std::int32_t{1})}),
              "1|one\n2|two\n3|three\n");
    // The row is added through the set that was open during the other read, so its own statement
    // and its writing must have stayed intact.
    ASSERT_EQ(open_meanwhile.AddNew(), ado::ok);
    ASSERT_EQ(open_meanwhile.set("a", ado::Variant(std::int32_t{4})), ado::ok);
    ASSERT_EQ(open_meanwhile.set("b", ado::Variant(std::string("four"))), ado::ok);
    ASSERT_EQ(open_meanwhile.Update(), ado::ok);
    ASSERT_EQ(open_meanwhile.Close(), ado::ok);
    // The set is closed by now, so its statement may be handed out again. Bound with 3 it must
    // give the old row 3 and the new row 4.
    EXPECT_EQ(read_steps(connection_, query, {ado::Variant(std::int32_t{3})}), "3|three\n4|four\n");
    // Ordering by rowid gives the order of insertion, so this also shows that each row went in
    // once.
    EXPECT_EQ(sqlite3_says("SELECT a, b FROM Step ORDER BY rowid"),
              "1|one\n2|two\n3|three\n4|four\n");
}

// A SELECT * kept from before a column was added would describe the old columns: a schema
// change through either way of running a statement drops what is kept.
TEST_F(Connection_test, SchemaChangeDropsKeptStatements) {
    run({"CREATE TABLE Step (a INTEGER, b TEXT)"});
    const ado::Kept_Statements kept(connection_);
    ASSERT_EQ(insert_step(connection_, 1, "one"), ado::ok);
    // The two ways to run a statement: directly on the connection and through a command object.
    const auto through_execute = [this](const char* sql) { return connection_->Execute(sql); };
    const auto through_command = [this](const char* sql) {
        ado::Command command;
        command.ActiveConnection = connection_;
        command.CommandText = sql;
        return command.Execute();
    };
    // The table starts with a and b. The first change makes it 3 columns and the second 4.
    int expected_columns = 2;
    // Both lambdas are wrapped in std::function because the pairs in the list must have one common
    // type. The second text starts with blanks and a small "alter", so a schema change must be
    // recognised whatever its case and leading space. The name column stands for the whole ALTER
    // statement.
    for (const auto& [change, column] :
         {std::pair{std::function<ado::Status(const char*)>(through_execute),
                    "ALTER TABLE Step ADD COLUMN c TEXT"},
          std::pair{std::function<ado::Status(const char*)>(through_command),
                    "  alter TABLE Step ADD COLUMN d TEXT"}}) {
        // Opened and closed before the change, so that the query has been described with the old
        // columns and could be kept that way.
        ado::Recordset before;
        ASSERT_EQ(before.Open("SELECT * FROM Step", connection_, ado::adOpenStatic), ado::ok);
        EXPECT_EQ(before.field_count(), expected_columns);
        ASSERT_EQ(before.Close(), ado::ok);
        ASSERT_EQ(change(column), ado::ok) << ado::err().description;
        ++expected_columns;
        ado::Recordset after;
        ASSERT_EQ(after.Open("SELECT * FROM Step", connection_, ado::adOpenStatic), ado::ok);
        EXPECT_EQ(after.field_count(), expected_columns) << column;
    }
}

// A kept statement keeps the columns it was described with when new. Whatever rows its earlier
// uses met (whole numbers, text, fractions, Null, none), every use reads each value with the
// type a statement prepared afresh on a connection that keeps nothing reads it with.
TEST_F(Connection_test, KeptStatementsReadValuesAsNewOnesDo) {
    // SQLite converts a value to the declared type only where it can, so v, though declared
    // INTEGER, really holds 1, 'y', 2.5, Null and 7. The column w has no declared type at all.
    run({"CREATE TABLE Mixed (v INTEGER, w)",
         "INSERT INTO Mixed VALUES (1, 'x'), ('y', 2), (2.5, NULL), (NULL, 3.5), (7, 8)"});
    // Gives one line for each row and "type:text" for each field, so two readings differ even when
    // the texts agree and only the types do not. The window is two rows: from 1 reads rows 1 and
    // 2, 5 reads only the last row, and 9 reads none.
    const auto typed = [](const ado::Connection_Ref& connection, std::int32_t from) {
        ado::Recordset set;
        // The columns e, f and g are expressions, with no declared type to go by. In row 2, where
        // v is 'y', e is 1 and g is 'y', since SQLite ranks text above numbers; in row 4, where v
        // is Null, both are Null.
        if (set.Open("SELECT v, w, v + 1 AS e, w || '' AS f, max(v, 0) AS g FROM Mixed WHERE "
                     "rowid >= ? AND rowid < ? + 2",
                     {ado::Variant(from), ado::Variant(from)}, connection,
                     ado::adOpenStatic) != ado::ok) {
            return "open failed: " + ado::err().description;
        }
        std::string out;
        for (; !set.Eof(); (void)set.MoveNext()) {
            for (int field = 0; field < set.field_count(); ++field) {
                ado::Variant value;
                (void)set.get(field, value);
                out += std::to_string(static_cast<int>(value.type())) + ":" +
                       value.text_or_empty() + " ";
            }
            out += "\n";
        }
        (void)set.Close();
        return out;
    };
    const ado::Kept_Statements kept(connection_);
    // The 1 comes again at the end, after the kept statement has met the other kinds of value and
    // an empty result.
    for (const std::int32_t from : {1, 2, 3, 4, 5, 9, 1}) {
        // Opened anew in each round, so no statement from an earlier round can be used again on
        // this side of the comparison.
        auto fresh = ado::make_connection();
        ASSERT_EQ(fresh->Open(connection_text(path_)), ado::ok);
        EXPECT_EQ(typed(connection_, from), typed(fresh, from)) << from;
        ASSERT_EQ(fresh->Close(), ado::ok);
    }
}

// A statement made through an earlier opening of the connection is never handed out again.
TEST_F(Connection_test, KeptStatementsEndWithTheOpening) {
    run({"CREATE TABLE Step (a INTEGER, b TEXT)", "INSERT INTO Step VALUES (1, 'one')"});
    // Asked for directly here and not through a Kept_Statements object, because the connection is
    // closed and opened again within the test.
    connection_->keep_prepared(true);
    const std::string query = "SELECT * FROM Step WHERE a = ?";
    // This set outlives the opening it was made in. It is closed only after the connection is open
    // again, when its old statement must not end up among those of the new opening.
    ado::Recordset across;
    ASSERT_EQ(across.Open(query, {ado::Variant(std::int32_t{1})}, connection_, ado::adOpenStatic),
              ado::ok);
    ASSERT_EQ(connection_->Close(), ado::ok);
    ASSERT_EQ(connection_->Open(connection_text(path_)), ado::ok);
    connection_->keep_prepared(true);
    ASSERT_EQ(across.Close(), ado::ok);
    // Read twice: the first use may leave a statement to be kept and the second may take it up,
    // and both must answer from the new opening.
    EXPECT_EQ(read_steps(connection_, query, {ado::Variant(std::int32_t{1})}), "1|one\n");
    EXPECT_EQ(read_steps(connection_, query, {ado::Variant(std::int32_t{1})}), "1|one\n");
}

} // namespace
