#pragma once

#include "costing/Qx3_ABC_Cost_Defaults.h"
#include "costing/Qx3_ABC_Data.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

// The time, value and cost distributions of a process cost record: a kind per quantity and
// the parameters of every kind, with three lists of discrete values (0.0 marks a free slot
// and is never a value).
class Qx3_Dist_Func_Data : public Qx3_ABC_Data {
public:
    // Copies kinds, parameters and discrete values from defaults (compacting its lists).
    Qx3_Dist_Func_Data(std::uint32_t owner_id, Qx3_ABC_Cost_Defaults& defaults);
    ~Qx3_Dist_Func_Data() override;

    // The stored name of a kind; empty for other codes.
    static const char* kind_name(std::int32_t code);
    // The first of "Constant", "Normal", "Triangle", "Uniform", "Exponential", "Discrete"
    // found in text (case counts); 0 when none is.
    static std::int32_t kind_of_text(const char* text);

    std::int32_t kind(Qx3_Quantity q) const { return kinds_[q]; }
    void set_kind(Qx3_Quantity q, std::int32_t code) { kinds_[q] = code; }
    Qx3_Dist_Params& params(Qx3_Quantity q) { return params_[q]; }
    const Qx3_Dist_Params& params(Qx3_Quantity q) const { return params_[q]; }
    W_TArray<double>& discrete_values(Qx3_Quantity q) { return discrete_[q]; }
    const W_TArray<double>& discrete_values(Qx3_Quantity q) const { return discrete_[q]; }
    std::array<double, 6>& further() { return further_; }
    const std::array<double, 6>& further() const { return further_; }

    // One line fragment per distribution, as the cost dialogs and reports show it:
    // "Normal( Stand Dev 2 Mean 10 )".
    void time_caption(std::ostream& out) const;
    void cost_caption(std::ostream& out) const;
    void value_caption(std::ostream& out) const;

    // Copies kinds, parameters, the six further values and the discrete values of other.
    void copy_distributions_from(const Qx3_Dist_Func_Data& other);

protected:
    // The kind and parameter key lines, then the three discrete blocks.
    void write_keys(std::ostream& out) const;
    void write_discrete_values(std::ostream& out) const;
    // Takes one line that no record key matched; a discrete key reads its block from in up to
    // the block's end line (or the end of the stream). False when no key matches.
    bool read_key(const std::string& line, std::istream& in);

private:
    void caption(std::ostream& out, Qx3_Quantity q, const char* uniform_separator) const;

    std::array<W_TArray<double>, quantity_count> discrete_{
        {{10, 10, 0.0}, {10, 10, 0.0}, {10, 10, 0.0}}};
    std::array<std::int32_t, quantity_count> kinds_{};
    std::array<Qx3_Dist_Params, quantity_count> params_{};
    std::array<double, 6> further_{};
};
