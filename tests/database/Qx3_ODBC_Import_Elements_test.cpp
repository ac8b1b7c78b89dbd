// The element readers of the database import on small stored projects: what a clean set of
// rows gives, and each rejection with its one message while the other rows still come in.
#include "database/Qx3_ODBC_Import_Qx3.h"

#include "Odbcstre/ODBC_Class.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Stored_Code.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Shop_Import_Fixture.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <set>

namespace {

// Id 0 stands for no glossary. That case, a glossary that cannot be loaded and an empty text all
// give an empty string, so a caller cannot tell them apart.
std::string text_of(Qx3_Project& project, std::uint32_t id) {
    Qx_Ref<Qx_Glossary> glossary = id == 0 ? nullptr : project.load_glossary(id);
    return glossary ? glossary->text() : std::string();
}

// Turns a list into counted references that keep its items whatever becomes of the list. Each item
// gets a reference of its own, which adopt takes over without adding another. The cast is
// unchecked, so T must be the type the list really holds.
template <class T> std::vector<Qx_Ref<T>> held(const Qx_List& list) {
    std::vector<Qx_Ref<T>> out;
    for (int i = 0; i < list.count(); ++i) {
        auto* item = static_cast<T*>(list.item_at(i));
        item->add_reference();
        out.push_back(Qx_Ref<T>::adopt(item));
    }
    return out;
}

// The shop project and its elements in a fresh SQLite copy of the template.
class Element_Import : public ::testing::Test {
protected:
    // Builds the whole starting state: database, data source, target project and import info.
    // googletest calls it before each test, and the rejection test also calls it directly to start
    // each case afresh.
    void SetUp() override {
        // Counts across the tests of one run, so each set-up gets its own data source name and
        // file, such as "Kx Element Import 2" with elements2.db.
        static int made = 0;
        dsn = "Kx Element Import " + std::to_string(++made);
        database = scratch.file("elements" + std::to_string(made) + ".db");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        for (const char* file : {"shop.sql", "elements.sql"}) {
            const auto statements = fixture_statements(file);
            // Without this check a missing or empty fixture would show up only later, as elements
            // lacking from the import.
            ASSERT_FALSE(statements.empty()) << file;
            for (const std::string& statement : statements) {
                sql(statement);
            }
        }
        Qx_Status code = Qx_Status::no_error;
        target = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), code);
        ASSERT_EQ(code, Qx_Status::no_error);
        info = std::make_unique<Qx3_Import_Info>();
        // These two texts name the stored project to read. They match the 'Shop' and 1 that go
        // with the keys in the rows the tests insert.
        info->texts[Qx_ODBC_Tables::project_name_text] = "Shop";
        info->texts[Qx_ODBC_Tables::project_version_text] = "1";
    }
    // SetUp replaces the target before the info, so when it is called a second time the old info
    // would outlive the project it was used with. Dropping the info here keeps the order right.
    void TearDown() override { info.reset(); }

    // Opens and closes its own connection for each statement, so nothing is left open when the
    // import connects. A rejected statement is reported with its text and the test goes on.
    void sql(const std::string& statement) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db) << " in " << statement;
        sqlite3_close(db);
    }

    // Runs one import with the settings in info at that moment, so a test must change info or the
    // rows beforehand. The connection lasts only for this call; results stay in the target project
    // and the messages in info.
    void run() {
        ODBC_Class connection(dsn.c_str(), toolkit);
        ASSERT_NE(connection.connected(), 0);
        odbcstream stream(connection);
        Qx3_ODBC_Import_Qx3 reader(*target, stream, status, *info);
        reader.import_own_schema();
    }

    // Gives the message codes in the order of the message list, repeats included, so a test can
    // check both how many messages came and their sequence.
    std::vector<int> codes() const {
        std::vector<int> out;
        for (auto* node = info->messages.head(); node != nullptr; node = node->next) {
            out.push_back(node->item->code());
        }
        return out;
    }

    // Returns the first flow of that name, or an empty reference when there is none; check it
    // before use.
    Qx_Ref<Qx3_Process_Flow> flow_named(const std::string& name) {
        auto flows = target->list_all_process_flows();
        for (auto& flow : held<Qx3_Process_Flow>(*flows)) {
            if (flow->name() == name) {
                return flow;
            }
        }
        return {};
    }

    // Declared first and so destroyed last: the settings that point into this directory go before
    // it does.
    Scratch_Dir scratch;
    std::unique_ptr<Scoped_Env> settings;
    std::string dsn;
    std::string database;
    std::unique_ptr<Qx3_Project> target;
    std::unique_ptr<Qx3_Import_Info> info;
    // SetUp does not remake the status or the toolkit, so the cases of the rejection test share
    // one of each.
    Stopping_Status status;
    Recording_Toolkit toolkit;
};

