#include "tests/publish/Html_Site_Fixture.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/common/Fault_Point.h"
#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// One generator over the fixture, its output folder made.
struct Site_Run {
    Html_Site_Project fixture;
    Recording_Status status;
    UI3_HTML_Options options;
    std::unique_ptr<Qx3_HTML_Generator> generator;

    explicit Site_Run(int frames = 2, int pool_list_style = 2, int pictures = 0)
        : options(fixture.options(frames, pool_list_style)) {
        fs::create_directories(fixture.site);
        generator =
            std::make_unique<Qx3_HTML_Generator>(*fixture.project, options, status, pictures);
        generator->set_clock(&fixed_site_clock);
    }
    bool exists(const std::string& name) const { return fs::exists(fixture.site + "/" + name); }
    std::string read(const std::string& name) const {
        return read_file_bytes(fixture.site + "/" + name);
    }
};

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(Qx3_HTML_Generator, the_file_set_of_each_frame_choice) {
    struct Row {
        int frames;
        std::vector<std::string> present;
        std::vector<std::string> absent;
        const char* target;
    };
    const Row rows[] = {
        {0, {"index.htm", "TOC_Hier.htm", "summary.htm"}, {"TOC.htm", "Top.htm", "Blank.htm"}, ""},
        {1,
         {"index.htm", "TOC.htm", "TOC_Hier.htm", "Blank.htm", "summary.htm"},
         {"Top.htm"},
         " TARGET=Right"},
        {2,
         {"index.htm", "TOC.htm", "TOC_Hier.htm", "Blank.htm", "Top.htm", "summary.htm"},
         {},
         " TARGET=Right"},
    };
    for (const Row& row : rows) {
        Site_Run run(row.frames, 0);
        run.generator->generate();
        for (const std::string& name : row.present) {
            EXPECT_TRUE(run.exists(name)) << row.frames << " " << name;
            const std::string page = run.read(name);
            EXPECT_EQ(page.rfind("<HTML>\r\n", 0), 0U) << name;
            EXPECT_NE(page.find("</HTML>"), std::string::npos) << name;
        }
        for (const std::string& name : row.absent) {
            EXPECT_FALSE(run.exists(name)) << row.frames << " " << name;
        }
        EXPECT_EQ(run.generator->target_attribute(), row.target) << row.frames;
        // Without frames the start page is the collapsed tree.
        EXPECT_EQ(run.read("index.htm").find("<FRAMESET") == std::string::npos, row.frames == 0);
        EXPECT_EQ(run.generator->failed_file_count(), 0);
    }
}

TEST(Qx3_HTML_Generator, counting_starts_at_the_pictures_and_counts_a_page_written_twice) {
    // No frames, no pool lists: the start page (the collapsed tree) and the summary.
    Site_Run bare(0, 0, 5);
    bare.generator->generate();
    EXPECT_EQ(bare.status.counts, (std::vector<int>{5, 6}));
    EXPECT_EQ(bare.generator->file_count(), 7);
    EXPECT_EQ(bare.status.operation, "Generating HTML Files");

    // Three frames and static lists: TOC, frameset, Blank, Top, summary, then the nine
    // pool-item pages with the object use of the process's elaboration, twice: from the
    // static lists and from the JavaScript tree's pool branch.
    Site_Run listed(2, 1, 3);
    listed.generator->generate();
    EXPECT_EQ(listed.status.counts.size(), 5U + 2 * 10);
    EXPECT_EQ(listed.status.counts.front(), 3);
    EXPECT_EQ(listed.generator->file_count(), 3 + 5 + 2 * 10);
}

