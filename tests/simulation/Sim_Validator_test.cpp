/*
 * Runs the simulation checks over small diagrams built in an in-memory project and compares the
 * problems found, as pairs of code and component id, in the exact order reported. The fixture sets
 * up one diagram with known gaps, and each test changes stored records or junction types, then
 * calls verify with a mask that picks the checks to run. Records are separate objects, so a change
 * counts only after it has been written back, and a repair is seen only by reading the record
 * again. The later tests cover problem texts, labor rules and the goal text without running the
 * validator.
 */
#include "simulation/records/Sim_Validator.h"

#include "idef3/Qx3_Referent.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Goal_Struct.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/Sim_Object_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

using Found = std::vector<std::pair<int, std::uint32_t>>;

// Reduces each message to what the tests compare, and checks on the way that its kind is 2. That
// check does not stop the loop, so the whole list is still returned for the comparison.
Found found(const W_TList<Qx_Message>& messages) {
    Found result;
    for (W_TNode<Qx_Message>* node = messages.head(); node != nullptr; node = node->next) {
        EXPECT_EQ(node->item->kind, 2);
        result.emplace_back(node->item->number, node->item->component_id);
    }
    return result;
}

// The fan flow A -> J1 -> B, C -> J2 -> D with simulation objects on A, B and C.
class Sim_Validator_Run : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        flow = std::make_unique<Fan_Flow>(*project);
        // The fourth use gets no object on purpose, which is what brings up code 2. "Press" and
        // "press" differ only in case and still count as the same alias, which gives code 9 for
        // both objects.
        placed.emplace_back(*project, *flow->uses[0], "Panel", 6);
        placed.emplace_back(*project, *flow->uses[0], "Press", 7);
        placed.emplace_back(*project, *flow->uses[1], "press", 7);
        placed.emplace_back(*project, *flow->uses[2], "Buffer", 9);
        auto record = read_object_use_sim_info(*placed[0].use);
        // The cast throws if the stored record is of another class, so a wrong kind number above
        // fails the setup at once.
        auto& panel = dynamic_cast<Sim_Entity&>(*record);
        panel.arrival_point_id = flow->uses[1]->id();
        // The labor rule names a resource that is not placed anywhere in this diagram, which leads
        // to code 14 for the first use.
        panel.labor_rule = "Crew#1";
        // Until this call the new values exist only in the record object, and the validator would
        // not see them.
        panel.write_to_project(*project);
    }
    // The placed objects and the flow refer to components of the project, so they are let go
    // first, while the project still exists.
    void TearDown() override {
        placed.clear();
        flow.reset();
    }

    // Runs the chosen checks on the fixture's diagram. Every run also confirms that the job status
    // carries the expected label and that its error count agrees with the validator's own.
    std::unique_ptr<W_TList<Qx_Message>> verify(std::uint32_t mask) {
        Qx_Job_Status job;
        Sim_Validator validator(*flow->flow, &job, mask);
        auto messages = validator.run();
        EXPECT_EQ(job.counter_label, "Checks Performed");
        EXPECT_EQ(job.errors, validator.problems());
        return messages;
    }

    std::uint32_t use_id(int i) const { return flow->uses[static_cast<std::size_t>(i)]->id(); }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Fan_Flow> flow;
    std::vector<sim_test::Placed_Object> placed;
};

TEST_F(Sim_Validator_Run, ProblemsOfTheDiagramInTheOrderFound) {
    // All mask bits are set, so this one run pins the order between the different checks as well
    // as the order within each of them.
    auto messages = verify(0xFFFF);
    ASSERT_NE(messages, nullptr);
    // The diagram lists its process uses newest first; each object list runs in the reverse
    // of the order found, and of equal aliases the later ends first.
    const Found expected = {
        {2, use_id(3)},
        {4, use_id(3)},
        {4, use_id(2)},
        {4, use_id(1)},
        {7, placed[0].use->id()},
        {9, placed[2].object->id()},
        {9, placed[1].object->id()},
        {14, use_id(0)},
        {11, use_id(2)},
    };
    EXPECT_EQ(found(*messages), expected);
    // Codes 1 to 23 map to consecutive text ids, code plus 28702, so 23 gives 28725. Codes just
    // outside that range give 0.
    EXPECT_EQ(validation_message_text_id(1), 28703);
    EXPECT_EQ(validation_message_text_id(23), 28725);
    EXPECT_EQ(validation_message_text_id(0), 0);
    EXPECT_EQ(validation_message_text_id(24), 0);
}

