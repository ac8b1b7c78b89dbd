#pragma once

#include "model/W_TArray.h"

#include <array>
#include <cstdint>

// The three quantities every process cost record describes by a distribution. The order is
// that of the records' kinds and parameter groups (time, value, cost); the text writes some
// groups in time, cost, value order.
enum Qx3_Quantity : int { quantity_time = 0, quantity_value = 1, quantity_cost = 2 };
constexpr int quantity_count = 3;

// Distribution codes; their names are the texts the records store.
enum Qx3_Dist_Kind : std::int32_t {
    dist_constant = 0,
    dist_discrete = 1,
    dist_exponential = 2,
    dist_normal = 3,
    dist_triangle = 4,
    dist_uniform = 5
};

// The parameters of one quantity's distributions (all kinds are kept, whichever is chosen).
struct Qx3_Dist_Params {
    double constant = 0.0;
    double normal_std_dev = 0.0;
    double normal_mean = 0.0;
    double normal_minimum = 0.0;
    double normal_maximum = 0.0;
    double uniform_upper = 0.0;
    double uniform_lower = 0.0;
    double triang_upper = 0.0;
    double triang_lower = 0.0;
    double triang_mode = 0.0;
    double exp_lambda = 0.0;
    double exp_minimum = 0.0;
    double exp_maximum = 0.0;
};

// What a new process cost record starts from: the user's activity-cost options. A fresh set
// holds Primary, Value-Adding, Discretionary, constant kinds, zero parameters and no discrete
// values.
struct Qx3_ABC_Cost_Defaults {
    std::int32_t activity_level = 0;
    std::int32_t value_class = 2;
    std::int32_t discretion = 4;
    std::array<std::int32_t, quantity_count> kinds{};
    std::array<Qx3_Dist_Params, quantity_count> params{};
    // Kept by the records for the process cost dialog; not part of the text.
    std::array<double, 6> further{};
    std::array<W_TArray<double>, quantity_count> discrete{
        {{10, 10, 0.0}, {10, 10, 0.0}, {10, 10, 0.0}}};
};

// The program's set, which the option pages fill; new records copy it.
Qx3_ABC_Cost_Defaults& abc_cost_defaults();
