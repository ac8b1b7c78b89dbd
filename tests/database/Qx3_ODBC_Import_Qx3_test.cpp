/*
 * Checks that a project stored in database tables is read correctly into an open project. A
 * typical test changes the stored rows through sql(), sets options on info, calls run(), and then
 * compares the pools, diagrams and messages left in target and info. Options must be set before
 * run(), and a second import in the same test needs reset_info() first. Tests that loop over cases
 * rebuild the fixture for each case, so that nothing carries over. The last tests repeat the
 * import from a PostgreSQL server and read back a model written by the database export.
 */
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Shop_Import_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Names of a pool's items in pool order, joined by '|'.
std::string pool_names(Qx_Pool& pool) {
    std::string out;
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
        out += (out.empty() ? "" : "|") + static_cast<Qx_Pool_Item*>(it.current_item())->name();
    }
    return out;
}

// Puts the kind before the name, as in "Process Take order", because a conflict can pair items of
// different kinds that share one name.
std::string list_names(const Qx_TList<Qx_Pool_Item>& list) {
    std::string out;
    for (int i = 0; i < list.count(); ++i) {
        out +=
            (out.empty() ? "" : "|") + list.item_at(i)->kind_text() + " " + list.item_at(i)->name();
    }
    return out;
}

std::string description_of(Qx_Info_Component& component) {
    Qx_Ref<Qx_Glossary> glossary = component.find_description();
    // The text "(none)" tells an item without any description from one whose description is empty.
    return glossary ? glossary->text() : std::string("(none)");
}

std::string glossary_text(Qx3_Project& project, std::uint32_t id) {
    // An id of 0 stands for no glossary, so nothing is loaded for it and the result is empty.
    Qx_Ref<Qx_Glossary> glossary = id == 0 ? nullptr : project.load_glossary(id);
    return glossary ? glossary->text() : std::string();
}

// Returns the first item of this name in pool order, or an empty reference. The cast is not
// checked, so T must be the type that the given pool holds.
template <class T> Qx_Ref<T> item_named(Qx_Pool& pool, const std::string& name) {
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
        auto* item = static_cast<Qx_Pool_Item*>(it.current_item());
        if (item->name() == name) {
            // The pointer comes from the list, which keeps its own reference. One is added here
            // because adopt() takes over a reference without counting it; otherwise the result
            // would later release one that was never taken.
            item->add_reference();
            return Qx_Ref<T>::adopt(static_cast<T*>(item));
        }
    }
    return {};
}

