#include "platform/common/Number_Text.h"

#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>

#include <langinfo.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <random>
#include <string>

namespace {

// The C library's own conversions in the C locale, for this thread, whatever the process's
// locale: the reference the conversions must equal byte for byte.
class C_Locale_Reference {
public:
    C_Locale_Reference() : c_(newlocale(LC_ALL_MASK, "C", locale_t{})) {}
    ~C_Locale_Reference() { freelocale(c_); }
    C_Locale_Reference(const C_Locale_Reference&) = delete;
    C_Locale_Reference& operator=(const C_Locale_Reference&) = delete;

    // printf's "%.*f", "%.*g" or "%.*e" as conversion says.
    std::string printed(char conversion, int precision, double value) const {
        const locale_t before = uselocale(c_);
        char text[512];
        if (conversion == 'f') {
            (void)std::snprintf(text, sizeof text, "%.*f", precision, value);
        } else if (conversion == 'g') {
            (void)std::snprintf(text, sizeof text, "%.*g", precision, value);
        } else {
            (void)std::snprintf(text, sizeof text, "%.*e", precision, value);
        }
        uselocale(before);
        return text;
    }

    number_text::Read read(const char* text) const {
        char* end = nullptr;
        const double value = strtod_l(text, &end, c_);
        return {value, static_cast<std::size_t>(end - text)};
    }

private:
    locale_t c_;
};

bool same_double(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b) ||
           (std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b));
}

// The forms the files and dialogs use, each against printf's conversion of the same precision.
struct Form {
    char conversion;
    std::string (*write)(double, int);
    int precision;
};
const Form forms[] = {
    {'f', number_text::fixed, 0},      {'f', number_text::fixed, 2},
    {'f', number_text::fixed, 6},      {'g', number_text::general, 0},
    {'g', number_text::general, 6},    {'g', number_text::general, 15},
    {'g', number_text::general, 17},   {'e', number_text::scientific, 6},
    {'e', number_text::scientific, 0},
};

// Under a user's locale with a decimal comma every form writes what printf writes in the C
// locale, on chosen values (halves and other ties, both zeros, the ends of the range, the
// specials) and on doubles of any bit pattern.
TEST(Number_Text, writes_what_printf_writes_in_the_c_locale) {
    const C_Locale_Reference c;
    const double chosen[] = {0.0,   -0.0,      0.5,    2.5,      -2.5,      0.125,
                             0.75,  1.0 / 3,   1e-5,   1e-4,     123456,    999999.5,
                             1e6,   1e15,      1e16,   1e300,    5e-324,    1.7976931348623157e308,
                             0.045, 1234.5675, -9.995, HUGE_VAL, -HUGE_VAL, NAN,
                             -NAN};
    std::mt19937_64 bits(141);
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        char comma[8];
        (void)std::snprintf(comma, sizeof comma, "%.1f", 2.5);
        ASSERT_STREQ(comma, "2,5") << "the locale's own printf writes a comma";
        const auto check = [&](double value) {
            for (const Form& form : forms) {
                ASSERT_EQ(form.write(value, form.precision),
                          c.printed(form.conversion, form.precision, value))
                    << name << ' ' << form.conversion << ' ' << form.precision;
            }
        };
        for (const double value : chosen) {
            check(value);
        }
        for (int i = 0; i < 4000; ++i) {
            check(std::bit_cast<double>(bits()));
        }
    }
}

// Under a user's locale the reader takes what strtod takes in the C locale, to the same
// value and the same end.
TEST(Number_Text, reads_what_strtod_reads_in_the_c_locale) {
    const C_Locale_Reference c;
    const char* const texts[] = {
        "2.5",       "0.75",       "  \t\n-0.5 (Rework)",
        "+3e2",      "1e",         "1e+",
        "1.5E-3x",   ".5",         "5.",
        ".",         "",           "-",
        "+-1",       "--1",        "2,5",
        "abc",       "0x1p3",      "0X.8",
        "0x",        "0xg",        "0x-1",
        "0xinf",     "0x+1",       "-0x1.8p1",
        "inf",       "-Infinity",  "infinit",
        "nan",       "NAN(12)",    "1e400",
        "-1e400",    "1e-400",     "-1e-330",
        "1e-310",    "0.000e999",  "123456789012345678901234567890",
        "0x1p99999", "0x1p-99999", "00012e306",
        "1\xA0",     "\v\f\r7",
    };
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        ASSERT_EQ(std::atof("2.5"), 2.0) << "the locale's own atof stops at the point";
        for (const char* text : texts) {
            const number_text::Read ours = number_text::read_double(text);
            const number_text::Read theirs = c.read(text);
            EXPECT_TRUE(same_double(ours.value, theirs.value))
                << name << " \"" << text << "\": " << ours.value << " against " << theirs.value;
            EXPECT_EQ(ours.length, theirs.length) << name << " \"" << text << '"';
            EXPECT_TRUE(same_double(number_text::leading_double(text), theirs.value));
        }
    }
}

// Inside the scope the thread's C library writes '.', and only its numbers change: the character
// set stays the user's, and the point goes back to the locale's at the end.
TEST(Number_Text, a_scope_gives_the_thread_c_numbers_alone) {
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        const std::string codeset = nl_langinfo(CODESET);
        char text[8];
        {
            const number_text::C_Numbers_Scope c_numbers;
            (void)std::snprintf(text, sizeof text, "%.1f", 2.5);
            EXPECT_STREQ(text, "2.5") << name;
            EXPECT_EQ(nl_langinfo(CODESET), codeset) << name;
        }
        (void)std::snprintf(text, sizeof text, "%.1f", 2.5);
        EXPECT_STREQ(text, "2,5") << name;
    }
}

// A text of a view ends where the view ends, not at its terminator.
TEST(Number_Text, reads_only_the_view) {
    const std::string_view line = "0.51234";
    EXPECT_EQ(number_text::read_double(line.substr(0, 3)).value, 0.5);
    EXPECT_EQ(number_text::read_double(line.substr(0, 3)).length, 3U);
}

} // namespace
