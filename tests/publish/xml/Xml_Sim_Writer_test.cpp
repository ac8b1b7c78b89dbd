// The simulation elements of the XML document: pool objects by simulation kind, the objects of a
// process use, and junction machines; and that a run leaves every simulation and cost text as
// it found it.
#include "tests/publish/xml/Xml_Simulation_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

// Stores simulation records in small projects and compares the XML that a single writer call gives
// with text spelled out here. The usual path is to read the typed record of an object, an object
// use or a junction, change its fields, save it to the project and then call the writer inside
// run.fragment. Saving must come first, because the writer is handed the object or junction and
// not the record. Small helpers spell the recurring blocks with their exact indentation; a plain
// number or an empty text, for example, is expected as a stochastic function named Constant.
std::string constant_block(const std::string& value) {
    return "            <stoch_function>\n"
           "              <stoch_name>Constant</stoch_name>\n"
           "              <param name=\"value\" value=\"" +
           value + "\"/>\n            </stoch_function>\n";
}

// Reads an object's record and hands it over as its concrete type. The cast is unchecked, so
// Record must be the type that belongs to the object's kind, such as Sim_Entity for
// sim_kind::entity. Changes to the result reach the project only through write_to_project.
template <class Record> std::unique_ptr<Record> record_of(Qx3_Object& object) {
    std::unique_ptr<Sim_Object> read = read_object_sim_info(object);
    return std::unique_ptr<Record>(static_cast<Record*>(read.release()));
}

TEST(Xml_Sim_Objects, a_passive_entity_without_attributes) {
    Sim_Run run;
    Qx3_Object* part = run.object("Part", sim_kind::entity);
    auto entity = record_of<Sim_Entity>(*part);
    entity->mode = Sim_Entity::passive;
    // An empty size does not drop the element: batch_size is still written, holding a Constant
    // with an empty value.
    entity->lot_size = "";
    // The number is carried as text, so it must come out as 5.0 and not as 5.
    entity->arrival_time = "5.0";
    entity->write_to_project(*run.project);
    // The whole fragment is compared, so the end tag directly after the arrival time shows that an
    // entity without attributes writes nothing for them. The icon is not set by this test and is
    // therefore taken from the record.
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*part); }),
              "        <entity_sim_info entity_arrival_mode=\"Passive\">\n"
              "          <alias>Part</alias>\n"
              "          <icon>" +
                  std::to_string(entity->icon()) +
                  "</icon>\n"
                  "          <batch_size>\n" +
                  constant_block("") + "          </batch_size>\n          <inter_arrival_time>\n" +
                  constant_block("5.0") +
                  "          </inter_arrival_time>\n"
                  "        </entity_sim_info>\n");
}

TEST(Xml_Sim_Objects, entity_attributes_in_list_order) {
    Sim_Run run;
    Qx3_Object* part = run.object("Part", sim_kind::entity);
    auto entity = record_of<Sim_Entity>(*part);
    entity->mode = Sim_Entity::active;
    // The attribute type is left as constructed, which the document shows as Fixed; the second
    // attribute sets it and is shown as Variable.
    auto* colour = new Sim_Attribute;
    colour->set_alias("Colour");
    colour->value_type = Sim_Variable::name_value;
    // The value goes through the markup escape, so the ampersand and both angle brackets must come
    // out as references.
    colour->initial_value = "Red & <Blue>";
    entity->attributes.append(colour);
    auto* weight = new Sim_Attribute;
    weight->set_alias("Weight");
    weight->value_type = Sim_Variable::real_value;
    weight->attribute_type = Sim_Attribute::variable_attribute;
    weight->initial_value = "2.5";
    entity->attributes.append(weight);
    entity->write_to_project(*run.project);
    const std::string text =
        run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*part); });
    EXPECT_NE(text.find("<entity_sim_info entity_arrival_mode=\"Active\">"), std::string::npos);
    // The end tag of an attribute stands two columns deeper than its start tag, twelve spaces
    // against ten, and the text here has to keep that.
    const std::string attributes =
        "          <attribute attribute_type=\"Fixed\" value_type=\"Name\">\n"
        "            <name>Colour</name>\n"
        "            <initial_value>Red &amp; &lt;Blue&gt;</initial_value>\n"
        "            </attribute>\n"
        "          <attribute attribute_type=\"Variable\" value_type=\"Real\">\n"
        "            <name>Weight</name>\n"
        "            <initial_value>2.5</initial_value>\n"
        "            </attribute>\n"
        "        </entity_sim_info>\n";
    // Comparing the end of the fragment fixes the order of the two attributes and also that
    // nothing stands between them and the closing tag.
    EXPECT_TRUE(text.ends_with(attributes)) << text;
}