TEST_F(Db_Import, a_clean_import_reads_pools_diagrams_and_the_project) {
    run();
    EXPECT_TRUE(codes().empty()) << first_text();
    EXPECT_EQ(pool_names(target->uob_pool()), "Take order|Ship");
    EXPECT_EQ(pool_names(target->object_pool()), "Order");
    EXPECT_EQ(pool_names(target->state_pool()), "Open");
    EXPECT_EQ(pool_names(target->fact_pool()), "Paid");
    EXPECT_EQ(pool_names(target->constraint_pool()), "In stock");

    // The element's own columns, its description and its attachment lines all have to arrive on
    // the same item.
    auto take = item_named<Qx3_UOB>(target->uob_pool(), "Take order");
    ASSERT_TRUE(take);
    EXPECT_EQ(take->creator(), "Ann");
    EXPECT_EQ(take->label(), "P1");
    EXPECT_EQ(take->idef0_ref(), "A1");
    EXPECT_EQ(description_of(*take), "Takes the order");
    // Renumbering is the default: the numbers come from the open project.
    EXPECT_EQ(take->uob_number(), 1);
    auto lines = take->attachment_lines(false);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(*lines->item_at(0), "/srv/a.txt");

    auto order = item_named<Qx3_Object>(target->object_pool(), "Order");
    ASSERT_TRUE(order);
    EXPECT_EQ(order->object_kind(), 8);
    EXPECT_EQ(order->role(), 0);
    auto open = item_named<Qx3_State>(target->state_pool(), "Open");
    ASSERT_TRUE(open);
    // The constraint is reached through the state's entry list, so this checks the join between
    // the two as well as the pools.
    auto entry = open->entry_constraints();
    ASSERT_EQ(entry->count(), 1);
    EXPECT_EQ(entry->item_at(0)->name(), "In stock");

    auto flows = target->list_all_process_flows();
    ASSERT_EQ(flows->count(), 2);
    // A plain pointer into the list; it is valid while flows is in scope.
    const Qx3_Process_Flow* selling = flows->item_at(0);
    EXPECT_EQ(selling->name(), "Selling");
    EXPECT_EQ(selling->number(), 1);
    EXPECT_EQ(selling->review_status(), 1);
    EXPECT_EQ(selling->revision_number(), 3U);
    // Context, purpose and viewpoint are kept as glossary ids on the scenario, so each is looked
    // up in the project before its text can be compared.
    EXPECT_EQ(glossary_text(*target, selling->context_id()), "ctx");
    EXPECT_EQ(glossary_text(*target, selling->purpose_id()), "purp");
    EXPECT_EQ(glossary_text(*target, selling->viewpoint_id()), "vp");
    // A decomposition waits for its parent use; none is read, so it has no parent.
    EXPECT_EQ(flows->item_at(1)->name(), "Taking");
    EXPECT_EQ(flows->item_at(1)->parent_use_id(), 0U);

    auto ostns = target->list_all_ostns();
    ASSERT_EQ(ostns->count(), 1);
    EXPECT_EQ(ostns->item_at(0)->name(), "Order life");
    EXPECT_EQ(ostns->item_at(0)->creator(), "Dee");
    EXPECT_EQ(ostns->item_at(0)->review_status(), 3);
    EXPECT_EQ(ostns->item_at(0)->number(), 1);

    // The project's own name, creator and attachments are read too. The test that stops in the
    // scenario step shows that the name is not set by then.
    EXPECT_EQ(target->name(), "Shop");
    EXPECT_EQ(target->creator(), "Ann");
    EXPECT_EQ(target->used_at(), "Here");
    auto project_lines = target->attachment_lines(false);
    ASSERT_NE(project_lines, nullptr);
    ASSERT_EQ(project_lines->count(), 1);
    EXPECT_EQ(*project_lines->item_at(0), "http://example.org/shop");
}

struct Conflict_Row {
    const char* name;
    const char* before;  // SQL-free set-up: "process", "object", "import" or "" (nowhere)
    // 0 renames the incoming item, 1 combines it with its namesake, and 3 keeps both and lists
    // them as a conflict.
    std::int32_t option; // name-conflict option
    // Side of the affix when renaming: 1 gives "Take order_x", 0 gives "_xTake order".
    std::uint8_t appending;
    const char* processes;
    const char* objects;
    const char* existing; // the conflict lists
    const char* incoming;
};

