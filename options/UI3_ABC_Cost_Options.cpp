/*
 * Converts the cost options to and from a block with a fixed head and three lists of doubles at
 * its end. Both directions walk triplets(), so that one table sets the layout of the distribution
 * parameters. Loading checks the three counts against the block's length before it assigns a
 * field, so a refused block leaves the object as it was.
 */
#include "options/UI3_ABC_Cost_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

#include <algorithm>
#include <utility>

// The order here is the block order: constant_value lies at byte 24, normal_std_dev at 48, and so
// on in steps of 24. Reordering the entries changes the stored format.
std::array<UI3_Cost_Triplet*, UI3_ABC_Cost_Options::triplet_count>
UI3_ABC_Cost_Options::triplets() {
    return {&constant_value, &normal_std_dev, &normal_mean,    &normal_minimum, &normal_maximum,
            &uniform_upper,  &uniform_lower,  &triangle_upper, &triangle_lower, &triangle_mode,
            &exp_lambda,     &exp_minimum,    &exp_maximum,    &spare_values_1, &spare_values_2};
}

std::array<const UI3_Cost_Triplet*, UI3_ABC_Cost_Options::triplet_count>
UI3_ABC_Cost_Options::triplets() const {
    // The cast only lets the other overload collect the addresses; callers get pointers to const.
    // The copy is needed because an array of plain pointers does not convert to an array of const
    // ones.
    const auto all = const_cast<UI3_ABC_Cost_Options*>(this)->triplets();
    std::array<const UI3_Cost_Triplet*, triplet_count> out{};
    std::copy(all.begin(), all.end(), out.begin());
    return out;
}

std::size_t UI3_ABC_Cost_Options::block_size() const {
    return header_size + value_size * (time_discrete_values.size() + cost_discrete_values.size() +
                                       value_discrete_values.size());
}

Qx_Status UI3_ABC_Cost_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, header_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader counts(block.subspan(fixed_size));
    const std::int32_t time_count = counts.i32();
    const std::int32_t cost_count = counts.i32();
    const std::int32_t value_count = counts.i32();
    // Room is counted in whole doubles: a block of 428 bytes has (428 - 396) / 8 = 4. Counts 1, 2,
    // 1 fit, while 1, 2, 2 fail because 2 > 4 - 1 - 2. Subtracting step by step avoids an
    // overflowing sum, and each earlier test keeps the next subtraction from going below zero.
    const std::size_t room = (block.size() - header_size) / value_size;
    if (time_count < 0 || cost_count < 0 || value_count < 0 ||
        static_cast<std::size_t>(time_count) > room ||
        static_cast<std::size_t>(cost_count) > room - static_cast<std::size_t>(time_count) ||
        static_cast<std::size_t>(value_count) >
            room - static_cast<std::size_t>(time_count) - static_cast<std::size_t>(cost_count)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    process_priority = in.i32();
    process_value_class = in.i32();
    process_discretion = in.i32();
    time_function = in.i32();
    value_function = in.i32();
    cost_function = in.i32();
    for (UI3_Cost_Triplet* triplet : triplets()) {
        triplet->time = in.f64();
        triplet->value = in.f64();
        triplet->cost = in.f64();
    }
    // Steps over the 12 bytes of counts, already read through the other reader.
    in.skip(header_size - fixed_size);
    for (auto [list, count] : {std::pair{&time_discrete_values, time_count},
                               std::pair{&cost_discrete_values, cost_count},
                               std::pair{&value_discrete_values, value_count}}) {
        for (std::int32_t i = 0; i < count; ++i) {
            list->push_back(in.f64());
        }
    }
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_ABC_Cost_Options::make_block() const {
    Option_Block_Writer out(block_size());
    if (!out.ok()) {
        return {};
    }
    out.put_i32(process_priority);
    out.put_i32(process_value_class);
    out.put_i32(process_discretion);
    out.put_i32(time_function);
    out.put_i32(value_function);
    out.put_i32(cost_function);
    for (const UI3_Cost_Triplet* triplet : triplets()) {
        out.put_f64(triplet->time);
        out.put_f64(triplet->value);
        out.put_f64(triplet->cost);
    }
    out.put_i32(static_cast<std::int32_t>(time_discrete_values.size()));
    out.put_i32(static_cast<std::int32_t>(cost_discrete_values.size()));
    out.put_i32(static_cast<std::int32_t>(value_discrete_values.size()));
    // The lists go out as time, cost, value, unlike the triplets with their time, value, cost;
    // load_block relies on the same order.
    for (const std::vector<double>* list :
         {&time_discrete_values, &cost_discrete_values, &value_discrete_values}) {
        for (const double value : *list) {
            out.put_f64(value);
        }
    }
    return out.take();
}
