#include "platform/ado/Connection.h"

#include "tests/platform/ado/Ado_Fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

class Connection_test : public Ado_Fixture {};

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
    const std::string locked = scratch_.file("locked.mdb");
    ASSERT_TRUE(write_file_bytes(locked, ""));
    ASSERT_EQ(chmod(locked.c_str(), 0), 0);
    struct Case {
        std::string path;
        std::string description;
    };
    std::vector<Case> cases = {{foreign, "Unrecognized database format '" + foreign + "'."}};
    // The superuser reads every file: the refused read cannot be shown under that account.
    if (geteuid() != 0) {
        cases.push_back({locked, "Cannot open the file '" + locked +
                                     "'.  It is already opened exclusively by another user, "
                                     "or you need permission to view its data."});
    }
    for (const Case& c : cases) {
        auto connection = ado::make_connection();
        EXPECT_EQ(connection->Open(connection_text(c.path)), ado::err_database) << c.path;
        EXPECT_EQ(ado::err().description, c.description);
        EXPECT_FALSE(connection->is_open());
    }
    EXPECT_EQ(read_file_bytes(foreign), "Dear planner, this is no database.\r\n");
    (void)chmod(locked.c_str(), S_IRUSR | S_IWUSR);
}

TEST_F(Connection_test, RefusesPathsThatWouldCarryDriverAttributes) {
    struct Case {
        const char* name;
        std::string text;
        const char* named;
    };
    const Case cases[] = {
        {"semicolon", connection_text(path_ + ";Timeout=1"), ";Timeout=1"},
        {"opening brace", connection_text(scratch_.file("a{b}.mdb")), "a{b}.mdb"},
        {"closing brace", connection_text(scratch_.file("x}.mdb")), "x}.mdb"},
        {"other driver", "Driver={SQL Server};DBQ=" + path_, "SQL Server"},
        {"no path", "Driver={Microsoft Access Driver (*.mdb)};DBQ=  ", "no database file"},
    };
    for (const Case& c : cases) {
        auto connection = ado::make_connection();
        EXPECT_EQ(connection->Open(c.text), ado::err_bad_connection_text) << c.name;
        EXPECT_NE(ado::err().description.find(c.named), std::string::npos)
            << c.name << ": " << ado::err().description;
    }
}

TEST_F(Connection_test, PathIsTrimmedAndKeptAsDefaultDatabase) {
    auto connection = ado::make_connection();
    ASSERT_EQ(connection->Open("driver={microsoft access driver (*.mdb)};dbq= " + path_ + " "),
              ado::ok);
    EXPECT_EQ(connection->DefaultDatabase(), path_);
    EXPECT_EQ(connection->Close(), ado::ok);
    EXPECT_FALSE(connection->is_open());
    ado::Recordset set;
    EXPECT_EQ(set.Open("SELECT 1", connection), ado::err_object_closed);
    EXPECT_EQ(set.Open("SELECT 1", nullptr), ado::err_object_not_set);
}

TEST_F(Connection_test, SchemaListsTheTablesUnderTheirOwnNames) {
    run({"CREATE TABLE Misc (MSP_PROJID INTEGER)", "CREATE TABLE MSP_TASKS (TASK_UID INTEGER)"});
    ado::Recordset tables;
    ASSERT_EQ(connection_->OpenSchema(ado::adSchemaTables, tables), ado::ok);
    std::vector<std::string> names;
    for (; !tables.Eof(); (void)tables.MoveNext()) {
        ado::Variant name;
        ASSERT_EQ(tables.get("TABLE_NAME", name), ado::ok);
        names.push_back(name.text_or_empty());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"MSP_TASKS", "Misc"}));
}

TEST_F(Connection_test, RollbackTakesBackRowsAndCommitKeepsThem) {
    run({"CREATE TABLE Fact_Pool (Num INTEGER)"});
    {
        ado::Transaction transaction(*connection_);
        ASSERT_EQ(transaction.status(), ado::ok);
        run({"INSERT INTO Fact_Pool VALUES (1)"});
        EXPECT_EQ(connection_->BeginTrans(), ado::err_database) << "one level only";
    }
    EXPECT_EQ(sqlite3_says("SELECT count(*) FROM Fact_Pool"), "0\n");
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
    EXPECT_EQ(connection_->CommitTrans(), ado::err_database);
}

} // namespace
