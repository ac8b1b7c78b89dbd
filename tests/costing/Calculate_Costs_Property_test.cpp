/*
 * Checks the cost roll-up on flows and distributions drawn from fixed seeds, by properties that
 * must hold instead of by exact totals. Generated_Tree or a Flow_Generator builds the flows,
 * random_distributions fills the use records, and a Cost_Run makes passes 0 (random), 1 (minimum)
 * and 2 (maximum) over them. The tests then read the calculated slots of each quantity: 0 to 2
 * hold the smallest, sum and largest of the random runs, 3 and 4 the minimum and maximum passes.
 * The last test instead compares averages of many random passes with means worked out by hand.
 */
#include "costing/rollup/Calculate_Costs.h"

#include "model/Qx_Stored_Code.h"
#include "tests/costing/Cost_Fixture.h"
#include "tests/idef3/Flow_Generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// Positive, bounded distributions of every kind that has bounds, drawn at random.
void random_distributions(Qx3_Process_Data& d, std::mt19937& random) {
    // The lower limit of 0.5 keeps each drawn value above zero. The tree test depends on this when
    // it takes a zero sum to mean that a component was never reached.
    std::uniform_real_distribution<double> value(0.5, 50.0);
    for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
        Qx3_Dist_Params& p = d.params(q);
        const double a = value(random);
        const double b = value(random);
        switch (random() % 4) {
        case 0:
            d.set_kind(q, dist_constant);
            p.constant = a;
            break;
        case 1:
            d.set_kind(q, dist_uniform);
            p.uniform_lower = std::min(a, b);
            p.uniform_upper = std::max(a, b);
            break;
        case 2:
            d.set_kind(q, dist_triangle);
            p.triang_lower = std::min(a, b);
            p.triang_upper = std::max(a, b);
            // The mode lies a third of the way up, so it stays within the bounds: 10 and 40 give a
            // mode of 20.
            p.triang_mode = p.triang_lower + (p.triang_upper - p.triang_lower) / 3;
            break;
        default:
            d.set_kind(q, dist_discrete);
            d.discrete_values(q) = {a, b, value(random)};
            break;
        }
    }
}

// A tree of generated flows: a top flow, and decompositions (one or two alternatives) under
// some of its uses and theirs.
class Generated_Tree {
public:
    // Builds the whole tree first and fills in junction types and costs afterwards. The member
    // order matters: random_ and the vectors are constructed before this body calls make_flow,
    // which uses them.
    Generated_Tree(Qx3_Project& project, std::uint32_t seed) : project_(project), random_(seed) {
        top_ = make_flow(40);
        decompose(*top_, 2);
        // This loop has to wait until decompose has returned, since make_flow appends to flows_
        // and would invalidate the iteration.
        for (Qx3_Process_Flow* flow : flows_) {
            const auto junctions = flow->junctions();
            for (int i = 0; i < junctions->count(); ++i) {
                // Codes 0 to 4 are drawn for each junction on its own, so a fan-out and its fan-in
                // may be of different types.
                junctions->item_at(i)->set_type(
                    of_stored_code<Qx3_Junction_Type>(static_cast<int>(random_() % 5)));
            }
            const auto uses = flow->uob_uses();
            for (int i = 0; i < uses->count(); ++i) {
                // A decomposed use takes its results from the flows below it, so only the leaves
                // get distributions of their own.
                if (!uses->item_at(i)->has_decomposition()) {
                    edit_record(project_, *uses->item_at(i),
                                [this](Qx3_Process_Data& d) { random_distributions(d, random_); });
                }
                components_.push_back(uses->item_at(i));
            }
            components_.push_back(flow);
        }
    }

