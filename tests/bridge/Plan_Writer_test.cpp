/*
 * Checks the writing of a translated model as rows of the planning tables and as the text of an
 * MPX file. Most tests load a Model into a fresh template database, open the connection and call
 * write_planning_data or single translation steps; the later ones convert a whole text model to a
 * file. Results are compared with stored files, with expected rows or with structural rules of the
 * format. The last tests make database statements and then file operations fail one after another
 * and check that nothing half-done remains. Connection, translation and writer settings are
 * process-wide, so the fixture resets them and fixes the date.
 */
#include "bridge/to_plan/Plan_Writer.h"

#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Mpx_Records.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "platform/ado/Db_Fault.h"
#include "platform/common/Fault_Point.h"
#include "platform/settings/Win_Profile.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Interim_Model.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string writer_fixture(const std::string& name) {
    return fixtures() + "/bridge/writer/" + name;
}

// Takes the place of the clock in the writer's state, so that the text can be compared with a
// stored file on any day.
std::string fixed_today() {
    return "1/2/2025";
}

// The planning tables the writer fills, with the columns the dumps show.
const std::pair<const char*, const char*> plan_tables[] = {
    {"MSP_RESOURCES",
     "PROJ_ID, RES_UID, RES_ID, RES_NAME, RES_INITIALS, RES_TYPE, RES_MAX_UNITS, RES_STD_RATE, "
     "RES_OVT_RATE, Qx3_OBJ_HEX, Qx3_OBJ_KALVEX_TYPE, Qx3_OBJ_QUANTITY, Qx3_OBJ_ALIAS, "
     "Qx3_OBJ_PID, replace(Qx3_OBJ_GLOSSARY, char(13) || char(10), '\\n')"},
    {"MSP_TASKS",
     "PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_DUR, TASK_DUR_FMT, TASK_OUTLINE_LEVEL, "
     "TASK_OUTLINE_NUM, TASK_HAS_NOTES, EXT_EDIT_REF_DATA, Qx3_PROCOCC_HEX, Qx3_SCENARIO_HEX, "
     "Qx3_PROCOCC_DURATION, Qx3_PROCOCC_LABOR_RULE, Qx3_PROCOCC_P_ORDER, Qx3_PROCOCC_SSRELS, "
     "Qx3_PROCOCC_FFRELS, Qx3_PROCOCC_PID, replace(CAST(TASK_RTF_NOTES AS TEXT), char(13) || "
     "char(10), '\\n')"},
    {"MSP_LINKS", "PROJ_ID, LINK_UID, LINK_PRED_UID, LINK_SUCC_UID, LINK_TYPE, EXT_EDIT_REF_DATA"},
    {"MSP_ASSIGNMENTS",
     "PROJ_ID, ASSN_UID, TASK_UID, RES_UID, ASSN_UNITS, ASSN_WORK, EXT_EDIT_REF_DATA"},
};

