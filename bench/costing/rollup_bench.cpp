// One cost analysis of a generated tree of process flows (nested fan-out and fan-in pairs of
// every junction type, decompositions of one or two alternatives under every fifth use of the
// top flow): N = 1,000 random passes, then the minimum and the maximum pass, records written
// back at the end. Beside it, the reference: a plain loop that draws the same variates (same
// distributions, same stream picker, same number of draws per pass) for every leaf use and adds
// them up, with no flows, records or reduction. Goal: the analysis within 3x of the reference.
// Sizes: trees of about 100 and 1,000 process uses. KX_BENCH_SMOKE=1 runs 10 passes.
#include "bench/Bench_Project.h"
#include "costing/Distribution_Functions.h"
#include "costing/LCGRandom.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/rollup/Calculate_Costs.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Stored_Code.h"
#include "tests/idef3/Flow_Generator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace {

// Times a cost engine against a bare loop of random draws on the same generated tree. make_tree
// builds the flows, hangs decompositions under some uses of the top flow and then gives the
// undecomposed uses random distributions, saved as project records for the engine and copied into
// Leaf entries for the loop. rollup_analysis runs Calculate_Costs on the tree, while plain_draws
// calls draw on the copies. Both restore LCGRandom's shared streams and restart a stream counter
// at zero in each iteration, so none carries on from the random state of the one before.
constexpr int full_passes = 1000;
constexpr int smoke_passes = 10;
constexpr std::uint32_t seed = 20261214;
constexpr int decompose_every = 5;
constexpr int decomposition_elements = 10;
// The top flow's share of the elements (uses and junctions); decompositions make up the rest.
constexpr double top_share = 0.35;

// Counts the random passes only; both benchmarks add a minimum and a maximum pass, which makes
// 1,002 passes, or 12 in a smoke run.
int random_passes() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? smoke_passes : full_passes;
}

// The distributions of one leaf use, as the reference draws them.
struct Leaf {
    std::int32_t kind[quantity_count];
    Qx3_Dist_Params params[quantity_count];
    std::vector<double> discrete[quantity_count];
};

void random_distributions(Qx3_Process_Data& d, std::mt19937& random) {
    std::uniform_real_distribution<double> value(0.5, 50.0);
    for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
        Qx3_Dist_Params& p = d.params(q);
        // Both values are drawn even where a case uses only a, so how far random advances does not
        // depend on the distribution chosen.
        const double a = value(random);
        const double b = value(random);
        switch (random() % 6) {
        case 0:
            d.set_kind(q, dist_constant);
            p.constant = a;
            break;
        case 1:
            d.set_kind(q, dist_uniform);
            // The two values come in no particular order and are sorted into bounds: 30 and 10
            // give 10 to 30, and in the triangle case a mode of 20.
            p.uniform_lower = std::min(a, b);
            p.uniform_upper = std::max(a, b);
            break;
        case 2:
            d.set_kind(q, dist_triangle);
            p.triang_lower = std::min(a, b);
            p.triang_upper = std::max(a, b);
            p.triang_mode = (p.triang_lower + p.triang_upper) / 2;
            break;
        case 3:
            d.set_kind(q, dist_normal);
            p.normal_mean = a;
            p.normal_std_dev = a / 10;
            break;
        case 4:
            d.set_kind(q, dist_exponential);
            p.exp_lambda = a;
            // Being positive, this maximum is what draw returns in the maximum pass: a = 4 gives
            // 20.
            p.exp_maximum = a * 5;
            break;
        default:
            d.set_kind(q, dist_discrete);
            d.discrete_values(q) = {a, b};
            break;
        }
    }
}

// A generated tree with its leaf distributions; holds every element.
struct Tree {
    // Declared first so that it is destroyed last, after the generators that were built on it.
    std::unique_ptr<Qx3_Project> project;
    std::vector<std::unique_ptr<Flow_Generator>> generators;
    Qx3_Process_Flow* top = nullptr;
    std::vector<Leaf> leaves;
    // Counts decomposed uses too, so it can exceed the number of leaves.
    int uses = 0;
};

Qx3_Process_Flow* generate(Tree& tree, std::mt19937& random, int elements) {
    tree.generators.push_back(std::make_unique<Flow_Generator>(*tree.project, random()));
    Qx3_Process_Flow* flow = tree.generators.back()->build(elements, 0, 1);
    const auto junctions = flow->junctions();
    for (int i = 0; i < junctions->count(); ++i) {
        // Each junction draws its own type from the stored codes 0 to 4, so the two junctions of a
        // pair may differ.
        junctions->item_at(i)->set_type(
            of_stored_code<Qx3_Junction_Type>(static_cast<int>(random() % 5)));
    }
    return flow;
}

// Must run after the decompositions are attached: a use that has one is counted but gets neither
// distributions nor a Leaf. Run earlier, it would treat such a use as a leaf and the reference
// would draw for it.
void cost_leaves(Tree& tree, Qx3_Process_Flow& flow, std::mt19937& random) {
    const auto uses = flow.uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        Qx3_Uob_Use* use = uses->item_at(i);
        ++tree.uses;
        if (use->has_decomposition()) {
            continue;
        }
        auto record = read_process_abc_data_of(use);
        random_distributions(*record, random);
        record->save(*tree.project);
        Leaf leaf;
        // Copied from the record, not from the random choices, so fields that random_distributions
        // leaves alone, such as exp_minimum, reach the reference with the record's own values.
        for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
            leaf.kind[q] = record->kind(q);
            leaf.params[q] = record->params(q);
            leaf.discrete[q] = record->discrete_values(q);
        }
        tree.leaves.push_back(std::move(leaf));
    }
}

