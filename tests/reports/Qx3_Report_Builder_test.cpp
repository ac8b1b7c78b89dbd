/*
 * Runs report builders over small projects built in memory, with a Recording_Formatter in place of
 * real output, and compares the logged calls with expected entries. A test fills a Report_Project,
 * constructs a builder from section bits and detail bits, sets header text or walk order before
 * run, and reads the log afterwards. The builder writes into the formatter and polls the status
 * object it was given, so both are declared before it and outlive it. One group of tests checks
 * the order in which decomposed diagrams are visited, another the pools, the summary and the node
 * list.
 */
#include "reports/Qx3_Report_Builder.h"

#include "idef3/Qx3_Fact.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "reports/Qx3_Diagram_Reports.h"
#include "reports/Qx3_Pool_Reports.h"
#include "tests/reports/Recording_Formatter.h"
#include "tests/reports/Report_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;
using B = Qx_Report_Builder;

// The entries from the first "from" up to the first "to" after it, both left out.
Strings between(const Strings& log, const std::string& from, const std::string& to) {
    // The match is on whole entries, so the "|" or "+" at the end of an entry belongs in the
    // argument.
    const auto start = std::find(log.begin(), log.end(), from);
    // A missing start gives the same empty result as two neighbouring marks, so an expected empty
    // list would not tell them apart.
    if (start == log.end()) {
        return {};
    }
    // If the end mark is absent, stop is log.end() and the rest of the log is returned; the node
    // list test relies on this.
    const auto stop = std::find(start + 1, log.end(), to);
    return Strings(start + 1, stop);
}

// Returns what was logged inside the header for one header text. The project is named "Plant"
// because that is what &N has to produce.
Strings header_pieces(const char* text) {
    Report_Project fixture;
    fixture.project->set_name("Plant");
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*fixture.project, out, status, 0, 0, 0);
    builder.set_header_text(text);
    (void)builder.run();
    return between(out.log, "header{", "}header");
}