TEST(Xml_Sim_Objects, locations_with_and_without_setups_and_breakdowns) {
    Sim_Run run;
    Qx3_Object* plain = run.object("Lathe", sim_kind::location);
    {
        auto location = record_of<Sim_Dedicated>(*plain);
        // With both flags at 0 neither a setup nor a breakdown element is written, which leaves
        // the buffer as the last child.
        location->allow_setup = 0;
        location->allow_breakdown = 0;
        location->quantity = 2;
        location->batch_size = 3;
        location->buffer_kind = Sim_Dedicated::shared_buffer;
        location->capacity = 40;
        location->write_to_project(*run.project);
    }
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*plain); }),
              "        <location_sim_info quantity=\"2\" batch_size=\"3\">\n"
              "          <alias>Lathe</alias>\n"
              "          <icon>" +
                  std::to_string(record_of<Sim_Dedicated>(*plain)->icon()) +
                  "</icon>\n"
                  "          <buffer buffer_type=\"Shared\" buffer_size=\"40\"/>\n"
                  "        </location_sim_info>\n");

    Qx3_Object* full = run.object("Mill", sim_kind::location);
    {
        auto location = record_of<Sim_Dedicated>(*full);
        location->allow_setup = 1;
        location->allow_breakdown = 1;
        location->buffer_kind = Sim_Dedicated::dedicated_buffer;
        // This mode is written as Num-Ops, and the two counts below become attributes of the
        // setup_when element.
        location->setup.mode = Sim_Setup_Struct::by_operations;
        location->setup.operations_before = 3;
        location->setup.operations_between = 5;
        location->setup.setup_time = "2.0";
        // An empty labor rule is treated differently in the two parts: the setup still writes an
        // empty resource_rule element, while the breakdown below, also with an empty rule, writes
        // none.
        location->setup.labor_rule = "";
        location->setup.description = "Tools & dies";
        location->breakdown.mode = Sim_Breakdown_Struct::available_time;
        // With 0 the breakdown element has no setup_required attribute.
        location->breakdown.setup_after = 0;
        location->breakdown.labor_rule = "";
        location->breakdown.down_time = "100";
        // A function with arguments is split into named parameters: 5 becomes the mean, 1 the
        // stddev and 2 the stream. The plain 100 above becomes a Constant instead.
        location->breakdown.repair_time = "Normal(5,1,2)";
        location->write_to_project(*run.project);
    }
    const std::string text =
        run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*full); });
    // The breakdown comes before the setup, and the function blocks keep an indent of twelve
    // spaces even where the element around them stands deeper. The capacity is not set by this
    // test, so it is read back, and the cast expects it as an unsigned number: a stored -1 would
    // have to appear as 4294967295.
    const std::string expected_tail =
        "          <buffer buffer_type=\"Dedicated\" buffer_size=\"" +
        std::to_string(static_cast<std::uint32_t>(record_of<Sim_Dedicated>(*full)->capacity)) +
        "\"/>\n"
        "          <breakdown>\n"
        "            <breakdown_condition breakdown_reason=\"Available-Time\">\n"
        "              <time_between>\n" +
        constant_block("100") +
        "              </time_between>\n"
        "              <time_to_repair>\n"
        "            <stoch_function>\n"
        "              <stoch_name>Normal</stoch_name>\n"
        "              <param name=\"mean\" value=\"5\"/>\n"
        "              <param name=\"stddev\" value=\"1\"/>\n"
        "              <param name=\"stream\" value=\"2\"/>\n"
        "            </stoch_function>\n"
        "              </time_to_repair>\n"
        "            </breakdown_condition>\n"
        "          </breakdown>\n"
        "          <setup>\n"
        "            <setup_when setup_reason=\"Num-Ops\" ops_num_before_first=\"3\" "
        "ops_num_between=\"5\"/>\n"
        "            <setup_time>\n" +
        constant_block("2.0") +
        "            </setup_time>\n"
        "            <resource_rule></resource_rule>\n"
        "            <description>Tools &amp; dies</description>\n"
        "          </setup>\n"
        "        </location_sim_info>\n";
    EXPECT_TRUE(text.ends_with(expected_tail)) << text;
}

