/*
 * Turns numbers and dates into text and reads them back, without keeping any state between calls.
 * The strict readers, parse_number and parse_date, trim blanks and then demand that the whole text
 * fits, answering nullopt otherwise; the yes-or-no tests on text just ask them. The lenient val
 * instead collects the leading characters that form a number and hands that cleaned string to
 * parse_number. The date helpers share a position passed by reference, which each one moves past
 * what it has read, so they must be called in the order of the text.
 */
#include "platform/ado/Vb_Text.h"

#include "platform/common/Number_Text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace vb_text {
namespace {

// Magnitudes from fixed_low up to but not including fixed_high are written without an exponent by
// number_text.
constexpr double fixed_low = 1e-5;
constexpr double fixed_high = 1e15;
// With this lower bound parse_date refuses two-digit years instead of guessing a century.
constexpr int min_year = 100;
constexpr int max_year = 9999;
constexpr int hours_per_half_day = 12;
constexpr int max_decimals = 15;

bool is_blank(char ch) {
    return ch == ' ' || ch == '\t';
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && is_blank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool is_leap(int year) {
    // Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    constexpr std::array<int, 12> days = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && is_leap(year)) {
        return 29;
    }
    // The month must be 1 to 12, since it indexes the array unchecked; parse_date tests it before
    // calling.
    return days[static_cast<std::size_t>(month - 1)];
}

// Reads 1 to max_digits digits at pos; -1 when none.
int read_digits(std::string_view text, std::size_t& pos, std::size_t max_digits) {
    int value = 0;
    std::size_t count = 0;
    while (pos < text.size() && is_digit(text[pos]) && count < max_digits) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    // A run longer than max_digits is refused, not split: "123" with a limit of 2 gives -1. The
    // position has moved even then, so a caller must give up on -1.
    if (count == 0 || (pos < text.size() && is_digit(text[pos]))) {
        return -1;
    }
    return value;
}

bool skip_blanks(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && is_blank(text[pos])) {
        ++pos;
    }
    return pos > start;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only, which is enough for the AM and PM marks compared here.
        const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The time part after the date: "hh:mm.ss", "hh:mm", "hh:mm:ss", each with optional AM/PM.
bool parse_time(std::string_view text, std::size_t pos, ado::Date_Time& out) {
    const int hour = read_digits(text, pos, 2);
    if (hour < 0 || pos >= text.size() || text[pos] != ':') {
        return false;
    }
    ++pos;
    const int minute = read_digits(text, pos, 2);
    if (minute < 0 || minute > 59) {
        return false;
    }
    int second = 0;
    // The point is accepted before the seconds because date_text writes them that way, as in
    // "14:05.09".
    if (pos < text.size() && (text[pos] == ':' || text[pos] == '.')) {
        ++pos;
        second = read_digits(text, pos, 2);
        if (second < 0 || second > 59) {
            return false;
        }
    }
    // The blank before AM or PM is optional, so the result is ignored: "2:30PM" and "2:30 PM" read
    // alike.
    skip_blanks(text, pos);
    const std::string_view rest = text.substr(pos);
    int full_hour = hour;
    if (rest.empty()) {
        if (hour > 23) {
            return false;
        }
    } else if (equals_ignoring_case(rest, "AM") || equals_ignoring_case(rest, "PM")) {
        if (hour < 1 || hour > hours_per_half_day) {
            return false;
        }
        // The remainder turns 12 into 0 before the afternoon is added, so 12 AM becomes 0, 12 PM
        // becomes 12 and 1 PM becomes 13.
        full_hour = hour % hours_per_half_day;
        if (equals_ignoring_case(rest, "PM")) {
            full_hour += hours_per_half_day;
        }
    } else {
        return false;
    }
    // The fields are stored only after the whole text has passed, so a refused time leaves out
    // unchanged.
    out.hour = full_hour;
    out.minute = minute;
    out.second = second;
    return true;
}

} // namespace

std::string integer_text(long long value) {
    return std::to_string(value);
}