// The same tree for the same size: both benchmarks build their own, outside the timing.
std::unique_ptr<Tree> make_tree(int uses) {
    auto made = std::make_unique<Tree>();
    Tree& tree = *made;
    tree.project = make_bench_project();
    std::mt19937 random(seed + static_cast<std::uint32_t>(uses));
    // A size of 1,000 asks for 350 elements here, a size of 100 for 35.
    tree.top = generate(tree, random, static_cast<int>(uses * top_share));
    std::vector<Qx3_Process_Flow*> flows{tree.top};
    const auto top_uses = tree.top->uob_uses();
    // Takes uses 0, 5, 10 and so on: of 12 top uses three are decomposed, each into one or two
    // flows.
    for (int i = 0; i < top_uses->count(); i += decompose_every) {
        const int alternatives = 1 + static_cast<int>(random() % 2);
        for (int a = 0; a < alternatives; ++a) {
            Qx3_Process_Flow* below = generate(tree, random, decomposition_elements);
            below->set_parent_uob_use(top_uses->item_at(i));
            flows.push_back(below);
        }
    }
    for (Qx3_Process_Flow* flow : flows) {
        cost_leaves(tree, *flow, random);
    }
    return made;
}

// Hands out 0, 1, 2 and so on. The counter moves only when a stream is asked for, so a draw that
// needs none leaves the later stream numbers unchanged.
long counting_picker(long& next) {
    return next++;
}

void rollup_analysis(benchmark::State& state) {
    const std::unique_ptr<Tree> made = make_tree(static_cast<int>(state.range(0)));
    Tree& tree = *made;
    const int passes = random_passes();
    for (auto _ : state) {
        LCGRandom::restore_initial_states();
        W_TList<Qx_Message> messages(true);
        Qx_Job_Status status;
        long next = 0;
        // Built inside the timed loop, so its set-up counts. messages and next are declared before
        // it and therefore outlive it, which the picker needs because it holds a reference to
        // next.
        Calculate_Costs engine(*tree.top, messages, false);
        engine.set_stream_picker([&next] { return counting_picker(next); });
        for (int i = 0; i < passes; ++i) {
            engine.run_pass(status, Qx3_Cost_Results::random_pass);
        }
        engine.run_pass(status, Qx3_Cost_Results::minimum_pass);
        engine.run_pass(status, Qx3_Cost_Results::maximum_pass);
        benchmark::DoNotOptimize(engine.processed_count());
    }
    state.counters["uses"] = tree.uses;
    state.counters["leaves"] = static_cast<double>(tree.leaves.size());
}

// mode is 0 for a random, 1 for a minimum and 2 for a maximum pass. Constants and preset bounds
// return before pick_stream is called and so use up no stream number.
double draw(Distribution_Functions& f, const Leaf& leaf, int q, int mode) {
    const Qx3_Dist_Params& p = leaf.params[q];
    switch (leaf.kind[q]) {
    case dist_constant:
        return p.constant;
    case dist_discrete:
        return f.discrete_value(leaf.discrete[q], f.pick_stream(), mode);
    case dist_exponential:
        // A minimum of zero counts as given, a maximum of zero does not; the normal case below
        // applies the same rule.
        if (mode == 1 && p.exp_minimum >= 0.0) {
            return p.exp_minimum;
        }
        if (mode == 2 && p.exp_maximum > 0.0) {
            return p.exp_maximum;
        }
        return f.exponential_value(p.exp_lambda, f.pick_stream(), mode);
    case dist_normal:
        if (mode == 1 && p.normal_minimum >= 0.0) {
            return p.normal_minimum;
        }
        if (mode == 2 && p.normal_maximum > 0.0) {
            return p.normal_maximum;
        }
        return f.normal_value(p.normal_mean, p.normal_std_dev, f.pick_stream(), mode);
    case dist_triangle:
        return f.triangular_value(p.triang_lower, p.triang_mode, p.triang_upper, f.pick_stream(),
                                  mode);
    case dist_uniform:
        // The upper bound goes first here, unlike in the triangular call, which takes lower, mode,
        // upper.
        return f.uniform_value(p.uniform_upper, p.uniform_lower, f.pick_stream(), mode);
    default:
        return 0.0;
    }
}

void plain_draws(benchmark::State& state) {
    const std::unique_ptr<Tree> made = make_tree(static_cast<int>(state.range(0)));
    Tree& tree = *made;
    const int passes = random_passes();
    for (auto _ : state) {
        LCGRandom::restore_initial_states();
        long next = 0;
        Distribution_Functions f;
        f.set_stream_picker([&next] { return counting_picker(next); });
        double sum = 0.0;
        for (int pass = 0; pass < passes + 2; ++pass) {
            // With 10 random passes, passes 0 to 9 give mode 0, pass 10 gives 1 and pass 11 gives
            // 2, the order in which rollup_analysis runs its passes.
            const int mode = pass < passes ? 0 : pass - passes + 1;
            for (const Leaf& leaf : tree.leaves) {
                for (int q : {quantity_time, quantity_cost, quantity_value}) {
                    sum += draw(f, leaf, q, mode);
                }
            }
        }
        // Keeps the compiler from dropping the draws, whose sum is not used otherwise.
        benchmark::DoNotOptimize(sum);
    }
    state.counters["leaves"] = static_cast<double>(tree.leaves.size());
}

} // namespace

// A smoke run cuts only the passes; the trees keep their sizes of 100 and 1,000.
BENCHMARK(rollup_analysis)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_draws)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
