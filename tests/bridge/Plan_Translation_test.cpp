/*
 * Runs the translation of a process model into outline levels, order keys and task numbers against
 * a real SQLite file and compares the resulting rows. A test describes its input as a Model, whose
 * SQL the sqlite3 program loads into a database made from the template. The fixture then opens the
 * bridge's own connection, calls the translation steps in order and reads the tables back through
 * sqlite3. The connection and the translation state are process-wide, so SetUp and TearDown reset
 * them, also between the cases of one test. The last tests run the reading of a text model and its
 * translation as one call, with scripted answers in place of a person.
 */
#include "bridge/to_plan/Plan_Translation.h"

#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/Interim_Model.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tests with a table of cases call SetUp and TearDown themselves around each case, on top of the
// calls gtest makes. Both must therefore stay repeatable within one test object.
class Plan_Translation_test : public ::testing::Test {
protected:
    void SetUp() override {
        db_ = scratch_.file("interim.mdb");
        // The path is the same for each case of a test, so the file of the case before has to go;
        // otherwise the template would run on top of its tables and rows. The result is ignored
        // because on the first call there is nothing to remove.
        std::remove(db_.c_str());
        const std::string command = "sqlite3 '" + db_ + "' < '" + fixtures() +
                                    "/../../resources/bridge/FerrowindTemplate.sql'";
        ASSERT_EQ(std::system(command.c_str()), 0);
        // The translation state outlives a test: it holds the stop junction number and the last
        // chosen scenario name, and a leftover of either could decide the next case.
        fw::translation_state() = fw::Translation_State{};
    }
    // May run twice in a row: once by hand at the end of the last case, then again from gtest. The
    // second time the pointer is already empty and the close is skipped.
    void TearDown() override {
        fw::Interim_State& state = fw::interim_state();
        if (state.interim_connection) {
            (void)state.interim_connection->Close();
        }
        state.interim_connection.reset();
        state.planning_project_id = 0;
        state.overwrite_database = false;
    }

    // Writes through a separate sqlite3 process, so translate() calls it before open() gives this
    // process its own connection to the file. The model's SQL must end with a finished statement,
    // because COMMIT is appended directly to it.
    void load(const Model& model) {
        const std::string script = scratch_.file("model.sql");
        ASSERT_TRUE(write_file_bytes(script, "BEGIN;\n" + model.sql + "COMMIT;\n"));
        ASSERT_EQ(std::system(("sqlite3 '" + db_ + "' < '" + script + "'").c_str()), 0);
    }

    // Opens the connection as the form does, for project 1.
    void open() {
        fw::Interim_State& state = fw::interim_state();
        state.planning_project_id = 1;
        state.overwrite_database = false;
        // With overwrite_database false the rows that load() put in survive this call; the tests
        // read them back afterwards.
        ASSERT_EQ(fw::clear_interim_tables(db_), ado::ok) << ado::err().description;
    }

    // Returns the status of the first step that fails. The junctions are resolved only on top of
    // finished outlines and order keys, the same order in which the plan writer's tests call the
    // two steps.
    ado::Status translate(const Model& model) {
        load(model);
        open();
        ado::Status status = fw::compute_outline_and_order();
        if (status == ado::ok) {
            status = fw::resolve_branch_junctions();
        }
        return status;
    }

    // The answer is the plain output of sqlite3: columns parted by a bar, one line per row, and
    // NULL spelled out so that it differs from an empty text. The statement stands between double
    // quotes in a shell command, so it may hold single quotes but no double quotes, dollar signs
    // or backquotes.
    std::string query(const std::string& sql) const {
        return command_output("sqlite3 -nullvalue NULL '" + db_ + "' \"" + sql + "\"");
    }

    // The occurrences not sent, by use number.
    std::string withdrawn() const {
        // The inner SELECT sorts before group_concat joins the numbers. Over no rows group_concat
        // gives NULL, so an expected "NULL\n" means that nothing was withdrawn, while "3 4\n"
        // names two occurrences.
        return query("SELECT group_concat(Use_Num, ' ') FROM (SELECT Use_Num FROM "
                     "Activity_in_Scenario WHERE Send_to_Project = 0 ORDER BY Use_Num)");
    }