std::string number_text(double value) {
    // Infinities and NaN are answered first, because the code below may convert the value to an
    // integer.
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "NaN" : (value > 0 ? "Inf" : "-Inf");
    }
    const double magnitude = std::fabs(value);
    // Whole numbers take the integer path, which the bound keeps well inside the range of long
    // long. Zero also ends here, so it never reaches the small-magnitude test below, and negative
    // zero loses its sign.
    if (magnitude < fixed_high && value == std::trunc(value)) {
        return integer_text(static_cast<long long>(value));
    }
    std::array<char, 64> buffer{};
    // Outside the fixed range an exponent is used: 0.00001 stays in fixed form, while 0.000001
    // becomes "1e-06" and 1e15 becomes "1e+15".
    const auto format = magnitude >= fixed_low && magnitude < fixed_high
                            ? std::chars_format::fixed
                            : std::chars_format::scientific;
    // Without a precision argument, to_chars gives the shortest digits that read back as the same
    // double.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format);
    return std::string(buffer.data(), result.ptr);
}

std::string date_text(const ado::Date_Time& value) {
    std::array<char, 64> buffer{};
    int length = 0;
    // A time of exactly midnight is left out; parse_date gives a date without a time the hour 0,
    // so nothing is lost on the way back.
    if (value.hour == 0 && value.minute == 0 && value.second == 0) {
        length = std::snprintf(buffer.data(), buffer.size(), "%d/%d/%d", value.month, value.day,
                               value.year);
    } else {
        length =
            std::snprintf(buffer.data(), buffer.size(), "%d/%d/%d  %02d:%02d.%02d", value.month,
                          value.day, value.year, value.hour, value.minute, value.second);
    }
    return std::string(buffer.data(), static_cast<std::size_t>(length));
}

std::optional<double> parse_number(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    if (text[pos] == '+' || text[pos] == '-') {
        ++pos;
    }
    std::size_t digits = 0;
    bool point = false;
    // The form is checked by hand before the conversion, since from_chars alone would stop at
    // trailing text and would accept words such as "inf". A digit is required but may stand on
    // either side of the point, so ".5" and "5." pass and "." does not.
    while (pos < text.size() && (is_digit(text[pos]) || (text[pos] == '.' && !point))) {
        point = point || text[pos] == '.';
        digits += is_digit(text[pos]) ? 1 : 0;
        ++pos;
    }
    if (digits == 0) {
        return std::nullopt;
    }
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            ++pos;
        }
        const std::size_t exponent_start = pos;
        while (pos < text.size() && is_digit(text[pos])) {
            ++pos;
        }
        // An exponent mark without digits makes the whole text invalid, whereas val drops such a
        // mark and keeps the number before it.
        if (pos == exponent_start) {
            return std::nullopt;
        }
    }
    if (pos != text.size()) {
        return std::nullopt;
    }
    // from_chars takes no leading '+'.
    std::string_view digits_text = text;
    if (digits_text.front() == '+') {
        digits_text.remove_prefix(1);
    }
    double value = 0;
    const auto result =
        std::from_chars(digits_text.data(), digits_text.data() + digits_text.size(), value);
    // A number too large for a double, such as "1e999", counts as no number, so is_numeric answers
    // false for it.
    if (result.ec == std::errc::result_out_of_range) {
        return std::nullopt;
    }
    return value;
}

bool is_numeric(std::string_view text) {
    return parse_number(text).has_value();
}

// Decides by kind, and for text by content. Empty answers false although Variant::to_double
// converts it to 0; Null, bytes and dates answer false as well.
bool is_numeric_value(const ado::Variant& value) {
    switch (value.type()) {
    case ado::Variant_Type::int16:
    case ado::Variant_Type::int32:
    case ado::Variant_Type::float64:
    case ado::Variant_Type::boolean:
        return true;
    case ado::Variant_Type::text:
        return is_numeric(std::string_view(*value.text_value()));
    default:
        return false;
    }
}

