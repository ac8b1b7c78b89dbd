// The pieces model pages share: feedback, notes, glossary lines, usage lists, attachments.
#include "tests/publish/Html_Site_Fixture.h"

#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(Html_Page_Sections, feedback_block_variants) {
    // The first flag sets the email_subject option; the second chooses between passing the fact
    // and passing null, which stands for the whole project.
    struct Row {
        const char* name;
        bool subject;
        bool component;
        const char* block;
    };
    // Blocks are given with CR LF, as in a page file, and "ID" stands for the fact's number, known
    // only at run time. With a subject the link is quoted, since it contains blanks; without one
    // it is bare.
    const Row rows[] = {
        {"subject, a component", true, true,
         "\r\n<br>\r\n<center><A HREF=\"mailto:me@x.org?subject=Re: Fact 'Stock is low' "
         "(factID.htm) \">Send Feedback</A></center>\r\n<br>\r\n"},
        {"subject, the project", true, false,
         "\r\n<br>\r\n<center><A HREF=\"mailto:me@x.org?subject=Re: Activity Modeling Project "
         "'Orders &amp; Returns'\">Send Feedback</A></center>\r\n<br>\r\n"},
        {"no subject, a component", false, true,
         "\r\n<br>\r\n<center><A HREF=mailto:me@x.org>Send Feedback</A></center>\r\n<br>\r\n"},
        {"no subject, the project", false, false,
         "\r\n<br>\r\n<center><A HREF=mailto:me@x.org>Send Feedback</A></center>\r\n<br>\r\n"},
    };
    for (const Row& row : rows) {
        // Each row gets its own run, and the options are set before anything is written because
        // the block's address and subject depend on them.
        Sections_Run run;
        run.options.email = "me@x.org";
        run.options.email_subject = row.subject;
        run.html.pool_pages.write_fact_page(run.fixture.fact->id());
        // A line end reaches the page as CR LF.
        const std::string page = run.read("fact" + std::to_string(run.fixture.fact->id()) + ".htm");
        std::ostringstream block;
        run.html.sections.write_feedback_block(block, row.component ? run.fixture.fact : nullptr);
        std::string expected = row.block;
        const std::string id = std::to_string(run.fixture.fact->id());
        // Only the first "ID" is replaced: for a fact numbered 12, "factID.htm" becomes
        // "fact12.htm". Rows without the mark stay as they are.
        if (const std::size_t at = expected.find("ID"); at != std::string::npos) {
            expected.replace(at, 2, id);
        }
        // The string stream receives plain LF, unlike the page file, so the carriage returns are
        // dropped for this comparison: "\r\n<br>\r\n" becomes "\n<br>\n".
        std::string expected_lf;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != '\r') {
                expected_lf += expected[i];
            }
        }
        EXPECT_EQ(block.str(), expected_lf) << row.name;
        // The fact's page carries the block about the fact, so the project variants are checked in
        // the stream only.
        if (row.component) {
            EXPECT_NE(page.find(expected), std::string::npos) << row.name;
        }
    }
}

// The calls with nothing to show share one stream, so a stray heading or label from any of them
// fails the test.
TEST(Html_Page_Sections, empty_sections_and_labelled_glossary_lines) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    std::ostringstream empty;
    run.html.sections.write_notes_section(empty, f.constraint->notes());
    run.html.sections.write_glossary_line(empty, nullptr, "Purpose");
    // A note attached to nothing has no usage list.
    const Qx_Ref<Qx3_Note> lonely = f.project->create_note("Alone");
    run.html.sections.write_attached_to_list(empty, *lonely);
    EXPECT_EQ(empty.str(), "");
    std::ostringstream labelled;
    // The label is set in bold before the text, and the quotes in the description must come out as
    // &quot;.
    run.html.sections.write_glossary_line(labelled, f.fact->description(), "Purpose");
    EXPECT_EQ(labelled.str(), "<B>Purpose: </B>Fewer than &quot;ten&quot; left<br>\n");
}

