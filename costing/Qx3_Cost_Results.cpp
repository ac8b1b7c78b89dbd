/*
 * Does the arithmetic of the cost roll-up in three tracks that share one record. Random runs are
 * built up in the estimates and then folded into the smallest, sum and largest entries. The
 * minimum and maximum passes each have their own entry of the calculated arrays and their own side
 * of the class totals. After the last take_minimum over a set of alternatives,
 * settle_zero_minimums must run, because the zero flags hold what the comparison passes over. No
 * function here clears those flags.
 */
#include "costing/Qx3_Cost_Results.h"

namespace {

constexpr int smallest = 0;
constexpr int sum = 1;
constexpr int largest = 2;
constexpr int minimum_entry = 3;
constexpr int maximum_entry = 4;
// Sides of a class-total pair.
constexpr int minimum_side = 0;
constexpr int maximum_side = 1;

constexpr Qx3_Quantity all_quantities[] = {quantity_time, quantity_value, quantity_cost};

// a = b when not a >= b: the larger, the first of equals.
void keep_larger(double& a, double b) {
    // If either value is not a number the comparison is false, and b is taken.
    if (!(a >= b)) {
        a = b;
    }
}

void add_side(Qx3_Cost_Results::Class_Totals& totals, const Qx3_Cost_Results::Class_Totals& other,
              int side) {
    for (int i = 0; i < Qx3_Cost_Results::class_total_count; ++i) {
        totals[i][side] += other[i][side];
    }
}

void add_parts(Qx3_Cost_Results& self, const Qx3_Cost_Results& other, bool parallel, int entry,
               int side) {
    // Parallel parts overlap, so the longest one sets the time: 3 and 5 give 5, where consecutive
    // parts give 8. Value and cost are spent in either case and add up.
    if (parallel) {
        keep_larger(self.calculated[quantity_time][entry], other.calculated[quantity_time][entry]);
    } else {
        self.calculated[quantity_time][entry] += other.calculated[quantity_time][entry];
    }
    self.calculated[quantity_value][entry] += other.calculated[quantity_value][entry];
    self.calculated[quantity_cost][entry] += other.calculated[quantity_cost][entry];
    add_side(self.class_totals, other.class_totals, side);
}

} // namespace

void Qx3_Cost_Results::reset_results() {
    for (Results& r : calculated) {
        r.fill(0.0);
        // record_run only ever lowers this entry, so a start of 0.0 would hide every positive
        // result.
        r[smallest] = no_smallest_yet;
    }
    async_longest_branch = 0.0;
    async_branch_sum = 0.0;
    for (auto& pair : class_totals) {
        pair.fill(0.0);
    }
}

void Qx3_Cost_Results::clear_estimates() {
    estimated.fill(0.0);
    async_longest_branch = 0.0;
    async_branch_sum = 0.0;
}

void Qx3_Cost_Results::clear_minimum_results() {
    for (Results& r : calculated) {
        r[minimum_entry] = 0.0;
    }
    for (auto& pair : class_totals) {
        pair[minimum_side] = 0.0;
    }
}

void Qx3_Cost_Results::clear_maximum_results() {
    for (Results& r : calculated) {
        r[maximum_entry] = 0.0;
    }
    for (auto& pair : class_totals) {
        pair[maximum_side] = 0.0;
    }
}

void Qx3_Cost_Results::copy_results_from(const Qx3_Cost_Results& other) {
    // The assignment below copies the whole record, flags included; setting them aside keeps what
    // take_minimum has noted in this record.
    const std::array<bool, quantity_count> flags = zero_flags;
    *this = other;
    zero_flags = flags;
}

void Qx3_Cost_Results::record_run() {
    for (Qx3_Quantity q : all_quantities) {
        Results& r = calculated[q];
        const double run = estimated[q];
        // After a reset, runs of 4, 9 and 2 leave 15 here, with 2 as the smallest and 9 as the
        // largest. The number of runs is not kept, so whoever turns the sum into an average must
        // know it.
        r[sum] += run;
        if (r[smallest] > run) {
            r[smallest] = run;
        }
        keep_larger(r[largest], run);
    }
}

