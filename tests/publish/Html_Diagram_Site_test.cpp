// The diagram side of the site: trees, diagram and element pages, the JavaScript tree and the
// HTML Help project of a fixture with flows, decompositions and an OSTN, against pages
// reviewed once; the descent's depth, its abort and the object-use cycle.
#include "tests/publish/Html_Diagram_Fixture.h"

#include "model/Qx_Op_Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string golden(const std::string& name) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(root == nullptr ? "tests/fixtures" : root) +
                           "/publish/diagram_site/" + name);
}

struct Diagram_Run {
    Html_Diagram_Project fixture;
    Recording_Status status;
    UI3_HTML_Options options = fixture.options(2, 1);
    std::unique_ptr<Qx3_HTML_Generator> generator;

    Diagram_Run() {
        fs::create_directories(fixture.site);
        fixture.write_rectangle_file();
        options.help_project_on = true;
        options.help_project_name = "Orders";
        generator = std::make_unique<Qx3_HTML_Generator>(*fixture.project, options, status, 0);
        generator->set_clock(&fixed_site_clock);
    }
    std::string read(const std::string& name) const {
        return read_file_bytes(fixture.site + "/" + name);
    }
    bool exists(const std::string& name) const { return fs::exists(fixture.site + "/" + name); }
};

std::string page(const char* prefix, const Qx_Component* c) {
    return prefix + std::to_string(c->id()) + ".htm";
}

TEST(Html_Diagram_Site, golden_pages_of_every_kind) {
    Diagram_Run r;
    r.generator->generate();
    EXPECT_EQ(r.generator->failed_file_count(), 0) << r.generator->first_failed_path();
    EXPECT_EQ(r.generator->tree_depth(), 0);
    Html_Diagram_Project& f = r.fixture;
    const Qx_Ref<Qx3_Object_Use> object_use =
        f.project->load_object_use(f.elaboration->object_use_ids()[0]);
    ASSERT_TRUE(object_use);
    const std::pair<std::string, std::string> pages[] = {
        {"TOC.htm", "TOC.htm"},
        {"TOC_Hier.htm", "TOC_Hier.htm"},
        {"TOC_js.htm", "TOC_js.htm"},
        {page("dgm", f.flow), "dgm_flow.htm"},
        {page("dgm", f.ostn), "dgm_ostn.htm"},
        {page("uob", f.uob), "uob.htm"},
        {page("obj", f.object), "obj.htm"},
        {page("state", f.state), "state.htm"},
        {page("uobuse", f.take), "uobuse.htm"},
        {page("stateuse", f.paid), "stateuse.htm"},
        {page("objuse", object_use.get()), "objuse.htm"},
        {page("junc", f.junction), "junc.htm"},
        {page("ref", f.referent), "ref.htm"},
        {"Orders.hhp", "Orders.hhp"},
        {"Orders.hhc", "Orders.hhc"},
        {"Orders.hhk", "Orders.hhk"},
        {"Orders.h", "Orders.h"},
        {"Orders.ali", "Orders.ali"},
    };
    for (const auto& [name, reviewed] : pages) {
        const std::string expected = golden(reviewed);
        ASSERT_FALSE(expected.empty()) << "no golden file " << reviewed;
        EXPECT_EQ(r.read(name), expected) << name << " against " << reviewed;
    }
    // Every diagram of the hierarchy has its page; the icons came with the tree.
    for (const Qx_Component* d : std::initializer_list<const Qx_Component*>{
             f.flow, f.detail, f.view, f.ostn, f.paid_detail}) {
        EXPECT_TRUE(r.exists(page("dgm", d))) << d->id();
    }
    EXPECT_TRUE(r.exists("diagram_ostn+.gif"));
}

// A job status that raises the abort flag when a given page is opened. A page being written
// is a hidden file beside its name (".page.xxxx.tmp") until it is closed whole.
struct Abort_At_Page : Recording_Status {
    std::string site;
    std::string page;
    bool page_opened() const {
        if (fs::exists(site + "/" + page)) {
            return true;
        }
        const std::string staged = "." + page + ".";
        for (const fs::directory_entry& entry : fs::directory_iterator(site)) {
            if (entry.path().filename().string().starts_with(staged)) {
                return true;
            }
        }
        return false;
    }
    void set_counts(int line_count, int error_count) override {
        Recording_Status::set_counts(line_count, error_count);
        if (page_opened()) {
            abort = 1;
        }
    }
};

