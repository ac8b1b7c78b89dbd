/*
 * Checks the code that joins occurrences through fan junctions: a test seeds a small graph, calls
 * a builder or a clean-up pass, and compares the links, junctions and use counter with an expected
 * text. The calls take no database argument; they work on the connection, project and scenario
 * that SetUp puts into the global conversion and mpx states, so these must be set first. Table
 * tests rebuild the database for each case. Later tests cover the counter's upper limit, look-ups
 * after rows change behind them, requirement ids and unlinked junctions. Final tables are read
 * back by the sqlite3 program, independently of the record sets.
 */
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Fan_Junctions.h"
#include "bridge/to_model/Junction_Cleanup.h"
#include "bridge/to_model/Junction_Pairing.h"
#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Junction_Walks.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Resource_Requirements.h"
#include "bridge/to_model/Sync_Junctions.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Goes up from the fixtures folder, so KX_TEST_FIXTURES must name a folder two levels below the
// one that holds resources.
std::string template_sql() {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return std::string(root != nullptr ? root : "tests/fixtures") +
           "/../../resources/bridge/FerrowindTemplate.sql";
}

// Sync and Async become the stored "Sync. AND" and "Async. AND"; another word, such as XOR, is
// stored as written. tables() strips ". AND" again, so seeds and expected texts share one
// spelling.
std::string type_word(const std::string& word) {
    if (word == "Sync" || word == "Async") {
        return word + ". AND";
    }
    return word;
}

// Scenario 1 of project 1 with the use counter at 200 and the process occurrences 11 to 14.
// Seeds are written "J50 In Sync" (junction 50, "Fan In", "Sync. AND") and "L100 11>50"
// (link 100 from 11 to 50), a link of another scenario "L100 11>50 @2"; end types follow
// the seeded junctions.
class Junction_Builders_test : public ::testing::Test {
protected:
    // Also called between the cases of a table, so it must start afresh each time: a new copy of
    // the database and the global state set again.
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        // Built from the SQL once per test object; later cases of a table cost a file copy instead
        // of another sqlite3 run.
        const std::string made = scratch_.file("template.mdb");
        if (!std::filesystem::exists(made)) {
            ASSERT_EQ(std::system(("sqlite3 '" + made + "' < '" + template_sql() + "'").c_str()),
                      0);
        }
        // The interim.mdb of the case before is still there, so the copy must be allowed to
        // replace it.
        std::filesystem::copy_file(made, db_, std::filesystem::copy_options::overwrite_existing);
        fw::conversion_state().project_id = 1;
        fw::mpx_state().current_scenario_num = 1;
        connection_ = ado::make_connection();
        ASSERT_EQ(connection_->Open(fw::access_connection_text(db_)), ado::ok);
        fw::conversion_state().interim_connection = connection_;
        // With the counter at 200, the first number a builder takes is 201, above the numbers
        // seeded in the tables.
        run("INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID) VALUES (1, 200)");
        // For the builders that take ids: id 1 leads to occurrence 11 and id 2 to 12, while id 3
        // has a Null and id 4 a text that is no number.
        run("INSERT INTO ProjectAct (PID, Msp_ProjID, Text1) VALUES (1, 1, 11), (2, 1, 12), "
            "(3, 1, NULL), (4, 1, 'abc')");
    }
    void TearDown() override {
        (void)connection_->Close();
        // The global state holds a reference of its own, which would otherwise keep the closed
        // connection beyond this test.
        fw::conversion_state().interim_connection.reset();
        fw::conversion_state().project_id = 0;
    }

    // A failed ASSERT leaves this helper, not the test that called it; the test goes on with the
    // failure recorded.
    void run(const std::string& sql) {
        ASSERT_EQ(connection_->Execute(sql), ado::ok) << sql << ": " << ado::err().description;
    }

    void seed(const std::vector<std::string>& rows) {
        // Junction numbers are gathered before anything is inserted, so a link may stand ahead of
        // its junction in the list and still get the right end type.
        std::vector<int> junctions;
        for (const std::string& row : rows) {
            if (row[0] == 'J') {
                junctions.push_back(std::stoi(row.substr(1)));
            }
        }
        // A number not seeded as a junction in the same call counts as an occurrence, so junctions
        // and their links belong in one seed().
        const auto kind = [&](int number) {
            for (const int junction : junctions) {
                if (junction == number) {
                    return std::string("Junction");
                }
            }
            return std::string("Process-Occurrence");
        };
        for (const std::string& row : rows) {
            std::istringstream in(row.substr(1));
            int number = 0;
            in >> number;
            if (row[0] == 'J') {
                std::string cardinality;
                std::string type;
                in >> cardinality >> type;
                run("INSERT INTO Junctions_in_Scenario (Scenario_Num, Num, Cardinality, Type, "
                    "Msp_ProjID) VALUES (1, " +
                    std::to_string(number) + ", 'Fan " + cardinality + "', '" + type_word(type) +
                    "', 1)");
                continue;
            }
            int origin = 0;
            int destination = 0;
            char arrow = 0;
            // Without an "@2" the last extraction finds the stream at its end and leaves this
            // default alone, so "L100 11>50" goes to scenario 1.
            std::string scenario = "@1";
            in >> origin >> arrow >> destination >> scenario;
            run("INSERT INTO Links_in_Scenario (Scenario_Num, Num, Origin_Num, Destination_Num, "
                "Origin_Type, Destination_Type, Msp_ProjID) VALUES (" +
                scenario.substr(1) + ", " + std::to_string(number) + ", " + std::to_string(origin) +
                ", " + std::to_string(destination) + ", '" + kind(origin) + "', '" +
                kind(destination) + "', 1)");
        }
    }

    // Every link ("Num Origin>Destination OriginType>DestinationType", types as J or P), every
    // junction ("Num Cardinality/Type") and the counter, read by sqlite3.
    std::string tables() const {
        // Rows come in rowid order, so a link changed in place keeps its position. Scenario and
        // project are not printed. tr turns the line ends into ";", so one link and an untouched
        // counter read "L100 11>13 P>P;counter 200;".
        return command_output(
            "sqlite3 '" + db_ +
            "' \"SELECT 'L' || Num || ' ' || Origin_Num || '>' || Destination_Num || ' ' || "
            "replace(replace(Origin_Type, 'Process-Occurrence', 'P'), 'Junction', 'J') || '>' || "
            "replace(replace(Destination_Type, 'Process-Occurrence', 'P'), 'Junction', 'J') "
            "FROM Links_in_Scenario ORDER BY rowid; SELECT 'J' || Num || ' ' || "
            "replace(Cardinality, 'Fan ', '') || '/' || replace(Type, '. AND', '') FROM "
            "Junctions_in_Scenario ORDER BY rowid; SELECT 'counter ' || Qx3_PROJ_Max_Use_ID "
            "FROM MSP_PROJECTS\" | tr '\\n' ';'");
    }

    // Declared first and so destroyed after the connection that uses a file in it. It also keeps
    // template.mdb across the cases of one test.
    Scratch_Dir scratch_;
    std::string db_;
    ado::Connection_Ref connection_;
    Recording_User user_;
};

