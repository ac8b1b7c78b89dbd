/*
 * Runs whole MPX files through convert_mpx_to_neutral_text against a scratch SQLite database and
 * checks what ends up in its tables, in the message boxes and in the target folder. SetUp() builds
 * the database from the template and seed() adds rows to it; load() then fills the shared
 * conversion state, converts and closes the connection. The result is read back through the
 * sqlite3 program, so it is judged by a reader other than the code under test. Tests that loop
 * over cases call SetUp() again themselves, so that no case sees the rows of the one before.
 */
#include "bridge/to_model/Mpx_Conversion.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_plan/Interim_Db.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The name may carry a subfolder, as in "planning/no_resources.mpx", and brings its own extension,
// since seed.sql and the golden .csv files are found through here too.
std::string mpx_fixture(const std::string& name) {
    return fixtures() + "/bridge/mpx/" + name;
}

// What each dump shows: the columns the loading writes, and the storage class of the numbers
// that name tasks and resources.
struct Dumped_Table {
    const char* table;
    // Pasted as it stands between SELECT and FROM, so expressions such as typeof(PID) AS PID_type
    // work. The query travels inside double quotes of a shell command, so a double quote or a
    // dollar sign in here would not reach sqlite3 as written.
    const char* columns;
};

// The order here is the order of the sections in the golden files; adding, dropping or moving a
// table or a column means changing every golden .csv with it.
const Dumped_Table dumped_tables[] = {
    {"P_Misc", "Msp_ProjID, Header"},
    {"MSP_PROJECTS", "PROJ_ID, PROJ_NAME, PROJ_PROP_AUTHOR, Qx3_PROJ_START_DATE, "
                     "Qx3_PROJ_Max_Use_ID, Qx3_PROJ_Max_Act_ID"},
    {"MSP_RESOURCES", "PROJ_ID, RES_UID, RES_NAME, Qx3_OBJ_HEX, Qx3_OBJ_QUANTITY, "
                      "Qx3_OBJ_GLOSSARY, Qx3_OBJ_SEND_TO_PROJECT, Qx3_OBJ_BROUGHT_BACK, "
                      "Qx3_OBJ_KALVEX_TYPE, Qx3_OBJ_TELLUM_TYPE"},
    {"ProjectRes", "PID, typeof(PID) AS PID_type, Name, Qty, Msp_ProjID"},
    {"ProjectAct", "PID, typeof(PID) AS PID_type, Name, Msp_ProjID, Duration, Outline, "
                   "Predecessor, Text1, typeof(Text1) AS Text1_type, notes"},
    {"ProjectResReqts", "ActivityPID, typeof(ActivityPID) AS ActivityPID_type, ResourcePID, "
                        "typeof(ResourcePID) AS ResourcePID_type, Qty, Msp_ProjID, ActIdInTlm, "
                        "ResName, ResIdInTlm"},
};