    // Texts in the order the boxes were shown, so a comparison also checks order and number.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& box : user_.boxes) {
            shown.push_back(box.text);
        }
        return shown;
    }

    Scratch_Dir scratch_;
    std::string db_;
    // Holds both sides of the dialogue: choices are the scripted answers, lists the questions
    // asked and boxes the messages shown. SetUp does not clear it, so a test with several cases
    // has to do so itself.
    Recording_User user_;
};

// Compared with the shown text as a whole, spelling included, so this constant and the text in the
// translation can only change together.
constexpr const char* use_number_message =
    "Ferrowind curretly handles 99999 UOB IDs.  This file has UOB ID more than 99999 and some "
    "UOBs will be rearranged in the translation.";
constexpr const char* level_message =
    "Ferrowind curretly handles 10 levels of hierarchy.  This file has more than 10 levels and "
    "some hierarchy information will be lost in the translation.";

// Padding works in place and only lengthens: "7" becomes "00007", while "123456" keeps its six
// digits. The cap of 99999 seen in SixDigitUseNumberAndTwelveLevels is therefore not the work of
// this helper.
TEST(Plan_Translation_helpers, PadToFiveDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "00000"},     {"7", "00007"},     {"42", "00042"},      {"123", "00123"},
        {"1234", "01234"}, {"12345", "12345"}, {"123456", "123456"},
    };
    for (const auto& [text, padded] : cases) {
        std::string value = text;
        fw::pad_to_five_digits(value);
        EXPECT_EQ(value, padded) << text;
    }
}