TEST_F(Element_Import, clean_rows_give_uses_junctions_links_referents_elaborations_and_lanes) {
    run();
    // The rejection cases build on this: since the clean rows give no message, each code found
    // there comes from the rows that case adds or deletes.
    EXPECT_TRUE(codes().empty()) << ::testing::PrintToString(codes());
    auto selling = flow_named("Selling");
    auto taking = flow_named("Taking");
    ASSERT_TRUE(selling);
    ASSERT_TRUE(taking);

    auto uses = held<Qx3_Uob_Use>(*selling->uob_uses());
    ASSERT_EQ(uses.size(), 2U);
    // Newest first: the use of Ship, then the use of Take order.
    Qx3_Uob_Use& take = *uses[1];
    Qx3_Uob_Use& ship = *uses[0];
    // A use's number is its stored Element_ID.
    EXPECT_EQ(take.number(), 5);
    EXPECT_EQ(ship.number(), 2);
    Qx_Ref<Qx_Glossary> description = take.find_description();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), "Use's text; --");
    // The decomposition joins the two flows: Taking hangs below the use of Take order in Selling.
    EXPECT_EQ(taking->parent_use_id(), take.id());
    EXPECT_EQ(taking->number(), 1);

    auto junctions = held<Qx3_Junction>(*selling->junctions());
    ASSERT_EQ(junctions.size(), 1U);
    EXPECT_EQ(junctions[0]->fan(), Qx3_Junction::fan_out);
    EXPECT_EQ(junctions[0]->type(), Qx3_Junction_Type::sync_or);
    // A plug value outside the known modes is kept as it came.
    EXPECT_EQ(stored_code(junctions[0]->plug_decomposition()), 4);
    EXPECT_EQ(junctions[0]->number(), 1);

    auto links = held<Qx3_PF_Link>(*selling->pf_links());
    ASSERT_EQ(links.size(), 2U);
    // Keyed by origin because link order does not matter here. The clean rows make the chain Take
    // order, junction, Ship, so the two origins differ. The plain pointers stay good while the
    // links vector holds its references.
    std::map<std::uint32_t, Qx3_PF_Link*> by_origin;
    for (auto& link : links) {
        by_origin[link->origin_id()] = link.get();
    }
    // Checked before the lookup, because operator[] on a missing key would insert a null pointer
    // and the next line would follow it.
    ASSERT_EQ(by_origin.count(take.id()), 1U);
    EXPECT_EQ(by_origin[take.id()]->destination_id(), junctions[0]->id());
    EXPECT_EQ(by_origin[take.id()]->link_type(), Qx3_Link_Type::precedence);
    ASSERT_EQ(by_origin.count(junctions[0]->id()), 1U);
    Qx3_PF_Link& object_flow = *by_origin[junctions[0]->id()];
    EXPECT_EQ(object_flow.destination_id(), ship.id());
    EXPECT_EQ(object_flow.link_type(), Qx3_Link_Type::object_flow);
    EXPECT_EQ(text_of(*target, object_flow.glossary_id()), "Link's note");

    auto referents = held<Qx3_Referent>(*target->list_referents());
    ASSERT_EQ(referents.size(), 1U);
    EXPECT_EQ(referents[0]->referent_type(), 2);
    EXPECT_EQ(referents[0]->attached_element_id(), ship.id());
    // The referent is attached to a use but refers to the process itself, so the id is loaded as a
    // general component and its type checked.
    Qx_Ref<Qx_Component> referenced = target->load_component(referents[0]->referenced_element_id());
    ASSERT_TRUE(referenced);
    EXPECT_TRUE(referenced->is_a(Qx3_UOB::type_name));

    Qx_Ref<Qx3_Elab> elaboration = take.elaboration();
    ASSERT_TRUE(elaboration);
    auto object_uses = held<Qx3_Object_Use>(*elaboration->object_uses());
    ASSERT_EQ(object_uses.size(), 1U);
    auto attached = object_uses[0]->attachment_lines(false);
    // The result is a pointer that may be null, so it is checked before the count is read.
    ASSERT_NE(attached, nullptr);
    ASSERT_EQ(attached->count(), 1);
    EXPECT_EQ(*attached->item_at(0), "/srv/order.pdf");
    EXPECT_EQ(elaboration->facts()->count(), 1);
    EXPECT_EQ(elaboration->constraints()->count(), 1);

    auto state_uses = target->list_state_uses();
    EXPECT_EQ(state_uses->count(), 1);

    auto lanes = selling->swim_lanes();
    ASSERT_EQ(lanes->count(), 2);
    const Qx3_Swim_Lane& front = *lanes->item_at(0);
    EXPECT_TRUE(front.enabled);
    EXPECT_EQ(front.label, "Front's");
    EXPECT_EQ(front.lane_height, 3);
    EXPECT_EQ(front.line_info.style, 1);
    EXPECT_EQ(front.line_info.color, (Qx_Color{44, 2, 1}));
    EXPECT_EQ(front.font_info.face, "Arial");
    EXPECT_EQ(front.font_info.size, 9);
    EXPECT_EQ(front.font_info.color, (Qx_Color{4, 5, 6}));
    // Only "Yes" enables; any other style word is dashed.
    const Qx3_Swim_Lane& second = *lanes->item_at(1);
    EXPECT_FALSE(second.enabled);
    EXPECT_EQ(second.line_info.style, 2);
    EXPECT_EQ(second.lane_height, 7);
    // Vertical lanes are kept in a list of their own and are not part of the two counted above.
    auto vertical = selling->vert_swim_lanes();
    ASSERT_EQ(vertical->count(), 1);
    EXPECT_TRUE(vertical->item_at(0)->is_vertical);
    EXPECT_EQ(vertical->item_at(0)->label, "Day");
    EXPECT_EQ(taking->swim_lanes()->count(), 0);
}