TEST_F(Sim_Validator_Run, VerifyingLeavesTheProjectUnmodified) {
    Scratch_Dir dir;
    // Saving clears the modified state left by the setup; without it the checks below could not
    // tell a change made by the validator from an older one.
    ASSERT_EQ(project->save_file(dir.file("v.TLM"), false), Qx_Status::no_error);
    ASSERT_FALSE(project->is_project_modified());
    // Taken after the save, so that any later write to the store shows up as a difference at the
    // end of the test.
    const auto writes = store->writes;
    auto messages = verify(0xFFFF);
    ASSERT_NE(messages, nullptr);
    EXPECT_FALSE(project->is_project_modified());
    for (auto& placed_object : placed) {
        EXPECT_FALSE(placed_object.object->is_modified());
        EXPECT_FALSE(placed_object.use->is_modified());
    }
    // These elements have no simulation text stored. The validator has to read them as if they had
    // default records, and it must not store those defaults.
    for (auto* element : std::initializer_list<Qx_Component*>{
             flow->uses[3].get(), flow->fan_in.get(), flow->fan_out.get(), flow->flow.get()}) {
        EXPECT_EQ(sim_test::stored_text(*element), "<none>");
        EXPECT_FALSE(element->is_modified());
    }
    EXPECT_TRUE(read_component_goals(*flow->flow)->count() == 0);
    // Looking at a use without objects must not create an elaboration for it either.
    EXPECT_EQ(flow->uses[3]->elaboration_id(), 0u);
    // Compared last, so that the goals read just above are covered by the same promise.
    EXPECT_EQ(store->writes, writes);
}

TEST_F(Sim_Validator_Run, RepairAppendsTheMissingBranchAndASecondRunIsQuiet) {
    // The junction is made an exclusive or, and its sequence is then given one real branch and one
    // id that does not exist, with the second real branch left out.
    flow->fan_out->set_type(Qx3_Junction_Type::exclusive_or);
    auto machine = read_junction_single_machine(*flow->fan_out);
    machine->routing_rule = Sim_Single_Mach::rule_sequence;
    (void)machine->sequence.add(flow->uses[1]->id());
    (void)machine->sequence.add(9999);
    machine->save(*project);

    // This check both reports and repairs: it drops 9999, keeps the first branch in its place and
    // appends the missing one at the end. The result is one message for the junction, not one for
    // each wrong entry.
    auto first = verify(Sim_Validator::check_junctions);
    EXPECT_EQ(found(*first), (Found{{22, flow->fan_out->id()}}));
    auto repaired = read_junction_single_machine(*flow->fan_out);
    ASSERT_EQ(repaired->sequence.used(), 2);
    EXPECT_EQ(repaired->sequence.item_at(0), flow->uses[1]->id());
    EXPECT_EQ(repaired->sequence.item_at(1), flow->uses[2]->id());
    // The second run finds nothing, which shows that the repair was stored and did not stay in the
    // validator's own copy.
    EXPECT_EQ(verify(Sim_Validator::check_junctions)->count(), 0);
}

TEST_F(Sim_Validator_Run, EntityConditionsAndProbabilitiesFollowTheBranches) {
    flow->fan_out->set_type(Qx3_Junction_Type::exclusive_or);
    auto machine = read_junction_single_machine(*flow->fan_out);
    machine->routing_rule = Sim_Single_Mach::rule_entity_condition;
    // The only condition points to an id that is no branch of the junction, so it is removed and
    // the list starts with the first real branch instead.
    machine->entity_conditions.append(new Hex_Pair{9999, 0});
    machine->save(*project);
    // The list that verify returns lives until the end of this statement, long enough for found to
    // copy the pairs out.
    EXPECT_EQ(found(*verify(Sim_Validator::check_junctions)), (Found{{23, flow->fan_out->id()}}));
    // Read anew, because the record used above does not follow what the validator has stored
    // since.
    auto stored = read_junction_single_machine(*flow->fan_out);
    EXPECT_EQ(stored->entity_conditions.item_at(0)->first_id, flow->uses[1]->id());

    // The rule changes while the list of shares is still empty. The repair fills in both branches
    // with equal parts, 1 divided by 2, which a float holds exactly.
    stored->routing_rule = Sim_Single_Mach::rule_probabilities;
    stored->save(*project);
    EXPECT_EQ(found(*verify(Sim_Validator::check_junctions)), (Found{{22, flow->fan_out->id()}}));
    auto equal = read_junction_single_machine(*flow->fan_out);
    ASSERT_EQ(equal->probabilities.count(), 2);
    EXPECT_EQ(equal->probabilities.item_at(1)->probability, 0.5f);
}