// The number to keep is the second blank-separated word without its first character. The number to
// stop at is what follows the third blank, up to the first line break, again without its first
// character. That is why two blanks before "J3" give "J3": the character dropped is the second
// blank. Without a line break there is no stop number, and a doubled blank right after the first
// word leaves both empty.
TEST(Plan_Translation_helpers, PathGlossaries) {
    struct Case {
        const char* glossary;
        const char* kept;
        const char* stop;
    };
    const Case cases[] = {
        {"Take L12 to J3\r\n", "12", "3"},
        {"Keep L5 via J9\r\nand nothing else\r\n", "5", "9"},
        {"Take L12 J3\r\n", "12", ""},
        {"Take L12 to J3", "12", ""},
        {"Take  L12 to J3\r\n", "", ""},
        {"Take L12 to \r\n", "12", ""},
        {"Take L12 to  J3\r\n", "12", "J3"},
        {"TakeL12\r\n", "", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Filled beforehand to show that both outputs are overwritten even when the glossary holds
        // neither number, as with the empty text.
        std::string kept = "x";
        std::string stop = "x";
        fw::parse_path_glossary(c.glossary, kept, stop);
        EXPECT_EQ(kept, c.kept) << c.glossary;
        EXPECT_EQ(stop, c.stop) << c.glossary;
    }
}

// The second argument of scenario() is the use number it decomposes, 0 for a top-level one. A key
// is the parent occurrence's key followed by the own five digits: 30 below 4 gives 0000400030, and
// 2 below 30 gives 000040003000002. Sorted as text, a parent comes directly before its children,
// which yields the task numbers 4, 30, 2, 31, 15, 21 as 1 to 6. Scenario 3 is added before its
// parent scenario 2 to show that the order of adding does not matter.
TEST_F(Plan_Translation_test, OrderKeysOutlinesAndTaskNumbers) {
    Model model;
    model.scenario(1, 0, "Top")
        .occurrence(1, 21)
        .occurrence(1, 4)
        .occurrence(1, 15)
        .scenario(3, 30, "Deeper")
        .occurrence(3, 2)
        .scenario(2, 4, "Detail")
        .occurrence(2, 30)
        .occurrence(2, 31);
    ASSERT_EQ(translate(model), ado::ok) << ado::err().description;
    EXPECT_EQ(query("SELECT Use_Num, outline, P_Order, Project_ID FROM Activity_in_Scenario "
                    "ORDER BY rowid"),
              "21|1|00021|6\n"
              "4|1|00004|1\n"
              "15|1|00015|5\n"
              "2|3|000040003000002|3\n"
              "30|2|0000400030|2\n"
              "31|2|0000400031|4\n");
    // Project_Order is the depth counted from 0, so the outline of an occurrence is the depth of
    // its scenario plus one.
    EXPECT_EQ(query("SELECT Num, Project_Order FROM Scenario ORDER BY rowid"), "1|0\n3|2\n2|1\n");
    EXPECT_TRUE(user_.boxes.empty());
}

// Depths in the decomposition tree, whatever the order the rows were added in; 9999 where no
// pass reaches; the rows of another project untouched.
TEST_F(Plan_Translation_test, ScenarioDepths) {
    struct Case {
        const char* name;
        Model model;
        // One line per scenario of project 1, number and depth, in the order the rows were added.
        const char* depths;
    };
    // A scenario lies one deeper than the scenario holding the occurrence it decomposes.
    // Occurrence 77 does not exist and the two ring scenarios hold each other's occurrence, so no
    // path from a top-level scenario reaches them. In the case with two depths, occurrence 2 is
    // held at depth 0 and at depth 2, and scenario 4 gets 2 + 1 = 3. In the last case scenario 3
    // could be placed at 1 through the top scenario, but scenario 2 at depth 1 also holds
    // occurrence 2, so it ends at 2 and scenario 4 below it at 3.
    const Case cases[] = {
        {"three levels added deepest first",
         Model()
             .scenario(4, 30, "D3")
             .occurrence(4, 40)
             .scenario(3, 20, "D2")
             .occurrence(3, 30)
             .scenario(2, 10, "D1")
             .occurrence(2, 20)
             .scenario(1, 0, "Top")
             .occurrence(1, 10),
         "4|3\n3|2\n2|1\n1|0\n"},
        {"decomposed occurrence missing, a ring of decompositions",
         Model()
             .scenario(1, 0, "Top")
             .occurrence(1, 1)
             .scenario(2, 77, "Orphan")
             .occurrence(2, 2)
             .scenario(3, 5, "Ring A")
             .occurrence(3, 4)
             .scenario(4, 4, "Ring B")
             .occurrence(4, 5),
         "1|0\n2|9999\n3|9999\n4|9999\n"},
        {"two top-level scenarios, an occurrence decomposed twice",
         Model()
             .scenario(1, 0, "Top A")
             .occurrence(1, 1)
             .scenario(2, 0, "Top B")
             .occurrence(2, 2)
             .scenario(3, 1, "First of 1")
             .occurrence(3, 3)
             .scenario(4, 1, "Second of 1")
             .occurrence(4, 4)
             .scenario(5, 2, "Of 2")
             .occurrence(5, 5)
             .scenario(6, 4, "Of 4")
             .occurrence(6, 6)
             .raw("INSERT INTO Scenario (Num, Msp_ProjID, Parent_Num) VALUES (7, 2, 0)"),
         "1|0\n2|0\n3|1\n4|1\n5|1\n6|2\n"},
        {"a use number held at two depths: the deeper holder decides",
         Model()
             .scenario(1, 0, "Top")
             .occurrence(1, 1)
             .occurrence(1, 2)
             .scenario(2, 1, "Of 1")
             .occurrence(2, 3)
             .scenario(3, 3, "Of 3")
             .occurrence(3, 2)
             .scenario(4, 2, "Of 2"),
         "1|0\n2|1\n3|2\n4|3\n"},
        {"a scenario moved deeper during its own pass",
         Model()
             .scenario(1, 0, "Top")
             .occurrence(1, 1)
             .occurrence(1, 2)
             .scenario(2, 1, "Of 1")
             .occurrence(2, 2)
             .scenario(3, 2, "Of 2")
             .occurrence(3, 9)
             .scenario(4, 9, "Of 9")
             .occurrence(4, 10),
         "1|0\n2|1\n3|2\n4|3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The models reuse the same scenario and use numbers, so each needs a database of its own.
        SetUp();
        load(c.model);
        open();
        // Only the depth step runs here, which lets the unreachable scenarios be checked without
        // the later steps.
        ASSERT_EQ(fw::assign_scenario_depths(), ado::ok) << ado::err().description;
        EXPECT_EQ(query("SELECT Num, Project_Order FROM Scenario WHERE Msp_ProjID = 1 ORDER BY "
                        "rowid"),
                  c.depths);
        // Scenario 7 of project 2 has parent 0, so a pass that forgot to filter by project would
        // set its depth to 0 and be counted here.
        EXPECT_EQ(query("SELECT count(*) FROM Scenario WHERE Msp_ProjID <> 1 AND Project_Order "
                        "<> 9999"),
                  "0\n");
        // Closes the connection before the next SetUp deletes the file under it.
        TearDown();
    }
}

// Checks both limits at once: a use number of more than five digits and a tree of more than ten
// levels.
TEST_F(Plan_Translation_test, SixDigitUseNumberAndTwelveLevels) {
    Model model;
    model.scenario(1, 0, "Top").occurrence(1, 1).occurrence(1, 123456);
    // Scenario n decomposes occurrence n - 1 and holds occurrence n, a single chain in which
    // occurrence n lies on level n.
    for (int level = 2; level <= 12; ++level) {
        model.scenario(level, level - 1, "Level " + std::to_string(level)).occurrence(level, level);
    }
    ASSERT_EQ(translate(model), ado::ok) << ado::err().description;
    // 123456 does not fit into five digits, so its key part becomes 99999; its outline level is
    // not affected.
    EXPECT_EQ(query("SELECT outline, P_Order FROM Activity_in_Scenario WHERE Use_Num = 123456"),
              "1|99999\n");
    // Level 10 still gets a full key of ten times five digits. Occurrences 11 and 12 lie too deep:
    // their outline falls back to 1 and they share the key of occurrence 10, with nothing
    // appended.
    EXPECT_EQ(query("SELECT Use_Num, outline, P_Order FROM Activity_in_Scenario WHERE Use_Num IN "
                    "(10, 11, 12) ORDER BY Use_Num"),
              "10|10|00001000020000300004000050000600007000080000900010\n"
              "11|1|00001000020000300004000050000600007000080000900010\n"
              "12|1|00001000020000300004000050000600007000080000900010\n");
    // One message for the use number and one each for levels 11 and 12.
    EXPECT_EQ(messages(),
              (std::vector<std::string>{use_number_message, level_message, level_message}));
}

// A fan-out XOR J10 after occurrence 1: link 5 to occurrence 2, link 6 to occurrence 3; both
// paths meet at J11 before occurrence 5; occurrence 3 goes on to 4 first.
Model branching(const std::string& fact_name, const std::string& glossary) {
    // A bar in a glossary stands for a line break. Keeping link 5 leaves the path of link 6, so 3
    // and 4 are withdrawn and the walk stops at J11, before 5; keeping link 6 withdraws only 2.
    // The fact is numbered 54 and hangs on J10, which leaves tests room for one with a lower
    // number.
    Model model;
    model.scenario(1, 0, "Flow")
        .occurrence(1, 1)
        .occurrence(1, 2)
        .occurrence(1, 3)
        .occurrence(1, 4)
        .occurrence(1, 5)
        .junction(1, 10, "Fan Out", "XOR")
        .junction(1, 11, "Fan In", "XOR")
        .link(1, 1, 1, 'o', 10, 'j')
        .link(1, 5, 10, 'j', 2, 'o')
        .link(1, 6, 10, 'j', 3, 'o')
        .link(1, 7, 3, 'o', 4, 'o')
        .link(1, 8, 2, 'o', 11, 'j')
        .link(1, 9, 4, 'o', 11, 'j')
        .link(1, 10, 11, 'j', 5, 'o')
        .fact(54, fact_name, glossary)
        .junction_fact(1, 10, 54, fact_name);
    return model;
}

TEST_F(Plan_Translation_test, PathAtGlossaries) {
    struct Case {
        const char* name;
        const char* fact;
        const char* glossary;
        const char* withdrawn;
    };
    // The fact counts when its name begins with PathAt in either case, and both numbers must be
    // found. If the stop junction is missing, unreadable or not on the path, nothing at all is
    // withdrawn, rather than the path being followed to its end.
    const Case cases[] = {
        {"kept link and stop junction", "PathAt J10", "Keep L5 via J11|", "3 4\n"},
        {"the other path", "PathAt J10", "Keep L6 via J11|", "2\n"},
        {"lower case in the fact's name", "pathat", "Keep L5 via J11|more|", "3 4\n"},
        {"three tokens only", "PathAt", "Keep L5 J11|", "NULL\n"},
        {"no line break", "PathAt", "Keep L5 via J11", "NULL\n"},
        {"stop junction not there", "PathAt", "Keep L5 via J99|", "NULL\n"},
        {"not a PathAt fact", "Choose", "Keep L5 via J11|", "NULL\n"},
        {"letters for numbers", "PathAt", "Keep Lx via J11|", "NULL\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before the stop number is preset, because it resets the translation state.
        SetUp();
        // An earlier junction left its stop number behind: it must not stand in for one not found.
        fw::translation_state().stop_junction_num = 11;
        ASSERT_EQ(translate(branching(c.fact, c.glossary)), ado::ok) << ado::err().description;
        EXPECT_EQ(withdrawn(), c.withdrawn);
        // One junction is marked as processed in each case, even where the fact does not apply and
        // nothing was withdrawn.
        EXPECT_EQ(query("SELECT count(*) FROM Junctions_in_Scenario WHERE Processed = 1"), "1\n");
        TearDown();
    }
}

TEST_F(Plan_Translation_test, PathAtFactMustBeTheLowestNumbered) {
    Model model = branching("PathAt", "Keep L5 via J11|");
    // Added last but numbered below 54, so it is the number and not the order of adding that
    // decides which fact is looked at. Since "Other" is no PathAt fact, both paths stay.
    model.fact(53, "Other").junction_fact(1, 10, 53, "Other");
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_EQ(withdrawn(), "NULL\n");
}

TEST_F(Plan_Translation_test, PathIntoAFurtherJunctionWithdrawsExistingTasksOnce) {
    // The path not kept runs 3 -> J12 (fan-out AND) -> 6 and 7; 6 -> 7 as well, so 7 is met
    // twice; J12 -> J13 -> J12 is a ring of junctions; 7 -> J11 is the stop junction.
    Model model = branching("PathAt", "Keep L5 via J11|");
    model.junction(1, 12, "Fan Out", "Async. AND")
        .junction(1, 13, "Fan In", "Async. AND")
        .occurrence(1, 6)
        .occurrence(1, 7)
        .link(1, 20, 3, 'o', 12, 'j')
        .link(1, 21, 12, 'j', 6, 'o')
        .link(1, 22, 12, 'j', 7, 'o')
        .link(1, 23, 6, 'o', 7, 'o')
        .link(1, 24, 12, 'j', 13, 'j')
        .link(1, 25, 13, 'j', 12, 'j')
        .link(1, 26, 7, 'o', 11, 'j')
        .task(1, 6)
        .task(1, 7)
        .task(1, 5)
        .task(2, 7);
    ASSERT_EQ(translate(model), ado::ok) << ado::err().description;
    // The walk withdraws 3 and 4 from the model, but from J12 on it only changes task rows that
    // are already there.
    EXPECT_EQ(withdrawn(), "3 4\n") << "occurrences behind the junction stay in the model";
    // Tasks 6 and 7 lie behind J12 and are switched off, while 5 lies behind the stop junction and
    // keeps its 1. The task of occurrence 7 in scenario 2 keeps its 1 too: scenario and use number
    // must both match.
    EXPECT_EQ(query("SELECT Qx3_SCENARIO_HEX, Qx3_PROCOCC_HEX, Qx3_PROCOCC_SEND_TO_PROJECT FROM "
                    "MSP_TASKS WHERE PROJ_ID = 1 ORDER BY rowid"),
              "1|6|0\n1|7|0\n1|5|1\n2|7|1\n");
}

// Here the path also runs into J12, but no task row exists for occurrence 6. The walk must neither
// fail nor add a row.
TEST_F(Plan_Translation_test, PathIntoAFurtherJunctionWithoutTasksChangesNoTask) {
    Model model = branching("PathAt", "Keep L5 via J11|");
    model.junction(1, 12, "Fan Out", "Async. AND")
        .occurrence(1, 6)
        .link(1, 20, 3, 'o', 12, 'j')
        .link(1, 21, 12, 'j', 6, 'o');
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_EQ(withdrawn(), "3 4\n");
    EXPECT_EQ(query("SELECT count(*) FROM MSP_TASKS WHERE PROJ_ID = 1"), "0\n");
}

// Link 30 leads from 4 back to 3, so the path not kept runs in a circle and never arrives anywhere
// new. The walk has to notice occurrences it has already met.
TEST_F(Plan_Translation_test, RingOfLinksOnAPathNotKeptEnds) {
    Model model = branching("PathAt", "Keep L5 via J11|");
    model.link(1, 30, 4, 'o', 3, 'o');
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_EQ(withdrawn(), "3 4\n");
    // No occurrence may still carry a Processed mark when the translation is over.
    EXPECT_EQ(query("SELECT count(*) FROM Activity_in_Scenario WHERE Processed = 1"), "0\n");
}

// Numbers are given only to what is sent, without gaps: 1, 2 and 5 become 1, 2 and 3, and the
// withdrawn 3 and 4 get NULL.
TEST_F(Plan_Translation_test, TaskNumbersFollowTheOrderKeysOfWhatIsSent) {
    Model model = branching("PathAt", "Keep L5 via J11|");
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_EQ(query("SELECT Use_Num, Project_ID FROM Activity_in_Scenario ORDER BY rowid"),
              "1|1\n2|2\n3|NULL\n4|NULL\n5|3\n");
}

TEST_F(Plan_Translation_test, ChoiceOfTheTopLevelScenario) {
    struct Case {
        const char* name;
        std::vector<const char*> facts;
        // A name is a choice from the list, and an empty text stands for a chooser closed without
        // one.
        std::vector<std::optional<std::string>> answers;
        const char* sent_scenarios;
        int questions;
    };
    // In the third case "Choose Third" has the lower fact number, yet Second is kept: the
    // scenarios are gone through in their order and the first one with a matching fact wins. Any
    // matching fact also spares the question, which is why only the last two cases expect one.
    const Case cases[] = {
        {"one top-level scenario", {}, {}, "1 2 3", 0},
        {"a Choose fact in lower case", {"choose second"}, {}, "2", 0},
        {"facts for two candidates: the first in order wins",
         {"Choose Third", "Choose Second"},
         {},
         "2",
         0},
        {"the chooser's answer", {}, {"Third"}, "3", 1},
        {"the chooser closed: nothing excluded", {}, {""}, "1 2 3", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Model model;
        model.scenario(1, 0, "First").occurrence(1, 11).scenario(4, 11, "Below first");
        model.occurrence(4, 41);
        // The case name selects the shape of the model. For a single top-level scenario, Second
        // and Third become further decompositions of occurrence 11 beside scenario 4, and fact 60
        // settles that choice so that no question is asked.
        if (std::string(c.name) != "one top-level scenario") {
            model.scenario(2, 0, "Second").occurrence(2, 21);
            model.scenario(3, 0, "Third").occurrence(3, 31);
        } else {
            model.scenario(2, 11, "Second").occurrence(2, 21);
            model.scenario(3, 11, "Third").occurrence(3, 31);
            model.fact(60, "Choose Second");
        }
        // Facts are numbered upwards from 70 in the order they are listed, so their order in the
        // table is their order in the model.
        int fact = 70;
        for (const char* name : c.facts) {
            model.fact(fact++, name);
        }
        user_.choices.assign(c.answers.begin(), c.answers.end());
        // The recorder lives through all cases, so the questions of earlier cases would otherwise
        // be counted again.
        user_.lists.clear();
        ASSERT_EQ(translate(model), ado::ok) << ado::err().description;
        if (std::string(c.name) == "one top-level scenario") {
            // The decompositions of 11 are settled by their fact, top level unasked.
            EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project "
                            "= 1 AND Parent_Num = 11"),
                      "2\n");
        } else {
            // Restricted to parent 0, because scenario 4 below occurrence 11 follows the fate of
            // scenario 1 and would blur the answer.
            EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project "
                            "= 1 AND Parent_Num = 0"),
                      std::string(c.sent_scenarios) + "\n");
        }
        EXPECT_EQ(static_cast<int>(user_.lists.size()), c.questions);
        TearDown();
    }
}