class Mpx_Conversion_test : public ::testing::Test {
protected:
    // Called by the framework and again by the looping tests. The path stays the same each time,
    // so the old file has to go first; otherwise the template would run into the database the
    // previous round filled.
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        std::filesystem::remove(db_);
        sqlite("< '" + fixtures() + "/../../resources/bridge/FerrowindTemplate.sql'");
    }
    // The conversion state outlives a test, so the connection and the project are taken out of it
    // here. A second call finds both already cleared and changes nothing, which lets a test call
    // it by hand.
    void TearDown() override {
        fw::Conversion_State& state = fw::conversion_state();
        state.interim_connection.reset();
        state.project_id = 0;
    }

    // The arguments reach the shell unchanged: either a redirect of an SQL file or SQL in double
    // quotes, which leaves single quotes free for the texts inside the SQL.
    void sqlite(const std::string& arguments) const {
        const std::string command = "sqlite3 '" + db_ + "' " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void seed() const { sqlite("< '" + mpx_fixture("seed.sql") + "'"); }

    // As the form does: the connection opened and the project chosen.
    ado::Status load(const std::string& path, bool merge, std::int32_t project = 1,
                     fw::Mpx_Stage last = fw::Mpx_Stage::load) {
        fw::Conversion_State& state = fw::conversion_state();
        state.project_id = project;
        // A new connection for each load, because the last one was closed either by a refused
        // conversion or by the lines below.
        state.interim_connection = ado::make_connection();
        EXPECT_EQ(state.interim_connection->Open(fw::access_connection_text(db_)), ado::ok);
        const ado::Status status = fw::convert_mpx_to_neutral_text(path, merge, last);
        // A refused conversion is expected to have closed the connection itself, so one still open
        // here must go with ok. Closing it before returning means the dumps read a file this
        // connection no longer holds.
        if (state.interim_connection->is_open()) {
            EXPECT_EQ(status, ado::ok) << "the connection stays open only after success";
            (void)state.interim_connection->Close();
        }
        return status;
    }

    // The second reader: sqlite3's CSV, line ends inside texts shown as \n.
    std::string csv_dump() const {
        std::string out;
        for (const Dumped_Table& dumped : dumped_tables) {
            out += "-- " + std::string(dumped.table) + "\n";
            // A carriage return at the end of a line is written out as the two characters \r, and
            // one left inside a line becomes ~, so the golden files need no raw carriage returns.
            // ORDER BY rowid fixes the row order, which SQL otherwise leaves open.
            out += command_output("sqlite3 -csv -header -nullvalue NULL '" + db_ + "' \"SELECT " +
                                  dumped.columns + " FROM " + dumped.table +
                                  " ORDER BY rowid\" | sed 's/\\r$/\\\\r/' | tr '\\r' '~'");
        }
        return out;
    }

    // Holds the schema and rows of the whole database, not just of dumped_tables, so comparing it
    // before and after a load also shows a change in a table the CSV dump leaves out.
    std::string sql_dump() const { return command_output("sqlite3 '" + db_ + "' .dump"); }

    Scratch_Dir scratch_;
    std::string db_;
    // Boxes pile up over all loads of a test, so a looping test that counts them clears the list
    // before each load.
    Recording_User user_;
};

// Each file read overwriting into a fresh database seeded with an earlier round, then read
// merging into another; both dumps against the reviewed golden file.
TEST_F(Mpx_Conversion_test, FilesOfEveryLayoutMatchTheReviewedDumps) {
    for (const char* name : {"own_writer", "layout1", "layout2", "layout3"}) {
        SCOPED_TRACE(name);
        std::string dumps;
        // Overwriting comes first because the golden file holds both dumps in one text, "==
        // overwrite ==" before "== merge ==".
        for (const bool merge : {false, true}) {
            SetUp();
            seed();
            ASSERT_EQ(load(mpx_fixture(std::string(name) + ".mpx"), merge), ado::ok)
                << ado::err().description;
            dumps += merge ? "== merge ==\n" : "== overwrite ==\n";
            dumps += csv_dump();
        }
        EXPECT_EQ(dumps, read_file_bytes(mpx_fixture(std::string(name) + ".csv")));
        EXPECT_TRUE(user_.boxes.empty());
    }
}

// The layout is found again for every file: the program's own file read after one of the
// planning tool's is taken apart at its own items.
TEST_F(Mpx_Conversion_test, EveryFileStartsAtTheProgramsOwnLayout) {
    // The order matters: the first load leaves the layout at 1, so the 0 after the second shows
    // that it was set anew and not carried over.
    ASSERT_EQ(load(mpx_fixture("layout1.mpx"), false), ado::ok) << ado::err().description;
    EXPECT_EQ(fw::mpx_state().mpx_field_layout, 1);
    ASSERT_EQ(load(mpx_fixture("own_writer.mpx"), false), ado::ok) << ado::err().description;
    EXPECT_EQ(fw::mpx_state().mpx_field_layout, 0);
    // Both loads go into the same database with merging off, so exactly three rows also means that
    // no task of the first file is left. "Check Credit, fast" shows a name with a comma kept in
    // one piece.
    EXPECT_EQ(command_output("sqlite3 '" + db_ + "' 'SELECT PID, Name, Text1 FROM ProjectAct'"),
              "1|Receive Order|3\n2|Check Credit, fast|4\n3|Ship|5\n");
}