// Three resource objects (Van a Transport of four with a two-line glossary), a plain object,
// tasks of 3.5 days, "abc" and 2.5 days, a name with a comma, a task with a direct predecessor,
// one through two junctions (one of them reached twice) and a start-to-start entry, a
// finish-to-finish pair, and two summary tasks with children, one of them with objects.
Model writer_model() {
    // Weld (13) has 11 as a direct predecessor and 12 through J41 and J40; J40 is also reached by
    // way of J43, so 12 is found twice on the way back. J42 ties the starts of 13 and 14 together,
    // J44 the finishes of 21 and 22. Scenarios 2 and 3 decompose 14 and 12, which makes those two
    // the summary tasks. The glossaries contain quotes, braces and a backslash because these
    // characters need care in notes.
    Model model;
    model.raw("INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (1, 'Plant')")
        .raw("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Kalvex_Type, Alias) VALUES (5, 1, "
             "'Fitter', 'Shared Resource', 'Fitter')")
        .raw("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Kalvex_Type, Alias, Quantity) "
             "VALUES (6, 1, 'Helper', 'Dedicated Resource', 'Helper', 2)")
        .raw("INSERT INTO Object_Pool (Num, Msp_ProjID, Name, Kalvex_Type, Quantity, Glossary) "
             "VALUES (7, 1, 'Van', 'Transport', 4, " +
             Model::literal("Big \"blue\" van|Diesel, 3.5 t|") + ")")
        .raw("INSERT INTO Object_Pool (Num, Msp_ProjID, Name) VALUES (8, 1, 'Tray')")
        .raw("INSERT INTO Activity_Pool (Num, Msp_ProjID, Name, Glossary) VALUES (1, 1, 'Cut', " +
             Model::literal("Cut {fast} \\ now|second line|") + ")")
        .raw("INSERT INTO Activity_Pool (Num, Msp_ProjID, Name, Glossary) VALUES (3, 1, 'Weld', " +
             Model::literal("Weld \"hot\"|") + ")")
        .scenario(1, 0, "Make")
        .occurrence(1, 11, "Cut")
        .occurrence(1, 12, "Paint, rework")
        .occurrence(1, 13, "Weld")
        .occurrence(1, 14, "Pack")
        .raw("UPDATE Activity_in_Scenario SET Duration = '3.5', Labor_Rule = 'Fitter=3 Helper=1' "
             "WHERE Use_Num = 11")
        .raw("UPDATE Activity_in_Scenario SET Duration = 'abc' WHERE Use_Num = 12")
        .raw("UPDATE Activity_in_Scenario SET Duration = '2.5' WHERE Use_Num = 13")
        .raw("INSERT INTO Object_in_Activity_in_Scenario (Msp_ProjID, Scenario_Num, Activity_Num, "
             "Object_Occ_Num, Object_Name) VALUES (1, 1, 11, 5, 'Fitter'), (1, 1, 11, 6, "
             "'Helper'), (1, 1, 11, 8, 'Tray'), (1, 1, 13, 7, 'Van'), (1, 1, 14, 5, 'Fitter')")
        .scenario(2, 14, "Pack in Detail")
        .occurrence(2, 21, "Box")
        .occurrence(2, 22, "Seal")
        .scenario(3, 12, "Paint in Detail")
        .occurrence(3, 31, "Mask")
        .occurrence(3, 32, "Spray")
        .junction(1, 40, "Fan In", "Async. AND")
        .junction(1, 41, "Fan Out", "Async. AND")
        .junction(1, 43, "Fan In", "Async. AND")
        .junction(1, 42, "Fan Out", "Sync. AND")
        .junction(2, 44, "Fan In", "Sync. AND")
        .link(1, 1, 11, 'o', 13, 'o')
        .link(1, 2, 12, 'o', 41, 'j')
        .link(1, 3, 41, 'j', 40, 'j')
        .link(1, 4, 41, 'j', 43, 'j')
        .link(1, 5, 43, 'j', 40, 'j')
        .link(1, 6, 40, 'j', 13, 'o')
        .link(1, 7, 42, 'j', 13, 'o')
        .link(1, 8, 42, 'j', 14, 'o')
        .link(2, 9, 21, 'o', 44, 'j')
        .link(2, 10, 22, 'o', 44, 'j')
        .link(3, 11, 31, 'o', 32, 'o');
    return model;
}

