/*
 * Checks how the scenarios of a neutral text become rows of the interim database. A database is
 * first made from the template; then the global interim state is set, the tables are cleared and
 * the text is read, and the sqlite3 program is asked for the rows, so the results are judged apart
 * from the connection that wrote them. Several tests take one good text, swap a single line and
 * look at the effect on rows, status and recorded boxes. The interim state outlives a test, so it
 * has to be put back after each one.
 */
#include "bridge/to_plan/Scenario_Readers.h"

#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The path is built by plain joining, so a name may carry a folder of its own, such as
// "invalid/scenario_number.txt".
std::string scenario_fixture(const std::string& name) {
    return fixtures() + "/bridge/scenarios/" + name;
}

// The examples lie outside the fixtures folder, two levels above it, so moving either folder
// breaks this path.
std::string example(const std::string& name) {
    return fixtures() + "/../../examples/" + name;
}

// csv_dump writes the tables in this order, so widgets.csv must hold its sections in the same
// order; adding or moving an entry means changing that file too.
constexpr const char* scenario_tables[] = {"Scenario",
                                           "Activity_in_Scenario",
                                           "Object_in_Activity_in_Scenario",
                                           "Junctions_in_Scenario",
                                           "Facts_in_Junction",
                                           "Links_in_Scenario",
                                           "OSTN_List"};

// The 1-based number of the first line of text that equals line.
long line_number_of(const std::string& text, const std::string& line) {
    // Splitting at "\n" leaves the "\r" of a CR LF line end on the line read. One such "\r" is
    // taken off before comparing, so the line searched for must be given without its line end.
    std::istringstream lines(text);
    long number = 0;
    for (std::string read; std::getline(lines, read, '\n');) {
        ++number;
        if (!read.empty() && read.back() == '\r') {
            read.pop_back();
        }
        if (read == line) {
            return number;
        }
    }
    // Real numbers start at 1, so 0 can only mean that no line matched; the search loop in
    // InvalidTextsLeaveTheDatabaseAsItWas stops on it.
    return 0;
}

