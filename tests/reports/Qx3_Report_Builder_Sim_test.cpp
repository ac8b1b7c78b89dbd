/*
 * Checks the simulation sections that the report builder writes for junctions, objects and
 * processes. A test builds a small project, fills a simulation record where one is needed and
 * stores it as text on its element. The builder then reads that text and writes the section to a
 * Recording_Formatter, whose log is folded into "label=value" lines or searched directly. The
 * element holds only the stored text, so a record changed later has to be stored again before it
 * counts.
 */
#include "reports/Qx3_Report_Builder.h"

#include "model/Qx_Job_Status.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "tests/reports/Recording_Formatter.h"
#include "tests/reports/Report_Fixture.h"
#include "tests/simulation/Sim_Object_Fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

constexpr Qx3_Junction_Type xor_type = Qx3_Junction_Type::exclusive_or;
constexpr Qx3_Junction_Type async_or = Qx3_Junction_Type::async_or;
constexpr Qx3_Junction_Type async_and = Qx3_Junction_Type::async_and;

// An object's own part of its record, as the object keeps it.
void store_object(Qx3_Object& object, const Sim_Object& record) {
    std::ostringstream text;
    record.write_object_part(text, object.project());
    sim_test::store_text(object, text.str());
}

// Counterpart of store_object for a junction: here the whole record is written, with no project
// needed to write it.
void store(Qx_Component& element, const Sim_Widget& record) {
    std::ostringstream text;
    record.write_text(text);
    sim_test::store_text(element, text.str());
}

// A -> J (fan out) -> B1, B2, B3.
class Junction_Section : public ::testing::Test {
protected:
    // The branches are linked in the order B1, B2, B3, and the rows of the section follow that
    // order. A long_name goes to the second branch, because branches holds one element when its
    // turn comes.
    void make(Qx3_Junction_Type type, const char* long_name = nullptr) {
        flow = f.flow("Sim");
        Qx3_Uob_Use* a = f.use(*flow, "A");
        junction = f.junction(*flow, Qx3_Junction::fan_out, type);
        f.link(*flow, *a, *junction);
        for (const char* name : {"B1", "B2", "B3"}) {
            branches.push_back(
                f.use(*flow, long_name != nullptr && branches.size() == 1 ? long_name : name));
            f.link(*flow, *junction, *branches.back());
        }
    }

    // The values written after each label or row, "label=value" or "=row".
    Strings section() {
        Recording_Formatter out;
        Qx_Job_Status status;
        Qx3_Report_Builder builder(*f.project, out, status, 0, 0, 0);
        builder.set_up_styles();
        builder.write_junction_sim_info(*junction);
        Strings lines;
        std::string label;
        // An entry that ends with a bar finishes a line and is joined to the label kept before it;
        // any other text becomes the label, and the lone colon between the two is dropped. So
        // "w:Simulation Type", "w::" and "w:Single Machine|" give "Simulation Type=Single
        // Machine". A row with no label before it starts with the equals sign.
        for (const std::string& entry : out.log) {
            if (!entry.starts_with("w:")) {
                continue;
            }
            if (entry.ends_with("|")) {
                // Takes off the two characters of "w:" and the bar at the end, three in all.
                lines.push_back(label + "=" + entry.substr(2, entry.size() - 3));
                label.clear();
            } else if (entry != "w::") {
                label = entry.substr(2);
            }
        }
        return lines;
    }

    // flow and junction stay null until make has run, so a test calls it before section.
    Report_Project f;
    Qx3_Process_Flow* flow = nullptr;
    Qx3_Junction* junction = nullptr;
    std::vector<Qx3_Uob_Use*> branches;
};

TEST_F(Junction_Section, MissingProbabilitiesAreEqualShares) {
    make(xor_type);
    Sim_Single_Mach machine(*junction);
    machine.routing_rule = Sim_Single_Mach::rule_probabilities;
    // Emptied so that no branch has a share of its own; the three branches then show 1/3 each.
    machine.probabilities.clear();
    store(*junction, machine);
    const Strings lines = section();
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[0], "=Simulation Information");
    EXPECT_EQ(lines[2], "Simulation Type=Single Machine");
    EXPECT_EQ(lines[3], "Terminal               Probability=");
    const std::string name = branches[0]->name_text();
    // The name is padded to 50 characters and the share follows.
    EXPECT_EQ(lines[4], "=" + name + std::string(50 - name.size(), ' ') + "0.333333");
    EXPECT_EQ(lines.back(), "Total Probability=1");
    EXPECT_EQ(sim_test::stored_text(*junction).find("0.333"), std::string::npos)
        << "the shares are not stored";
}