TEST(Report_Header, CodesAndPieces) {
    // Parentheses pick the constructor that repeats a character; braces would build a
    // two-character string. Together the two strings make a text of 150 letters.
    const std::string nine_nine(99, 'a');
    const std::string fifty_one(51, 'a');
    struct Case {
        const char* name;
        std::string text;
        Strings pieces;
    };
    // A code ends the piece before it, so "Page &P of &N" gives "Page ", the page number, " of "
    // and the name, then an empty piece that ends the line. In "A&&B" the second ampersand opens
    // the next piece, "&B". The 150 letters are cut after 99, leaving 51 for the last piece. The
    // date cases hold while the run sees 3/14/2001 and 09:07.05.
    const Case cases[] = {
        {"page and name", "Page &P of &N", {"w:Page ", "#", "w: of ", "w:Plant", "w:|"}},
        {"date, lower case", "&d", {"w:3/14/2001", "w:|"}},
        {"date and time", "on &T.", {"w:on ", "w:3/14/2001  09:07.05", "w:.|"}},
        {"doubled ampersand", "A&&B", {"w:A", "w:&B|"}},
        {"other letter", "&x1", {"w:x1|"}},
        {"last ampersand is plain", "end&", {"w:end", "w:&|"}},
        {"pieces of 99", nine_nine + fifty_one, {"w:" + nine_nine, "w:" + fifty_one + "|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The style and the alignment come before the first piece, so they are put in front of the
        // pieces of each case.
        Strings expected = {"boldstyle", "align4"};
        expected.insert(expected.end(), c.pieces.begin(), c.pieces.end());
        EXPECT_EQ(header_pieces(c.text.c_str()), expected);
    }
}

TEST(Report_Header, FooterIsCentredAndEmptyTextsWriteNothing) {
    Report_Project fixture;
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*fixture.project, out, status, 0, 0, 0);
    // An empty text has to suppress the whole block, including its opening mark, and not just
    // leave it without content.
    builder.set_header_text("");
    builder.set_footer_text("F");
    (void)builder.run();
    EXPECT_FALSE(out.contains("header{"));
    // The extra parentheses around the braced list keep the macro from splitting it at its commas.
    EXPECT_EQ(between(out.log, "footer{", "}footer"), (Strings{"boldstyle", "align8", "w:F|"}));
}

// --- decomposition walks

struct Walk_Case {
    const char* name;
    // 0 asks for alphabetical order and 1 for precedence order; 7 stands for a value outside
    // these.
    std::int32_t order;
};

// Top: Zeta -> J1 -> Beta, Alpha -> J2 -> Delta; every use decomposed; Zeta's decomposition
// holds a use that is decomposed once more.
class Decomposition_Walk : public ::testing::Test {
protected:
    // Runs one report and returns the diagram names in the order they were written. Without a
    // diagram the whole project is walked and kind is ignored; with one, kind 0 starts at that
    // diagram and another value takes the hierarchy report.
    Strings walk(std::int32_t order, Qx3_Diagram* only = nullptr, int kind = 0) {
        Recording_Formatter out;
        Qx_Job_Status status;
        // Held through the base type so that the order and the run are given in one place for the
        // three report classes. Being declared last, it is destroyed before the formatter and the
        // status it uses.
        std::unique_ptr<Qx3_Report_Builder> builder;
        const std::uint32_t details = B::detail_diagram_summary;
        if (only == nullptr) {
            builder = std::make_unique<Qx3_Report_Builder>(*f.project, out, status, 0, details, 0);
        } else if (kind == 0) {
            builder = std::make_unique<Qx3_Decomp_Reports>(*only, out, status, 0, details, 0);
        } else {
            builder = std::make_unique<Qx3_Hierarchy_Reports>(*only, out, status, 0, details, 0);
        }
        // The order has to be set before run, which does the walk.
        builder->set_walk_order(order);
        (void)builder->run();
        return out.diagrams();
    }

    // The test framework makes a new fixture object for each test, so diagrams added by one test
    // do not appear in another.
    Report_Project f;
};

TEST_F(Decomposition_Walk, TwoScenariosEachFollowedByItsDecomposition) {
    Qx3_Process_Flow* s1 = f.flow("S1");
    f.decompose(*f.use(*s1, "a1"), "D1");
    Qx3_Process_Flow* s2 = f.flow("S2");
    f.decompose(*f.use(*s2, "a2"), "D2");
    // With one decomposed use in each scenario both orders must agree. The same project is walked
    // twice, so a run must leave it fit for another.
    for (const std::int32_t order : {0, 1}) {
        EXPECT_EQ(walk(order), (Strings{"S1", "D1", "S2", "D2"})) << order;
    }
}

TEST_F(Decomposition_Walk, AlphabeticalAndPrecedenceOrders) {
    Qx3_Process_Flow* top = f.flow("Top");
    Qx3_Uob_Use* zeta = f.use(*top, "Zeta");
    Qx3_Uob_Use* beta = f.use(*top, "Beta");
    // The lower case matters: a sort of the use names by byte value would put alpha after Zeta, as
    // 'a' is 97 and 'Z' is 90, while dAlpha is expected ahead of the others.
    Qx3_Uob_Use* alpha = f.use(*top, "alpha");
    Qx3_Uob_Use* delta = f.use(*top, "Delta");
    Qx3_Junction* out_fan = f.junction(*top, Qx3_Junction::fan_out);
    Qx3_Junction* in_fan = f.junction(*top, Qx3_Junction::fan_in);
    // The links give Zeta, then Beta and alpha side by side, then Delta. Beta is both created and
    // linked before alpha, so precedence order differs from alphabetical order within the branch
    // too.
    f.link(*top, *zeta, *out_fan);
    f.link(*top, *out_fan, *beta);
    f.link(*top, *out_fan, *alpha);
    f.link(*top, *beta, *in_fan);
    f.link(*top, *alpha, *in_fan);
    f.link(*top, *in_fan, *delta);
    Qx3_Process_Flow* z = f.decompose(*zeta, "dZeta");
    f.decompose(*beta, "dBeta");
    f.decompose(*alpha, "dAlpha");
    f.decompose(*delta, "dDelta");
    // decompose has already put a use into dZeta, taken here at index 0. The walks below must
    // still reach ddInner through it.
    auto inner = Qx_Ref<Qx3_Uob_Use>::adopt(z->uob_uses()->remove_at(0));
    f.decompose(*inner, "ddInner");

    const Walk_Case cases[] = {{"alphabetical", 0}, {"unknown order reads alphabetical", 7}};
    for (const Walk_Case& c : cases) {
        EXPECT_EQ(walk(c.order), (Strings{"Top", "dAlpha", "dBeta", "dDelta", "dZeta", "ddInner"}))
            << c.name;
    }
    // The walk goes level by level: ddInner belongs to dZeta but comes after the other
    // decompositions of Top. Going deep first would put it second.
    EXPECT_EQ(walk(1), (Strings{"Top", "dZeta", "dBeta", "dAlpha", "dDelta", "ddInner"}));
    EXPECT_EQ(walk(1, z), (Strings{"dZeta", "ddInner"})) << "a decomposition and its own";
    // The start is again dZeta, but kind 1 climbs to Top and so gives the same list as the walk of
    // the whole project.
    EXPECT_EQ(walk(1, z, 1), (Strings{"Top", "dZeta", "dBeta", "dAlpha", "dDelta", "ddInner"}))
        << "the hierarchy from the top";
}

TEST_F(Decomposition_Walk, CyclesAndUnlinkedElementsAreNotLost) {
    // X -> Y -> Z -> Y: Y waits for Z, which only Y reaches; U and V stand alone.
    Qx3_Process_Flow* loop = f.flow("Loop");
    Qx3_Uob_Use* x = f.use(*loop, "X");
    Qx3_Uob_Use* y = f.use(*loop, "Y");
    Qx3_Uob_Use* z = f.use(*loop, "Z");
    Qx3_Uob_Use* u = f.use(*loop, "U");
    Qx3_Uob_Use* v = f.use(*loop, "V");
    f.link(*loop, *x, *y);
    f.link(*loop, *y, *z);
    f.link(*loop, *z, *y);
    // The element type is deduced from the first pair, which is why that one is spelled out and
    // the others can be plain braces.
    for (auto [use, name] : {std::pair{x, "dX"}, {y, "dY"}, {z, "dZ"}, {u, "dU"}, {v, "dV"}}) {
        f.decompose(*use, name);
    }
    const Strings order = walk(1);
    // Stops the test on a wrong count, because the indexes and iterator ranges below need six
    // entries.
    ASSERT_EQ(order.size(), 6U);
    EXPECT_EQ(order[0], "Loop");
    EXPECT_EQ(order[1], "dX");
    // Compared as sets, since the order between the two unlinked uses is left open; only their
    // place after dX is fixed.
    EXPECT_EQ(std::set<std::string>(order.begin() + 2, order.begin() + 4),
              (std::set<std::string>{"dU", "dV"}))
        << "unlinked elements after the connected ones";
    EXPECT_EQ(std::set<std::string>(order.begin() + 4, order.end()),
              (std::set<std::string>{"dY", "dZ"}))
        << "what no path completes still comes, last";
}

TEST_F(Decomposition_Walk, AScenarioWithoutDecompositionsWritesOnlyItself) {
    Qx3_Process_Flow* solo = f.flow("Solo");
    // A use without a decomposition adds no diagram to the walk.
    f.use(*solo, "A");
    EXPECT_EQ(walk(1), (Strings{"Solo"}));
}

// --- pools and sections

// One item in every pool, a scenario with one use.
class Project_Report : public ::testing::Test {
protected:
    void SetUp() override {
        f.project->set_name("Plant");
        // P1 has to be made before the use below: the number [2.1] expected for Step counts
        // processes in the order they were made.
        f.process("P1");
        f.keep(f.project->create_object("O1"));
        f.keep(f.project->create_state("S1"));
        f.keep(f.project->create_fact("F1"));
        f.keep(f.project->create_property("Pr1"));
        f.keep(f.project->create_constraint("C1"));
        f.keep(f.project->create_note("N1"));
        f.keep(f.project->create_source("So1"));
        f.keep(f.project->create_unknown("U1"));
        Qx3_Process_Flow* scenario = f.flow("Scen");
        f.use(*scenario, "Step");
    }

    // Nine bits, one for each pool heading. Their order here has no effect on the report, and the
    // contents bit is left out so that a test can add it.
    static constexpr std::uint32_t all_pools =
        B::field_property_pool | B::field_constraint_pool | B::field_source_pool |
        B::field_note_pool | B::field_unknown_pool | B::field_process_pool | B::field_object_pool |
        B::field_state_pool | B::field_fact_pool;

    Report_Project f;
};

// Sets the abort flag when the job reaches the named operation.
class Stopping_Status : public Qx_Job_Status {
public:
    explicit Stopping_Status(std::string at) : at_(std::move(at)) {}
    void set_operation(const char* text) override {
        Qx_Job_Status::set_operation(text);
        // The null check comes first because comparing a std::string with a null pointer is
        // undefined. The flag is set while the section is being announced, before its items are
        // written.
        if (text != nullptr && at_ == text) {
            abort = 1;
        }
    }

private:
    std::string at_;
};

TEST_F(Project_Report, PoolsComeInOrderAndAbortEndsTheReport) {
    // sections and items run in parallel, so items[k] is the item under sections[k]. The same
    // section text also serves as the operation name at which Stopping_Status sets the flag.
    const Strings sections = {"Process Pool", "Object Pool",   "State Pool",
                              "Fact Pool",    "Property Pool", "Constraint Pool",
                              "Note Pool",    "Source Pool",   "Unknown Pool"};
    const Strings items = {"P1", "O1", "S1", "F1", "Pr1", "C1", "N1", "So1", "U1"};
    const std::uint32_t details = B::detail_process_uses;
    {
        Recording_Formatter out;
        Qx_Job_Status status;
        Qx3_Report_Builder builder(*f.project, out, status, all_pools | B::field_contents, details,
                                   0);
        (void)builder.run();
        Strings titles;
        for (const std::string& entry : out.entries("toc0:")) {
            // Cuts the trailing "+", turning "Process Pool+" into "Process Pool". This counts on
            // the headings being written as well as entered in the contents.
            titles.push_back(entry.substr(0, entry.size() - 1));
        }
        EXPECT_EQ(titles, sections);
        EXPECT_EQ(out.log.back(), "contents");
        EXPECT_TRUE(out.contains("toc2:Step  [2.1]+")) << "the second process made, its first use";
    }
    // One run for each place to stop. For k = 0 the eight later headings must be missing; for the
    // last k the inner loop has nothing left to check.
    for (std::size_t k = 0; k < sections.size(); ++k) {
        SCOPED_TRACE(sections[k]);
        Recording_Formatter out;
        Stopping_Status status(sections[k]);
        Qx3_Report_Builder builder(*f.project, out, status, all_pools | B::field_contents, details,
                                   0);
        (void)builder.run();
        EXPECT_FALSE(out.contains("toc1:" + items[k] + "+")) << "no item after the abort";
        for (std::size_t later = k + 1; later < sections.size(); ++later) {
            EXPECT_FALSE(out.contains("toc0:" + sections[later] + "+"));
        }
        EXPECT_FALSE(out.contains("diagram:Scen"));
        EXPECT_FALSE(out.contains("contents"));
    }
}

TEST_F(Project_Report, EmptyPoolsWriteNothing) {
    // A separate project is needed because SetUp has already filled the one in the fixture.
    Report_Project empty;
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*empty.project, out, status, all_pools, 0, 0);
    (void)builder.run();
    // The bare prefix "toc" matches entries of every level.
    EXPECT_TRUE(out.entries("toc").empty());
    EXPECT_FALSE(out.contains("page"));
}

