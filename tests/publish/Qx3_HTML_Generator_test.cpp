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

TEST(Qx3_HTML_Generator, page_prefix_by_class) {
    Html_Site_Project f;
    Qx3_Project& p = *f.project;
    Qx3_Process_Flow* flow = f.keep(p.create_process_flow("Flow"));
    Qx3_OSTN* ostn = f.keep(p.create_ostn("Net"));
    Qx3_Uob_Use* uob_use = f.keep(p.create_uob_use(*f.uob, *flow, false));
    Qx3_State_Use* state_use = f.keep(p.create_state_use(*f.state, *ostn, false));
    Qx3_Junction* junction =
        f.keep(p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and));
    Qx3_Referent* referent = f.keep(p.create_referent(*flow, f.uob, 0));
    const Qx_Ref<Qx3_Object_Use> object_use =
        p.load_object_use(f.elaboration->object_use_ids().item_at(0));
    const Qx_Ref<Qx_Glossary> glossary = f.fact->description();
    struct Row {
        const Qx_Component* component;
        const char* prefix;
    };
    const Row rows[] = {
        {f.note, "note"},        {f.source, "source"},
        {f.property, "prop"},    {f.visible_use, "propuse"},
        {f.uob, "uob"},          {f.object, "obj"},
        {f.state, "state"},      {f.fact, "fact"},
        {uob_use, "uobuse"},     {object_use.get(), "objuse"},
        {state_use, "stateuse"}, {junction, "junc"},
        {referent, "ref"},       {flow, "dgm"},
        {ostn, "dgm"},           {f.constraint, "cons"},
        {f.unknown, "unknown"},  {glossary.get(), ""},
        {nullptr, ""},
    };
    for (const Row& row : rows) {
        ASSERT_TRUE(row.prefix[0] == '\0' || row.component != nullptr) << row.prefix;
        EXPECT_EQ(Qx3_HTML_Generator::page_prefix(row.component), row.prefix)
            << (row.component ? row.component->kind_text() : "null");
    }
}

TEST(Qx3_HTML_Generator, page_names_take_the_extension_and_the_full_id) {
    Site_Run html(2, 2);
    html.options.page_extension_html = 1;
    Qx3_HTML_Generator long_names(*html.fixture.project, html.options, html.status, 0);
    EXPECT_EQ(html.generator->page_name("fact", 57), "fact57.htm");
    EXPECT_EQ(long_names.page_name("fact", 57), "fact57.html");
    EXPECT_EQ(long_names.page_name("dgm", 4294967295U), "dgm4294967295.html");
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

    // Each reference writes the page again and counts it again.
    Site_Run twice(2, 2, 0);
    twice.generator->write_fact_page(twice.fixture.fact->id());
    twice.generator->write_fact_page(twice.fixture.fact->id());
    twice.generator->write_fact_page(twice.fixture.uob->id() + 1000);
    EXPECT_EQ(twice.status.counts, (std::vector<int>{0, 1}));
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

TEST(Qx3_HTML_Generator, feedback_block_variants) {
    struct Row {
        const char* name;
        bool subject;
        bool component;
        const char* block;
    };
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
        Site_Run run;
        run.options.email = "me@x.org";
        run.options.email_subject = row.subject;
        run.generator->write_fact_page(run.fixture.fact->id());
        // A line end reaches the page as CR LF.
        const std::string page = run.read("fact" + std::to_string(run.fixture.fact->id()) + ".htm");
        std::ostringstream block;
        run.generator->write_feedback_block(block, row.component ? run.fixture.fact : nullptr);
        std::string expected = row.block;
        const std::string id = std::to_string(run.fixture.fact->id());
        if (const std::size_t at = expected.find("ID"); at != std::string::npos) {
            expected.replace(at, 2, id);
        }
        std::string expected_lf;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != '\r') {
                expected_lf += expected[i];
            }
        }
        EXPECT_EQ(block.str(), expected_lf) << row.name;
        if (row.component) {
            EXPECT_NE(page.find(expected), std::string::npos) << row.name;
        }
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

TEST(Qx3_HTML_Generator, properties_sections_skip_hidden_uses) {
    Site_Run run;
    Html_Site_Project& f = run.fixture;
    auto only_hidden = std::make_unique<Qx_TList<Qx_Property_Use>>(true);
    for (Qx_Property_Use* use : {f.keep(f.fact->find_or_add_use("@Other")), f.hidden_use}) {
        use->add_reference();
        only_hidden->append(use);
    }
    EXPECT_TRUE(Qx3_HTML_Generator::only_hidden_properties(*only_hidden));
    EXPECT_TRUE(Qx3_HTML_Generator::only_hidden_properties(Qx_TList<Qx_Property_Use>(true)));
    std::ostringstream none;
    run.generator->write_properties_section(none, std::move(only_hidden));
    run.generator->write_properties_section(none, nullptr);
    EXPECT_EQ(none.str(), "");
    EXPECT_TRUE(run.status.counts.empty());
}

