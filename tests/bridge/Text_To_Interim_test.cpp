/*
 * Runs the reading of a text model into an interim sqlite database and checks the rows, messages
 * and status it leaves. For each database test, SetUp builds a fresh database from the SQL
 * template, prepare fills the shared interim state and opens the connection, and read runs the
 * conversion and closes the connection again. The sqlite3 command-line tool then looks at the file
 * as a second, independent reader. Because the interim state lives outside the test object,
 * TearDown has to put it back. Tests without the fixture check line splitting and name checks,
 * which need no database.
 */
#include "bridge/to_plan/Text_To_Interim.h"

#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Neutral_Text_Reading.h"
#include "bridge/to_plan/Pool_Readers.h"
#include "platform/ado/Db_Fault.h"
#include "platform/ado/Recordset.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string reader_fixture(const std::string& name) {
    return fixtures() + "/bridge/reader/" + name;
}

// The columns each dump shows, in the order of the table.
struct Dumped_Table {
    // Goes into the SELECT of csv_dump as it stands, without quoting, so it must be a plain SQL
    // name.
    const char* table;
    std::vector<const char*> columns;
};

// The order of tables and columns, and the spelling of the column names, end up in the dump that
// is compared byte for byte with two_of_each.csv. A change here needs the same change in that
// file.
const std::vector<Dumped_Table> dumped_tables = {
    {"MSP_PROJECTS",
     {"PROJ_ID", "PROJ_NAME", "PROJ_PROP_AUTHOR", "PROJ_PROP_COMPANY", "PROJ_PROP_SUBJECT",
      "PROJ_CREATION_DATE", "PROJ_LAST_SAVED", "PROJ_DATA_SOURCE", "PROJ_OPT_DEF_FIX_COST_ACCRUAL",
      "PROJ_OPT_DEF_OVT_RATE", "PROJ_OPT_DEF_STD_RATE", "PROJ_OPT_DEF_START_TIME",
      "Qx3_PROJ_PROPERTY_LIST"}},
    {"Activity_Pool",
     {"Num", "Msp_ProjID", "Name", "Creator", "Date_Created", "Last_Modified", "Glossary",
      "Note_List", "Source_List", "Property_List", "ID", "Ref", "Object_Occ_List", "Fact_List",
      "Constraint_list"}},
    {"Object_Pool",
     {"Num", "Msp_ProjID", "Name", "Creator", "Date_Created", "Last_Modified", "Glossary",
      "Note_List", "Source_List", "Property_List", "Quantity", "Alias", "Tellum_Type",
      "Kalvex_Type", "Object_Occ_List", "Fact_List", "Constraint_List"}},
    {"Fact_Pool",
     {"Num", "Msp_ProjID", "Name", "Creator", "Date_Created", "Last_Modified", "Glossary",
      "Note_List", "Source_List", "Property_List"}},
    {"Misc",
     {"Msp_ProjID", "State_Pool", "Property_Pool", "Constraint_Pool", "Note_Pool", "Source_Pool",
      "Unknown_Pool"}},
};