// Each file is refused in both modes, and each refusal must show one box with the exact text,
// leave the database as it was and close the connection.
TEST_F(Mpx_Conversion_test, InvalidFilesChangeNothing) {
    struct Case {
        const char* file;
        ado::Status status;
        std::string message;
        // SQL run after the seed, or nullptr where the seeded database will do.
        const char* extra_seed;
    };
    const auto path = [](const char* file) { return mpx_fixture(std::string("invalid/") + file); };
    // The status follows the cause, not just the symptom: a file that ends before record 60 is
    // conversion_refused, one that ends before record 11 is err_input_past_end. Numbers stop at
    // 32767: task 40000 lies past it, and the extra seed of the last case already uses 32767, so
    // "Welder" would need 32768.
    const Case cases[] = {
        {"no_mpx.mpx", fw::conversion_refused,
         path("no_mpx.mpx") + " is no MPX file: its first line does not hold \"MPX\".", nullptr},
        {"no_record_60.mpx", fw::conversion_refused,
         path("no_record_60.mpx") +
             ", line 6, record 50: the file ends here; expected record 60 (the task fields).",
         nullptr},
        {"no_record_11.mpx", ado::err_input_past_end,
         path("no_record_11.mpx") +
             ", line 5, record 70: the file ends here; expected record 11 (the default settings).",
         nullptr},
        // The task fields follow a resource's notes in every file that gets past the opening.
        {"notes_last.mpx", fw::conversion_refused,
         path("notes_last.mpx") +
             ", line 6, record 51: the file ends here; expected record 60 (the task fields).",
         nullptr},
        {"resource_comma.mpx", fw::conversion_refused,
         "Ferrowind requires that Resource names do not have commas or double quotes.  Please "
         "change 'Smith, J'.\r\n" +
             path("resource_comma.mpx") + ", line 6.",
         nullptr},
        {"summary_without_outline_level.mpx", ado::err_item_not_found,
         path("summary_without_outline_level.mpx") +
             ", line 5, record 61: the task fields hold no Outline Level (field 3), which the "
             "conversion needs.",
         nullptr},
        {"task_number_past_32767.mpx", ado::err_overflow,
         path("task_number_past_32767.mpx") +
             ", line 8, record 75: the number 40000 of the task before this assignment lies "
             "past 32767.",
         nullptr},
        {"resource_counter_32767.mpx", ado::err_overflow,
         path("resource_counter_32767.mpx") +
             ", line 6, record 50: resource \"Welder\" would be numbered past 32767 (the last "
             "resource number is 32767, the last object number 32767).",
         "INSERT INTO MSP_RESOURCES (PROJ_ID, RES_UID, RES_NAME, Qx3_OBJ_HEX, "
         "Qx3_OBJ_SEND_TO_PROJECT) VALUES (1, 32767, 'Top', 32767, 0)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const bool merge : {false, true}) {
            SetUp();
            seed();
            if (c.extra_seed != nullptr) {
                sqlite(std::string("\"") + c.extra_seed + "\"");
            }
            // Taken after both seeds, so a difference later can come from the conversion alone.
            const std::string before = sql_dump();
            user_.boxes.clear();
            user_.pointer = fw::pointer_hourglass;
            EXPECT_EQ(load(path(c.file), merge), c.status);
            ASSERT_EQ(user_.boxes.size(), 1U);
            EXPECT_EQ(user_.boxes[0].text, c.message);
            EXPECT_EQ(sql_dump(), before);
            EXPECT_FALSE(fw::conversion_state().interim_connection->is_open());
        }
    }
}

