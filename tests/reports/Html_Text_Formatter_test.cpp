/*
 * Drives the HTML report formatter in real scratch folders and compares the bytes of the two pages
 * it makes: a body page, named child plus a hex number, and a contents page under the name the
 * caller chose. Text and styles go to the body page, while entries are also collected and reach
 * the contents page through write_table_of_contents. A test that reads a page back closes or
 * destroys the formatter first, so that the page is finished. The sequence number in the anchors
 * is shared by all formatters, so the tests that compare whole anchors set it beforehand.
 */
#include "reports/Html_Text_Formatter.h"

#include "platform/common/Fault_Point.h"
#include "reports/Qx_Text_Style.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <functional>
#include <string>

namespace {

// As the publishing formatter does: an entry that points to a page of its own.
class Publishing_Formatter : public Html_Text_Formatter {
public:
    using Html_Text_Formatter::Html_Text_Formatter;

    // The entry has its sequence number once it is added, and the URL is filed under that number,
    // so the add must come first. A null url files no look-up, which the "No page" entry below
    // uses.
    void add_own_page(std::string_view text, int level, const char* url) {
        const TOC_Entry* entry = contents().add_entry(TOC_Entry::own_page, text, level);
        if (url != nullptr) {
            add_url_lookup(entry->sequence, url);
        }
    }
};

// The golden pages hold the output of exactly these calls in this order, so a change here needs
// new golden files. The same report also goes through xmllint.
void write_report(Publishing_Formatter& f) {
    f.begin_header();
    f.use_body_style();
    f.write_text("Header text", true);
    f.write_page_number();
    f.end_header();

    f.use_section_heading_style();
    f.add_toc_entry("Pools", 0, true);
    f.use_title_style();
    f.add_toc_entry("Process Pool", 2, true);
    f.use_body_style();
    f.write_text("a < b & \"c\" > d", true);

    f.set_alignment(Qx_Text_Style::align_centred);
    f.use_large_bold();
    f.write_text("Big", false);
    f.use_bold();
    f.write_text(" bold", false);
    f.use_plain();
    f.write_text(" plain", false);
    f.write_tab();
    f.write_page_number();
    f.write_text("", true);

    // Every emphasis used here is set at once, so that the page shows how the tags nest.
    Qx_Text_Style style;
    style.emphasis = Qx_Text_Style::bold | Qx_Text_Style::italic | Qx_Text_Style::strike |
                     Qx_Text_Style::underline | Qx_Text_Style::superscript |
                     Qx_Text_Style::subscript | Qx_Text_Style::outline;
    style.font_size = 8;
    style.alignment = Qx_Text_Style::align_right;
    f.use_style(style);
    // Mixed line ends: a CR LF or LF CR pair is one break, two line feeds are two, and the byte
    // above 127 goes through as it is.
    f.write_text("Line one\r\nLine two\n\rthree\n\nend \xe9", true);

    f.use_sub_title_style();
    f.use_medium_bold();
    f.write_text("Sub", true);
    f.new_page();

    f.use_bold_style();
    f.add_toc_entry("Deep one", 3, true);
    // With false as the last argument the body page gets neither text nor anchor for the entry.
    f.add_toc_entry("Not written", 1, false);
    f.write_blank_line();
    f.add_toc_entry("Back at top", 0, true);
    f.add_own_page("Diagram <A1>", 1, "dgm7.htm?a=1&b=2");
    f.add_own_page("No page", 1, nullptr);
    f.write_text("Last line", true);
    f.write_table_of_contents();
}

TEST(Html_Text_Formatter, ReportPagesMatchTheReviewedPages) {
    const Scratch_Dir dir;
    // The number is static and part of each anchor. Without a fixed start the golden anchors would
    // depend on the tests that ran earlier in the same process.
    Table_Of_Contents::set_last_sequence(100);
    {
        Publishing_Formatter f(dir.file("report.htm"), "Pools & Flows");
        EXPECT_EQ(f.body_file_name(), "child0.htm");
        write_report(f);
        // Pages count from 0 and write_report calls new_page once.
        EXPECT_EQ(f.page_number(), 1);
        EXPECT_EQ(f.close(), 0);
    }
    EXPECT_EQ(read_file_bytes(dir.file("child0.htm")), as_text_file(golden("report_body.htm")));
    EXPECT_EQ(read_file_bytes(dir.file("report.htm")), as_text_file(golden("report_contents.htm")));
}

// A second reader: xmllint's HTML parser takes both pages without a complaint.
TEST(Html_Text_Formatter, PagesReadCleanlyAsHtml) {
    // A machine without xmllint skips the test, but with CI set to true the missing tool is a
    // failure, so the check cannot drop out unnoticed there.
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) {
        const char* ci = std::getenv("CI");
        if (ci != nullptr && std::string(ci) == "true") {
            FAIL() << "xmllint is missing (scripts/install-deps installs it)";
        }
        GTEST_SKIP() << "no xmllint";
    }
    const Scratch_Dir dir;
    {
        Publishing_Formatter f(dir.file("report.htm"), "Pools & Flows");
        write_report(f);
    }
    // The error stream goes to a file because both results are checked: a status of 0 and no
    // message at all, so that a mere warning fails the test too.
    const std::string command = "xmllint --html --noout '" + dir.file("child0.htm") + "' '" +
                                dir.file("report.htm") + "' 2>'" + dir.file("errors") + "'";
    EXPECT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(read_file_bytes(dir.file("errors")), "");
}