TEST(Qx3_HTML_Generator, sections_and_usage_lists) {
    Site_Run run;
    Html_Site_Project& f = run.fixture;
    std::ostringstream out;
    f.elaboration->add_reference();
    run.generator->write_elaboration_sections(out, Qx_Ref<Qx3_Elab>::adopt(f.elaboration));
    const std::string fact = std::to_string(f.fact->id());
    const std::string cons = std::to_string(f.constraint->id());
    const std::string object_use = std::to_string(f.elaboration->object_use_ids().item_at(0));
    EXPECT_EQ(out.str(), "<H2>Objects:</H2>\n<A HREF=objuse" + object_use +
                             ".htm>Invoice</A><br>\n<H2>Facts:</H2>\n<A HREF=fact" + fact +
                             ".htm>Stock is low</A><br>\n<H2>Constraints:</H2>\n<A HREF=cons" +
                             cons + ".htm>Within 3 days</A><br>\n");
    std::ostringstream empty;
    run.generator->write_elaboration_sections(empty, nullptr);
    run.generator->write_notes_section(empty, f.constraint->notes());
    run.generator->write_glossary_line(empty, nullptr, "Purpose");
    // A note attached to nothing has no usage list.
    const Qx_Ref<Qx3_Note> lonely = f.project->create_note("Alone");
    run.generator->write_attached_to_list(empty, *lonely);
    EXPECT_EQ(empty.str(), "");
    std::ostringstream labelled;
    run.generator->write_glossary_line(labelled, f.fact->description(), "Purpose");
    EXPECT_EQ(labelled.str(), "<B>Purpose: </B>Fewer than &quot;ten&quot; left<br>\n");
}

TEST(Qx3_HTML_Generator, attachments_section_copies_files_and_logs_failures) {
    Site_Run run;
    Html_Site_Project& f = run.fixture;
    const std::string with_blanks = f.scratch.file(" two  blanks.txt");
    ASSERT_TRUE(write_file_bytes(with_blanks, "x"));
    const std::string missing = f.scratch.file("gone.doc");

    struct Row {
        const char* name;
        std::vector<std::string> lines; // text order; the list holds them reversed
        const char* section;
        int log_entries;
    };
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
    int logged = 0;
    for (const Row& row : rows) {
        auto lines = std::make_unique<W_TList<std::string>>();
        for (const std::string& line : row.lines) {
            lines->insert_at(new std::string(line), 0);
        }
        std::ostringstream out;
        run.generator->write_attachments_section(out, std::move(lines));
        EXPECT_EQ(out.str(), row.section) << row.name;
        logged += row.log_entries;
        const std::string log = run.read("ErrorLog.txt");
        std::size_t entries = 0;
        for (std::size_t at = log.find("On "); at != std::string::npos;
             at = log.find("On ", at + 1)) {
            ++entries;
        }
        EXPECT_EQ(entries, static_cast<std::size_t>(logged)) << row.name;
    }
    EXPECT_EQ(read_file_bytes(f.site + "/attach/ two  blanks.txt"), "x");
    Scoped_Env utc("TZ", "UTC");
    tzset();
    std::ostringstream out;
    auto lines = std::make_unique<W_TList<std::string>>();
    lines->append(new std::string(with_blanks));
    lines->append(new std::string(missing));
    run.generator->write_attachments_section(out, std::move(lines));
    const std::string log = run.read("ErrorLog.txt");
    const std::string entry = "On Thu Jan  1 00:00:00 1970\r\n  Error copying attachment: '" +
                              missing + "' to target '" + f.site + "/attach/gone.doc'\r\n";
    EXPECT_TRUE(log.ends_with(entry)) << log;
}

TEST(Qx3_HTML_Generator, attach_folder_that_cannot_be_made_is_logged) {
    Site_Run run;
    ASSERT_TRUE(write_file_bytes(run.fixture.site + "/attach", "a file where the folder goes"));
    Scoped_Env utc("TZ", "UTC");
    tzset();
    EXPECT_EQ(run.generator->copy_into_site(run.fixture.attached_file, true), "");
    EXPECT_EQ(run.read("ErrorLog.txt"), "On Thu Jan  1 00:00:00 1970\r\n  Error making target "
                                        "directory: " +
                                            run.fixture.site + "/attach\r\n");
}

TEST(Qx3_HTML_Generator, one_base_name_from_two_folders_gets_a_free_name) {
    Site_Run run;
    Html_Site_Project& f = run.fixture;
    fs::create_directories(f.scratch.file("a"));
    fs::create_directories(f.scratch.file("b"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("a/report.doc"), "first"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/report.doc"), "second"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/report_2.doc"), "third"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("b/README"), "fourth"));
    ASSERT_TRUE(write_file_bytes(f.scratch.file("a/README"), "fifth"));
    struct Row {
        const char* source;
        const char* name;
    };
    const Row rows[] = {
        {"a/report.doc", "report.doc"}, {"b/report.doc", "report_2.doc"},
        {"a/report.doc", "report.doc"}, {"b/report_2.doc", "report_2_2.doc"},
        {"b/README", "README"},         {"a/README", "README_2"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(run.generator->copy_into_site(f.scratch.file(row.source), true), row.name)
            << row.source;
    }
    EXPECT_EQ(run.read("attach/report.doc"), "first");
    EXPECT_EQ(run.read("attach/report_2.doc"), "second");
    EXPECT_EQ(run.read("attach/report_2_2.doc"), "third");
    EXPECT_EQ(run.read("attach/README_2"), "fifth");
    EXPECT_FALSE(run.exists("ErrorLog.txt"));
}

TEST(Qx3_HTML_Generator, a_file_already_in_the_attach_folder_is_left_whole) {
    Site_Run run;
    fs::create_directories(run.fixture.site + "/attach");
    const std::string inside = run.fixture.site + "/attach/kept.doc";
    ASSERT_TRUE(write_file_bytes(inside, "keep me"));
    EXPECT_EQ(run.generator->copy_into_site(inside, true), "kept.doc");
    EXPECT_EQ(read_file_bytes(inside), "keep me");
    EXPECT_FALSE(run.exists("ErrorLog.txt"));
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