// The test framework makes a new object for each test, so the scratch directory, the database and
// the recorded boxes start afresh.
class Text_To_Interim_test : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        const std::string command = "sqlite3 '" + db_ + "' < '" + fixtures() +
                                    "/../../resources/bridge/FerrowindTemplate.sql'";
        // A failed ASSERT in SetUp keeps the test body from running, so no test works on a
        // half-built database.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void TearDown() override {
        fw::Interim_State& state = fw::interim_state();
        // TearDown runs before the members are destroyed, so the connection is let go while
        // scratch_ still exists.
        state.interim_connection.reset();
        state.planning_project_id = 0;
        state.overwrite_database = false;
        state.data_source_path.clear();
    }

    // As the form does: the project id, the overwrite choice and the opened connection.
    void prepare(std::int16_t project, bool overwrite) {
        // The state must be filled before clear_interim_tables is called: that call gets just the
        // path, and the overwrite choice reaches it through the state.
        fw::Interim_State& state = fw::interim_state();
        state.planning_project_id = project;
        state.overwrite_database = overwrite;
        // A fixed name instead of the scratch path in db_, so that nothing stored from it can
        // differ between runs.
        state.data_source_path = "interim.mdb";
        ASSERT_EQ(fw::clear_interim_tables(db_), ado::ok) << ado::err().description;
    }

    ado::Status read(const std::string& path, std::int16_t project, bool overwrite) {
        prepare(project, overwrite);
        // The status is kept before Close, so the result of closing cannot take its place. Closing
        // comes before the return because the callers then open the same file with the sqlite3
        // tool.
        const ado::Status status = fw::read_neutral_text(path);
        (void)fw::interim_state().interim_connection->Close();
        return status;
    }

    // The second reader: sqlite3's CSV of the tables the readers fill, line ends inside texts
    // shown as \n.
    std::string csv_dump() const {
        // For the column Name the inner loop writes replace(Name, char(13) || char(10), '\n') AS
        // Name. The AS keeps the plain column name in the header line. A NULL stays NULL through
        // replace and is printed as the word NULL, which tells it apart from an empty text.
        std::string out;
        for (const Dumped_Table& dumped : dumped_tables) {
            std::string select;
            for (const char* column : dumped.columns) {
                select += std::string(select.empty() ? "" : ", ") + "replace(" + column +
                          ", char(13) || char(10), '\\n') AS " + column;
            }
            out += "-- " + std::string(dumped.table) + "\n";
            // Without ORDER BY, SQL promises no row order, and the comparison with the stored dump
            // could fail by chance.
            out += command_output("sqlite3 -csv -header -nullvalue NULL '" + db_ + "' \"SELECT " +
                                  select + " FROM " + dumped.table + " ORDER BY rowid\"");
        }
        return out;
    }

    // Holds the schema and the rows of the whole database, not just the dumped columns, so two
    // equal dumps show that nothing was changed anywhere.
    std::string sql_dump() const { return command_output("sqlite3 '" + db_ + "' .dump"); }

    Scratch_Dir scratch_;
    std::string db_;
    // Collects the message boxes in the order they are shown. Tests that read several texts clear
    // boxes themselves when they want to see those of one reading.
    Recording_User user_;
};

TEST(Neutral_Text_Reading_test, LineValues) {
    struct Case {
        const char* line;
        std::size_t start;
        std::size_t length;
        const char* value;
    };
    // The rows fit one rule: the value begins after the first two blanks found from start on and
    // is cut to length characters. A start of 3 lies past the indent, whose two blanks would
    // otherwise be taken for the separator. A third blank belongs to the value (" Three"), as does
    // a later pair inside a date. With length 4, "54321" becomes "5432". A missing separator, or a
    // start past the end, gives an empty value.
    const Case cases[] = {
        {"  Creator:  Ann  Lee", 3, 100, "Ann  Lee"},
        {"Fact  54321", 1, 4, "5432"},
        {"  Name:", 3, 250, ""},
        {"  Name:  ", 3, 250, ""},
        {"  Name:   Three", 3, 250, " Three"},
        {"  Date Created:  3/7/2001  09:05.03", 3, 25, "3/7/2001  09:05.03"},
        {"ab", 5, 10, ""},
        {"  Creator:  JS", 15, 100, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fw::line_value(c.line, c.start, c.length), c.value) << c.line;
    }
}

TEST(Neutral_Text_Reading_test, BlocksAndLineEnds) {
    fw::Neutral_Text_Reading text;
    // Lines end at "\r\n" or at "\r" alone, which makes seven lines here: two for the glossary,
    // three for the note list with its empty line, then "one\ntwo" and "last", which has no line
    // end.
    text.open_text("  Glossary\r\n  End  Glossary\r\n  Note List\r\n\r\n  End  Note List\r"
                   "one\ntwo\rlast",
                   "model.txt");
    // Starts filled to show that a block without lines empties the string and does not leave the
    // old text in it.
    std::string block = "x";
    ASSERT_EQ(text.collect_block("  Glossary", "  End  Glossary", block), ado::ok);
    EXPECT_EQ(block, "");
    ASSERT_EQ(text.collect_block("  Note List", "  End  Note List", block), ado::ok);
    // Each collected line gets its line end, so a block of one empty line differs from a block of
    // no lines.
    EXPECT_EQ(block, "\r\n");
    ASSERT_EQ(text.next_line("a line"), ado::ok);
    EXPECT_EQ(text.current_line(), "one\ntwo") << "a line feed alone does not end a line";
    ASSERT_EQ(text.next_line("a line"), ado::ok);
    EXPECT_EQ(text.current_line(), "last");
    EXPECT_EQ(text.line_number(), 7);
    // The search uses up the text without a match. The line number stays at 7, the last line read,
    // and goes into the message.
    EXPECT_EQ(text.skip_to_line("End  Process Pool"), ado::err_input_past_end);
    EXPECT_EQ(ado::err().description,
              "model.txt, line 7: the file ends here; expected the line \"End  Process Pool\".");
}