std::optional<ado::Date_Time> parse_date(std::string_view text) {
    text = trimmed(text);
    std::size_t pos = 0;
    ado::Date_Time out;
    out.month = read_digits(text, pos, 2);
    // A failed read gives -1, which the lower bound catches along with month 0.
    if (out.month < 1 || out.month > 12 || pos >= text.size() || text[pos] != '/') {
        return std::nullopt;
    }
    ++pos;
    out.day = read_digits(text, pos, 2);
    if (out.day < 1 || pos >= text.size() || text[pos] != '/') {
        return std::nullopt;
    }
    ++pos;
    out.year = read_digits(text, pos, 4);
    // The day is checked against its month only here, because February needs the year: "2/29/2000"
    // passes and "2/29/1900" does not. The year range is tested first.
    if (out.year < min_year || out.year > max_year ||
        out.day > days_in_month(out.year, out.month)) {
        return std::nullopt;
    }
    if (pos == text.size()) {
        out.hour = out.minute = out.second = 0;
        return out;
    }
    // At least one blank must separate date and time; the two that date_text writes are taken as
    // well.
    if (!skip_blanks(text, pos) || !parse_time(text, pos, out)) {
        return std::nullopt;
    }
    return out;
}

bool is_date(std::string_view text) {
    return parse_date(text).has_value();
}

double val(std::string_view text) {
    std::string kept;
    std::size_t pos = 0;
    // Skips blanks and returns the next character without consuming it, or a zero character at the
    // end. Blanks inside a number therefore vanish: "1 2 3" reads as 123.
    const auto next = [&]() -> char {
        while (pos < text.size() && is_blank(text[pos])) {
            ++pos;
        }
        return pos < text.size() ? text[pos] : '\0';
    };
    if (next() == '+' || next() == '-') {
        kept.push_back(text[pos++]);
    }
    bool point = false;
    bool any_digit = false;
    // A second point ends the number, so "1.2.3" gives 1.2.
    for (char ch = next(); is_digit(ch) || (ch == '.' && !point); ch = next()) {
        point = point || ch == '.';
        any_digit = any_digit || is_digit(ch);
        kept.push_back(ch);
        ++pos;
    }
    if (!any_digit) {
        return 0;
    }
    if (const char ch = next(); ch == 'e' || ch == 'E' || ch == 'd' || ch == 'D') {
        // The exponent is built apart and joined only if it has a digit, so "5e" gives 5. A "d"
        // mark is rewritten as "e", the form parse_number knows: "1d3" gives 1000.
        std::string exponent = "e";
        ++pos;
        if (next() == '+' || next() == '-') {
            exponent.push_back(text[pos++]);
        }
        bool exponent_digit = false;
        for (char digit = next(); is_digit(digit); digit = next()) {
            exponent.push_back(digit);
            exponent_digit = true;
            ++pos;
        }
        if (exponent_digit) {
            kept += exponent;
        }
    }
    // The kept text is well formed, so the fallback of 0 serves numbers outside the range of a
    // double.
    return parse_number(kept).value_or(0);
}

ado::Status format_fixed(const ado::Variant& value, int decimals, std::string& out) {
    double number = 0;
    if (const ado::Status status = value.to_double(number); status != ado::ok) {
        return status;
    }
    if (decimals < 0) {
        decimals = 0;
    }
    if (decimals > max_decimals) {
        decimals = max_decimals;
    }
    // Half away from zero on the decimal digits as written, not on the binary value.
    const double scale = std::pow(10.0, decimals);
    // The factor lifts products that fall just short of a half: 1.005 * 100 is slightly below
    // 100.5 in binary, and the lift lets it round to 101, giving 1.01. It scales the magnitude, so
    // negative values move away from zero in the same way.
    const double shifted =
        std::round(number * scale * (1 + std::numeric_limits<double>::epsilon()));
    out = ::number_text::fixed(shifted / scale, decimals);
    // A small negative value can round to zero and keep its sign; -0.001 at two decimals should
    // read "0.00", not "-0.00".
    if (out.size() > 1 && out.front() == '-' && out.find_first_not_of("-0.") == std::string::npos) {
        out.erase(0, 1);
    }
    return ado::ok;
}

std::string one_line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back(' ');
            // A carriage return and line feed pair becomes one space, not two; either character
            // alone also becomes one.
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (text[i] == '\n') {
            out.push_back(' ');
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

} // namespace vb_text