// One defect and what the import must leave behind. The rows are SQL statements run on top of the
// clean rows, and the counts are totals after the import, not differences: the clean rows alone
// give 2 links, 1 referent and 3 uses.
struct Rejection {
    const char* name;
    std::vector<std::string> rows;
    // Compared in message order: the case with a junction and a link of key 0 expects 13 for the
    // junction and then 16 for the link.
    std::vector<int> codes;
    int links;     // process-flow links made in all
    int referents; // referents made in all
    int uses;      // process uses made in all
};

// Each defect added to the clean rows: its message once, the clean rows still in.
TEST_F(Element_Import, each_rejected_row_gives_its_message_once_and_the_rest_comes_in) {
    // Keys 201 and 202 are Selling's two uses, joined through junction 301, and 203 is the use in
    // the other flow; hence 202 with 203 spans two diagrams. A message does not always mean a lost
    // element: in the cases with code 104 or 105 the referent count rises to 2, and in the 105
    // case the added link is kept as well, giving 3.
    const Rejection rows[] = {
        {"link ends in two diagrams",
         {"INSERT INTO Link VALUES ('Precedence','403','Shop',1,'202','Shop',1,'203','Shop',1)"},
         {16},
         2,
         1,
         3},
        {"a repeated link key",
         {"INSERT INTO Link VALUES ('Precedence','401','Shop',1,'202','Shop',1,'201','Shop',1)"},
         {17},
         2,
         1,
         3},
        {"a link the rules refuse (it is there already)",
         {"INSERT INTO Link VALUES ('Precedence','404','Shop',1,'201','Shop',1,'301','Shop',1)"},
         {108},
         2,
         1,
         3},
        {"a link that would close a cycle",
         {"INSERT INTO Link VALUES ('Precedence','404','Shop',1,'202','Shop',1,'201','Shop',1)"},
         {108},
         2,
         1,
         3},
        {"an OSTN for a process use",
         {"INSERT INTO Process_Use VALUES (3,'0','204','Shop',1,'12','Shop',1,'102','Shop',1)"},
         {15},
         2,
         1,
         3},
        {"a use of no known process",
         {"INSERT INTO Process_Use VALUES (3,'0','204','Shop',1,'19','Shop',1,'101','Shop',1)"},
         {15},
         2,
         1,
         3},
        {"a missing referenced row",
         {"INSERT INTO Ref_In_Scenario VALUES ('602','Shop',1,'101','Shop',1)",
          "INSERT INTO Referent VALUES ('602','Shop',1,'Informational')"},
         {104},
         2,
         2,
         3},
        {"a doubled referenced row",
         {"INSERT INTO Ref_In_Scenario VALUES ('602','Shop',1,'101','Shop',1)",
          "INSERT INTO Referenced_Kalvex_Element VALUES ('11','Shop',1,'602','Shop',1)",
          "INSERT INTO Referenced_Kalvex_Element VALUES ('12','Shop',1,'602','Shop',1)"},
         {104},
         2,
         2,
         3},
        {"a referent with links when attached",
         {"INSERT INTO Ref_In_Scenario VALUES ('603','Shop',1,'101','Shop',1)",
          "INSERT INTO Referenced_Kalvex_Element VALUES ('11','Shop',1,'603','Shop',1)",
          "INSERT INTO Referent VALUES ('603','Shop',1,'Call and Wait')",
          "INSERT INTO Ref_atch_to_Junction VALUES ('603','Shop',1,'301','Shop',1)",
          "INSERT INTO Link VALUES ('Precedence','405','Shop',1,'603','Shop',1,'201','Shop',1)"},
         {105},
         3,
         2,
         3},
        {"a repeated referent key",
         {"INSERT INTO Ref_In_Scenario VALUES ('601','Shop',1,'101','Shop',1)"},
         {17},
         2,
         1,
         3},
        // Paired with key 0, the junction would be found by a link end that names nothing.
        {"a junction of key 0 and a link from key 0",
         {"INSERT INTO Junction VALUES (NULL,'Fan In','0','AND',NULL,'ASYNCHRONOUS','0','Shop',1,"
          "'101','Shop',1)",
          "INSERT INTO Link VALUES ('Precedence','407','Shop',1,'0','Shop',1,'201','Shop',1)"},
         {13, 16},
         2,
         1,
         3},
        {"a use of key 0",
         {"INSERT INTO Process_Use VALUES (3,'0','','Shop',1,'12','Shop',1,'101','Shop',1)"},
         {13},
         2,
         1,
         3},
        {"a use key that is no number",
         {"INSERT INTO Process_Use VALUES (3,'0','x7','Shop',1,'12','Shop',1,'101','Shop',1)"},
         {13},
         2,
         1,
         3},
        {"a use without its element row keeps its creation number",
         {"DELETE FROM Kalvex_Element WHERE Qx_Component_Hexaity = '203'"},
         {15},
         2,
         1,
         3},
    };
    for (const Rejection& row : rows) {
        SCOPED_TRACE(row.name);
        // googletest has already run SetUp once; that state is thrown away so the first case
        // starts like the others. A fresh database per case also lets two cases both use link key
        // 404.
        TearDown();
        SetUp();
        for (const std::string& statement : row.rows) {
            sql(statement);
        }
        run();
        // The whole list is compared, so a message given twice or an unexpected extra one fails
        // the case.
        EXPECT_EQ(codes(), row.codes);
        EXPECT_EQ(target->list_pf_links()->count(), row.links);
        EXPECT_EQ(target->list_referents()->count(), row.referents);
        EXPECT_EQ(target->list_uob_uses()->count(), row.uses);
        // The same in each case: even the added junction of key 0 leaves only the clean one.
        EXPECT_EQ(target->list_junctions()->count(), 1);
        EXPECT_EQ(target->list_state_uses()->count(), 1);
    }
}

