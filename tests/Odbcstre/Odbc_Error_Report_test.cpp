/*
 * Checks how ODBC error records become message text: one record formatted as a line, then lines
 * joined by newlines into boxes of limited length. Both functions are called directly, without a
 * database.
 */
#include "Odbcstre/Odbc_Error_Report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Odbc_Error_Report, formats_a_record_line) {
    // The native code comes out in hexadecimal: 2067 is 8 * 256 + 19, hence 813.
    EXPECT_EQ(
        odbc_error_report::format_line("23000", 2067, "UNIQUE constraint failed"),
        "SQL Error State:23000, Native Error Code: 813, ODBC Error: UNIQUE constraint failed");
}

TEST(Odbc_Error_Report, packs_whole_lines_into_boxes) {
    const std::string l100(100, 'a');
    const std::string l200(200, 'b');
    const std::string l289(289, 'c');
    const std::string l500(500, 'd');
    struct Case {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> boxes;
    };
    // Two 200-character lines with their newline make 401, past the limit, so each l200 gets its
    // own box.
    const Case cases[] = {
        {"no record gives one empty box", {}, {""}},
        {"short lines share a box", {"x", "y", "z"}, {"x\ny\nz"}},
        // 100 + 1 + 289 = 390 reaches the limit: the second line waits.
        {"a box reaching 390 is closed", {l100, l289}, {l100, l289}},
        {"just below the limit stays together",
         {l100, l289.substr(1)},
         {l100 + "\n" + l289.substr(1)}},
        {"boxes continue", {l200, l200, l200}, {l200, l200, l200}},
        {"a line longer than a box fills one alone, whole", {"x", l500, "y"}, {"x", l500, "y"}},
        {"a long first line", {l500}, {l500}},
    };
    // The case name identifies which row failed, as EXPECT_EQ lets the loop go on.
    for (const Case& c : cases) {
        EXPECT_EQ(odbc_error_report::pack_lines(c.lines), c.boxes) << c.name;
    }
}

} // namespace
