/*
 * Checks the way from planning tables to scenario text at several depths: the junction and link
 * builders, small helpers, the occurrence list of one scenario and the whole scenario section. The
 * fixture tests fill the tables by SQL, call start for a project and then run the writers, some
 * after setting counters in the shared conversion state. Element numbers come from such a counter,
 * so the expected results hold only for the order of calls used here. Builder results are taken
 * from the working lists, the others from the written text, the returned status and the recorded
 * boxes.
 */
#include "bridge/to_model/Occurrence_List_Writer.h"
#include "bridge/to_model/Planning_Links.h"
#include "bridge/to_model/Project_To_Text.h"
#include "bridge/to_model/Scenario_Writer.h"
#include "bridge/to_model/Section_Writer.h"
#include "bridge/to_model/Working_Lists.h"
#include "platform/ado/Command.h"
#include "tests/bridge/Bridge_Fixture.h"

#include <string>
#include <tuple>
#include <vector>

namespace {

class Scenario_Text_test : public Bridge_Fixture {
protected:
    // Tests without any planning link create the table too, so that a query on it finds no rows
    // rather than no table.
    void make_links_table() {
        run({"CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_UID INTEGER, LINK_PRED_UID INTEGER, "
             "LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER)"});
    }
};

// One row of MSP_LINKS without its project and UID. As the cases below use it, type 1 is the
// ordinary link from a predecessor to its successor, 3 is start-to-start and 0 is
// finish-to-finish.
struct Planning_Link {
    int pred;
    int succ;
    int type;
};
using Junction = std::tuple<std::int32_t, std::string, std::string, std::string>;
using Link = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;

// The builders run in the order the occurrence list calls them; the expected entries are
// worked out by hand from the planning links.
TEST_F(Scenario_Text_test, BuildersNumberTheirEntriesInCallOrder) {
    struct Case {
        const char* name;
        std::vector<Planning_Link> planning;
        std::vector<std::int32_t> tasks;
        // The last number already in use, not the first to be given out: with 5 here, the first
        // entry made is number 6. Junctions and links draw on the same counter.
        std::int32_t first_number;
        std::vector<Junction> junctions;
        std::vector<Link> links;
    };
    // In the fan-out case the counter stands at 5, so the junction becomes 6, the link 2 to 6
    // becomes 7, and the links from 6 to tasks 3 and 4 become 8 and 9. No direct link 2 to 3
    // follows, as the junction replaces it. Where a later builder reroutes a direct link, the old
    // entry stays listed with the state "Delete" and keeps its number, as link 7 does once
    // junction 8 stands between 6 and 4.
    const Case cases[] = {
        {"a fan-out of two successors",
         {{2, 3, 1}, {2, 4, 1}},
         {1, 2, 3, 4, 5},
         5,
         {{6, "J1", "Fan Out", "Async. AND"}},
         {{7, 2, 6, "no fix"}, {8, 6, 3, "no fix"}, {9, 6, 4, "no fix"}}},
        {"a chain of three: each link once",
         {{1, 2, 1}, {2, 3, 1}},
         {1, 2, 3},
         3,
         {},
         {{4, 1, 2, "no fix"}, {5, 2, 3, "no fix"}}},
        {"a fan-in of two predecessors",
         {{1, 3, 1}, {2, 3, 1}},
         {1, 2, 3},
         3,
         {{4, "J1", "Fan In", "Async. AND"}},
         {{5, 4, 3, "no fix"}, {6, 1, 4, "no fix"}, {7, 2, 4, "no fix"}}},
        {"two start-to-start links share their predecessor's junction",
         {{1, 2, 3}, {1, 3, 3}},
         {1, 2, 3},
         3,
         {{4, "J1", "Fan Out", "Sync. And"}},
         {{5, 4, 1, "no fix"}, {6, 4, 2, "no fix"}, {7, 4, 3, "no fix"}}},
        {"start-to-start with a predecessor routed through the junction",
         {{6, 4, 1}, {4, 5, 3}},
         {4, 5, 6},
         6,
         {{8, "J1", "Fan Out", "Sync. And"}},
         {{7, 6, 4, "Delete"}, {9, 6, 8, "no fix"}, {10, 8, 4, "no fix"}, {11, 8, 5, "no fix"}}},
        {"finish-to-finish whose tasks had live successors",
         {{1, 3, 1}, {2, 4, 1}, {1, 2, 0}},
         {1, 2, 3, 4},
         4,
         {{7, "J1", "Fan In", "Sync. And"}, {8, "J2", "Fan Out", "Async. AND"}},
         {{5, 1, 3, "Delete"},
          {6, 2, 4, "Delete"},
          {9, 8, 3, "no fix"},
          {10, 8, 4, "no fix"},
          {11, 7, 8, "no fix"},
          {12, 1, 7, "no fix"},
          {13, 2, 7, "no fix"}}},
        {"finish-to-finish into a fan-in junction reuses it",
         {{1, 3, 1}, {2, 3, 1}, {1, 2, 0}},
         {1, 2, 3},
         3,
         {{4, "J1", "Fan In", "Sync. And"}},
         {{5, 4, 3, "no fix"}, {6, 1, 4, "no fix"}, {7, 2, 4, "no fix"}}},
        {"relations between tasks of another scenario add nothing",
         {{8, 9, 3}, {8, 9, 0}, {1, 8, 3}},
         {1, 2},
         2,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the file removes the tables of the case before; otherwise creating MSP_LINKS
        // again would fail from the second case on.
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        make_links_table();
        int uid = 100;
        // The UIDs run from 101 upwards only to be distinct. They lie apart from the element
        // numbers, so a UID that slipped into the result would be easy to spot.
        for (const Planning_Link& link : c.planning) {
            run({"INSERT INTO MSP_LINKS VALUES (1, " + std::to_string(++uid) + ", " +
                 std::to_string(link.pred) + ", " + std::to_string(link.succ) + ", " +
                 std::to_string(link.type) + ")"});
        }
        // Another project's link between the same tasks is never read.
        run({"INSERT INTO MSP_LINKS VALUES (2, 1, 1, 2, 1)"});
        start(1);
        // Set after start, so that nothing start does to the conversion state can replace it.
        fw::conversion_state().next_element_number = c.first_number;
        fw::Section_Writer out(fw::conversion_state().output_file);
        // New lists for each case, since the builders look up earlier entries in them; leftovers
        // would change both the junction names, which begin at J1, and the choice of links.
        fw::Working_Lists lists;
        lists.scenario_tasks = c.tasks;
        // All fans come before any single link, because a link that goes through a junction must
        // not be added again as a direct one. The start-to-start and finish-to-finish steps come
        // last, as they rework entries made earlier: in the reuse case, junction 4 is made here as
        // a fan-in and later only changes its type to "Sync. And".
        for (const std::int32_t task : c.tasks) {
            fw::add_fan_in_junction(out, task, lists);
            fw::add_fan_out_junction(out, task, lists);
        }
        for (const std::int32_t task : c.tasks) {
            fw::add_single_link(out, task, lists);
        }
        fw::add_start_to_start_junctions(out, lists);
        fw::analyse_finish_to_finish_links(out, lists);
        // Checked before the lists are compared, so a failed write or query is reported with its
        // own description and not as a puzzling difference in the entries.
        ASSERT_TRUE(out.ok()) << ado::err().description;
        // Copied into tuples, which already have the comparison that EXPECT_EQ needs; the fields
        // must follow the order of the Junction and Link aliases.
        std::vector<Junction> junctions;
        for (const fw::Junction_Entry& j : lists.junctions) {
            junctions.emplace_back(j.number, j.id_text, j.cardinality, j.junction_type);
        }
        std::vector<Link> links;
        for (const fw::Link_Entry& l : lists.links) {
            links.emplace_back(l.number, l.origin, l.destination, l.state);
        }
        EXPECT_EQ(junctions, c.junctions);
        EXPECT_EQ(links, c.links);
        // Called by hand so that each case ends its conversion before the next start. GoogleTest
        // calls it once more after the test, and SetUp does not run in between, so TearDown must
        // bear repeated calls and leave db_path_ usable.
        TearDown();
    }
}

// A link counts by its direction, so 2 to 3 is found and 3 to 2 is not, and the state plays no
// part. The two synchronising helpers need both the number and the matching cardinality; when
// either is missing they answer false and change nothing, also on an empty list.
TEST(Working_Lists_test, ListedLinksAndSynchronisedJunctions) {
    std::vector<fw::Link_Entry> links{{7, 1, 2, "no fix"}, {8, 2, 3, "Delete"}};
    EXPECT_TRUE(fw::is_link_listed(links, 2, 3)) << "a deleted entry still counts";
    EXPECT_FALSE(fw::is_link_listed(links, 3, 2));
    EXPECT_FALSE(fw::is_link_listed({}, 1, 2));

    std::vector<fw::Junction_Entry> junctions{{5, "J1", "Fan In", "Async. AND"},
                                              {6, "J2", "Fan Out", "Async. AND"}};
    EXPECT_FALSE(fw::make_fan_out_sync_and(junctions, 5)) << "5 is a fan-in";
    EXPECT_EQ(junctions[0].junction_type, "Async. AND");
    EXPECT_TRUE(fw::make_fan_in_sync_and(junctions, 5));
    EXPECT_EQ(junctions[0].junction_type, "Sync. And");
    EXPECT_TRUE(fw::make_fan_out_sync_and(junctions, 6));
    EXPECT_EQ(junctions[1].junction_type, "Sync. And");
    std::vector<fw::Junction_Entry> none;
    EXPECT_FALSE(fw::make_fan_in_sync_and(none, 5));
}

// The added dot limits the pattern to rows below the given outline number: "2.%" matches "2.1" and
// "2.1.3" but neither "2" itself nor "20.1". The characters "%", "_" and the backslash inside the
// number get a backslash in front, so only the final "%" works as a wildcard.
TEST(Outline_Pattern_test, WildcardsOfTheOutlineNumberMatchOnlyThemselves) {
    EXPECT_EQ(fw::outline_like_pattern("2"), "2.%");
    EXPECT_EQ(fw::outline_like_pattern("3.2"), "3.2.%");
    EXPECT_EQ(fw::outline_like_pattern("1_2%"), "1\\_2\\%.%");
    EXPECT_EQ(fw::outline_like_pattern("a\\b"), "a\\\\b.%");
}

TEST_F(Scenario_Text_test, WholeTextsMatchTheirReviewedGoldens) {
    struct Case {
        const char* name;
        std::int32_t project;
        const char* golden;
    };
    // Both projects lie in the same SQL fixture, so each case also shows that the rows of the
    // other project stay out of the text. The value 40000 is past 32767 and would be damaged if a
    // UID went through a signed 16-bit number.
    const Case cases[] = {
        {"three levels, gaps in the TASK_UIDs, fans, one SS and one FF", 1, "planning_outline.txt"},
        {"a TASK_UID above the 16-bit range", 2, "uid_40000.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(write_file_bytes(db_path_, ""));
        load_sql_fixture("planning_outline.sql");
        user_.boxes.clear();
        start(c.project);
        EXPECT_TRUE(fw::write_planning_neutral_text());
        // Compared byte by byte, so blanks and CR LF line ends count as much as the words.
        EXPECT_EQ(read_file_bytes(out_path_), read_file_bytes(fixture(c.golden)));
        EXPECT_TRUE(user_.boxes.empty());
    }
}

TEST_F(Scenario_Text_test, EntityOccurrenceNamesTheKeptRuleAndTheReturnedSharedResources) {
    make_links_table();
    // Both occurrences carry entity 40 with the rule 'R', but only 70 is the parent of a scenario.
    // Resources 41 to 43 are all marked as brought from the project; 41 and 42 are shared and 43
    // is a consumable, so the rule of 70 may name the first two alone.
    run({"CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER, TASK_NAME TEXT, "
         "TASK_OUTLINE_LEVEL INTEGER, TASK_OUTLINE_NUM TEXT, Qx3_PROC_HEX INTEGER, "
         "Qx3_SCENARIO_HEX INTEGER, Qx3_PROCOCC_HEX INTEGER, Qx3_PROCOCC_REF TEXT, "
         "Qx3_PROCOCC_COLUMN TEXT, Qx3_PROCOCC_ROW TEXT, Qx3_PROCOCC_FACT_LIST TEXT, "
         "Qx3_PROCOCC_Constraint_LIST TEXT, Qx3_PROCOCC_DURATION TEXT)",
         // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one statement over two lines
         "INSERT INTO MSP_TASKS VALUES (1, 1, 'Weld', 1, '1', 24, 1, 70, NULL, NULL, NULL, "
         "NULL, NULL, NULL)",
         "INSERT INTO MSP_TASKS VALUES (1, 2, 'Grind', 1, '2', 25, 1, 71, NULL, NULL, NULL, "
         "NULL, NULL, '8')",
         "CREATE TABLE Scenario (Num INTEGER, Msp_ProjID INTEGER, Name TEXT, Parent_Num INTEGER, "
         "ID INTEGER, Type TEXT, Creator TEXT, Revision_Number DOUBLE, Review_Status TEXT, "
         "Date_Created TEXT, Last_Modified TEXT, Purpose TEXT, Viewpoint TEXT, Context TEXT, "
         "Description TEXT, Object_Occ_List TEXT, Fact_List TEXT, Constraint_List TEXT, "
         "Note_List TEXT, Source_List TEXT, Referent_List TEXT)",
         "INSERT INTO Scenario (Num, Msp_ProjID, Name, Parent_Num, ID, Type, Creator) VALUES "
         "(1, 1, 'Shop', 3, 2, 'Role View', 'JS')",
         // Occurrence 70 is decomposed, 71 is not: only 70's kept rule counts.
         "INSERT INTO Scenario (Num, Msp_ProjID, Parent_Num, ID) VALUES (2, 1, 70, 1)",
         "CREATE TABLE Junctions_in_Scenario (Num INTEGER, Msp_ProjID INTEGER, "
         "Scenario_Num INTEGER)",
         "CREATE TABLE Links_in_Scenario (Num INTEGER, Msp_ProjID INTEGER, Scenario_Num INTEGER, "
         "Origin_Num INTEGER, Destination_Num INTEGER)",
         "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, Qx3_OBJ_HEX INTEGER, "
         "Qx3_OBJ_Kalvex_Type TEXT, Qx3_OBJ_Alias TEXT)",
         "INSERT INTO MSP_RESOURCES VALUES (1, 40, 'Entity', 'E')",
         "INSERT INTO MSP_RESOURCES VALUES (1, 41, 'Shared Resource', 'A')",
         "INSERT INTO MSP_RESOURCES VALUES (1, 42, 'Shared Resource', 'B')",
         "INSERT INTO MSP_RESOURCES VALUES (1, 43, 'Consumable', 'C')",
         "CREATE TABLE Object_in_Activity_in_Scenario (Msp_ProjID INTEGER, Scenario_Num INTEGER, "
         "Activity_Num INTEGER, Object_Occ_Num INTEGER, Labor_Rule TEXT, "
         "Brought_from_Project INTEGER, Qty DOUBLE)",
         "INSERT INTO Object_in_Activity_in_Scenario VALUES (1, 1, 70, 40, 'R', 0, NULL)",
         "INSERT INTO Object_in_Activity_in_Scenario VALUES (1, 1, 70, 41, NULL, 1, 1)",
         "INSERT INTO Object_in_Activity_in_Scenario VALUES (1, 1, 70, 42, NULL, 1, 2)",
         "INSERT INTO Object_in_Activity_in_Scenario VALUES (1, 1, 70, 43, NULL, 1, 5)",
         "INSERT INTO Object_in_Activity_in_Scenario VALUES (1, 1, 71, 40, 'R', 0, NULL)"});
    start(1);
    // With the counter at 0 the first scenario written gets number 1, which is the number the kept
    // rows above refer to.
    fw::conversion_state().scenario_counter = 0;
    ASSERT_EQ(fw::write_scenarios(0, "0", 1), ado::ok) << ado::err().description;
    const std::string text = written();
    // Name, parent, type, creator and ID come from the kept Scenario row, as the planning tables
    // have no such values here.
    EXPECT_NE(text.find(crlf({"Scenario  1", "  Name:  Shop", "  Parent:  Process  #3",
                              "  Type:  Role View", "  Creator:  JS", "  ID  2"})),
              std::string::npos);
    // The rule is put together from the kept 'R' and then alias and quantity of each shared
    // resource: A with 1 and B with 2 give "R AND A#1 AND B#2". The consumable C with quantity 5
    // is left out. Task 70 has no duration, so its cycle time falls back to 1.0.
    EXPECT_NE(
        text.find(crlf({"        Object-Occurrence  40", "", "          Property List",
                        "            Property", "              Name:  @Simulation Information",
                        "              Glossary", "Sim_Entity", "Cycle-Time:  1.0",
                        "Labor-Rule:  R AND A#1 AND B#2", "End  Sim_Entity",
                        "              End  Glossary"})),
        std::string::npos);
    // The duration '8' is taken over as it stands. The rule stays empty although the row for 71
    // holds 'R', because a kept rule counts only for a decomposed occurrence.
    EXPECT_NE(text.find(crlf({"Sim_Entity", "Cycle-Time:  8", "Labor-Rule:  ", "End  Sim_Entity"})),
              std::string::npos)
        << "occurrence 71 has no decomposition and no returned resources";
    // The glossary opens and closes with nothing between, so the property is still written for a
    // shared resource, only without the Sim_Entity block.
    EXPECT_NE(
        text.find(crlf({"        Object-Occurrence  41", "", "          Property List",
                        "            Property", "              Name:  @Simulation Information",
                        "              Glossary", "              End  Glossary"})),
        std::string::npos)
        << "a shared resource's own occurrence has no entity text";
    EXPECT_NE(text.find(crlf(
                  {"End  Link List", "Referent List", "End  Referent List", "End  Scenario", ""})),
              std::string::npos);
    EXPECT_TRUE(user_.boxes.empty());
}

// The occurrence list of a scenario names its task rows in row order, however the scenarios'
// rows interleave, and a task row added through the connection between two scenarios of one
// pass is listed (the rows' places are read again).
TEST_F(Scenario_Text_test, OccurrenceListsFollowTaskRowsAddedDuringThePass) {
    // Three rows serve as traps or mixers: 'c' belongs to project 2, 'e' has scenario 1.5 and must
    // be rounded into neither 1 nor 2, and the rows of scenario 2 stand between those of scenario
    // 1.
    run({"CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER, TASK_Name TEXT, "
         "Qx3_PROC_HEX INTEGER, Qx3_SCENARIO_HEX INTEGER, Qx3_PROCOCC_HEX INTEGER, "
         "Qx3_PROCOCC_ID INTEGER, Qx3_PROCOCC_Ref TEXT, Qx3_PROCOCC_Column TEXT, "
         "Qx3_PROCOCC_Row TEXT, Qx3_PROCOCC_Duration TEXT, Qx3_PROCOCC_Fact_List TEXT, "
         "Qx3_PROCOCC_Constraint_List TEXT)",
         "INSERT INTO MSP_TASKS (PROJ_ID, TASK_Name, Qx3_PROC_HEX, Qx3_SCENARIO_HEX, "
         "Qx3_PROCOCC_HEX) VALUES (1, 'a', 1, 1, 70), (1, 'b', 1, 2, 80), (2, 'c', 1, 1, 90), "
         "(1, 'd', 1, 1, 71), (1, 'e', 1, 1.5, 99), (1, 'f', 1, 2, 81)",
         "CREATE TABLE Object_in_Activity_in_Scenario (Msp_ProjID INTEGER, Scenario_Num INTEGER, "
         "Activity_Num INTEGER, Object_Occ_Num INTEGER)"});
    start(1);
    fw::Section_Writer out(fw::conversion_state().output_file);
    // One object is handed to all four calls and carries the places of the task rows from one to
    // the next; a new one for each call would not show whether remembered places are renewed.
    fw::Scenario_Task_Spans spans;
    const ado::Connection_Ref& connection = fw::conversion_state().connection;
    fw::write_process_occurrence_list(out, 1, connection, spans);
    fw::write_process_occurrence_list(out, 2, connection, spans);
    ado::Command add;
    // The rows are added through the very connection the writers use, which is the case the
    // remembered places have to cope with.
    add.ActiveConnection = connection;
    add.CommandText = "INSERT INTO MSP_TASKS (PROJ_ID, TASK_Name, Qx3_PROC_HEX, "
                      "Qx3_SCENARIO_HEX, Qx3_PROCOCC_HEX) VALUES (1, 'g', 1, 1, 72), "
                      "(1, 'h', 1, 3, 30)";
    ASSERT_EQ(add.Execute(), ado::ok) << ado::err().description;
    // Scenario 1 is listed a second time and must now include 72, and scenario 3, which had no row
    // before, must show 30.
    fw::write_process_occurrence_list(out, 1, connection, spans);
    fw::write_process_occurrence_list(out, 3, connection, spans);
    ASSERT_TRUE(out.ok()) << ado::err().description;
    std::vector<std::string> listed;
    const std::string text = written();
    // The search includes the two leading blanks, and the copy starts after them and ends before
    // the "\r", so "  Process  1  #70" is kept as "Process  1  #70". Going on from at + 1 finds
    // the next header without meeting the same one again.
    for (std::size_t at = text.find("  Process  "); at != std::string::npos;
         at = text.find("  Process  ", at + 1)) {
        listed.push_back(text.substr(at + 2, text.find('\r', at) - at - 2));
    }
    // Four calls in sequence: 70 and 71, then 80 and 81, then 70, 71 and the new 72, then 30.
    // Neither 90 nor 99 may appear.
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Process  1  #70", "Process  1  #71", "Process  1  #80",
                                        "Process  1  #81", "Process  1  #70", "Process  1  #71",
                                        "Process  1  #72", "Process  1  #30"}));
}

