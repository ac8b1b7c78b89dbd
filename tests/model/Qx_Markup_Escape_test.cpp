/*
 * Pins how text is escaped for markup by comparing exact output bytes under different option sets.
 * Each table row goes through both escaped_markup and changes, so the yes-or-no answer is checked
 * against the text really produced. The small builders start from default options and set just the
 * fields a row is about. A second test covers the form that passes pieces to a callback instead of
 * building one string.
 */
#include "model/Qx_Markup_Escape.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// A stand-in for a code page table: any byte's "character" is 1000 above it.
char16_t thousand_above(unsigned char byte) {
    // Keeps the expected numbers easy to work out: 0x80 is 128, so it comes out as 1128.
    return static_cast<char16_t>(1000 + byte);
}

Qx_Markup_Escape with_apostrophe(std::string_view reference) {
    Qx_Markup_Escape how;
    how.apostrophe = reference;
    return how;
}

Qx_Markup_Escape without_quote() {
    Qx_Markup_Escape how;
    how.quote = false;
    return how;
}

Qx_Markup_Escape with_code_points(bool latin) {
    Qx_Markup_Escape how;
    how.trade_mark = true;
    how.latin_references = latin;
    how.upper_code_point = &thousand_above;
    return how;
}

TEST(Qx_Markup_Escape, each_option_changes_only_its_characters) {
    struct Row {
        const char* name;
        Qx_Markup_Escape how;
        std::string text;
        std::string expected;
    };
    // The s suffix keeps the bytes after an embedded NUL; a plain literal would end there when
    // turned into a std::string. With code points on, 0x99 (153) yields 8482 and not 1153, so the
    // trade mark is decided before the function is asked.
    const Row rows[] = {
        {"html: the three markup characters and the double quote", markup_escape::html,
         "a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e'f"},
        {"html: upper bytes and the trade mark stay", markup_escape::html, "\x99\xE9\x80",
         "\x99\xE9\x80"},
        {"html: a NUL stays inside", markup_escape::html, "a\0<b"s, "a\0&lt;b"s},
        {"apostrophe as the numeric reference", with_apostrophe("&#39;"), "it's", "it&#39;s"},
        {"double quote left for single-quoted values", without_quote(), "say \"x\"", "say \"x\""},
        {"xml: both quotes, the trade mark, the text ends at a NUL", markup_escape::xml,
         "'\"\x99\xE9\0<"s, "&apos;&quot;&#8482;\xE9"},
        {"code points for every upper byte", with_code_points(false), "\x80\xA1\xE9\x99",
         "&#1128;&#1161;&#1233;&#8482;"},
        {"latin bytes by value first, kept ones by code point", with_code_points(true),
         "\xA9\xA1\xE0\x9F", "&#169;&#1161;&#1224;&#1159;"},
        {"a reference in the text is escaped again", markup_escape::xml, "&amp;", "&amp;amp;"},
        {"empty", markup_escape::xml, "", ""},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(escaped_markup(row.text, row.how), row.expected) << row.name;
        EXPECT_EQ(markup_escape::changes(row.text, row.how), row.text != row.expected) << row.name;
    }
}

TEST(Qx_Markup_Escape, write_hands_on_whole_runs_between_references) {
    std::vector<std::string> pieces;
    markup_escape::write("Take <Order> now", markup_escape::html,
                         [&pieces](std::string_view piece) { pieces.emplace_back(piece); });
    EXPECT_EQ(pieces, (std::vector<std::string>{"Take ", "&lt;", "Order", "&gt;", " now"}));
}

} // namespace