// Pairs are matched to branches by id. Of two pairs for one branch the later counts, a pair whose
// id is no branch is ignored, and a branch without a pair shows 0.
TEST_F(Junction_Section, StoredProbabilitiesByBranchPosition) {
    make(xor_type);
    Sim_Single_Mach machine(*junction);
    machine.routing_rule = Sim_Single_Mach::rule_probabilities;
    machine.probabilities.clear();
    const auto share = [&](std::uint32_t id, float p) {
        machine.probabilities.append(new Probability_Pair{id, p});
    };
    share(branches[0]->id(), 0.5F);
    share(branches[2]->id(), 0.25F);
    share(branches[0]->id(), 0.125F);
    share(flow->id(), 0.75F);
    store(*junction, machine);
    const Strings lines = section();
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_TRUE(lines[4].ends_with(" 0.125")) << lines[4];
    EXPECT_TRUE(lines[5].ends_with(" 0")) << lines[5];
    EXPECT_TRUE(lines[6].ends_with(" 0.25")) << lines[6];
    // 0.125 for the first branch, 0 for the second and 0.25 for the third; the 0.5 that was
    // replaced and the flow's 0.75 are not in the sum.
    EXPECT_EQ(lines[7], "Total Probability=0.375");
}

TEST_F(Junction_Section, SequenceSkipsForeignAndRepeatedIds) {
    make(xor_type);
    Sim_Single_Mach machine(*junction);
    machine.routing_rule = Sim_Single_Mach::rule_sequence;
    machine.sequence_next = 0;
    machine.sequence.clear();
    // The ids stand for B3, the flow, B3 again and B1. The flow is no branch and the second B3 is
    // a repeat, so neither uses up a number: B3 is 1 and B1 is 2. B2 is missing from the list and
    // comes last as 3.
    for (const std::uint32_t id :
         {branches[2]->id(), flow->id(), branches[2]->id(), branches[0]->id()}) {
        machine.sequence.add(id);
    }
    store(*junction, machine);
    const Strings lines = section();
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[3], "Model sequence rule as=Wait");
    EXPECT_EQ(lines[4], "Current Sequence=");
    EXPECT_EQ(lines[5], "=1:  " + branches[2]->name_text());
    EXPECT_EQ(lines[6], "=2:  " + branches[0]->name_text());
    EXPECT_EQ(lines[7], "=3:  " + branches[1]->name_text());
}

TEST_F(Junction_Section, RowsAreCutAtTheirBuffer) {
    const std::string long_name(120, 'L');
    make(xor_type, long_name.c_str());
    Sim_Single_Mach machine(*junction);
    machine.routing_rule = Sim_Single_Mach::rule_probabilities;
    machine.probabilities.clear();
    store(*junction, machine);
    const Strings lines = section();
    ASSERT_GE(lines.size(), 6U);
    EXPECT_EQ(lines[5].size(), 1U + 99U) << "99 characters after the '='";
}

TEST_F(Junction_Section, OrJunctionWaitRule) {
    make(async_or);
    Sim_Single_Mach machine(*junction);
    machine.routing_rule = Sim_Single_Mach::rule_wait;
    store(*junction, machine);
    EXPECT_EQ(section().back(), "Treat Or junction as=Wait");
}

// Nothing is stored on the junction here. An asynchronous AND junction then shows as a production
// machine, with one default row for each of the three branches.
TEST_F(Junction_Section, ProductionMachineWithoutOutputsShowsDefaults) {
    make(async_and);
    const Strings lines = section();
    ASSERT_EQ(lines.size(), 7U);
    EXPECT_EQ(lines[2], "Simulation Type=Production Machine");
    EXPECT_EQ(lines[3], "Destination          Entity Sent=");
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[4 + i].ends_with("[Default]")) << lines[4 + i];
    }
}

// The values of an object's section, as above.
Strings object_section(Report_Project& f, Qx3_Object& object) {
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*f.project, out, status, 0, 0, 0);
    builder.set_up_styles();
    builder.write_object_sim_info(object);
    Strings lines;
    std::string label;
    for (const std::string& entry : out.log) {
        if (entry.starts_with("w:") && entry.ends_with("|")) {
            lines.push_back(label + "=" + entry.substr(2, entry.size() - 3));
            label.clear();
        } else if (entry.starts_with("w:") && entry != "w::") {
            label = entry.substr(2);
        }
    }
    return lines;
}