// GoogleTest builds a new object of this class for each test, so scratch folder, database and
// recorded boxes start afresh. Only the interim state is shared between tests, and TearDown resets
// it.
class Scenario_Readers_test : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        make_database();
    }
    // A database made from the template (overwriting keeps the occurrence tables' rows, so
    // each edited text is read into a new one).
    void make_database() {
        // The old file has to go first: sqlite3 would otherwise run the template's statements on
        // top of the tables and rows already there. On the first call there is no file and the
        // failed removal does no harm.
        std::remove(db_.c_str());
        const std::string command = "sqlite3 '" + db_ + "' < '" + fixtures() +
                                    "/../../resources/bridge/FerrowindTemplate.sql'";
        // A failed ASSERT leaves only this method, not its caller, so after a failure here SetUp
        // and read_with still carry on and further failures may follow from this one.
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Drops the connection and puts the project, the overwrite choice and the path back to neutral
    // values, also when a test stopped early, so that the next test does not inherit them.
    void TearDown() override {
        fw::Interim_State& state = fw::interim_state();
        state.interim_connection.reset();
        state.planning_project_id = 0;
        state.overwrite_database = false;
        state.data_source_path.clear();
    }

    // Runs one whole import into db_ and returns the reader's status. With overwrite false the
    // rows of other projects are expected to stay, which is how two models come to lie in one
    // database. Boxes are not cleared here; a test that counts them after several reads does so
    // itself.
    ado::Status read(const std::string& path, std::int16_t project, bool overwrite) {
        fw::Interim_State& state = fw::interim_state();
        state.planning_project_id = project;
        state.overwrite_database = overwrite;
        state.data_source_path = "interim.mdb";
        // ASSERT cannot be used in a method that returns a value, so a failure is recorded with
        // ADD_FAILURE and an error status is returned. No text is read in that case.
        if (fw::clear_interim_tables(db_) != ado::ok) {
            ADD_FAILURE() << ado::err().description;
            return ado::err_database;
        }
        // The status is kept before the connection is closed, so the result of Close cannot take
        // its place. Closing comes before the return because the checks open the same file with
        // the sqlite3 program.
        const ado::Status status = fw::read_neutral_text(path);
        (void)fw::interim_state().interim_connection->Close();
        return status;
    }

    // Reads `text` after replacing its first line `line` with `replacement`.
    ado::Status read_with(const std::string& line, const std::string& replacement) {
        // The good text is loaded anew on each call, so edits do not add up: every case differs
        // from widgets.txt in just the one line.
        std::string text = read_file_bytes(scenario_fixture("widgets.txt"));
        // The line end is part of the search, so a longer line that merely begins with the same
        // words is not taken. It stays outside the replaced range, and so the replacement is given
        // without a line end of its own.
        const std::size_t at = text.find(line + "\r\n");
        if (at == std::string::npos) {
            ADD_FAILURE() << "no line " << line;
            return ado::err_database;
        }
        text.replace(at, line.size(), replacement);
        // Kept for tests that work out the line number a message should name; the number must come
        // from the edited text, not from the fixture.
        edited_ = text;
        make_database();
        const std::string path = scratch_.file("edited.txt");
        EXPECT_TRUE(write_file_bytes(path, text));
        return read(path, 1, true);
    }

    // The SQL stands inside double quotes on a shell command line, so it must use single quotes
    // for its texts and hold no double quote, dollar sign or backquote. NULL is printed as a word
    // to tell it from an empty text, and the answer ends with a newline that expected values must
    // include.
    std::string query(const std::string& sql) const {
        return command_output("sqlite3 -nullvalue NULL '" + db_ + "' \"" + sql + "\"");
    }

    // sqlite3's CSV of the tables, every column; line ends inside texts shown as \n.
    std::string csv_dump(const std::string& condition = "") const {
        std::string out;
        for (const char* table : scenario_tables) {
            // SQLite itself builds the column list from the table's definition, so a new column
            // shows up in the dump without a change here. For a column Num the entry is a replace
            // call on Num, named Num again. The four backslashes shrink to two in the C++ string
            // and to one in the shell, which leaves a visible \n in the output.
            const std::string columns =
                query("SELECT group_concat('replace(' || name || ', char(13) || char(10), "
                      "''\\\\n'') AS ' || name, ', ') FROM pragma_table_info('" +
                      std::string(table) + "')");
            out += "-- " + std::string(table) + "\n";
            // The last character of columns is the newline sqlite3 printed and is cut off. The
            // condition is pasted straight after the table name, so it must begin with a blank.
            // Sorting by rowid gives the dump a fixed order to compare.
            out += command_output("sqlite3 -csv -header -nullvalue NULL '" + db_ + "' \"SELECT " +
                                  columns.substr(0, columns.size() - 1) + " FROM " + table +
                                  condition + " ORDER BY rowid\"");
        }
        return out;
    }

    // Takes the texts alone, so one comparison checks the number of boxes, their order and their
    // wording.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& box : user_.boxes) {
            shown.push_back(box.text);
        }
        return shown;
    }

    Scratch_Dir scratch_;
    std::string db_;
    std::string edited_;
    // Installs itself as the conversion's user when the fixture is built and removes itself when
    // it is destroyed, so messages of every read in the test land in its boxes.
    Recording_User user_;
};

TEST_F(Scenario_Readers_test, HandWrittenModelMatchesTheReviewedDump) {
    ASSERT_EQ(read(scenario_fixture("widgets.txt"), 1, true), ado::ok) << ado::err().description;
    EXPECT_EQ(csv_dump(), read_file_bytes(scenario_fixture("widgets.csv")));
    EXPECT_TRUE(user_.boxes.empty());
}

// Counts of the element headers in the Scenario List, by their own pattern.
struct Element_Count {
    const char* table;
    // Matched against a whole line including its "\r", as only the "\n" is taken away when the
    // text is split.
    const char* header;
};

// The number of leading blanks is part of each pattern, since it tells headers of different depth
// apart. Links are counted by their Origin line because the link header begins with a kind word
// that varies, while each link is expected to have one Origin line.
const Element_Count element_counts[] = {
    {"Scenario", "^Scenario  [0-9]+\r$"},
    {"Activity_in_Scenario", "^    Process  [0-9]+  #[0-9]+\r$"},
    {"Object_in_Activity_in_Scenario", "^          Object-Occurrence  [0-9]+  \\(.*\\)\r$"},
    {"Junctions_in_Scenario", "^  Junction  [0-9]+\r$"},
    {"Facts_in_Junction", "^        [0-9]+  \\(.*\\)\r$"},
    {"Links_in_Scenario", "^    Origin  #[0-9]+  \\(.*\\)\r$"},
};