TEST(Html_Page_Sections, attachments_section_copies_files_and_logs_failures) {
    Sections_Run run;
    Html_Site_Project& f = run.fixture;
    // The leading blank and the double blank show that each one becomes %20 in the link, while the
    // visible text keeps them.
    const std::string with_blanks = f.scratch.file(" two  blanks.txt");
    ASSERT_TRUE(write_file_bytes(with_blanks, "x"));
    const std::string missing = f.scratch.file("gone.doc");

    struct Row {
        const char* name;
        std::vector<std::string> lines; // text order; the list holds them reversed
        const char* section;
        // Counts the entries this row adds to the log, not the log's total.
        int log_entries;
    };
    // A list of missing files alone gives neither a heading nor a log entry. Beside a usable
    // attachment, a missing one is logged and gets no link. Paths ending in "/.." or "/" have no
    // usable file name for the attach folder and are likewise logged, not linked. In a url the
    // quote becomes %22 in the link and &quot; in the text.
    const Row rows[] = {
        {"only missing files", {missing}, "", 0},
        {"a url and a file",
         {with_blanks, "http://x.org/a\"b"},
         "<H2>Attachments:</H2>\n<A HREF=http://x.org/a%22b>http://x.org/a&quot;b</A><br>\n"
         "<A HREF=attach/%20two%20%20blanks.txt> two  blanks.txt</A><br>\n",
         0},
        {"an existing and a missing file",
         {missing, with_blanks},
         "<H2>Attachments:</H2>\n<A HREF=attach/%20two%20%20blanks.txt> two  "
         "blanks.txt</A><br>\n",
         1},
        {"a base name that names the folder above",
         {with_blanks, f.scratch.path() + "/.."},
         "<H2>Attachments:</H2>\n<A HREF=attach/%20two%20%20blanks.txt> two  "
         "blanks.txt</A><br>\n",
         1},
        {"an empty base name",
         {with_blanks, f.scratch.path() + "/"},
         "<H2>Attachments:</H2>\n<A HREF=attach/%20two%20%20blanks.txt> two  "
         "blanks.txt</A><br>\n",
         1},
    };
    // The rows share one run and so one growing log; the expected totals after the five rows are
    // 0, 0, 1, 2 and 3.
    int logged = 0;
    for (const Row& row : rows) {
        auto lines = std::make_unique<W_TList<std::string>>();
        for (const std::string& line : row.lines) {
            // Inserting at the front reverses the row: the file and the url become url, file,
            // which is the order of the links in the section.
            lines->insert_at(new std::string(line), 0);
        }
        std::ostringstream out;
        run.html.sections.write_attachments_section(out, std::move(lines));
        EXPECT_EQ(out.str(), row.section) << row.name;
        logged += row.log_entries;
        const std::string log = run.read("ErrorLog.txt");
        // Entries are counted by the "On " that opens each one, before its time.
        std::size_t entries = 0;
        for (std::size_t at = log.find("On "); at != std::string::npos;
             at = log.find("On ", at + 1)) {
            ++entries;
        }
        EXPECT_EQ(entries, static_cast<std::size_t>(logged)) << row.name;
    }
    // The copy keeps its real name with the blanks; only the link is encoded.
    EXPECT_EQ(read_file_bytes(f.site + "/attach/ two  blanks.txt"), "x");
    // The entry below spells out a time, which depends on the time zone. tzset makes the C library
    // take up the changed variable.
    Scoped_Env utc("TZ", "UTC");
    tzset();
    std::ostringstream out;
    auto lines = std::make_unique<W_TList<std::string>>();
    // The existing file has to be in the list: as the first row shows, a missing file alone leaves
    // no entry.
    lines->append(new std::string(with_blanks));
    lines->append(new std::string(missing));
    run.html.sections.write_attachments_section(out, std::move(lines));
    const std::string log = run.read("ErrorLog.txt");
    const std::string entry = "On Thu Jan  1 00:00:00 1970\r\n  Error copying attachment: '" +
                              missing + "' to target '" + f.site + "/attach/gone.doc'\r\n";
    // Only the end is compared, because the log still holds the entries of the rows above.
    EXPECT_TRUE(log.ends_with(entry)) << log;
}

} // namespace
