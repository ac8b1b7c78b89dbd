#pragma once

#include "costing/Qx3_ABC_Data.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

class UI3_ABC_Cost_Options;

// The three quantities a process cost record describes by a distribution, in the order of the
// record's kinds and parameter groups; the text writes some groups in time, cost, value order.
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

// The time, value and cost distributions of a process cost record: a kind per quantity and
// the parameters of every kind, with three lists of discrete values. A discrete list is a
// plain list: 0.0 is a value like any other and keeps its place, in the text as in a draw.
class Qx3_Dist_Func_Data : public Qx3_ABC_Data {
public:
    // Kinds, parameters, the six spare values and the discrete values come from the cost
    // options.
    Qx3_Dist_Func_Data(std::uint32_t owner_id, const UI3_ABC_Cost_Options& options);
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
    std::vector<double>& discrete_values(Qx3_Quantity q) { return discrete_[q]; }
    const std::vector<double>& discrete_values(Qx3_Quantity q) const { return discrete_[q]; }
    // Values the process cost dialog keeps for the options; not part of the text.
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
    // the block's end line (or the end of the stream), one value per line that holds a digit.
    // False when no key matches.
    bool read_key(const std::string& line, std::istream& in);

private:
    void caption(std::ostream& out, Qx3_Quantity q, const char* uniform_separator) const;

    std::array<std::vector<double>, quantity_count> discrete_;
    std::array<std::int32_t, quantity_count> kinds_{};
    std::array<Qx3_Dist_Params, quantity_count> params_{};
    std::array<double, 6> further_{};
};
