/*
 * Keeps the kinds, parameters and discrete values of the time, value and cost distributions, and
 * turns them into text and back. Tables of keys drive both directions: the write functions walk
 * them in order, and read_key searches the same tables to find where a line's value belongs, so an
 * entry added to a table is both written and read. A new record is filled from the cost options
 * through another table, which pairs each option with its field. The three caption functions
 * describe the chosen distribution of one quantity through a common routine.
 */
#include "costing/Qx3_Dist_Func_Data.h"

#include "model/Qx_Text_Utils.h"
#include "options/UI3_ABC_Cost_Options.h"

#include <cstddef>
#include <cstring>
#include <istream>
#include <ostream>
#include <vector>

namespace {

// Indexed by distribution code, so the order must follow Qx3_Dist_Kind. kind_name takes
// dist_uniform as the last valid code; a kind added after it needs that bound moved as well.
constexpr const char* kind_names[] = {"Constant", "Discrete", "Exponential",
                                      "Normal",   "Triangle", "Uniform"};

// The substrings kind_of_text looks for, in the order it tries them.
struct Kind_Text {
    const char* text;
    std::int32_t code;
};
// The spellings must match kind_names, or a written kind would read back as constant. No name
// contains another, so the order matters only for a text that holds several: "Normal Constant"
// gives dist_constant.
constexpr Kind_Text kind_search[] = {
    {"Constant", dist_constant}, {"Normal", dist_normal},           {"Triangle", dist_triangle},
    {"Uniform", dist_uniform},   {"Exponential", dist_exponential}, {"Discrete", dist_discrete}};

// Ties a text key to its quantity. The tables run time, cost, value while the arrays run time,
// value, cost, so an array must be indexed by the quantity, not by the position in the table.
struct Kind_Key {
    const char* key;
    Qx3_Quantity quantity;
};
constexpr Kind_Key kind_keys[] = {{"Time_Func_Type", quantity_time},
                                  {"Cost_Func_Type", quantity_cost},
                                  {"Value_Func_Type", quantity_value}};
// These keys open a block with one number per line, instead of carrying a value on their own line.
constexpr Kind_Key discrete_keys[] = {{"Time_Discr_Values", quantity_time},
                                      {"Cost_Discr_Values", quantity_cost},
                                      {"Value_Discr_Values", quantity_value}};

// The member pointer lets one loop serve all the parameters: Cost_Exp_Lambda leads to exp_lambda
// in the cost group of params_.
struct Double_Key {
    const char* key;
    Qx3_Quantity quantity;
    double Qx3_Dist_Params::*field;
};

// Each parameter for time, value and cost in turn, parameter after parameter: the order in
// which the text holds them.
constexpr Double_Key double_keys[] = {
    {"Time_Const_Value", quantity_time, &Qx3_Dist_Params::constant},
    {"Value_Const_Value", quantity_value, &Qx3_Dist_Params::constant},
    {"Cost_Const_Value", quantity_cost, &Qx3_Dist_Params::constant},
    {"Time_Normal_Std_Dev", quantity_time, &Qx3_Dist_Params::normal_std_dev},
    {"Value_Normal_Std_Dev", quantity_value, &Qx3_Dist_Params::normal_std_dev},
    {"Cost_Normal_Std_Dev", quantity_cost, &Qx3_Dist_Params::normal_std_dev},
    {"Time_Normal_Mean", quantity_time, &Qx3_Dist_Params::normal_mean},
    {"Value_Normal_Mean", quantity_value, &Qx3_Dist_Params::normal_mean},
    {"Cost_Normal_Mean", quantity_cost, &Qx3_Dist_Params::normal_mean},
    {"Time_Normal_Minimum", quantity_time, &Qx3_Dist_Params::normal_minimum},
    {"Value_Normal_Minimum", quantity_value, &Qx3_Dist_Params::normal_minimum},
    {"Cost_Normal_Minimum", quantity_cost, &Qx3_Dist_Params::normal_minimum},
    {"Time_Normal_Maximum", quantity_time, &Qx3_Dist_Params::normal_maximum},
    {"Value_Normal_Maximum", quantity_value, &Qx3_Dist_Params::normal_maximum},
    {"Cost_Normal_Maximum", quantity_cost, &Qx3_Dist_Params::normal_maximum},
    {"Time_Uniform_UL", quantity_time, &Qx3_Dist_Params::uniform_upper},
    {"Value_Uniform_UL", quantity_value, &Qx3_Dist_Params::uniform_upper},
    {"Cost_Uniform_UL", quantity_cost, &Qx3_Dist_Params::uniform_upper},
    {"Time_Uniform_LL", quantity_time, &Qx3_Dist_Params::uniform_lower},
    {"Value_Uniform_LL", quantity_value, &Qx3_Dist_Params::uniform_lower},
    {"Cost_Uniform_LL", quantity_cost, &Qx3_Dist_Params::uniform_lower},
    {"Time_Triang_UL", quantity_time, &Qx3_Dist_Params::triang_upper},
    {"Value_Triang_UL", quantity_value, &Qx3_Dist_Params::triang_upper},
    {"Cost_Triang_UL", quantity_cost, &Qx3_Dist_Params::triang_upper},
    {"Time_Triang_LL", quantity_time, &Qx3_Dist_Params::triang_lower},
    {"Value_Triang_LL", quantity_value, &Qx3_Dist_Params::triang_lower},
    {"Cost_Triang_LL", quantity_cost, &Qx3_Dist_Params::triang_lower},
    {"Time_Triang_Mode", quantity_time, &Qx3_Dist_Params::triang_mode},
    {"Value_Triang_Mode", quantity_value, &Qx3_Dist_Params::triang_mode},
    {"Cost_Triang_Mode", quantity_cost, &Qx3_Dist_Params::triang_mode},
    {"Time_Exp_Lambda", quantity_time, &Qx3_Dist_Params::exp_lambda},
    {"Value_Exp_Lambda", quantity_value, &Qx3_Dist_Params::exp_lambda},
    {"Cost_Exp_Lambda", quantity_cost, &Qx3_Dist_Params::exp_lambda},
    {"Time_Exp_Minimum", quantity_time, &Qx3_Dist_Params::exp_minimum},
    {"Value_Exp_Minimum", quantity_value, &Qx3_Dist_Params::exp_minimum},
    {"Cost_Exp_Minimum", quantity_cost, &Qx3_Dist_Params::exp_minimum},
    {"Time_Exp_Maximum", quantity_time, &Qx3_Dist_Params::exp_maximum},
    {"Value_Exp_Maximum", quantity_value, &Qx3_Dist_Params::exp_maximum},
    {"Cost_Exp_Maximum", quantity_cost, &Qx3_Dist_Params::exp_maximum},
};

// Needed because parse_number answers 0.0 both for "0" and for a line without a digit.
bool has_digit(const std::string& line) {
    return line.find_first_of("0123456789") != std::string::npos;
}

// Replaces values by the numbers of the block's lines up to its end line. A written value
// always has a digit ("0" included); a line without one is no value and is passed over.
void read_discrete_block(std::vector<double>& values, const char* key, std::istream& in) {
    // The block replaces the list, so values taken from the options do not mix with those read; a
    // block without numbers leaves the list empty.
    values.clear();
    std::string line;
    // The end line is consumed here, so the caller goes on with the line after the block. Without
    // an end line, reading runs to the end of the stream.
    while (Qx3_ABC_Data::next_line(in, line)) {
        if (is_end_line(line.c_str(), key)) {
            break;
        }
        if (has_digit(line)) {
            values.push_back(Qx3_ABC_Data::parse_number(line.c_str()));
        }
    }
}

// Each parameter of the cost options and where a record keeps it.
struct Option_Field {
    UI3_Cost_Triplet UI3_ABC_Cost_Options::*triplet;
    double Qx3_Dist_Params::*field;
};
// The constructor copies parameters only through this table, so a parameter missing from it would
// not reach a new record.
constexpr Option_Field option_fields[] = {
    {&UI3_ABC_Cost_Options::constant_value, &Qx3_Dist_Params::constant},
    {&UI3_ABC_Cost_Options::normal_std_dev, &Qx3_Dist_Params::normal_std_dev},
    {&UI3_ABC_Cost_Options::normal_mean, &Qx3_Dist_Params::normal_mean},
    {&UI3_ABC_Cost_Options::normal_minimum, &Qx3_Dist_Params::normal_minimum},
    {&UI3_ABC_Cost_Options::normal_maximum, &Qx3_Dist_Params::normal_maximum},
    {&UI3_ABC_Cost_Options::uniform_upper, &Qx3_Dist_Params::uniform_upper},
    {&UI3_ABC_Cost_Options::uniform_lower, &Qx3_Dist_Params::uniform_lower},
    {&UI3_ABC_Cost_Options::triangle_upper, &Qx3_Dist_Params::triang_upper},
    {&UI3_ABC_Cost_Options::triangle_lower, &Qx3_Dist_Params::triang_lower},
    {&UI3_ABC_Cost_Options::triangle_mode, &Qx3_Dist_Params::triang_mode},
    {&UI3_ABC_Cost_Options::exp_lambda, &Qx3_Dist_Params::exp_lambda},
    {&UI3_ABC_Cost_Options::exp_minimum, &Qx3_Dist_Params::exp_minimum},
    {&UI3_ABC_Cost_Options::exp_maximum, &Qx3_Dist_Params::exp_maximum},
};

} // namespace