// Every byte of the file is read, whether the file tells its size or not (a pipe).
TEST(Neutral_Text_Reading_test, FilesAndPipesAreReadWhole) {
    Scratch_Dir scratch;
    std::string bytes;
    std::vector<std::string> lines;
    // The 20,000 lines come to 268,890 bytes, more than the 65,536 a Linux pipe holds by default,
    // so the pipe cannot deliver them in one piece.
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("  Line " + std::to_string(i));
        bytes += lines.back() + "\r\n";
    }
    // The length is given because the text contains a zero byte, where a plain C string would
    // stop. The 12 bytes are "a zero", the zero, "byte" and the zero that ends the literal.
    lines.emplace_back("a zero\0byte", 12);
    lines.emplace_back("last");
    // The line before the last ends in "\r" alone and the last has no line end, so both endings
    // are met at the end of the input.
    bytes += lines[lines.size() - 2] + "\r" + lines.back();
    const auto lines_read = [](fw::Neutral_Text_Reading& text) {
        std::vector<std::string> read;
        // A failing next_line also ends the loop; the shorter list then fails the comparison.
        while (!text.at_end() && text.next_line("a line") == ado::ok) {
            read.push_back(text.current_line());
        }
        return read;
    };

    const std::string file = scratch.file("model.txt");
    ASSERT_TRUE(write_file_bytes(file, bytes));
    fw::Neutral_Text_Reading from_file;
    ASSERT_EQ(from_file.open(file), ado::ok);
    EXPECT_EQ(lines_read(from_file), lines);

    const std::string pipe = scratch.file("model.pipe");
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    // Opening a named pipe waits until its other end is opened too, and writing waits once the
    // pipe is full. Writer and reader therefore have to run side by side.
    std::thread writer([&] { std::ofstream(pipe, std::ios::binary) << bytes; });
    fw::Neutral_Text_Reading from_pipe;
    const ado::Status opened = from_pipe.open(pipe);
    // If opening failed, the expected lines stand in, so that the failure is reported once, by the
    // check of opened.
    const std::vector<std::string> piped = opened == ado::ok ? lines_read(from_pipe) : lines;
    // The join must come before the next ASSERT: a failed ASSERT returns at once, and destroying a
    // thread that is still joinable ends the whole program.
    writer.join();
    ASSERT_EQ(opened, ado::ok);
    EXPECT_EQ(piped, lines);

    const std::string empty = scratch.file("empty.txt");
    ASSERT_TRUE(write_file_bytes(empty, ""));
    fw::Neutral_Text_Reading from_empty;
    ASSERT_EQ(from_empty.open(empty), ado::ok);
    EXPECT_TRUE(from_empty.at_end());
}

TEST_F(Text_To_Interim_test, NewThenAppendedUnderTheSameNameMatchTheReviewedDump) {
    const std::string text = reader_fixture("two_of_each.txt");
    ASSERT_EQ(read(text, 1, true), ado::ok) << ado::err().description;
    // Project 1 stays because nothing is cleared without overwriting. The second project finds its
    // name taken and has it extended by its own id, as traced in
    // AppendedNameIsExtendedForEveryEqualRowInTurn.
    ASSERT_EQ(read(text, 2, false), ado::ok) << ado::err().description;
    EXPECT_EQ(csv_dump(), read_file_bytes(reader_fixture("two_of_each.csv")));
    EXPECT_TRUE(user_.boxes.empty());
}

TEST_F(Text_To_Interim_test, OverwritingNeverExtendsTheName) {
    const std::string text = reader_fixture("two_of_each.txt");
    ASSERT_EQ(read(text, 1, true), ado::ok);
    // The row of the first reading is cleared before the second looks for equal names, so the name
    // is free again. The single output line also shows that the old row is gone.
    ASSERT_EQ(read(text, 1, true), ado::ok);
    EXPECT_EQ(command_output("sqlite3 '" + db_ + "' 'SELECT PROJ_NAME FROM MSP_PROJECTS'"),
              "Assembly\n");
}

