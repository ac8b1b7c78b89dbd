#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Walks.h"
#include "bridge/to_model/Mpx_Conversion.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Outline_Translation.h"
#include "bridge/to_model/Predecessor_Translation.h"
#include "bridge/to_model/Task_Mapping.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Command.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string return_fixture(const std::string& name) {
    return fixtures() + "/bridge/return/" + name;
}

// The columns the return trip's task mapping and outline translation touch, as sqlite3 shows
// them.
const char* const dumped_queries[] = {
    "SELECT PID, Name, Outline, Predecessor, Text1, Processed, SelectedForProcessing FROM "
    "ProjectAct ORDER BY rowid",
    "SELECT Num, Name, Parent_Num, Send_to_Project FROM Scenario ORDER BY rowid",
    "SELECT TASK_UID, TASK_NAME, Qx3_SCENARIO_HEX, Qx3_PROC_HEX, Qx3_PROCOCC_HEX, "
    "Qx3_PROCOCC_DURATION, Qx3_PROCOCC_Brought_Back FROM MSP_TASKS ORDER BY rowid",
    "SELECT Num, Name, Creator, Glossary FROM Activity_Pool ORDER BY rowid",
    "SELECT Scenario_Num, Num, Origin_Num, Origin_Type, Destination_Num, Destination_Type, Type "
    "FROM Links_in_Scenario ORDER BY rowid",
    "SELECT Scenario_Num, Num, Cardinality, Type FROM Junctions_in_Scenario ORDER BY rowid",
    "SELECT Qx3_PROJ_Max_Use_ID, Qx3_PROJ_Max_Act_ID FROM MSP_PROJECTS ORDER BY rowid",
};

// The interim database of project 1 from the template, the conversion state pointed at it.
class Plan_Return_test : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        std::filesystem::remove(db_);
        sqlite("< '" + fixtures() + "/../../resources/bridge/FerrowindTemplate.sql'");
        fw::conversion_state().project_id = 1;
        fw::mpx_state().current_scenario_num = 1;
        fw::mpx_state().overwrite_mode = 1;
    }
    void TearDown() override { close(); }

    void sqlite(const std::string& arguments) const {
        const std::string command = "sqlite3 '" + db_ + "' " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void run(const std::string& sql) const {
        std::ofstream(scratch_.file("seed.sql")) << sql;
        sqlite("< '" + scratch_.file("seed.sql") + "'");
    }
    void open() {
        fw::Conversion_State& state = fw::conversion_state();
        state.interim_connection = ado::make_connection();
        ASSERT_EQ(state.interim_connection->Open(fw::access_connection_text(db_)), ado::ok);
    }
    void close() {
        fw::Conversion_State& state = fw::conversion_state();
        if (state.interim_connection && state.interim_connection->is_open()) {
            (void)state.interim_connection->Close();
        }
        state.interim_connection.reset();
    }

    std::string dump() const {
        std::string out;
        for (const char* query : dumped_queries) {
            out += command_output("sqlite3 -csv -header -nullvalue NULL '" + db_ + "' \"" + query +
                                  "\"");
            out += "--\n";
        }
        return out;
    }

    Scratch_Dir scratch_;
    std::string db_;
    Recording_User user_;
};

// P, P1, P2, P2a, P2b, Q, Q1 and R at the levels 1, 2, 2, 3, 3, 1, 2, 1, with finish-to-start
// predecessors P1 -> P2, P2a -> P2b, P -> Q and Q -> R; Text1 as the plan carries it.
std::string outline(const std::vector<const char*>& text1) {
    const char* names[] = {"P", "P1", "P2", "P2a", "P2b", "Q", "Q1", "R"};
    const int levels[] = {1, 2, 2, 3, 3, 1, 2, 1};
    const char* predecessors[] = {"", "", "2", "", "4", "1", "", "6"};
    std::string sql;
    for (int i = 0; i < 8; ++i) {
        sql += "INSERT INTO ProjectAct (PID, Name, Msp_ProjID, Duration, Outline, Predecessor, "
               "Text1, notes) VALUES (" +
               std::to_string(i + 1) + ", '" + names[i] + "', 1, '" + std::to_string(i + 1) +
               "d', " + std::to_string(levels[i]) + ", '" + predecessors[i] + "', " + text1[i] +
               ", " + (i == 0 ? "'First of all'" : "NULL") + ");\n";
    }
    return sql;
}