// The incoming process "Take order" against an item of that name in the same pool, in another
// IDEF3 pool, made earlier by this import (a second row of the name), or nowhere.
TEST_F(Db_Import, name_conflicts_follow_the_option_and_the_affix_side) {
    // Only a namesake that was in the project before the import counts as a conflict. When two
    // stored rows share the name, options 0 and 3 keep both as "Take order" with nothing listed,
    // and option 1 makes them one. A namesake in the object pool cannot be merged with a process,
    // so under option 1 both stay with their names unchanged.
    const Conflict_Row rows[] = {
        {"same pool, rename, appending", "process", 0, 1, "Take order|Take order_x|Ship", "Order",
         "", ""},
        {"same pool, rename, prepending", "process", 0, 0, "Take order|_xTake order|Ship", "Order",
         "", ""},
        {"same pool, combine", "process", 1, 1, "Take order|Ship", "Order", "", ""},
        {"same pool, display", "process", 3, 0, "Take order|Take order|Ship", "Order",
         "Process Take order", "Process Take order"},
        {"other pool, rename", "object", 0, 1, "Take order_x|Ship", "Take order|Order", "", ""},
        {"other pool, combine", "object", 1, 1, "Take order|Ship", "Take order|Order", "", ""},
        {"other pool, display", "object", 3, 1, "Take order|Ship", "Take order|Order",
         "Object Take order", "Process Take order"},
        {"this import, rename", "import", 0, 1, "Take order|Ship|Take order", "Order", "", ""},
        {"this import, combine", "import", 1, 1, "Take order|Ship", "Order", "", ""},
        {"this import, display", "import", 3, 1, "Take order|Ship|Take order", "Order", "", ""},
        {"nowhere, rename", "", 0, 0, "Take order|Ship", "Order", "", ""},
        {"nowhere, display", "", 3, 1, "Take order|Ship", "Order", "", ""},
    };
    for (const Conflict_Row& row : rows) {
        SCOPED_TRACE(row.name);
        // googletest sets a fixture up once per test, so each row tears it down and builds it
        // again by hand. Without this the items of one case would be namesakes in the next.
        TearDown();
        SetUp();
        // Held as a string so that the comparisons below look at the text and not at pointers.
        const std::string before = row.before;
        if (before == "process") {
            Qx_Ref<Qx3_UOB> existing = target->create_uob("Take order");
            existing->set_creator("Old");
        } else if (before == "object") {
            (void)target->create_object("Take order");
        } else if (before == "import") {
            // A second element, key 13, with the same name as the stored "Take order". It needs
            // its row in Process as well to be read as a process.
            sql("INSERT INTO Kalvex_Element VALUES ('13','','','Process','Eve','P3','Take "
                "order','9','Shop',1)");
            sql("INSERT INTO Process VALUES (NULL, '13', 'Shop', 1)");
        }
        // Set after the fixture is rebuilt and before run(), which acts on them.
        info->merge_mode = row.option;
        info->appending = row.appending;
        run();
        EXPECT_TRUE(codes().empty()) << first_text();
        EXPECT_EQ(pool_names(target->uob_pool()), row.processes);
        EXPECT_EQ(pool_names(target->object_pool()), row.objects);
        EXPECT_EQ(list_names(info->existing_conflicts), row.existing);
        EXPECT_EQ(list_names(info->incoming_conflicts()), row.incoming);
        // The lists are emptied while the project whose items they hold still exists; the next
        // pass begins by tearing it down.
        info->incoming_conflicts().clear();
        info->existing_conflicts.clear();
    }
}

// Only the item that takes the incoming row gets its texts: a namesake that is renamed away
// or listed as a conflict keeps its own creator and description.
TEST_F(Db_Import, the_namesake_keeps_its_texts_unless_combined) {
    for (const std::int32_t option : {0, 1, 3}) {
        SCOPED_TRACE(option);
        TearDown();
        SetUp();
        // This reference follows the same item through the import, whatever happens to its name or
        // its neighbours. It lives inside the loop body and so ends before the next pass tears the
        // project down.
        Qx_Ref<Qx3_UOB> existing = target->create_uob("Take order");
        existing->set_creator("Old");
        Qx_Ref<Qx_Glossary> glossary = existing->description();
        glossary->replace_text("Mine");
        // The test lets go of the description before the import works on it; it is fetched again
        // for the comparison.
        glossary.reset();
        info->merge_mode = option;
        run();
        // Combining takes the incoming creator and reference, and adds the incoming description
        // after the old one on a new line. Options 0 and 3 put the incoming texts on a separate
        // item, so "Old" and "Mine" stay as they were.
        EXPECT_EQ(existing->creator(), option == 1 ? "Ann" : "Old");
        EXPECT_EQ(description_of(*existing), option == 1 ? "Mine\r\nTakes the order" : "Mine");
        EXPECT_EQ(existing->idef0_ref(), option == 1 ? "A1" : "");
        info->incoming_conflicts().clear();
        info->existing_conflicts.clear();
    }
}