TEST(Html_Diagram_Site, abort_during_the_first_flow_closes_every_tree) {
    Html_Diagram_Project f;
    fs::create_directories(f.site);
    Abort_At_Page status;
    status.site = f.site;
    // The first page opened below the flow's page: the flow's page exists by then.
    status.page = page("dgm", f.flow);
    const UI3_HTML_Options options = f.options(2, 1);
    Qx3_HTML_Generator generator(*f.project, options, status, 0);
    generator.generate();
    const std::string toc = read_file_bytes(f.site + "/TOC.htm");
    const std::string hier = read_file_bytes(f.site + "/TOC_Hier.htm");
    const std::string js = read_file_bytes(f.site + "/TOC_js.htm");
    // The collapsed tree has the one flow it was writing, the expanded tree none, the
    // JavaScript tree no diagram or pool record; all three end properly.
    EXPECT_NE(toc.find(">Order Flow</A>"), std::string::npos);
    EXPECT_EQ(toc.find(">Invoice States</A>"), std::string::npos);
    EXPECT_EQ(hier.find("Order Flow"), std::string::npos);
    EXPECT_EQ(js.find("<LVL1"), std::string::npos);
    EXPECT_EQ(js.find("<LVL2"), std::string::npos);
    for (const std::string* tree : {&toc, &hier, &js}) {
        EXPECT_TRUE(tree->ends_with("</BODY>\r\n</HTML>\r\n"));
    }
    // The flow's page and the pages below it are still written whole.
    EXPECT_TRUE(read_file_bytes(f.site + "/" + page("dgm", f.detail)).ends_with("</HTML>\r\n"));
    EXPECT_EQ(generator.tree_depth(), 0);
}

TEST(Html_Diagram_Site, expanded_tree_indents_by_depth) {
    Diagram_Run r;
    r.generator->generate();
    const std::string hier = r.read("TOC_Hier.htm");
    Html_Diagram_Project& f = r.fixture;
    struct Row {
        const char* name;
        std::string link;
        int depth;
    };
    const Row rows[] = {
        {"use of a top-level flow", page("uobuse", f.take), 1},
        {"decomposition of that use", page("dgm", f.detail), 2},
        {"objective view of that use", page("dgm", f.view), 2},
        {"use inside the decomposition", "uobuse", 3},
        {"state use of a top-level OSTN", page("stateuse", f.paid), 1},
        {"decomposition of the state use", page("dgm", f.paid_detail), 2},
    };
    for (const Row& row : rows) {
        std::string indent = "<NOBR>";
        for (int i = 0; i < row.depth; ++i) {
            indent += "&nbsp;&nbsp;";
        }
        EXPECT_NE(hier.find(indent + "<A HREF=" + row.link), std::string::npos) << row.name;
        EXPECT_EQ(hier.find(indent + "&nbsp;&nbsp;<A HREF=" + row.link), std::string::npos)
            << row.name;
    }
    // Decompositions are listed only below their use, never at the top.
    EXPECT_EQ(hier.find("<NOBR><A HREF=" + page("dgm", f.detail)), std::string::npos);
}

// A toolkit that keeps every question.
struct Asking_Toolkit : Qx_Op_Toolkit {
    std::vector<Qx_Op_Question> asked;
    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(std::move(question));
        return Qx_User_Choice::ok;
    }
};

TEST(Html_Diagram_Site, missing_template_and_icons_are_told_and_the_tree_still_written) {
    Diagram_Run r;
    Scratch_Dir empty;
    r.generator->set_program_folder(empty.path() + "/");
    Asking_Toolkit toolkit;
    r.generator->set_op_toolkit(&toolkit);
    r.generator->generate();
    ASSERT_EQ(toolkit.asked.size(), 12U);
    EXPECT_EQ(toolkit.asked[0].text, "Unable to Copy uob.gif to Target");
    EXPECT_EQ(toolkit.asked[10].text, "Unable to Copy leaf.gif to Target");
    EXPECT_EQ(toolkit.asked[11].text, "Unable to Copy kalvex_jsindex.tte to Target");
    EXPECT_EQ(toolkit.asked[11].caption, "Error");
    EXPECT_TRUE(r.read("TOC_js.htm").starts_with("</HEAD>\r\n"));
    EXPECT_EQ(r.generator->failed_file_count(), 12);
}

} // namespace