TEST(Qx3_HTML_Generator, abort_before_and_during_the_pool_lists) {
    struct Row {
        const char* name;
        int abort_at; // the count at which the flag rises; -2: raised before the run
        int pages;    // pool-item pages written
        bool note_listed;
        bool fact_listed;
    };
    // Counts 0 to 4 go to the trees, frameset, blank, top and summary pages; then the
    // process page (5) with its elaboration's object use (6), the state page (7), the note
    // page (8), then source, property, object, fact, constraint, unknown.
    const Row rows[] = {
        {"not aborted", -1, 6, true, true},
        {"before the run", -2, 0, false, false},
        {"at the process page", 5, 0, false, false},
        {"at the note page", 8, 1, true, false},
    };
    for (const Row& row : rows) {
        Site_Run run(2, 1);
        run.status.abort_at = row.abort_at;
        run.status.abort = row.abort_at == -2 ? 1 : 0;
        run.generator->generate();
        int pages = 0;
        for (const std::string& name : files_in(run.fixture.site)) {
            for (const char* prefix : {"note", "source", "prop", "fact", "cons", "unknown"}) {
                if (name.rfind(prefix, 0) == 0 && std::isdigit(name[std::strlen(prefix)])) {
                    ++pages;
                }
            }
        }
        EXPECT_EQ(pages, row.pages) << row.name;
        const std::string toc = run.read("TOC.htm");
        // A pool started before the flag rose is listed to its end; the next ones are not.
        EXPECT_EQ(toc.find("Note Pool") != std::string::npos, row.note_listed) << row.name;
        EXPECT_EQ(toc.find("Fact Pool") != std::string::npos, row.fact_listed) << row.name;
        EXPECT_TRUE(toc.ends_with("</BODY>\r\n</HTML>\r\n")) << row.name;
    }
}

TEST(Qx3_HTML_Generator, feedback_only_under_all_pages_and_the_summary_link) {
    struct Row {
        bool index_only;
        bool subject;
        const char* summary_link; // null: none
    };
    const Row rows[] = {
        {false, true,
         "<br><center><A HREF=\"mailto:me@x.org?subject=Re:Process Modeling Project 'Orders "
         "&amp; Returns'\">Send Feedback</A></center>\r\n</BODY>\r\n</HTML>"},
        {false, false,
         "<br><center><A HREF=mailto:me@x.org>Send Feedback</A></center>\r\n</BODY>\r\n</HTML>"},
        {true, true, nullptr},
    };
    for (const Row& row : rows) {
        Site_Run run(2, 1);
        run.options.email = "me@x.org";
        run.options.email_subject = row.subject;
        run.options.feedback_scope = row.index_only;
        run.generator->generate();
        const std::string summary = run.read("summary.htm");
        const std::string fact = run.read("fact" + std::to_string(run.fixture.fact->id()) + ".htm");
        if (row.summary_link != nullptr) {
            EXPECT_TRUE(summary.ends_with(row.summary_link)) << summary;
            EXPECT_NE(fact.find("Send Feedback"), std::string::npos);
        } else {
            EXPECT_EQ(summary.find("Send Feedback"), std::string::npos);
            EXPECT_EQ(fact.find("Send Feedback"), std::string::npos);
            EXPECT_TRUE(summary.ends_with("</BODY>\r\n</HTML>"));
        }
        // The index trees carry the block under either scope.
        EXPECT_NE(run.read("TOC.htm").find("Send Feedback"), std::string::npos);
    }
}

TEST(Qx3_HTML_Generator, a_page_that_cannot_be_written_is_reported_and_the_rest_are_written) {
    Site_Run run(2, 1);
    // A folder where the summary page goes: the page cannot be created.
    fs::create_directories(run.fixture.site + "/summary.htm");
    run.generator->generate();
    EXPECT_EQ(run.generator->failed_file_count(), 1);
    EXPECT_EQ(run.generator->first_failed_path(), run.fixture.site + "/summary.htm");
    for (const char* name : {"index.htm", "TOC.htm", "TOC_Hier.htm", "Blank.htm", "Top.htm"}) {
        EXPECT_TRUE(run.read(name).ends_with("</HTML>\r\n")) << name;
    }
    EXPECT_TRUE(run.exists("fact" + std::to_string(run.fixture.fact->id()) + ".htm"));
}