TEST_F(Text_To_Interim_test, ProjectIdZeroStoresNoPoolRows) {
    ASSERT_EQ(read(reader_fixture("two_of_each.txt"), 0, true), ado::ok);
    // The four pool tables add up to 0 while MSP_PROJECTS still gets its row, hence "0|1".
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT (SELECT count(*) FROM Activity_Pool) + (SELECT count(*) "
                             "FROM Object_Pool) + (SELECT count(*) FROM Fact_Pool) + (SELECT "
                             "count(*) FROM Misc), count(*) FROM MSP_PROJECTS'"),
              "0|1\n");
}

TEST_F(Text_To_Interim_test, InvalidTextsLeaveTheDatabaseAsItWas) {
    struct Case {
        const char* file;
        ado::Status status;
        // The texts of all boxes in the order shown; the list is compared as a whole, so an extra
        // box fails the case too.
        std::vector<std::string> messages;
    };
    const std::string missing = scratch_.file("missing.txt");
    const std::string other = reader_fixture("invalid/other_kind.txt");
    // Where the status is an ado error, the last box names the file and the line. Where it is
    // end_program, the one box names neither.
    const Case cases[] = {
        {"missing file", fw::end_program, {"cannot open the kalvex input text file"}},
        {"invalid/other_kind.txt",
         ado::err_input_past_end,
         {"Kalvex input text file is not valid",
          other + ", line 2: the file ends here; expected the lines of the Project "
                  "Summary.\r\n"}},
        {"invalid/no_process_pool_end.txt",
         ado::err_type_mismatch,
         {reader_fixture("invalid/no_process_pool_end.txt") +
          ", line 80: expected a process header (a kind, two blanks and a number) or \"End  "
          "Process Pool\", found \"Object Pool\".\r\n"}},
        // An extra line after the last item's end stands where the pool's closer belongs.
        {"invalid/blank_before_process_pool_end.txt",
         ado::err_type_mismatch,
         {reader_fixture("invalid/blank_before_process_pool_end.txt") +
          ", line 79: expected \"End  Process Pool\" (no process follows), found \"\".\r\n"}},
        {"invalid/blank_before_object_pool_end.txt",
         ado::err_type_mismatch,
         {reader_fixture("invalid/blank_before_object_pool_end.txt") +
          ", line 143: expected \"End  Object Pool\" (no object follows), found \"\".\r\n"}},
        {"invalid/id_not_a_number.txt",
         ado::err_type_mismatch,
         {reader_fixture("invalid/id_not_a_number.txt") +
          ", line 68: \"4x\" is not a number; expected the ID of process 25.\r\n"}},
        {"invalid/process_name_quote.txt",
         fw::end_program,
         {"Ferrowind requires that UOB names do not have double quotes.  Please change "
          "'Inspect \"B\"'."}},
        {"invalid/object_name_comma.txt",
         fw::end_program,
         {"Ferrowind requires that Object names do not have commas.  Please change "
          "'Tray, small'."}},
    };
    // A project of an earlier conversion is already there and must stay as it is.
    ASSERT_EQ(read(reader_fixture("two_of_each.txt"), 1, true), ado::ok);
    // Taken after project 1 is stored. The cases then read as project 2 without overwriting, since
    // otherwise prepare itself would empty tables and the dumps would differ for that reason.
    const std::string before = sql_dump();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        user_.boxes.clear();
        // The label "missing file" stands for a scratch path at which no file is created; the
        // other names are fixture files.
        const std::string path =
            std::string(c.file) == "missing file" ? missing : reader_fixture(c.file);
        EXPECT_EQ(read(path, 2, false), c.status);
        std::vector<std::string> shown;
        for (const auto& box : user_.boxes) {
            shown.push_back(box.text);
        }
        EXPECT_EQ(shown, c.messages);
        EXPECT_EQ(sql_dump(), before);
    }
}

TEST_F(Text_To_Interim_test, PoolBlockPastTheLimitIsCutAndSaidWhere) {
    std::string text = read_file_bytes(reader_fixture("two_of_each.txt"));
    std::string long_block;
    // 7,000 lines of 11 characters make 77,000, past the limit of 64,000 whatever lines the
    // fixture already has in this pool.
    for (int i = 0; i < 7000; ++i) {
        long_block += "Note line\r\n";
    }
    const std::string opener = "Note Pool\r\n";
    text.insert(text.find(opener) + opener.size(), long_block);
    const std::string path = scratch_.file("long.txt");
    ASSERT_TRUE(write_file_bytes(path, text));
    ASSERT_EQ(read(path, 1, true), ado::ok) << ado::err().description;
    ASSERT_EQ(user_.boxes.size(), 1U);
    // The block's opener is line 204; its 5,819th line of 11 characters passes 64,000.
    EXPECT_EQ(user_.boxes[0].text,
              "Note Pool is longer than 64000 characters: only its lines up to line 6023 are "
              "kept.");
    // The line that crosses the limit is kept whole: 5,818 lines give 63,998 characters, so one
    // more is taken and the length becomes 64,009. With the opener at 204, that last kept line is
    // 204 + 5,819 = 6,023. The quoted '' shows that the next pool is still read as an empty text
    // and not stored as NULL.
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT length(Note_Pool), quote(Source_Pool) FROM Misc'"),
              "64009|''\n");
}