    Qx3_Process_Flow& top() { return *top_; }
    // Every use and flow of the tree.
    const std::vector<Qx_Component*>& components() const { return components_; }

private:
    Qx3_Process_Flow* make_flow(int elements) {
        // Each flow has its own generator, seeded from the tree's random numbers, and generators_
        // keeps it for as long as the tree exists.
        generators_.push_back(std::make_unique<Flow_Generator>(project_, random_()));
        Qx3_Process_Flow* flow = generators_.back()->build(elements, 0, 2);
        flows_.push_back(flow);
        return flow;
    }

    // Puts flows under the uses at positions 0, 7, 14 and so on, then does the same in each new
    // flow. Starting at depth 2 gives two levels below the top flow; depth 0 ends the recursion.
    void decompose(Qx3_Process_Flow& flow, int depth) {
        if (depth == 0) {
            return;
        }
        const auto uses = flow.uob_uses();
        for (int i = 0; i < uses->count(); i += 7) {
            Qx3_Uob_Use* use = uses->item_at(i);
            // With two alternatives a random pass costs just one of them, so some components may
            // stay unreached over all runs.
            const int alternatives = 1 + static_cast<int>(random_() % 2);
            for (int a = 0; a < alternatives; ++a) {
                Qx3_Process_Flow* below = make_flow(12);
                below->set_parent_uob_use(use);
                decompose(*below, depth - 1);
            }
        }
    }

    Qx3_Project& project_;
    std::mt19937 random_;
    std::vector<std::unique_ptr<Flow_Generator>> generators_;
    std::vector<Qx3_Process_Flow*> flows_;
    std::vector<Qx_Component*> components_;
    Qx3_Process_Flow* top_ = nullptr;
};

// Six digits of slack for the rounding of stored results.
bool at_most(double a, double b) {
    // The slack is relative to the larger magnitude: near 100 it is 0.001. Two zeros are compared
    // exactly.
    return a <= b + 1e-5 * std::max(std::fabs(a), std::fabs(b));
}

// Over N random runs of generated flows, every use and flow's smallest and largest random
// result lies between its minimum-pass and maximum-pass results.
TEST(Calculate_Costs_Property, RandomRunsLieWithinTheMinimumAndMaximum) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
        Generated_Tree tree(*project, seed);
        constexpr int runs = 30;
        {
            Cost_Run run(tree.top(), seed);
            // Repeated random passes widen the range between the smallest and largest results,
            // which makes the comparison with the two bounding passes stricter.
            for (int i = 0; i < runs; ++i) {
                run.pass(0);
            }
            run.pass(1);
            run.pass(2);
            EXPECT_EQ(run.messages.count(), 0);
        }
        int checked = 0;
        for (Qx_Component* component : tree.components()) {
            const auto r = record_of(*component);
            for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
                const auto& c = r->calculated(q);
                // Slot 1 is the sum over the random runs. For a component without any run the
                // smallest and largest slots hold no result, so comparing them would mean nothing.
                if (c[1] == 0.0) {
                    continue; // not reached by a random run (an alternative never picked)
                }
                EXPECT_TRUE(at_most(c[3], c[0]))
                    << component->id() << " q" << q << " min " << c[3] << " > smallest " << c[0];
                EXPECT_TRUE(at_most(c[2], c[4]))
                    << component->id() << " q" << q << " largest " << c[2] << " > max " << c[4];
                EXPECT_GT(c[3], 0.0);
                ++checked;
            }
        }
        // Guards against a test that passes only because nearly everything was skipped above.
        EXPECT_GT(checked, 100);
    }
}

// Links back (rework loops) cannot be costed, but the passes still end, with finite results.
TEST(Calculate_Costs_Property, FlowsWithLinksBackStillRollUp) {
    // Even and odd seeds pass a different last argument to the generator, so the twelve seeds give
    // six flows of each kind of link back.
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
        Flow_Generator generator(*project, seed);
        // Rework loops a few uses back, or long links back to any earlier use.
        Qx3_Process_Flow* flow = generator.build(80, 4, 1, seed % 2 == 0 ? 8 : 0);
        std::mt19937 random(seed);
        const auto uses = flow->uob_uses();
        for (int i = 0; i < uses->count(); ++i) {
            edit_record(*project, *uses->item_at(i),
                        [&random](Qx3_Process_Data& d) { random_distributions(d, random); });
        }
        Cost_Run run(*flow, seed);
        // Returning from this call is half of what is tested: a pass that followed a loop forever
        // would hang here.
        run.all_passes();
        const auto r = record_of(*flow);
        for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
            for (double v : r->calculated(q)) {
                EXPECT_TRUE(std::isfinite(v));
            }
        }
    }
}

