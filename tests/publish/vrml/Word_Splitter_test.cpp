#include "publish/vrml/Word_Splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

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
    EXPECT_EQ(out, (Lines{"one", " ", "two", "\r\n", "\t", "three"}));
}

} // namespace