// Like the translation fixture, it has to bear SetUp and TearDown being called by hand for each
// case inside one test.
class Plan_Writer_test : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.file("plan.mdb");
        // A case before this one may have left its database at the same path; the template must
        // start from an empty file.
        std::remove(db_.c_str());
        const std::string command = "sqlite3 '" + db_ + "' < '" + fixtures() +
                                    "/../../resources/bridge/FerrowindTemplate.sql'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        fw::translation_state() = fw::Translation_State{};
        // Goes before the date is set, since the reset replaces the whole writer state. For the
        // same reason a test sets its code page only after SetUp.
        fw::plan_writer_state() = fw::Plan_Writer_State{};
        fw::plan_writer_state().today = fixed_today;
    }
    void TearDown() override {
        // Disarmed first, so that a failure point left by a test that ended early cannot hit the
        // close below or the next test.
        ado::db_fault::fail_at(0);
        fw::Interim_State& state = fw::interim_state();
        if (state.interim_connection) {
            (void)state.interim_connection->Close();
        }
        state.interim_connection.reset();
        state.planning_project_id = 0;
        state.overwrite_database = false;
        // Also takes the fixed date out of the shared state again.
        fw::plan_writer_state() = fw::Plan_Writer_State{};
    }

    // Runs in a sqlite3 process of its own and therefore before open(). BEGIN and COMMIT turn the
    // model into one transaction, which spares SQLite a sync per row.
    void load(const Model& model) {
        const std::string script = scratch_.file("model.sql");
        ASSERT_TRUE(write_file_bytes(script, "BEGIN;\n" + model.sql + "COMMIT;\n"));
        ASSERT_EQ(std::system(("sqlite3 '" + db_ + "' < '" + script + "'").c_str()), 0);
    }

    // Tests that have loaded a Model leave overwrite at false so that its rows stay; those that
    // convert a text file pass true and load nothing.
    void open(bool overwrite = false) {
        fw::Interim_State& state = fw::interim_state();
        state.planning_project_id = 1;
        state.overwrite_database = overwrite;
        state.data_source_path = db_;
        ASSERT_EQ(fw::clear_interim_tables(db_), ado::ok) << ado::err().description;
    }

    // Rows come in the order they were inserted, so the comparison also covers the order of
    // writing. The column lists turn the line breaks of glossaries and notes into a visible \n,
    // and NULL is spelled out to differ from an empty field.
    std::string csv_dump() const {
        std::string out;
        for (const auto& [table, columns] : plan_tables) {
            out += "-- " + std::string(table) + "\n";
            out += command_output("sqlite3 -csv -nullvalue NULL '" + db_ + "' \"SELECT " + columns +
                                  " FROM " + table + " WHERE PROJ_ID = 1 ORDER BY rowid\"");
        }
        return out;
    }

    // The whole database as text, schema included, for comparing the state before and after a
    // failed conversion.
    std::string sql_dump() const { return command_output("sqlite3 '" + db_ + "' .dump"); }

    Scratch_Dir scratch_;
    std::string db_;
    Recording_User user_;
};

// Commas are counted wherever they stand, at the end as well, so "a,," gives 2. A text that begins
// with a comma is the exception and gives 0.
TEST(Plan_Writer_helpers, CountCommas) {
    const std::pair<const char*, int> cases[] = {
        {"", 0}, {"6SS", 0}, {",a,b", 0}, {"a,b,c", 2}, {"4FF, 7FF", 1}, {"a,,", 2},
    };
    for (const auto& [text, commas] : cases) {
        EXPECT_EQ(fw::count_commas(text), commas) << text;
    }
}

// The field starts with a quote that this helper does not close. Each line break becomes the byte
// 7F and text after the last break is dropped, which is why "x" leaves only the quote. In these
// literals no hex digit may follow \x7f directly, as C++ would read it as part of the escape.
TEST(Plan_Writer_helpers, NoteTexts) {
    const std::pair<const char*, const char*> cases[] = {
        {"Line one\r\nLine two\r\n", "\"Line one\x7fLine two\x7f"},
        {"x", "\""},
        {"", "\""},
        {"Say \"hi\"\r\n", "\"Say \"\"hi\"\"\x7f"},
    };
    for (const auto& [glossary, text] : cases) {
        EXPECT_EQ(fw::mpx_note_field(glossary), text) << glossary;
    }
    // Only a comma makes a name quoted, and then the quotes inside are doubled; without a comma
    // they stay as they are.
    EXPECT_EQ(fw::mpx_name_field("Paint, \"A\""), "\"Paint, \"\"A\"\"\"");
    EXPECT_EQ(fw::mpx_name_field("Paint \"A\""), "Paint \"A\"");
}

