#include "bridge/to_model/Project_To_Text.h"

#include "platform/common/Fault_Point.h"
#include "tests/bridge/Bridge_Fixture.h"

#include <algorithm>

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
    // Every line of the text is one write and the close one more; the run after the last of
    // them is the first that succeeds.
    EXPECT_EQ(n - 1, static_cast<int>(std::count(golden.begin(), golden.end(), '\n')) + 2);
}

} // namespace