TEST(Xml_Sim_Objects, breakdown_and_setup_variants) {
    struct Row {
        const char* name;
        // Plain numbers as the record stores them. In the rows, breakdown mode 0 gives Busy-Time
        // and 2 gives Operations, while setup mode 0 gives Part-Change and 1 gives Value-Change.
        // The test above covers the remaining named modes, Available-Time and Num-Ops.
        std::int32_t breakdown_mode, setup_after, setup_mode;
        // Free text, not a number: the first row's "50 & more" is expected as it stands, apart
        // from the escape, in the setup_required attribute.
        const char* pct;
        const char* labor;
        std::string breakdown_line, reason_line, setup_line, rule_line;
    };
    const Row rows[] = {
        {"set-up after a breakdown, busy time, part change", 0, 1, 0, "50 & more", "Fitter",
         "          <breakdown setup_required=\"50 &amp; more\">", "breakdown_reason=\"Busy-Time\"",
         "setup_reason=\"Part-Change\"/>", "            <resource_rule>Fitter</resource_rule>"},
        {"operations, value change", 2, 0, 1, "", "Fitter", "          <breakdown>",
         "breakdown_reason=\"Operations\"", "setup_reason=\"Value-Change\"/>",
         "            <resource_rule>Fitter</resource_rule>"},
    };
    for (const Row& row : rows) {
        // A new project for each row, so no record of an earlier row can influence the next.
        Sim_Run run;
        Qx3_Object* object = run.object("Press", sim_kind::location);
        auto location = record_of<Sim_Dedicated>(*object);
        location->allow_setup = 1;
        location->allow_breakdown = 1;
        location->breakdown.mode = row.breakdown_mode;
        location->breakdown.setup_after = row.setup_after;
        location->breakdown.setup_pct_left = row.pct;
        location->breakdown.labor_rule = row.labor;
        location->setup.mode = row.setup_mode;
        location->setup.labor_rule = row.labor;
        location->write_to_project(*run.project);
        const std::string text =
            run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*object); });
        EXPECT_NE(text.find(row.breakdown_line + "\n"), std::string::npos) << row.name << text;
        EXPECT_NE(text.find(row.reason_line), std::string::npos) << row.name;
        EXPECT_NE(text.find(row.setup_line), std::string::npos) << row.name;
        // Breakdown and setup get the same labor rule, so a search for the rule line alone could
        // be satisfied by the setup's. The tags before and after it tie the match to the
        // breakdown.
        EXPECT_NE(text.find("            </breakdown_condition>\n" + row.rule_line +
                            "\n          </breakdown>\n"),
                  std::string::npos)
            << row.name;
    }
}

TEST(Xml_Sim_Objects, queue_delay_modes) {
    // The minimum is 1 and the maximum 9, so the two blocks differ in their value as well as in
    // their tags and cannot be mistaken for each other.
    const std::string min_block =
        "            <min_delay_time>\n" + constant_block("1") + "            </min_delay_time>\n";
    const std::string max_block =
        "            <max_delay_time>\n" + constant_block("9") + "            </max_delay_time>\n";
    struct Row {
        const char* name;
        std::int32_t mode;
        std::string blocks;
    };
    // Modes 1 and 2 select one block and 3 selects both. Mode 7 is no combination of flags here:
    // it falls back to the minimum block alone.
    const Row rows[] = {
        {"none", 0, ""},
        {"minimum", 1, min_block},
        {"maximum", 2, max_block},
        {"both, minimum first", 3, min_block + max_block},
        {"another value as the minimum", 7, min_block},
    };
    for (const Row& row : rows) {
        Sim_Run run;
        Qx3_Object* object = run.object("Bin", sim_kind::queue);
        auto queue = record_of<Sim_Queue>(*object);
        queue->delay_mode = row.mode;
        // Both times are set in each row, so a block missing from the text is due to the mode and
        // not to an empty time.
        queue->min_delay_time = "1";
        queue->max_delay_time = "9";
        queue->write_to_project(*run.project);
        const std::string text =
            run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*object); });
        // The delay_opts element is written even for mode 0, where its end tag follows its start
        // tag directly.
        EXPECT_TRUE(text.ends_with("          <delay_opts>\n" + row.blocks +
                                   "          </delay_opts>\n        </queue_sim_info>\n"))
            << row.name << text;
    }
}