// The kind given to an object has to fit the record stored on it: 7 goes with Sim_Dedicated, 9
// with Sim_Queue and 6 with Sim_Entity. The last object, of kind 3, has no record stored and gets
// only the heading and its alias.
TEST(Object_Section, CodesOutsideTheListAndAttributeRows) {
    Report_Project f;
    Qx3_Object* press = f.keep(f.project->create_object("Press"));
    sim_test::set_object_kind(*press, 7);
    Sim_Dedicated location(f.project.get());
    // A code outside the list is printed as Non-Dedicated.
    location.buffer_kind = 5;
    store_object(*press, location);
    Strings lines = object_section(f, *press);
    EXPECT_EQ(lines.back(), "Buffer Type=Non-Dedicated");

    Qx3_Object* bin = f.keep(f.project->create_object("Bin"));
    sim_test::set_object_kind(*bin, 9);
    Sim_Queue queue;
    queue.delay_mode = Sim_Queue::no_delay;
    store_object(*bin, queue);
    lines = object_section(f, *bin);
    EXPECT_EQ(lines.back(), "Delay Mode=None") << "no time lines without a delay";

    Qx3_Object* part = f.keep(f.project->create_object("Part"));
    sim_test::set_object_kind(*part, 6);
    Sim_Entity entity(f.project.get());
    // The entity's list keeps this very object and not a copy, so the longer value set through the
    // pointer further down reaches the second store.
    auto* colour = new Sim_Attribute;
    colour->set_alias("Colour");
    colour->attribute_type = Sim_Attribute::variable_attribute;
    colour->value_type = Sim_Variable::name_value;
    colour->initial_value = "Red";
    entity.attributes.append(colour);
    store_object(*part, entity);
    lines = object_section(f, *part);
    ASSERT_GE(lines.size(), 2U);
    EXPECT_EQ(lines[lines.size() - 2],
              "    Alias            Type           Value Type       Initial Value=");
    // The columns are 18, 18 and 15 characters wide: Colour is 6 and 12 blanks, Variable 8 and 10,
    // Name 4 and 11. The initial value comes last, without padding.
    EXPECT_EQ(lines.back(), "=Colour" + std::string(12, ' ') + "Variable" + std::string(10, ' ') +
                                "Name" + std::string(11, ' ') + "Red");

    // The three columns before it take 51 characters, so 188 of the 300 fit into a row of 239.
    colour->initial_value = std::string(300, 'v');
    store_object(*part, entity);
    lines = object_section(f, *part);
    EXPECT_EQ(lines.back().size(), 1U + 239U) << "an attribute row is cut at its buffer";

    Qx3_Object* plain = f.keep(f.project->create_object("Other"));
    sim_test::set_object_kind(*plain, 3);
    EXPECT_EQ(object_section(f, *plain), (Strings{"=Simulation Information", "Alias=Other"}));
}

// An entity used by a process: its attribute table follows the first attribute.
TEST(Use_Section, AttributeTableOnlyWhenTheFirstAttributeIsVariable) {
    // Size is variable in both rounds and only the first attribute changes. With that one fixed,
    // the whole table is left out, even though a variable attribute follows.
    for (const bool first_variable : {true, false}) {
        SCOPED_TRACE(first_variable);
        Report_Project f;
        Qx3_Process_Flow* flow = f.flow("Flow");
        Qx3_Uob_Use* step = f.use(*flow, "Step");
        sim_test::Placed_Object part(*f.project, *step, "Part", 6);
        Sim_Entity entity(f.project.get());
        entity.set_alias("Part");
        for (const auto& [alias, variable] :
             {std::pair{"Colour", first_variable}, std::pair{"Size", true}}) {
            auto* attribute = new Sim_Attribute;
            attribute->set_alias(alias);
            attribute->attribute_type =
                variable ? Sim_Attribute::variable_attribute : Sim_Attribute::fixed_attribute;
            entity.attributes.append(attribute);
        }
        store_object(*part.object, entity);

        Recording_Formatter out;
        Qx_Job_Status status;
        Qx3_Report_Builder builder(*f.project, out, status, 0, 0, 0);
        builder.set_up_styles();
        builder.write_use_sim_info(*step);
        // entries returns what follows the given prefix, so the row starts after the alias. Colour
        // and 7 blanks make a column of 13, as do Start and its 8 blanks, and the value after them
        // is empty.
        const std::vector<std::string> rows = out.entries("w:Colour");
        // The entity is written in both rounds, so a missing table does not come from a missing
        // section.
        EXPECT_EQ(out.contains("w:Entity"), true);
        if (first_variable) {
            EXPECT_TRUE(out.contains("w:   Alias      Settings     Value"));
            // Set at the start unless the use says otherwise; no value set on the use.
            EXPECT_EQ(rows, (Strings{std::string(7, ' ') + "Start" + std::string(8, ' ') + "|"}));
            EXPECT_EQ(out.entries("w:Size").size(), 1U) << "fixed and variable rows alike";
        } else {
            EXPECT_FALSE(out.contains("w:Attributes"));
            EXPECT_TRUE(rows.empty());
        }
    }
}

} // namespace
