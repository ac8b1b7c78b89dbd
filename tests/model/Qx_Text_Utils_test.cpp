/*
 * Tests the text helpers for reading and writing line-based records: matching keywords, finding
 * the closing line of a block, reading the block, trimming, searching lists and escaping for XML.
 * Keyword matching skips leading blanks and ignores case, and its mode sets how strictly the end
 * of the match is judged. Bytes above 127 get rows of their own, since they are negative where
 * char is signed and easily misjudged as blanks or letters.
 */
#include "model/Qx_Text_Utils.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The four flags are the expected answers by mode. Mode 0 accepts any text that begins with the
// keyword, 1 wants no letter or digit right after it, 2 wants a blank or the end, and 3 wants the
// end. "Name-x" thus passes 0 and 1 only.
struct Keyword_Case {
    const char* name;
    const char* keyword;
    const char* text;
    bool mode0, mode1, mode2, mode3;
};

const Keyword_Case kKeywordCases[] = {
    {"lower case with colon", "Name", "  name:", true, true, false, false},
    {"exact", "Name", "Name", true, true, true, true},
    {"blank follows", "Name", "Name Pos", true, true, true, false},
    {"keyword longer than text", "Name Pos", "Name", false, false, false, false},
    {"letter follows", "Name", "Names", true, false, false, false},
    {"digit follows", "Name", "Name2", true, false, false, false},
    {"hyphen follows", "Name", "Name-x", true, true, false, false},
    {"empty keyword, text", "", "abc", true, false, false, false},
    {"empty keyword, blank text", "", "   ", true, true, true, true},
    {"leading blanks in keyword", "  Name", "name\t", true, true, true, false},
    {"upper half byte is no blank", "Name", "Name\xA0", true, true, false, false},
};

TEST(Qx_Text_Utils, match_keyword_by_mode) {
    for (const Keyword_Case& c : kKeywordCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(match_keyword(c.keyword, c.text, 0), c.mode0);
        EXPECT_EQ(match_keyword(c.keyword, c.text, 1), c.mode1);
        EXPECT_EQ(match_keyword(c.keyword, c.text, 2), c.mode2);
        EXPECT_EQ(match_keyword(c.keyword, c.text, 3), c.mode3);
        // An unknown mode acts like mode 0, the loosest one.
        EXPECT_EQ(match_keyword(c.keyword, c.text, 7), c.mode0);
    }
}