void Qx3_Cost_Results::combine_estimates(const Qx3_Cost_Results& other, int type) {
    const double time = other.estimated[quantity_time];
    if (type == xor_join) {
        estimated[quantity_time] += time;
    } else if (type == sync_and || type == sync_or) {
        keep_larger(estimated[quantity_time], time);
    } else {
        // Branches of 3 and 5 leave 5 as the longest and 8 as the sum, while the estimated time
        // stays unchanged.
        keep_larger(async_longest_branch, time);
        async_branch_sum += time;
    }
    estimated[quantity_value] += other.estimated[quantity_value];
    estimated[quantity_cost] += other.estimated[quantity_cost];
}

void Qx3_Cost_Results::add_minimum(const Qx3_Cost_Results& other, bool parallel) {
    add_parts(*this, other, parallel, minimum_entry, minimum_side);
}

void Qx3_Cost_Results::add_maximum(const Qx3_Cost_Results& other, bool parallel) {
    add_parts(*this, other, parallel, maximum_entry, maximum_side);
}

bool Qx3_Cost_Results::is_better_minimum(double current, double candidate) {
    if (current == 0.0) {
        return true;
    }
    if (candidate == 0.0) {
        return false;
    }
    return candidate < current;
}

void Qx3_Cost_Results::take_minimum(const Qx3_Cost_Results& other) {
    // Time and value are each minimised by themselves, so the result may pair the time of one
    // alternative with the cost of another. Cost is handled apart because the class totals go with
    // it.
    for (Qx3_Quantity q : {quantity_time, quantity_value}) {
        const double candidate = other.calculated[q][minimum_entry];
        if (is_better_minimum(calculated[q][minimum_entry], candidate)) {
            calculated[q][minimum_entry] = candidate;
        }
        // Alternatives of 7, 0 and 4 leave 4 in the entry, since 0.0 cannot replace a value
        // already set; the flag lets settle_zero_minimums turn that 4 into 0.0.
        if (candidate == 0.0) {
            zero_flags[q] = true;
        }
    }
    const double cost = other.calculated[quantity_cost][minimum_entry];
    if (is_better_minimum(calculated[quantity_cost][minimum_entry], cost)) {
        calculated[quantity_cost][minimum_entry] = cost;
        for (int i = 0; i < class_total_count; ++i) {
            class_totals[i][minimum_side] = other.class_totals[i][minimum_side];
        }
    }
    if (cost == 0.0) {
        zero_flags[quantity_cost] = true;
    }
}

void Qx3_Cost_Results::settle_zero_minimums() {
    for (Qx3_Quantity q : all_quantities) {
        if (zero_flags[q]) {
            calculated[q][minimum_entry] = 0.0;
        }
    }
    if (zero_flags[quantity_cost]) {
        for (auto& pair : class_totals) {
            pair[minimum_side] = 0.0;
        }
    }
}

void Qx3_Cost_Results::take_maximum(const Qx3_Cost_Results& other) {
    for (Qx3_Quantity q : all_quantities) {
        keep_larger(calculated[q][maximum_entry], other.calculated[q][maximum_entry]);
    }
    // The totals may come from different alternatives and need not match the maximum cost: one
    // alternative with 10 primary and another with 8 secondary leave 10 and 8 beside a maximum
    // cost of 10.
    for (int i = 0; i < class_total_count; ++i) {
        double& mine = class_totals[i][maximum_side];
        const double theirs = other.class_totals[i][maximum_side];
        if (theirs > mine) {
            mine = theirs;
        }
    }
}

void Qx3_Cost_Results::add_class_cost(double cost, int pass) {
    const int side = pass == minimum_pass ? minimum_side : maximum_side;
    // The three classifications are independent views of the same cost. A cost of 5 that is
    // primary, value-adding and discretionary adds 5 to three totals, so totals of different
    // classifications must not be summed together.
    switch (activity_level) {
    case primary:
        class_totals[total_primary][side] += cost;
        break;
    case secondary:
        class_totals[total_secondary][side] += cost;
        break;
    default:
        break;
    }
    switch (value_class) {
    case value_adding:
        class_totals[total_value_adding][side] += cost;
        break;
    case non_value_adding:
        class_totals[total_non_value_adding][side] += cost;
        break;
    default:
        break;
    }
    switch (discretion) {
    case discretionary:
        class_totals[total_discretionary][side] += cost;
        break;
    case non_discretionary:
        class_totals[total_non_discretionary][side] += cost;
        break;
    default:
        break;
    }
}