TEST(Xml_Sim_Objects, resource_transport_logical_and_other_kinds) {
    Sim_Run run;
    Qx3_Object* fitter = run.object("Fitter", sim_kind::resource);
    {
        auto resource = record_of<Sim_Shared>(*fitter);
        resource->quantity = 4;
        resource->set_icon(3);
        resource->write_to_project(*run.project);
        // The cost is kept with the occurrences; an object text that holds one is read too.
        const Qx_Ref<Qx_Glossary> text = sim_info_glossary(*fitter);
        // Works on a copy of the stored text, which has to be taken after write_to_project so that
        // it contains what that call saved.
        std::string changed = text->text();
        // Puts the cost line in front of the Detail-Cost?: field. That field must be present:
        // otherwise find returns npos and insert throws std::out_of_range.
        changed.insert(changed.find("Detail-Cost?:"), "Cost:  12<5\n");
        text->replace_text(changed);
    }
    Qx3_Object* cart = run.object("Cart", sim_kind::transport);
    Qx3_Object* gate = run.object("Gate", sim_kind::logical);
    Qx3_Object* paper = run.object("Paper", sim_kind::none);
    // A bare number in place of a named kind. The writer must answer it as it answers
    // sim_kind::none, with an empty fragment.
    Qx3_Object* odd = run.object("Odd", 12);
    // The two spaces after the colon of the stored cost line are not part of the value, and its
    // angle bracket is escaped: 12<5 is written as 12&lt;5.
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*fitter); }),
              "        <resource_sim_info>\n"
              "          <alias>Fitter</alias>\n"
              "          <icon>3</icon>\n"
              "          <quantity>4</quantity>\n"
              "          <cost>12&lt;5</cost>\n"
              "        </resource_sim_info>\n");
    // Transport and logical objects write their alias alone, without the icon that the entity,
    // location and resource elements carry.
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*cart); }),
              "        <transport_sim_info>\n          <alias>Cart</alias>\n"
              "        </transport_sim_info>\n");
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*gate); }),
              "        <logical_sim_info>\n          <alias>Gate</alias>\n"
              "        </logical_sim_info>\n");
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*paper); }), "");
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_object_sim_info(*odd); }), "");
}

