/*
 * Checks that rounding a cost number in memory gives exactly what saving it as text and reading it
 * back would give. Single numbers are compared with fixed expectations and with a print-and-read
 * helper that follows the text route through the C library. Whole result sets are compared with a
 * process record that has gone through text() and read_from_text(). Random values and the
 * neighbourhood of powers of ten cover the places where a hand-written rounding could differ from
 * the library.
 */
#include "costing/rollup/Cost_Record_Cache.h"

#include "costing/Qx3_Process_Data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

// What the C library makes of the value written with six significant digits and read from
// the first digit on.
double printed_and_read(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    const char* p = text;
    // Starting at the first digit drops a minus sign, so -2.5 comes back as 2.5. Text without a
    // digit, such as inf or nan, runs to the terminator and gives 0.
    while (*p != '\0' && (*p < '0' || *p > '9')) {
        ++p;
    }
    return *p == '\0' ? 0.0 : std::strtod(p, nullptr);
}

TEST(Cost_Record_Cache, StoredNumbersAreWhatTheTextReadsBack) {
    struct Row {
        double value;
        double stored;
    };
    const Row rows[] = {
        {12.3456789, 12.3457},
        {1234567.0, 1234570.0},
        {-2.5, 2.5},
        {100000000.0, 1e8},
        {0.0, 0.0},
        {-0.0, 0.0},
        {999999.5, 1e6},
        {0.000123456789, 0.000123457},
        {std::numeric_limits<double>::infinity(), 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0},
        {1e-300, 1e-300},
        {2.5e300, 2.5e300},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Cost_Record_Cache::stored_number(row.value), row.stored) << row.value;
    }
}

TEST(Cost_Record_Cache, QuickRoundingAgreesWithTheLibraryOnManyValues) {
    // The fixed seed lets a failing value be met again on the next run.
    std::mt19937_64 random(12345);
    std::uniform_real_distribution<double> exponent(-20.0, 20.0);
    std::uniform_int_distribution<long> integer(0, 2000000);
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        double value = std::pow(10.0, exponent(random));
        if (i % 4 == 1) {
            value = -value;
        } else if (i % 4 == 2) {
            // Halves and decimal ties at the seventh digit.
            value = static_cast<double>(integer(random)) / 20.0 + 0.5;
        } else if (i % 4 == 3) {
            value = static_cast<double>(integer(random)) * 0.001;
        }
        ASSERT_EQ(Cost_Record_Cache::stored_number(value), printed_and_read(value)) << value;
        ++checked;
    }
    EXPECT_EQ(checked, 200000);
}

// Around every power of ten the quick path handles, where the decimal exponent and the
// mantissa's carry are easiest to get wrong.
TEST(Cost_Record_Cache, QuickRoundingAgreesNextToPowersOfTen) {
    for (int k = -17; k <= 17; ++k) {
        const double power = std::pow(10.0, k);
        // At power 1, the factor 1 - 4e-7 gives 0.9999996, which rounds up to 1, while 1 - 6e-7
        // gives 0.9999994 and stays below at 0.999999.
        for (double value : {power, std::nextafter(power, 0.0), std::nextafter(power, 1e300),
                             power * (1 - 4e-7), power * (1 - 6e-7), power * (1 + 4e-6),
                             power * 9.999995, power * 1.0000005, power * 1.2345649999}) {
            EXPECT_EQ(Cost_Record_Cache::stored_number(value), printed_and_read(value)) << value;
        }
    }
}

// A record stored in the cache holds what its saved text reads back as.
TEST(Cost_Record_Cache, RoundedResultsMatchARecordReadFromItsText) {
    Qx3_Process_Data record(1);
    Qx3_Cost_Results& r = record.results();
    r.estimated = {12.3456789, -3.25, 1234567.891};
    r.calculated[quantity_time] = {0.1111111, 2.7182818, 3.1415926, 1e9 + 7, 1e-7 / 3};
    r.class_totals[Qx3_Cost_Results::total_secondary] = {7.777777, 8.888888};
    r.activity_level = 9;
    r.async_branch_sum = 5;
    r.zero_flags[quantity_cost] = true;

    Qx3_Process_Data back(1);
    back.read_from_text(record.text());
    Qx3_Cost_Results rounded = r;
    Cost_Record_Cache::round_as_stored(rounded);
    EXPECT_EQ(rounded.estimated, back.results().estimated);
    EXPECT_EQ(rounded.calculated, back.results().calculated);
    EXPECT_EQ(rounded.class_totals, back.results().class_totals);
    EXPECT_EQ(rounded.activity_level, back.results().activity_level);
    // Neither the branch sum nor the zero flags are in the saved text, so rounding has to clear
    // the 5 and the true set above.
    EXPECT_EQ(rounded.async_branch_sum, 0.0);
    EXPECT_FALSE(rounded.zero_flags[quantity_cost]);
}

} // namespace