// The model the outline came from: its scenarios, occurrences, processes and links. P2b's
// occurrence lies in Q's decomposition, R's duration is a text, Q1 is new in the plan.
const char* const model_round = R"(
INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID, Qx3_PROJ_Max_Act_ID) VALUES (1, 30, 10);
INSERT INTO Scenario (Num, Msp_ProjID, Name, Parent_Num) VALUES (1, 1, 'Top', 0),
    (2, 1, 'P parts', 11), (3, 1, 'P2 parts', 13), (4, 1, 'Q parts', 16);
INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_NAME, Qx3_SCENARIO_HEX, Qx3_PROC_HEX,
    Qx3_PROCOCC_HEX, Qx3_PROCOCC_DURATION, Qx3_PROCOCC_SEND_TO_PROJECT, Qx3_PROCOCC_Brought_Back)
    VALUES (1, 1, 'old P', 1, 1, 11, '', 1, 0), (1, 2, 'old P1', 2, 2, 12, '4', 1, 0),
    (1, 3, 'old P2', 2, 3, 13, NULL, 1, 0), (1, 4, 'old P2a', 3, 4, 14, '2', 1, 0),
    (1, 5, 'old P2b', 4, 5, 15, '2', 1, 0), (1, 6, 'old Q', 1, 6, 16, '1', 1, 0),
    (1, 7, 'old R', 1, 7, 17, 'about a day', 1, 1), (1, 8, 'elsewhere', 4, 8, 18, '1', 1, 1);
INSERT INTO Activity_Pool (Num, Msp_ProjID, Name, Creator, Glossary) VALUES
    (1, 1, 'old P', 'Ann', 'was P'), (2, 1, 'old P1', 'Ann', NULL), (3, 1, 'old P2', 'Ann', NULL),
    (4, 1, 'old P2a', 'Ann', NULL), (5, 1, 'old P2b', 'Ann', NULL), (6, 1, 'old Q', 'Ann', NULL),
    (7, 1, 'old R', 'Ann', NULL), (8, 1, 'elsewhere', 'Ann', NULL);
INSERT INTO Links_in_Scenario (Num, Msp_ProjID, Scenario_Num, Origin_Num, Origin_Type,
    Destination_Num, Destination_Type, Type) VALUES
    (21, 1, 4, 15, 'Process-Occurrence', 18, 'Process-Occurrence', 'Precedence'),
    (22, 1, 1, 11, 'Process-Occurrence', 16, 'Process-Occurrence', 'Precedence');
)";

const char* const new_project =
    "INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID, Qx3_PROJ_Max_Act_ID) VALUES (1, 0, "
    "0);\n";

