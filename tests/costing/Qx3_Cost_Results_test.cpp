/*
 * Checks how cost records gather run statistics, combine estimates and build up minimum and
 * maximum results. Most checks are rows in a table: each row pairs a step that changes a record
 * with a step that inspects it, and one test walks the table with a new record per row. The choice
 * of a better minimum has its own small table. A last test drives the same operations through
 * Qx3_Process_Data, to show that they and the accessors share one set of results.
 */
#include "costing/Qx3_Process_Data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using R = Qx3_Cost_Results;

// A record with every result at 0.0 and the given classes.
R zeroed(std::int32_t activity = R::primary, std::int32_t value = R::value_adding,
         std::int32_t discretion = R::discretionary) {
    // Only the three class codes are set here. The zeros come from R's own default construction,
    // and checks on untouched fields depend on them.
    R r;
    r.activity_level = activity;
    r.value_class = value;
    r.discretion = discretion;
    return r;
}

// Slot 3 of each quantity holds the minimum result, while slots 0 to 2 hold the smallest, sum and
// largest of the recorded runs.
R with_minimum(double time, double value, double cost) {
    R r = zeroed();
    r.calculated[quantity_time][3] = time;
    r.calculated[quantity_value][3] = value;
    r.calculated[quantity_cost][3] = cost;
    return r;
}

// Slot 4 is the maximum counterpart of slot 3.
R with_maximum(double time, double value, double cost) {
    R r = zeroed();
    r.calculated[quantity_time][4] = time;
    r.calculated[quantity_value][4] = value;
    r.calculated[quantity_cost][4] = cost;
    return r;
}

R with_estimates(double time, double value, double cost) {
    R r = zeroed();
    // The order must match the quantity_ indices, since checks read single entries back through
    // them.
    r.estimated = {time, value, cost};
    return r;
}

// act may change the record or replace it outright; check gets it as const, so inspecting cannot
// alter the outcome.
struct Case {
    std::string name;
    std::function<void(R&)> act;
    std::function<void(const R&)> check;
};