// Without entries write_table_of_contents creates no file under the chosen name, yet the body page
// is still completed with its end tags.
TEST(Html_Text_Formatter, NoEntriesLeaveTheChosenFileUnwritten) {
    const Scratch_Dir dir;
    {
        Html_Text_Formatter f(dir.file("index.htm"), "T");
        f.write_text("text", true);
        f.write_table_of_contents();
    }
    struct stat info {};
    EXPECT_NE(::stat(dir.file("index.htm").c_str(), &info), 0);
    EXPECT_NE(
        read_file_bytes(dir.file("child0.htm")).find("<P> text</P>\r\n</BODY>\r\n</HTML>\r\n"),
        std::string::npos);
}

// The number is written in lower-case hex: with child0 to child9 present the next page is childa,
// and with sixteen pages present it is child10.
TEST(Html_Text_Formatter, BodyPageTakesTheFirstFreeNumber) {
    struct Case {
        int existing;
        const char* body;
    };
    for (const Case c : {Case{0, "child0.htm"}, Case{2, "child2.htm"}, Case{10, "childa.htm"},
                         Case{16, "child10.htm"}}) {
        const Scratch_Dir dir;
        for (int n = 0; n < c.existing; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "child%x.htm", static_cast<unsigned>(n));
            ASSERT_TRUE(write_file_bytes(dir.file(name), "old"));
        }
        Html_Text_Formatter f(dir.file("report.htm"), "T");
        EXPECT_EQ(f.body_file_name(), c.body);
        EXPECT_EQ(f.close(), 0);
        // A page already in the folder keeps its content. Only with no earlier page is child0.htm
        // the new body page, which starts with its HTML tag.
        EXPECT_EQ(read_file_bytes(dir.file("child0.htm")).substr(0, 3),
                  c.existing > 0 ? "old" : "<HT");
    }
}

TEST(Html_Text_Formatter, ABareFileNameWritesInTheCurrentFolder) {
    const Scratch_Dir dir;
    // With a null buffer getcwd allocates the string itself, hence the free below.
    char* before = ::getcwd(nullptr, 0);
    ASSERT_EQ(::chdir(dir.path().c_str()), 0);
    int status = -1;
    {
        Html_Text_Formatter f("report.htm", "T");
        f.add_toc_entry("A", 0, true);
        f.write_table_of_contents();
        status = f.close();
    }
    // The current folder belongs to the whole process, so it is put back before the checks and
    // before the scratch folder goes away; later tests would otherwise start in a folder that is
    // gone.
    EXPECT_EQ(::chdir(before), 0);
    std::free(before);
    EXPECT_EQ(status, 0);
    EXPECT_NE(read_file_bytes(dir.file("report.htm")).find("HREF=\"child0.htm#A_0_"),
              std::string::npos);
}

// What one operation writes into the body page between its head (which ends with the index
// link's heading) and its end.
std::string written_by(const std::function<void(Html_Text_Formatter&)>& operation,
                       int* lines = nullptr) {
    const Scratch_Dir dir;
    {
        Html_Text_Formatter f(dir.file("r.htm"), "T");
        // Counting starts after the constructor has written the head, so that only the operation's
        // own lines are reported.
        const int before = f.line_count();
        operation(f);
        if (lines != nullptr) {
            *lines = f.line_count() - before;
        }
    }
    const std::string all = read_file_bytes(dir.file("child0.htm"));
    const std::string head_end = "</H3>\r\n";
    const std::string tail = "</BODY>\r\n</HTML>\r\n";
    // The first match is the head's own heading, so an H3 that the operation writes does not move
    // the start. The end is cut by length alone, which relies on the page closing with exactly
    // this tail.
    const std::size_t start = all.find(head_end) + head_end.size();
    return all.substr(start, all.size() - start - tail.size());
}