TEST_F(Sim_Validator_Run, ReferentsAndEmptyDiagrams) {
    Qx_Ref<Qx3_Referent> linked = project->create_referent(*flow->flow, nullptr, 0);
    Qx_Ref<Qx3_Referent> to_press =
        project->create_referent(*flow->flow, flow->fan_in.get(), Qx3_Referent::goto_type);
    flow->link(*project, *linked, *flow->uses[3]);
    // The referent made last is reported first. The goto to the joining junction gives code 21,
    // and the referent tied to a process by a link gives 18.
    EXPECT_EQ(found(*verify(Sim_Validator::check_referents)),
              (Found{{21, to_press->id()}, {18, linked->id()}}));

    Qx_Ref<Qx3_Process_Flow> empty = project->create_process_flow("Empty");
    // Bit 0x10 alone decides whether an empty diagram is reported, with 0 as the component id. The
    // mask 0xEF sets the other seven of the low eight bits and finds nothing. No job status is
    // passed here, so the validator must run without one.
    for (const std::uint32_t mask : {0xFFFFu, 0x10u, 0xEFu}) {
        Sim_Validator validator(*empty, nullptr, mask);
        const Found expected = (mask & 0x10) != 0 ? Found{{5, 0}} : Found{};
        EXPECT_EQ(found(*validator.run()), expected) << mask;
    }
}

TEST_F(Sim_Validator_Run, GotoAfterAQueueAndPassiveArrivalAtAnXor) {
    // P1 (queue) -> P2 (location) -> P3 (same location): a Goto to P2 should go to the queue; a
    // Goto to P3 lands in the middle of the two-step machine.
    Qx_Ref<Qx3_Process_Flow> line = project->create_process_flow("Line");
    line->set_parent_uob_use(nullptr);
    std::vector<Qx_Ref<Qx3_Uob_Use>> steps;
    for (int i = 0; i < 3; ++i) {
        steps.push_back(project->create_uob_use(*flow->uob, *line, false));
    }
    std::vector<Qx_Ref<Qx3_PF_Link>> links;
    links.push_back(project->create_pf_link(*line, *steps[0], *steps[1]));
    links.push_back(project->create_pf_link(*line, *steps[1], *steps[2]));
    sim_test::Placed_Object queue(*project, *steps[0], "Inbox", 9);
    sim_test::Placed_Object mill(*project, *steps[1], "Mill", 7);
    Qx_Ref<Qx3_Elab> elaboration = steps[2]->elaboration();
    // The same object is used again on the third step instead of a new one being made; that is
    // what joins the two steps into one machine.
    Qx_Ref<Qx3_Object_Use> again = project->create_object_use(*mill.object, *elaboration);
    Qx_Ref<Qx3_Referent> to_mill =
        project->create_referent(*line, steps[1].get(), Qx3_Referent::goto_type);
    Qx_Ref<Qx3_Referent> to_end =
        project->create_referent(*line, steps[2].get(), Qx3_Referent::goto_type);
    Sim_Validator referents(*line, nullptr, Sim_Validator::check_referents);
    // The later referent again comes first: code 20 for landing inside the machine, then 19 for
    // passing by the queue in front of it.
    const Found expected = {{20, to_end->id()}, {19, to_mill->id()}};
    EXPECT_EQ(found(*referents.run()), expected);

    // From here on the test uses the fixture's own diagram again. The entity is made passive and
    // told to arrive at the exclusive junction, which gives code 8.
    flow->fan_out->set_type(Qx3_Junction_Type::exclusive_or);
    auto record = read_object_use_sim_info(*placed[0].use);
    auto& panel = dynamic_cast<Sim_Entity&>(*record);
    panel.mode = Sim_Entity::passive;
    panel.arrival_point_id = flow->fan_out->id();
    panel.write_to_project(*project);
    EXPECT_EQ(found(*verify(Sim_Validator::check_arrivals)), (Found{{8, placed[0].use->id()}}));
}

// An active entity arriving at an element of another diagram is in order when the verified
// diagram holds a copy of that element (made by duplication) that no link enters.
TEST_F(Sim_Validator_Run, ArrivalPointInAnotherDiagramNeedsACopyHere) {
    Qx_Ref<Qx3_Process_Flow> other = project->create_process_flow("Source");
    other->set_parent_uob_use(nullptr);
    Qx_Ref<Qx3_Uob_Use> source = project->create_uob_use(*flow->uob, *other, false);
    auto record = read_object_use_sim_info(*placed[0].use);
    auto& panel = dynamic_cast<Sim_Entity&>(*record);
    // The arrival point now lies in the other diagram, and this stays so for all the rows below;
    // only the work ids change.
    panel.arrival_point_id = source->id();
    panel.write_to_project(*project);
    const Found elsewhere = {{17, placed[0].use->id()}};
    struct Row {
        const char* name;
        int copy_at; // the use given the source's id as its work id; -1 for none
        Found expected;
    };
    // A use counts as a copy when its work id equals the id of the source. The first use has
    // nothing leading into it, so a copy there settles the problem, while the last one is entered
    // from the joining junction and so does not.
    const Row rows[] = {
        {"no copy", -1, elsewhere},
        {"a copy without incoming links", 0, {}},
        {"a copy that a link enters", 3, elsewhere},
    };
    for (const Row& row : rows) {
        // The rows share one diagram, so every work id is cleared first; otherwise the copy from
        // an earlier row would still count in the next.
        for (auto& use : flow->uses) {
            use->set_work_id(0);
        }
        if (row.copy_at >= 0) {
            flow->uses[static_cast<std::size_t>(row.copy_at)]->set_work_id(source->id());
        }
        EXPECT_EQ(found(*verify(Sim_Validator::check_arrivals)), row.expected) << row.name;
    }
}