std::vector<Case> cases() {
    return {
        {"record_run keeps smallest, sum and largest",
         [](R& r) {
             // The reset puts the smallest at 1e8. From a plain zeroed record it would start at 0,
             // and no positive run could lower it.
             r.reset_results();
             for (double t : {4.0, 2.0, 6.0}) {
                 r.estimated[quantity_time] = t;
                 r.record_run();
             }
         },
         [](const R& r) {
             // Runs of 4, 2 and 6 take the smallest from 1e8 to 4 and then 2, the sum to 4 + 2 + 6
             // = 12 and the largest to 6. Slots 3 and 4 are not touched by runs.
             EXPECT_EQ(r.calculated[quantity_time], (R::Results{2, 12, 6, 0, 0}));
         }},
        {"an untouched record keeps its start values", [](R& r) { r.reset_results(); },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_cost], (R::Results{1e8, 0, 0, 0, 0}));
         }},
        {"record_run with a run of 0 lowers the smallest to 0",
         [](R& r) {
             r.reset_results();
             // A zero counts as a real run here, unlike in take_minimum, where a zero does not
             // displace a minimum already found.
             r.estimated = {0.0, 0.0, 0.0};
             r.record_run();
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_value], (R::Results{0, 0, 0, 0, 0}));
         }},
        {"serial combination adds time, value and cost",
         [](R& r) {
             r = with_estimates(2, 1, 10);
             // xor_join follows the serial rule, so time is summed too: 2 + 3 = 5.
             r.combine_estimates(with_estimates(3, 4, 5), R::xor_join);
         },
         [](const R& r) {
             EXPECT_EQ(r.estimated, (std::array<double, 3>{5, 5, 15}));
         }},
        {"synchronous join keeps the longer time",
         [](R& r) {
             r = with_estimates(7, 0, 1);
             // Both synchronous codes are used in turn. The time goes 7, 7, 9, while the cost
             // still adds up to 1 + 1 + 1 = 3.
             r.combine_estimates(with_estimates(2, 0, 1), R::sync_or);
             r.combine_estimates(with_estimates(9, 0, 1), R::sync_and);
         },
         [](const R& r) {
             EXPECT_EQ(r.estimated[quantity_time], 9);
             EXPECT_EQ(r.estimated[quantity_cost], 3);
         }},
        {"asynchronous join notes longest and sum, leaves the time",
         [](R& r) {
             r = with_estimates(1, 0, 0);
             // Branch times go to separate fields: the longest becomes 3 then 5, the sum 3 then 8.
             // The record's own time of 1 stays out of both.
             r.combine_estimates(with_estimates(3, 0, 0), R::async_or);
             r.combine_estimates(with_estimates(5, 0, 0), R::async_and);
         },
         [](const R& r) {
             EXPECT_EQ(r.estimated[quantity_time], 1);
             EXPECT_EQ(r.async_longest_branch, 5);
             EXPECT_EQ(r.async_branch_sum, 8);
         }},
        {"add_minimum in parallel keeps the longer time, adds the rest",
         [](R& r) {
             r = with_minimum(4, 1, 2);
             r.class_totals[R::total_primary][0] = 2;
             R other = with_minimum(3, 5, 6);
             other.class_totals[R::total_primary][0] = 6;
             // In a class total, index 0 belongs to the minimum side and index 1 to the maximum
             // side. The 99 would show up in the result if add_minimum touched the wrong side.
             other.class_totals[R::total_primary][1] = 99;
             r.add_minimum(other, true);
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_time][3], 4);
             EXPECT_EQ(r.calculated[quantity_value][3], 6);
             EXPECT_EQ(r.calculated[quantity_cost][3], 8);
             EXPECT_EQ(r.class_totals[R::total_primary], (std::array<double, 2>{8, 0}));
         }},
        {"add_maximum in series adds the times",
         [](R& r) {
             r = with_maximum(4, 1, 2);
             // The false flag means series, so the time is 4 + 3 = 7 rather than the longer 4.
             r.add_maximum(with_maximum(3, 5, 6), false);
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_time][4], 7);
             EXPECT_EQ(r.calculated[quantity_cost][4], 8);
         }},
        {"take_minimum over 5, 0, 3 keeps 3 and flags the zero",
         [](R& r) {
             r = zeroed();
             for (double cost : {5.0, 0.0, 3.0}) {
                 // Each quantity is compared by itself. Costs run 5, 0, 3 and times 6, 1, 4, so
                 // the kept time and the kept cost come from different candidates.
                 r.take_minimum(with_minimum(cost + 1, cost + 2, cost));
             }
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_cost][3], 3);
             EXPECT_TRUE(r.zero_flags[quantity_cost]);
             EXPECT_EQ(r.calculated[quantity_time][3], 1) << "time 1 came with the zero cost";
             EXPECT_FALSE(r.zero_flags[quantity_time]);
         }},
        {"take_minimum moves the class totals with the cost only",
         [](R& r) {
             r = with_minimum(1, 1, 4);
             r.class_totals[R::total_secondary][0] = 4;
             // Cheaper in time and value but dearer in cost: the time drops to 0.5, yet the class
             // totals must stay with the cost of 4 that they break down.
             R dearer = with_minimum(0.5, 0.5, 9);
             dearer.class_totals[R::total_secondary][0] = 9;
             r.take_minimum(dearer);
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_time][3], 0.5);
             EXPECT_EQ(r.calculated[quantity_cost][3], 4);
             EXPECT_EQ(r.class_totals[R::total_secondary][0], 4);
         }},
        {"take_minimum on a tie keeps the first",
         [](R& r) {
             r = with_minimum(2, 2, 2);
             r.class_totals[R::total_primary][0] = 1;
             R same = with_minimum(2, 2, 2);
             // The differing class total is the only way to see which of two equal records was
             // kept.
             same.class_totals[R::total_primary][0] = 7;
             r.take_minimum(same);
         },
         [](const R& r) { EXPECT_EQ(r.class_totals[R::total_primary][0], 1); }},
        {"take_maximum keeps the dearest, each class total by itself",
         [](R& r) {
             r = with_maximum(5, 1, 10);
             r.class_totals[R::total_primary][1] = 10;
             r.class_totals[R::total_discretionary][1] = 1;
             R other = with_maximum(5, 3, 4);
             other.class_totals[R::total_primary][1] = 4;
             // On the maximum side a class total can come from a record whose cost lost: the 3 is
             // kept although cost 4 is below 10.
             other.class_totals[R::total_discretionary][1] = 3;
             r.take_maximum(other);
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_time][4], 5);
             EXPECT_EQ(r.calculated[quantity_value][4], 3);
             EXPECT_EQ(r.calculated[quantity_cost][4], 10);
             EXPECT_EQ(r.class_totals[R::total_primary][1], 10);
             EXPECT_EQ(r.class_totals[R::total_discretionary][1], 3);
         }},
        {"add_class_cost: Secondary, Unknown, Discretionary",
         [](R& r) {
             r = zeroed(R::secondary, R::unknown_class, R::discretionary);
             // The pass selects the index, 0 for minimum and 1 for maximum. An unknown value class
             // adds to neither value total, but the other two groups still count.
             r.add_class_cost(7, R::minimum_pass);
             r.add_class_cost(2, R::maximum_pass);
         },
         [](const R& r) {
             EXPECT_EQ(r.class_totals[R::total_secondary], (std::array<double, 2>{7, 2}));
             EXPECT_EQ(r.class_totals[R::total_discretionary], (std::array<double, 2>{7, 2}));
             EXPECT_EQ(r.class_totals[R::total_primary], (std::array<double, 2>{0, 0}));
             EXPECT_EQ(r.class_totals[R::total_value_adding], (std::array<double, 2>{0, 0}));
             EXPECT_EQ(r.class_totals[R::total_non_value_adding], (std::array<double, 2>{0, 0}));
         }},
        {"add_class_cost: codes outside their group add nothing",
         [](R& r) {
             // The codes are deliberately given to the wrong groups. Each group accepts only its
             // own codes, so the cost of 5 reaches no total.
             r = zeroed(R::value_adding, R::discretionary, R::primary);
             r.add_class_cost(5, R::minimum_pass);
         },
         [](const R& r) {
             for (const auto& pair : r.class_totals) {
                 EXPECT_EQ(pair, (std::array<double, 2>{0, 0}));
             }
         }},
        {"clear_minimum_results leaves the maximum side",
         [](R& r) {
             r = with_minimum(1, 2, 3);
             r.calculated[quantity_cost][4] = 8;
             r.class_totals[R::total_primary] = {1, 2};
             r.clear_minimum_results();
         },
         [](const R& r) {
             EXPECT_EQ(r.calculated[quantity_cost][3], 0);
             EXPECT_EQ(r.calculated[quantity_cost][4], 8);
             EXPECT_EQ(r.class_totals[R::total_primary], (std::array<double, 2>{0, 2}));
         }},
        {"clear_estimates clears the branch fields",
         [](R& r) {
             r = with_estimates(1, 2, 3);
             r.async_branch_sum = 4;
             r.async_longest_branch = 5;
             // Slot 1 is the sum over runs, which must survive when the estimates are cleared for
             // further use.
             r.calculated[quantity_time][1] = 6;
             r.clear_estimates();
         },
         [](const R& r) {
             EXPECT_EQ(r.estimated, (std::array<double, 3>{0, 0, 0}));
             EXPECT_EQ(r.async_branch_sum, 0);
             EXPECT_EQ(r.async_longest_branch, 0);
             EXPECT_EQ(r.calculated[quantity_time][1], 6);
         }},
        {"copy_results_from leaves the zero flags",
         [](R& r) {
             r = zeroed();
             r.zero_flags[quantity_value] = true;
             R other = with_estimates(1, 2, 3);
             // The two records flag different quantities, so both copying the flags and clearing
             // them would fail the checks.
             other.zero_flags[quantity_time] = true;
             other.activity_level = R::secondary;
             r.copy_results_from(other);
         },
         [](const R& r) {
             EXPECT_EQ(r.estimated[quantity_cost], 3);
             EXPECT_EQ(r.activity_level, R::secondary);
             EXPECT_TRUE(r.zero_flags[quantity_value]);
             EXPECT_FALSE(r.zero_flags[quantity_time]);
         }},
    };
}

