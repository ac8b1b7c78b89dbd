/*
 * Checks the part of an export that queues rows, counts them and decides when to stop. A session
 * opened on a small project supplies the context; rows are queued through it, run by a flush or
 * the commit, and read back from the database copy. The cases cover a normal run, a rejected
 * statement and a stop asked for through the job status, which differ in what the commit returns.
 */
#include "database/Qx3_ODBC_Export_Context.h"

#include "database/Sql_Row.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Selects the row that write_key_row writes; under this number it lands in Note_.
constexpr unsigned kNoteRow = 29038;
constexpr unsigned kElementNoteRow = 29043;

// Two notes give two different ids for a pair row, and the quotes in the project name must reach
// the tables intact.
struct Small_Project {
    Small_Project() : project(std::make_unique<Memory_Store>(), code) {
        project.set_name("Plant 'A'");
        first = project.create_note("First");
        second = project.create_note("Second");
    }
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project project;
    Qx_Ref<Qx_Note> first;
    Qx_Ref<Qx_Note> second;
};

TEST(Qx3_ODBC_Export_Context, rows_carry_the_key_and_the_counts_shown_lag_one_behind) {
    Template_Copy copy("Context");
    ASSERT_TRUE(copy.made);
    Small_Project small;
    Qx_Job_Status status;
    {
        // The inner block ends the session before the tables are read. The 7 is the version
        // expected as the last part of each key.
        Export_Session session(small.project, copy.dsn, 7, status);
        session.ctx.write_key_row(kNoteRow, *small.first);
        session.ctx.write_pair_row(kElementNoteRow, small.first->id(), small.second->id());
        EXPECT_EQ(session.ctx.rows(), 2);
        // Two rows are counted but the status shows 1, since the number shown trails the real
        // count by one.
        EXPECT_EQ(status.lines, 1);
        ASSERT_TRUE(session.commit());
    }
    const std::string first = std::to_string(small.first->id());
    const std::string second = std::to_string(small.second->id());
    EXPECT_EQ(sorted_rows(copy.dsn, "Note_"), (std::vector<std::string>{first + "|Plant 'A'|7"}));
    EXPECT_EQ(sorted_rows(copy.dsn, "Element_Note"),
              (std::vector<std::string>{first + "|Plant 'A'|7|" + second + "|Plant 'A'|7"}));
}

// The first rejected statement is kept; nothing is queued after it, no later operation is
// named, and a later failure does not replace it.
TEST(Qx3_ODBC_Export_Context, the_first_failure_stops_every_later_row) {
    Template_Copy copy("Context");
    ASSERT_TRUE(copy.made);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(copy.database.c_str(), &db), SQLITE_OK);
    // Dropped before the session opens, so that the note row is accepted into the queue and fails
    // only when it is run.
    ASSERT_EQ(sqlite3_exec(db, "DROP TABLE Note_", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    Small_Project small;
    Qx_Job_Status status;
    Export_Session session(small.project, copy.dsn, 1, status);
    session.ctx.begin_operation("Note Pool");
    session.ctx.write_key_row(kNoteRow, *small.first);
    EXPECT_FALSE(session.ctx.stopped()) << "queued, not yet run";
    EXPECT_FALSE(session.ctx.flush_rows());
    ASSERT_TRUE(session.ctx.failed());
    EXPECT_TRUE(session.ctx.stopped());
    const std::string text = session.ctx.failure()->text();
    EXPECT_EQ(text, "Odbcstre\\Odbcstrm[290] --> Failed on non-viewable, non-DBMS ODBC operation.");

    session.ctx.write_pair_row(kElementNoteRow, small.first->id(), small.second->id());
    session.ctx.begin_operation("Element Notes");
    session.ctx.fail(TXOdbcStm("later"));
    // The rejected row was counted when it was queued; the pair row, offered after the failure,
    // was not.
    EXPECT_EQ(session.ctx.rows(), 1);
    EXPECT_EQ(status.operation, "Note Pool");
    EXPECT_EQ(session.ctx.failure()->text(), text);
    EXPECT_FALSE(session.commit());
    EXPECT_TRUE(sorted_rows(copy.dsn, "Element_Note").empty());
}

TEST(Qx3_ODBC_Export_Context, stop_ends_the_walks_without_a_failure) {
    Template_Copy copy("Context");
    ASSERT_TRUE(copy.made);
    Small_Project small;
    Qx_Job_Status status;
    Export_Session session(small.project, copy.dsn, 1, status);
    EXPECT_FALSE(session.ctx.stopped());
    // Set after the session was opened: the context must see a stop that arrives during the job.
    status.abort = 1;
    EXPECT_TRUE(session.ctx.stopped());
    EXPECT_FALSE(session.ctx.failed());
    // A stop is no failure, so the commit still succeeds, unlike the one after a rejected
    // statement.
    EXPECT_TRUE(session.commit());
}

} // namespace