// The same stored project read twice into one open project.
TEST_F(Db_Import, importing_twice_doubles_the_diagrams_and_treats_the_pools_by_option) {
    struct Row {
        std::int32_t option;
        const char* processes;
        const char* flows;
        int conflicts;
    };
    // Diagrams are not merged under any option: there are four scenarios after the second run in
    // each case. Combining leaves the copies with equal names, while renaming and displaying both
    // add the affix to them.
    const Row rows[] = {
        {0, "Take order|Ship|Take order_x|Ship_x", "Selling|Taking|Selling_x|Taking_x", 0},
        {1, "Take order|Ship", "Selling|Taking|Selling|Taking", 0},
        {3, "Take order|Ship|Take order|Ship", "Selling|Taking|Selling_x|Taking_x", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.option);
        TearDown();
        SetUp();
        info->merge_mode = row.option;
        run();
        // The first run's info is replaced, so the codes and conflicts checked below are those of
        // the second run. The option has to be set again on the new one.
        reset_info();
        info->merge_mode = row.option;
        run();
        EXPECT_TRUE(codes().empty()) << first_text();
        EXPECT_EQ(pool_names(target->uob_pool()), row.processes);
        std::string flows;
        auto list = target->list_all_process_flows();
        for (int i = 0; i < list->count(); ++i) {
            flows += (flows.empty() ? "" : "|") + list->item_at(i)->name();
        }
        EXPECT_EQ(flows, row.flows);
        // Under "display conflicts" the processes, the object, the state and the fact; the
        // constraint is reached first through its state, and found there by name.
        EXPECT_EQ(info->incoming_conflicts().count(), row.conflicts);
        // The object state diagrams double in the same way, from one to two, whatever the option.
        EXPECT_EQ(target->list_all_ostns()->count(), 2);
        info->incoming_conflicts().clear();
        info->existing_conflicts.clear();
    }
}

TEST_F(Db_Import, reference_numbers_follow_the_id_option) {
    // Keeps the stored numbers: "Take order" has 7 here, while the clean import with its default
    // setting gives it 1.
    info->id_conflict_mode = Qx3_Import_Info::id_keep_and_show;
    run();
    EXPECT_EQ(item_named<Qx3_UOB>(target->uob_pool(), "Take order")->uob_number(), 7);
    EXPECT_EQ(item_named<Qx3_UOB>(target->uob_pool(), "Ship")->uob_number(), 8);
    // The project had no process: the counter rises to the highest number read.
    EXPECT_EQ(target->uob_counter(), 8);
}

TEST_F(Db_Import, stop_during_the_scenarios_keeps_pools_and_diagrams_and_reads_nothing_more) {
    Stopping_Status stopping;
    // The stop is asked for at the first count of the scenario step, yet both scenarios are
    // expected below, so that step's diagrams are kept. The object state diagrams and the
    // project's own fields come later and are not read.
    stopping.stop_during = "Scenario List";
    stopping.stop_at_count = 1;
    run(stopping);
    EXPECT_EQ(pool_names(target->uob_pool()), "Take order|Ship");
    EXPECT_EQ(target->list_all_process_flows()->count(), 2);
    EXPECT_EQ(target->list_all_ostns()->count(), 0);
    EXPECT_NE(target->name(), "Shop");
    EXPECT_EQ(stopping.operations.back(), "Scenario List");
}