// The order of the initialisers matters: kinds_ is indexed by Qx3_Quantity, hence time, value,
// cost. further_ holds the first spare triplet in that order, then the second.
Qx3_Dist_Func_Data::Qx3_Dist_Func_Data(std::uint32_t owner_id, const UI3_ABC_Cost_Options& options)
    : Qx3_ABC_Data(owner_id), kinds_{options.time_function, options.value_function,
                                     options.cost_function},
      further_{options.spare_values_1.time,  options.spare_values_1.value,
               options.spare_values_1.cost,  options.spare_values_2.time,
               options.spare_values_2.value, options.spare_values_2.cost} {
    for (const Option_Field& f : option_fields) {
        // The point binds tighter than .*, so this reads options.*(f.triplet), which is
        // options.constant_value for the first entry. The assignments below work the same way.
        const UI3_Cost_Triplet& t = options.*f.triplet;
        params_[quantity_time].*f.field = t.time;
        params_[quantity_value].*f.field = t.value;
        params_[quantity_cost].*f.field = t.cost;
    }
    discrete_[quantity_time] = options.time_discrete_values;
    discrete_[quantity_cost] = options.cost_discrete_values;
    discrete_[quantity_value] = options.value_discrete_values;
}

Qx3_Dist_Func_Data::~Qx3_Dist_Func_Data() = default;

