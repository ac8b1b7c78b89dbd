/*
 * Checks which simulation record is made for a junction, process use or flow, and how it is kept
 * as text in the element's glossary property. A read builds a record from the element and its
 * stored text without creating the property; save writes it, and a second read must give the same
 * values. For junctions the type and fan direction pick the machine class, and for an OR junction
 * the stored text has a say too. The fixture's Fan_Flow supplies a fan-out and a fan-in junction
 * with their uses.
 */
#include "simulation/records/Sim_Info_Factories.h"

#include "model/Qx_Glossary.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using sim_test::Symbols_Option;

class Sim_Info_Factories : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        flow = std::make_unique<Fan_Flow>(*project);
    }
    void TearDown() override { flow.reset(); }

    // The marker for a missing property keeps it apart from a stored empty text. The component
    // must be a Qx_Property_Mixin, since the cast result is used unchecked.
    std::string stored_text(Qx_Component& component) {
        auto* mixin =
            static_cast<Qx_Property_Mixin*>(component.as_class(Qx_Property_Mixin::type_name));
        Qx_Ref<Qx_Glossary> glossary = mixin->find_value_glossary(sim_info_property);
        return glossary ? glossary->text() : "<none>";
    }

    // Works for a junction that has no property yet, and replaces the whole text, so table rows
    // that reuse a junction don't see earlier text.
    void store_text(Qx_Component& component, const std::string& text) {
        Qx_Ref<Qx_Glossary> glossary = sim_info_glossary_for_write(component);
        ASSERT_TRUE(glossary);
        glossary->replace_text(text);
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Fan_Flow> flow;
};

TEST_F(Sim_Info_Factories, AndJunctionsGiveProductionAndAssemblyMachines) {
    Qx3_Junction& out = *flow->fan_out;
    EXPECT_EQ(stored_text(out), "<none>");
    auto machine = read_junction_sim_machine(out);
    ASSERT_NE(machine, nullptr);
    EXPECT_TRUE(machine->is_a("Sim_Production_Mach"));
    EXPECT_EQ(machine->owner_id(), out.id());
    // With nothing stored, the alias falls back to the junction's number label.
    EXPECT_EQ(machine->alias(), out.number_label());
    EXPECT_EQ(machine->branch_count, 2);
    EXPECT_EQ(machine->fan_out, 1);
    EXPECT_EQ(machine->junction_type, 1);
    // Reading makes no property; the first write does.
    EXPECT_EQ(machine->glossary_id(), 0u);
    EXPECT_EQ(stored_text(out), "<none>");
    machine->save(*project);
    EXPECT_NE(machine->glossary_id(), 0u);
    EXPECT_EQ(stored_text(out), sim_test::text_of(*machine));

    auto assembly = read_junction_sim_machine(*flow->fan_in);
    ASSERT_NE(assembly, nullptr);
    EXPECT_TRUE(assembly->is_a("Sim_Assembly_Mach"));
    EXPECT_EQ(assembly->fan_out, 0);
    EXPECT_EQ(assembly->branch_count, 2);
}

TEST_F(Sim_Info_Factories, XorJunctionGivesASingleMachineWithJunctionIcon) {
    const Symbols_Option on(true);
    flow->fan_in->set_type(Qx3_Junction_Type::exclusive_or);
    auto machine = read_junction_sim_machine(*flow->fan_in);
    ASSERT_NE(machine, nullptr);
    EXPECT_STREQ(machine->class_name().data(), "Sim_Single_Mach");
    EXPECT_EQ(machine->junction_type, 4);
    // With the same option on, the machine of a process use gives 24 instead.
    EXPECT_EQ(machine->icon(), 25);
}

TEST_F(Sim_Info_Factories, OrJunctionTakesTheKindItsTextNamesWhereTheFanAllows) {
    // Production is honoured on the fan-out and Assembly on the fan-in; the other way round the
    // kind falls back to Single. In the last row Single comes first, so the Assembly line after it
    // is ignored.
    const struct {
        bool fan_out;
        const char* text;
        const char* class_name;
    } cases[] = {
        {true, "", "Sim_Single_Mach"},
        {true, "Production\nSim_Widget\nEnd Sim_Widget\n", "Sim_Production_Mach"},
        {false, "  production\n", "Sim_Single_Mach"},
        {false, "Assembly\n", "Sim_Assembly_Mach"},
        {true, "Assembly\n", "Sim_Single_Mach"},
        {false, "Single\nAssembly\n", "Sim_Single_Mach"},
    };
    for (const auto& c : cases) {
        Qx3_Junction& junction = c.fan_out ? *flow->fan_out : *flow->fan_in;
        junction.set_type(Qx3_Junction_Type::async_or);
        store_text(junction, c.text);
        auto machine = read_junction_sim_machine(junction);
        ASSERT_NE(machine, nullptr);
        EXPECT_EQ(machine->class_name(), c.class_name) << c.text;
    }
}