TEST(Xml_Sim_Uses, one_child_per_object_use) {
    Sim_Run run;
    Qx3_Process_Flow* flow = run.flow("Uses");
    Qx3_Uob_Use* work = run.use(*flow, "Work");
    Qx3_Uob_Use* empty = run.use(*flow, "Idle");
    Qx3_Object* part = run.object("Part", sim_kind::entity);
    Qx3_Object* lathe = run.object("Lathe", sim_kind::location);
    Qx3_Object* bin = run.object("Bin", sim_kind::queue);
    Qx3_Object* fitter = run.object("Fitter", sim_kind::resource);
    Qx3_Object* paper = run.object("Paper", sim_kind::none);
    // The order in which the objects are placed on the use is the order of the children expected
    // below.
    Qx3_Object_Use* part_use = run.place(*work, *part);
    Qx3_Object_Use* lathe_use = run.place(*work, *lathe);
    Qx3_Object_Use* bin_use = run.place(*work, *bin);
    Qx3_Object_Use* fitter_use = run.place(*work, *fitter);
    Qx3_Object_Use* paper_use = run.place(*work, *paper);
    {
        // record_of reads the record of a pool object; here the record belongs to one use of it,
        // so the cast is made by hand. As there, the type must fit the kind of the object.
        auto entity = std::unique_ptr<Sim_Entity>(
            static_cast<Sim_Entity*>(read_object_use_sim_info(*part_use).release()));
        // Becomes entity_arrival_point_ref. The entity written for Paper, whose record is left
        // untouched, shows 0 there.
        entity->arrival_point_id = work->id();
        entity->cycle_time = "Normal(12.5,2,3)";
        entity->labor_rule = "A & B";
        entity->write_to_project(*run.project);
        auto location = std::unique_ptr<Sim_Dedicated>(
            static_cast<Sim_Dedicated*>(read_object_use_sim_info(*lathe_use).release()));
        // The cost is also treated as a stochastic function, so 7.5 is expected inside a Constant
        // block and not as bare text.
        location->cost = "7.5";
        location->write_to_project(*run.project);
        auto queue = std::unique_ptr<Sim_Queue>(
            static_cast<Sim_Queue*>(read_object_use_sim_info(*bin_use).release()));
        queue->capacity = 30;
        queue->quantity = 2;
        queue->input_order = Sim_Queue::front;
        queue->write_to_project(*run.project);
    }
    // The id attribute is that of the use, while pool_ref points at the object in the pool.
    // Swapping them would still give well-formed XML, so the two are spelled out separately.
    const auto ids = [](const Qx3_Object_Use* use, const Qx3_Object* object) {
        return "id=\"" + std::to_string(use->id()) + "\" pool_ref=\"" +
               std::to_string(object->id()) + "\"";
    };
    // A prefix of the fragment that stops inside Paper's process_time, because this test does not
    // set that time and so does not spell it out. Fitter has nothing to add beyond its ids and is
    // written as an element without content.
    const std::string expected = "          <sim_info>\n"
                                 "            <entity " +
                                 ids(part_use, part) + " entity_arrival_point_ref=\"" +
                                 std::to_string(work->id()) +
                                 "\">\n"
                                 "              <process_time>\n"
                                 "            <stoch_function>\n"
                                 "              <stoch_name>Normal</stoch_name>\n"
                                 "              <param name=\"mean\" value=\"12.5\"/>\n"
                                 "              <param name=\"stddev\" value=\"2\"/>\n"
                                 "              <param name=\"stream\" value=\"3\"/>\n"
                                 "            </stoch_function>\n"
                                 "              </process_time>\n"
                                 "              <resource_rule>A &amp; B</resource_rule>\n"
                                 "            </entity>\n"
                                 "            <location " +
                                 ids(lathe_use, lathe) +
                                 ">\n"
                                 "              <location_cost>\n" +
                                 constant_block("7.5") +
                                 "              </location_cost>\n"
                                 "            </location>\n"
                                 "            <queue " +
                                 ids(bin_use, bin) +
                                 ">\n"
                                 "              <queue_capacity>30</queue_capacity>\n"
                                 "              <number_of_queues>2</number_of_queues>\n"
                                 "              <arrival_point>Front</arrival_point>\n"
                                 "            </queue>\n"
                                 "            <resource " +
                                 ids(fitter_use, fitter) + "/>\n" +
                                 // An object of no simulation kind is read as an entity.
                                 "            <entity " + ids(paper_use, paper) +
                                 " entity_arrival_point_ref=\"0\">\n"
                                 "              <process_time>\n";
    const std::string text = run.fragment([&](Xml_Writers& w) { w.sim.write_use_sim_info(*work); });
    EXPECT_TRUE(text.starts_with(expected)) << text;
    EXPECT_TRUE(text.ends_with("            </entity>\n          </sim_info>\n")) << text;
    // A use with no objects still gets its sim_info element, with nothing between the tags.
    EXPECT_EQ(run.fragment([&](Xml_Writers& w) { w.sim.write_use_sim_info(*empty); }),
              "          <sim_info>\n          </sim_info>\n");
}

// --- junction machines

std::string id_of(const Qx_Component* component) {
    // Takes the common base, so uses and objects can both be passed. The pointer is dereferenced
    // and must not be null.
    return std::to_string(component->id());
}

std::string detail_logic(const std::string& inner) {
    // With an empty inner text this gives the two tags on consecutive lines, the form expected for
    // the wait and batch rules.
    return "          <detail_logic>\n" + inner + "          </detail_logic>\n";
}

// The shares are passed as text, so that each test states the exact digits it expects and not a
// number formatted by the same means as the writer's.
std::string probability_items(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string out = "          <probability>\n";
    for (const auto& [terminal, share] : items) {
        out += "            <item>\n              <terminal>" + terminal +
               "</terminal>\n              <item_probability>" + share +
               "</item_probability>\n            </item>\n";
    }
    return out + "          </probability>\n";
}

// The text between "<detail_logic>" and "</detail_logic>" lines, both included.
std::string logic_of(const std::string& text) {
    // The start is searched without its line end and the end with it. Adding the length of the end
    // line to its position keeps that line in the result. When either is missing, the returned
    // message matches no expected block and shows the whole fragment in the failure.
    const std::size_t start = text.find("          <detail_logic>");
    const std::size_t end = text.find("          </detail_logic>\n");
    if (start == std::string::npos || end == std::string::npos) {
        return "no detail_logic in: " + text;
    }
    return text.substr(start, end + std::string_view("          </detail_logic>\n").size() - start);
}