const char* Qx3_Dist_Func_Data::kind_name(std::int32_t code) {
    // A code outside 0 to 5 must not index the table. The caption of such a kind is only the
    // brackets, as the switch there has no case for it.
    if (code < 0 || code > dist_uniform) {
        return "";
    }
    return kind_names[code];
}

std::int32_t Qx3_Dist_Func_Data::kind_of_text(const char* text) {
    if (text == nullptr) {
        return dist_constant;
    }
    // A name is found anywhere in the text, so spaces or words around it do not matter, but case
    // does: "normal" matches nothing and gives dist_constant.
    for (const Kind_Text& k : kind_search) {
        if (std::strstr(text, k.text) != nullptr) {
            return k.code;
        }
    }
    return dist_constant;
}

// Writes the parameters of all kinds, not just the chosen one, so numbers entered for another kind
// survive saving and loading. That makes 42 lines: 3 kinds, then 13 parameters for each of 3
// quantities.
void Qx3_Dist_Func_Data::write_keys(std::ostream& out) const {
    for (const Kind_Key& k : kind_keys) {
        write_key_line(out, k.key, std::string_view(kind_name(kinds_[k.quantity])));
    }
    for (const Double_Key& k : double_keys) {
        write_key_line(out, k.key, params_[k.quantity].*k.field);
    }
}