TEST_F(Sim_Info_Factories, SavedMachineReadsBackFromTheJunction) {
    const Symbols_Option off(false);
    flow->fan_out->set_type(Qx3_Junction_Type::exclusive_or);
    auto machine = read_junction_single_machine(*flow->fan_out);
    ASSERT_NE(machine, nullptr);
    machine->cycle_time = "Uniform(3.0, 8.0, 1)";
    machine->routing_rule = Sim_Single_Mach::rule_probabilities;
    // The blank is turned into an underscore: the alias reads back as Route_parts.
    machine->set_alias("Route parts");
    machine->probabilities.append(new Probability_Pair{flow->uses[1]->id(), 0.25f});
    machine->probabilities.append(new Probability_Pair{flow->uses[2]->id(), 0.75f});
    machine->save(*project);

    const std::string text = stored_text(*flow->fan_out);
    std::ostringstream expected;
    machine->write_text(expected);
    EXPECT_EQ(text, expected.str());

    auto again = read_junction_sim_machine(*flow->fan_out);
    ASSERT_NE(again, nullptr);
    auto* single = dynamic_cast<Sim_Single_Mach*>(again.get());
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->alias(), "Route_parts");
    EXPECT_EQ(single->cycle_time, "Uniform(3.0, 8.0, 1)");
    EXPECT_EQ(single->probabilities.count(), 2);
    std::ostringstream back;
    // Writing the reread machine must give the same text, which also covers written fields that
    // aren't compared one by one.
    single->write_text(back);
    EXPECT_EQ(back.str(), text);
}

// Both junctions still have the AND type, for which the general factory gives Production on the
// fan-out and Assembly on the fan-in. The fan_out field follows the junction's direction and not
// the class, so a production machine on the fan-in has 0.
TEST_F(Sim_Info_Factories, ForcedFactoriesIgnoreTheJunctionType) {
    auto single = read_junction_single_machine(*flow->fan_in);
    auto production = read_junction_production_machine(*flow->fan_in);
    auto assembly = read_junction_assembly_machine(*flow->fan_out);
    ASSERT_TRUE(single && production && assembly);
    EXPECT_EQ(single->branch_count, 2);
    EXPECT_EQ(production->fan_out, 0);
    EXPECT_EQ(assembly->fan_out, 1);
}

TEST_F(Sim_Info_Factories, ModelSettingsOfTheFlowAreKeptInItsText) {
    auto model = read_model_sim_info(*flow->flow);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->owner_id(), flow->flow->id());
    model->report_flags = Sim_Model::cost_report;
    model->report_file_name = "METRICS.DAT";
    model->save(*project);
    // A second record is built from the flow, so the values must come from what save wrote.
    auto again = read_model_sim_info(*flow->flow);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->report_flags, Sim_Model::cost_report);
    EXPECT_EQ(again->report_file_name, "METRICS.DAT");
}

TEST_F(Sim_Info_Factories, ProcessUseMachineIsNoJunctionMachine) {
    const Symbols_Option on(true);
    Sim_Default_Mach machine(*flow->uses[0]);
    EXPECT_EQ(machine.owner_id(), flow->uses[0]->id());
    EXPECT_EQ(machine.element, flow->uses[0].get());
    EXPECT_EQ(machine.branch_count, 1);
    EXPECT_EQ(machine.is_referent, 0);
    EXPECT_EQ(machine.icon(), 24);
}

TEST_F(Sim_Info_Factories, EqualProbabilitiesAndBranchSequenceFollowTheBranchElements) {
    Sim_Single_Mach machine(*flow->fan_out);
    // The entries with id 99 play the part of stale data: both setters must replace the lists, not
    // add to them. Two branches give 1 / 2 = 0.5 each, in the order uses[1], uses[2].
    machine.probabilities.append(new Probability_Pair{99, 1.0f});
    (void)machine.sequence.add(99);
    machine.set_equal_probabilities(*flow->fan_out);
    machine.set_branch_sequence(*flow->fan_out);
    ASSERT_EQ(machine.probabilities.count(), 2);
    EXPECT_EQ(machine.probabilities.item_at(0)->element_id, flow->uses[1]->id());
    EXPECT_EQ(machine.probabilities.item_at(0)->probability, 0.5f);
    EXPECT_EQ(machine.probabilities.item_at(1)->element_id, flow->uses[2]->id());
    ASSERT_EQ(machine.sequence.used(), 2);
    EXPECT_EQ(machine.sequence.item_at(0), flow->uses[1]->id());
    EXPECT_EQ(machine.sequence.item_at(1), flow->uses[2]->id());
}

TEST(Sim_Stored_Machine_Kind, FirstKindWordThatBeginsALine) {
    // The kind word must begin a line, after optional blanks; letter case is ignored and the
    // answer has the standard spelling. The Alias line doesn't count because Assembly isn't at its
    // start, but AssemblyX does, since a prefix is enough. Sim_Single_Mach doesn't begin with a
    // kind word and gives an empty kind.
    const struct {
        const char* text;
        const char* kind;
    } cases[] = {
        {"Sim_Default_Mach\nSingle\n", "Single"},
        {"Dummy\n  PRODUCTION\n", "Production"},
        {"Sim_Widget\nAlias:  Assembly\nAssemblyX\n", "Assembly"},
        {"Sim_Single_Mach\n", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(stored_machine_kind(in), c.kind) << c.text;
    }
}

} // namespace
