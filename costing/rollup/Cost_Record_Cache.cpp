#include "costing/rollup/Cost_Record_Cache.h"

#include "costing/Qx3_ABC_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "model/Qx_Component.h"

#include <array>
#include <charconv>
#include <cmath>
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
    kept = working;
    round_as_stored(kept);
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
    if (!std::isfinite(value)) {
        return 0.0;
    }
    const double a = std::fabs(value);
    if (a == 0.0) {
        return 0.0;
    }
    int e = static_cast<int>(std::floor(std::log10(a)));
    if (e < quick_lowest_exponent || e > quick_highest_exponent) {
        return through_text(value);
    }
    double s = scaled(a, e);
    if (s < lowest_mantissa && e > quick_lowest_exponent) {
        s = scaled(a, --e);
    } else if (s >= mantissa_limit && e < quick_highest_exponent) {
        s = scaled(a, ++e);
    }
    const double mantissa = std::nearbyint(s);
    if (mantissa < lowest_mantissa || mantissa >= mantissa_limit ||
        std::fabs(std::fabs(s - std::floor(s)) - 0.5) < tie_margin) {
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
    results.async_longest_branch = 0.0;
    results.async_branch_sum = 0.0;
    results.zero_flags = {};
}
