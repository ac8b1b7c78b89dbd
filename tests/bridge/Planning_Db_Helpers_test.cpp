/*
 * Exercises the helpers that validate a planning database, look up tables and columns, count tasks
 * and report errors. Tests that need data create tables with run, then open their own connection
 * or call start and use the shared conversion state. Outcomes are read from return values, the
 * list passed in and user_, whose boxes and beeps add up within a test.
 */
#include "bridge/to_model/Planning_Db_Helpers.h"

#include "platform/ado/Recordset.h"
#include "tests/bridge/Bridge_Fixture.h"

#include <utility>
#include <vector>

namespace {

// Keeps the entries as pairs in call order, so one comparison covers order, duplicates and number.
// Entries added before a clear are lost.
class Recording_List : public fw::Project_List_Control {
public:
    void enable() override { enabled = true; }
    void clear() override { items.clear(); }
    void add_item(const std::string& text, std::int32_t data) override {
        items.emplace_back(text, data);
    }
    bool enabled = false;
    std::vector<std::pair<std::string, std::int32_t>> items;
};

class Planning_Db_Helpers_test : public Bridge_Fixture {};

constexpr const char* no_project = "Database has no Project or no task_outline_num value.";
constexpr const char* empty_project =
    "Project id or project name is empty.  Please check table MSP_PROJECTS.";

TEST_F(Planning_Db_Helpers_test, ProjectCheck) {
    using Items = std::vector<std::pair<std::string, std::int32_t>>;
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool answer;
        Items items;
        // Empty means that no box may appear; style is then not compared.
        std::string message;
        unsigned style;
    };
    const std::string projects = "INSERT INTO MSP_PROJECTS VALUES ";
    const std::string tasks = "INSERT INTO MSP_TASKS VALUES ";
    // A failed check keeps the projects added before the fault: with an empty name at id 2, the
    // list ends as Plant alone and Late is not reached. In the last case the first task row
    // belongs to project 2, and its Null outline number fails the check although project 1 has a
    // row with '1'.
    const Case cases[] = {
        {"two projects of one name",
         {projects + "(1, 'Plant')", projects + "(2, 'Plant')", tasks + "(1, 1, '1')"},
         true,
         {{"Plant", 1}, {"Plant", 2}},
         "",
         0},
        {"no project", {tasks + "(1, 1, '1')"}, false, {}, no_project, fw::mb_icon_critical},
        {"empty name stops the filling",
         {projects + "(1, 'Plant')", projects + "(2, '')", projects + "(3, 'Late')",
          tasks + "(1, 1, '1')"},
         false,
         {{"Plant", 1}},
         empty_project,
         fw::mb_ok},
        {"Null id",
         {projects + "(NULL, 'Plant')", tasks + "(1, 1, '1')"},
         false,
         {},
         empty_project,
         fw::mb_ok},
        {"first task row of any project without outline number",
         {projects + "(1, 'Plant')", tasks + "(2, 4, NULL)", tasks + "(1, 1, '1')"},
         false,
         {{"Plant", 1}},
         no_project,
         fw::mb_icon_critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Tables of the previous case must be gone, or the CREATE TABLE statements below would
        // fail.
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        run({"CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT)",
             "CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, Task_UID INTEGER, "
             "TASK_OUTLINE_NUM TEXT)"});
        for (const std::string& row : c.rows) {
            run({row});
        }
        auto connection = ado::make_connection();
        ASSERT_EQ(connection->Open(connection_text()), ado::ok);
        Recording_List list;
        // The fixture lives through all cases of this test, so old boxes would spoil the count
        // below.
        user_.boxes.clear();
        EXPECT_EQ(fw::check_planning_project(connection, list), c.answer);
        EXPECT_EQ(list.items, c.items);
        if (c.message.empty()) {
            EXPECT_TRUE(user_.boxes.empty());
        } else {
            ASSERT_EQ(user_.boxes.size(), 1U);
            EXPECT_EQ(user_.boxes[0].text, c.message);
            EXPECT_EQ(user_.boxes[0].style, c.style);
        }
    }
}

// MSP_TASKS is not created, so the check fails on the database itself. The same text is then shown
// twice: first plain, then with a line break, a title and a beep.
TEST_F(Planning_Db_Helpers_test, ProjectCheckFailureShowsItThenReportsIt) {
    run({"CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT)",
         "INSERT INTO MSP_PROJECTS VALUES (1, 'Plant')"});
    auto connection = ado::make_connection();
    ASSERT_EQ(connection->Open(connection_text()), ado::ok);
    Recording_List list;
    EXPECT_FALSE(fw::check_planning_project(connection, list));
    ASSERT_EQ(user_.boxes.size(), 2U);
    EXPECT_NE(user_.boxes[0].text.find("MSP_TASKS"), std::string::npos);
    EXPECT_EQ(user_.boxes[0].style, fw::mb_ok);
    EXPECT_EQ(user_.boxes[1].text, user_.boxes[0].text + "\r\n");
    EXPECT_EQ(user_.boxes[1].title, "Error");
    EXPECT_EQ(user_.boxes[1].style, fw::mb_ok | fw::mb_icon_exclamation);
    EXPECT_EQ(user_.beeps, 1);
}

// report_error takes no argument; it picks up the error that raise left behind. Permission denied
// gives two boxes and the type mismatch one, hence 3, while beeps count reports and not boxes,
// hence 2.
TEST_F(Planning_Db_Helpers_test, ReportErrorAddsTheOpenFileHintToPermissionDenied) {
    (void)ado::raise(ado::err_permission_denied);
    fw::report_error();
    ASSERT_EQ(user_.boxes.size(), 2U);
    EXPECT_EQ(user_.boxes[0].text, "Permission denied\r\n");
    EXPECT_EQ(user_.boxes[1].text,
              "The selected file may be already open for editing.  Please close it and retry.");
    (void)ado::raise(ado::err_type_mismatch);
    fw::report_error();
    EXPECT_EQ(user_.boxes.size(), 3U);
    EXPECT_EQ(user_.beeps, 2);
}

TEST_F(Planning_Db_Helpers_test, ColumnAndTableTestsAreExact) {
    run({"CREATE TABLE Misc (Qx3_PROC_HEX INTEGER)", "CREATE TABLE MISC_OLD (a INTEGER)"});
    start(1);
    const auto& connection = fw::conversion_state().connection;
    struct Case {
        const char* name;
        int answer;
    };
    // MISC differs from Misc only in case and is also the start of MISC_OLD, yet it must match
    // neither.
    for (const Case& c :
         {Case{"Misc", 1}, Case{"MISC", 0}, Case{"misc", 0}, Case{"Mis", 0}, Case{"MISC_OLD", 1}}) {
        // Neither valid answer, so a call that returns ok without setting it is noticed.
        int answer = -1;
        ASSERT_EQ(fw::has_table(connection, c.name, answer), ado::ok);
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    ado::Recordset set;
    ASSERT_EQ(set.Open("SELECT * FROM Misc", connection, ado::adOpenStatic), ado::ok);
    EXPECT_EQ(fw::has_column(set, "Qx3_PROC_HEX"), 1);
    EXPECT_EQ(fw::has_column(set, "Qx3_Proc_HEX"), 0);
    EXPECT_EQ(fw::has_column(set, "Qx3_PROC"), 0);
}

TEST_F(Planning_Db_Helpers_test, TaskCountIsSixteenBit) {
    // The recursion yields UIDs 0 to 32767, which is 32768 rows for project 1. The expected 32767,
    // the largest 16-bit value, leaves out the row with UID 0 and the one of project 2. One more
    // row must then give err_overflow and not a wrapped negative count.
    run({"CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER)",
         "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 32767) "
         "INSERT INTO MSP_TASKS SELECT 1, i FROM n",
         "INSERT INTO MSP_TASKS VALUES (2, 5)"});
    start(1);
    std::int16_t count = 0;
    ASSERT_EQ(fw::count_planning_tasks(count), ado::ok);
    EXPECT_EQ(count, 32767);
    run({"INSERT INTO MSP_TASKS VALUES (1, 40000)"});
    EXPECT_EQ(fw::count_planning_tasks(count), ado::err_overflow);
}

} // namespace
