/*
 * Checks the mapping between distribution kind numbers and their names with default arguments, and
 * the texts that are parsed into a kind or written from one.
 */
#include "simulation/records/Sim_Distribution.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Sim_Distribution, TableOfNamesAndDefaultArguments) {
    const struct {
        const char* name;
        const char* arguments;
    } table[] = {
        {"Constant", "8.0"},
        {"Binomial", "(0.1, 5, 1)"},
        {"IUniform", "(0, 10, 1)"},
        {"Poisson", "(0.5, 1)"},
        {"Beta", "(1.5, 5.0, 1)"},
        {"Erlang", "(1.0, 1, 1)"},
        {"Gamma", "(2.0, 1.0, 4.2)"},
        {"Lognorml", "(1.65, 2.16, 1)"},
        {"Negexp", "(1.0, 1)"},
        {"Normal", "(5.0, 2.0, 1)"},
        {"Random", "(1)"},
        {"TNormal", "(0.0, 6.0, -4.0, 4.0, 43)"},
        {"Triangle", "(1.0, 1.8, 4.0, 1)"},
        {"Uniform", "(3.0, 8.0, 1)"},
        {"Weibull", "(2.0, 1.0, 43)"},
        {"User-Defined", nullptr},
    };
    for (unsigned kind = 0; kind < 16; ++kind) {
        EXPECT_STREQ(distribution_name(kind), table[kind].name) << kind;
        EXPECT_STREQ(distribution_default_arguments(kind), table[kind].arguments) << kind;
        // Kind 0 is left out because a constant is written as a bare number, and kind 15 because
        // its arguments are null and can't be added to a string.
        if (kind >= 1 && kind <= 14) {
            const std::string text = std::string(table[kind].name) + table[kind].arguments;
            EXPECT_EQ(parse_distribution_kind(text.c_str()), static_cast<int>(kind)) << text;
        }
    }
    EXPECT_EQ(distribution_name(16), nullptr);
    EXPECT_EQ(distribution_default_arguments(16), nullptr);
}

TEST(Sim_Distribution, KindOfAText) {
    // A leading digit gives 0, but a sign or a point gives 15, as does a name that isn't matched
    // in full, such as Norm. Letter case and leading blanks don't matter. Constant(3) isn't read
    // as kind 0 either.
    const struct {
        const char* text;
        int kind;
    } cases[] = {
        {"", 0},
        {"3.5", 0},
        {"normal(1,2)", 9},
        {"TNORMAL(0,1,2,3,4)", 11},
        {"IUniform(1,2)", 2},
        {"Uniform(1,2)", 13},
        {"-3", 15},
        {".5", 15},
        {"MyFunction", 15},
        {"Constant(3)", 15},
        {"  Beta(1,2)", 4},
        {"Norm", 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(parse_distribution_kind(c.text), c.kind) << c.text;
    }
    EXPECT_EQ(parse_distribution_kind(nullptr), -1);
}

TEST(Sim_Distribution, WritingPutsNameAndArgumentsTogetherWithinTheBuffer) {
    char buffer[256];
    write_distribution_text(14, "(2.0, 1.0, 43)", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Weibull(2.0, 1.0, 43)");
    // Kinds 0 and 15, and a number beyond the table such as 99, write the arguments with no name
    // in front.
    write_distribution_text(0, "12", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "12");
    write_distribution_text(15, "Shift(2)", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Shift(2)");
    write_distribution_text(99, "(1)", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "(1)");

    char small[8];
    std::memset(small, '#', sizeof small);
    // A size of 6 holds five characters and the terminating null, so small[6] keeps its fill. A
    // size of 0 writes nothing and leaves the N.
    write_distribution_text(9, "(5.0, 2.0, 1)", small, 6);
    EXPECT_STREQ(small, "Norma");
    EXPECT_EQ(small[6], '#');
    write_distribution_text(9, "(1)", small, 0);
    EXPECT_EQ(small[0], 'N');
}

} // namespace