TEST(Plan_Writer_helpers, OemCodePageFromTheSettings) {
    // The settings folder is moved into a scratch directory, so the test neither finds nor changes
    // an OEMCP entry of the person running it.
    Scratch_Dir folder;
    const char* kept = std::getenv("XDG_CONFIG_HOME");
    // Copied because the pointer from getenv may no longer be valid after setenv. Later kept only
    // tells whether the variable existed.
    const std::string old = kept != nullptr ? kept : "";
    ::setenv("XDG_CONFIG_HOME", folder.path().c_str(), 1);
    // Each call reads the setting afresh; the loop below relies on a new value replacing the one
    // read before.
    fw::read_oem_code_page();
    EXPECT_EQ(fw::plan_writer_state().oem_code_page, 437U) << "without a setting";
    for (const char* page : {"932", "949", "850"}) {
        ASSERT_TRUE(WritePrivateProfileString("System", "OEMCP", page, "vorn.ini"));
        fw::read_oem_code_page();
        EXPECT_EQ(std::to_string(fw::plan_writer_state().oem_code_page), page);
    }
    // A value that is no number leads back to 437 and does not leave the 850 of the last round
    // standing.
    ASSERT_TRUE(WritePrivateProfileString("System", "OEMCP", "none", "vorn.ini"));
    fw::read_oem_code_page();
    EXPECT_EQ(fw::plan_writer_state().oem_code_page, 437U) << "a setting that is no number";
    // A variable that was not set is removed again, since an empty value is not the same as none.
    if (kept != nullptr) {
        ::setenv("XDG_CONFIG_HOME", old.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
    // A plain TEST has no TearDown, so the code page would otherwise stay in the state for later
    // tests.
    fw::plan_writer_state() = fw::Plan_Writer_State{};
}

// The MPX file of the model at each code page the writer tells apart: the file line names 932
// and 949, and under 932 no task is marked fixed.
TEST_F(Plan_Writer_test, SmallModelMatchesTheReviewedMpxAndRows) {
    const std::string golden = read_file_bytes(writer_fixture("writer_model.mpx"));
    const std::string csv = read_file_bytes(writer_fixture("writer_model.csv"));
    struct Page {
        std::uint32_t page;
        const char* file_line;
        bool fixed;
    };
    // One stored file serves all four pages. The expected text is derived from it by the two
    // replacements below, so only the differences between pages are spelled out here.
    const Page pages[] = {
        {437, "ANSI", true}, {1252, "ANSI", true}, {932, "932", false}, {949, "949", true}};
    for (const Page& page : pages) {
        SCOPED_TRACE(page.page);
        SetUp();
        load(writer_model());
        open();
        // Set after SetUp, which resets it, and before writing, which depends on it.
        fw::plan_writer_state().oem_code_page = page.page;
        std::string mpx;
        ASSERT_EQ(fw::write_planning_data("plan.mpx", mpx), ado::ok) << ado::err().description;
        std::string expected = golden;
        // Only the first ANSI is exchanged, the one in the file line.
        if (const std::size_t at = expected.find("ANSI"); at != std::string::npos) {
            expected.replace(at, 4, page.file_line);
        }
        // Runs only for page 932 and empties each field that holds Yes. The search resumes at the
        // replaced spot, so the second comma can open the next match and ",Yes,Yes," becomes
        // ",,,".
        for (std::size_t at = 0;
             !page.fixed && (at = expected.find(",Yes,", at)) != std::string::npos;) {
            expected.replace(at, 5, ",,");
        }
        EXPECT_EQ(mpx, expected);
        // The rows do not depend on the code page; only the text of the file does.
        EXPECT_EQ(csv_dump(), csv);
        // Leaves the actual output in the working directory for comparison with the stored files.
        if (mpx != expected || csv_dump() != csv) {
            // Kept beside the test for review; the goldens are never written from here.
            write_file_bytes("writer_model.actual.mpx", mpx);
            write_file_bytes("writer_model.actual.csv", csv_dump());
        }
        EXPECT_TRUE(user_.boxes.empty());
        TearDown();
    }
}

// Record 30 is written only while the project has no start date of its own.
TEST_F(Plan_Writer_test, ProjectRecordOnlyWithoutAStoredStartDate) {
    Model model = writer_model();
    // Model statements run in the order they were added, so the project row already exists when
    // this one changes it.
    model.raw("UPDATE MSP_PROJECTS SET Qx3_PROJ_START_DATE = '3/1/2025'");
    load(model);
    open();
    std::string mpx;
    ASSERT_EQ(fw::write_planning_data("plan.mpx", mpx), ado::ok);
    // The line break before the number ties the search to the start of a record; a field with the
    // value 30 would not match.
    EXPECT_EQ(mpx.find("\r\n30,"), std::string::npos);
}

TEST_F(Plan_Writer_test, EmptyPlanningTablesStillTakeTheRows) {
    Model model = writer_model();
    // Clears whatever the template brings along in both tables, so the writer has to do without an
    // existing row.
    model.raw("DELETE FROM MSP_TASKS").raw("DELETE FROM MSP_RESOURCES");
    load(model);
    open();
    std::string mpx;
    // With an empty file name the text stays empty, yet the tables are filled. The eight tasks are
    // the four occurrences of scenario 1 and two each of scenarios 2 and 3. Of the four pool
    // objects Fitter, Helper and Van become resources, and the plain object Tray does not.
    ASSERT_EQ(fw::write_planning_data("", mpx), ado::ok);
    EXPECT_EQ(mpx, "");
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT count(*) FROM MSP_TASKS; SELECT count(*) FROM "
                             "MSP_RESOURCES'"),
              "8\n3\n");
}

