/*
 * Checks how simulation records for objects are split into two texts, one kept with the object and
 * one with each occurrence of it in a process use. The first tests work on records alone: they
 * write both parts, read them into a fresh record and probe odd input. The tests on the fixture
 * class then go through a project held in memory, where the factories choose a class by object
 * kind, read the object's text and lay the occurrence's text over it. They also cover the cache,
 * the project lists and the order by alias.
 */
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/Sim_Object_Fixture.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using sim_test::Symbols_Option;

// The project matters when the result is compared with text stored by write_to_project, because
// the test there expects the two to be equal only with the project passed in.
std::string object_part(const Sim_Object& record, Qx_Project* project = nullptr) {
    std::ostringstream out;
    record.write_object_part(out, project);
    return out.str();
}

std::string use_part(const Sim_Object& record) {
    std::ostringstream out;
    record.write_use_part(out);
    return out.str();
}

// Reads both parts into a fresh record of the same kind and compares the parts it writes; a
// copy of the record writes them as well.
void expect_round_trip(const Sim_Object& record, const std::function<Sim_Object*()>& make) {
    // Both parts are read into the same record before anything is compared, so the second read
    // must not reset what the first one brought in. The make function has to give the same class
    // as the record, since the class decides which keys are known.
    const std::unique_ptr<Sim_Object> again(make());
    sim_test::read_into(*again, object_part(record));
    sim_test::read_into(*again, use_part(record));
    EXPECT_EQ(object_part(*again), object_part(record)) << record.class_name();
    EXPECT_EQ(use_part(*again), use_part(record)) << record.class_name();
    const std::unique_ptr<Sim_Object> copy = record.copy_record();
    // A failed ASSERT leaves only this helper; the calling test goes on with its next record.
    ASSERT_NE(copy, nullptr);
    // The class name is compared as well, because a copy made as a base class could otherwise pass
    // when the parts it writes happen to agree.
    EXPECT_EQ(copy->class_name(), record.class_name());
    EXPECT_EQ(object_part(*copy), object_part(record)) << record.class_name();
    EXPECT_EQ(use_part(*copy), use_part(record)) << record.class_name();
}

