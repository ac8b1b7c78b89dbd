#include "costing/rollup/Cost_Record_Cache.h"

#include "costing/Qx3_ABC_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "model/Qx_Component.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>

namespace {

constexpr int significant_digits = 6;
// Powers of ten a double holds exactly.
constexpr std::array<double, 23> exact_powers = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                 1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// The decimal exponents the quick rounding takes on; others go through the text.
constexpr int quick_lowest_exponent = -15;
constexpr int quick_highest_exponent = 14;
constexpr double lowest_mantissa = 1e5;
constexpr double mantissa_limit = 1e6;
// How near to a half the scaled value may come before the text has to decide the rounding:
// far above the error of one multiplication at this size.
constexpr double tie_margin = 1e-6;
// floor(b * log10(2)) as (b * 78913) >> 18, exact for |b| below 1,000.
constexpr int log10_of_2_scaled = 78913;
constexpr int log10_of_2_shift = 18;
// 10^e for e from the lowest quick exponent on, as doubles (inexact below 10^0); a value next to
// a power of ten may land on the wrong side, which the mantissa's range check then catches.
constexpr std::array<double, 32> powers_from_lowest = {
    1e-15, 1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9, 1e-8, 1e-7, 1e-6, 1e-5,
    1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,   1e2,  1e3,  1e4,  1e5,  1e6,
    1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13, 1e14, 1e15, 1e16};
// The fields of a double.
constexpr std::uint64_t sign_bit = 0x8000000000000000ULL;
constexpr int mantissa_bits = 52;
constexpr int exponent_bias = 1023;
constexpr int max_binary_exponent = 1023;

bool is_known(std::int32_t code, std::int32_t first, std::int32_t second) {
    return code == first || code == second;
}

// The value a times 10^(5 - e), with e chosen so that it lies in [1e5, 1e6).
double scaled(double a, int e) {
    const int shift = significant_digits - 1 - e;
    return shift >= 0 ? a * exact_powers[static_cast<std::size_t>(shift)]
                      : a / exact_powers[static_cast<std::size_t>(-shift)];
}

double unscaled(double mantissa, int e) {
    const int shift = significant_digits - 1 - e;
    // One correctly rounded operation on exact operands: what reading the decimal text gives.
    return shift >= 0 ? mantissa / exact_powers[static_cast<std::size_t>(shift)]
                      : mantissa * exact_powers[static_cast<std::size_t>(-shift)];
}

double through_text(double value) {
    char buffer[40];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer - 1, value,
                                            std::chars_format::general, significant_digits);
    if (error != std::errc()) {
        return 0.0;
    }
    *end = '\0';
    return Qx3_ABC_Data::parse_number(buffer);
}

} // namespace

Cost_Record_Cache::Cost_Record_Cache() = default;

Cost_Record_Cache::~Cost_Record_Cache() = default;

int Cost_Record_Cache::slot_of(Qx_Component* component) {
    if (component == nullptr) {
        return -1;
    }
    const auto found = slots_.find(component->id());
    if (found != slots_.end()) {
        return found->second;
    }
    std::unique_ptr<Qx3_Process_Data> record = read_process_abc_data_of(component);
    if (!record) {
        return -1;
    }
    const int slot = static_cast<int>(entries_.size());
    entries_.push_back(Entry{std::move(record), false});
    slots_.emplace(component->id(), slot);
    return slot;
}

const Qx3_Cost_Results& Cost_Record_Cache::stored(int slot) const {
    return entries_[static_cast<std::size_t>(slot)].record->results();
}

void Cost_Record_Cache::store(int slot, const Qx3_Cost_Results& working) {
    Entry& entry = entries_[static_cast<std::size_t>(slot)];
    Qx3_Cost_Results& kept = entry.record->results();
    // A kept value already reads back as itself, so only the numbers that changed are rounded.
    auto keep = [](double& stored, double value) {
        if (stored != value) {
            stored = stored_number(value);
        }
    };
    for (std::size_t q = 0; q < kept.estimated.size(); ++q) {
        keep(kept.estimated[q], working.estimated[q]);
        for (std::size_t i = 0; i < kept.calculated[q].size(); ++i) {
            keep(kept.calculated[q][i], working.calculated[q][i]);
        }
    }
    for (std::size_t i = 0; i < kept.class_totals.size(); ++i) {
        keep(kept.class_totals[i][0], working.class_totals[i][0]);
        keep(kept.class_totals[i][1], working.class_totals[i][1]);
    }
    kept.activity_level = working.activity_level;
    kept.value_class = working.value_class;
    kept.discretion = working.discretion;
    round_classes(kept);
    kept.async_longest_branch = 0.0;
    kept.async_branch_sum = 0.0;
    kept.zero_flags = {};
    if (!entry.unsaved) {
        entry.unsaved = true;
        ++unsaved_;
    }
}

void Cost_Record_Cache::write_back(Qx_Project& project) {
    for (Entry& entry : entries_) {
        if (entry.unsaved) {
            entry.record->save(project);
            entry.unsaved = false;
        }
    }
    unsaved_ = 0;
}

double Cost_Record_Cache::stored_number(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value) & ~sign_bit;
    const double a = std::bit_cast<double>(bits);
    if (a == 0.0) {
        return 0.0;
    }
    const int binary_exponent = static_cast<int>(bits >> mantissa_bits) - exponent_bias;
    if (binary_exponent > max_binary_exponent) {
        return 0.0; // infinity and NaN have no digit
    }
    // floor(log10(a)) or one less (a lies in [2^b, 2^(b+1))), then the power of ten decides.
    int e = (binary_exponent * log10_of_2_scaled) >> log10_of_2_shift;
    if (e < quick_lowest_exponent || e >= quick_highest_exponent) {
        return through_text(value);
    }
    e += a >= powers_from_lowest[static_cast<std::size_t>(e + 1 - quick_lowest_exponent)] ? 1 : 0;
    const double s = scaled(a, e);
    // Rounded to the nearest whole number without a branch; a value close to a tie goes
    // through the text, whose rounding is exact.
    const double mantissa = static_cast<double>(static_cast<std::int64_t>(s + 0.5));
    if (s < lowest_mantissa || mantissa >= mantissa_limit ||
        std::fabs(s - mantissa) > 0.5 - tie_margin) {
        return through_text(value);
    }
    return unscaled(mantissa, e);
}

void Cost_Record_Cache::round_as_stored(Qx3_Cost_Results& results) {
    for (double& v : results.estimated) {
        v = stored_number(v);
    }
    for (auto& entries : results.calculated) {
        for (double& v : entries) {
            v = stored_number(v);
        }
    }
    for (auto& pair : results.class_totals) {
        for (double& v : pair) {
            v = stored_number(v);
        }
    }
    round_classes(results);
    results.async_longest_branch = 0.0;
    results.async_branch_sum = 0.0;
    results.zero_flags = {};
}

void Cost_Record_Cache::round_classes(Qx3_Cost_Results& results) {
    if (!is_known(results.activity_level, Qx3_Cost_Results::primary, Qx3_Cost_Results::secondary)) {
        results.activity_level = Qx3_Cost_Results::unknown_class;
    }
    if (!is_known(results.value_class, Qx3_Cost_Results::value_adding,
                  Qx3_Cost_Results::non_value_adding)) {
        results.value_class = Qx3_Cost_Results::unknown_class;
    }
    if (!is_known(results.discretion, Qx3_Cost_Results::discretionary,
                  Qx3_Cost_Results::non_discretionary)) {
        results.discretion = Qx3_Cost_Results::unknown_class;
    }
}