TEST(Xml_Sim_Junctions, xor_probabilities_equal_shares_when_none_are_stored) {
    Sim_Run run;
    // Three uses leave the junction and are listed in branches; the use on its other side is kept
    // in other, which later tests name as an id that is no branch.
    const auto made = run.junction(Qx3_Junction_Type::exclusive_or, Qx3_Junction::fan_out, 3);
    {
        auto machine = read_junction_single_machine(*made.junction);
        machine->routing_rule = Sim_Single_Mach::rule_probabilities;
        // With the list emptied the writer has to work out the shares itself: 1 divided by 3
        // branches, written with six digits as 0.333333. The three add up to 0.999999, and no
        // branch is given the rest.
        machine->probabilities.clear();
        machine->save(*run.project);
    }
    const auto before = hidden_sim_and_cost_texts(*run.project);
    const std::string text =
        run.fragment([&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); });
    EXPECT_TRUE(text.starts_with("        <xor_junc_sim_info>\n          <alias>")) << text;
    EXPECT_EQ(logic_of(text),
              detail_logic(probability_items({{id_of(made.branches[0]), "0.333333"},
                                              {id_of(made.branches[1]), "0.333333"},
                                              {id_of(made.branches[2]), "0.333333"}})));
    EXPECT_TRUE(text.ends_with("          </detail_logic>\n        </xor_junc_sim_info>\n"));
    // The equal shares exist in the document alone: the stored texts must be the same as before
    // the run.
    EXPECT_EQ(hidden_sim_and_cost_texts(*run.project), before);
}

TEST(Xml_Sim_Junctions, xor_probabilities_stored_for_some_branches) {
    Sim_Run run;
    const auto made = run.junction(Qx3_Junction_Type::exclusive_or, Qx3_Junction::fan_out, 2);
    {
        auto machine = read_junction_single_machine(*made.junction);
        machine->routing_rule = Sim_Single_Mach::rule_probabilities;
        machine->probabilities.clear();
        // Names the use on the junction's other side, which is no branch, so its 0.25 must not
        // appear in the document.
        machine->probabilities.append(new Probability_Pair{made.other->id(), 0.25f});
        // The second branch keeps its 0.5 and the first, for which nothing is stored, gets 0. The
        // shares are written as stored, without being scaled to add up to 1.
        machine->probabilities.append(new Probability_Pair{made.branches[1]->id(), 0.5f});
        machine->save(*run.project);
    }
    EXPECT_EQ(logic_of(run.fragment(
                  [&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); })),
              detail_logic(probability_items(
                  {{id_of(made.branches[0]), "0"}, {id_of(made.branches[1]), "0.5"}})));
}

TEST(Xml_Sim_Junctions, sequences_put_the_named_branches_first) {
    struct Row {
        const char* name;
        // A foreign id has to be looked up per project, so the row holds -1 in its place and the
        // loop below replaces it with the id of the other use.
        std::vector<int> sequence; // branch positions; -1 names the junction's other use
        std::int32_t next;
        std::vector<int> written;
    };
    // Named branches come first in their stored order and the unnamed ones follow: of three
    // branches, 2 and 0 named gives 2, 0, 1. In the second row the foreign id is dropped and
    // branch 2 is added at the end. An empty sequence is not filled up in this way and writes no
    // items.
    const Row rows[] = {
        {"two of three named, in their order", {2, 0}, 0, {2, 0, 1}},
        {"a foreign id skipped", {1, -1, 0}, 1, {1, 0, 2}},
        {"empty: no items", {}, 1, {}},
    };
    for (const Row& row : rows) {
        Sim_Run run;
        const auto made = run.junction(Qx3_Junction_Type::exclusive_or, Qx3_Junction::fan_out, 3);
        {
            auto machine = read_junction_single_machine(*made.junction);
            machine->routing_rule = Sim_Single_Mach::rule_sequence;
            // Written as the sequence_rule: 0 gives Wait and 1 gives Next, independent of the
            // branches listed.
            machine->sequence_next = row.next;
            machine->sequence.clear();
            for (const int position : row.sequence) {
                (void)machine->sequence.add(position < 0 ? made.other->id()
                                                         : made.branches[position]->id());
            }
            machine->save(*run.project);
        }
        std::string inner = "          <sequence>\n            <sequence_rule>" +
                            std::string(row.next == 0 ? "Wait" : "Next") + "</sequence_rule>\n";
        for (const int position : row.written) {
            inner += "            <item_sequence>" + id_of(made.branches[position]) +
                     "</item_sequence>\n";
        }
        inner += "          </sequence>\n";
        // The rule line is expected in each row, so even the empty sequence writes its element and
        // its rule.
        EXPECT_EQ(logic_of(run.fragment(
                      [&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); })),
                  detail_logic(inner))
            << row.name;
    }
}

