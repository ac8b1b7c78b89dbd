// Second readers of the HTML site: xmllint's HTML parser reads every page, headless Chromium
// loads the frameset, the collapsed tree and the summary page; both must see the model's
// hostile texts as text, and every link they find must name a file of the site.
#include "tests/publish/Html_Site_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each hostile text carries its own alert number (1 project, 2 URL, 3 note), so a leaked script
// can be traced to its source. The note tries to close a link element, the URL to close its quoted
// attribute and then the tag.
constexpr const char* hostile_project = "Q3 <script>alert(1)</script> & \"more\"";
constexpr const char* hostile_note = "</A><script>alert(3)</script>";
constexpr const char* hostile_url = "http://x.org/\"><script>alert(2)</script>";

// True when the tool can be run; a missing tool skips the test, except in CI.
bool have_tool(const char* name) {
    // The shell's "command -v" exits with 0 only when it finds the name, and its output is thrown
    // away, so just the status matters.
    const std::string probe = std::string("command -v ") + name + " > /dev/null 2>&1";
    return std::system(probe.c_str()) == 0;
}

bool in_ci() {
    const char* ci = std::getenv("CI");
    // Only the exact value "true" counts; an unset variable or another value such as "1" means a
    // missing tool skips the test.
    return ci != nullptr && std::string(ci) == "true";
}

// Makes one shell word of a path or an XPath expression. The text must hold no single quote, since
// that would end the word early.
std::string quoted(const std::string& path) {
    return "'" + path + "'";
}

int count_of(const std::string& text, const std::string& what) {
    int n = 0;
    // The search moves on by one character, so overlapping matches count too: "aa" is found twice
    // in "aaa".
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

// Turns "my%20file.doc" into "my file.doc": "20" read in base 16 is 32, the blank. A percent sign
// with fewer than two characters after it is copied as it stands. Other percent signs must be
// followed by hex digits, because std::stoi throws when it finds no number.
std::string percent_decoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The values of one attribute in a DOM Chromium serialised (always double-quoted there).
std::vector<std::string> attribute_values(const std::string& dom, const std::string& name) {
    std::vector<std::string> values;
    // The leading blank keeps a name from matching the tail of a longer one, as "src" would in
    // "data-src". Values come back as serialised, with character references such as &amp; still in
    // them.
    const std::regex pattern(" " + name + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(dom.begin(), dom.end(), pattern), end; it != end; ++it) {
        values.push_back((*it)[1].str());
    }
    return values;
}

// Building one of these generates the whole site from the fixture with hostile names put in first,
// so a test only has to read the pages. The fixture's attachment list is replaced by the hostile
// URL and the existing file, which with the feedback address gives the three links expected on the
// summary page.
struct Browser_Site {
    Html_Site_Project fixture;
    Recording_Status status;

    Browser_Site() {
        fixture.project->set_name(hostile_project);
        fixture.note->set_name(hostile_note);
        W_TList<std::string> lines;
        lines.append(new std::string(hostile_url));
        lines.append(new std::string(fixture.attached_file));
        fixture.project->set_attachment_lines(lines);
        fs::create_directories(fixture.site);
        UI3_HTML_Options options = fixture.options(2, 2);
        options.email = "me@x.org";
        Qx3_HTML_Generator generator(*fixture.project, options, status, 0);
        generator.generate();
        // An EXPECT is needed here because the ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_EQ(generator.failed_file_count(), 0);
    }
    std::string page(const std::string& name) const { return fixture.site + "/" + name; }
    // Every file the site holds that a page may link.
    bool holds(const std::string& link) const {
        // Links are percent-encoded and file names on disk are not, so the link is decoded before
        // the lookup.
        return fs::is_regular_file(fixture.site + "/" + percent_decoded(link));
    }
};

TEST(Html_Site_Browser, xmllint_reads_every_page_and_sees_model_texts_as_text) {
    if (!have_tool("xmllint")) {
        // In CI this assertion fails and leaves the test before the skip is reached, so a missing
        // tool cannot pass unnoticed there.
        ASSERT_FALSE(in_ci()) << "xmllint is missing (scripts/install-deps installs libxml2-utils)";
        GTEST_SKIP() << "xmllint is missing (scripts/install-deps installs libxml2-utils)";
    }
    Browser_Site site;
    const std::string errors = site.fixture.scratch.file("xmllint.txt");
    int pages = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(site.fixture.site)) {
        if (entry.path().extension() != ".htm") {
            continue;
        }
        ++pages;
        const std::string command =
            "xmllint --html --noout " + quoted(entry.path().string()) + " 2> " + quoted(errors);
        // The exit status is ignored on purpose: the verdict comes from the text on the error
        // stream, once the accepted complaints are taken out.
        static_cast<void>(std::system(command.c_str()));
        // The site keeps the NOBR and BOLD tags its pages always had, and the JavaScript tree's
        // records are elements of its own (LVL0, LVL1, ...); any other complaint of the
        // parser is a fault.
        std::string report = read_file_bytes(errors);
        // One complaint takes three lines: the message, the source line and the caret under it. A
        // dot does not match a line break in this regex, so each match removes exactly one
        // complaint and leaves its neighbours for the comparison.
        const std::regex legacy(".*HTML parser error : Tag (nobr|bold|lvl[0-9]+) invalid\n"
                                ".*\n.*\\^\n");
        report = std::regex_replace(report, legacy, "");
        EXPECT_EQ(report, "") << entry.path();
    }
    // Without this floor an empty folder would pass, as the loop would have nothing to check.
    EXPECT_GE(pages, 10);

    const std::string out = site.fixture.scratch.file("xpath.txt");
    // Evaluates an expression on one page and returns what xmllint prints, less one closing line
    // break. Errors are dropped, so a failed query shows up as a wrong or empty result in the
    // comparison.
    const auto xpath = [&](const std::string& page, const std::string& expression) {
        const std::string command = "xmllint --html --xpath " + quoted(expression) + " " +
                                    quoted(site.page(page)) + " > " + quoted(out) + " 2>/dev/null";
        static_cast<void>(std::system(command.c_str()));
        std::string result = read_file_bytes(out);
        if (!result.empty() && result.back() == '\n') {
            result.pop_back();
        }
        return result;
    };
    EXPECT_EQ(xpath("summary.htm", "count(//script)"), "0");
    // The string value of a heading has its character references decoded, so it must equal the raw
    // model text. Had the markup been live, the tags would be missing from it.
    EXPECT_EQ(xpath("summary.htm", "string(//h2)"), std::string("Project: ") + hostile_project);
    EXPECT_EQ(xpath("Top.htm", "string(//h1)"), hostile_project);
    const std::string note = "note" + std::to_string(site.fixture.note->id()) + ".htm";
    EXPECT_EQ(xpath(note, "count(//script)"), "0");
    EXPECT_EQ(xpath(note, "string(//h2)"), std::string("Note: ") + hostile_note);
}