TEST_F(Project_Report, AnUnusedItemShowsUsageNone) {
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*f.project, out, status, B::field_process_pool, B::detail_usage, 0);
    (void)builder.run();
    // The range ends at the next section style, or at the end of the log if none follows.
    EXPECT_EQ(between(out.log, "toc1:P1+", "section"),
              (Strings{"subtitle", "w:Usage|", "style", "w:[None]|"}));
}

TEST_F(Project_Report, SummaryListsAllFieldsUnlessSomeAreChosen) {
    f.project->set_creator("Ann");
    f.project->set_used_at("Works");
    const auto summary = [&](std::uint32_t details) {
        Recording_Formatter out;
        Qx_Job_Status status;
        Qx3_Report_Builder builder(*f.project, out, status, B::field_project_summary, details, 0);
        (void)builder.run();
        Strings labels;
        for (const std::string& entry : between(out.log, "w:Summary|", "page")) {
            // Keeps the labels: they are logged without a line end, so an entry "w:Creator" gives
            // "Creator", while "w::" and a finished line such as "w:Ann|" are dropped.
            if (entry.starts_with("w:") && !entry.ends_with("|") && entry != "w::") {
                labels.push_back(entry.substr(2));
            }
        }
        return labels;
    };
    // No detail bits means no choice was made, so the five fields come out, not none.
    EXPECT_EQ(summary(0),
              (Strings{"Used At", "Creator", "Date Created", "Last Modified", "Attached Files"}));
    EXPECT_EQ(summary(B::detail_creator), (Strings{"Creator"}));
    // The order of the fields is fixed by the report and not by the bits; the dates bit alone
    // yields two labels.
    EXPECT_EQ(summary(B::detail_dates | B::detail_usage),
              (Strings{"Used At", "Date Created", "Last Modified"}));
}