TEST(Sim_Object_Texts, EveryKindReadsBackFromItsTwoParts) {
    const Symbols_Option on(true);
    Sim_Entity entity(nullptr);
    entity.set_alias("Door panel");
    entity.mode = Sim_Entity::passive;
    entity.arrival_time = "NegExp(5.0)";
    entity.cycle_time = "Normal(4.0, 1.0)";
    entity.labor_rule = "Crew#1 AND Drill#2";
    entity.lot_size = "4";
    entity.performance_metrics = 5;
    entity.group_number = -3;
    for (const char* name : {"Colour", "Weight"}) {
        auto* attribute = new Sim_Attribute;
        attribute->set_alias(name);
        attribute->attribute_type = Sim_Attribute::variable_attribute;
        attribute->value_type = Sim_Variable::string_value;
        attribute->initial_value = "red";
        attribute->set_value_to = std::string(name) + " at end";
        attribute->set_value_at = Sim_Attribute::at_end;
        entity.attributes.append(attribute);
    }
    expect_round_trip(entity, [] { return new Sim_Entity(nullptr); });
    // Attributes are numbered from zero in the use part, so with two of them "Index:  1" belongs
    // to the second, Weight.
    EXPECT_NE(use_part(entity).find("Index:  1\n"), std::string::npos);
    {
        // A copy owns its attributes: they stay when the original's go.
        const Sim_Entity copy(entity);
        // Taken before the original's list is emptied, so the later comparison has a text that the
        // clearing cannot touch.
        const std::string written = object_part(copy);
        entity.attributes.clear();
        EXPECT_EQ(copy.attributes.count(), 2);
        EXPECT_EQ(object_part(copy), written);
    }

    Sim_Dedicated location(nullptr);
    location.buffer_kind = Sim_Dedicated::shared_buffer;
    location.quantity = 3;
    location.batch_size = 2;
    location.capacity = 40;
    location.allow_setup = 1;
    location.allow_breakdown = 1;
    location.setup.mode = Sim_Setup_Struct::by_operations;
    location.setup.operations_before = 5;
    location.setup.labor_rule = "Fitter#1";
    location.breakdown.mode = Sim_Breakdown_Struct::available_time;
    location.breakdown.setup_after = 1;
    location.breakdown.setup_pct_left = "50.0";
    location.detail_cost = 0;
    location.cost = "12.5";
    location.exit_rule = Sim_Machine::exit_waste;
    // A second id of 0 is what "Output-Entity:  Default" reads as, while 9 names an entity, so
    // both forms of a pair go through the text.
    location.output_list.append(new Hex_Pair{70, 0});
    location.output_list.append(new Hex_Pair{71, 9});
    expect_round_trip(location, [] { return new Sim_Dedicated(nullptr); });

    Sim_Queue queue;
    queue.delay_mode = Sim_Queue::both_delays;
    queue.min_delay_time = "1.0";
    queue.max_delay_time = "9.0";
    queue.quantity = 0;
    queue.capacity = 25;
    queue.input_order = Sim_Queue::front;
    queue.output_order = Sim_Queue::rear;
    expect_round_trip(queue, [] { return new Sim_Queue; });

    Sim_Shared resource;
    resource.quantity = 0;
    resource.cost = "30";
    resource.detail_cost = 0;
    expect_round_trip(resource, [] { return new Sim_Shared; });

    Sim_Transport transport;
    transport.set_alias("Fork lift");
    expect_round_trip(transport, [] { return new Sim_Transport; });
    Sim_Logical logical;
    // A logical record has nothing to say about a single occurrence, so its use part is empty and
    // its object part is the whole text.
    EXPECT_EQ(use_part(logical), "");
    EXPECT_EQ(object_part(logical), sim_test::text_of(logical));
}