// One row of a table test: what to seed, what to call, and the text tables() must give afterwards.
// The call is held as a function because it may run only after the database has been rebuilt and
// seeded.
struct Builder_Case {
    const char* name;
    std::vector<std::string> seed;
    std::function<ado::Status()> call;
    const char* after;
};

} // namespace

class Junction_Table : public Junction_Builders_test {
protected:
    void check(const std::vector<Builder_Case>& cases) {
        for (const Builder_Case& c : cases) {
            SCOPED_TRACE(c.name);
            // The framework has already run SetUp before the test body, so each case first ends
            // the state it finds; the last case is ended by the framework's own TearDown.
            TearDown();
            SetUp();
            seed(c.seed);
            // EXPECT rather than ASSERT, so a failing call still has its tables compared and the
            // remaining cases run.
            EXPECT_EQ(c.call(), ado::ok) << ado::err().description;
            EXPECT_EQ(tables(), c.after);
        }
    }
};

// Junctions and links draw on one counter. With 11>12 present, adding 11>13 makes fan-out 201,
// turns link 100 to it, then adds link 202 to 12 and link 203 to 13, which leaves the counter at
// 203.
TEST_F(Junction_Table, LinksWithFanJunctions) {
    const auto link = [](std::int16_t origin, std::int16_t destination) {
        return [=] { return fw::add_link_with_junctions(origin, destination); };
    };
    // The synchronous fan-out takes 13 as one more branch. The XOR one does not: the new fan-out
    // 201 goes in front, leading to 50 and to 13, so 13 does not become one of the exclusive
    // choices. An XOR junction that nothing enters yet is simply entered.
    check({
        {"neither end has a link", {}, link(11, 13), "L201 11>13 P>P;counter 201;"},
        {"the origin leads to an occurrence",
         {"L100 11>12"},
         link(11, 13),
         "L100 11>201 P>J;L202 201>12 J>P;L203 201>13 J>P;J201 Out/Async;counter 203;"},
        {"the origin leads into a synchronous fan-out",
         {"J50 Out Sync", "L100 11>50", "L101 50>12"},
         link(11, 13),
         "L100 11>50 P>J;L101 50>12 J>P;L201 50>13 J>P;J50 Out/Sync;counter 201;"},
        {"the origin leads into a fan-out of another type",
         {"J50 Out XOR", "L100 11>50", "L101 50>12"},
         link(11, 13),
         "L100 11>201 P>J;L101 50>12 J>P;L202 201>50 J>J;L203 201>13 J>P;J50 Out/XOR;J201 "
         "Out/Async;counter 203;"},
        {"the destination is entered from an occurrence",
         {"L100 14>13"},
         link(11, 13),
         "L100 201>13 J>P;L202 14>201 P>J;L203 11>201 P>J;J201 In/Async;counter 203;"},
        {"both ends taken",
         {"L100 11>12", "L101 14>13"},
         link(11, 13),
         "L100 11>201 P>J;L101 203>13 J>P;L202 201>12 J>P;L204 14>203 P>J;L205 201>203 J>J;"
         "J201 Out/Async;J203 In/Async;counter 205;"},
        {"the destination is entered from a junction nothing enters",
         {"J50 Out XOR", "L100 50>13"},
         link(11, 13),
         "L100 50>13 J>P;L201 11>50 P>J;J50 Out/XOR;counter 201;"},
        {"the destination is entered from an asynchronous fan-in",
         {"J50 In Async", "L100 50>13", "L101 14>50"},
         link(11, 13),
         "L100 50>13 J>P;L101 14>50 P>J;L201 11>50 P>J;J50 In/Async;counter 201;"},
        {"a link already there is not stored again",
         {"J50 Out Async", "J51 In Async", "L100 11>50", "L101 51>13", "L102 50>51"},
         link(11, 13),
         "L100 11>50 P>J;L101 51>13 J>P;L102 50>51 J>J;J50 Out/Async;J51 In/Async;counter 200;"},
    });
}