TEST_F(Project_Report, SelectedItemsKeepTheirOrder) {
    Qx_List items(true);
    // Zed goes in ahead of Amy so that a sorted report would fail the comparison.
    for (const char* name : {"Zed", "Amy"}) {
        items.append(f.project->create_constraint(name));
    }
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Pool_Reports builder(*f.project, out, status, items, B::field_contents, 0, 0);
    (void)builder.run();
    EXPECT_EQ(out.entries("toc"), (Strings{"0:Selected Pool Items+", "1:Zed+", "1:Amy+"}));
    EXPECT_FALSE(out.contains("contents")) << "no contents in a selection report";
}

TEST_F(Project_Report, NodeListCoverSheetAloneWritesOneTitlePage) {
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*f.project, out, status, 0, B::detail_nodelist_cover, 0);
    (void)builder.run();
    // The whole list is compared, so a second title or a contents entry for a node would fail.
    EXPECT_EQ(out.entries("toc"), (Strings{"0:Node List+"}));
}

TEST_F(Project_Report, NodeListWritesAnOutlineOrHandsItToTheGraphics) {
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*f.project, out, status, B::field_node_list, 0, 0);
    (void)builder.run();
    // "zz" is not an entry of the log, so the range runs to its end. The heading has no "+"
    // because it is entered in the contents without being written here. The indent follows the
    // depth: 0 for the scenario, 1 for its use.
    EXPECT_EQ(between(out.log, "toc0:Node List", "zz"),
              (Strings{"boldstyle", "indent0", "w:Scen|", "body", "indent1", "w:Step|"}));

    Recording_Formatter drawing;
    // The recorder now says yes to this kind, so the builder must pass on the whole list and write
    // no heading of its own.
    drawing.graphics_kinds = {Qx_Text_Formatter::graphics_indented_nodes};
    Qx3_Report_Builder drawn(*f.project, drawing, status, B::field_node_list, 0, 0);
    (void)drawn.run();
    EXPECT_TRUE(drawing.contains("graphics2:Node List"));
    EXPECT_FALSE(drawing.contains("toc0:Node List"));
}

TEST_F(Project_Report, ScenarioPictureIsAFieldForWordProcessors) {
    Recording_Formatter out;
    Qx_Job_Status status;
    Qx3_Report_Builder builder(*f.project, out, status, 0, B::detail_scenario_graphics, 0);
    (void)builder.run();
    Report_Project& p = f;
    auto flows = p.project->list_all_process_flows();
    // The picture name contains the id of the flow, which is read at run time. Scen is the one
    // flow in the project, hence index 0.
    const std::string id = std::to_string(flows->item_at(0)->id());
    EXPECT_TRUE(out.contains("w:Title:Scen|"));
    // Four backslashes in the source are two in the output, which RTF reads as one literal
    // backslash, so the field instruction becomes \* MERGEFORMAT \d. It goes out raw because its
    // braces must stay unescaped.
    EXPECT_TRUE(out.contains("raw:{\\field{\\*\\fldinst { INCLUDEPICTURE \"images/dgm" + id +
                             ".wmf\"\\\\* MERGEFORMAT \\\\d }}{\\fldrslt {\\lang1024 }}}"));
    EXPECT_TRUE(out.entries("graphics").empty()) << "no graphics where none are supported";
}

} // namespace