TEST(Sim_Object_Texts, EntityKeysAndAttributeBlocks) {
    Sim_Entity entity(nullptr);
    sim_test::read_into(entity,
                        "Sim_Entity\nMode:  passive\nArrival-Point:  (0):  x\n"
                        "Attribute-List\nAttribute\nAlias:  a b\nAttribute-Type:  Variable\n"
                        "Value-Type:  Real\nEnd  Attribute\nEnd  Attribute-List\n");
    EXPECT_EQ(entity.mode, Sim_Entity::passive);
    EXPECT_EQ(entity.arrival_point_id, 0u);
    ASSERT_EQ(entity.attributes.count(), 1);
    EXPECT_EQ(entity.attributes.item_at(0)->alias(), "a_b");
    // Use blocks past the list or without an index change nothing; none is added.
    sim_test::read_into(entity, "Attribute-Use-List\nAttribute\nSet-Value-To:  7\nIndex:  3\n"
                                "End  Attribute\nAttribute\nIndex:  0\nSet-Value-To:  5\n"
                                "End  Attribute\nEnd  Attribute-Use-List\n");
    // The list has one attribute, so only index 0 finds a target: the 7 sent to index 3 is dropped
    // and the 5 sent to index 0 arrives.
    EXPECT_EQ(entity.attributes.count(), 1);
    EXPECT_EQ(entity.attributes.item_at(0)->set_value_to, "5");
    // The entity is passive at this point, so the result shows that an unknown mode word sets
    // active and does not keep the old value. An attribute list block replaces the list, which is
    // why an empty block leaves no attributes.
    sim_test::read_into(entity, "Mode:  Pass\nAttribute-List\nEnd  Attribute-List\n");
    EXPECT_EQ(entity.mode, Sim_Entity::active);
    EXPECT_EQ(entity.attributes.count(), 0);

    // Spaces before the key, extra spaces before the value and a CR at the line's end do not get
    // into the result. The fallback of 8.0 is expected when the key is absent, when it has no
    // value, and for the line with a single space and no line end.
    const struct {
        const char* defaults;
        const char* cycle_time;
    } cases[] = {
        {"Default Process Time:  12.5\n", "12.5"},
        {"Other: 3\r\n  Default Process Time:   4\r\n", "4"},
        {"Default Process Time:\n", "8.0"},
        {"Default Process Time: 6", "8.0"},
        {"", "8.0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Sim_Entity::default_cycle_time(c.defaults), c.cycle_time) << c.defaults;
    }
}

TEST(Sim_Object_Texts, LocationQueueAndResourceEdges) {
    const Symbols_Option off(false);
    Sim_Dedicated location(nullptr);
    location.quantity = 4;
    // Here a quantity of 0 is passed over and the 4 set before stays, and the icon line does not
    // change the icon. The setup block is read even though setup is not allowed, so its time of 3
    // arrives. "Dest:  0" makes no pair, which leaves one in the output list.
    sim_test::read_into(location, "Sim_Widget\nIcon:  24\nEnd Sim_Widget\nQuantity:  0\n"
                                  "Buffer:  Dedicated\nAllow Setup:  No\nSetup\nSetup-Time:  3\n"
                                  "Mode:  Part-Chnage\nEnd  Setup\nOutput-List\nDest:  0  X\n"
                                  "Dest:  5  Output-Entity:  Default\nEnd  Output-List\n");
    EXPECT_EQ(location.quantity, 4);
    EXPECT_EQ(location.buffer_kind, Sim_Dedicated::dedicated_buffer);
    EXPECT_EQ(location.icon(), 1);
    EXPECT_EQ(location.setup.setup_time, "3");
    EXPECT_EQ(location.setup.mode, Sim_Setup_Struct::by_operations);
    ASSERT_EQ(location.output_list.count(), 1);
    EXPECT_EQ(location.output_list.item_at(0)->second_id, 0u);
    EXPECT_EQ(object_part(location).find("Sim_Setup_Struct"), std::string::npos);
    sim_test::read_into(location, "Buffer:  Non-Dedicated\n");
    EXPECT_EQ(location.buffer_kind, Sim_Dedicated::non_dedicated_buffer);

    Sim_Queue queue;
    // The number 7 does not survive the text: the record that reads it back ends with min_delay.
    queue.delay_mode = 7;
    Sim_Queue back;
    sim_test::read_into(back, object_part(queue));
    EXPECT_EQ(back.delay_mode, Sim_Queue::min_delay);

    Sim_Shared resource;
    // Unlike a location, a shared resource accepts a quantity of 0. The negative number that
    // follows leaves that 0 standing.
    sim_test::read_into(resource, "Quantity:  0\n");
    EXPECT_EQ(resource.quantity, 0);
    sim_test::read_into(resource, "Quantity:  -2\n");
    EXPECT_EQ(resource.quantity, 0);

    Sim_Breakdown_Struct breakdown;
    // With setup_after at 0 the percentage line is left out altogether. The labor rule, which was
    // never set, is written as None directly after the colon, without the two spaces other keys
    // have, so the comparison depends on that exact spelling.
    breakdown.setup_after = 0;
    std::ostringstream out;
    breakdown.write_text(out, "Breakdown");
    EXPECT_EQ(out.str().find("Setup-Pct-Left"), std::string::npos);
    EXPECT_NE(out.str().find("Labor-Rule:None\n"), std::string::npos);
}

// Gives each test a fresh project in memory and a flow of process uses built on it. If the project
// cannot be made, the ASSERT ends SetUp before the flow would dereference a null pointer.
class Sim_Object_Access : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        flow = std::make_unique<Fan_Flow>(*project);
    }
    // Lets go of the flow while the project it was built on still exists. The member order below
    // gives the same sequence, so flow has to stay declared after project.
    void TearDown() override { flow.reset(); }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Fan_Flow> flow;
};