// Under "Combine Incoming With Current" a use keeps the number its process's use counter gave.
TEST_F(Element_Import, combining_keeps_the_numbers_the_uses_were_made_with) {
    // Must be set before the run, which hands info to the reader.
    info->merge_mode = Qx_Import_Info::merge_combine;
    run();
    EXPECT_TRUE(codes().empty()) << ::testing::PrintToString(codes());
    // A multiset because numbers repeat between processes: both have a use numbered 1, and a plain
    // set would hide one of them. Without combining, the uses in Selling carry their stored
    // numbers 5 and 2 instead.
    std::multiset<std::int32_t> numbers;
    auto uses = target->list_uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        numbers.insert(static_cast<Qx3_Uob_Use*>(uses->item_at(i))->number());
    }
    // Take order's one use, and Ship's two.
    EXPECT_EQ(numbers, (std::multiset<std::int32_t>{1, 1, 2}));
}

// A decomposition row that names a diagram of the other kind is passed over without a word.
TEST_F(Element_Import, a_decomposition_of_the_other_kind_is_passed_over) {
    // Key 102 is the OSTN, named here in the table for child flows; the next statement does the
    // reverse and names flow 103, Taking, in the table for child OSTNs.
    sql("INSERT INTO Child_PFD VALUES ('2','102','Shop',1,'102','Shop',1,'202','Shop',1)");
    sql("INSERT INTO OSTN_Child_Diagram VALUES ('1','103','Shop',1,'501','Shop',1,'103','Shop',1)");
    run();
    EXPECT_TRUE(codes().empty()) << ::testing::PrintToString(codes());
    auto ostns = target->list_all_ostns();
    ASSERT_EQ(ostns->count(), 1);
    // Zero means no parent use: the misplaced row did not attach the OSTN to anything.
    EXPECT_EQ(ostns->item_at(0)->parent_use_id(), 0U);
    auto taking = flow_named("Taking");
    ASSERT_TRUE(taking);
    // Taking must still hang below the use numbered 5, the parent the clean rows gave it.
    Qx_Ref<Qx3_Uob_Use> parent = target->load_uob_use(taking->parent_use_id());
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->number(), 5);
}

