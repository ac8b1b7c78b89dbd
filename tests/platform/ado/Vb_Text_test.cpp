/*
 * Checks the conversions between Variants, text, numbers and dates against tables of inputs and
 * expected results. The strict readers refuse a text unless the whole of it fits, while val takes
 * what it can from the front. Conversions that can fail return a status and fill an out parameter;
 * the last failure's description can also be read through ado::err().
 */
#include "platform/ado/Vb_Text.h"

#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using ado::Variant;

TEST(Vb_Text_test, NumbersAsText) {
    struct Case {
        double value;
        const char* text;
    };
    // Small values switch to an exponent between the last two rows: 0.00001234 stays in plain
    // digits, ten times less becomes 1.234e-06.
    const Case cases[] = {{1, "1"},
                          {2.5, "2.5"},
                          {0.75, "0.75"},
                          {-3, "-3"},
                          {0.1, "0.1"},
                          {1e20, "1e+20"},
                          {123456.5, "123456.5"},
                          {0.000001234, "1.234e-06"},
                          {0.00001234, "0.00001234"}};
    for (const Case& c : cases) {
        EXPECT_EQ(vb_text::number_text(c.value), c.text);
    }
}

TEST(Vb_Text_test, NumericTest) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // Outer blanks and a leading sign pass, but one unusable character refuses the whole text:
    // "4x" gives no value, not 4.
    const Case cases[] = {{"12", 12},   {" -2.5 ", -2.5}, {"+3", 3}, {"1e3", 1000},
                          {".5", 0.5},  {"4x", {}},       {"", {}},  {"1,000", {}},
                          {"&H10", {}}, {"1e", {}},       {"-", {}}, {"1.2.3", {}}};
    for (const Case& c : cases) {
        EXPECT_EQ(vb_text::parse_number(c.text), c.value) << c.text;
        EXPECT_EQ(vb_text::is_numeric(std::string_view(c.text)), c.value.has_value()) << c.text;
    }
    EXPECT_TRUE(vb_text::is_numeric_value(Variant(true)));
    EXPECT_FALSE(vb_text::is_numeric_value(Variant::null()));
}

TEST(Vb_Text_test, DateTest) {
    struct Case {
        const char* text;
        bool valid;
        ado::Date_Time value;
    };
    // The month comes first, and the calendar is checked: February 29 exists in 2000 but not in
    // 2001. With AM or PM the hour 0 is refused, and 11:59 PM becomes 23:59.
    const Case cases[] = {
        {"3/7/2001  09:05.03", true, {2001, 3, 7, 9, 5, 3}},
        {"12/31/1999", true, {1999, 12, 31, 0, 0, 0}},
        {"2/29/2000 11:59 PM", true, {2000, 2, 29, 23, 59, 0}},
        {"2/29/2001", false, {}},
        {"13/1/2001", false, {}},
        {"3/7/2001 24:00", false, {}},
        {"3/7/2001 0:30 AM", false, {}},
        {"Start Date", false, {}},
        {"3/7", false, {}},
        {"3/7/2001x", false, {}},
    };
    for (const Case& c : cases) {
        const auto parsed = vb_text::parse_date(c.text);
        EXPECT_EQ(parsed.has_value(), c.valid) << c.text;
        if (parsed && c.valid) {
            EXPECT_EQ(*parsed, c.value) << c.text;
        }
    }
    EXPECT_EQ(vb_text::date_text({2001, 3, 7, 9, 5, 3}), "3/7/2001  09:05.03");
    // A time of midnight is left out of the text.
    EXPECT_EQ(vb_text::date_text({2001, 3, 7, 0, 0, 0}), "3/7/2001");
}

TEST(Vb_Text_test, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // Blanks between digits are skipped, so " 1 2 " reads as 12. An exponent without digits is
    // dropped, giving 1 for "1e", which parse_number refuses.
    const Case cases[] = {{"12abc", 12}, {" 1 2 ", 12},  {"-3.5e2x", -350}, {"abc", 0},
                          {"", 0},       {"2.5.1", 2.5}, {"1e", 1},         {"+.5", 0.5}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(vb_text::val(c.text), c.value) << c.text;
    }
}

TEST(Vb_Text_test, FormatFixed) {
    struct Case {
        Variant value;
        const char* text;
    };
    // Halves round away from zero as written in decimal: the double nearest 1.005 lies just below
    // it, yet 1.01 is expected. A negative value that rounds to zero loses its sign.
    const Case cases[] = {{Variant(2.5), "2.50"},     {Variant(1.005), "1.01"},
                          {Variant(-0.001), "0.00"},  {Variant(std::int32_t{3}), "3.00"},
                          {Variant("0.125"), "0.13"}, {Variant(-2.675), "-2.68"}};
    // Alike under a user's locale with a decimal comma.
    for (const char* name : {"C", comma_locales[0], comma_locales[1]}) {
        KX_USE_LOCALE(user, name);
        for (const Case& c : cases) {
            std::string out;
            ASSERT_EQ(vb_text::format_fixed(c.value, 2, out), ado::ok);
            EXPECT_EQ(out, c.text) << name;
        }
    }
    std::string out;
    EXPECT_EQ(vb_text::format_fixed(Variant::null(), 2, out), ado::err_invalid_use_of_null);
    EXPECT_EQ(vb_text::format_fixed(Variant("x"), 2, out), ado::err_type_mismatch);
}

TEST(Vb_Text_test, SixteenBitConversions) {
    struct Case {
        Variant value;
        ado::Status status;
        std::int16_t result;
    };
    // Halves go to the even neighbour here, unlike format_fixed: 2.5 gives 2 and 3.5 gives 4.
    // Rounding precedes the range check, so 32767.5 becomes 32768 and overflows.
    const Case cases[] = {
        {Variant(2.5), ado::ok, 2},
        {Variant(3.5), ado::ok, 4},
        {Variant(-2.5), ado::ok, -2},
        {Variant("32767"), ado::ok, 32767},
        {Variant(32767.5), ado::err_overflow, 0},
        {Variant(std::int32_t{-32769}), ado::err_overflow, 0},
        {Variant("12a"), ado::err_type_mismatch, 0},
        {Variant::null(), ado::err_invalid_use_of_null, 0},
        {Variant(true), ado::ok, -1},
    };
    for (const Case& c : cases) {
        std::int16_t out = 0;
        EXPECT_EQ(c.value.to_int16(out), c.status);
        if (c.status == ado::ok) {
            EXPECT_EQ(out, c.result);
        }
    }
    // Depends on the row order: Null is the last failing case, and the successful conversion after
    // it leaves the description in place.
    EXPECT_EQ(ado::err().description, "Invalid use of Null");
}

TEST(Vb_Text_test, OneLineTurnsBreaksIntoBlanks) {
    // A CR LF pair becomes one blank, but separate breaks in a row are not merged.
    EXPECT_EQ(vb_text::one_line("a\r\nb\rc\nd"), "a b c d");
    EXPECT_EQ(vb_text::one_line("\n\n"), "  ");
}

} // namespace
