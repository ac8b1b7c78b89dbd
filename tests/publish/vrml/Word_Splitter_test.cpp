/*
 * Checks how label text is broken into lines. Splitting and wrapping are two steps that share a
 * list: the splitter fills it with words, white-space runs and line breaks, and the wrapper joins
 * these tokens with blanks into lines up to a character limit. The last test covers the shortcut
 * that tells, without wrapping, whether a label comes out as itself, and holds it to what the two
 * steps give.
 */
#include "publish/vrml/Word_Splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The splitter must run before the wrapper, which reads the same token list. The lines are copied
// out, since both lists end with this function.
Lines wrapped(const std::string& text, int limit) {
    W_TList<std::string> tokens(true);
    Word_Splitter(tokens).split(text);
    W_TList<std::string> lines(true);
    Line_Wrapper(tokens, lines, limit).wrap();
    Lines out;
    for (const W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
        out.push_back(*node->item);
    }
    return out;
}

TEST(Word_Splitter_test, WrapsByCharacterCountAsTheRulesGive) {
    struct Case {
        const char* what;
        std::string text;
        int limit;
        Lines expected;
    };
    // White space beyond a single blank is a token of its own and gets a blank on either side: two
    // blanks leave the token of one blank, which makes three, and a lone LF comes out between two
    // blanks. A first word over the limit closes the still empty line before it. The literals with
    // hexadecimal escapes are split where the next letter could be read as one more digit.
    const Case cases[] = {
        {"empty text", "", 10, {""}},
        {"the separating blank is not counted", "alpha beta", 10, {"alpha beta"}},
        {"a word past the limit moves down", "alpha beta gamma", 10, {"alpha beta", "gamma"}},
        {"CR LF breaks the line", "a\r\nb", 10, {"a", "b"}},
        {"a lone LF is white space", "a\nb", 10, {"a \n b"}},
        {"a long first word leaves an empty line",
         "abcdefghijkl xy",
         10,
         {"", "abcdefghijkl", "xy"}},
        {"a long later word takes a line of its own",
         "ab abcdefghijkl xy",
         10,
         {"ab", "abcdefghijkl", "xy"}},
        {"two blanks come out as three", "ab  cd", 10, {"ab   cd"}},
        {"a control byte ends the text",
         std::string("ab\x01"
                     "cd ef"),
         10,
         {"ab"}},
        {"a limit under 6 wraps at 10", "alpha beta gamma", 5, {"alpha beta", "gamma"}},
        {"accented and typographic bytes are printable",
         "Pr\xFC"
         "fung \x93"
         "fertig\x94 \x96 ok",
         10,
         {"Pr\xFC"
          "fung",
          "\x93"
          "fertig\x94 \x96",
          "ok"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapped(c.text, c.limit), c.expected) << c.what;
    }
}

TEST(Word_Splitter_test, TokensAreWordsRunsAndBreaks) {
    W_TList<std::string> tokens(true);
    Word_Splitter splitter(tokens);
    splitter.split("one  two\r\n\tthree");
    Lines out;
    for (const W_TNode<std::string>* node = tokens.head(); node != nullptr; node = node->next) {
        out.push_back(*node->item);
    }
    // The first blank after a word is used up as the separator, so of two blanks just one is left
    // as a token. CR LF stays together and the tab after it starts a new token.
    EXPECT_EQ(out, (Lines{"one", " ", "two", "\r\n", "\t", "three"}));
}

// The writer keeps a label as its one line, without wrapping it, only where the wrapper would
// give that line.
TEST(Word_Splitter_test, LabelsThatWrapToThemselves) {
    struct Case {
        const char* name;
        std::string text;
        int limit;
        bool itself;
    };
    // Take Order is 10 characters with its blank and passes; Take Orders has 11 and does not. A
    // limit of 3 is raised to 10, as in the wrapper.
    const Case cases[] = {
        {"words with single blanks", "Take Order", 10, true},
        {"one word at the limit", "abcdefghij", 10, true},
        {"over the limit, left to the wrapper", "Take Orders", 10, false},
        {"small limit becomes 10", "Take Order", 3, true},
        {"empty", "", 10, true},
        {"two blanks", "Take  Order", 12, false},
        {"leading blank", " Take", 10, false},
        {"trailing blank", "Take ", 10, false},
        {"tab", "Take\tOrder", 12, false},
        {"line break", "Take\r\nOrder", 12, false},
        {"control byte", "Take\x01", 12, false},
        {"no-break space", "Take\xA0Order", 12, false},
        {"accented and curly quotes", "Caf\xE9 \x93x\x94", 12, true},
        {"unassigned byte", "Caf\x81", 12, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wraps_to_itself(c.text, c.limit), c.itself) << c.name;
        // Only a yes is held against the wrapper. A no merely sends the label there, and the line
        // may still come back unchanged.
        if (c.itself) {
            EXPECT_EQ(wrapped(c.text, c.limit), Lines{c.text}) << c.name;
        }
    }
}

} // namespace
