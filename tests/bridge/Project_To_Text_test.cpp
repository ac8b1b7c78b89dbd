#include "bridge/to_model/Project_To_Text.h"

#include "platform/common/Fault_Point.h"
#include "tests/bridge/Bridge_Fixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

class Project_To_Text_test : public Bridge_Fixture {};

TEST_F(Project_To_Text_test, WholeTextsMatchTheirReviewedGoldens) {
    struct Case {
        const char* name;
        const char* sql;
        std::int32_t project;
        const char* golden;
        bool whole;
        std::size_t boxes;
    };
    const Case cases[] = {
        {"planning-only project, no Misc table", "planning_only.sql", 1, "planning_only.txt", true,
         0},
        {"project written by Ferrowind", "from_ferrowind.sql", 1, "from_ferrowind.txt", true, 0},
        {"project id without a row", "from_ferrowind.sql", 9, "id_without_row.txt", false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        load_sql_fixture(c.sql);
        user_.boxes.clear();
        start(c.project);
        EXPECT_EQ(fw::write_planning_neutral_text(), c.whole);
        EXPECT_EQ(read_file_bytes(out_path_), read_file_bytes(fixture(c.golden)));
        EXPECT_EQ(user_.boxes.size(), c.boxes);
        EXPECT_FALSE(fw::conversion_state().connection) << "the driver releases the connection";
        EXPECT_FALSE(fw::conversion_state().output_file.is_open());
    }
}

TEST_F(Project_To_Text_test, CountsTasksAndResetsScenarios) {
    load_sql_fixture("planning_only.sql");
    start(1);
    fw::conversion_state().scenario_counter = 5;
    ASSERT_TRUE(fw::write_planning_neutral_text());
    // Two tasks, TASK_UIDs 5 and 3: element numbers start above the larger.
    EXPECT_EQ(fw::conversion_state().next_element_number, 5);
    EXPECT_EQ(fw::conversion_state().scenario_counter, 1) << "reset, then the one scenario";
}

// Element numbers start above the largest TASK_UID; a task at the top of the 32-bit range leaves
// no number for a junction or link. The run stops with the error report naming the task row
// and its value, and the text it made is removed: a text linking to "#-2147483648" would read
// into a damaged model.
TEST_F(Project_To_Text_test, ElementNumbersThatWouldPassTheLargestStopTheRunAndLeaveNoText) {
    struct Case {
        const char* name;
        std::int32_t top_uid;
        std::vector<std::pair<std::int32_t, std::int32_t>> links;
        bool whole;
    };
    const Case cases[] = {
        {"one link from the largest TASK_UID", 2147483647, {{2147483647, 3}}, false},
        {"a fan-out junction and its links", 2147483646, {{3, 2147483646}, {3, 1}}, false},
        {"the numbers just fit", 2147483646, {{2147483646, 3}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        std::filesystem::remove(out_path_);
        load_sql_fixture("planning_only.sql");
        run({"UPDATE MSP_TASKS SET TASK_UID = " + std::to_string(c.top_uid) + " WHERE TASK_UID = 5",
             "INSERT INTO MSP_TASKS VALUES (1, 3, 1, 'Cure', 1, '3')"});
        for (const auto& [pred, succ] : c.links) {
            run({"INSERT INTO MSP_LINKS VALUES (1, " + std::to_string(pred) + ", " +
                 std::to_string(pred) + ", " + std::to_string(succ) + ", 1)"});
        }
        user_.boxes.clear();
        user_.beeps = 0;
        start(1);
        EXPECT_EQ(fw::write_planning_neutral_text(), c.whole);
        EXPECT_FALSE(fw::conversion_state().output_file.is_open());
        if (c.whole) {
            EXPECT_TRUE(user_.boxes.empty());
            EXPECT_NE(read_file_bytes(out_path_).find("Link 2147483647\r\n"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(std::filesystem::exists(out_path_)) << "no text is left behind";
        ASSERT_EQ(user_.boxes.size(), 1U) << "the error report alone";
        EXPECT_EQ(user_.boxes[0].title, "Error");
        EXPECT_EQ(user_.beeps, 1);
        const std::string& text = user_.boxes[0].text;
        EXPECT_NE(text.find("MSP_TASKS"), std::string::npos) << text;
        EXPECT_NE(text.find("TASK_UID " + std::to_string(c.top_uid)), std::string::npos) << text;
        EXPECT_NE(text.find("2147483647"), std::string::npos) << text;
    }
}

// A text the user already had is not removed when a run stops that way: it stays as the form
// left it when it opened it for the run.
TEST_F(Project_To_Text_test, AStoppedRunRemovesOnlyATextItMade) {
    load_sql_fixture("planning_only.sql");
    run({"UPDATE MSP_TASKS SET TASK_UID = 2147483647 WHERE TASK_UID = 5",
         "INSERT INTO MSP_LINKS VALUES (1, 1, 2147483647, 3, 1)"});
    ASSERT_TRUE(write_file_bytes(out_path_, "the user's text"));
    start(1);
    EXPECT_FALSE(fw::write_planning_neutral_text());
    EXPECT_TRUE(std::filesystem::exists(out_path_));
}

TEST_F(Project_To_Text_test, PropertySectionFailureIsShownAndTheDriverAnswersFalse) {
    load_sql_fixture("from_ferrowind.sql");
    start(9);
    EXPECT_FALSE(fw::write_planning_neutral_text());
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].text, std::string(ado::description_of(ado::err_no_current_record)) +
                                       " (Qx3_PROJ_PROPERTY_LIST)");
    EXPECT_EQ(user_.boxes[0].title, "Ferrowind");
    EXPECT_EQ(user_.boxes[0].style, fw::mb_ok);
}

TEST_F(Project_To_Text_test, SecondRunWithoutANewConnectionFailsAtOnce) {
    load_sql_fixture("planning_only.sql");
    start(1);
    ASSERT_TRUE(fw::write_planning_neutral_text());
    ASSERT_EQ(fw::conversion_state().output_file.open_output(out_path_), ado::ok);
    EXPECT_FALSE(fw::write_planning_neutral_text());
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].text, ado::description_of(ado::err_object_not_set));
    EXPECT_EQ(written(), "") << "nothing is written after a failed task count";
}

TEST_F(Project_To_Text_test, MissingPlanningTablesCutEachSectionButTheDriverGoesOn) {
    run({"CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER)"});
    start(1);
    EXPECT_FALSE(fw::write_planning_neutral_text());
    // MSP_PROJECTS and MSP_RESOURCES are missing, and MSP_TASKS has no outline columns: three
    // sections show their failure.
    ASSERT_EQ(user_.boxes.size(), 3U);
    EXPECT_NE(user_.boxes[0].text.find("MSP_PROJECTS"), std::string::npos);
    EXPECT_NE(user_.boxes[1].text.find("MSP_RESOURCES"), std::string::npos);
    EXPECT_NE(user_.boxes[2].text.find("TASK_OUTLINE_LEVEL"), std::string::npos);
    const std::string text = read_file_bytes(out_path_);
    EXPECT_EQ(text.substr(0, 11), "State Pool\r") << "the summary wrote nothing";
    EXPECT_NE(text.find("\r\n\r\nScenario List\r\nEnd  Scenario List\r\n"), std::string::npos);
}

TEST_F(Project_To_Text_test, EveryFailedWriteIsShownAndAnsweredAsFailure) {
    load_sql_fixture("planning_only.sql");
    const std::string golden = read_file_bytes(fixture("planning_only.txt"));
    bool whole = false;
    int n = 1;
    for (; !whole; ++n) {
        ASSERT_LT(n, 1000) << "the conversion never succeeds";
        user_.boxes.clear();
        start(1);
        fault_point::fail_at(n);
        whole = fw::write_planning_neutral_text();
        fault_point::fail_at(0);
        const std::string text = read_file_bytes(out_path_);
        if (!whole) {
            EXPECT_FALSE(user_.boxes.empty()) << "write " << n << " failed without a word";
        } else {
            EXPECT_EQ(text, golden);
            EXPECT_TRUE(user_.boxes.empty());
        }
        (void)fw::conversion_state().output_file.close();
        fw::conversion_state().connection.reset();
    }
    // Every line of the text is one write and starting the file one more; putting the file in
    // place is three (the buffered bytes' one write, the sync, the rename). The run after the
    // last of them is the first that succeeds.
    EXPECT_EQ(n - 1, static_cast<int>(std::count(golden.begin(), golden.end(), '\n')) + 4);
}

} // namespace
