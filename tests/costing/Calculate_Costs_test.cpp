/*
 * Costs small hand-built flows and compares the roll-up with totals worked out by hand. A
 * Flow_Builder names the uses and junctions in chains, the use records get their distributions, a
 * Cost_Run makes the passes, and flow_record or record_of reads the stored results. Pass 0 is
 * random and reports in the estimated values and calculated slots 0 to 2 (smallest, sum, largest);
 * passes 1 and 2 fill slots 3 and 4 with the minimum and maximum. Where a completed random pass is
 * read on its own, the tests call the engine's write_back first. All builders of a test share the
 * fixture's project, which is how one flow can decompose a use of another.
 */
#include "costing/rollup/Calculate_Costs.h"

#include "costing/rollup/Cost_Flow_Plan.h"
#include "costing/rollup/Cost_Record_Cache.h"
#include "model/Qx_Stored_Code.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/costing/Cost_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Totals {
    double time;
    double cost;
};

// A random pass reports through the estimated values, while the two functions below read slots of
// the calculated ones.
Totals random_result(const Qx3_Process_Data& r) {
    return {r.estimated(quantity_time), r.estimated(quantity_cost)};
}
Totals minimum_result(const Qx3_Process_Data& r) {
    return {r.calculated(quantity_time)[3], r.calculated(quantity_cost)[3]};
}
Totals maximum_result(const Qx3_Process_Data& r) {
    return {r.calculated(quantity_time)[4], r.calculated(quantity_cost)[4]};
}

// Compares doubles exactly. That works because the tests pick values such as 0.5 and small whole
// numbers, whose sums have no rounding error; a new case with 0.1 could fail here.
void expect_totals(const Totals& actual, const Totals& expected, const char* what) {
    EXPECT_EQ(actual.time, expected.time) << what << " time";
    EXPECT_EQ(actual.cost, expected.cost) << what << " cost";
}

class Calculate_Costs_Test : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // project without checking it.
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
    }

    // Uses and their constant (time, cost) by name.
    struct Use_Cost {
        const char* name;
        double time;
        double cost;
    };
    // The names must be those of uses in this builder's own flow, so a test with several flows
    // calls this once for each.
    void cost(Flow_Builder& builder, std::initializer_list<Use_Cost> uses) {
        for (const Use_Cost& u : uses) {
            set_constant(*project, builder.element(u.name), u.time, u.cost);
        }
    }

    // F1 fans out to B (time 2, cost 10) and C (time 7, cost 20), which I1 joins; both
    // junctions of the type the cost state numbers alike.
    std::unique_ptr<Flow_Builder> fan_pair(int state) {
        auto builder = std::make_unique<Flow_Builder>(*project, "Fan");
        builder->chain("F1 B I1");
        // Naming F1 and I1 again adds a second branch between the same two junctions instead of
        // creating new ones.
        builder->chain("F1 C I1");
        // The state is the stored code: 0 async AND, 1 sync AND, 2 async OR, 3 sync OR, 4 XOR.
        junction_at(*builder, "F1").set_type(of_stored_code<Qx3_Junction_Type>(state));
        junction_at(*builder, "I1").set_type(of_stored_code<Qx3_Junction_Type>(state));
        cost(*builder, {{"B", 2, 10}, {"C", 7, 20}});
        return builder;
    }

    std::unique_ptr<Qx3_Process_Data> flow_record(Flow_Builder& builder) {
        return record_of(builder.flow());
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
};

TEST_F(Calculate_Costs_Test, OneUseGivesTheFlowItsCostsInEveryPass) {
    Flow_Builder b(*project, "One");
    b.chain("A");
    set_constant(*project, b.at("A"), 5, 100, 10);
    Cost_Run run(b.flow());
    // Makes one pass of each kind, so after it the sum in slot 1 equals the single random result.
    run.all_passes();
    const auto r = flow_record(b);
    expect_totals(random_result(*r), {5, 100}, "random");
    expect_totals(minimum_result(*r), {5, 100}, "minimum");
    expect_totals(maximum_result(*r), {5, 100}, "maximum");
    EXPECT_EQ(r->estimated(quantity_value), 10);
    EXPECT_EQ(r->calculated(quantity_value)[4], 10);
    EXPECT_EQ(r->calculated(quantity_time)[1], 5) << "one run recorded";
    EXPECT_TRUE(run.messages.count() == 0);
}