// Monte Carlo means against their expectations, within four standard errors.
TEST(Calculate_Costs_Property, MeansOfRandomRunsMatchTheirExpectations) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    constexpr int runs = 2000;
    // The mean and variance are those of a single random pass over the flow, not of the average
    // over all runs.
    struct Row {
        const char* name;
        std::function<void(Flow_Builder&)> build;
        Qx3_Quantity quantity;
        double mean;
        double variance;
    };
    auto constant = [&](Flow_Builder& b, const char* name, double time, double cost) {
        set_constant(*project, b.element(name), time, cost);
    };
    const Row rows[] = {
        {"uniform time 2 to 8",
         [&](Flow_Builder& b) {
             b.chain("A");
             edit_record(*project, b.at("A"), [](Qx3_Process_Data& d) {
                 d.set_kind(quantity_time, dist_uniform);
                 d.params(quantity_time).uniform_lower = 2;
                 d.params(quantity_time).uniform_upper = 8;
             });
         },
         quantity_time, 5, 36.0 / 12},
        {"async AND over branches of 2 and 7: uniform 7 to 9",
         [&](Flow_Builder& b) {
             b.chain("F1 B I1");
             b.chain("F1 C I1");
             junction_at(b, "F1").set_type(Qx3_Junction_Type::async_and);
             constant(b, "B", 2, 10);
             constant(b, "C", 7, 20);
         },
         quantity_time, 8, 4.0 / 12},
        {"XOR with probabilities 0.8 and 0.2 over costs 10 and 20",
         [&](Flow_Builder& b) {
             b.chain("F1 B I1");
             b.chain("F1 C I1");
             junction_at(b, "F1").set_type(Qx3_Junction_Type::exclusive_or);
             constant(b, "B", 2, 10);
             constant(b, "C", 7, 20);
             set_sim_text(junction_at(b, "F1"),
                          "Sim_Single_Mach\nProbabilities\n0.8,  1\n"
                          "0.2,  2\nEnd  Probabilities\nEnd Sim_Single_Mach\n");
         },
         quantity_cost, 12, 0.8 * 100 + 0.2 * 400 - 144},
        {"triangular cost 1, 4, 10",
         [&](Flow_Builder& b) {
             b.chain("A");
             edit_record(*project, b.at("A"), [](Qx3_Process_Data& d) {
                 d.set_kind(quantity_cost, dist_triangle);
                 d.params(quantity_cost).triang_lower = 1;
                 d.params(quantity_cost).triang_mode = 4;
                 d.params(quantity_cost).triang_upper = 10;
             });
         },
         quantity_cost, 5, (1 + 16 + 100 - 4 - 10 - 40) / 18.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Flow_Builder b(*project, row.name);
        row.build(b);
        Cost_Run run(b.flow(), 17);
        for (int i = 0; i < runs; ++i) {
            run.pass(0);
        }
        run.engine->write_back();
        // Slot 1 holds the sum over all random passes, so dividing by their number gives the
        // average.
        const double mean = record_of(b.flow())->calculated(row.quantity)[1] / runs;
        // For the XOR row this is 4 * sqrt(16 / 2000), about 0.36. The picker's start is fixed at
        // 17, so a row does not pass on one execution and fail on the next by chance.
        const double bound = 4.0 * std::sqrt(row.variance / runs);
        EXPECT_NEAR(mean, row.mean, bound);
    }
}

} // namespace