// The outline mapped and translated, as new tasks and as tasks from the model, overwriting and
// merging; each dump against its reviewed golden file.
TEST_F(Plan_Return_test, OwnOutlineMapsAndLinksEveryTaskGroup) {
    struct Case {
        const char* golden;
        bool from_model;
        bool merge;
    };
    const Case cases[] = {
        {"new_overwrite.csv", false, false},
        {"new_merge.csv", false, true},
        {"model_overwrite.csv", true, false},
        {"model_merge.csv", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        SetUp();
        run(c.from_model
                ? std::string(model_round) +
                      outline({"11", "12", "13", "14", "15", "16", "NULL", "17"})
                : std::string(new_project) + outline({"0", "0", "0", "0", "0", "0", "0", "0"}));
        fw::mpx_state().overwrite_mode = c.merge ? 0 : 1;
        open();
        ASSERT_EQ(fw::map_tasks_to_occurrences(), ado::ok) << ado::err().description;
        ASSERT_EQ(fw::translate_outline_to_scenarios(), ado::ok) << ado::err().description;
        ASSERT_EQ(fw::delete_unlinked_junctions(), ado::ok) << ado::err().description;
        close();
        EXPECT_EQ(dump(), read_file_bytes(return_fixture(c.golden)));
        EXPECT_TRUE(user_.boxes.empty());
    }
}

TEST(Predecessor_Lists, CountsAndLeadingIds) {
    struct Count {
        const char* list;
        int entries;
    };
    for (const Count& c : {Count{"", 0}, Count{"3", 1}, Count{"3,5", 2}, Count{",5", 1},
                           Count{"3,,5", 3}, Count{"4,9FF,11SS,6", 4}}) {
        EXPECT_EQ(fw::count_predecessors(c.list), c.entries) << c.list;
    }
    struct Id {
        const char* entry;
        bool fits;
        std::int16_t id;
    };
    for (const Id& c : {Id{"7FS+2d", true, 7}, Id{" 12ss", true, 12}, Id{",5", true, 0},
                        Id{"32767", true, 32767}, Id{"40000FS", false, 0}}) {
        std::int16_t id = -1;
        EXPECT_EQ(fw::leading_task_id(c.entry, id), c.fits) << c.entry;
        if (c.fits) {
            EXPECT_EQ(id, c.id) << c.entry;
        }
    }
    EXPECT_EQ(fw::relation_of("7"), fw::Relation::finish_to_start);
    EXPECT_EQ(fw::relation_of("7FS+2d"), fw::Relation::finish_to_start);
    EXPECT_EQ(fw::relation_of("7ss"), fw::Relation::start_to_start);
    EXPECT_EQ(fw::relation_of("7Ff"), fw::Relation::finish_to_finish);
    EXPECT_EQ(fw::relation_of("7SF"), fw::Relation::start_to_finish);
}

// Task 1 at level 1 with the given predecessor list; tasks 4, 6, 7, 9 and 11 before it are its
// possible predecessors, each with an occurrence (use number 100 + id) of scenario 1 and no
// links. The junctions and links made tell which builder ran.
TEST_F(Plan_Return_test, PredecessorEntriesReachTheirBuilders) {
    struct Case {
        const char* list;
        const char* rows;
    };
    const Case cases[] = {
        {"7", "L 107>101\n"},
        {"7FS", "L 107>101\n"},
        {"7FS+2d", "L 107>101\n"},
        {"7ss", "J 201 Fan Out|Sync. AND\nL 201>107\nL 201>101\n"},
        {"7Ff", "J 201 Fan In|Sync. AND\nL 107>201\nL 101>201\n"},
        {"7SF", ""},
        {"4,9FF,11SS,6",
         "J 201 Fan In|Sync. AND\nJ 204 Fan Out|Sync. AND\nJ 207 Fan In|Async. AND\n"
         "L 101>201\nL 109>201\nL 207>101\nL 204>111\nL 204>207\nL 104>207\nL 106>207\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        SetUp();
        std::string sql = "INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID) VALUES (1, "
                          "200);\nINSERT INTO Scenario (Num, Msp_ProjID, Parent_Num) VALUES (1, "
                          "1, 0);\n";
        for (const int id : {4, 6, 7, 9, 11, 1}) {
            const std::string use = std::to_string(100 + id);
            sql += "INSERT INTO ProjectAct (PID, Msp_ProjID, Outline, Predecessor, Text1) VALUES "
                   "(" +
                   std::to_string(id) + ", 1, 1, '" + (id == 1 ? c.list : "") + "', " + use +
                   ");\nINSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, Qx3_SCENARIO_HEX, "
                   "Qx3_PROCOCC_HEX) VALUES (1, " +
                   std::to_string(id) + ", 1, " + use + ");\n";
        }
        run(sql);
        open();
        ASSERT_EQ(fw::link_top_level_tasks(), ado::ok) << ado::err().description;
        close();
        const std::string rows = command_output(
            "sqlite3 -separator ' ' '" + db_ +
            "' \"SELECT 'J', Num, Cardinality || '|' || Type FROM Junctions_in_Scenario ORDER BY "
            "Num; SELECT 'L', Origin_Num || '>' || Destination_Num FROM Links_in_Scenario "
            "ORDER BY Num\"");
        EXPECT_EQ(rows, c.rows);
    }
}

// Whether a predecessor's occurrence lies in the scenario being filled follows the MSP_TASKS
// rows as they stand: a task row added through the connection during the pass counts at the
// next task, and a row of another scenario never does.
TEST_F(Plan_Return_test, TaskRowsAddedDuringThePassAreLinked) {
    run("INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID) VALUES (1, 200);\n"
        "INSERT INTO Scenario (Num, Msp_ProjID, Parent_Num) VALUES (1, 1, 0), (2, 1, 102);\n"
        "INSERT INTO ProjectAct (PID, Msp_ProjID, Outline, Predecessor, Text1) VALUES "
        "(1, 1, 1, '', 101), (2, 1, 1, '1', 102);\n"
        "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, Qx3_SCENARIO_HEX, Qx3_PROCOCC_HEX) VALUES "
        "(1, 2, 1, 102), (1, 1, 2, 101);\n");
    open();
    const auto links = [this] {
        return command_output("sqlite3 '" + db_ +
                              "' \"SELECT Origin_Num || '>' || Destination_Num FROM "
                              "Links_in_Scenario ORDER BY Num\"");
    };
    fw::Plan_Task task;
    task.pid = 2;
    task.outline = 1;
    task.use = 102;
    task.predecessor = "1";
    fw::mpx_state().current_scenario_num = 1;
    ASSERT_EQ(fw::translate_predecessors(task), ado::ok) << ado::err().description;
    EXPECT_EQ(links(), "") << "occurrence 101 lies in scenario 2 only";
    ado::Command add;
    add.ActiveConnection = fw::conversion_state().interim_connection;
    add.CommandText = "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, Qx3_SCENARIO_HEX, "
                      "Qx3_PROCOCC_HEX) VALUES (1, 3, 1, 101)";
    ASSERT_EQ(add.Execute(), ado::ok) << ado::err().description;
    ASSERT_EQ(fw::translate_predecessors(task), ado::ok) << ado::err().description;
    EXPECT_EQ(links(), "101>102\n");
    close();
}

// The AND and OR walks from occurrence 11 towards task 12 over seeded chains: "J50 Sync. AND"
// seeds a junction, "11>50" a link (in that order of the first links into a node).
TEST_F(Plan_Return_test, JunctionWalksFollowTheirWordAndStopOnRings) {
    struct Case {
        const char* name;
        std::vector<const char*> seeds;
        std::int16_t and_walk;
        std::int16_t or_walk;
    };
    const Case cases[] = {
        {"async AND straight", {"J50 Async. AND", "11>50", "50>12"}, 1, 0},
        {"another occurrence enters first", {"J50 Async. AND", "13>50", "11>50", "50>12"}, 1, 0},
        {"sync then async AND",
         {"J50 Sync. AND", "J51 Async. AND", "11>50", "50>51", "51>12"},
         1,
         0},
        {"XOR", {"J50 XOR", "11>50", "50>12"}, 0, 1},
        {"OR before AND", {"J50 Async. OR", "J51 Sync. AND", "11>50", "50>51", "51>12"}, 0, 0},
        {"empty type", {"J50 ", "11>50", "50>12"}, 0, 0},
        {"origin elsewhere", {"J50 Async. AND", "13>50", "50>12"}, 0, 0},
        {"straight link", {"11>12"}, 0, 0},
        {"ring of junctions", {"J50 Sync. AND", "J51 Sync. AND", "51>50", "50>51", "50>12"}, 0, 0},
        {"ring of OR junctions", {"J50 XOR", "J51 Async. OR", "51>50", "50>51", "50>12"}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        std::string sql;
        std::vector<int> junctions;
        int link = 300;
        for (const std::string seed : c.seeds) {
            if (seed[0] == 'J') {
                const int num = std::stoi(seed.substr(1));
                junctions.push_back(num);
                sql += "INSERT INTO Junctions_in_Scenario (Num, Msp_ProjID, Scenario_Num, Type) "
                       "VALUES (" +
                       std::to_string(num) + ", 1, 1, '" + seed.substr(seed.find(' ') + 1) +
                       "');\n";
                continue;
            }
            const int from = std::stoi(seed);
            const int to = std::stoi(seed.substr(seed.find('>') + 1));
            const auto kind = [&](int n) {
                return std::find(junctions.begin(), junctions.end(), n) != junctions.end()
                           ? "'Junction'"
                           : "'Process-Occurrence'";
            };
            sql += "INSERT INTO Links_in_Scenario (Num, Msp_ProjID, Scenario_Num, Origin_Num, "
                   "Origin_Type, Destination_Num, Destination_Type) VALUES (" +
                   std::to_string(++link) + ", 1, 1, " + std::to_string(from) + ", " + kind(from) +
                   ", " + std::to_string(to) + ", " + kind(to) + ");\n";
        }
        run(sql);
        open();
        std::int16_t and_walk = -1;
        std::int16_t or_walk = -1;
        ASSERT_EQ(fw::feeds_through_and_junctions(11, 12, and_walk), ado::ok);
        ASSERT_EQ(fw::feeds_through_or_junctions(11, 12, or_walk), ado::ok);
        EXPECT_EQ(and_walk, c.and_walk);
        EXPECT_EQ(or_walk, c.or_walk);
        close();
    }
}

// Plans read from MPX files through the whole driver up to the translation.
class Plan_Return_Mpx_test : public Plan_Return_test {
protected:
    // A plan in the program's own layout: tasks as (level, predecessors, Text1).
    struct Task {
        int level;
        const char* predecessors;
        const char* text1;
    };
    std::string plan(const std::vector<Task>& tasks) const {
        std::string text = read_file_bytes(return_fixture("plan_head.mpx"));
        int id = 0;
        for (const Task& task : tasks) {
            ++id;
            text += "70," + std::to_string(id) + "," + std::to_string(id) + ",Task " +
                    std::to_string(id) + ",1d,Yes," + std::to_string(task.level) + ",,\"" +
                    task.predecessors + "\"" + std::string(34, ',') + task.text1 + "\r\n";
        }
        const std::string path = scratch_.file("plan.mpx");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    ado::Status convert(const std::string& path, bool merge) {
        open();
        const ado::Status status =
            fw::convert_mpx_to_neutral_text(path, merge, fw::Mpx_Stage::translate);
        close();
        return status;
    }
    std::string links() const {
        return command_output("sqlite3 -separator ' ' '" + db_ +
                              "' \"SELECT Scenario_Num, Origin_Num || '>' || Destination_Num "
                              "FROM Links_in_Scenario ORDER BY Num\"");
    }
};

TEST_F(Plan_Return_Mpx_test, RingOfPredecessorsConvertsAndEnds) {
    ASSERT_EQ(convert(plan({{1, "3", ""}, {1, "1", ""}, {1, "2", ""}}), false), ado::ok)
        << ado::err().description;
    EXPECT_EQ(links(), "1 3>1\n1 1>2\n1 2>3\n");
    EXPECT_TRUE(user_.boxes.empty());
}

TEST_F(Plan_Return_Mpx_test, LevelThreeRightAfterLevelOneGoesIntoItsDecomposition) {
    ASSERT_EQ(convert(plan({{1, "", ""}, {3, "", ""}, {3, "2", ""}, {1, "1", ""}}), false), ado::ok)
        << ado::err().description;
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' \"SELECT Num, Parent_Num FROM Scenario ORDER BY Num\""),
              "1|0\n2|1\n");
    EXPECT_EQ(links(), "1 1>4\n2 2>3\n");
}

// Merging a plan whose task 2 names an occurrence the interim project does not hold: the task
// keeps its Text1 and gets no occurrence and no link; its scenario is still made.
TEST_F(Plan_Return_Mpx_test, TextOneNamingNoOccurrenceIsLeftAlone) {
    ASSERT_EQ(convert(plan({{1, "", ""}, {1, "1", "99"}}), true), ado::ok)
        << ado::err().description;
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' \"SELECT PID, Text1 FROM ProjectAct; SELECT count(*) FROM "
                             "MSP_TASKS WHERE TASK_UID > 0; SELECT Num FROM Scenario\""),
              "1|1\n2|99\n1\n1\n");
    EXPECT_EQ(links(), "");
}

// Where no top-level scenario can be found the user hears "Error in Translation", with the file
// and the cause, and the conversion ends with every table as it was.
TEST_F(Plan_Return_Mpx_test, NoScenarioForTheTasksEndsWithTablesAsBefore) {
    struct Case {
        const char* name;
        std::vector<Task> tasks;
        const char* title;
        const char* cause;
    };
    const Case cases[] = {
        {"only the project's summary task",
         {{0, "", ""}},
         "Project to Kalvex Translator.",
         "the plan holds no task below the project's summary task."},
        {"first task below level 1",
         {{2, "", ""}, {1, "", ""}},
         "Project to Kalvex Translator",
         "Task 1 (Task 1) at outline level 2 has no summary task before it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        user_.boxes.clear();
        const std::string path = plan(c.tasks);
        const std::string before = command_output("sqlite3 '" + db_ + "' .dump");
        EXPECT_EQ(convert(path, false), fw::conversion_refused);
        EXPECT_EQ(command_output("sqlite3 '" + db_ + "' .dump"), before);
        ASSERT_EQ(user_.boxes.size(), 1u);
        EXPECT_EQ(user_.boxes[0].text, "Error in Translation\r\n" + path + ": " + c.cause);
        EXPECT_EQ(user_.boxes[0].title, c.title);
        EXPECT_EQ(user_.boxes[0].style, fw::mb_icon_critical);
    }
}

// A predecessor id past 16 bits stops the conversion with a message naming the task.
TEST_F(Plan_Return_Mpx_test, PredecessorPastSixteenBitsNamesTheTask) {
    const std::string path = plan({{1, "", ""}, {1, "70000", ""}});
    const std::string before = command_output("sqlite3 '" + db_ + "' .dump");
    EXPECT_NE(convert(path, false), ado::ok);
    EXPECT_EQ(command_output("sqlite3 '" + db_ + "' .dump"), before);
    ASSERT_EQ(user_.boxes.size(), 1u);
    EXPECT_NE(user_.boxes[0].text.find("Task 2 (Task 2)"), std::string::npos)
        << user_.boxes[0].text;
    EXPECT_NE(user_.boxes[0].text.find("70000"), std::string::npos);
}

} // namespace

// The whole return trip of a small plan (a summary task with three subtasks, an entity and two
// shared resources, an SS and an FF relation, a note of two lines, an assignment of quantity 0)
// into an interim database the model left, overwriting and merging: the neutral text against
// its reviewed golden file.
TEST_F(Plan_Return_test, ReturnTripWritesTheReviewedTexts) {
    for (const bool merge : {false, true}) {
        SCOPED_TRACE(merge ? "merge" : "overwrite");
        SetUp();
        sqlite("< '" + return_fixture("return_seed.sql") + "'");
        const std::string text = scratch_.file("model.txt");
        ASSERT_EQ(fw::conversion_state().output_file.open_output(text), ado::ok);
        open();
        ASSERT_EQ(fw::convert_mpx_to_neutral_text(return_fixture("return_trip.mpx"), merge,
                                                  fw::Mpx_Stage::complete),
                  ado::ok)
            << ado::err().description;
        EXPECT_FALSE(fw::conversion_state().connection);
        EXPECT_EQ(read_file_bytes(text),
                  read_file_bytes(return_fixture(merge ? "return_trip_merge.txt"
                                                       : "return_trip_overwrite.txt")));
        EXPECT_TRUE(user_.boxes.empty());
    }
}

// A database that no longer holds the project's row when the text is due writes nothing, says
// so and answers failure, so that the model is not started on an empty file.
TEST_F(Plan_Return_test, NoProjectRowForTheTextIsAFailure) {
    sqlite("< '" + return_fixture("return_seed.sql") + "'");
    run("CREATE TRIGGER lose_project AFTER UPDATE OF Brought_from_Project ON "
        "Object_in_Activity_in_Scenario BEGIN DELETE FROM MSP_PROJECTS; END;");
    const std::string text = scratch_.file("model.txt");
    ASSERT_EQ(fw::conversion_state().output_file.open_output(text), ado::ok);
    open();
    EXPECT_NE(fw::convert_mpx_to_neutral_text(return_fixture("return_trip.mpx"), false,
                                              fw::Mpx_Stage::complete),
              ado::ok);
    EXPECT_EQ(read_file_bytes(text), "");
    ASSERT_EQ(user_.boxes.size(), 1u);
    EXPECT_EQ(user_.boxes[0].text, "Database has no Project");
}