// Leaving out scenario 1 runs down the whole chain: occurrence 11, its decomposition 4, occurrence
// 41, decomposition 5 and occurrence 51. Only 21 is left, and numbering starts at 1 with it. The
// fact in capitals shows that case is ignored here as well.
TEST_F(Plan_Translation_test, ExcludedTopLevelScenarioTakesItsTree) {
    Model model;
    model.scenario(1, 0, "First")
        .occurrence(1, 11)
        .scenario(4, 11, "Below first")
        .occurrence(4, 41)
        .scenario(5, 41, "Further below")
        .occurrence(5, 51)
        .scenario(2, 0, "Second")
        .occurrence(2, 21)
        .fact(70, "CHOOSE SECOND");
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project = 0"),
              "1 4 5\n");
    EXPECT_EQ(withdrawn(), "11 41 51\n");
    EXPECT_EQ(query("SELECT Use_Num, Project_ID FROM Activity_in_Scenario WHERE "
                    "Send_to_Project = 1"),
              "21|1\n");
}

TEST_F(Plan_Translation_test, DecompositionsAnsweredByTheScript) {
    Model model;
    model.scenario(1, 0, "Top")
        .occurrence(1, 11, "Assemble")
        .occurrence(1, 12, "Paint")
        .scenario(2, 11, "By hand")
        .occurrence(2, 21)
        .scenario(3, 11, "By robot")
        .occurrence(3, 31)
        .scenario(4, 12, "Spray")
        .occurrence(4, 41)
        .scenario(5, 12, "Dip")
        .occurrence(5, 51);
    // Taken in the order of the questions: the first answer belongs to Assemble, the second to
    // Paint. The only top-level scenario is not asked about.
    user_.choices = {std::string("By robot"), std::string("Dip")};
    ASSERT_EQ(translate(model), ado::ok);
    ASSERT_EQ(user_.lists.size(), 2U);
    EXPECT_EQ(user_.lists[0].headline, "Multiple decompositions found for Assemble.");
    EXPECT_EQ(user_.lists[0].items, (std::vector<std::string>{"By hand", "By robot"}));
    EXPECT_EQ(user_.lists[1].headline, "Multiple decompositions found for Paint.");
    EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project = 1"),
              "1 3 5\n");
    // The state keeps the answer to the last question.
    EXPECT_EQ(fw::translation_state().chosen_scenario_name, "Dip");
}