TEST_F(Junction_Table, AsynchronousFanIn) {
    // The members are captured by value, as the parameter is gone by the time the call runs.
    const auto fan = [](std::vector<std::int16_t> members) {
        return [=] {
            // Puts a fan-in in front of task 13 and leaves it in fan_state() as the destination
            // link_fan_members() uses. A failure is returned at once, since the second step would
            // have no new junction to link to.
            if (const ado::Status status = fw::insert_fan_in_async_and(13); status != ado::ok) {
                return status;
            }
            fw::fan_state().fan_members = members;
            return fw::link_fan_members();
        };
    };
    // A predecessor that already leads somewhere gets a fan-out of its own: link 100 from 12 to 14
    // is turned to 204, from where 205 goes on to 14 and 206 to fan-in 201. The same happens when
    // its successor is a junction, as with XOR 50.
    check({
        {"two free predecessors, a task without entering link",
         {},
         fan({11, 12}),
         "L202 201>13 J>P;L203 11>201 P>J;L204 12>201 P>J;J201 In/Async;counter 204;"},
        {"the task is entered from an occurrence",
         {"L100 14>13"},
         fan({11, 12}),
         "L100 201>13 J>P;L202 14>201 P>J;L203 11>201 P>J;L204 12>201 P>J;J201 In/Async;counter "
         "204;"},
        {"a predecessor already leads to an occurrence",
         {"L100 12>14"},
         fan({11, 12}),
         "L100 12>204 P>J;L202 201>13 J>P;L203 11>201 P>J;L205 204>14 J>P;L206 204>201 J>J;J201 "
         "In/Async;J204 Out/Async;counter 206;"},
        {"a predecessor whose successor is a junction",
         {"J50 In XOR", "L100 12>50", "L101 50>14"},
         fan({12}),
         "L100 12>203 P>J;L101 50>14 J>P;L202 201>13 J>P;L204 203>50 J>J;L205 203>201 J>J;"
         "J50 In/XOR;J201 In/Async;J203 Out/Async;counter 205;"},
    });
}

// Both nodes must end up behind one synchronous fan-out without losing what came before them.
TEST_F(Junction_Table, StartToStart) {
    const auto occ = [](std::int16_t first, std::int16_t second) {
        return [=] { return fw::add_start_to_start_junction(first, second); };
    };
    // The ids go through ProjectAct, so pid(1, 2) means occurrences 11 and 12.
    const auto pid = [](std::int16_t task, std::int16_t predecessor) {
        return [=] { return fw::add_start_to_start_junction_by_pid(task, predecessor); };
    };
    // With 13>11 and 14>12 seeded, both old links go, 13 and 14 meet in asynchronous fan-in 204,
    // and 204 leads to fan-out 201, so each node now follows both. No row has number 202 although
    // the counter passed it: gaps are expected. An id that yields no occurrence number is not an
    // error; the call returns ok and changes nothing.
    check({
        {"neither node has an entering link",
         {},
         occ(11, 12),
         "L202 201>11 J>P;L203 201>12 J>P;J201 Out/Sync;counter 203;"},
        {"both entered from occurrences: both predecessors stay in front of both nodes",
         {"L100 13>11", "L101 14>12"},
         occ(11, 12),
         "L203 201>11 J>P;L205 14>204 P>J;L206 13>204 P>J;L207 204>201 J>J;L208 201>12 J>P;J201 "
         "Out/Sync;J204 In/Async;counter 208;"},
        {"both already follow one synchronous fan-out",
         {"J50 Out Sync", "L100 50>11", "L101 50>12"},
         pid(1, 2),
         "L100 50>11 J>P;L101 50>12 J>P;J50 Out/Sync;counter 200;"},
        {"the second follows a synchronous fan-out, the first an occurrence",
         {"J50 Out Sync", "L100 13>11", "L101 50>12"},
         occ(11, 12),
         "L101 50>12 J>P;L201 13>50 P>J;L202 50>11 J>P;J50 Out/Sync;counter 202;"},
        {"the fan-out is fed by a synchronous fan-in",
         {"J50 Out Sync", "J51 In Sync", "L100 51>50", "L101 50>11", "L102 14>12"},
         occ(11, 12),
         "L100 51>50 J>J;L101 50>11 J>P;L201 14>51 P>J;L202 50>12 J>P;J50 Out/Sync;J51 "
         "In/Sync;counter 202;"},
        {"the fan-out is fed by an occurrence",
         {"J50 Out Sync", "L100 13>50", "L101 50>11", "L102 14>12"},
         occ(11, 12),
         "L101 50>11 J>P;L202 14>201 P>J;L203 13>201 P>J;L204 201>50 J>J;L205 50>12 J>P;J50 "
         "Out/Sync;J201 In/Async;counter 205;"},
        {"a node that is a junction",
         {"J52 In Async"},
         occ(11, 52),
         "L202 201>11 J>P;L203 201>52 J>J;J52 In/Async;J201 Out/Sync;counter 203;"},
        {"by ids, the task first",
         {},
         pid(1, 2),
         "L202 201>11 J>P;L203 201>12 J>P;J201 Out/Sync;counter 203;"},
        {"an id whose Text1 is Null", {"L100 13>11"}, pid(1, 3), "L100 13>11 P>P;counter 200;"},
        {"an id whose Text1 is no number", {}, pid(4, 1), "counter 200;"},
        {"an id without a row", {}, pid(1, 9), "counter 200;"},
    });
}