TEST(Qx3_Cost_Results, Operations) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A new record per case keeps the rows independent of their order.
        R r = zeroed();
        c.act(r);
        c.check(r);
    }
}

TEST(Qx3_Cost_Results, IsBetterMinimum) {
    struct Row {
        double current, candidate;
        bool better;
    };
    // A current 0 means nothing found yet, so any candidate replaces it, even another 0. Otherwise
    // a candidate must be non-zero and strictly smaller: 3 beats 5, but 0 does not, and 3 does not
    // beat 3.
    for (const Row& row : {Row{0, 5, true}, Row{0, 0, true}, Row{5, 0, false}, Row{5, 3, true},
                           Row{3, 5, false}, Row{3, 3, false}}) {
        EXPECT_EQ(R::is_better_minimum(row.current, row.candidate), row.better)
            << row.current << " vs " << row.candidate;
    }
}

// The record's own operations work on the same fields as its accessors.
TEST(Qx3_Cost_Results, ProcessDataForwardsToItsResults) {
    Qx3_Process_Data a(1);
    Qx3_Process_Data b(2);
    a.clear_minimum_results();
    // Written through the accessor and then read by take_minimum, which shows that both reach the
    // same storage.
    b.calculated(quantity_cost)[3] = 4;
    a.take_minimum(b);
    // The later zero must leave the 4 in place and only raise the flag.
    b.calculated(quantity_cost)[3] = 0;
    a.take_minimum(b);
    EXPECT_EQ(a.calculated(quantity_cost)[3], 4);
    EXPECT_TRUE(a.zero_flags()[quantity_cost]);
}

} // namespace
