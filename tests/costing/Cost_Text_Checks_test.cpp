/*
 * Tests the checks that number texts pass before their values are taken, and the fixed-point text
 * made from a number. One table drives the value, count and discrete-list checks through a shared
 * result: code 0 comes with a value and no message, 1 means empty, 2 a character that is not
 * accepted, 3 zero or a count below one, and 4 a duplicate. The wording of the messages and the
 * fixed-point text are compared separately.
 */
#include "costing/Cost_Text_Checks.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Selects the function a row is run through; the two value entries call the same one and differ in
// whether zero is accepted.
enum Check { value_no_zero, value_zero_ok, count, discrete };

struct Case {
    const char* name;
    Check check;
    const char* text;
    int code;
    double value; // checked when accepted
};

TEST(Cost_Text_Checks, TableOfTexts) {
    // The list already holds 0, yet the text 0 must give code 3 and not 4, so the zero test comes
    // before the duplicate test. The text 2.50 is a duplicate because numbers are compared, not
    // spellings.
    const std::vector<double> used = {1, 2.5, 0};
    const Case cases[] = {
        {"empty value", value_no_zero, "", 1, 0},
        {"empty count", count, "", 1, 0},
        {"empty discrete", discrete, "", 1, 0},
        {"minus sign", value_zero_ok, "-1", 2, 0},
        {"plus sign", value_no_zero, "+1", 2, 0},
        {"exponent", value_no_zero, "1e3", 2, 0},
        {"trailing blank", value_no_zero, "1 ", 2, 0},
        {"leading blank", count, " 4", 2, 0},
        {"letters", discrete, "abc", 2, 0},
        {"zero refused", value_no_zero, "0", 3, 0},
        {"zero point zero refused", value_no_zero, "0.0", 3, 0},
        {"zero allowed", value_zero_ok, "0", 0, 0},
        {"plain", value_no_zero, "12.5", 0, 12.5},
        {"several points read to the second", value_no_zero, "1.5.7", 0, 1.5},
        {"lone point is zero", value_zero_ok, ".", 0, 0},
        {"leading point", value_no_zero, ".25", 0, 0.25},
        {"count zero", count, "0", 3, 0},
        {"count below one", count, "0.9", 3, 0},
        {"count whole part", count, "2.5", 0, 2},
        {"count large", count, "1000", 0, 1000},
        {"discrete zero", discrete, "0", 3, 0},
        {"discrete duplicate", discrete, "2.50", 4, 2.5},
        {"discrete new", discrete, "3", 0, 3},
    };
    for (const Case& c : cases) {
        Cost_Text_Check result;
        switch (c.check) {
        case value_no_zero:
            result = check_value_text(c.text, false);
            break;
        case value_zero_ok:
            result = check_value_text(c.text, true);
            break;
        case count:
            result = check_count_text(c.text);
            break;
        case discrete:
            result = check_new_discrete_value(c.text, used);
            break;
        }
        EXPECT_EQ(result.code, c.code) << c.name;
        EXPECT_EQ(result.message == nullptr, c.code == 0) << c.name;
        if (c.code == 0) {
            EXPECT_EQ(result.value, c.value) << c.name;
        }
    }
    EXPECT_STREQ(check_value_text("0", false).message,
                 "Value cannot be less than or equal to zero.");
    EXPECT_STREQ(check_value_text("x", true).message,
                 "A non-numeric character was found in the new value.");
    EXPECT_STREQ(check_count_text("").message, "Value field cannot be empty.");
    EXPECT_STREQ(check_new_discrete_value("1", used).message,
                 "A duplicate value exists in the current list.");
}

TEST(Cost_Text_Checks, FixedTextIsWhole) {
    EXPECT_EQ(cost_fixed_text(12.5), "12.500000");
    EXPECT_EQ(cost_fixed_text(0), "0.000000");
    EXPECT_EQ(cost_fixed_text(100000000), "100000000.000000") << "never cut at 14 characters";
    // A double holds 1e20 exactly, so its 21 digits print without a rounding tail.
    EXPECT_EQ(cost_fixed_text(1e20), "100000000000000000000.000000");
}

} // namespace