// The mirror of start-to-start: both nodes lead into one synchronous fan-in, and what followed
// them moves behind it. With 11>50 and 12>13 seeded, 12>13 gives way to 50>13 and 12>50.
TEST_F(Junction_Table, FinishToFinish) {
    const auto occ = [](std::int16_t origin, std::int16_t destination) {
        return [=] { return fw::add_finish_to_finish_link(origin, destination); };
    };
    const auto pid = [](std::int16_t task, std::int16_t predecessor) {
        return [=] { return fw::add_finish_to_finish_junction_by_pid(task, predecessor); };
    };
    // When the join and the task each have a successor, fan-out 201 goes behind the join and leads
    // to both 13 and 14. In the by-ids cases an asynchronous fan-in is made synchronous in place,
    // which takes no number: with one link added, the counter ends at 201.
    check({
        {"neither node has a link",
         {},
         occ(11, 12),
         "L202 11>201 P>J;L203 12>201 P>J;J201 In/Sync;counter 203;"},
        {"the predecessor leads into a join, the task nowhere",
         {"J50 In Sync", "L100 11>50"},
         occ(11, 12),
         "L100 11>50 P>J;L201 12>50 P>J;J50 In/Sync;counter 201;"},
        {"both already lead into the join; the task's entering link stays",
         {"J50 In Sync", "L100 11>50", "L101 12>50", "L102 14>12"},
         occ(11, 12),
         "L100 11>50 P>J;L101 12>50 P>J;L102 14>12 P>P;J50 In/Sync;counter 200;"},
        {"the join leads nowhere, the task to an occurrence",
         {"J50 In Sync", "L100 11>50", "L101 12>13"},
         occ(11, 12),
         "L100 11>50 P>J;L201 50>13 J>P;L202 12>50 P>J;J50 In/Sync;counter 202;"},
        {"the join leads to an occurrence, so does the task",
         {"J50 In Sync", "L100 11>50", "L101 12>13", "L102 50>14"},
         occ(11, 12),
         "L100 11>50 P>J;L202 201>13 J>P;L203 201>14 J>P;L204 50>201 J>J;L205 12>50 P>J;J50 "
         "In/Sync;J201 Out/Async;counter 205;"},
        {"the predecessor leads to an occurrence: it still follows",
         {"L100 11>14"},
         occ(11, 12),
         "L202 201>14 J>P;L203 11>201 P>J;L204 12>201 P>J;J201 In/Sync;counter 204;"},
        {"the task leads to an occurrence",
         {"L100 12>13"},
         occ(11, 12),
         "L202 11>201 P>J;L203 201>13 J>P;L204 12>201 P>J;J201 In/Sync;counter 204;"},
        {"the join's successor is a synchronous fan-out",
         {"J50 In Sync", "J51 Out Sync", "L100 11>50", "L101 50>51", "L102 12>13"},
         occ(11, 12),
         "L100 11>50 P>J;L101 50>51 J>J;L201 51>13 J>P;L202 12>50 P>J;J50 In/Sync;J51 "
         "Out/Sync;counter 202;"},
        {"by ids: an asynchronous fan-in behind the task becomes synchronous",
         {"J50 In Async", "L100 11>50"},
         pid(1, 2),
         "L100 11>50 P>J;L201 12>50 P>J;J50 In/Sync;counter 201;"},
        {"by ids: the task leads into a fan-out, the predecessor into a fan-in",
         {"J50 In Async", "J51 Out Async", "L100 11>51", "L101 12>50"},
         pid(1, 2),
         "L101 12>50 P>J;L201 50>51 J>J;L202 11>50 P>J;J50 In/Sync;J51 Out/Async;counter 202;"},
        {"by ids: an id whose Text1 is no number",
         {"L100 11>13"},
         pid(4, 2),
         "L100 11>13 P>P;counter 200;"},
    });
}

