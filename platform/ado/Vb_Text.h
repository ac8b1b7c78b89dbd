#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The run time's text helpers the bridge uses, fixed to the forms the modelling tool writes
// rather than to a locale: numbers use '.' and no thousands separators, dates are month/day/
// year with an optional time "hh:mm.ss" (the tool's stamps) or "hh:mm[:ss]" with an optional
// AM or PM.
namespace vb_text {

// A whole number in plain decimal.
std::string integer_text(long long value);
// A double in its shortest decimal form that reads back as the same value ("2.5", "0.75",
// "3"); exponent form only outside 1e-5 .. 1e15.
std::string number_text(double value);
// "m/d/yyyy  hh:mm.ss", or "m/d/yyyy" at midnight.
std::string date_text(const ado::Date_Time& value);

// The value of a text that is a number as a whole: blanks around it, an optional sign, digits
// with at most one '.', an optional exponent. Nothing else (no "&H", no separators).
std::optional<double> parse_number(std::string_view text);
bool is_numeric(std::string_view text);
// The same test on a value: numbers and booleans are numeric, Null and Empty are not (Empty
// reads as 0 in the run time, but nothing the bridge asks about is Empty).
bool is_numeric_value(const ado::Variant& value);

// A date (and time) in one of the forms above; month 1-12, day valid for its month, year
// 100-9999, hour 0-23 (1-12 with AM/PM), minute and second 0-59.
std::optional<ado::Date_Time> parse_date(std::string_view text);
bool is_date(std::string_view text);

// The leading number of a text as the run time's Val reads it: blanks and tabs are skipped
// everywhere, then an optional sign, digits, one '.', an exponent; reading stops at the first
// other character. 0 when no digit comes first.
double val(std::string_view text);

// The value with exactly `decimals` digits after the point, rounded half away from zero; the
// form "0.00" is format_fixed(value, 2). Null answers err_invalid_use_of_null, text that is no
// number err_type_mismatch.
[[nodiscard]] ado::Status format_fixed(const ado::Variant& value, int decimals, std::string& out);

// Each line break of a one-line value (CR LF, CR or LF) as one blank, so that it cannot open a
// line of its own in a line-oriented text.
std::string one_line(std::string_view text);

} // namespace vb_text