TEST_F(Text_To_Interim_test, ClearingEmptiesTheInterimTablesOnlyWhenOverwriting) {
    ASSERT_EQ(std::system(("sqlite3 '" + db_ +
                           "' \"INSERT INTO Scenario (Num) VALUES (1); INSERT INTO "
                           "Activity_in_Scenario (Use_Num) VALUES (2); INSERT INTO MSP_PROJECTS "
                           "(PROJ_ID) VALUES (1)\"")
                              .c_str()),
              0);
    // The tool runs while the connection is open, and another process sees committed changes only,
    // so the clearing must be committed by the time prepare returns.
    const std::string counts = "' 'SELECT (SELECT count(*) FROM Scenario), (SELECT count(*) "
                               "FROM Activity_in_Scenario), count(*) FROM MSP_PROJECTS'";
    prepare(1, false);
    EXPECT_TRUE(fw::interim_state().interim_connection->is_open());
    EXPECT_EQ(command_output("sqlite3 '" + db_ + counts), "1|1|1\n");
    prepare(1, true);
    // Overwriting empties Scenario and MSP_PROJECTS, but the row in Activity_in_Scenario stays.
    EXPECT_EQ(command_output("sqlite3 '" + db_ + counts), "0|1|0\n");
}

TEST_F(Text_To_Interim_test, PlanningDatabaseTest) {
    const std::string text_file = scratch_.file("letter.txt");
    ASSERT_TRUE(write_file_bytes(text_file, "not a database"));
    // Has two of the planning tables but no MSP_TASKS, which must be enough to refuse it.
    const std::string without_tasks = scratch_.file("no_tasks.mdb");
    ASSERT_EQ(std::system(("sqlite3 '" + without_tasks +
                           "' 'CREATE TABLE MSP_RESOURCES (a); CREATE TABLE MSP_PROJECTS (a)'")
                              .c_str()),
              0);
    EXPECT_TRUE(fw::is_msp_database(db_));
    EXPECT_FALSE(fw::is_msp_database(text_file));
    EXPECT_FALSE(fw::is_msp_database(scratch_.file("none.mdb")));
    EXPECT_FALSE(fw::is_msp_database(without_tasks));
    // The test answers by its return value alone; a file that is no database shows the user
    // nothing.
    EXPECT_TRUE(user_.boxes.empty());
}

