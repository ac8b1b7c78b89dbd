#pragma once

#include "costing/Qx3_Dist_Func_Data.h"

#include <array>
#include <cstdint>

// The result fields of a process cost record and the arithmetic of the cost roll-up on them.
// Arrays are indexed by Qx3_Quantity (time, value, cost).
//
// Each calculated array holds [0] the smallest random result, [1] the sum of the random
// results (the average once an analysis ends), [2] the largest random result, [3] the result
// of the minimum pass, [4] that of the maximum pass.
//
// "Replace a by b when not a >= b" is the comparison used throughout: equal values keep a.
struct Qx3_Cost_Results {
    static constexpr int result_count = 5;
    // What entry [0] of each calculated array starts from, above any real result.
    static constexpr double no_smallest_yet = 100000000.0;

    // Passes of the roll-up.
    static constexpr int random_pass = 0;
    static constexpr int minimum_pass = 1;
    static constexpr int maximum_pass = 2;

    // Junction types as combine_estimates takes them; a serial link combines as xor_join.
    static constexpr int async_and = 0;
    static constexpr int sync_and = 1;
    static constexpr int async_or = 2;
    static constexpr int sync_or = 3;
    static constexpr int xor_join = 4;

    // Classification codes.
    static constexpr std::int32_t primary = 0;
    static constexpr std::int32_t secondary = 1;
    static constexpr std::int32_t value_adding = 2;
    static constexpr std::int32_t non_value_adding = 3;
    static constexpr std::int32_t discretionary = 4;
    static constexpr std::int32_t non_discretionary = 5;
    static constexpr std::int32_t unknown_class = 6;

    // The class totals, each a pair [minimum-pass total, maximum-pass total].
    enum Class_Total : int {
        total_primary = 0,
        total_secondary,
        total_value_adding,
        total_non_value_adding,
        total_discretionary,
        total_non_discretionary,
        class_total_count
    };

    using Results = std::array<double, result_count>;
    using Class_Totals = std::array<std::array<double, 2>, class_total_count>;

    // Entry [0] of each calculated array to no_smallest_yet, everything else of the results
    // (the other entries, the branch fields and the class totals) to 0.0.
    void reset_results();
    // Estimates and both branch fields to 0.0.
    void clear_estimates();
    // Entry [3] of each array and the minimum-pass class totals to 0.0.
    void clear_minimum_results();
    // Entry [4] of each array and the maximum-pass class totals to 0.0.
    void clear_maximum_results();
    // Everything but the zero flags.
    void copy_results_from(const Qx3_Cost_Results& other);

    // Folds the estimates of a random run into entries [0], [1] and [2].
    void record_run();
    // Random pass: adds other's value and cost; the time by type: xor_join (and a serial link)
    // adds, a synchronous join keeps the larger, an asynchronous one only notes the longest
    // branch and the sum of the branches (the roll-up later draws the time between the two).
    void combine_estimates(const Qx3_Cost_Results& other, int type);
    // Minimum or maximum pass over consecutive or parallel parts: value, cost and class totals
    // add up; the time adds up, or with parallel set, the larger is kept.
    void add_minimum(const Qx3_Cost_Results& other, bool parallel);
    void add_maximum(const Qx3_Cost_Results& other, bool parallel);
    // Minimum pass over alternatives: keeps the cheapest, 0.0 standing for "none yet" (see
    // is_better_minimum); an alternative of 0.0 sets the zero flag of its quantity instead.
    // The minimum-pass class totals go with the cost.
    void take_minimum(const Qx3_Cost_Results& other);
    // Ends a minimum pass over alternatives: a quantity whose zero flag is set falls to 0.0,
    // since the alternative that came to nothing is the cheapest. With the cost, the
    // minimum-pass class totals fall to 0.0 too (that alternative's own, as its costs are
    // nothing), so the totals by type never exceed the minimum cost they break down.
    void settle_zero_minimums();
    // Maximum pass over alternatives: keeps the dearest time, value and cost, and each
    // maximum-pass class total by itself.
    void take_maximum(const Qx3_Cost_Results& other);
    // Adds a leaf's cost to the totals of its three classes; pass 1 to the minimum-pass
    // totals, any other pass to the maximum-pass ones. Unknown codes add nothing.
    void add_class_cost(double cost, int pass);

    // True when current is 0.0 (not set yet); else false when candidate is 0.0; else true when
    // candidate is below current.
    static bool is_better_minimum(double current, double candidate);

    std::array<double, quantity_count> estimated{};
    std::array<Results, quantity_count> calculated{};
    double async_longest_branch = 0.0;
    double async_branch_sum = 0.0;
    std::int32_t activity_level = primary;
    std::int32_t value_class = value_adding;
    std::int32_t discretion = discretionary;
    Class_Totals class_totals{};
    // Set by take_minimum when an alternative's result is 0.0; not part of the text.
    std::array<bool, quantity_count> zero_flags{};
};