// A Goto to a process leads to its use in the referent's flow, made when missing; in an OSTN
// it becomes a Call and Wait to the process.
TEST_F(Element_Import, a_goto_to_a_process_is_turned_to_its_use_or_to_call_and_wait) {
    // Written in lower case on purpose of the check below: this referent must still come in as
    // type 1, like the words spelled 'Goto'.
    sql("UPDATE Referent SET Ref_Type = 'goto' WHERE Qx_Component_Hexaity = '601'");
    sql("INSERT INTO Ref_In_Scenario VALUES ('602','Shop',1,'103','Shop',1)");
    sql("INSERT INTO Referenced_Kalvex_Element VALUES ('11','Shop',1,'602','Shop',1)");
    sql("INSERT INTO Referent VALUES ('602','Shop',1,'Goto')");
    // Referent 603 sits in the OSTN, which holds no process uses to lead to, so this is the row
    // that must change its type.
    sql("INSERT INTO Ref_In_OSTN VALUES ('603','Shop',1,'102','Shop',1)");
    sql("INSERT INTO Referenced_Kalvex_Element VALUES ('12','Shop',1,'603','Shop',1)");
    sql("INSERT INTO Referent VALUES ('603','Shop',1,'Goto')");
    run();
    // The Goto stays unattached without a word.
    EXPECT_TRUE(codes().empty()) << ::testing::PrintToString(codes());
    auto selling = flow_named("Selling");
    auto taking = flow_named("Taking");
    // Works because each diagram holds one referent; the size check of 3 shows that none replaced
    // another.
    std::map<std::uint32_t, Qx_Ref<Qx3_Referent>> by_diagram;
    for (auto& referent : held<Qx3_Referent>(*target->list_referents())) {
        by_diagram[referent->diagram_id()] = referent;
    }
    ASSERT_EQ(by_diagram.size(), 3U);
    auto in_selling = by_diagram[selling->id()];
    EXPECT_EQ(in_selling->referent_type(), 1);
    // The clean import attaches this same referent to the use of Ship; as a Goto it has no
    // attachment, shown by id 0.
    EXPECT_EQ(in_selling->attached_element_id(), 0U);
    Qx_Ref<Qx3_Uob_Use> use = target->load_uob_use(in_selling->referenced_element_id());
    ASSERT_TRUE(use);
    EXPECT_EQ(use->diagram_id(), selling->id());
    // Taking held no use of Take order: one is made there.
    auto in_taking = by_diagram[taking->id()];
    Qx_Ref<Qx3_Uob_Use> made = target->load_uob_use(in_taking->referenced_element_id());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->diagram_id(), taking->id());
    // Its one stored use plus the one made for the Goto.
    EXPECT_EQ(taking->uob_uses()->count(), 2);
    auto ostns = target->list_all_ostns();
    auto in_ostn = by_diagram[ostns->item_at(0)->id()];
    // Type 2 is Call and Wait. Its reference stays on the process itself, where the two flows'
    // referents were turned to a use.
    EXPECT_EQ(in_ostn->referent_type(), 2);
    Qx_Ref<Qx_Component> process = target->load_component(in_ostn->referenced_element_id());
    ASSERT_TRUE(process);
    EXPECT_TRUE(process->is_a(Qx3_UOB::type_name));
}