// Occurrence 3 is on the path not kept, so a question about its two decompositions would be
// pointless. Both go with it, including their occurrences 21 and 31, and no answer is scripted.
TEST_F(Plan_Translation_test, WithdrawnOccurrenceTakesBothDecompositionsUnasked) {
    Model model = branching("PathAt", "Keep L5 via J11|");
    model.scenario(2, 3, "By hand").occurrence(2, 21).scenario(3, 3, "By robot").occurrence(3, 31);
    ASSERT_EQ(translate(model), ado::ok);
    EXPECT_TRUE(user_.lists.empty());
    EXPECT_EQ(withdrawn(), "3 4 21 31\n");
    EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project = 0"),
              "2 3\n");
}

TEST_F(Plan_Translation_test, DecompositionOfItsOwnAncestorEnds) {
    // Scenario 2 decomposes 11 of scenario 1 and holds 21; scenario 3 decomposes 21 and holds
    // 31; scenario 4 decomposes 31 but holds 11 again.
    Model model;
    // Choosing Second withdraws 1, and from there the walk goes 11, 2, 21, 3, 31, 4 and meets 11
    // again. It has to stop there; scenario 9 is the only one still sent.
    model.scenario(1, 0, "First")
        .occurrence(1, 11)
        .scenario(2, 11, "A")
        .occurrence(2, 21)
        .scenario(3, 21, "B")
        .occurrence(3, 31)
        .scenario(4, 31, "C")
        .occurrence(4, 11)
        .scenario(9, 0, "Second")
        .occurrence(9, 91)
        .fact(70, "Choose Second");
    ASSERT_EQ(translate(model), ado::ok) << ado::err().description;
    EXPECT_EQ(query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project = 0"),
              "1 2 3 4\n");
}

} // namespace