long count_in_scenario_list(const std::string& text, const char* pattern) {
    // Only the part between the two markers is searched, so similar lines in other sections do not
    // count. The opening marker must be present: substr throws if from is npos.
    const std::size_t from = text.find("\r\nScenario List\r\n");
    const std::size_t to = text.find("\r\nEnd  Scenario List\r\n");
    std::istringstream lines(text.substr(from, to - from));
    const std::regex header(pattern);
    long count = 0;
    for (std::string line; std::getline(lines, line, '\n');) {
        count += std::regex_match(line, header) ? 1 : 0;
    }
    return count;
}

TEST_F(Scenario_Readers_test, ExampleModelsGiveARowPerElementAndAppendingKeepsProjectOne) {
    const std::string first = example("Order_Handling.txt");
    const std::string second = example("Manufacturing.txt");
    ASSERT_EQ(read(first, 1, true), ado::ok) << ado::err().description;
    // Taken before the second import, as the reference for showing that appending project 2
    // changes no row of project 1.
    const std::string project_one = csv_dump(" WHERE Msp_ProjID = 1");
    ASSERT_EQ(read(second, 2, false), ado::ok) << ado::err().description;
    EXPECT_EQ(csv_dump(" WHERE Msp_ProjID = 1"), project_one);
    for (const auto& [path, project] : {std::pair{first, 1}, std::pair{second, 2}}) {
        const std::string text = read_file_bytes(path);
        // The expected counts come from the text by regular expression and not from the reader, so
        // an element the reader skips shows up as a difference.
        for (const Element_Count& element : element_counts) {
            EXPECT_EQ(query("SELECT count(*) FROM " + std::string(element.table) +
                            " WHERE Msp_ProjID = " + std::to_string(project)),
                      std::to_string(count_in_scenario_list(text, element.header)) + "\n")
                << path << " " << element.table;
        }
        EXPECT_EQ(
            query("SELECT count(*) FROM OSTN_List WHERE Msp_ProjID = " + std::to_string(project)),
            "1\n");
    }
    // The join uses the project as well as the number, because both models may use the same
    // scenario number; joined by number alone, a lost scenario of one project could be hidden by
    // the other's.
    EXPECT_EQ(query("SELECT count(*) FROM Activity_in_Scenario a WHERE NOT EXISTS (SELECT 1 FROM "
                    "Scenario s WHERE s.Num = a.Scenario_Num AND s.Msp_ProjID = a.Msp_ProjID)"),
              "0\n")
        << "every occurrence joins its scenario";
    EXPECT_TRUE(user_.boxes.empty());
}

TEST_F(Scenario_Readers_test, ParentLines) {
    struct Case {
        const char* name;
        const char* line;
        const char* row;
    };
    // A name ends at the first ")": "(Paint (rework))" gives "Paint (rework". Without any "(" even
    // the number 305 is not taken and the row holds 0, whereas a missing ")" costs only the name.
    const Case cases[] = {
        {"number and name", "  Parent:  Process  #305  (Paint, rework)",
         "305|Paint, rework|Role View"},
        {"no parenthesis", "  Parent:  Process  #305", "0|NULL|Role View"},
        {"name with a parenthesis", "  Parent:  Process  #7  (Paint (rework))",
         "7|Paint (rework|Role View"},
        {"no closing parenthesis", "  Parent:  Process  #7  (Paint", "7|NULL|Role View"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read_with("  Parent:  Process  #11  (Cut)", c.line), ado::ok)
            << ado::err().description;
        EXPECT_EQ(query("SELECT Parent_Num, Parent, Type FROM Scenario WHERE Num = 30"),
                  std::string(c.row) + "\n");
    }
    user_.boxes.clear();
    // Here there is a "(" but no digits before it. Unlike the forms above this is an error: the
    // read fails, and the message names file, line and scenario.
    EXPECT_EQ(read_with("  Parent:  Process  #11  (Cut)", "  Parent:  Process  #(Cut)"),
              ado::err_type_mismatch);
    const long line = line_number_of(edited_, "  Parent:  Process  #(Cut)");
    EXPECT_EQ(messages(), std::vector<std::string>{
                              scratch_.file("edited.txt") + ", line " + std::to_string(line) +
                              ": expected a number between \"#\" and \"(\" in the Parent line of "
                              "scenario 30.\r\n"});
}

