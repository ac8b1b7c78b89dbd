/*
 * Checks the RTF text that RTF_Text_Formatter sends to a stream. One long sequence of calls is
 * compared with a golden document, once in memory and once through a Report_File, while short
 * cases check single rules against literal strings. The order of calls matters: the default tab
 * width comes before the first line, the contents come after their entries, and close completes
 * the document before it is read. The last test uses a device that refuses data to see where a
 * failure shows.
 */
#include "reports/RTF_Text_Formatter.h"

#include "reports/Qx_Text_Style.h"
#include "reports/Report_File.h"
#include "tests/reports/Report_Test_Support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <sstream>

namespace {

// The document of the golden file: every operation, a running header and footer, entries
// at levels 0 to 3 over two pages and the contents at the end.
void write_every_operation(RTF_Text_Formatter& f) {
    // Set before any line is written, so it becomes the default tab of the document: 0.25 inch is
    // 360 twips.
    f.set_tab_width(0.25F);
    f.begin_header();
    f.use_body_style();
    f.write_text("Report header", false);
    f.write_tab();
    f.write_page_number();
    f.end_header();
    f.begin_footer();
    f.use_plain();
    f.write_text("Footer", true);
    f.end_footer();

    f.use_section_heading_style();
    f.add_toc_entry("Pools", 0, true);
    f.use_title_style();
    // The braces are there so that escaping is covered for a contents entry as well as for running
    // text.
    f.add_toc_entry("Process {Pool}", 1, true);
    f.use_sub_title_style();
    f.write_text("Sub-title", true);
    f.use_bold_style();
    f.write_text("Bold line", true);
    f.use_body_style();
    // CR LF and LF CR each make one paragraph end, two LF make two. The byte \xe9 stands last
    // because a hex escape would swallow hex digits that follow it.
    f.write_text("Tab\there, back\\slash, {braces}, CR LF\r\nLF CR\n\rtwo LF\n\nend \xe9", true);
    f.use_large_bold();
    f.write_text("Large", false);
    f.use_medium_bold();
    f.write_text("Medium", false);
    f.use_bold();
    f.write_text("Bold", false);
    f.use_plain();
    f.write_text("Plain", true);

    Qx_Text_Style every;
    // Sets the low twelve emphasis bits and, on the next line, the low eleven border bits, so the
    // golden document shows them combined.
    every.emphasis = 0xFFF;
    every.borders = 0x7FF;
    // Two alignments at once, so the golden document also fixes what comes out when the bits
    // compete.
    every.alignment = Qx_Text_Style::align_right | Qx_Text_Style::align_justified;
    // A negative value makes a hanging first line: -0.25 inch is -360 twips against a left indent
    // of 720.
    every.first_line_indent = -0.25F;
    every.left_indent = 0.5F;
    every.right_indent = 0.25F;
    every.space_before = 0.1F;
    every.space_after = 0.05F;
    every.line_spacing = 0.3F;
    every.font_size = 11;
    f.use_style(every);
    f.write_text("Styled", true);

    Qx_Text_Style chars;
    chars.emphasis = Qx_Text_Style::italic | Qx_Text_Style::underline;
    chars.alignment = Qx_Text_Style::align_centred;
    f.use_character_format(chars);
    f.write_text("Chars", true);
    Qx_Text_Style plain_chars;
    plain_chars.font_size = 12;
    f.use_character_format(plain_chars);

    f.set_alignment(Qx_Text_Style::align_centred);
    f.set_indents(0.5F, 0.25F, 0.1F);
    // Text has been written by now, so this no longer changes the document default. It sets the
    // unit for the next call, where one tab is 1440 twips.
    f.set_tab_width(1.0F);
    f.set_indents_in_tabs(1, 2, 0);
    f.set_spacing(0.125F, 0.0F, 0.3F);
    f.write_raw("{\\raw}", true);
    // A null text has to be accepted here without ending the run.
    f.write_raw(nullptr, false);
    f.new_page();

    f.use_sub_title_style();
    f.add_toc_entry("Deep", 2, true);
    // Entered in the contents but not written on the page; the next entry drops from level 3
    // straight back to 0.
    f.add_toc_entry("Deeper", 3, false);
    f.write_blank_line();
    f.leave_blank_space();
    f.add_toc_entry("Back up", 0, true);
    f.write_table_of_contents();
}

TEST(RTF_Text_Formatter, EveryOperationMatchesTheReviewedDocument) {
    std::ostringstream out;
    {
        // The stream is declared outside this block, so it outlives the formatter and is read
        // after the formatter is gone.
        RTF_Text_Formatter f(out, "Kalvex", "Arial", 10);
        write_every_operation(f);
        EXPECT_EQ(f.page_number(), 1) << "the contents restart the page count";
        // 13 written lines, one blank line, fifteen blank-space paragraphs.
        EXPECT_EQ(f.line_count(), 29);
        EXPECT_EQ(f.close(), 0);
    }
    EXPECT_EQ(out.str(), golden("every_operation.rtf"));
}

TEST(RTF_Text_Formatter, AFileOfTheDocumentEndsLinesInCrLf) {
    const Scratch_Dir dir;
    auto file = Report_File::create(dir.file("DUMP.rtf"));
    ASSERT_NE(file, nullptr);
    {
        RTF_Text_Formatter f(file->stream(), "Kalvex", "Arial", 10);
        write_every_operation(f);
        EXPECT_EQ(f.close(), 0);
    }
    // The file is closed before it is read back, since output may still be buffered until then.
    ASSERT_TRUE(file->close());
    EXPECT_EQ(read_file_bytes(dir.file("DUMP.rtf")), as_text_file(golden("every_operation.rtf")));
}

// What one operation writes after the document head.
std::string written_by(const std::function<void(RTF_Text_Formatter&)>& operation) {
    std::ostringstream out;
    RTF_Text_Formatter f(out, "Kalvex", "Arial", 10);
    // The constructor has already written the document head, so its length marks where the output
    // of the operation starts.
    const std::size_t head = out.str().size();
    operation(f);
    (void)f.close();
    const std::string all = out.str();
    // The extra one removed is the closing brace that close adds. With a head of 200 and 210
    // characters in all, the 9 from position 200 are returned.
    return all.substr(head, all.size() - head - 1);
}

struct Escape_Case {
    const char* name;
    std::string text;
    std::string written;
};

TEST(RTF_Text_Formatter, TextEscapes) {
    // The leading newline is written ahead of a text, even an empty one. A space follows \tab so
    // that the control word does not run into the next letter. CR and LF in either order pair up
    // into one \par, so CR LF CR gives two: the pair, then the lone CR.
    const Escape_Case cases[] = {
        {"tab", "a\tb", "\na\\tab b"},
        {"cr lf pair", "x\r\ny", "\nx\\par\ny"},
        {"lf cr pair", "x\n\ry", "\nx\\par\ny"},
        {"doubled lf", "x\n\ny", "\nx\\par\n\\par\ny"},
        {"doubled cr", "x\r\ry", "\nx\\par\n\\par\ny"},
        {"cr lf cr", "x\r\n\ry", "\nx\\par\n\\par\ny"},
        {"line end last", "x\r", "\nx\\par\n"},
        {"braces and backslash", "{a}\\b", "\n\\{a\\}\\\\b"},
        {"bytes above 127", "\x80\xe9\xff", "\n\x80\xe9\xff"},
        {"empty", "", "\n"},
        // Stops at each place of a four-byte look-up step, in a run and at the end.
        {"stops at every place", "abcd{efgh}ij\\k\tlmnopqrs\r\ntu}",
         "\nabcd\\{efgh\\}ij\\\\k\\tab lmnopqrs\\par\ntu\\}"},
    };
    for (const Escape_Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at -1 so that the check for 0 fails if the lambda does not run.
        int lines = -1;
        EXPECT_EQ(written_by([&](RTF_Text_Formatter& f) {
                      f.write_text(c.text, false);
                      lines = f.line_count();
                  }),
                  c.written);
        EXPECT_EQ(lines, 0) << "paragraph ends inside a text are no lines";
    }
}

TEST(RTF_Text_Formatter, LengthsAreTruncatedSinglePrecisionTwips) {
    // An inch is 1440 twips and the fraction is cut, so 0.0001 gives 0. The 0.7 case depends on
    // the float product: it rounds to 1008, while the same product in double stays just below and
    // would be cut to 1007. Negative zero must print without a sign.
    const std::pair<float, const char*> cases[] = {
        {0.2F, "\\sb288"},  {0.125F, "\\sb180"}, {0.7F, "\\sb1008"}, {-0.25F, "\\sb-360"},
        {0.0001F, "\\sb0"}, {0.0F, "\\sb0"},     {-0.0F, "\\sb0"},
    };
    for (const auto& [inches, words] : cases) {
        // A copy: not every compiler the checks use lets a lambda capture a structured binding.
        const float length = inches;
        EXPECT_EQ(written_by([length](RTF_Text_Formatter& f) { f.set_spacing(length, 0, 0); }),
                  std::string(words) + "\\sa0\\sl0")
            << inches;
    }
}

TEST(RTF_Text_Formatter, NoEntriesNoContents) {
    // Asking for contents without entries must leave no trace, neither a heading nor a page break.
    EXPECT_EQ(written_by([](RTF_Text_Formatter& f) {
                  f.write_text("last", true);
                  f.write_table_of_contents();
              }),
              "\nlast\\par");
}

TEST(RTF_Text_Formatter, DefaultTabOnlyBeforeTheFirstLine) {
    // The first width gives \deftab720, half of 1440. The second comes after a line and writes
    // nothing itself, but one tab of left indent then becomes \li1440.
    EXPECT_EQ(written_by([](RTF_Text_Formatter& f) {
                  f.set_tab_width(0.5F);
                  f.write_text("x", true);
                  f.set_tab_width(1.0F);
                  f.set_indents_in_tabs(1, 0, 0);
              }),
              "\\deftab720\nx\\par\\li1440\\fi0\\ri0");
}

TEST(RTF_Text_Formatter, PagesAndEntries) {
    std::ostringstream out;
    RTF_Text_Formatter f(out, nullptr, "Arial", 10);
    EXPECT_TRUE(f.is_page_empty());
    f.write_text("x", false);
    EXPECT_TRUE(f.is_page_empty()) << "no line ended yet";
    // An empty text that ends its line is enough to make the page count as used.
    f.write_text("", true);
    EXPECT_FALSE(f.is_page_empty());
    f.new_page();
    EXPECT_TRUE(f.is_page_empty());
    // A second break on a page that is still empty counts as well, so the entry below falls on
    // page 3.
    f.new_page();
    f.add_toc_entry("Third", 0, false);
    EXPECT_EQ(f.table_of_contents().entries().head()->item->page_label, "3");
    f.write_table_of_contents();
    f.new_page();
    // The contents set the count back to 1, and the page after them is 2.
    EXPECT_EQ(f.page_number(), 2);
    EXPECT_FALSE(f.needs_page_break(100, 100, 100));
    EXPECT_EQ(f.count_text_lines("a\nb\nc"), 1);
    EXPECT_EQ(f.base_font_size(), 10);
}

TEST(RTF_Text_Formatter, DefaultPrefixAndEmptyFace) {
    std::ostringstream out;
    {
        RTF_Text_Formatter f(out, "", "", 12);
        (void)f.close();
    }
    const std::string text = out.str();
    EXPECT_NE(text.find("{\\fonttbl{\\f0\\fnil ;}}"), std::string::npos);
    EXPECT_NE(text.find("\\sbasedon0\\snext0 Vorn Body Style;}"), std::string::npos);
    // Font sizes in RTF are in half points, so 16 points become \fs32.
    EXPECT_NE(text.find("\\f0\\fs32\\b\\qc"), std::string::npos) << "section heading at 12 + 4";
    EXPECT_EQ(text.back(), '}');
}

TEST(RTF_Text_Formatter, AReportOnAFullDiskReportsFailure) {
    if (::access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    auto file = Report_File::create("/dev/full");
    ASSERT_NE(file, nullptr);
    RTF_Text_Formatter f(file->stream(), "Kalvex", "Arial", 10);
    // 5000 texts of 23 characters are over 100,000 bytes, meant to overflow the buffering so that
    // the failure shows while writing and not just at the end.
    for (int i = 0; i < 5000; ++i) {
        f.write_text("a line of a long report", true);
    }
    EXPECT_TRUE(f.failed());
    // The same call returns 0 when the document was written without failure.
    EXPECT_EQ(f.close(), 5);
    EXPECT_FALSE(file->close());

    // A short report fails where the file is closed.
    auto small = Report_File::create("/dev/full");
    ASSERT_NE(small, nullptr);
    RTF_Text_Formatter g(small->stream(), "Kalvex", "Arial", 10);
    g.write_text("short", true);
    (void)g.close();
    EXPECT_FALSE(small->close());
}

} // namespace