// A refused conversion names the file and the cause, and the text begun in the target folder
// goes with it: nothing of it stays there.
TEST_F(Mpx_Conversion_test, ARefusedConversionLeavesNoTextBegun) {
    struct Case {
        std::string file;
        ado::Status status;
        std::string message;
    };
    const std::string summary_only = mpx_fixture("planning/summary_only.mpx");
    const std::string no_outline = mpx_fixture("invalid/summary_without_outline_level.mpx");
    // The second file is refused for a fault in its records, with the same text
    // InvalidFilesChangeNothing expects at the load stage. The first is refused for what the plan
    // as a whole lacks, and its text opens with "Error in Translation".
    const Case cases[] = {
        {summary_only, fw::conversion_refused,
         "Error in Translation\r\n" + summary_only +
             ": the plan holds no task below the project's summary task."},
        {no_outline, ado::err_item_not_found,
         no_outline +
             ", line 5, record 61: the task fields hold no Outline Level (field 3), which the "
             "conversion needs."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        SetUp();
        const std::string target = scratch_.file("target");
        // Both cases use the same folder, so it is emptied and made again; a leftover from the
        // first would spoil the checks of the second.
        std::filesystem::remove_all(target);
        std::filesystem::create_directory(target);
        ASSERT_EQ(fw::conversion_state().output_file.open_output(target + "/model.txt"), ado::ok);
        // Without this check the final is_empty would also pass if no text had ever been begun.
        ASSERT_FALSE(std::filesystem::is_empty(target)) << "the text is begun beside its path";
        user_.boxes.clear();
        EXPECT_EQ(load(c.file, false, 1, fw::Mpx_Stage::complete), c.status);
        ASSERT_EQ(user_.boxes.size(), 1U);
        EXPECT_EQ(user_.boxes[0].text, c.message);
        EXPECT_TRUE(std::filesystem::is_empty(target));
        EXPECT_FALSE(fw::conversion_state().output_file.is_open());
    }
}

// A plan without resources has no resource table: its header runs up to the task table, and
// the resources the model sent to the plan are gone from the project, as the plan lists none.
TEST_F(Mpx_Conversion_test, APlanWithoutResourcesReadsUpToItsTaskTable) {
    seed();
    ASSERT_EQ(load(mpx_fixture("planning/no_resources.mpx"), true), ado::ok)
        << ado::err().description;
    // One sqlite3 call answers three queries in turn: the header, then the count of sent resources
    // (the lone 0), then the tasks as PID:Outline:Duration, so "3:2:2.00" is task 3 at outline 2
    // with duration 2.00.
    EXPECT_EQ(
        command_output("sqlite3 '" + db_ +
                       "' \"SELECT Header FROM P_Misc; SELECT count(*) FROM MSP_RESOURCES "
                       "WHERE PROJ_ID = 1 AND Qx3_OBJ_SEND_TO_PROJECT = 1; SELECT PID || ':' || "
                       "Outline || ':' || Duration FROM ProjectAct ORDER BY rowid\""),
        "10,$,1,2,\",\",.11,2,0,1,8,40,$10.00/h,$15.00/h,1,112,0,0,480,/,:,AM,PM20,Standard,"
        "0,1,1,1,1,1,030,Boxes,Acme,Ann,Standard,1/4/2027\n0\n0:0:6.00\n1:1:3.00\n2:2:1.00\n"
        "3:2:2.00\n4:3:1.00\n5:3:0.50\n6:1:1.00\n");
    EXPECT_TRUE(user_.boxes.empty());
}

// The one test here that checks the title of the box as well as its text.
TEST_F(Mpx_Conversion_test, AMissingFileIsNamed) {
    const std::string missing = scratch_.file("missing.mpx");
    const std::string before = sql_dump();
    EXPECT_EQ(load(missing, false), fw::conversion_refused);
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].text, "Path not found: " + missing);
    EXPECT_EQ(user_.boxes[0].title, "Ferrowind");
    EXPECT_EQ(sql_dump(), before);
}