TEST_F(Sim_Object_Access, FactoriesPickTheClassByKindAndReadingMakesNothing) {
    // Kinds 6 to 11 have a class each; 2 lies outside that range and gives a Sim_Entity.
    const struct {
        std::int32_t kind;
        const char* class_name;
    } cases[] = {{6, "Sim_Entity"},     {7, "Sim_Dedicated"}, {8, "Sim_Shared"}, {9, "Sim_Queue"},
                 {10, "Sim_Transport"}, {11, "Sim_Logical"},  {2, "Sim_Entity"}};
    for (const auto& c : cases) {
        sim_test::Placed_Object placed(*project, *flow->uses[1], "Part 7", c.kind);
        auto record = read_object_use_sim_info(*placed.use);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->class_name(), c.class_name);
        EXPECT_EQ(record->alias(), "Part_7");
        EXPECT_EQ(record->object_id, placed.object->id());
        EXPECT_EQ(record->object_use_id, placed.use->id());
        // The element is the process use that holds the elaboration, not the elaboration in which
        // the occurrence was placed.
        EXPECT_EQ(record->element_id, flow->uses[1]->id());
        // Checked after the read: neither the object nor its occurrence may have gained a
        // property, since reading must leave the project as it was.
        EXPECT_EQ(sim_test::stored_text(*placed.object), "<none>");
        EXPECT_EQ(sim_test::stored_text(*placed.use), "<none>");
    }
}

TEST_F(Sim_Object_Access, WriteStoresEachHalfWhereItBelongs) {
    sim_test::Placed_Object placed(*project, *flow->uses[1], "Panel", 6);
    auto record = read_object_use_sim_info(*placed.use);
    auto* entity = dynamic_cast<Sim_Entity*>(record.get());
    ASSERT_NE(entity, nullptr);
    // The arrival point goes into the object's text and the cycle time into the occurrence's, so
    // one value is set for each half.
    entity->arrival_point_id = flow->uses[0]->id();
    entity->cycle_time = "3.5";
    entity->write_to_project(*project);
    EXPECT_EQ(sim_test::stored_text(*placed.object), object_part(*entity, project.get()));
    EXPECT_EQ(sim_test::stored_text(*placed.use), use_part(*entity));
    EXPECT_NE(sim_test::stored_text(*placed.object)
                  .find("Arrival-Point:  (" + std::to_string(flow->uses[0]->id()) + "):  "),
              std::string::npos);

    // A record read from the object alone sees the arrival point but not the 3.5, which is stored
    // with the occurrence. Reading through the occurrence brings the 3.5 back.
    auto from_object = read_object_sim_info(*placed.object);
    auto* plain = dynamic_cast<Sim_Entity*>(from_object.get());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->arrival_point_id, flow->uses[0]->id());
    EXPECT_NE(plain->cycle_time, "3.5");
    auto again = read_object_use_sim_info(*placed.use);
    EXPECT_EQ(dynamic_cast<Sim_Entity&>(*again).cycle_time, "3.5");
}