TEST_F(Db_Import, a_bad_database_ends_as_a_stopped_read_with_its_message) {
    struct Row {
        const char* name;
        const char* damage;
        std::vector<int> codes;
        int flows;
    };
    // The scenario count shows how far each import got. Without the OSTN_Diagram table both
    // scenarios are already in, while a wrong project type stops it before any diagram. The update
    // to 'x1' has no condition and hits both scenario rows, so code 13 appears twice.
    const Row rows[] = {
        {"another project type", "UPDATE Project SET Qx_Format = 1", {19}, 0},
        {"no project row", "DELETE FROM Project", {15, 19}, 0},
        {"a missing table", "DROP TABLE OSTN_Diagram", {0}, 2},
        {"a table short of columns",
         "CREATE TABLE T AS SELECT Scen_ID, Scen_Name FROM Scenario_Diagram; DROP TABLE "
         "Scenario_Diagram; ALTER TABLE T RENAME TO Scenario_Diagram",
         {0},
         0},
        {"a key that is no number", "UPDATE Scenario_Diagram SET Qx_Comp_Hex = 'x1'", {13, 13}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        // The damage is done to the stored project after it is set up and before it is read. One
        // text may hold several statements, as the row that rebuilds Scenario_Diagram with two
        // columns does.
        sql(row.damage);
        run();
        EXPECT_EQ(codes(), row.codes) << first_text();
        EXPECT_EQ(target->list_all_process_flows()->count(), row.flows);
    }
}

TEST_F(Db_Import, diagram_rows_name_number_and_check_their_texts) {
    Qx_Ref<Qx3_Process_Flow> old = target->create_process_flow("Selling");
    // Without a parent use the existing "Selling" is a top-level scenario, so it counts in the
    // numbering checked below and holds number 1.
    old->set_parent_uob_use(nullptr);
    old.reset();
    // At 30721 characters the purpose is too long to be taken: the import reports code 8 and
    // leaves the purpose empty, but still reads the scenario.
    sql("UPDATE Scenario_Diagram SET Purpose = '" + std::string(30721, 'p') +
        "' WHERE Qx_Comp_Hex = '101'");
    // Copied after the update, so the second row has the long purpose too. Code 8 is nevertheless
    // expected once, which shows that the second row with key 101 is passed over.
    sql("INSERT INTO Scenario_Diagram SELECT * FROM Scenario_Diagram WHERE Qx_Comp_Hex = '101'");
    sql("INSERT INTO Scenario_Diagram VALUES ('3', 'selling', NULL, NULL, NULL, 'working', '1', "
        "NULL, NULL, NULL, NULL, '104', 'Shop', 1)");
    // A key of 0 is refused with code 13, the code that a key of letters also gets, and "Zero"
    // does not appear among the scenarios.
    sql("INSERT INTO Scenario_Diagram VALUES ('4', 'Zero', NULL, NULL, NULL, NULL, NULL, NULL, "
        "NULL, NULL, NULL, '0', 'Shop', 1)");
    info->merge_mode = 0;
    run();
    // The long text and the key 0; the doubled row is read once.
    EXPECT_EQ(codes(), (std::vector<int>{8, 13}));
    auto flows = target->list_all_process_flows();
    std::string names;
    std::string numbers;
    for (int i = 0; i < flows->count(); ++i) {
        names += (names.empty() ? "" : "|") + flows->item_at(i)->name();
        numbers += std::to_string(flows->item_at(i)->number());
    }
    // Top-level scenarios take the open project's next numbers; a name that differs in letter
    // case is no conflict.
    EXPECT_EQ(names, "Selling|Selling_x|Taking|selling");
    // One digit for each scenario in the order of the names: the existing Selling has 1, Selling_x
    // gets 2, the decomposition Taking has 0, and selling gets 3.
    EXPECT_EQ(numbers, "1203");
    EXPECT_EQ(glossary_text(*target, flows->item_at(1)->purpose_id()), "");
    EXPECT_EQ(flows->item_at(3)->review_status(), 0);
    // Object state diagrams are numbered on their own; the three numbered scenarios do not move
    // this one past 1.
    EXPECT_EQ(target->list_all_ostns()->item_at(0)->number(), 1);
}

// --- pool details

TEST_F(Db_Import, state_constraints_go_to_the_list_named_exactly) {
    sql("INSERT INTO Kalvex_Element VALUES "
        "('52','','','Constraint','','','Staffed',NULL,'Shop',1)");
    sql("INSERT INTO Kalvex_Element VALUES ('53','','','Constraint','','','Closed',NULL,'Shop',1)");
    sql("INSERT INTO Kalvex_Element VALUES ('54','','','Constraint','','','Lower',NULL,'Shop',1)");
    sql("INSERT INTO OS_Constraint VALUES ('State Constraints','31','Shop',1,'52','Shop',1)");
    sql("INSERT INTO OS_Constraint VALUES ('Exit Constraints','31','Shop',1,'53','Shop',1)");
    // Differs from the list's name only in letter case and so matches none of the three lists. The
    // entry list keeps just the constraint it had, and "Lower" is attached nowhere.
    sql("INSERT INTO OS_Constraint VALUES ('entry constraints','31','Shop',1,'54','Shop',1)");
    run();
    auto open = item_named<Qx3_State>(target->state_pool(), "Open");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->entry_constraints()->count(), 1);
    ASSERT_EQ(open->state_constraints()->count(), 1);
    EXPECT_EQ(open->state_constraints()->item_at(0)->name(), "Staffed");
    ASSERT_EQ(open->exit_constraints()->count(), 1);
    EXPECT_EQ(open->exit_constraints()->item_at(0)->name(), "Closed");
}