// Pairs naming an unknown entity or an element that is no branch are left out; each end tag
// of a set shares its line with what follows.
TEST(Xml_Sim_Junctions, entity_conditions) {
    Sim_Run run;
    Qx3_Object* part = run.object("Part", sim_kind::entity);
    Qx3_Object* lathe = run.object("Lathe", sim_kind::location);
    const auto made = run.junction(Qx3_Junction_Type::exclusive_or, Qx3_Junction::fan_out, 2);
    {
        auto machine = read_junction_single_machine(*made.junction);
        machine->routing_rule = Sim_Single_Mach::rule_entity_condition;
        machine->entity_conditions.clear();
        // A pair holds the branch first and the entity second. Of the four pairs the first and the
        // last are written; the second names a location as its entity and the third a use that is
        // no branch. Branch 1 is stored before branch 0, so the expected text shows that stored
        // order counts, not branch order.
        machine->entity_conditions.append(new Hex_Pair{made.branches[1]->id(), part->id()});
        machine->entity_conditions.append(new Hex_Pair{made.branches[0]->id(), lathe->id()});
        machine->entity_conditions.append(new Hex_Pair{made.other->id(), part->id()});
        machine->entity_conditions.append(new Hex_Pair{made.branches[0]->id(), part->id()});
        machine->save(*run.project);
    }
    // The entity is written before the destination, the reverse of their order in the pair. The
    // missing line breaks after the start and end tags of the set are part of the expected text.
    const auto set = [&](const Qx3_Uob_Use* branch) {
        return "            <element_set>              <incoming_entity>" + id_of(part) +
               "</incoming_entity>\n              <destination_element>" + id_of(branch) +
               "</destination_element>\n            </element_set>";
    };
    EXPECT_EQ(logic_of(run.fragment(
                  [&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); })),
              detail_logic("          <entity_dependent>\n" + set(made.branches[1]) +
                           set(made.branches[0]) + "          </entity_dependent>\n"));
}

TEST(Xml_Sim_Junctions, general_text_wait_and_batch) {
    struct Row {
        const char* name;
        std::int32_t rule;
        std::string inner;
    };
    // The general text starts on a line of its own at column zero, since indenting it would change
    // the text itself. Wait and batch have nothing to describe, so their detail_logic stays empty.
    const Row rows[] = {
        {"general text, escaped, from the start of its lines", Sim_Single_Mach::rule_general,
         "          <general_property_dependent>\n            <description>\n"
         "If a &lt; b\nthen &amp; go</description>\n"
         "          </general_property_dependent>\n"},
        {"wait", Sim_Single_Mach::rule_wait, ""},
        {"batch", Sim_Single_Mach::rule_match, ""},
    };
    for (const Row& row : rows) {
        Sim_Run run;
        const auto made = run.junction(Qx3_Junction_Type::sync_or, Qx3_Junction::fan_out, 2);
        {
            auto machine = read_junction_single_machine(*made.junction);
            machine->routing_rule = row.rule;
            // Both rule texts are stored in each row, so the empty results for wait and batch come
            // from the routing rule and not from a missing text.
            machine->general_rule = "If a < b\nthen & go";
            machine->match_rule = "Match";
            machine->save(*run.project);
        }
        EXPECT_EQ(logic_of(run.fragment(
                      [&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); })),
                  detail_logic(row.inner))
            << row.name;
        // The stored block keeps CR LF between its lines; the document has one CR LF there.
        if (row.rule == Sim_Single_Mach::rule_general) {
            // The extra argument true keeps the fragment's CR LF line ends, where the other
            // comparisons in this test see a plain LF. A CR doubled between the two lines of the
            // rule would make this search fail.
            EXPECT_NE(
                run.fragment([&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); },
                             true)
                    .find("If a &lt; b\r\nthen &amp; go</description>\r\n"),
                std::string::npos);
        }
    }
}