// A junction with exactly one link in and one out is removed: link 60 keeps its number and is
// turned from 50 to 14, and link 61 goes.
TEST_F(Junction_Table, PassThroughJunctions) {
    const auto clean = [] { return fw::remove_pass_through_junctions(); };
    // The chain 11>50>51>14 must collapse within a single call, so a link changed by one removal
    // has to count for the next. Links are counted across scenarios: 61 belongs to scenario 2 and
    // still makes 50 a pass-through.
    check({
        {"one link in, one out",
         {"J50 In Async", "L60 11>50", "L61 50>14"},
         clean,
         "L60 11>14 P>P;counter 200;"},
        {"two in or two out stay",
         {"J50 In Async", "J51 Out Async", "L60 11>50", "L61 12>50", "L62 50>51", "L63 51>13",
          "L64 51>14"},
         clean,
         "L60 11>50 P>J;L61 12>50 P>J;L62 50>51 J>J;L63 51>13 J>P;L64 51>14 J>P;J50 In/Async;J51 "
         "Out/Async;counter 200;"},
        {"nothing in or nothing out stays",
         {"J50 In Async", "J51 Out Async", "L60 11>50", "L61 51>14"},
         clean,
         "L60 11>50 P>J;L61 51>14 J>P;J50 In/Async;J51 Out/Async;counter 200;"},
        {"two in a row",
         {"J50 In Async", "J51 Out Async", "L60 11>50", "L61 50>51", "L62 51>14"},
         clean,
         "L60 11>14 P>P;counter 200;"},
        {"links of two scenarios",
         {"J50 In Async", "L60 11>50", "L61 50>14 @2"},
         clean,
         "L60 11>14 P>P;counter 200;"},
    });
}

// Each crossing link takes four numbers: 50>60 becomes 50>201>202>60, with junctions 201 and 202
// and links 203 and 204. Four crossing links therefore move the counter from 200 to 216.
TEST_F(Junction_Table, CrossedFanJunctionsAreRoutedApart) {
    const auto separate = [] { return fw::separate_crossed_fan_junctions(); };
    // In the first case 50 also leads to 13 and 60 is also entered from 12, yet a fan-out that
    // reaches a single fan-in is not split. The inserted pairs are asynchronous even in front of
    // the synchronous 61.
    check({
        {"a fan-out into one fan-in is a pair and stays",
         {"J50 Out Async", "J60 In Async", "L70 11>50", "L71 50>60", "L72 50>13", "L73 12>60",
          "L74 60>14"},
         separate,
         "L70 11>50 P>J;L71 50>60 J>J;L72 50>13 J>P;L73 12>60 P>J;L74 60>14 J>P;J50 Out/Async;J60 "
         "In/Async;counter 200;"},
        {"two tasks after the same two: every crossing link gets its own pair",
         {"J50 Out Async", "J51 Out Async", "J60 In Async", "J61 In Sync", "L70 11>50", "L71 12>51",
          "L72 50>60", "L73 50>61", "L74 51>60", "L75 51>61", "L76 60>13", "L77 61>14"},
         separate,
         "L70 11>50 P>J;L71 12>51 P>J;L72 50>201 J>J;L73 50>205 J>J;L74 51>209 J>J;L75 51>213 "
         "J>J;L76 60>13 J>P;L77 61>14 J>P;L203 201>202 J>J;L204 202>60 J>J;L207 205>206 J>J;L208 "
         "206>61 J>J;L211 209>210 J>J;L212 210>60 J>J;L215 213>214 J>J;L216 214>61 J>J;J50 "
         "Out/Async;J51 Out/Async;J60 In/Async;J61 In/Sync;J201 Out/Async;J202 In/Async;J205 "
         "Out/Async;J206 In/Async;J209 Out/Async;J210 In/Async;J213 Out/Async;J214 "
         "In/Async;counter 216;"},
    });
}

TEST_F(Junction_Builders_test, MovingAnOccurrenceDropsEveryLinkOfIt) {
    // Links on either side of 11, in two scenarios, neither of them the target. Just the link that
    // does not touch 11 may remain.
    seed({"L60 11>12", "L61 13>11 @2", "L62 12>13"});
    // The task starts in scenario 2 and unmarked, so both fields checked at the end have to
    // change.
    run("INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, Qx3_PROCOCC_HEX, Qx3_SCENARIO_HEX, "
        "Qx3_PROCOCC_Brought_Back) VALUES (1, 5, 11, 2, 0)");
    // SetUp chose scenario 1; the move takes its target from here.
    fw::mpx_state().current_scenario_num = 3;
    ado::Recordset task;
    // Opened for updating, because the function is handed this record set as the row to change.
    ASSERT_EQ(task.Open("SELECT * FROM MSP_TASKS WHERE TASK_UID = 5", connection_,
                        ado::adOpenDynamic, ado::adLockOptimistic),
              ado::ok);
    ASSERT_EQ(fw::move_occurrence_to_current_scenario(task), ado::ok) << ado::err().description;
    ASSERT_EQ(task.Close(), ado::ok);
    EXPECT_EQ(tables(), "L62 12>13 P>P;counter 200;");
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT Qx3_SCENARIO_HEX, Qx3_PROCOCC_Brought_Back FROM MSP_TASKS "
                             "WHERE TASK_UID = 5'"),
              "3|1\n");
}