TEST_F(Text_To_Interim_test, TemplateHoldsTheColumnsAndInitialValues) {
    struct Column {
        const char* table;
        const char* name;
    };
    // Names compared letter for letter by the conversions, and columns read or written by them.
    const Column columns[] = {
        {"MSP_TASKS", "Qx3_PROC_HEX"},
        {"MSP_TASKS", "Qx3_SCENARIO_HEX"},
        {"MSP_TASKS", "Qx3_PROCOCC_HEX"},
        {"MSP_TASKS", "TASK_RTF_NOTES"},
        {"MSP_TASKS", "TASK_OUTLINE_NUM"},
        {"MSP_RESOURCES", "Qx3_OBJ_HEX"},
        {"MSP_RESOURCES", "Qx3_OBJ_ALIAS"},
        {"MSP_RESOURCES", "RES_MAX_UNITS"},
        {"MSP_PROJECTS", "Qx3_PROJ_PROPERTY_LIST"},
        {"MSP_PROJECTS", "Qx3_PROJ_Max_Use_ID"},
        {"MSP_LINKS", "LINK_TYPE"},
        {"Object_Pool", "Num"},
        {"Scenario", "Referent_List"},
        {"Links_in_Scenario", "Destination_Num"},
        {"Junctions_in_Scenario", "Cardinality"},
        {"Facts_in_Junction", "Fact_Name"},
        {"OSTN_List", "OSTN_List"},
        {"Misc", "Unknown_Pool"},
    };
    for (const Column& c : columns) {
        // Comparing the name as a text value respects case. Selecting the column would not notice
        // a wrong spelling, because sqlite finds columns in either case.
        EXPECT_EQ(command_output("sqlite3 '" + db_ +
                                 "' \"SELECT count(*) FROM pragma_table_info('" + c.table +
                                 "') WHERE name = '" + c.name + "'\""),
                  "1\n")
            << c.table << "." << c.name;
    }
    struct Initial {
        const char* table;
        const char* column;
        ado::Variant value;
    };
    const Initial initials[] = {
        {"Scenario", "Project_Order", ado::Variant(std::int32_t{9999})},
        {"Scenario", "Send_to_Project", ado::Variant(std::int32_t{1})},
        {"Activity_in_Scenario", "Send_to_Project", ado::Variant(std::int32_t{1})},
        {"Activity_in_Scenario", "Processed", ado::Variant(std::int32_t{0})},
        {"Junctions_in_Scenario", "Processed", ado::Variant(std::int32_t{0})},
        {"Object_Pool", "Send_to_Project", ado::Variant(std::int32_t{0})},
        {"MSP_LINKS", "LINK_TYPE", ado::Variant(std::int32_t{1})},
        {"Activity_in_Scenario", "FFRels", ado::Variant::null()},
    };
    // Called for the open connection; without overwriting, the rows that came with the template
    // are kept.
    prepare(1, false);
    for (const Initial& initial : initials) {
        ado::Recordset rows;
        ASSERT_EQ(rows.Open(std::string("select * from ") + initial.table,
                            fw::interim_state().interim_connection, ado::adOpenDynamic,
                            ado::adLockOptimistic),
                  ado::ok);
        // The row is added and saved with no field set, so the value read back is the column's
        // default from the template. FFRels has none and stays null.
        ASSERT_EQ(rows.AddNew(), ado::ok);
        ASSERT_EQ(rows.Update(), ado::ok);
        ado::Variant value;
        ASSERT_EQ(rows.get(initial.column, value), ado::ok);
        EXPECT_EQ(value, initial.value) << initial.table << "." << initial.column;
    }
    // The loop above adds nothing to these two tables, so the single row of zeros in each was
    // there before it.
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT PROJ_ID, TASK_UID FROM MSP_TASKS; SELECT PROJ_ID, "
                             "RES_UID FROM MSP_RESOURCES'"),
              "0|0\n0|0\n");
    // Texts compare without regard to case, as the desktop database did.
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' \"INSERT INTO Scenario (Name) VALUES ('Main'); SELECT count(*) "
                             "FROM Scenario WHERE Name = 'MAIN'\""),
              "1\n");
}

// The fixture with one part replaced, written to a scratch file.
std::string variant_of(const Scratch_Dir& scratch, const std::string& from, const std::string& to) {
    std::string text = read_file_bytes(reader_fixture("two_of_each.txt"));
    const std::size_t at = text.find(from);
    // The failure is recorded with ADD_FAILURE because ASSERT cannot be used in a function that
    // returns a value. Without it, a changed fixture would let a case run on a text that lacks its
    // variation.
    if (at == std::string::npos) {
        ADD_FAILURE() << "no " << from;
        return {};
    }
    text.replace(at, from.size(), to);
    // Each call writes the same file, so a variant must be read before the next one is made.
    const std::string path = scratch.file("variant.txt");
    write_file_bytes(path, text);
    return path;
}

