/*
 * Checks the three functions that make model text fit for a page: one for visible text, one for a
 * link's address and one for a file name used as a link. A single table gives each input with its
 * three expected results, so the differences between the functions can be read along a row.
 */
#include "publish/html/Html_Site_Text.h"

#include <gtest/gtest.h>

namespace {

// One input with the expected result of html_text, href_value and href_file_name, in that order.
struct Case {
    const char* name;
    const char* in;
    const char* text;
    const char* href;
    const char* file;
};

TEST(Html_Site_Text, escapes_what_could_leave_a_text_or_an_attribute) {
    // An address keeps "?", "#" and "%" because they have a meaning there, while a file name must
    // encode them: "100%.doc" becomes "100%25.doc".
    const Case cases[] = {
        {"plain", "Take Order 7", "Take Order 7", "Take%20Order%207", "Take%20Order%207"},
        {"markup", "<b>&\"x\"", "&lt;b&gt;&amp;&quot;x&quot;", "%3Cb%3E&amp;%22x%22",
         "%3Cb%3E&amp;%22x%22"},
        {"url closing its attribute", "http://x.org/ onmouseover=alert(1)",
         "http://x.org/ onmouseover=alert(1)", "http://x.org/%20onmouseover=alert(1)",
         "http://x.org/%20onmouseover=alert(1)"},
        {"url closing its tag", "http://x.org/\"><script>go()</script>",
         "http://x.org/&quot;&gt;&lt;script&gt;go()&lt;/script&gt;",
         "http://x.org/%22%3E%3Cscript%3Ego()%3C/script%3E",
         "http://x.org/%22%3E%3Cscript%3Ego()%3C/script%3E"},
        {"single quote, backtick, tab", "a'b`c\td", "a'b`c\td", "a%27b%60c%09d", "a%27b%60c%09d"},
        {"query and fragment", "x?a=1&b=2#top", "x?a=1&amp;b=2#top", "x?a=1&amp;b=2#top",
         "x%3Fa=1&amp;b=2%23top"},
        {"percent", "100%.doc", "100%.doc", "100%.doc", "100%25.doc"},
        {"upper half passes", "Caf\xe9", "Caf\xe9", "Caf\xe9", "Caf\xe9"},
        {"empty", "", "", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(html_text(c.in), c.text) << c.name;
        EXPECT_EQ(href_value(c.in), c.href) << c.name;
        EXPECT_EQ(href_file_name(c.in), c.file) << c.name;
    }
}

} // namespace
