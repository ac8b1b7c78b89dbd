#include "platform/common/Number_Text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// printf's precision where none is given, and where a negative one is.
constexpr int default_precision = 6;
// Room for the sign, the point, an exponent ("e-308") and the digits before the point of the
// largest double in the fixed form.
constexpr std::size_t sign_point_exponent = 8;
constexpr std::size_t most_whole_digits = std::numeric_limits<double>::max_exponent10 + 1;
// An exponent past this is past any double's however many digits precede it.
constexpr long exponent_cap = 100000;

// White space as the C locale's isspace has it.
bool is_c_space(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_hex_digit(char c) {
    return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'f');
}

// Whether a number that converted out of range stands for a magnitude past the largest
// double rather than one below the smallest: its leading digit's place (digits before the
// point counted up, zeros after it down) plus its exponent, in the digit's own unit (one
// decimal place, or four bits for a hexadecimal digit against a binary exponent), is
// positive. Out of range lies hundreds of places away from 0, so the sign decides.
bool past_largest(std::string_view number, bool hex) {
    const char marker = hex ? 'p' : 'e';
    const long weight = hex ? 4 : 1;
    long place = 0;
    bool seen_point = false;
    bool seen_digit = false;
    std::size_t at = 0;
    for (; at < number.size() && (number[at] | 0x20) != marker; ++at) {
        const char c = number[at];
        if (c == '.') {
            seen_point = true;
        } else if (!seen_digit && c == '0') {
            place -= seen_point ? weight : 0;
        } else {
            seen_digit = true;
            place += seen_point ? 0 : weight;
        }
    }
    long exponent = 0;
    bool negative = false;
    if (++at < number.size() && (number[at] == '-' || number[at] == '+')) {
        negative = number[at] == '-';
        ++at;
    }
    for (; at < number.size() && exponent < exponent_cap; ++at) {
        exponent = exponent * 10 + (number[at] - '0');
    }
    return place + (negative ? -exponent : exponent) > 0;
}

// from_chars over one number of the given form at the front of text (no sign, no prefix):
// the characters taken, 0 for none, with strtod's answer where the magnitude is out of range.
std::size_t convert(std::string_view text, std::chars_format form, double& value) {
    const char* const first = text.data();
    const auto [end, error] = std::from_chars(first, first + text.size(), value, form);
    if (error == std::errc::invalid_argument) {
        return 0;
    }
    const auto taken = static_cast<std::size_t>(end - first);
    if (error == std::errc::result_out_of_range) {
        value = past_largest(text.substr(0, taken), form == std::chars_format::hex)
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    return taken;
}

std::string formatted(double value, std::chars_format form, int precision, std::size_t room) {
    std::string text(room, '\0');
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), value, form, precision);
    text.resize(error == std::errc() ? static_cast<std::size_t>(end - text.data()) : 0);
    return text;
}

int precision_or_default(int precision) {
    return precision < 0 ? default_precision : precision;
}

} // namespace

namespace number_text {

Read read_double(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && is_c_space(text[at])) {
        ++at;
    }
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
        ++at;
    }
    double value = 0.0;
    std::size_t taken = 0;
    const std::string_view rest = text.substr(at);
    // "0x" counts only with a hexadecimal number after it; else the "0" alone is read.
    if (rest.size() > 2 && rest[0] == '0' && (rest[1] | 0x20) == 'x' &&
        (is_hex_digit(rest[2]) || rest[2] == '.')) {
        const std::size_t digits = convert(rest.substr(2), std::chars_format::hex, value);
        taken = digits == 0 ? 0 : 2 + digits;
    }
    if (taken == 0 && !rest.empty() && rest[0] != '-') {
        taken = convert(rest, std::chars_format::general, value);
    }
    if (taken == 0) {
        return {};
    }
    return {negative ? -value : value, at + taken};
}

double leading_double(std::string_view text) {
    return read_double(text).value;
}

std::string fixed(double value, int decimals) {
    decimals = precision_or_default(decimals);
    return formatted(value, std::chars_format::fixed, decimals,
                     most_whole_digits + sign_point_exponent + static_cast<std::size_t>(decimals));
}

std::string general(double value, int digits) {
    digits = precision_or_default(digits);
    return formatted(value, std::chars_format::general, digits,
                     sign_point_exponent + static_cast<std::size_t>(digits) + 1);
}

C_Numbers_Scope::C_Numbers_Scope() {
    const locale_t current = uselocale(locale_t{});
    const locale_t copy = duplocale(current);
    if (copy == locale_t{}) {
        return;
    }
    numbers_ = newlocale(LC_NUMERIC_MASK, "C", copy);
    if (numbers_ == locale_t{}) {
        freelocale(copy);
        return;
    }
    before_ = uselocale(numbers_);
}

C_Numbers_Scope::~C_Numbers_Scope() {
    if (numbers_ != locale_t{}) {
        uselocale(before_);
        freelocale(numbers_);
    }
}

std::string scientific(double value, int decimals) {
    decimals = precision_or_default(decimals);
    return formatted(value, std::chars_format::scientific, decimals,
                     sign_point_exponent + static_cast<std::size_t>(decimals) + 1);
}

} // namespace number_text