TEST_F(Scenario_Text_test, AFailingLevelIsShownAndTheLevelAboveGoesOn) {
    make_links_table();
    // Tasks A and B form the top level, C lies below A and D below B. C is inserted last, which
    // makes it the fourth row of the table and explains "row 4" in the expected message, though
    // its TASK_UID is 3.
    run({"CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_UID INTEGER, TASK_NAME TEXT, "
         "TASK_OUTLINE_LEVEL INTEGER, TASK_OUTLINE_NUM TEXT, Qx3_PROC_HEX INTEGER, "
         "Qx3_SCENARIO_HEX INTEGER, Qx3_PROCOCC_HEX INTEGER, Qx3_PROCOCC_REF TEXT, "
         "Qx3_PROCOCC_COLUMN TEXT, Qx3_PROCOCC_ROW TEXT)",
         "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_NAME, TASK_OUTLINE_LEVEL, "
         "TASK_OUTLINE_NUM) VALUES (1, 1, 'A', 1, '1'), (1, 2, 'B', 1, '2'), "
         "(1, 4, 'D', 2, '2.1')",
         // A kept task without its scenario number: its scenario cannot be written.
         "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_NAME, TASK_OUTLINE_LEVEL, "
         "TASK_OUTLINE_NUM, Qx3_PROC_HEX, Qx3_PROCOCC_HEX) VALUES (1, 3, 'C', 2, '1.1', 5, 9)",
         "CREATE TABLE Object_in_Activity_in_Scenario (Msp_ProjID INTEGER, Scenario_Num INTEGER, "
         "Activity_Num INTEGER, Object_Occ_Num INTEGER)"});
    start(1);
    fw::conversion_state().scenario_counter = 0;
    // The top call returns the failure from below even though it went on to the next task. The
    // single box shows that the error is reported once, at the level where it arose, and not again
    // on the way up.
    EXPECT_EQ(fw::write_scenarios(0, "0", 1), ado::err_invalid_use_of_null);
    ASSERT_EQ(user_.boxes.size(), 1U);
    EXPECT_EQ(user_.boxes[0].text,
              "Invalid use of Null (table MSP_TASKS, row 4, column Qx3_SCENARIO_HEX)");
    EXPECT_EQ(user_.boxes[0].title, "Ferrowind");
    const std::string text = written();
    // C's entry is written up to the heading of its object list before the missing scenario number
    // is needed, and that part remains in the text.
    EXPECT_NE(text.find(crlf({"  Process  5  #9", "    Name:  C", "    ID:  3", "    IDEF0 Ref:  ",
                              "    User Placement Column:  ", "    User Placement ROW:  ",
                              "    Elaboration", "      Object Occurrence List"})),
              std::string::npos);
    // The first list end after the start of scenario 2 lies beyond the start of scenario 3, so
    // scenario 2 never closed its own list.
    EXPECT_GT(text.find("End  Process Occurrence List", text.find("Scenario  2")),
              text.find("Scenario  3"))
        << "scenario 2 stops where it failed";
    // Scenario 3 is the level below task B and names it as parent #2. It has no kept name, so one
    // is formed from its number.
    EXPECT_NE(text.find(crlf({"Scenario  3", "  Name:  Scenario #3", "  Parent:  Process  #2"})),
              std::string::npos);
}

} // namespace
