/*
 * Typed numbers are checked in two stages: refuse_characters handles empty and non-numeric text
 * for every check and reads the value, then each check applies its own range or duplicate rule.
 * The first rule broken decides the code and message. Reading is done digit by digit here, so it
 * does not depend on the locale.
 */
#include "costing/Cost_Text_Checks.h"

#include "platform/common/Number_Text.h"

#include <algorithm>
#include <cmath>

namespace {

bool all_number_characters(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

// Empty and non-numeric refusals shared by every check.
bool refuse_characters(std::string_view text, Cost_Text_Check& check) {
    if (text.empty()) {
        check = {1, cost_empty_message, 0.0};
        return true;
    }
    // This must come before the reading below, which subtracts '0' from each character and would
    // turn a letter into a meaningless number.
    if (!all_number_characters(text)) {
        check = {2, cost_non_numeric_message, 0.0};
        return true;
    }
    check.value = cost_text_value(text);
    return false;
}

} // namespace

double cost_text_value(std::string_view text) {
    double whole = 0.0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '.'; ++i) {
        whole = whole * 10.0 + (text[i] - '0');
    }
    double fraction = 0.0;
    double scale = 1.0;
    // The first ++i steps over the point; without a point i is already at the end and the loop
    // does not run. "12.5.7" gives 12 + 0.5 and stops at the second point, and a lone "." reads as
    // 0.
    for (++i; i < text.size() && text[i] != '.'; ++i) {
        scale /= 10.0;
        fraction += (text[i] - '0') * scale;
    }
    return whole + fraction;
}

Cost_Text_Check check_value_text(std::string_view text, bool allow_zero) {
    Cost_Text_Check check;
    if (refuse_characters(text, check)) {
        return check;
    }
    if (!allow_zero && check.value <= 0.0) {
        return {3, cost_not_positive_message, check.value};
    }
    if (allow_zero && check.value < 0.0) {
        return {5, cost_negative_message, check.value};
    }
    return check;
}

Cost_Text_Check check_new_discrete_value(std::string_view text, const std::vector<double>& used) {
    Cost_Text_Check check;
    if (refuse_characters(text, check)) {
        return check;
    }
    if (check.value <= 0.0) {
        return {3, cost_not_positive_message, check.value};
    }
    // Numbers are compared, not spellings: "2.50" is a duplicate of 2.5.
    if (std::find(used.begin(), used.end(), check.value) != used.end()) {
        return {4, cost_duplicate_message, check.value};
    }
    return check;
}

Cost_Text_Check check_count_text(std::string_view text) {
    Cost_Text_Check check;
    if (refuse_characters(text, check)) {
        return check;
    }
    // The fraction is dropped before the zero test, so "3.7" counts as 3 and "0.9" is refused.
    check.value = std::floor(check.value);
    if (check.value == 0.0) {
        return {3, cost_not_positive_message, 0.0};
    }
    return check;
}

std::string cost_fixed_text(double value) {
    constexpr int decimals = 6;
    return number_text::fixed(value, decimals);
}
