/*
 * Checks the text form that simulation records share: the alias rule, the lines written, the
 * tolerant reading of those lines, and the reading of free text blocks. Sim_Variable serves as the
 * concrete record. Setting an alias and reading one differ: set_alias cuts and replaces
 * characters, while reading stores the text as it stands.
 */
#include "simulation/records/Sim_Widget.h"

#include "simulation/records/Sim_Variable.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sim_test::read_into;
using sim_test::text_of;

struct Alias_Case {
    const char* given;
    const char* alias;
};

// Each replaced character becomes one underscore, so the length changes only through the cut: " #"
// gives two underscores. The cases of 21 and 22 letters stand on either side of the limit.
TEST(Sim_Widget, AliasRuleCutsAt21AndReplacesEverythingButLettersAndDigits) {
    const Alias_Case cases[] = {
        {"Check order #2 (urgent handling)", "Check_order__2__urgen"},
        {"Press1", "Press1"},
        {"", ""},
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrstu"},
        {"abcdefghijklmnopqrstuv", "abcdefghijklmnopqrstu"},
        {"\xe9t\xe9 mix-up\t", "_t__mix_up_"},
    };
    for (const Alias_Case& c : cases) {
        Sim_Variable record;
        record.set_alias(c.given);
        EXPECT_EQ(record.alias(), c.alias) << "given: " << c.given;
    }
}

TEST(Sim_Widget, FreshRecordWritesTheFourBaseLines) {
    Sim_Variable record;
    record.set_alias("A");
    EXPECT_EQ(text_of(record), "Sim_Widget\nAlias:  A\nIcon:  1\nEnd Sim_Widget\n");
}

struct Read_Case {
    const char* name;
    const char* text;
    const char* alias;
    std::int32_t icon;
};

TEST(Sim_Widget, ReadingTakesKeysAsCaseInsensitivePrefixesUpToTheEndLine) {
    const Read_Case cases[] = {
        {"mixed case, blanks trimmed at the end only",
         "sim_widget\n  ALIAS:   Press 1  \nicon:7\nend   SIM_WIDGET\n", "Press 1", 7},
        {"CR LF line ends", "Sim_Widget\r\nAlias:  Cut\r\nIcon:  4\r\nEnd Sim_Widget\r\n", "Cut",
         4},
        {"empty alias keeps the old one", "Alias:\nIcon:  3\n", "Old", 3},
        {"older end word", "Alias:  A\nEnd Simulation_Widget\nAlias:  B\nIcon:  9\n", "A", 1},
        {"no end line reads to the end", "Alias:  A\nIcon:  2\nAlias:  B", "B", 2},
        {"End alone ends nothing", "Alias:  A\nEnd\nIcon:  6\n", "A", 6},
        {"icon that is no number", "Icon:  many\n", "Old", 0},
        {"alias stored as read", "Alias:  a b#c\n", "a b#c", 1},
        {"lines after the end line are not read", "End Sim_Widget\nAlias:  Late\n", "Old", 1},
    };
    for (const Read_Case& c : cases) {
        Sim_Variable record;
        // A known alias beforehand tells "kept" from "read as empty". An icon of 1 in the table is
        // the value of a fresh record, so no Icon line was taken, whereas "many" was taken and
        // gave 0.
        record.set_alias("Old");
        read_into(record, c.text);
        EXPECT_EQ(record.alias(), c.alias) << c.name;
        EXPECT_EQ(record.icon(), c.icon) << c.name;
    }
}

TEST(Sim_Widget, TextBlockJoinsLinesWithCrLfAndStopsCollectingAt3000) {
    std::string text;
    std::istringstream small("a\r\nb\n\nc  \nEnd  General\nafter\n");
    ASSERT_TRUE(Sim_Widget::read_text_block(small, "General", text));
    // The CR of the first line is not doubled, the empty line in the middle stays, and the blanks
    // after c are trimmed.
    EXPECT_EQ(text, "a\r\nb\r\n\r\nc");
    std::string rest;
    std::getline(small, rest);
    EXPECT_EQ(rest, "after");

    std::istringstream empty("End  General\n");
    text = "kept";
    // With no line before the end line the result is false and the caller's text is untouched.
    // Blank lines, below, do count: they give true and replace "kept" with an empty text.
    EXPECT_FALSE(Sim_Widget::read_text_block(empty, "General", text));
    EXPECT_EQ(text, "kept");

    std::istringstream blanks("\n  \nEnd  General\n");
    ASSERT_TRUE(Sim_Widget::read_text_block(blanks, "General", text));
    EXPECT_EQ(text, "");

    const std::string line(98, 'x');
    std::string block;
    // Forty lines would make 4000 characters with their CR LF, well past the cap.
    for (int i = 0; i < 40; ++i) {
        block += line + "\n";
    }
    std::istringstream big(block + "End  General\nafter\n");
    ASSERT_TRUE(Sim_Widget::read_text_block(big, "General", text));
    // 30 lines of 98 characters and CR LF make 3000; the last CR LF is trimmed, and the lines
    // past the cap are skipped up to the end line.
    EXPECT_EQ(text.size(), 30u * 100u - 2u);
    std::getline(big, rest);
    EXPECT_EQ(rest, "after");
}

} // namespace