// An empty list still gets its opening and end lines. Reading them back empties the list, whereas
// a missing block would leave the values the record started with.
void Qx3_Dist_Func_Data::write_discrete_values(std::ostream& out) const {
    for (const Kind_Key& k : discrete_keys) {
        out << "    " << k.key << '\n';
        for (double v : discrete_[k.quantity]) {
            out << "      " << number_text(v) << '\n';
        }
        out << "  End  " << k.key << '\n';
    }
}

// Takes a line already read from the stream and, for a discrete block, reads the following lines
// from in as well. On false no field has changed and nothing was taken from the stream, so the
// caller can still try the line against other keys.
bool Qx3_Dist_Func_Data::read_key(const std::string& line, std::istream& in) {
    const char* text = line.c_str();
    // kind_of_text and parse_number both accept null, as dist_constant and 0.0, so the result
    // needs no check here.
    const char* value = text_after_char(text, ' ');
    for (const Kind_Key& k : kind_keys) {
        if (match_keyword(k.key, text, 0)) {
            kinds_[k.quantity] = kind_of_text(value);
            return true;
        }
    }
    for (const Double_Key& k : double_keys) {
        if (match_keyword(k.key, text, 0)) {
            params_[k.quantity].*k.field = parse_number(value);
            return true;
        }
    }
    for (const Kind_Key& k : discrete_keys) {
        if (match_keyword(k.key, text, 0)) {
            read_discrete_block(discrete_[k.quantity], k.key, in);
            return true;
        }
    }
    return false;
}

// Writes the kind's name and its main parameters in brackets: limits of 2 and 8 with a two-space
// separator give "Uniform( 2  8 )". The minimum and maximum of the exponential and normal kinds
// are left out.
void Qx3_Dist_Func_Data::caption(std::ostream& out, Qx3_Quantity q,
                                 const char* uniform_separator) const {
    const Qx3_Dist_Params& p = params_[q];
    // A stream switched to fixed notation (the reports) writes the numbers in its own format;
    // any other takes the records' six significant digits.
    const bool fixed = (out.flags() & std::ios_base::floatfield) == std::ios_base::fixed;
    const auto put = [&out, fixed](const char* before, double value) {
        out << before;
        // With fixed notation and a precision of 2, 12.5 comes out as 12.50; otherwise it comes
        // out as 12.5.
        if (fixed) {
            out << value;
        } else {
            out << number_text(value);
        }
    };
    out << kind_name(kinds_[q]) << "( ";
    switch (kinds_[q]) {
    case dist_constant:
        put("", p.constant);
        break;
    case dist_discrete:
        // Only later values get a space in front, as in "Discrete( 1 2 3 )"; an empty list leaves
        // just the brackets.
        for (std::size_t i = 0; i < discrete_[q].size(); ++i) {
            put(i > 0 ? " " : "", discrete_[q][i]);
        }
        break;
    case dist_exponential:
        put("", p.exp_lambda);
        break;
    case dist_normal:
        put("Stand Dev ", p.normal_std_dev);
        put(" Mean ", p.normal_mean);
        break;
    case dist_triangle:
        put("Lower Limit ", p.triang_lower);
        put(" Upper Limit ", p.triang_upper);
        put(" Mode ", p.triang_mode);
        break;
    case dist_uniform:
        put("", p.uniform_lower);
        put(uniform_separator, p.uniform_upper);
        break;
    default:
        break;
    }
    out << " )";
}

// The separator has an effect only for the uniform kind: two spaces between the limits here, one
// in the cost and value captions.
void Qx3_Dist_Func_Data::time_caption(std::ostream& out) const {
    caption(out, quantity_time, "  ");
}

void Qx3_Dist_Func_Data::cost_caption(std::ostream& out) const {
    caption(out, quantity_cost, " ");
}

void Qx3_Dist_Func_Data::value_caption(std::ostream& out) const {
    caption(out, quantity_value, " ");
}

// Copies the distribution fields one by one because the base class forbids assigning whole
// records. The owner id and the glossary binding stay this record's own, so a later save does not
// write into other's glossary on account of the copy.
void Qx3_Dist_Func_Data::copy_distributions_from(const Qx3_Dist_Func_Data& other) {
    kinds_ = other.kinds_;
    params_ = other.params_;
    further_ = other.further_;
    discrete_ = other.discrete_;
}