TEST_F(Plan_Writer_test, SyncAndAnchors) {
    struct Case {
        const char* name;
        Model model;
        // One line per occurrence: use number, start-to-start list, finish-to-finish list. The
        // lists hold task ids, not use numbers. In the fan-out cases 2, 6 and 7 have the ids 1, 2
        // and 3, so "2SS" at occurrence 2 means occurrence 6.
        const char* lists;
    };
    // Fan-in J50 entered from 1, 2 and 3 (task ids in use-number order).
    const auto fan_in = [] {
        Model model;
        model.scenario(1, 0, "Flow")
            .occurrence(1, 1)
            .occurrence(1, 2)
            .occurrence(1, 3)
            .junction(1, 50, "Fan In", "Sync. AND")
            .link(1, 1, 1, 'o', 50, 'j')
            .link(1, 2, 2, 'o', 50, 'j')
            .link(1, 3, 3, 'o', 50, 'j');
        return model;
    };
    // Occurrence 1 is itself entered from a Sync. AND, J51, and so cannot anchor. The next one, 2,
    // takes the list and names 1 and 3 in it.
    Model first_entered_from_sync = fan_in();
    first_entered_from_sync.occurrence(1, 9)
        .junction(1, 51, "Fan Out", "Sync. AND")
        .link(1, 4, 9, 'o', 51, 'j')
        .link(1, 5, 51, 'j', 1, 'o');
    // The junction's first link leads to 2, which has no successor, so 2 anchors and names 6.
    Model fan_out;
    fan_out.scenario(1, 0, "Flow")
        .occurrence(1, 2)
        .occurrence(1, 6)
        .occurrence(1, 7)
        .junction(1, 52, "Fan Out", "Sync. AND")
        .link(1, 1, 52, 'j', 2, 'o')
        .link(1, 2, 52, 'j', 6, 'o')
        .link(1, 3, 6, 'o', 7, 'o');
    // The same flow with the first two links exchanged. Now 6 comes first, and since its first
    // successor is an occurrence it anchors and names 2.
    Model fan_out_other_order;
    fan_out_other_order.scenario(1, 0, "Flow")
        .occurrence(1, 2)
        .occurrence(1, 6)
        .occurrence(1, 7)
        .junction(1, 52, "Fan Out", "Sync. AND")
        .link(1, 1, 52, 'j', 6, 'o')
        .link(1, 2, 52, 'j', 2, 'o')
        .link(1, 3, 6, 'o', 7, 'o');
    // With one entering occurrence there is no partner to name, so both lists stay NULL.
    Model single;
    single.scenario(1, 0, "Flow")
        .occurrence(1, 1)
        .junction(1, 50, "Fan In", "Sync. AND")
        .link(1, 1, 1, 'o', 50, 'j');
    const Case cases[] = {
        {"first entering occurrence anchors", fan_in(),
         "1|NULL|2FF, 3FF\n2|NULL|NULL\n3|NULL|NULL\n"},
        {"one entered from a Sync. AND is passed over", first_entered_from_sync,
         "1|NULL|NULL\n2|NULL|1FF, 3FF\n3|NULL|NULL\n9|NULL|NULL\n"},
        {"fan out: an occurrence without successor anchors", fan_out,
         "2|2SS|NULL\n6|NULL|NULL\n7|NULL|NULL\n"},
        {"an occurrence whose first successor is an occurrence anchors", fan_out_other_order,
         "2|NULL|NULL\n6|1SS|NULL\n7|NULL|NULL\n"},
        {"a single entering occurrence stores nothing", single, "1|NULL|NULL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        load(c.model);
        open();
        // The lists written by the last two steps consist of task ids, so outlines, order and
        // junctions have to be settled first.
        ASSERT_EQ(fw::compute_outline_and_order(), ado::ok);
        ASSERT_EQ(fw::resolve_branch_junctions(), ado::ok);
        ASSERT_EQ(fw::translate_fan_out_sync_and(), ado::ok);
        ASSERT_EQ(fw::translate_fan_in_sync_and(), ado::ok);
        EXPECT_EQ(command_output("sqlite3 -nullvalue NULL '" + db_ +
                                 "' 'SELECT Use_Num, SSRels, FFRels FROM Activity_in_Scenario "
                                 "ORDER BY Use_Num'"),
                  c.lists);
        TearDown();
    }
}

// The checks a reader of the file relies on: the records in their order, records 50 and 70
// with as many fields as 41 and 61 declare, every quote closed, every predecessor a task.
void check_mpx_structure(const std::string& mpx) {
    // Cuts the text at CR LF. A rest without that ending stops the check, since a line cut short
    // would make the later findings meaningless.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < mpx.size();) {
        const std::size_t end = mpx.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends with CR LF";
        lines.push_back(mpx.substr(start, end - start));
        start = end + 2;
    }
    // Splits a line at the commas outside quotes. Between quotes a doubled quote stands for one,
    // so "Paint, ""A""" is the single field Paint, "A". The result starts with one empty field, so
    // parts[0] exists for an empty line too. Inside this lambda only EXPECT can be used, because
    // ASSERT needs a function that returns nothing.
    const auto fields = [](const std::string& line) {
        std::vector<std::string> out(1);
        bool quoted = false;
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') {
                out.back() += c;
                ++i;
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ',' && !quoted) {
                out.emplace_back();
            } else {
                out.back() += c;
            }
        }
        EXPECT_FALSE(quoted) << "an open quote in " << line;
        return out;
    };
    // Ranks may repeat but never fall. Records that share a rank, such as 50, 51 and 55, may
    // alternate, as each resource or task brings its own followers.
    const std::map<std::string, int> rank = {
        {"MPX", 0}, {"10", 1},  {"11", 2},  {"12", 3},  {"20", 4}, {"25", 5},
        {"30", 6},  {"40", 7},  {"41", 8},  {"50", 9},  {"51", 9}, {"55", 9},
        {"60", 10}, {"61", 11}, {"70", 12}, {"71", 12}, {"75", 12}};
    // Below the lowest rank, so that the first record passes.
    int last = -1;
    std::size_t resource_fields = 0;
    std::size_t task_fields = 0;
    std::set<std::string> tasks;
    std::vector<std::string> predecessors;
    for (const std::string& line : lines) {
        const std::vector<std::string> parts = fields(line);
        const auto found = rank.find(parts[0]);
        ASSERT_NE(found, rank.end()) << line;
        EXPECT_GE(found->second, last) << line;
        last = found->second;
        if (parts[0] == "41") {
            // The record number itself is not counted, here and in the comparisons below. The
            // definition must come before the records it describes, which the rank check ensures.
            resource_fields = parts.size() - 1;
        } else if (parts[0] == "61") {
            task_fields = parts.size() - 1;
        } else if (parts[0] == "50") {
            EXPECT_EQ(parts.size() - 1, resource_fields) << line;
        } else if (parts[0] == "70") {
            EXPECT_EQ(parts.size() - 1, task_fields) << line;
            // The first field is the task's id, the one predecessors refer to; field 8 is the
            // predecessor list. Its quotes are already gone, so it can simply be split at commas.
            tasks.insert(parts[1]);
            std::istringstream entries(parts[8]);
            for (std::string entry; std::getline(entries, entry, ',');) {
                predecessors.push_back(entry);
            }
        }
    }
    // Checked only after all lines are read, because a task may name a predecessor that is written
    // further down.
    for (std::string entry : predecessors) {
        // Takes the kind of relation off the end, so that " 7FF" becomes "7" once the leading
        // blank is erased as well. An entry of blanks alone becomes empty and is reported as no
        // task.
        while (!entry.empty() && (entry.back() == 'S' || entry.back() == 'F')) {
            entry.pop_back();
        }
        entry.erase(0, entry.find_first_not_of(' '));
        EXPECT_EQ(tasks.count(entry), 1U) << "predecessor " << entry;
    }
}