// Numbers are 16-bit, so 32767 is the last one, and a builder that needs another must refuse
// without leaving a trace.
TEST_F(Junction_Builders_test, EveryBuilderAtTheLastNumberChangesNothing) {
    const std::vector<std::pair<const char*, std::function<ado::Status()>>> builders = {
        {"link", [] { return fw::add_link_with_junctions(11, 13); }},
        {"fan-in", [] { return fw::insert_fan_in_async_and(13); }},
        {"fan members",
         [] {
             // Set by hand, as insert_fan_in_async_and() does not run in this case; the seeded
             // junction 50 serves as the destination.
             fw::fan_state().fan_members = {11, 12};
             fw::fan_state().link_destination_num = 50;
             return fw::link_fan_members();
         }},
        {"start-to-start", [] { return fw::add_start_to_start_junction(11, 12); }},
        {"start-to-start by ids", [] { return fw::add_start_to_start_junction_by_pid(1, 2); }},
        {"finish-to-finish", [] { return fw::add_finish_to_finish_link(11, 12); }},
        {"finish-to-finish by ids", [] { return fw::add_finish_to_finish_junction_by_pid(1, 2); }},
    };
    for (const auto& [name, call] : builders) {
        SCOPED_TRACE(name);
        TearDown();
        SetUp();
        // 11 and 12 each have a link in and a link out, and 13 is already entered, so the builders
        // meet existing links they would have to rewire.
        seed({"J50 In Async", "L100 11>12", "L101 14>13", "L102 13>11", "L103 12>14"});
        // Must follow SetUp, which puts the counter back to 200 for each builder.
        run("UPDATE MSP_PROJECTS SET Qx3_PROJ_Max_Use_ID = 32767");
        const std::string before = tables();
        EXPECT_EQ(call(), ado::err_overflow);
        EXPECT_EQ(ado::err().description, "The use counter of project 1 would pass 32767: no "
                                          "number is left for a junction or a link.");
        // Builders move and delete links besides adding them, so an overflow noticed half way
        // would show here as a changed row.
        EXPECT_EQ(tables(), before);
    }
}

TEST_F(Junction_Builders_test, MissingProjectRowAndNullCounterAreNamed) {
    // The row must still exist for this half: a Null counter and a missing project row are
    // reported as different errors.
    run("UPDATE MSP_PROJECTS SET Qx3_PROJ_Max_Use_ID = NULL");
    EXPECT_EQ(fw::add_link_with_junctions(11, 13), ado::err_invalid_use_of_null);
    EXPECT_EQ(ado::err().description, "Project 1 has no use counter (it is Null).");
    run("DELETE FROM MSP_PROJECTS");
    EXPECT_EQ(fw::add_finish_to_finish_link(11, 12), ado::err_no_current_record);
    EXPECT_EQ(ado::err().description, "Project 1 has no row in MSP_PROJECTS.");
    // Even the counter line is gone, as it comes from the deleted row; an empty text also shows
    // that neither call stored a link or a junction.
    EXPECT_EQ(tables(), "");
}