TEST_F(Scenario_Readers_test, LinkEndLines) {
    struct Case {
        const char* name;
        const char* line;
        const char* row;
    };
    // The first comma parts kind from name, so "Saw, band" keeps its own comma, and the first ")"
    // ends the name, so "Saw) B" becomes "Saw". Whatever follows that parenthesis is ignored.
    const Case cases[] = {
        {"name with a comma", "    Destination  #32  (Process-Occurrence, Saw, band)",
         "32|Process-Occurrence|Saw, band"},
        {"name with a parenthesis", "    Destination  #32  (Process-Occurrence, Saw) B)",
         "32|Process-Occurrence|Saw"},
        {"text after the parenthesis", "    Destination  #32  (Junction, J4)  [main]",
         "32|Junction|J4"},
        {"five digits", "    Destination  #32000  (Process-Occurrence, Saw)",
         "32000|Process-Occurrence|Saw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read_with("    Destination  #32  (Process-Occurrence, Saw)", c.line), ado::ok)
            << ado::err().description;
        EXPECT_EQ(query("SELECT Destination_Num, Destination_Type, Destination_Name FROM "
                        "Links_in_Scenario WHERE Num = 76"),
                  std::string(c.row) + "\n");
    }
    // Each line lacks one required piece: the second blank before "(", the comma, the opening
    // parenthesis, the closing one, or the number. Link ends are stricter than Parent lines, which
    // are accepted without parentheses.
    const char* refused[] = {
        "    Destination  #32 (Process-Occurrence, Saw)",
        "    Destination  #32  (Process-Occurrence Saw)",
        "    Destination  #32  Process-Occurrence, Saw)",
        "    Destination  #32  (Process-Occurrence, Saw",
        "    Destination  #  (Process-Occurrence, Saw)",
    };
    for (const char* line : refused) {
        SCOPED_TRACE(line);
        user_.boxes.clear();
        EXPECT_EQ(read_with("    Destination  #32  (Process-Occurrence, Saw)", line),
                  ado::err_type_mismatch);
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_NE(messages()[0].find("expected the Destination line of a link"), std::string::npos)
            << messages()[0];
    }
}

TEST_F(Scenario_Readers_test, ObjectOccurrenceHeaders) {
    const std::string header = "          Object-Occurrence  6  (Tray)";
    ASSERT_EQ(read_with(header, "          Object-Occurrence  6  (Tray (small))"), ado::ok);
    EXPECT_EQ(query("SELECT Object_Occ_Num, Object_Name FROM Object_in_Activity_in_Scenario "
                    "WHERE Activity_Num = 12"),
              "6|Tray (small\n");
    // Zero is a well-formed number, so the read succeeds, but the occurrence is passed over.
    ASSERT_EQ(read_with(header, "          Object-Occurrence  0  (Tray)"), ado::ok);
    EXPECT_EQ(query("SELECT count(*) FROM Object_in_Activity_in_Scenario WHERE Activity_Num = 12"),
              "0\n")
        << "object number 0 adds no row";
    // The last form has both parentheses in the wrong order, so finding each of them somewhere in
    // the line is not enough for a header.
    for (const char* line :
         {"          Object-Occurrence  6 (Tray)", "          Object-Occurrence  6  Tray)",
          "          Object-Occurrence  6  )Tray("}) {
        SCOPED_TRACE(line);
        user_.boxes.clear();
        EXPECT_EQ(read_with(header, line), ado::err_type_mismatch);
        ASSERT_EQ(messages().size(), 1U);
        EXPECT_NE(messages()[0].find("expected an object occurrence header"), std::string::npos);
    }
}

TEST_F(Scenario_Readers_test, FactLines) {
    const std::string fact = "        55  (Path B)";
    struct Case {
        const char* name;
        const char* line;
        const char* facts;
    };
    // Fact lines are lenient: a malformed one never stops the read. It needs a number followed by
    // more text to get a row, so "55" alone gives none, while "55  Path B" gives a row whose name
    // is NULL.
    const Case cases[] = {
        {"without a number", "        (Path B)", "54|Choose Weld\n"},
        {"not numeric", "        55x  (Path B)", "54|Choose Weld\n"},
        {"without parentheses", "        55  Path B", "54|Choose Weld\n55|NULL\n"},
        {"name with a parenthesis", "        55  (Path (B))", "54|Choose Weld\n55|Path (B\n"},
        {"number alone", "        55", "54|Choose Weld\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(read_with(fact, c.line), ado::ok) << ado::err().description;
        EXPECT_EQ(query("SELECT Fact_Num, Fact_Name FROM Facts_in_Junction ORDER BY rowid"),
                  c.facts);
        // The list keeps the raw lines even where no row was made. The final CR LF belongs to the
        // stored text, and the single "\n" after it is printed by sqlite3.
        EXPECT_EQ(query("SELECT Fact_List FROM Junctions_in_Scenario WHERE Num = 20"),
                  "        54  (Choose Weld)\r\n" + std::string(c.line) + "\r\n\n")
            << "every fact line stays in the list";
    }
}

TEST_F(Scenario_Readers_test, LongReferentListIsDroppedWithAMessage) {
    std::string referents;
    // Each line is 19 characters with its line end, so 7000 of them make 133000, well past the
    // limit of 64000.
    for (int i = 0; i < 7000; ++i) {
        referents += "    Referent line\r\n";
    }
    // The last CR LF is cut off because the replaced line's own line end is still in the text and
    // closes the final referent.
    ASSERT_EQ(read_with("  Referent  60",
                        "  Referent  60\r\n" + referents.substr(0, referents.size() - 2)),
              ado::ok);
    // The read still succeeds; the column holds a single blank in place of the list, and the box
    // is the only sign of the loss.
    EXPECT_EQ(query("SELECT Num, Referent_List FROM Scenario WHERE Num = 10"), "10| \n");
    EXPECT_EQ(messages(), std::vector<std::string>{
                              "The referent list of scenario 10 (Make Widget) is longer than 64000 "
                              "characters and is not taken over into the plan."});
}

TEST_F(Scenario_Readers_test, InvalidTextsLeaveTheDatabaseAsItWas) {
    struct Case {
        const char* file;
        ado::Status status;
        const char* line;
        const char* message;
    };
    // A number too large for its field gets a status of its own: 40000 is a proper number but
    // exceeds 32767, so it is an overflow and not a type mismatch.
    const Case cases[] = {
        {"scenario_number.txt", ado::err_type_mismatch, "Scenario  12a",
         "\"12a\" is not a number; expected the scenario number."},
        {"end_without_parenthesis.txt", ado::err_type_mismatch,
         "    Origin  #31  Process-Occurrence, Measure)",
         "expected the Origin line of a link (\"#\", the number, two blanks and \"(kind, "
         "name)\"), found \"    Origin  #31  Process-Occurrence, Measure)\"."},
        {"no_link_list_end.txt", ado::err_type_mismatch, "  Decomp-rightmost:  #0",
         "expected a link header (the link's kind word, two blanks and its number) or \"  End  "
         "Link List\", found \"  Decomp-rightmost:  #0\"."},
        {"use_past_32767.txt", ado::err_overflow, "    Process  9  #40000",
         "\"40000\" is too large for the use number of a process occurrence."},
    };
    ASSERT_EQ(read(scenario_fixture("widgets.txt"), 1, true), ado::ok);
    // The database is not rebuilt between the cases, so this one dump serves them all, and rows
    // left behind by one failed read would also show in the cases after it.
    const std::string before = command_output("sqlite3 '" + db_ + "' .dump");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        user_.boxes.clear();
        const std::string path = scenario_fixture("invalid/" + std::string(c.file));
        EXPECT_EQ(read(path, 2, false), c.status);
        // The last such line: a removed closer is noticed at the last scenario's end.
        std::string text = read_file_bytes(path);
        long line = 0;
        for (long at = line_number_of(text, c.line), skipped = 0; at != 0;) {
            line = skipped + at;
            const std::size_t cut = text.find(std::string(c.line) + "\r\n");
            text = text.substr(cut + std::string(c.line).size() + 2);
            skipped = line;
            at = line_number_of(text, c.line);
        }
        EXPECT_EQ(messages(), std::vector<std::string>{path + ", line " + std::to_string(line) +
                                                       ": " + c.message + "\r\n"});
        // The comparison covers the full dump, so a partly read project 2 would be noticed in
        // whatever table it left a row.
        EXPECT_EQ(command_output("sqlite3 '" + db_ + "' .dump"), before);
    }
}

} // namespace