TEST(Sim_Validator_Rules, ProblemTextsComeFromTheStringTable) {
    // Covers every valid code, so a new one without a text in the string table fails here once the
    // bound is raised to include it.
    for (int code = 1; code <= 23; ++code) {
        EXPECT_STRNE(load_res_string(static_cast<unsigned>(validation_message_text_id(code))), "")
            << code;
    }
    EXPECT_STREQ(load_res_string(static_cast<unsigned>(validation_message_text_id(2))),
                 "This process does not have a queue or location assigned.");
    EXPECT_STREQ(load_res_string(static_cast<unsigned>(validation_message_text_id(23))),
                 "Entity Condition:  One or more of this junction's destinations are never "
                 "selected.");
}

TEST(Sim_Validator_Rules, ResourceRuleTexts) {
    W_TList<Sim_Shared> resources(true);
    auto* crew = new Sim_Shared;
    crew->set_alias("Crew");
    crew->quantity = 2;
    resources.append(crew);
    auto* drill = new Sim_Shared;
    drill->set_alias("Drill");
    drill->quantity = 1;
    resources.append(drill);
    const struct {
        const char* rule;
        int code;
    } cases[] = {
        {"none", 0},
        {"None of them", 0},
        {"", 13},
        {"   ", 13},
        {"Crew", 15},
        {"Crane#1", 14},
        {"Crew#3", 15},
        {"Crew#1 Drill#1", 16},
        {"Crew#1 AND", 0},
        {"Crew AND Drill#2", 0},
        {"crew#2 or DRILL#1", 0},
        {"Crew#1 AND Drill#2", 15},
        {"Nonesuch#1", 14},
    };
    // With 2 of Crew and 1 of Drill, Crew#3 asks for too many and gives 15, as does Drill#2 after
    // AND. An unknown name gives 14, a blank rule 13, and two resources without a word between
    // them 16. Names and joining words match in either case. "None" counts only as a whole word,
    // so Nonesuch#1 is looked up as a resource.
    for (const auto& c : cases) {
        EXPECT_EQ(Sim_Validator::parse_labor_rule(c.rule, resources), c.code) << c.rule;
    }
}

TEST(Sim_Goals, TextParsesBackAndSkipsWhatIsNoGoal) {
    W_TList<Sim_Goal_Struct> goals(true);
    // Only lines between the header and its end line count. A lone + has no text and is skipped,
    // as is a line starting with neither + nor -. Spaces around the sign and the text are trimmed,
    // so two goals remain.
    std::istringstream in("noise\n@Simulation Goal Info\n+\n  +Cut lead time  \n-Reduce WIP\n"
                          "*other\nEnd  @Simulation Goal Info\n+After end\n");
    parse_goal_text(goals, in);
    ASSERT_EQ(goals.count(), 2);
    EXPECT_EQ(goals.item_at(0)->selected, 1);
    EXPECT_EQ(goals.item_at(0)->text, "Cut lead time");
    // Writing gives the tidy form: + for a selected goal, - for one that is not, and none of the
    // skipped lines.
    EXPECT_EQ(goal_text(goals),
              "@Simulation Goal Info\n+Cut lead time\n-Reduce WIP\nEnd  @Simulation Goal Info\n");
}

TEST_F(Sim_Validator_Run, GoalsAreStoredOnWriteOnly) {
    Qx3_Process_Flow& diagram = *flow->flow;
    auto goals = read_component_goals(diagram);
    EXPECT_EQ(goals->count(), 0);
    // static_cast checks nothing here, so the name passed to as_class has to be that of the type
    // being cast to.
    auto* mixin = static_cast<Qx_Property_Mixin*>(diagram.as_class(Qx_Property_Mixin::type_name));
    // Reading the goals of a diagram that has none must leave it without the property; only the
    // write below creates it.
    EXPECT_EQ(mixin->find_use(sim_goal_property).get(), nullptr);
    goals->append(new Sim_Goal_Struct{1, "Throughput"});
    write_component_goals(*goals, diagram);
    auto back = read_component_goals(diagram);
    ASSERT_EQ(back->count(), 1);
    EXPECT_EQ(back->item_at(0)->text, "Throughput");
}

} // namespace