TEST(Qx_Text_Utils, is_end_line_cases) {
    struct Case {
        const char* line;
        bool closes;
    };
    // Two words are needed, and each only has to begin with the expected one: "Endless Value" and
    // "End Values" close the block, but "EndValue" is a single word and does not.
    const Case cases[] = {
        {"End Value", true},  {"  end \t VALUE", true}, {"End\tValue extra", true},
        {"End", false},       {"EndValue", false},      {"Endless Value", true},
        {"End Values", true}, {"End Other", false},     {"Value", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(is_end_line(c.line, "Value"), c.closes);
    }
}

TEST(Qx_Text_Utils, text_after_char_cases) {
    EXPECT_STREQ(text_after_char("Name:", ':'), "");
    EXPECT_STREQ(text_after_char("Name", ':'), "");
    EXPECT_STREQ(text_after_char("Name:  C:\\MODELS\\A.TLM", ':'), "C:\\MODELS\\A.TLM");
    EXPECT_STREQ(text_after_char("a; \t b", ';'), "b");
    const char* line = "Key: v";
    // The result points into the line itself, here at the "v" at index 5, so it is valid only as
    // long as the line is.
    EXPECT_EQ(text_after_char(line, ':'), line + 5);
}

TEST(Qx_Text_Utils, trims) {
    // An array, not a pointer to a literal, because the trim shortens the text in place.
    char trailing[] = "ab \t\r\n";
    trim_trailing_blanks(trailing);
    EXPECT_STREQ(trailing, "ab");
    char leading[] = " \t ab ";
    trim_leading_blanks(leading);
    EXPECT_STREQ(leading, "ab ");

    struct Case {
        const char* in;
        int mode;
        const char* out;
    };
    // Mode 1 trims the front, 2 the end and 3 both; other values leave the text alone.
    const Case cases[] = {
        {"  ab  ", 1, "ab  "},   {"  ab  ", 2, "  ab"},   {"  ab  ", 3, "ab"},
        {"  ab  ", 0, "  ab  "}, {"  ab  ", 4, "  ab  "}, {"x\xC8  ", 2, "x\xC8"},
        {"\xC8 x", 1, "\xC8 x"}, {"   ", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        std::string s = c.in;
        trim_string(s, c.mode);
        EXPECT_EQ(s, c.out);
    }
}

TEST(Qx_Text_Utils, read_text_block_gives_crlf_lines_and_consumes_end) {
    // Lines ending in LF and in CR LF both come out with CR LF. The closing line is consumed but
    // not returned, so the next read starts at "after".
    std::istringstream in("a\nb\r\nc\nEnd Note\nafter\n");
    auto block = read_text_block(in, "Note", 3000);
    ASSERT_NE(block, nullptr);
    EXPECT_STREQ(block.get(), "a\r\nb\r\nc\r\n");
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "after");
}

TEST(Qx_Text_Utils, read_text_block_empty_and_limited) {
    std::istringstream empty("End Note\n");
    // A block without lines gives a null pointer, which callers have to expect.
    EXPECT_EQ(read_text_block(empty, "Note", 3000), nullptr);

    // The rest of an over-long block is skipped, never read as lines of the record.
    std::istringstream limited("abcd\nName: hijack\nEnd Note\nafter\n");
    auto block = read_text_block(limited, "Note", 5);
    ASSERT_NE(block, nullptr);
    // The limit of 5 does not bound the length of the result: "abcd" with its CR LF has 6
    // characters.
    EXPECT_STREQ(block.get(), "abcd\r\n");
    std::string rest;
    std::getline(limited, rest);
    EXPECT_EQ(rest, "after");
}

TEST(Qx_Text_Utils, text_lists) {
    W_TList<char> list(true, true);
    append_text_copy(list, "Alpha");
    append_text_copy(list, "");
    append_text_copy(list, nullptr);
    append_text_copy(list, "Beta");
    // The empty and the null text were not added, so "Beta" has index 1.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(find_text_index(list, "beta", 3), 1);
    // The last argument is the match mode, with the list entry as keyword: "Alpha" begins
    // "alphabet", which is enough for mode 0 but not for mode 3.
    EXPECT_EQ(find_text_index(list, "alphabet", 3), -1);
    EXPECT_EQ(find_text_index(list, "alphabet", 0), 0);

    W_TList<std::string> names(true);
    names.append(new std::string(""));
    names.append(new std::string("Cost"));
    EXPECT_TRUE(list_contains_text_nocase(names, " COST"));
    EXPECT_FALSE(list_contains_text_nocase(names, "Costs"));
    // The empty entry must not match; taken as a mere prefix it would fit every text.
    EXPECT_FALSE(list_contains_text_nocase(names, "x"));
}

TEST(Qx_Text_Utils, small_helpers) {
    EXPECT_STREQ(line_break_text(), "\r\n");
    std::ostringstream out;
    // The zero byte goes into the stream like any character, and the conversion ends the text
    // there.
    out << "ab" << '\0' << "cd";
    EXPECT_EQ(ostrstream_to_string(out), "ab");
    std::string s = "AbZ\xC4";
    lower_case_string(s);
    // Only ASCII letters are lowered; the byte C4 stays.
    EXPECT_EQ(s, "abz\xC4");
}

TEST(Qx_Text_Utils, escapes) {
    struct Case {
        const char* in;
        const char* xml;
        const char* extended;
    };
    // Existing escapes are escaped again ("&lt;" becomes "&amp;lt;"), so a text must pass through
    // only once. Byte 99 becomes &#8482; in both functions, while A9 is turned into a number only
    // by escape_extended_chars. Bytes outside its set, such as E0 and F7, stay as they are.
    const Case cases[] = {
        {"", "", ""},
        {"a<b>&'\"", "a&lt;b&gt;&amp;&apos;&quot;", "a&lt;b&gt;&amp;&apos;&quot;"},
        {"&lt;", "&amp;lt;", "&amp;lt;"},
        {"TM\x99", "TM&#8482;", "TM&#8482;"},
        {"\xA9\xE0", "\xA9\xE0", "&#169;\xE0"},
        {"\xA0\xA1\xFF\xF7\x80", "\xA0\xA1\xFF\xF7\x80", "&#160;\xA1&#255;\xF7\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        auto xml = xml_escape(c.in);
        ASSERT_NE(xml, nullptr);
        EXPECT_STREQ(xml.get(), c.xml);
        auto ext = escape_extended_chars(c.in);
        ASSERT_NE(ext, nullptr);
        EXPECT_STREQ(ext.get(), c.extended);
    }
}

TEST(Qx_Text_Utils, extended_set_has_77_bytes) {
    int escaped = 0;
    for (int b = 128; b <= 255; ++b) {
        const std::string one(1, static_cast<char>(b));
        auto out = escape_extended_chars(one);
        // Byte 153 is left out because xml_escape replaces it too; rfind from position 0 tests
        // whether the text begins with "&#".
        if (b != 153 && std::string(out.get()).rfind("&#", 0) == 0) {
            ++escaped;
        }
    }
    EXPECT_EQ(escaped, 77);
}

} // namespace