TEST(Html_Site_Browser, chromium_loads_the_frameset_tree_and_summary) {
    if (!have_tool("chromium")) {
        ASSERT_FALSE(in_ci()) << "chromium is missing (scripts/install-deps installs it)";
        GTEST_SKIP() << "chromium is missing (scripts/install-deps installs it)";
    }
    Browser_Site site;
    const std::vector<std::string> pages = {"index.htm", "TOC.htm", "summary.htm"};
    // One browser per page, all at once, each with a profile of its own in the scratch folder.
    // The browser keeps a socket in the temporary folder, whose path must fit in 107 bytes.
    const Scratch_Dir socket_folder = Scratch_Dir::near_root();
    std::string command = "(";
    for (const std::string& page : pages) {
        const std::string profile = site.fixture.scratch.file("profile-" + page);
        // Each command ends in "&" so the browsers run side by side, and the time limit makes sure
        // the closing "wait" returns even if one hangs.
        command += " TMPDIR=" + quoted(socket_folder.path()) +
                   " timeout 120 chromium --headless --no-sandbox --disable-gpu --no-first-run "
                   "--user-data-dir=" +
                   quoted(profile) + " --dump-dom " + quoted("file://" + site.page(page)) + " > " +
                   quoted(site.fixture.scratch.file(page + ".dom")) + " 2>/dev/null &";
    }
    command += " wait )";
    // A plain "wait" gives 0 whatever the browsers returned, so this checks the shell alone. A
    // browser that failed is noticed by the checks on its dumped page.
    ASSERT_EQ(std::system(command.c_str()), 0);

    const std::string frameset = read_file_bytes(site.fixture.scratch.file("index.htm.dom"));
    ASSERT_NE(frameset.find("<frameset"), std::string::npos) << frameset;
    const std::vector<std::string> frames = attribute_values(frameset, "src");
    EXPECT_EQ(frames, (std::vector<std::string>{"Top.htm", "TOC.htm", "Blank.htm"}));
    for (const std::string& frame : frames) {
        EXPECT_TRUE(site.holds(frame)) << frame;
    }
    EXPECT_NE(
        frameset.find("<title>Q3 &lt;script&gt;alert(1)&lt;/script&gt; &amp; \"more\"</title>"),
        std::string::npos)
        << frameset;
    // The escaped title holds "&lt;script", which this search does not match, so a second hit
    // would mean that a model text had become an element.
    EXPECT_EQ(count_of(frameset, "<script"), 1) << frameset;

    const std::string tree = read_file_bytes(site.fixture.scratch.file("TOC.htm.dom"));
    EXPECT_EQ(count_of(tree, "<script"), 1) << tree;
    EXPECT_EQ(count_of(tree, "<select"), 9);
    const std::set<std::string> written = {"note", "source", "prop", "fact", "cons", "unknown"};
    int linked = 0;
    for (const std::string& value : attribute_values(tree, "value")) {
        // The prefix is what stands before the first digit, so a value like "fact12.htm" gives
        // "fact"; a value without digits is taken whole.
        const std::string prefix = value.substr(0, value.find_first_of("0123456789"));
        if (value.rfind("Blank", 0) == 0 || written.count(prefix) != 0) {
            EXPECT_TRUE(site.holds(value)) << value;
            ++linked;
        }
    }
    // Nine for the Blank page, as many as there are drop-downs, and six for the items, one for
    // each prefix in the set. The exact sum keeps the loop from passing on a tree with no links.
    EXPECT_EQ(linked, 9 + 6);
    EXPECT_NE(tree.find("&lt;/A&gt;&lt;script&gt;alert(3)&lt;/script&gt;"), std::string::npos);

    const std::string summary = read_file_bytes(site.fixture.scratch.file("summary.htm.dom"));
    EXPECT_EQ(count_of(summary, "<script"), 0) << summary;
    const std::vector<std::string> links = attribute_values(summary, "href");
    ASSERT_EQ(links.size(), 3U) << summary;
    // The copied file comes first on the page although the URL was first in the attachment list.
    EXPECT_EQ(links[0], "attach/my%20file.doc");
    EXPECT_TRUE(site.holds(links[0]));
    EXPECT_EQ(links[1], "http://x.org/%22%3E%3Cscript%3Ealert(2)%3C/script%3E");
    // Searching backwards from position 0 is a test for a prefix; the rest of the subject is left
    // open.
    EXPECT_EQ(links[2].rfind("mailto:me@x.org?subject=", 0), 0U) << links[2];
}

} // namespace