// Two unknown words in one junction row: both messages, and the junction is still made as
// a fan-out Async. AND; a transition arc's type word is not looked at.
TEST_F(Element_Import, unknown_words_still_make_the_element) {
    // There is only one junction, so no WHERE is needed. The clean one is a synchronous OR, so the
    // type checked below can only come from the fallback; the fan is the same as before.
    sql("UPDATE Junction SET Junction_Fan_Type = 'Out', Junc_Logic_Type = 'NAND'");
    // A second state and its use give the arc another end besides state use 501, both in OSTN 102.
    sql("INSERT INTO Kalvex_Element VALUES ('32','','','State','','','Shut',NULL,'Shop',1)");
    sql("INSERT INTO Object_State_Use VALUES ('502','Shop',1,'32','Shop',1,'102','Shop',1)");
    sql("INSERT INTO Link VALUES ('Nonsense','408','Shop',1,'501','Shop',1,'502','Shop',1)");
    run();
    // One message for each unknown junction word, and none for the link type 'Nonsense'.
    EXPECT_EQ(codes(), (std::vector<int>{7, 7}));
    auto junctions = target->list_junctions();
    ASSERT_EQ(junctions->count(), 1);
    EXPECT_EQ(junctions->item_at(0)->fan(), Qx3_Junction::fan_out);
    EXPECT_EQ(junctions->item_at(0)->type(), Qx3_Junction_Type::async_and);
    // The arc is made in spite of its type word: a link between two state uses becomes a
    // transition arc.
    EXPECT_EQ(target->list_transition_arcs()->count(), 1);
}

} // namespace