namespace {

// The whole text read and translated in one transaction; the hand-written model has the
// top-level scenarios "Make Widget" (with decompositions 30 and 40 below it) and "Ship".
class Read_And_Translate_test : public Plan_Translation_test {
protected:
    // No load() here, since the rows come from the text file. The connection is closed before
    // returning, so the sqlite3 process that the tests query with sees the final state of the
    // file.
    ado::Status run(std::deque<std::optional<std::string>> answers) {
        open();
        user_.choices = std::move(answers);
        const ado::Status status =
            fw::read_and_translate(fixtures() + "/bridge/scenarios/widgets.txt");
        (void)fw::interim_state().interim_connection->Close();
        return status;
    }
    std::string sent_scenarios() const {
        return query("SELECT group_concat(Num, ' ') FROM Scenario WHERE Send_to_Project = 1");
    }
};

// Choosing Ship withdraws Make Widget (10) together with 30 and 40, which leaves scenario 50 and
// its single occurrence.
TEST_F(Read_And_Translate_test, ChooserAnswered) {
    ASSERT_EQ(run({std::string("Ship")}), ado::ok) << ado::err().description;
    ASSERT_EQ(user_.lists.size(), 1U);
    EXPECT_EQ(user_.lists[0].headline, "Multiple scenarios found.");
    EXPECT_EQ(user_.lists[0].items, (std::vector<std::string>{"Make Widget", "Ship"}));
    EXPECT_EQ(sent_scenarios(), "50\n");
    EXPECT_EQ(query("SELECT Use_Num, Project_ID FROM Activity_in_Scenario WHERE "
                    "Send_to_Project = 1"),
              "51|1\n");
}

TEST_F(Read_And_Translate_test, ChooserCancelledLeavesTheDatabaseAsItWas) {
    // Dumped before the connection is opened, so the comparison covers opening and clearing the
    // tables as well as the rolled-back translation.
    const std::string before = command_output("sqlite3 '" + db_ + "' .dump");
    // With no answer scripted the run ends with end_program. The test expects no message box, as
    // leaving the chooser is not treated as an error.
    EXPECT_EQ(run({}), fw::end_program);
    EXPECT_EQ(command_output("sqlite3 '" + db_ + "' .dump"), before);
    EXPECT_TRUE(user_.boxes.empty());
}

// An empty answer differs from none: the run goes on, all four scenarios are sent, both
// decompositions included, and no occurrence is left without a task number.
TEST_F(Read_And_Translate_test, ChooserClosedExcludesNoScenario) {
    ASSERT_EQ(run({std::string()}), ado::ok);
    EXPECT_EQ(sent_scenarios(), "10 30 40 50\n");
    EXPECT_EQ(query("SELECT count(*) FROM Activity_in_Scenario WHERE Project_ID IS NULL"), "0\n");
}

} // namespace
