#pragma once

#include "options/UI_Options_Base.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// One distribution parameter for the duration, the value and the cost of a process.
struct UI3_Cost_Triplet {
    double time = 0.0;
    double value = 0.0;
    double cost = 0.0;
};

// The classifications and distributions a new process receives for the activity-based cost
// analysis. Block (stream "UI3_ABC_Cost_Options"), variable in size:
//   0 priority, value class, discretion, time / value / cost function (6 x i32);
//   24 fifteen triplets, each time, value, cost as doubles, in member order;
//   384 time count, cost count, value count (i32);
//   396 the time values, then the cost values, then the value values (doubles).
// The discrete values are plain lists: 0.0 is a value like any other and keeps its place.
class UI3_ABC_Cost_Options : public UI_Options_Base {
public:
    static constexpr int triplet_count = 15;
    static constexpr std::size_t fixed_size = 6 * 4 + triplet_count * 3 * 8;
    static constexpr std::size_t header_size = fixed_size + 3 * 4;
    static constexpr std::size_t value_size = 8;

    // Distribution kinds of the three functions.
    enum Function : std::int32_t { constant, discrete, exponential, normal, triangle, uniform };

    const char* class_name() const override { return "UI3_ABC_Cost_Options"; }
    // Appends the stored discrete values to the lists (empty when the options file is read at
    // start-up). A block whose counts are negative or run past its end is refused (13) whole.
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;
    std::size_t block_size() const;

    std::int32_t process_priority = 0;    // 0 primary, 1 secondary
    std::int32_t process_value_class = 2; // 2 value adding, 3 non-value adding
    std::int32_t process_discretion = 4;  // 4 discretionary, 5 non-discretionary
    std::int32_t time_function = constant;
    std::int32_t value_function = constant;
    std::int32_t cost_function = constant;
    UI3_Cost_Triplet constant_value;
    UI3_Cost_Triplet normal_std_dev;
    UI3_Cost_Triplet normal_mean;
    UI3_Cost_Triplet normal_minimum;
    UI3_Cost_Triplet normal_maximum;
    UI3_Cost_Triplet uniform_upper;
    UI3_Cost_Triplet uniform_lower;
    UI3_Cost_Triplet triangle_upper;
    UI3_Cost_Triplet triangle_lower;
    UI3_Cost_Triplet triangle_mode;
    UI3_Cost_Triplet exp_lambda;
    UI3_Cost_Triplet exp_minimum;
    UI3_Cost_Triplet exp_maximum;
    UI3_Cost_Triplet spare_values_1;
    UI3_Cost_Triplet spare_values_2;
    std::vector<double> time_discrete_values;
    std::vector<double> cost_discrete_values;
    std::vector<double> value_discrete_values;

private:
    std::array<UI3_Cost_Triplet*, triplet_count> triplets();
    std::array<const UI3_Cost_Triplet*, triplet_count> triplets() const;
};