// The look-ups of links and junctions answer from rows kept between calls: a row written behind
// them in the middle of a pass (by a statement on the connection, by a command, by another
// record set, or by a builder's own write) must be seen by the next look-up, and only a row a
// query for bound 16-bit numbers would match may answer, the first in row order.
TEST_F(Junction_Builders_test, LookUpsSeeRowsWrittenBehindThem) {
    seed({"J50 In Sync", "L100 11>50", "L101 12>50"});
    // Rows no look-up of scenario 1 of project 1 may answer.
    run("INSERT INTO Junctions_in_Scenario (Scenario_Num, Num, Cardinality, Msp_ProjID) VALUES "
        "(2, 51, 'Fan Out', 1), (1, 51, 'Fan Out', 2), (1, '52x', 'Fan Out', 1), "
        "(1, 53.5, 'Fan Out', 1)");
    // Each looks like a link from 13 to 50, but one is of scenario 2, one of project 2, and one
    // has a text as its origin.
    run("INSERT INTO Links_in_Scenario (Scenario_Num, Num, Origin_Num, Destination_Num, "
        "Msp_ProjID) VALUES (2, 102, 13, 50, 1), (1, 103, 13, 50, 2), (1, 104, '13a', 50, 1)");
    // Finding nothing is no error: the status is ok and the optional stays empty, shown here as
    // "none".
    const auto junction = [](std::int16_t number) {
        std::optional<fw::Junction_Row> found;
        EXPECT_EQ(fw::find_junction(number, found), ado::ok) << ado::err().description;
        return found ? found->cardinality + "/" + found->type : std::string("none");
    };
    const auto between = [](std::int16_t origin, std::int16_t destination) {
        std::optional<fw::Link_Row> found;
        EXPECT_EQ(fw::link_between(origin, destination, found), ado::ok) << ado::err().description;
        return found ? std::to_string(found->num) : std::string("none");
    };
    // Gives the link's number and its origin, as in "100:11", so that an answer from the wrong row
    // shows.
    const auto into = [](std::int16_t node) {
        std::optional<fw::Link_Row> found;
        EXPECT_EQ(fw::first_link_into(node, found), ado::ok) << ado::err().description;
        return found ? std::to_string(found->num) + ":" + std::to_string(found->origin)
                     : std::string("none");
    };
    EXPECT_EQ(junction(50), "Fan In/Sync. AND");
    // 51 exists just in another scenario and another project; '52x' and 53.5 must not be cut down
    // to 52 and 53.
    for (const std::int16_t other : {51, 52, 53}) {
        EXPECT_EQ(junction(other), "none") << other;
    }
    EXPECT_EQ(between(13, 50), "none");
    // Links 100 and 101 both enter 50; the earlier row answers.
    EXPECT_EQ(into(50), "100:11");

    // Behind the kept rows: a statement on the connection, a command, another record set.
    run("INSERT INTO Junctions_in_Scenario (Scenario_Num, Num, Cardinality, Type, Msp_ProjID) "
        "VALUES (1, 51, 'Fan Out', 'Async. AND', 1)");
    // The look-up above answered "none" for 51, so a remembered miss must not survive the insert
    // either.
    EXPECT_EQ(junction(51), "Fan Out/Async. AND");
    ado::Command command;
    command.ActiveConnection = connection_;
    // Changes a row that has already been handed out, where the insert before added a new one.
    command.CommandText = "UPDATE Junctions_in_Scenario SET Type = ? WHERE Num = 50";
    command.Parameters = {ado::Command::CreateParameter("type", ado::adVarChar, ado::adParamInput,
                                                        20, ado::Variant(std::string("Xor")))};
    ASSERT_EQ(command.Execute(), ado::ok);
    EXPECT_EQ(junction(50), "Fan In/Xor");
    command.CommandText = "DELETE FROM Links_in_Scenario WHERE Num = ?";
    command.Parameters = {ado::Command::CreateParameter("num", ado::adInteger, ado::adParamInput, 0,
                                                        ado::Variant(std::int32_t{100}))};
    ASSERT_EQ(command.Execute(), ado::ok);
    EXPECT_EQ(into(50), "101:12");
    {
        ado::Recordset links;
        ASSERT_EQ(links.Open("SELECT * FROM Links_in_Scenario WHERE Num = 104", connection_,
                             ado::adOpenDynamic, ado::adLockOptimistic),
                  ado::ok);
        // Link 104 was passed over because its origin was '13a'; with the number 13 it qualifies.
        ASSERT_EQ(links.set("Origin_Num", ado::Variant(std::int16_t{13})), ado::ok);
        ASSERT_EQ(links.Update(), ado::ok);
        ASSERT_EQ(links.Close(), ado::ok);
    }
    EXPECT_EQ(between(13, 50), "104");

    // The builders' own writes, then one behind them again.
    fw::Use_Counter counter;
    // The counter is loaded first, and each add takes the next number from it: junction 201, then
    // link 202, which is the added + 1 below.
    ASSERT_EQ(counter.read(), ado::ok);
    std::int16_t added = 0;
    ASSERT_EQ(fw::add_junction(counter, fw::fan_out, fw::async_and, added), ado::ok);
    EXPECT_EQ(junction(added), "Fan Out/Async. AND");
    ASSERT_EQ(fw::set_junction_type(added, fw::sync_and), ado::ok);
    EXPECT_EQ(junction(added), "Fan Out/Sync. AND");
    ASSERT_EQ(fw::add_link(counter, 14, added), ado::ok);
    EXPECT_EQ(into(added), std::to_string(added + 1) + ":14");
    // The braces give the link's number, origin and destination as they stand before the move.
    ASSERT_EQ(fw::move_link_destination(fw::Link_Row{101, 12, 50}, added), ado::ok);
    EXPECT_EQ(into(50), "104:13");
    // Link 101 was stored before link 202 and so answers first, although it was turned to this
    // junction later.
    EXPECT_EQ(into(added), "101:12");
    ASSERT_EQ(fw::delete_link(fw::Link_Row{101, 12, added}), ado::ok);
    EXPECT_EQ(into(added), std::to_string(added + 1) + ":14");
    // A matching link whose own number is Null is reported as an error, not skipped as a miss, and
    // the result stays empty.
    run("INSERT INTO Links_in_Scenario (Scenario_Num, Num, Origin_Num, Destination_Num, "
        "Msp_ProjID) VALUES (1, NULL, 15, 50, 1)");
    std::optional<fw::Link_Row> broken;
    EXPECT_EQ(fw::first_link_from(15, broken), ado::err_invalid_use_of_null);
    EXPECT_EQ(ado::err().description,
              "A link of scenario 1 of project 1 has no 16-bit Num (\"\").");
    EXPECT_FALSE(broken);
}

namespace {

// Each assignment's task object and resource name as "ActIdInTlm/ResName", in row order; -1 and
// "-" are what the pass leaves where it finds no row.
std::string resolved(const std::string& db) {
    // quote() keeps the kinds apart: the number 11 prints bare, the text 'abc' in quotes, and a
    // Null as NULL.
    return command_output("sqlite3 '" + db +
                          "' \"SELECT quote(ActIdInTlm) || '/' || quote(ResName) FROM "
                          "ProjectResReqts ORDER BY rowid\" | tr '\\n' ';'");
}

} // namespace