// Through a cache, each object's text is read at the first read only (a text changed after it
// is not seen), and every read answers its own record with the occurrence's text read over it.
TEST_F(Sim_Object_Access, CacheReadsEachObjectTextOnce) {
    sim_test::Placed_Object first(*project, *flow->uses[1], "Panel", 6);
    Qx_Ref<Qx3_Elab> elaboration = flow->uses[2]->elaboration();
    ASSERT_TRUE(elaboration);
    // Places the same object a second time, in another process use, so that two occurrences share
    // one object text.
    Qx_Ref<Qx3_Object_Use> second = project->create_object_use(*first.object, *elaboration);
    ASSERT_TRUE(second);
    sim_test::store_text(*first.object, "Sim_Entity\nLot-Size:  4\nAttribute-List\nAttribute\n"
                                        "Alias:  Colour\nEnd  Attribute\nEnd  Attribute-List\n");
    sim_test::store_text(*second, "Sim_Entity\nCycle-Time:  7.5\n");

    Sim_Object_Cache cache;
    auto one = read_object_use_sim_info(*first.use, &cache);
    // Read without the cache as a yardstick: going through the cache must not change what a record
    // holds.
    const auto plain = read_object_use_sim_info(*first.use);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(object_part(*one), object_part(*plain));
    EXPECT_EQ(use_part(*one), use_part(*plain));
    // Damages the record the first read returned. If the cache had handed out its own record, the
    // second read below would find no Colour attribute.
    dynamic_cast<Sim_Entity&>(*one).attributes.clear();

    // Changes the lot size from 4 to 9 after the cache has taken the text. Reads through the cache
    // must still say 4, and the read without it further down must say 9.
    sim_test::store_text(*first.object, "Sim_Entity\nLot-Size:  9\n");
    const auto two = read_object_use_sim_info(*second, &cache);
    const auto& entity = dynamic_cast<const Sim_Entity&>(*two);
    EXPECT_EQ(entity.lot_size, "4");
    EXPECT_EQ(entity.cycle_time, "7.5");
    EXPECT_EQ(entity.object_use_id, second->id());
    EXPECT_EQ(entity.element_id, flow->uses[2]->id());
    ASSERT_EQ(entity.attributes.count(), 1);
    EXPECT_EQ(entity.attributes.item_at(0)->alias(), "Colour");
    EXPECT_EQ(dynamic_cast<Sim_Entity&>(*read_object_use_sim_info(*second)).lot_size, "9");
    // The project list uses the same cache, so it too answers with the old lot size of 4. The
    // object appears once although it has two occurrences.
    auto listed = read_project_sim_objects(*project, &cache);
    ASSERT_EQ(listed->count(), 1);
    EXPECT_EQ(dynamic_cast<Sim_Entity&>(*listed->item_at(0)).lot_size, "4");
}

TEST_F(Sim_Object_Access, ProjectListsAndAliasSort) {
    sim_test::Placed_Object b(*project, *flow->uses[1], "b", 6);
    sim_test::Placed_Object big_a(*project, *flow->uses[1], "A", 8);
    sim_test::Placed_Object a(*project, *flow->uses[2], "a", 6);
    auto entities = read_project_sim_entities(*project);
    ASSERT_EQ(entities->count(), 2);
    // Object b was created first, so finding a in front shows that the list comes sorted by alias.
    // The object A is of kind 8 and counts as a resource, not as an entity.
    EXPECT_EQ(entities->item_at(0)->alias(), "a");
    EXPECT_EQ(read_project_sim_resources(*project)->count(), 1);
    EXPECT_EQ(list_entity_objects(*project)->count(), 2);
    auto on_use = read_element_sim_objects(*flow->uses[1]);
    EXPECT_EQ(on_use->count(), 2);
    EXPECT_EQ(read_element_sim_objects(*flow->uses[3])->count(), 0);
    // Listing the objects of a process use that has no elaboration must not create one, so the id
    // is still 0 after the read.
    EXPECT_EQ(flow->uses[3]->elaboration_id(), 0u);

    W_TList<Sim_Object> list(true);
    for (const char* alias : {"b", "A", "a"}) {
        auto* record = new Sim_Logical;
        record->set_alias(alias);
        list.append(record);
    }
    // Letters are ordered without regard to case first, and lower case goes ahead on a tie. Plain
    // character order would put A before a, and a caseless sort that kept the input order would do
    // the same, as A was added earlier.
    sort_by_alias(list);
    EXPECT_EQ(list.item_at(0)->alias(), "a");
    EXPECT_EQ(list.item_at(1)->alias(), "A");
    EXPECT_EQ(list.item_at(2)->alias(), "b");
}

// The exports write these words in their buffer columns; an unknown kind reads as the default.
TEST(Sim_Dedicated, buffer_kinds_have_their_export_words) {
    // Kind 3 is the first number past the three known kinds and gets the same word as kind 0.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "Non-Dedicated"}, {1, "Dedicated"}, {2, "Shared"}, {3, "Non-Dedicated"}};
    for (const auto& [kind, word] : cases) {
        EXPECT_EQ(Sim_Dedicated::buffer_word(kind), word) << kind;
    }
}

} // namespace