TEST_F(Plan_Writer_test, ExampleModelsConvertToWellFormedFiles) {
    struct Case {
        const char* model;
        std::vector<std::optional<std::string>> answers;
        const char* tasks;
    };
    // The second model needs one answer for its chooser; the first asks nothing.
    const Case cases[] = {{"Order_Handling.txt", {}, "12\n"},
                          {"Manufacturing.txt", {std::string("Line 3")}, "10\n"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        SetUp();
        // No Model is loaded: the conversion fills the tables from the text file.
        open(true);
        user_.choices.assign(c.answers.begin(), c.answers.end());
        const std::string mpx = scratch_.file("plan.mpx");
        ASSERT_EQ(fw::convert_model_to_plan(fixtures() + "/../../examples/" + c.model, mpx),
                  ado::ok)
            << ado::err().description;
        // convert_model_to_plan gives up the connection itself on success, so the sqlite3 query
        // below reads a finished file.
        EXPECT_FALSE(fw::interim_state().interim_connection) << "the connection is closed";
        check_mpx_structure(read_file_bytes(mpx));
        EXPECT_EQ(command_output("sqlite3 '" + db_ +
                                 "' 'SELECT count(*) FROM MSP_TASKS WHERE PROJ_ID = 1'"),
                  c.tasks);
        EXPECT_TRUE(user_.boxes.empty());
        TearDown();
    }
}

// A failure at each statement in turn: the database stays as it was, no MPX file is left and
// no success is answered; the first run that succeeds is the one whose failure point lies past
// the conversion's last statement.
TEST_F(Plan_Writer_test, FailureAtEachStatementLeavesNothing) {
    const std::string text = writer_fixture("tiny.txt");
    const std::string mpx = scratch_.file("tiny.mpx");
    // Taken before the first connection is opened, so the clearing done by open() must leave no
    // trace either.
    const std::string before = sql_dump();
    int first_success = 0;
    // Each round moves the failure one statement further. The limit turns a conversion that never
    // succeeds into a failed test instead of an endless loop.
    for (int n = 1; first_success == 0; ++n) {
        ASSERT_LT(n, 2000) << "the conversion never succeeds";
        SCOPED_TRACE(n);
        user_.boxes.clear();
        open(true);
        // Armed after open(), so that counting starts with the conversion and not with opening the
        // database.
        ado::db_fault::fail_at(n);
        const ado::Status status = fw::convert_model_to_plan(text, mpx);
        // Disarmed at once, so that closing the connection and the next open() are not hit.
        ado::db_fault::fail_at(0);
        if (status == ado::ok) {
            first_success = n;
            break;
        }
        ASSERT_EQ(sql_dump(), before);
        ASSERT_FALSE(std::filesystem::exists(mpx));
        // One message per failed run, carrying the text of the injected error, so the cause is
        // neither hidden nor reported twice.
        ASSERT_EQ(user_.boxes.size(), 1U);
        ASSERT_NE(user_.boxes[0].text.find("(injected)"), std::string::npos) << user_.boxes[0].text;
        (void)fw::close_interim_connection();
    }
    EXPECT_TRUE(std::filesystem::exists(mpx));
    // Count the statements of a whole conversion into a fresh database.
    SetUp();
    open(true);
    // Far beyond any statement the conversion runs, so the counter goes down without a failure;
    // what is missing from it afterwards is the number of statements.
    constexpr int far_away = 1000000;
    ado::db_fault::fail_at(far_away);
    ASSERT_EQ(fw::convert_model_to_plan(text, mpx), ado::ok);
    const int statements = far_away - ado::db_fault::countdown();
    // If a conversion had 40 statements, 41 would be the first point that lets it succeed. A
    // smaller number would mean that a statement failed and success was answered all the same.
    EXPECT_EQ(first_success, statements + 1);
}

// An MPX file that is there already stays byte for byte wherever the disk refuses the new one;
// a new MPX file gets the mode of a plain create.
TEST_F(Plan_Writer_test, AnExistingMpxFileStaysUntilTheNewOneIsWhole) {
    const std::string text = writer_fixture("tiny.txt");
    const std::string mpx = scratch_.file("tiny.mpx");
    const std::string old_plan = "old plan\r\n";
    // Has no end condition of its own: it leaves through the break once a round passes without the
    // failure being reached.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 1000) << "the conversion never succeeds";
        SCOPED_TRACE(n);
        // Written anew each round, so that each failure meets the same old file.
        ASSERT_TRUE(write_file_bytes(mpx, old_plan));
        user_.boxes.clear();
        open(true);
        fault_point::fail_at(n);
        const ado::Status status = fw::convert_model_to_plan(text, mpx);
        // Must be read before fail_at(0), which disarms the point too. Still armed means the
        // conversion had fewer than n file operations, so it has to have succeeded.
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        if (!fired) {
            ASSERT_EQ(status, ado::ok);
            EXPECT_NE(read_file_bytes(mpx), old_plan);
            break;
        }
        EXPECT_NE(status, ado::ok);
        EXPECT_EQ(read_file_bytes(mpx), old_plan);
        // Looks for a temporary file beside the target. With position 0, rfind only tests whether
        // the name begins with the prefix, so tiny.mpx itself does not match.
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
            EXPECT_EQ(entry.path().filename().string().rfind(".tiny.mpx.", 0), std::string::npos)
                << "left behind: " << entry.path();
        }
        (void)fw::close_interim_connection();
    }
    // Removed so that the next conversion creates the file and cannot take over the mode of an old
    // one.
    std::filesystem::remove(mpx);
    open(true);
    // A plain create asks for 0666, and the mask 027 leaves 0640. A file with the 0600 that
    // mkstemp gives, merely renamed into place, would fail here.
    const Scoped_Umask umask(027);
    ASSERT_EQ(fw::convert_model_to_plan(text, mpx), ado::ok);
    EXPECT_EQ(file_mode_of(mpx), 0640);
}

} // namespace
