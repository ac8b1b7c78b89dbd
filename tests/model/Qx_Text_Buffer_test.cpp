/*
 * Tests that Qx_Text_Buffer writes real numbers exactly as printf's %g does, and that mixed pieces
 * come out in the order they were put in. The expected number texts come from snprintf at run
 * time, first for chosen edge cases and then for random values.
 */
#include "model/Qx_Text_Buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string printf_g(double value) {
    // Ample for %g, which gives at most six significant digits plus sign, point and exponent.
    char text[64];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string put_real(double value) {
    Qx_Text_Buffer out;
    out.put_real(value);
    return std::string(out.view());
}

TEST(Qx_Text_Buffer_test, RealsAsPrintfWritesThem) {
    struct Case {
        const char* name;
        double value;
    };
    // %g keeps six significant digits, and rounding can change the form: 999999.6 becomes 1e+06,
    // and 0.09999996 becomes 0.1. Texts are compared, so the sign of -0 counts too.
    const Case cases[] = {
        {"zero", 0.0},
        {"negative zero", -0.0},
        {"whole", 25.0},
        {"negative whole", -1.0},
        {"half", 65.5},
        {"negative half", -0.5},
        {"largest six-digit half", 99999.5},
        {"half past six digits, a tie", 100000.5},
        {"seven digits", 1234567.0},
        {"six digits rounding up into seven", 999999.6},
        {"thirds", 57.333333333333336},
        {"tenths", -0.6},
        {"colour byte", 0.0039215686274509803},
        {"below one, rounding into the next decade", 0.09999996},
        {"smallest fixed decade", 0.000123456789},
        {"exponent form below 1e-4", 0.0000123456},
        {"tie at the sixth digit", 1.0000005},
        {"dyadic tie at the sixth digit", 1234.5625},
        {"trailing zeros dropped", 12.5000001},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"not a number", std::numeric_limits<double>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(put_real(c.value), printf_g(c.value)) << c.name;
    }
}

// Values of every decade the fixed form covers, and around it, as doubles and as floats (the
// scene writer's numbers), each against printf.
TEST(Qx_Text_Buffer_test, RandomRealsOfEveryDecadeAsPrintfWritesThem) {
    // A fixed seed repeats the same values on each run with the same library, so a failure can be
    // reproduced.
    std::mt19937_64 random(20261214);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    // %g uses the fixed form for exponents -4 to 5; this range adds two decades on either side.
    std::uniform_int_distribution<int> decade(-6, 7);
    std::uniform_int_distribution<int> sign(0, 1);
    for (int i = 0; i < 50000; ++i) {
        double value = mantissa(random) * std::pow(10.0, decade(random));
        if (sign(random) == 1) {
            value = -value;
        }
        // ASSERT stops at the first mismatch, where EXPECT could report many thousands.
        ASSERT_EQ(put_real(value), printf_g(value)) << value;
        const auto narrow = static_cast<double>(static_cast<float>(value));
        ASSERT_EQ(put_real(narrow), printf_g(narrow)) << narrow;
        // Short decimals, whose six-digit roundings are often near a tie.
        const double short_decimal = std::round(value * 1000.0) / 1000.0;
        // Tiny values round to zero and keep their sign: -0.0000023 becomes -0 here.
        ASSERT_EQ(put_real(short_decimal), printf_g(short_decimal)) << short_decimal;
    }
}

TEST(Qx_Text_Buffer_test, PiecesIntegersAndBlanksInOrder) {
    Qx_Text_Buffer out(4);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int; minus
    // binds tighter than <<, so one number is put.
    out << "a" << std::string_view("bc") << ' ' << -2147483647 - 1 << ' ' << 0 << ' ' << 1234;
    out.put_blanks(13);
    out << "|";
    EXPECT_EQ(out.view(), "abc -2147483648 0 1234             |");
    out.clear();
    // A count of 0 adds nothing, and the cleared buffer starts again from empty.
    out.put_blanks(0);
    out << "x";
    EXPECT_EQ(out.view(), "x");
}

} // namespace