TEST_F(Calculate_Costs_Test, SerialChainAddsUp) {
    Flow_Builder b(*project, "Chain");
    b.chain("A B C");
    // Each use has a cost of its own decimal place, so a use left out or counted twice shows in
    // the digits of 111. The times give 2 + 3 + 0.5 = 5.5.
    cost(b, {{"A", 2, 1}, {"B", 3, 10}, {"C", 0.5, 100}});
    Cost_Run run(b.flow());
    run.all_passes();
    const auto r = flow_record(b);
    for (const Totals& t : {random_result(*r), minimum_result(*r), maximum_result(*r)}) {
        expect_totals(t, {5.5, 111}, "every pass");
    }
}

// Each junction kind as a fan-out and fan-in pair over branches of (2, 10) and (7, 20).
TEST_F(Calculate_Costs_Test, JunctionKinds) {
    struct Row {
        const char* name;
        int type;
        // Random pass: time range and cost; 0 for the cost means one branch's.
        double random_low, random_high, random_cost;
        Totals minimum, maximum;
    };
    // Synchronous branches take the longest time, 7; asynchronous ones may take up to the sum, 2 +
    // 7 = 9. AND always costs both branches, 10 + 20 = 30, whereas OR and XOR can get by with B
    // alone in the minimum pass. In the maximum pass OR costs both and XOR just the dearer branch,
    // C.
    const Row rows[] = {
        {"Sync. AND", 1, 7, 7, 30, {7, 30}, {7, 30}}, {"Async. AND", 0, 7, 9, 30, {7, 30}, {9, 30}},
        {"Sync. OR", 3, 7, 7, 30, {2, 10}, {7, 30}},  {"Async. OR", 2, 7, 9, 30, {2, 10}, {9, 30}},
        {"XOR", 4, 2, 7, 0, {2, 10}, {7, 20}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto b = fan_pair(row.type);
        Cost_Run run(b->flow());
        run.all_passes();
        const auto r = flow_record(*b);
        const Totals random = random_result(*r);
        EXPECT_GE(random.time, row.random_low);
        EXPECT_LE(random.time, row.random_high);
        if (row.random_cost != 0) {
            EXPECT_EQ(random.cost, row.random_cost);
        } else {
            // Time and cost must come from the same branch, so a mixture such as (2, 20) fails.
            EXPECT_TRUE((random.time == 2 && random.cost == 10) ||
                        (random.time == 7 && random.cost == 20))
                << random.time << " " << random.cost;
        }
        expect_totals(minimum_result(*r), row.minimum, "minimum");
        expect_totals(maximum_result(*r), row.maximum, "maximum");
    }
}

// An OR whose junction carries a simulation machine: a single machine routing by rule makes
// the random pass take one branch; General, Wait, and another kind of machine do not.
TEST_F(Calculate_Costs_Test, OrJunctionWithASimulationMachine) {
    struct Row {
        const char* name;
        int type;
        int rule; // -1: a production machine
        bool one_branch;
    };
    // The types are stored codes as well: 3 is a synchronous OR and 2 an asynchronous one.
    const Row rows[] = {
        {"probabilities", 3, Sim_Single_Mach::rule_probabilities, true},
        {"entity condition", 3, Sim_Single_Mach::rule_entity_condition, true},
        {"general", 3, Sim_Single_Mach::rule_general, false},
        {"sequence", 3, Sim_Single_Mach::rule_sequence, true},
        {"wait", 2, Sim_Single_Mach::rule_wait, false},
        {"batch on a fan-out", 2, Sim_Single_Mach::rule_match, true},
        {"production machine, sync", 3, -1, false},
        {"production machine, async", 2, -1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto b = fan_pair(row.type);
        Qx3_Junction& fan_out = junction_at(*b, "F1");
        // The machine is saved to the project before the run, which finds it through the junction.
        if (row.rule < 0) {
            auto machine = read_junction_production_machine(fan_out);
            ASSERT_TRUE(machine);
            machine->save(*project);
        } else {
            auto machine = read_junction_single_machine(fan_out);
            ASSERT_TRUE(machine);
            machine->routing_rule = row.rule;
            machine->save(*project);
        }
        // Six different starts of the picker, so the outcome does not hang on one lucky number.
        for (int i = 0; i < 6; ++i) {
            Cost_Run run(b->flow(), i);
            run.all_passes();
            const auto r = flow_record(*b);
            const double cost = r->estimated(quantity_cost);
            if (row.one_branch) {
                EXPECT_TRUE(cost == 10 || cost == 20) << cost;
            } else {
                EXPECT_EQ(cost, 30);
            }
            // The machine affects only the random pass. The minimum still takes B alone and the
            // maximum both branches, with 7 for the synchronous type and 9 for the asynchronous
            // one.
            expect_totals(minimum_result(*r), {2, 10}, "minimum");
            const double max_time = row.type == 3 ? 7 : 9;
            expect_totals(maximum_result(*r), {max_time, 30}, "maximum");
        }
    }
}

// Lines of a "Probabilities" block: the i-th usable line belongs to the i-th branch. The
// branch choice draws stream 0, whose first draw from its start-up state is about 0.711.
TEST_F(Calculate_Costs_Test, XorBranchProbabilities) {
    struct Row {
        const char* name;
        const char* lines;
        double cost; // of every random run
    };
    // With a draw of 0.711, a first share of 0.8 covers it and B is taken at cost 10, while a
    // first share of 0.2 does not and C is taken at cost 20. In the fifth row four lines are
    // passed over and 0.2 and 0.8 remain, giving 20. Two zeros become equal halves, and 0.711 lies
    // in the second.
    const Row rows[] = {
        {"0.8 then 0.2 takes the first branch", "0.8,  11  (B)\n0.2,  12  (C)\n", 10},
        {"0.2 then 0.8 takes the second", "0.2,  11\n0.8,  12\n", 20},
        {"a zero keeps its branch", "0,  11\n1,  12\n", 20},
        {"a zero second branch is never taken", "1,  11\n0,  12\n", 10},
        {"lines out of range or without id are passed over",
         "1.5,  11\n0.3\n0.4,  0\n-0.2,  5\n0.2,  9\n0.8,  9\n", 20},
        {"only zeros: equally likely", "0,  11\n0,  12\n", 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto b = fan_pair(Qx3_Cost_Results::xor_join);
        set_sim_text(junction_at(*b, "F1"),
                     std::string("Single\nSim_Single_Mach\nProbabilities\n") + row.lines +
                         "End  Probabilities\n\nEnd Sim_Single_Mach\n");
        // Each row needs a new run that starts stream 0 from its start-up state; a draw carried on
        // from the row before would not be 0.711.
        Cost_Run run(b->flow());
        run.pass(0);
        run.engine->write_back();
        EXPECT_EQ(flow_record(*b)->estimated(quantity_cost), row.cost);
    }
}

TEST(Branch_Probabilities, ReadFromTheSimulationText) {
    struct Row {
        const char* name;
        const char* text;
        std::size_t branches;
        // Holds one entry per usable line, so it may be shorter than the number of branches, and
        // it is empty when no block was found.
        std::vector<double> expected;
    };
    // In the row of unusable lines, 2 is out of range, one line has no id, one has id 0 and one an
    // id that is no number, so all four are dropped. The text abc reads as probability 0 and keeps
    // its place, and the id -3 counts, which leaves 0.0 and 0.1.
    const Row rows[] = {
        {"a block",
         "Sim_Single_Mach\nProbabilities\n0.25,  4  (A)\n0.75,  5  (B)\nEnd  Probabilities\n",
         2,
         {0.25, 0.75}},
        {"no more than the branches",
         "Probabilities\n0.5,  4\n0.25,  5\n0.25,  6\nEnd  Probabilities\n",
         2,
         {0.5, 0.25}},
        {"blanks, plus sign, CR",
         "Probabilities\n   +0.5 , 4\r\n\n  1,9\nEnd Probabilities\n",
         3,
         {0.5, 1.0}},
        {"unusable lines",
         "Probabilities\n2,  4\nabc,  5\n0.5\n0.5,  0\n0.5,  x\n0.1,  -3\nEnd  Probabilities\n",
         4,
         {0.0, 0.1}},
        {"the last block counts",
         "Probabilities\n0.9,  1\nEnd  Probabilities\nProbabilities\n0.3,  1\nEnd  Probabilities\n",
         2,
         {0.3}},
        {"nothing after the machine's end",
         "Sim_Single_Mach\nEnd  Sim_Single_Mach\nProbabilities\n0.5,  1\n",
         2,
         {}},
        {"no block", "Sim_Single_Mach\nSequence\nEnd  Sequence\n", 2, {}},
        {"a block without its end line", "Probabilities\n0.5,  1\n0.5,  2", 2, {0.5, 0.5}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(read_branch_probabilities(row.text, row.branches), row.expected) << row.name;
    }
}

TEST_F(Calculate_Costs_Test, CertainBranchesStayCertainOverManyRuns) {
    auto b = fan_pair(Qx3_Cost_Results::xor_join);
    set_sim_text(junction_at(*b, "F1"),
                 "Sim_Single_Mach\nProbabilities\n0,  11\n1,  12\nEnd  Probabilities\n"
                 "End Sim_Single_Mach\n");
    Cost_Run run(b->flow());
    constexpr int runs = 200;
    for (int i = 0; i < runs; ++i) {
        run.pass(0);
    }
    run.engine->write_back();
    // All 200 runs must cost C's 20, for a sum of 4000. A single run through B would lower it by
    // 10, so the sum reveals even one wrong choice.
    EXPECT_EQ(flow_record(*b)->calculated(quantity_cost)[1], 20.0 * runs);
}

// An XOR branch not taken adds nothing, also when it opens a nested split.
TEST_F(Calculate_Costs_Test, UntakenBranchWithANestedSplitAddsNothing) {
    Flow_Builder b(*project, "Nested");
    // F1 chooses between B and a nested pair, F2 to I2, that holds C and D. The nested junctions
    // keep the type they were created with.
    b.chain("F1 B I1");
    b.chain("F1 F2 C I2 I1");
    b.chain("F2 D I2");
    junction_at(b, "F1").set_type(Qx3_Junction_Type::exclusive_or);
    junction_at(b, "I1").set_type(Qx3_Junction_Type::exclusive_or);
    cost(b, {{"B", 1, 10}, {"C", 2, 20}, {"D", 3, 30}});
    set_sim_text(junction_at(b, "F1"),
                 "Sim_Single_Mach\nProbabilities\n1,  11\n0,  12\nEnd  Probabilities\n"
                 "End Sim_Single_Mach\n");
    Cost_Run run(b.flow());
    run.all_passes();
    const auto r = flow_record(b);
    // Probability 1 on the first line makes B certain. Any cost of 20, 30 or 50 showing up here
    // would come from the branch not taken.
    expect_totals(random_result(*r), {1, 10}, "random");
    expect_totals(minimum_result(*r), {1, 10}, "minimum");
    // The nested pair takes the longer of 2 and 3 and adds the costs 20 and 30, which exceeds B's
    // (1, 10) in both.
    expect_totals(maximum_result(*r), {3, 50}, "maximum");
}

// A branch straight from an XOR to its fan-in: what follows the fan-in (E) counts whichever
// branch is taken. The two probability blocks take one branch each, in the router's order.
TEST_F(Calculate_Costs_Test, XorBranchStraightToTheFanIn) {
    std::vector<double> costs;
    for (const char* lines : {"1,  11\n0,  12\n", "0,  11\n1,  12\n"}) {
        Flow_Builder b(*project, "Skip");
        b.chain("F1 B I1 E");
        // This branch has no use on it, so it contributes neither time nor cost of its own.
        b.chain("F1 I1");
        junction_at(b, "F1").set_type(Qx3_Junction_Type::exclusive_or);
        cost(b, {{"B", 1, 10}, {"E", 2, 5}});
        set_sim_text(junction_at(b, "F1"), std::string("Sim_Single_Mach\nProbabilities\n") + lines +
                                               "End  Probabilities\nEnd Sim_Single_Mach\n");
        Cost_Run run(b.flow());
        run.pass(0);
        run.engine->write_back();
        costs.push_back(flow_record(b)->estimated(quantity_cost));
    }
    // Sorted because the test does not assume which probability line belongs to the branch through
    // B. One run costs E alone, 5, and the other B and E, 10 + 5 = 15.
    std::sort(costs.begin(), costs.end());
    EXPECT_EQ(costs, (std::vector<double>{5, 15}));
}

// Unconnected chains start from one synthetic start that combines them as a synchronous AND.
TEST_F(Calculate_Costs_Test, SeveralStartChains) {
    Flow_Builder b(*project, "Starts");
    b.chain("A B");
    b.chain("C D");
    // The chains take 1 + 3 = 4 and 2 + 4 = 6, so the flow takes 6. All four costs add up to 3, in
    // each pass alike.
    cost(b, {{"A", 1, 0.5}, {"B", 3, 0.5}, {"C", 2, 1}, {"D", 4, 1}});
    Cost_Run run(b.flow());
    run.all_passes();
    const auto r = flow_record(b);
    for (const Totals& t : {random_result(*r), minimum_result(*r), maximum_result(*r)}) {
        expect_totals(t, {6, 3}, "every pass");
    }
}

TEST_F(Calculate_Costs_Test, SplitRejoiningInDifferentFanInsLeavesOneMessagePerRollUp) {
    Flow_Builder b(*project, "Rejoin");
    // B and C meet in I1 but D arrives only at I2, so the three branches of F1 do not end in one
    // common fan-in and cannot be reduced as a simple pair.
    b.chain("F1 B I1 I2");
    b.chain("F1 C I1");
    b.chain("F1 D I2");
    cost(b, {{"B", 1, 1}, {"C", 1, 1}, {"D", 1, 1}});
    Cost_Run run(b.flow());
    run.all_passes();
    // One message for each of the three passes. The check is fatal because the loop below indexes
    // the list.
    ASSERT_EQ(run.messages.count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(run.messages.item_at(i)->number, Calculate_Costs::unreduced_split_code);
        EXPECT_EQ(run.messages.item_at(i)->component_id, b.flow().id());
    }
    EXPECT_EQ(run.engine->message_count(), 3);
}

// A use decomposed into two alternative flows: the random pass costs one, picked by the
// picker's number modulo two; the minimum and maximum passes cost both.
TEST_F(Calculate_Costs_Test, AlternativeDecompositions) {
    for (long pick : {0L, 1L}) {
        SCOPED_TRACE(pick);
        Flow_Builder top(*project, "Top");
        top.chain("A");
        // The cast holds because the chain made A a use, not a junction.
        auto& use = static_cast<Qx3_Uob_Use&>(top.at("A"));
        Flow_Builder cheap(*project, "Cheap");
        cheap.chain("X");
        cheap.flow().set_parent_uob_use(&use);
        Flow_Builder dear(*project, "Dear");
        dear.chain("Y");
        dear.flow().set_parent_uob_use(&use);
        cost(cheap, {{"X", 2, 10}});
        cost(dear, {{"Y", 7, 20}});
        Cost_Run run(top.flow(), pick);
        run.all_passes();
        const auto r = flow_record(top);
        expect_totals(random_result(*r), pick == 0 ? Totals{2, 10} : Totals{7, 20}, "random");
        // Each bound is taken over both alternatives, whichever one the random pass picked: the
        // smaller of (2, 10) and (7, 20) here, the larger on the next line.
        expect_totals(minimum_result(*r), {2, 10}, "minimum");
        expect_totals(maximum_result(*r), {7, 20}, "maximum");
        const auto a = record_of(use);
        expect_totals(minimum_result(*a), {2, 10}, "use minimum");
        // Only the flow picked took part in the random run.
        EXPECT_EQ(record_of(cheap.flow())->calculated(quantity_time)[1], pick == 0 ? 2 : 0);
        EXPECT_EQ(record_of(dear.flow())->calculated(quantity_time)[1], pick == 1 ? 7 : 0);
    }
}

// A flow that decomposes two uses is costed twice in a pass; a decomposed use met a second
// time takes its decomposition's stored results instead of costing it again.
TEST_F(Calculate_Costs_Test, DecompositionMetTwice) {
    Flow_Builder top(*project, "Top");
    top.chain("U1 U2");
    auto& u1 = static_cast<Qx3_Uob_Use&>(top.at("U1"));
    auto& u2 = static_cast<Qx3_Uob_Use&>(top.at("U2"));
    Flow_Builder shared(*project, "Shared");
    shared.chain("W");
    // U1 becomes the flow's parent. U2 reaches the same flow only because the next line adds its
    // id to U2's own list of decompositions.
    shared.flow().set_parent_uob_use(&u1);
    (void)u2.decomposition_ids().add(shared.flow().id());
    auto& w = static_cast<Qx3_Uob_Use&>(shared.at("W"));
    Flow_Builder inner(*project, "Inner");
    inner.chain("L");
    inner.flow().set_parent_uob_use(&w);
    cost(inner, {{"L", 3, 5}});

    Cost_Run run(top.flow());
    run.pass(0);
    run.engine->write_back();
    // L takes 3. Inner is costed on the first meeting with W and gives it 3; on the second W takes
    // the stored 3 again. The sums in slot 1 are therefore 3 for Inner but 3 + 3 = 6 for W and
    // Shared.
    EXPECT_EQ(record_of(inner.flow())->calculated(quantity_time)[1], 3) << "costed once";
    EXPECT_EQ(record_of(w)->calculated(quantity_time)[1], 6) << "met twice";
    EXPECT_EQ(record_of(shared.flow())->calculated(quantity_time)[1], 6) << "rolled up twice";
    // U1 and U2 follow each other, so the top flow adds Shared's (3, 5) twice.
    expect_totals(random_result(*flow_record(top)), {6, 10}, "random");
    run.pass(1);
    run.pass(2);
    const auto r = flow_record(top);
    expect_totals(minimum_result(*r), {6, 10}, "minimum");
    expect_totals(maximum_result(*r), {6, 10}, "maximum");
}

// The minimum and maximum passes of exponential and normal distributions take the stored
// bounds when they are usable, else the generator's.
TEST_F(Calculate_Costs_Test, ExponentialAndNormalShortcuts) {
    struct Row {
        const char* name;
        std::function<void(Qx3_Process_Data&)> set;
        double minimum, maximum; // of the time
    };
    // The rows come in pairs, the same distribution without and with stored bounds, so a
    // difference in the result can only come from the bounds. The normal maximum of 16 is the mean
    // of 10 plus three deviations of 2.
    const Row rows[] = {
        {"exponential, no stored maximum",
         [](Qx3_Process_Data& d) {
             d.set_kind(quantity_time, dist_exponential);
             d.params(quantity_time).exp_lambda = 4;
         },
         0, 100},
        {"exponential, stored bounds",
         [](Qx3_Process_Data& d) {
             d.set_kind(quantity_time, dist_exponential);
             d.params(quantity_time).exp_lambda = 4;
             d.params(quantity_time).exp_minimum = 1.5;
             d.params(quantity_time).exp_maximum = 12;
         },
         1.5, 12},
        {"normal, no stored bounds",
         [](Qx3_Process_Data& d) {
             d.set_kind(quantity_time, dist_normal);
             d.params(quantity_time).normal_mean = 10;
             d.params(quantity_time).normal_std_dev = 2;
         },
         0, 16},
        {"normal, stored bounds",
         [](Qx3_Process_Data& d) {
             d.set_kind(quantity_time, dist_normal);
             d.params(quantity_time).normal_mean = 10;
             d.params(quantity_time).normal_std_dev = 2;
             d.params(quantity_time).normal_minimum = 6;
             d.params(quantity_time).normal_maximum = 13;
         },
         6, 13},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Flow_Builder b(*project, "Leaf");
        b.chain("A");
        // Only the time is set, which is why the checks below leave the cost alone.
        edit_record(*project, b.at("A"), row.set);
        Cost_Run run(b.flow());
        run.all_passes();
        const auto r = flow_record(b);
        EXPECT_EQ(r->calculated(quantity_time)[3], row.minimum);
        EXPECT_EQ(r->calculated(quantity_time)[4], row.maximum);
    }
}

// A use's drawn result enters its flow as its saved text gives it back: six digits.
TEST_F(Calculate_Costs_Test, UseResultsEnterTheFlowWithSixDigits) {
    Flow_Builder b(*project, "Rounded");
    b.chain("A");
    edit_record(*project, b.at("A"), [](Qx3_Process_Data& d) {
        d.set_kind(quantity_time, dist_uniform);
        d.params(quantity_time).uniform_lower = 10;
        d.params(quantity_time).uniform_upper = 20;
    });
    // The draw the engine makes: the picker's first number (0) picks stream 0.
    LCGRandom::restore_initial_states();
    Distribution_Functions same;
    const double drawn = same.uniform_value(20, 10, 0, 0);
    // If the draw happened to fit in six digits, the checks below would pass even without any
    // rounding.
    ASSERT_NE(drawn, six_digits(drawn)) << "the draw needs more than six digits";

    Cost_Run run(b.flow());
    run.pass(0);
    run.engine->write_back();
    EXPECT_EQ(flow_record(b)->estimated(quantity_time), six_digits(drawn));
    EXPECT_EQ(record_of(b.at("A"))->estimated(quantity_time), six_digits(drawn));
}

TEST_F(Calculate_Costs_Test, StopAfterSomeUsesCostsAndSavesNothingMore) {
    Flow_Builder b(*project, "Stopped");
    b.chain("A B C D E");
    cost(b, {{"A", 1, 1}, {"B", 1, 1}, {"C", 1, 1}, {"D", 1, 1}, {"E", 1, 1}});
    // The order the engine costs the uses in: the flow's use list.
    std::vector<std::uint32_t> order;
    {
        const auto uses = b.flow().uob_uses();
        for (int i = 0; i < uses->count(); ++i) {
            order.push_back(uses->item_at(i)->id());
        }
    }
    constexpr int k = 2;
    Cost_Run run(b.flow());
    // The pass shows its counts once at its start, then once per use.
    run.status.stop_after = 1 + k;
    run.pass(0);
    // The records are read without a write_back, so the stopped pass must itself have saved the
    // uses it finished.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Qx_Ref<Qx_Component> use = project->load_component(order[i]);
        const auto r = record_of(*use);
        EXPECT_EQ(r->calculated(quantity_cost)[1], i < k ? 1 : 0) << "use " << i;
    }
    const auto flow = flow_record(b);
    EXPECT_EQ(flow->calculated(quantity_cost)[1], 0) << "the flow was neither rolled up nor saved";
    // The start value shows that no random run was recorded for the flow, which a sum of 0 alone
    // would not prove for a flow that costs nothing.
    EXPECT_EQ(flow->calculated(quantity_cost)[0], Qx3_Cost_Results::no_smallest_yet);
}

// A stop inside a decomposition: the use whose decomposition was cut short keeps its stored
// results, as do the decomposition and the top flow.
TEST_F(Calculate_Costs_Test, StopInsideADecompositionSavesNoPartialResult) {
    Flow_Builder top(*project, "Top");
    top.chain("U");
    auto& u = static_cast<Qx3_Uob_Use&>(top.at("U"));
    Flow_Builder below(*project, "Below");
    below.chain("X Y");
    below.flow().set_parent_uob_use(&u);
    cost(below, {{"X", 1, 1}, {"Y", 1, 1}});
    Cost_Run run(top.flow());
    run.status.stop_after = 2; // the pass's first count, then the first use below
    run.pass(0);
    // The sums are collected and sorted because the test does not assume whether X or Y is costed
    // first, only that exactly one of them is.
    std::vector<double> sums;
    for (const char* name : {"X", "Y"}) {
        sums.push_back(record_of(below.at(name))->calculated(quantity_cost)[1]);
    }
    std::sort(sums.begin(), sums.end());
    EXPECT_EQ(sums, (std::vector<double>{0, 1})) << "one use costed and saved";
    // Below lacks the result of one use, so a sum here would be a partial one passed off as a
    // complete run.
    EXPECT_EQ(record_of(below.flow())->calculated(quantity_cost)[1], 0);
    // A saved run would have lowered the smallest result from its start value.
    EXPECT_EQ(record_of(u)->calculated(quantity_cost)[0], Qx3_Cost_Results::no_smallest_yet);
    EXPECT_EQ(flow_record(top)->calculated(quantity_cost)[0], Qx3_Cost_Results::no_smallest_yet);
}

TEST_F(Calculate_Costs_Test, JobStatusShowsTheCountsAndSteps) {
    Flow_Builder b(*project, "Shown");
    b.chain("A B");
    cost(b, {{"A", 1, 1}, {"B", 1, 1}});
    W_TList<Qx_Message> messages(true);
    // The engine is built directly, without a Cost_Run, so that the test can hand it a status
    // object of its own and inspect what was shown.
    Calculate_Costs engine(b.flow(), messages, true);
    Fake_Job_Status status;
    engine.run_pass(status, 1);
    EXPECT_EQ(status.counter_label, "Processes Analyzed:");
    // Two uses, the flow's roll-up and the flow itself.
    EXPECT_EQ(engine.processed_count(), 4);
    // One line per count, so the display keeps up with processed_count.
    EXPECT_EQ(status.lines, 4);
    // The steps are recorded in the order they were announced, so a step moved, repeated or left
    // out changes this text.
    EXPECT_EQ(status.operations,
              "Costing...|Costing Elements...|Routing...|Computing Path Costs...|");
}

// With the picker fixed and the streams restored, a random pass repeats exactly.
TEST_F(Calculate_Costs_Test, RandomPassRepeats) {
    Flow_Builder b(*project, "Repeat");
    b.chain("A F1 B I1 C");
    b.chain("F1 D I1");
    // An asynchronous AND draws its time at random as well, so the junction's draw has to repeat
    // too, not just those of the uses.
    junction_at(b, "F1").set_type(Qx3_Junction_Type::async_and);
    for (const char* name : {"A", "B", "C", "D"}) {
        edit_record(*project, b.at(name), [](Qx3_Process_Data& d) {
            d.set_kind(quantity_time, dist_triangle);
            d.params(quantity_time).triang_lower = 1;
            d.params(quantity_time).triang_mode = 2;
            d.params(quantity_time).triang_upper = 6;
            d.set_kind(quantity_cost, dist_normal);
            d.params(quantity_cost).normal_mean = 50;
            d.params(quantity_cost).normal_std_dev = 5;
        });
    }
    std::vector<double> seen[2];
    for (auto& results : seen) {
        // Both rounds start a new run with the same picker start, 3. Any state left over from the
        // first round would show as a difference in the second.
        Cost_Run run(b.flow(), 3);
        run.pass(0);
        run.engine->write_back();
        // Comparing each use on its own catches differences that could cancel out, or be hidden
        // behind a longer branch, in the flow's total.
        for (const char* name : {"A", "B", "C", "D"}) {
            const auto r = record_of(b.at(name));
            results.push_back(r->estimated(quantity_time));
            results.push_back(r->estimated(quantity_cost));
        }
        // The flow's time also includes the draw made for the junction, which no use record holds.
        results.push_back(flow_record(b)->estimated(quantity_time));
    }
    EXPECT_EQ(seen[0], seen[1]);
}

} // namespace