// New occurrences, junctions and links are numbered above the referents the scenarios keep as
// text, of this project only; numbers past 32767 cannot be reached anyway, and lines that only
// name an element are no referents.
TEST_F(Mpx_Conversion_test, UseCounterLiesAboveTheKeptReferents) {
    struct Case {
        const char* name;
        const char* referents;
        const char* counter;
    };
    // In the first case 41 wins over the 39 listed after it, so the highest referent counts and
    // not the last. In the second, 900 belongs to project 2, 40000 lies past 32767, and 77 and 88
    // stand on lines that only name elements, so the counter stays at 20. char(13) and char(10)
    // build the line ends inside the SQL text.
    const Case cases[] = {
        {"a referent above the occurrences, links and junctions",
         "INSERT INTO Scenario (Num, Msp_ProjID, Referent_List) VALUES (25, 1, '  Referent  41' "
         "|| char(13) || char(10) || '    Identifier:  Note / X' || char(13) || char(10) || '  "
         "Referent  39')",
         "41"},
        {"another project's referent, a number past 32767, references to elements",
         "INSERT INTO Scenario (Num, Msp_ProjID, Referent_List) VALUES (3, 2, '  Referent  900'), "
         "(4, 1, '  Referent  40000' || char(13) || char(10) || '    Referenced Element:  Note  "
         "77  (Peak)' || char(13) || char(10) || '    Attached To:  Junction  #88')",
         "20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        seed();
        sqlite(std::string("\"") + c.referents + "\"");
        ASSERT_EQ(load(mpx_fixture("own_writer.mpx"), true), ado::ok) << ado::err().description;
        EXPECT_EQ(command_output("sqlite3 '" + db_ +
                                 "' 'SELECT Qx3_PROJ_Max_Use_ID FROM MSP_PROJECTS WHERE PROJ_ID "
                                 "= 1'"),
                  std::string(c.counter) + "\n");
        // Drops the connection and the project before SetUp() replaces the database file for the
        // next case.
        TearDown();
    }
}

// A name the planning tool quoted with a doubled quote inside is refused, with the line and its
// place in the file.
TEST_F(Mpx_Conversion_test, TaskNameWithADoubleQuoteIsRefused) {
    struct Case {
        const char* name;
        std::string refusal;
    };
    // The whole line as the second case writes it, since that refusal quotes the line and not the
    // name. The list "1,2SS" is item 9; the 33 commas and the one before the 5 put the 5 at item
    // 43.
    const std::string line =
        "70,3,3,\"Ship \"\"x\"\"\",1.50d,Yes,1,,\"1,2SS\"" + std::string(33, ',') + ",5";
    // The first name has no quote at its start, so it is read as plain text and refused by the
    // check on task names. The second is a quoted item with doubled quotes, refused while the item
    // is being taken from the line, hence the other message.
    const Case cases[] = {
        {"Ship \"x\"",
         "Ferrowind requires that Task names do not have commas.  Please change 'Ship \"x\"'."},
        {"\"Ship \"\"x\"\"\"",
         "Ferrowind requires that Task and Resource names do not have double quotes.  Please "
         "change '" +
             line + "'."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const std::string text = read_file_bytes(mpx_fixture("own_writer.mpx"));
        const std::string from = "70,3,3,Ship,";
        std::string changed = text;
        // The fixture must hold this text: if find() came back empty-handed, replace() would
        // throw. The line number 27 expected below is the place of this record in own_writer.mpx,
        // so lines added above it there change the message.
        changed.replace(changed.find(from), from.size(), "70,3,3," + std::string(c.name) + ",");
        const std::string path = scratch_.file("quoted.mpx");
        ASSERT_TRUE(write_file_bytes(path, changed));
        seed();
        const std::string before = sql_dump();
        user_.boxes.clear();
        EXPECT_EQ(load(path, true), fw::conversion_refused);
        ASSERT_EQ(user_.boxes.size(), 1U);
        EXPECT_EQ(user_.boxes[0].text, c.refusal + "\r\n" + path + ", line 27.");
        EXPECT_EQ(sql_dump(), before);
    }
}

} // namespace