TEST_F(Text_To_Interim_test, StartDateSearch) {
    // The line "not a date" is part of what is replaced, so in the variants the fixture's
    // following text comes directly after the replacement.
    const std::string original = "  Name:  Start Date\r\n  Glossary\r\nValue\r\nnot a date\r\n";
    struct Case {
        const char* name;
        std::string replacement;
        const char* stored;
    };
    // Name and value lines are recognised in any case, as "start date" and "VALUE" show. An
    // indented value line does not count, and the start time then stays NULL.
    const Case cases[] = {
        {"name line in lower case", "  name:  start date\r\n  Glossary\r\nVALUE\r\n", "4/1/2001\n"},
        {"indented value line", "  Name:  Start Date\r\n  Glossary\r\n  Value\r\n", "NULL\n"},
        {"no start date property", "  Name:  Deadline\r\n  Glossary\r\nValue\r\n", "NULL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = variant_of(scratch_, original, c.replacement);
        // Overwriting leaves one project row per case, so the query needs no condition.
        ASSERT_EQ(read(path, 1, true), ado::ok) << ado::err().description;
        EXPECT_EQ(command_output("sqlite3 -nullvalue NULL '" + db_ +
                                 "' 'SELECT PROJ_OPT_DEF_START_TIME FROM MSP_PROJECTS'"),
                  c.stored);
    }
}

TEST_F(Text_To_Interim_test, ItemsThatAreReadButNotStored) {
    struct Case {
        const char* name;
        std::string from;
        std::string to;
        const char* counts;
    };
    // The counts are processes, objects and facts. Number 0 is read but gets no row, so one of two
    // processes is left. In the second case the pool is closed before its first object; the
    // objects after the closer are passed over without an error, and the facts are still found.
    const Case cases[] = {
        {"process number 0", "Process  25\r\n", "Process  0\r\n", "1|2|2\n"},
        {"empty object pool", "Object Pool\r\nObject  26",
         "Object Pool\r\nEnd  Object Pool\r\nObject  26", "2|0|2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = variant_of(scratch_, c.from, c.to);
        ASSERT_EQ(read(path, 1, true), ado::ok) << ado::err().description;
        EXPECT_EQ(command_output("sqlite3 '" + db_ +
                                 "' 'SELECT (SELECT count(*) FROM Activity_Pool), (SELECT "
                                 "count(*) FROM Object_Pool), count(*) FROM Fact_Pool'"),
                  c.counts);
    }
}

TEST_F(Text_To_Interim_test, AppendedNameIsExtendedForEveryEqualRowInTurn) {
    // Project 3 brings the name "Assembly". Row 1 is equal, giving "Assembly(3)"; row 2 equals
    // that, giving "Assembly(3)(3)". Row 4 is compared with the name as extended so far, not with
    // the original, so it adds nothing although sqlite would take "ASSEMBLY" as equal to
    // "Assembly".
    ASSERT_EQ(std::system(("sqlite3 '" + db_ +
                           "' \"INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (1, "
                           "'Assembly'), (2, 'Assembly(3)'), (4, 'ASSEMBLY')\"")
                              .c_str()),
              0);
    ASSERT_EQ(read(reader_fixture("two_of_each.txt"), 3, false), ado::ok);
    EXPECT_EQ(command_output("sqlite3 '" + db_ +
                             "' 'SELECT PROJ_NAME FROM MSP_PROJECTS WHERE PROJ_ID = 3'"),
              "Assembly(3)(3)\n");
}

TEST(Name_Checks_test, RefusedNamesAreShownAndEndTheProgram) {
    enum class Check { process, object };
    struct Case {
        Check check;
        const char* name;
        const char* message;
        const char* title;
    };
    const std::string uob = "Ferrowind requires that UOB names do not have double quotes.  Please "
                            "change '";
    const std::string comma =
        "Ferrowind requires that Object names do not have commas.  Please change '";
    // A null message marks a name that is accepted. Commas are refused for objects but not for
    // processes. An object name with both a comma and quotes gets the comma message.
    const Case cases[] = {
        {Check::process, "Assemble", nullptr, nullptr},
        {Check::process, "Cut, then fold", nullptr, nullptr},
        {Check::process, "Inspect \"B\"", "Inspect \"B\"", "IDEF3 to Project"},
        {Check::object, "Pallet", nullptr, nullptr},
        {Check::object, "Tray \"B\"", "Tray \"B\"", "IDEF3 to Project 2000"},
        {Check::object, "Tray, \"B\"", "Tray, \"B\"", "IDEF3 to Project 2000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recording_User user;
        // Set to the hourglass first, so that both outcomes can be seen: an accepted name leaves
        // the pointer alone, a refused one puts it back to the default.
        user.pointer = fw::pointer_hourglass;
        const ado::Status status =
            c.check == Check::process ? fw::check_uob_name(c.name) : fw::check_object_name(c.name);
        if (c.message == nullptr) {
            EXPECT_EQ(status, ado::ok);
            EXPECT_TRUE(user.boxes.empty());
            EXPECT_EQ(user.pointer, fw::pointer_hourglass);
            continue;
        }
        EXPECT_EQ(status, fw::end_program);
        ASSERT_EQ(user.boxes.size(), 1U);
        const bool has_comma = std::string(c.name).find(',') != std::string::npos;
        // An object name with quotes but no comma gets the UOB wording, the same text as for a
        // process; just the title differs.
        EXPECT_EQ(user.boxes[0].text,
                  (c.check == Check::object && has_comma ? comma : uob) + c.message + "'.");
        EXPECT_EQ(user.boxes[0].title, c.title);
        EXPECT_EQ(user.boxes[0].style, fw::mb_ok | fw::mb_icon_critical);
        EXPECT_EQ(user.pointer, fw::pointer_default);
    }
}

TEST_F(Text_To_Interim_test, ObjectQuantityFromItsPropertyLines) {
    struct Case {
        const char* name;
        const char* lines;
        const char* stored;
    };
    // A quantity of 0 is stored as NULL, like a missing one. The line must start at the first
    // column and have two blanks after the colon. When several lines fit, the last one counts.
    const Case cases[] = {
        {"zero", "Quantity:  0\r\n", "NULL\n"},
        {"indented", "  Quantity:  3.25\r\n", "NULL\n"},
        {"one blank", "Quantity: 3.25\r\n", "NULL\n"},
        {"a later line replaces", "Quantity:  3.25\r\nQuantity:  12.5\r\n", "12.5\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = variant_of(scratch_, "Quantity:  3.25\r\n", c.lines);
        ASSERT_EQ(read(path, 1, true), ado::ok) << ado::err().description;
        EXPECT_EQ(command_output("sqlite3 -nullvalue NULL '" + db_ +
                                 "' 'SELECT Quantity FROM Object_Pool WHERE Num = 26'"),
                  c.stored);
    }
    // A quantity that is no number is named at its own line, not at the list's end.
    const std::string path = variant_of(scratch_, "Quantity:  3.25", "Quantity:  many");
    ASSERT_EQ(read(path, 1, true), ado::err_type_mismatch);
    // The boxes are not cleared in this test, so a count of 1 also shows that the four readings
    // above showed none.
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].text,
              path +
                  ", line 100: \"many\" is not a number; expected the quantity of object 26.\r\n");
}

// A failure at each statement in turn: nothing of the text stays, the failure is shown, and the
// first run that succeeds is the one whose failure point lies past the reading's last
// statement.
TEST_F(Text_To_Interim_test, FailureAtEachStatementLeavesTheDatabaseAsItWas) {
    const std::string text = reader_fixture("two_of_each.txt");
    ASSERT_EQ(read(text, 1, true), ado::ok);
    const std::string before = sql_dump();
    int first_success = 0;
    for (int n = 1; first_success == 0; ++n) {
        // Ends the loop if the reading keeps failing for a reason other than the failure point.
        ASSERT_LT(n, 500) << "the reading never succeeds";
        SCOPED_TRACE(n);
        user_.boxes.clear();
        // The steps of read are written out here because the failure point must be set after
        // prepare. Otherwise the statements that open and clear the database would be counted as
        // well.
        prepare(2, false);
        ado::db_fault::fail_at(n);
        const ado::Status status = fw::read_neutral_text(text);
        // Set back before Close, so that the failure point does not outlast the reading it was
        // meant for.
        ado::db_fault::fail_at(0);
        (void)fw::interim_state().interim_connection->Close();
        if (status == ado::ok) {
            first_success = n;
            break;
        }
        // An ASSERT, because the later rounds compare with the same dump and would fail as well
        // once something had stayed behind.
        ASSERT_EQ(sql_dump(), before);
        ASSERT_EQ(user_.boxes.size(), 1U);
        // The marker shows that the failure set up here stopped the reading, and not some other
        // error.
        ASSERT_NE(user_.boxes[0].text.find("(injected)"), std::string::npos) << user_.boxes[0].text;
        ASSERT_TRUE(user_.boxes[0].text.starts_with(text + ", line ")) << user_.boxes[0].text;
    }
    EXPECT_NE(sql_dump(), before);
    // Count the statements of a whole reading.
    prepare(3, false);
    constexpr int far_away = 1000000;
    ado::db_fault::fail_at(far_away);
    const ado::Status status = fw::read_neutral_text(text);
    // The countdown starts at 1,000,000 and is never used up, so what it has lost is the number of
    // statements run. It must be read before fail_at(0) replaces it.
    const int statements = far_away - ado::db_fault::countdown();
    ado::db_fault::fail_at(0);
    ASSERT_EQ(status, ado::ok);
    // With 40 statements, failure points 1 to 40 would each stop the reading and 41 would be the
    // first to let it through. If the reading ignored a failed statement, it would succeed too
    // early and first_success would be smaller.
    EXPECT_EQ(first_success, statements + 1);
}

} // namespace
