#pragma once

#include <cstddef>
#include <locale.h>
#include <string>
#include <string_view>

// Numbers as both programs read and write them in their files, records, messages and
// dialogs: one fixed form with '.' as the decimal sign, whatever locale the user runs under.
// The application's start sets the C library's locale from the environment, so strtod, atof
// and printf's "%f" would read and write a decimal comma there; these conversions never
// consult a locale. The readers take what strtod takes in the C locale, and the writers give
// the very bytes printf gives in the C locale, so files written before stay as they are.
namespace number_text {

// A number read from the front of a text.
struct Read {
    double value = 0.0;
    // Characters taken, leading white space included; 0 when the text holds no number at its
    // front (value is then 0).
    std::size_t length = 0;
};

// The number at the front of text as strtod reads it in the C locale: leading white space,
// an optional sign, then decimal digits with an optional point and exponent, "0x" and
// hexadecimal digits with an optional binary exponent, or "inf", "infinity", "nan" in any
// case. A magnitude past the largest double reads as infinity, one below the smallest as
// zero, each with its sign.
[[nodiscard]] Read read_double(std::string_view text);

// The value alone, 0 where the text holds no number at its front (atof).
[[nodiscard]] double leading_double(std::string_view text);

// printf's "%.*f": decimals digits after the point (none and no point for 0).
[[nodiscard]] std::string fixed(double value, int decimals);

// printf's "%.*g": digits significant digits (0 counts as 1), trailing zeros dropped, the
// exponent form below 1e-4 and from 10^digits on.
[[nodiscard]] std::string general(double value, int digits = 6);

// printf's "%.*e": one digit, decimals more after the point, and an exponent of two digits
// at least.
[[nodiscard]] std::string scientific(double value, int decimals = 6);

// For its lifetime, the calling thread's numbers follow the C locale: '.' for the C library's
// conversions inside a library that converts numbers through it, as a database driver turns
// the values it fetches into text. The process's locale, which the windows follow, and every
// other category of the thread's stay as they were. Where no such locale can be made the
// thread is left as it is.
class C_Numbers_Scope {
public:
    C_Numbers_Scope();
    ~C_Numbers_Scope();
    C_Numbers_Scope(const C_Numbers_Scope&) = delete;
    C_Numbers_Scope& operator=(const C_Numbers_Scope&) = delete;

private:
    locale_t numbers_ = locale_t{};
    locale_t before_ = locale_t{};
};

} // namespace number_text