TEST(Xml_Sim_Junctions, fan_out_outputs_with_and_without_entities) {
    Sim_Run run;
    Qx3_Object* part = run.object("Part", sim_kind::entity);
    Qx3_Object* lathe = run.object("Lathe", sim_kind::location);
    const auto made = run.junction(Qx3_Junction_Type::async_and, Qx3_Junction::fan_out, 3);
    {
        auto machine = read_junction_production_machine(*made.junction);
        machine->output_list.clear();
        // Each pair holds a branch and the entity sent to it. Branch 2 gets the part. Branch 1
        // names a location, which is not an entity, so the branch is written without one. The last
        // pair names no branch and is dropped.
        machine->output_list.append(new Hex_Pair{made.branches[2]->id(), part->id()});
        machine->output_list.append(new Hex_Pair{made.branches[1]->id(), lathe->id()});
        machine->output_list.append(new Hex_Pair{made.other->id(), part->id()});
        machine->save(*run.project);
    }
    // A null entity leaves out the entity_sent line but keeps the element, as each branch of the
    // fan-out is expected once.
    const auto out_element = [&](const Qx3_Uob_Use* branch, const Qx3_Object* sent) {
        return "          <out_element>\n            <destination_element>" + id_of(branch) +
               "</destination_element>\n" +
               (sent == nullptr ? ""
                                : "            <entity_sent>" + id_of(sent) + "</entity_sent>\n") +
               "          </out_element>\n";
    };
    const std::string text =
        run.fragment([&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); });
    EXPECT_TRUE(text.starts_with("        <and_junc_fan_out_sim_info>\n          <alias>")) << text;
    // The outputs follow the order of the branches, 0, 1, 2, although the pair for branch 2 was
    // stored first. Branch 0 has no pair at all and still gets its element.
    EXPECT_TRUE(text.ends_with(
        out_element(made.branches[0], nullptr) + out_element(made.branches[1], nullptr) +
        out_element(made.branches[2], part) + "        </and_junc_fan_out_sim_info>\n"))
        << text;
}

TEST(Xml_Sim_Junctions, fan_in_machine_types) {
    struct Row {
        const char* name;
        std::int32_t type;
        // When false, the output entity is set to the id of the location: an id that exists in the
        // project but belongs to no entity, so no entity_sent may be written.
        bool entity_known;
        std::string body;
    };
    // The machine types 0, 1 and 2 map to the three rule names. Each name stands on a line of its
    // own at column zero.
    const Row rows[] = {
        {"assembly", 0, true, "assembly_machine\n"},
        {"wait", 1, true, "single_machine_wait_rule\n"},
        {"next, its entity unknown", 2, false, "single_machine_next_rule\n"},
    };
    for (const Row& row : rows) {
        Sim_Run run;
        Qx3_Object* part = run.object("Part", sim_kind::entity);
        Qx3_Object* lathe = run.object("Lathe", sim_kind::location);
        const auto made = run.junction(Qx3_Junction_Type::async_and, Qx3_Junction::fan_in, 2);
        {
            auto machine = read_junction_assembly_machine(*made.junction);
            machine->machine_type = row.type;
            machine->output_entity = row.entity_known ? part->id() : lathe->id();
            machine->save(*run.project);
        }
        const std::string text =
            run.fragment([&](Xml_Writers& w) { w.sim.write_junction_sim_info(made.junction); });
        // Carries no indent and no line break, because the writer puts it on the same line as the
        // closing tag of the junction element.
        const std::string sent =
            row.entity_known ? "<entity_sent>" + id_of(part) + "</entity_sent>\n" : "";
        EXPECT_TRUE(text.starts_with("        <and_junc_fan_in_sim_info>\n          <alias>"))
            << text;
        // The end tag of model_junc_as also starts at column zero, unlike its start tag. Comparing
        // the end of the fragment leaves out the alias and whatever else comes before the machine
        // type.
        EXPECT_TRUE(text.ends_with("          <model_junc_as>\n" + row.body + "</model_junc_as>\n" +
                                   sent + "        </and_junc_fan_in_sim_info>\n"))
            << row.name << text;
    }
}

TEST(Xml_Sim_Junctions, null_junction_writes_nothing) {
    Sim_Run run;
    // The junction is passed as a pointer and may be null, unlike the objects and uses, which the
    // writer takes by reference. The result is an empty fragment, without even an empty element.
    EXPECT_EQ(run.fragment([](Xml_Writers& w) { w.sim.write_junction_sim_info(nullptr); }), "");
}

} // namespace