TEST(Qx3_HTML_Generator, every_failing_disk_operation_is_counted_or_logged_and_the_run_goes_on) {
    int n = 1;
    for (;; ++n) {
        Site_Run run(2, 1);
        fault_point::fail_at(n);
        run.generator->generate();
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        if (!fired) {
            break;
        }
        const bool counted = run.generator->failed_file_count() == 1;
        EXPECT_TRUE(counted || run.exists("ErrorLog.txt")) << n;
        for (const std::string& name : files_in(run.fixture.site)) {
            if (name.ends_with(".htm") &&
                !(counted && run.generator->first_failed_path() == run.fixture.site + "/" + name)) {
                const std::string page = run.read(name);
                EXPECT_TRUE(page.ends_with("</HTML>\r\n") || page.ends_with("</HTML>"))
                    << n << name;
            }
        }
    }
    // Every page and copy of the site was among the operations made to fail.
    EXPECT_GT(n, 12);
}

// A site published again onto a full disk: the tree icons and an attachment that cannot be
// copied whole leave the copies of the earlier site byte for byte and no new icon, empty or cut
// short, beside them.
TEST(Qx3_HTML_Generator, copies_onto_a_full_disk_leave_no_partial_file) {
    Site_Run run(1, 0);
    Html_Site_Project& f = run.fixture;
    const std::string program = f.scratch.file("program/");
    fs::create_directories(program + "Bitmaps");
    const std::vector<std::string> icons = {
        "uob.gif",    "uob+.gif",   "diagram_pfd.gif",  "diagram_pfd+.gif",
        "state.gif",  "state+.gif", "diagram_ostn.gif", "diagram_ostn+.gif",
        "expand.gif", "fixed.gif",  "leaf.gif"};
    for (const std::string& icon : icons) {
        ASSERT_TRUE(write_file_bytes(program + "Bitmaps/" + icon, std::string(4096, 'G')));
    }
    run.generator->set_program_folder(program);
    const std::string big = f.scratch.file("big.doc");
    ASSERT_TRUE(write_file_bytes(big, std::string(4096, 'd')));
    fs::create_directories(f.site + "/attach");
    ASSERT_TRUE(write_file_bytes(f.site + "/uob.gif", "earlier icon"));
    ASSERT_TRUE(write_file_bytes(f.site + "/attach/big.doc", "earlier attachment"));
    {
        const Full_Disk full(1024);
        run.generator->generate();
        EXPECT_EQ(run.generator->copy_into_site(big, true), "");
    }
    EXPECT_EQ(run.read("uob.gif"), "earlier icon");
    EXPECT_EQ(run.read("attach/big.doc"), "earlier attachment");
    for (std::size_t i = 1; i < icons.size(); ++i) {
        EXPECT_FALSE(run.exists(icons[i]))
            << icons[i] << " holds " << (run.exists(icons[i]) ? run.read(icons[i]).size() : 0)
            << " bytes";
    }
    // The project's own small attachment fits.
    EXPECT_EQ(files_in(f.site + "/attach"), (std::vector<std::string>{"big.doc", "my file.doc"}));
    for (const std::string& name : files_in(f.site)) {
        EXPECT_FALSE(name.ends_with(".tmp")) << "left behind: " << name;
    }
}

TEST(Qx3_HTML_Generator, style_sheets_are_copied_and_linked) {
    Site_Run run(1, 0);
    Html_Site_Project& f = run.fixture;
    ASSERT_TRUE(write_file_bytes(f.scratch.file("index.css"), "body {}"));
    run.options.index_style_sheet_on = true;
    run.options.index_style_sheet = f.scratch.file("index.css");
    run.options.model_style_sheet_on = true;
    run.options.model_style_sheet = f.scratch.file("no such.css");
    run.generator->generate();
    EXPECT_EQ(run.read("index.css"), "body {}");
    EXPECT_NE(run.read("TOC.htm").find("<Link rel=\"stylesheet\" href=\"index.css\">\r\n"),
              std::string::npos);
    // The model pages' sheet could not be copied: no link, one log entry.
    EXPECT_EQ(run.read("summary.htm").find("<Link"), std::string::npos);
    EXPECT_NE(run.read("ErrorLog.txt").find("no such.css"), std::string::npos);
}

} // namespace
