#pragma once

#include <string>
#include <string_view>
#include <vector>

// The checks of numbers typed into the cost dialogs. Only digits and "." pass as characters
// (a sign, a blank or an exponent letter is refused); a text with several points is read up
// to its second point. Each check answers a code, 0 for accepted, and the message to show.
struct Cost_Text_Check {
    int code = 0;
    const char* message = nullptr; // null when accepted
    double value = 0.0;            // the text's reading when the characters passed
};

inline constexpr const char* cost_empty_message = "Value field cannot be empty.";
inline constexpr const char* cost_non_numeric_message =
    "A non-numeric character was found in the new value.";
inline constexpr const char* cost_not_positive_message =
    "Value cannot be less than or equal to zero.";
inline constexpr const char* cost_duplicate_message =
    "A duplicate value exists in the current list.";
inline constexpr const char* cost_negative_message = "Value can not be less than zero.";

Cost_Text_Check check_value_text(std::string_view text, bool allow_zero);
Cost_Text_Check check_new_discrete_value(std::string_view text, const std::vector<double>& used);
// A count: its whole-number reading must not be 0; value holds that reading.
Cost_Text_Check check_count_text(std::string_view text);

// The reading of a text of digits and points: up to its second point.
double cost_text_value(std::string_view text);

// Fixed notation with six digits after the point (12.5 gives "12.500000"), whole however
// large the number is.
std::string cost_fixed_text(double value);