TEST(Html_Text_Formatter, TextEscapes) {
    struct Case {
        const char* name;
        std::string text;
        std::string written;
    };
    const Case cases[] = {
        {"entities", "<a & \"b\">", "<P> &lt;a &amp; &quot;b&quot;&gt;</P>\r\n"},
        {"tab", "a\tb", "<P> a\tb</P>\r\n"},
        {"cr lf pair", "a\r\nb", "<P> a<BR>\r\nb</P>\r\n"},
        {"lf cr pair", "a\n\rb", "<P> a<BR>\r\nb</P>\r\n"},
        {"doubled lf", "a\n\nb", "<P> a<BR>\r\n<BR>\r\nb</P>\r\n"},
        {"doubled cr", "a\r\rb", "<P> a<BR>\r\n<BR>\r\nb</P>\r\n"},
        {"braces and backslash", "{a}\\", "<P> {a}\\</P>\r\n"},
        {"bytes above 127", "\x80\xe9\xff", "<P> \x80\xe9\xff</P>\r\n"},
        {"apostrophe", "it's", "<P> it's</P>\r\n"},
        // Stops at each place of a four-byte look-up step, in a run and at the end.
        {"stops at every place", "abcd&efgh<ij>k\"lmnopqrs\r\ntu&",
         "<P> abcd&amp;efgh&lt;ij&gt;k&quot;lmnopqrs<BR>\r\ntu&amp;</P>\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int lines = 0;
        EXPECT_EQ(written_by([&](Html_Text_Formatter& f) { f.write_text(c.text, true); }, &lines),
                  c.written);
        // Breaks inside the text do not raise the count: "a\n\nb" takes three lines on the page
        // and still counts as 2.
        EXPECT_EQ(lines, 2) << "the closed block and the line";
    }
}

// Each case starts on a fresh page with no block open. Text opens a paragraph when there is none,
// and true as the last argument of write_text closes it.
TEST(Html_Text_Formatter, BlockState) {
    struct Case {
        const char* name;
        std::function<void(Html_Text_Formatter&)> operation;
        std::string written;
    };
    const Case cases[] = {
        {"page number needs an open block", [](Html_Text_Formatter& f) { f.write_page_number(); },
         ""},
        {"header text is dropped, tags are not",
         [](Html_Text_Formatter& f) {
             // Between begin_footer and end_footer the text is dropped, but the title style still
             // opens and closes its heading, which leaves an empty H2.
             f.begin_footer();
             f.use_title_style();
             f.write_text("x", true);
             f.write_page_number();
             f.end_footer();
         },
         "<H2></H2>\r\n"},
        {"bold keeps the phrase size outside a block",
         [](Html_Text_Formatter& f) {
             // The size of 14 gives BIG, and use_bold adds STRONG inside it without clearing the
             // size.
             Qx_Text_Style big;
             big.font_size = 14;
             f.use_character_format(big);
             f.use_bold();
             f.write_text("x", true);
         },
         "<P> <BIG><STRONG>x</STRONG></BIG></P>\r\n"},
        {"a style's size of 0 reads as small",
         [](Html_Text_Formatter& f) {
             f.use_style(Qx_Text_Style());
             f.write_text("x", true);
         },
         "<P> <SMALL>x</SMALL></P>\r\n"},
        {"alignment and emphasis last one block",
         [](Html_Text_Formatter& f) {
             f.set_alignment(Qx_Text_Style::align_right);
             f.use_bold();
             f.write_text("x", true);
             f.write_text("y", true);
         },
         "<P ALIGN=RIGHT> <STRONG>x</STRONG></P>\r\n<P> y</P>\r\n"},
        {"only exactly right or centred align",
         [](Html_Text_Formatter& f) {
             // The two values combined equal neither of them, so the paragraph gets no ALIGN.
             f.set_alignment(Qx_Text_Style::align_right | Qx_Text_Style::align_centred);
             f.write_text("x", true);
         },
         "<P> x</P>\r\n"},
        {"blank line and blank space",
         [](Html_Text_Formatter& f) {
             // write_blank_line first closes the open paragraph; each of the two calls then writes
             // a paragraph of its own around a BR.
             f.write_text("open", false);
             f.write_blank_line();
             f.leave_blank_space();
         },
         "<P> open</P>\r\n<P> <BR>\r\n</P>\r\n<P> <BR>\r\n</P>\r\n"},
        {"an unwritten entry writes nothing",
         [](Html_Text_Formatter& f) { f.add_toc_entry("x", 0, false); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(written_by(c.operation), c.written);
    }
}

// Markup characters are sent to the title, an entry's text and a URL. Title, text and URL get
// entities, while the anchor name gets an underscore for each such character.
TEST(Html_Text_Formatter, TitleAnchorsAndUrlsCannotBreakOutOfTheirPlace) {
    const Scratch_Dir dir;
    Table_Of_Contents::set_last_sequence(0);
    {
        Publishing_Formatter f(dir.file("r.htm"), "</TITLE><SCRIPT>\"x\"");
        f.add_toc_entry("A\"><B>", 0, true);
        f.add_own_page("own", 0, "p.htm\" onclick=\"x");
        f.write_table_of_contents();
    }
    const std::string body = read_file_bytes(dir.file("child0.htm"));
    EXPECT_NE(body.find("<TITLE>Contents of &lt;/TITLE&gt;&lt;SCRIPT&gt;&quot;x&quot;</TITLE>"),
              std::string::npos);
    // The anchor is A, three underscores for the quote and two brackets, B, one for the last
    // bracket, then page 0 and sequence 1, each after a separator.
    EXPECT_NE(body.find("<A NAME=\"A___B__0_1\">A&quot;&gt;&lt;B&gt;</A>"), std::string::npos);
    const std::string contents = read_file_bytes(dir.file("r.htm"));
    EXPECT_NE(contents.find("<A HREF=\"p.htm&quot; onclick=&quot;x\">own</A>"), std::string::npos);
}

TEST(Html_Text_Formatter, PagesCountFromZero) {
    const Scratch_Dir dir;
    Html_Text_Formatter f(dir.file("r.htm"), "T");
    EXPECT_TRUE(f.is_page_empty());
    EXPECT_EQ(f.page_number(), 0);
    f.write_text("x", true);
    EXPECT_FALSE(f.is_page_empty());
    // A new page is empty again until text is written to it, and the number goes from 0 to 1.
    f.new_page();
    EXPECT_TRUE(f.is_page_empty());
    EXPECT_EQ(f.page_number(), 1);
    EXPECT_EQ(f.base_font_size(), 12);
    EXPECT_FALSE(f.needs_page_break(1000, 0, 0));
}

TEST(Html_Text_Formatter, AnchorNames) {
    TOC_Entry entry;
    // The colon and the blank after it give two underscores and the hyphen gives one. Page and
    // sequence follow the text.
    entry.text = "Process: A-1 (\xe9)";
    entry.page = -1;
    entry.sequence = 42;
    // blank ( \xe9 ) and the separator, then the minus sign of the page
    EXPECT_EQ(Html_Text_Formatter::anchor_name(entry), "Process__A_1"
                                                       "_____"
                                                       "_1_42");
}

// Every file and write failure, injected one at a time, is reported; none goes unseen.
TEST(Html_Text_Formatter, EveryFailureIsReported) {
    int n = 1;
    // Round n makes the nth file operation fail. A round that ends with the fault still armed made
    // fewer than n operations, so every one has had its turn; that last round must succeed, and it
    // ends the loop.
    for (;; ++n) {
        const Scratch_Dir dir;
        fault_point::fail_at(n);
        int status = 0;
        {
            Html_Text_Formatter f(dir.file("r.htm"), "T");
            for (int i = 0; i < 3000; ++i) {
                f.add_toc_entry("an entry of a long report", 1, true);
            }
            f.write_table_of_contents();
            // The status has to come from close, as a destructor can hand none back.
            status = f.close();
        }
        // Whether the fault fired must be read before fail_at(0) resets it for the checks and the
        // next round.
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        if (!fired) {
            EXPECT_EQ(status, 0);
            break;
        }
        EXPECT_NE(status, 0) << "failure " << n;
    }
    EXPECT_GT(n, 4) << "the report made several file operations";
}

// The constructor does not throw when the page cannot be created. The failure is kept, further
// writes are accepted, and failed and close both report it.
TEST(Html_Text_Formatter, AFolderThatTakesNoPageReportsFailure) {
    Html_Text_Formatter f("/no/such/folder/r.htm", "T");
    f.write_text("x", true);
    EXPECT_TRUE(f.failed());
    EXPECT_NE(f.close(), 0);
}

} // namespace