TEST_F(Junction_Builders_test, ResolvedIdsSeeRowsWrittenBehindThem) {
    // Task 5 twice (the first row answers), 6 of another project, a number past 16 bits, a real
    // number and keys no whole number: text, real, Null.
    run("INSERT INTO ProjectAct (PID, Msp_ProjID, Text1) VALUES (5, 1, 15), (5, 1, 16), "
        "(6, 2, 17), (70000, 1, 18), (7.5, 1, 19)");
    // Crew belongs to project 2 for now, so project 1 cannot find it until the record set below
    // moves it.
    run("INSERT INTO ProjectRes (PID, Name, Msp_ProjID) VALUES (1, 'Crane', 1), (2, 'Crew', 2)");
    // Run before each pass, so that a value left by the first cannot be taken for a result of the
    // second.
    const std::string reset = "UPDATE ProjectResReqts SET ActIdInTlm = -1, ResName = '-'";
    // The last row belongs to project 2 and must stay untouched in both passes.
    run("INSERT INTO ProjectResReqts (ActivityPID, ResourcePID, Msp_ProjID) VALUES (1, 1, 1), "
        "(5, 1, 1), (6, 2, 1), (70000, 1, 1), (3, 1, 1), (4, 1, 1), ('x1', 1, 1), (7.5, 1, 1), "
        "(NULL, NULL, 1), (1, 1, 2)");
    run(reset);
    ASSERT_EQ(fw::resolve_requirement_ids(), ado::ok) << ado::err().description;
    // Task 5 gives 15, from its first row. The third requirement names task 6 and resource 2,
    // which just project 2 has, and keeps both marks. A Null Text1 is stored as NULL, unlike a
    // missing task, which leaves -1. 'x1' finds no task but still gets its resource name, so the
    // two columns are resolved separately.
    EXPECT_EQ(resolved(db_), "11/'Crane';15/'Crane';-1/'-';18/'Crane';NULL/'Crane';'abc'/'Crane';"
                             "-1/'Crane';19/'Crane';-1/'-';-1/'-';");

    // Writes behind the kept rows: through the connection, a command and a record set.
    run("UPDATE ProjectAct SET Text1 = 21 WHERE PID = 1");
    ado::Command command;
    command.ActiveConnection = connection_;
    // Task 6 was a miss in the first pass; this gives project 1 a row for it beside the one of
    // project 2.
    command.CommandText = "INSERT INTO ProjectAct (PID, Msp_ProjID, Text1) VALUES (6, 1, ?)";
    command.Parameters = {ado::Command::CreateParameter("text1", ado::adInteger, ado::adParamInput,
                                                        0, ado::Variant(std::int32_t{26}))};
    ASSERT_EQ(command.Execute(), ado::ok);
    {
        ado::Recordset resources;
        ASSERT_EQ(resources.Open("SELECT * FROM ProjectRes WHERE PID = 2", connection_,
                                 ado::adOpenDynamic, ado::adLockOptimistic),
                  ado::ok);
        ASSERT_EQ(resources.set("Msp_ProjID", ado::Variant(std::int32_t{1})), ado::ok);
        ASSERT_EQ(resources.Update(), ado::ok);
        ASSERT_EQ(resources.Close(), ado::ok);
    }
    run(reset);
    ASSERT_EQ(fw::resolve_requirement_ids(), ado::ok) << ado::err().description;
    // Two entries differ from the first pass: the first, where 11 became 21, and the third, where
    // task 6 and Crew are now found.
    EXPECT_EQ(resolved(db_), "21/'Crane';15/'Crane';26/'Crew';18/'Crane';NULL/'Crane';'abc'/"
                             "'Crane';-1/'Crane';19/'Crane';-1/'-';-1/'-';");
}

TEST_F(Junction_Builders_test, UnlinkedJunctionsAreThoseNoLinkOfTheProjectEnds) {
    fw::mpx_state().overwrite_mode = 1;
    run("INSERT INTO Junctions_in_Scenario (Scenario_Num, Num, Msp_ProjID) VALUES (1, 50, 1), "
        "(1, 51, 1), (1, 52, 1), (1, 53, 1), (1, '54x', 1), (1, 55.5, 1), (1, 56, 1), (1, 57, 1), "
        "(1, NULL, 1), (1, 70000, 1), (2, 60, 2)");
    // Ends in another scenario count; those of another project, and text or reals that only
    // look like a number, do not.
    run("INSERT INTO Links_in_Scenario (Scenario_Num, Num, Origin_Num, Destination_Num, "
        "Msp_ProjID) VALUES (1, 100, 50, 11, 1), (2, 101, 12, 51, 1), (1, 102, 52, 11, 2), "
        "(1, 103, '54x', 11, 1), (1, 104, 11, 55.5, 1), (1, 105, '56x', 11, 1), "
        "(1, 106, 57.5, 11, 1), (1, 107, 70000, 11, 1)");
    ASSERT_EQ(fw::delete_unlinked_junctions(), ado::ok) << ado::err().description;
    // 51 stays through a link of scenario 2. '54x', 55.5 and 70000 stay because a link end holds
    // the very same value, so ends are compared as stored, not cut to 16 bits. 52 goes because its
    // link is of project 2, 53 has no link, 56 and 57 are faced with '56x' and 57.5, and a Null
    // number matches nothing. 60 belongs to project 2 and is left alone.
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT quote(Num) FROM Junctions_in_Scenario ORDER BY rowid' | "
                             "tr '\\n' ';'"),
              "50;51;'54x';55.5;70000;60;");
}
