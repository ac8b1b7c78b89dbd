#include "bridge/to_model/Kept_Read.h"

#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Command.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

class Kept_Read_test : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = scratch_.file("kept.db");
        ASSERT_EQ(std::system(("sqlite3 '" + path_ +
                               "' 'CREATE TABLE A (n INTEGER); CREATE TABLE B (n INTEGER); "
                               "CREATE TABLE C (n INTEGER);'")
                                  .c_str()),
                  0);
        connection_ = open();
    }
    void TearDown() override { (void)connection_->Close(); }

    ado::Connection_Ref open() const {
        ado::Connection_Ref connection = ado::make_connection();
        EXPECT_EQ(connection->Open(fw::access_connection_text(path_)), ado::ok);
        return connection;
    }

    void run(const std::string& sql) const {
        ado::Command command;
        command.ActiveConnection = connection_;
        command.CommandText = sql;
        ASSERT_EQ(command.Execute(), ado::ok) << sql;
    }

    Scratch_Dir scratch_;
    std::string path_;
    ado::Connection_Ref connection_;
};

// Rows read from tables A and B for project 1, scenario 2 answer while nothing they were read
// under has moved: another table's write leaves them, a write of their own noted after it keeps
// them, anything else makes the next look-up read them again.
TEST_F(Kept_Read_test, RowsAnswerWhileWhatTheyWereReadUnderStays) {
    struct Case {
        const char* what;
        std::function<void(fw::Kept_Read&)> after_read;
        int project;
        int scenario;
        bool current;
    };
    const Case cases[] = {
        {"nothing moved", [](fw::Kept_Read&) {}, 1, 2, true},
        {"a row added to A", [&](fw::Kept_Read&) { run("INSERT INTO A (n) VALUES (1)"); }, 1, 2,
         false},
        {"B updated", [&](fw::Kept_Read&) { run("UPDATE B SET n = 2"); }, 1, 2, false},
        {"only C written", [&](fw::Kept_Read&) { run("DELETE FROM C"); }, 1, 2, true},
        {"a write whose table is not plain to see",
         [&](fw::Kept_Read&) { run("REPLACE INTO C (n) VALUES (1)"); }, 1, 2, false},
        {"own write noted",
         [&](fw::Kept_Read& kept) {
             run("INSERT INTO B (n) VALUES (3)");
             kept.noted();
         },
         1, 2, true},
        {"asked for another project", [](fw::Kept_Read&) {}, 3, 2, false},
        {"asked for another scenario", [](fw::Kept_Read&) {}, 1, 4, false},
        {"forgotten", [](fw::Kept_Read& kept) { kept.forget(); }, 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fw::Kept_Read kept{"a", "b"};
        EXPECT_FALSE(kept.current(connection_, 1, 2));
        kept.read(connection_, 1, 2);
        c.after_read(kept);
        EXPECT_EQ(kept.current(connection_, c.project, c.scenario), c.current);
    }
}

// Rows read through one connection never answer for another, even on the same file, nor when
// there is no connection at all; rows "read" without one never answer.
TEST_F(Kept_Read_test, RowsAnswerOnlyForTheConnectionTheyWereReadThrough) {
    fw::Kept_Read kept{"a"};
    kept.read(connection_, 1);
    const ado::Connection_Ref other = open();
    EXPECT_FALSE(kept.current(other, 1));
    EXPECT_FALSE(kept.current(nullptr, 1));
    EXPECT_TRUE(kept.current(connection_, 1));
    (void)other->Close();

    fw::Kept_Read unread{"a"};
    unread.read(nullptr, 1);
    EXPECT_FALSE(unread.current(nullptr, 1));
}

} // namespace
