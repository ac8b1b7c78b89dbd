#pragma once

#include <string_view>

namespace visio {

struct Sheet;

// Evaluates a cell formula against the sheet that holds it: decimal numbers (a '.' separator,
// an optional exponent), the sheet's own cells by name (lengths in inches), + - * /, unary
// minus, parentheses and GUARD(x), which is x. False for anything else, a division by zero or
// a result that is not finite; out is then untouched.
[[nodiscard]] bool evaluate_formula(std::string_view formula, const Sheet& sheet, double& out);

} // namespace visio