// Each element's rows are its own, in the order they are stored, however the rows of other
// keys, versions and look-alike keys lie between them.
TEST_F(Db_Import, an_element_gets_its_own_rows_in_stored_order) {
    // The fixture's own descriptions go first, so that the texts compared below come from these
    // rows alone.
    sql("DELETE FROM Description");
    // Only three rows belong to key 11 of version 1 of "Shop": 'Takes ', 'the ' and 'order'. The
    // others differ in version, in project name, or in a key that merely looks alike, such as
    // '011' or '11 ' with a blank. Comparing keys as numbers would let those two in.
    for (const char* row :
         {"'Takes ', '11', 'Shop', 1", "'Ships', '12', 'Shop', 1", "'older', '11', 'Shop', 2",
          "'padded', '011', 'Shop', 1", "'spaced', '11 ', 'Shop', 1", "'the ', '11', 'Shop', 1",
          "'other', '11', 'Shops', 1", "'order', '11', 'Shop', 1"}) {
        sql(std::string("INSERT INTO Description VALUES (") + row + ")");
    }
    run();
    EXPECT_TRUE(codes().empty()) << first_text();
    auto take = item_named<Qx3_UOB>(target->uob_pool(), "Take order");
    auto ship = item_named<Qx3_UOB>(target->uob_pool(), "Ship");
    ASSERT_TRUE(take && ship);
    // The pieces are joined with nothing between them, so the blanks stored at their ends make the
    // words: 'Takes ' + 'the ' + 'order'.
    EXPECT_EQ(description_of(*take), "Takes the order");
    EXPECT_EQ(description_of(*ship), "Ships");
}

TEST_F(Db_Import, the_description_merge_follows_the_option_and_the_kind) {
    struct Row {
        std::int32_t option;
        bool note;
        const char* result;
    };
    // Only option 0 treats the two kinds differently: a fact's text is replaced, and a note's is
    // extended. Option 1 extends both and option 3 replaces both.
    const Row rows[] = {
        {0, false, "new"},       {0, true, "old\r\nnew"}, {1, false, "old\r\nnew"},
        {1, true, "old\r\nnew"}, {3, false, "new"},       {3, true, "new"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.option) + (row.note ? " note" : " fact"));
        info->merge_mode = row.option;
        Qx_Ref<Qx_Pool_Item> item;
        if (row.note) {
            item = target->create_note("N");
        } else {
            item = target->create_fact("F");
        }
        item->description()->replace_text("old");
        // Calls the merge directly, without a full import, so the item's kind and the option are
        // all that vary.
        with_reader([&](Qx3_ODBC_Import_Qx3& reader) {
            reader.merge_description(*item, "new");
            // An empty incoming text must change nothing. The result is compared after this second
            // call, so a cleared text or an added line break would show.
            reader.merge_description(*item, "");
        });
        EXPECT_EQ(description_of(*item), row.result);
    }
}

// --- the same reader against the PostgreSQL test server

bool in_ci() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && std::string(ci) == "true";
}

TEST_F(Db_Import, a_postgresql_repository_gives_the_same_project) {
    const odbc_test::Pg_Server server = odbc_test::pg_server();
    if (server.host.empty()) {
        if (in_ci()) {
            // FAIL returns from the test at once, so in CI a missing server is a failure and the
            // skip below is reached only elsewhere.
            FAIL() << "no PostgreSQL test server (tests/support/pg_test_server) in CI";
        }
        GTEST_SKIP() << "no PostgreSQL test server runs";
    }
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Import Admin", server));
    // The process id keeps two runs on one server from dropping each other's database. The DROP
    // clears a leftover from an earlier process that had the same id.
    const std::string name = "kx_import_" + std::to_string(::getpid());
    {
        ODBC_Class admin("Kx Pg Import Admin", toolkit);
        ASSERT_EQ(admin.connected(), 1);
        ASSERT_EQ(admin.execute("DROP DATABASE IF EXISTS " + name), 1);
        ASSERT_EQ(admin.execute("CREATE DATABASE " + name), 1);
    }
    odbc_test::Pg_Server repository = server;
    repository.database = name;
    ASSERT_TRUE(odbc_test::add_pg_source("Kx Pg Import", repository));
    {
        // The tables must exist before the rows of shop.sql go in. The block closes this
        // connection before run() opens the source for reading.
        ODBC_Class schema("Kx Pg Import", toolkit);
        ASSERT_EQ(schema.connected(), 1);
        for (const std::string& statement : schema_statements()) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
        for (const std::string& statement : fixture_statements("shop.sql")) {
            ASSERT_EQ(schema.execute(statement), 1) << statement;
        }
    }
    Stopping_Status pg_status;
    run(pg_status, "Kx Pg Import");
    EXPECT_TRUE(codes().empty()) << first_text();
    // The PostgreSQL result is moved aside and kept for the comparison. That leaves target empty,
    // so it must get a new project before the next run.
    auto from_pg = std::move(target);
    target = empty_project();
    reset_info();
    // Without arguments the run reads the fixture's own source, which holds the same stored
    // project.
    run();
    EXPECT_TRUE(codes().empty()) << first_text();
    EXPECT_EQ(pool_names(from_pg->uob_pool()), pool_names(target->uob_pool()));
    EXPECT_EQ(pool_names(from_pg->object_pool()), pool_names(target->object_pool()));
    EXPECT_EQ(pool_names(from_pg->state_pool()), pool_names(target->state_pool()));
    // These are checked against fixed values, not only against the other import, so two results
    // that are wrong in the same way do not pass.
    EXPECT_EQ(from_pg->list_all_process_flows()->count(), 2);
    EXPECT_EQ(from_pg->list_all_ostns()->count(), 1);
    EXPECT_EQ(from_pg->name(), "Shop");
    EXPECT_EQ(description_of(*item_named<Qx3_UOB>(from_pg->uob_pool(), "Take order")),
              "Takes the order");
}

} // namespace

namespace {

// Used where the pool order may differ between the two projects: the names are sorted first, so
// only the set of items and their repetitions count.
std::string sorted_pool_names(Qx_Pool& pool) {
    std::vector<std::string> names;
    auto items = pool.make_item_list(false, nullptr);
    for (Qx_List_Iterator it(*items); !it.at_end(); it.next_item()) {
        names.push_back(static_cast<Qx_Pool_Item*>(it.current_item())->name());
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for (const std::string& name : names) {
        out += name + "|";
    }
    return out;
}

// The example model written by the database export and read back into an empty project.
TEST_F(Db_Import, the_example_model_comes_back_from_its_export) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    std::ifstream text(std::string(folder == nullptr ? "" : folder) +
                           "/../../examples/Order_Handling.txt",
                       std::ios::binary);
    // Fatal, because without the example there is no model to compare. This is also where an unset
    // fixture folder normally ends the test.
    ASSERT_TRUE(text);
    auto source = empty_project();
    {
        Qx_Job_Status reading;
        Qx3_Import_Info session;
        Qx3_Import_Qx3 reader(*source, text, reading, session);
        (void)reader.run();
        // The source must be read without a single message. Otherwise both sides could agree on a
        // model that was already incomplete before the export.
        ASSERT_EQ(session.messages.count(), 0);
    }
    // Removes the fixture's stored project row, so the export below supplies the one that is read
    // back.
    sql("DELETE FROM Project");
    Stopping_Status writing;
    // The export returns a value only when something went wrong, so an empty result is success. It
    // writes to the fixture's source, the one run() reads from.
    ASSERT_FALSE(export_project(*source, dsn, 1, writing, toolkit).has_value());
    // The import looks its project up by this text, so it has to name the exported project instead
    // of the fixture's.
    info->texts[Qx_ODBC_Tables::project_name_text] = source->name();
    run();
    EXPECT_TRUE(codes().empty()) << ::testing::PrintToString(codes()) << " " << first_text();
    EXPECT_EQ(sorted_pool_names(target->uob_pool()), sorted_pool_names(source->uob_pool()));
    EXPECT_EQ(sorted_pool_names(target->object_pool()), sorted_pool_names(source->object_pool()));
    EXPECT_EQ(sorted_pool_names(target->state_pool()), sorted_pool_names(source->state_pool()));
    EXPECT_EQ(sorted_pool_names(target->fact_pool()), sorted_pool_names(source->fact_pool()));
    // Diagrams are compared by number only, while the items of four pools above are compared by
    // name.
    EXPECT_EQ(target->list_all_process_flows()->count(), source->list_all_process_flows()->count());
    EXPECT_EQ(target->list_all_ostns()->count(), source->list_all_ostns()->count());
    EXPECT_EQ(target->name(), source->name());
}

} // namespace
