/*
 * Compares the text report and the CSV sheet of a costed flow, byte for byte, with golden files.
 * The fixture builds a small tree in a memory project, saves hand-set records on its elements,
 * expands the outline and lets a writer send it to a string stream. Both writers report to the
 * same fake job status, which the tests read afterwards or set beforehand to stop the writing. The
 * quoting of a single CSV heading is tested apart from the tree.
 */
#include "costing/rollup/Dump_ABC_Excel_CSV.h"
#include "costing/rollup/Dump_ABC_Report.h"
#include "tests/costing/Cost_Report_Fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class Dump_ABC_Report_Test : public testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
        project->set_name("Plant");
    }

    // Top: A then B; A decomposes into Sub, holding X. Hand-set distributions and results.
    void build_costed_tree() {
        top = std::make_unique<Flow_Builder>(*project, "Top");
        top->chain("A B");
        sub = std::make_unique<Flow_Builder>(*project, "Sub");
        sub->chain("X");
        // Making Sub the decomposition of A is what brings X into the outline expanded from Top;
        // without this link the walk would end at A and B.
        sub->flow().set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(top->at("A")));
        edit_record(*project, top->at("A"), [](Qx3_Process_Data& r) {
            r.set_kind(quantity_time, dist_normal);
            r.params(quantity_time).normal_std_dev = 2;
            r.params(quantity_time).normal_mean = 10;
            r.set_kind(quantity_cost, dist_uniform);
            r.params(quantity_cost).uniform_lower = 1;
            r.params(quantity_cost).uniform_upper = 5;
            r.set_kind(quantity_value, dist_discrete);
            r.discrete_values(quantity_value) = {1, 2, 3};
            r.calculated(quantity_time) = {1, 2, 3, 1, 3};
            r.calculated(quantity_cost) = {10.5, 12.25, 14, 8, 20};
            r.calculated(quantity_value) = {0, 0.5, 1, 0, 1};
            r.class_total(Qx3_Process_Data::total_primary) = {8, 20};
            r.class_total(Qx3_Process_Data::total_value_adding) = {8, 20};
            r.class_total(Qx3_Process_Data::total_discretionary) = {8, 20};
        });
        edit_record(*project, top->at("B"), [](Qx3_Process_Data& r) {
            // The loop makes the three quantities constant, and the cost and value kinds are then
            // replaced. B therefore ends with a constant time of 4, a triangle cost and a uniform
            // value.
            for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
                r.set_kind(q, dist_constant);
            }
            r.params(quantity_time).constant = 4;
            r.set_kind(quantity_cost, dist_triangle);
            r.params(quantity_cost).triang_lower = 1;
            r.params(quantity_cost).triang_upper = 9;
            r.params(quantity_cost).triang_mode = 3;
            r.set_kind(quantity_value, dist_uniform);
            r.params(quantity_value).uniform_lower = 1;
            r.params(quantity_value).uniform_upper = 5;
            // A simulated minimum above the simulated maximum.
            r.calculated(quantity_time) = {5, 4, 3, 4, 4};
            r.set_activity_level(Qx3_Process_Data::secondary);
            r.set_value_class(Qx3_Process_Data::non_value_adding);
            r.set_discretion(Qx3_Process_Data::non_discretionary);
        });
        edit_record(*project, sub->at("X"), [](Qx3_Process_Data& r) {
            r.set_kind(quantity_time, dist_exponential);
            r.params(quantity_time).exp_lambda = 0.25;
            // The plain number 9 stands here where B uses named classes, so the golden files also
            // fix what is written for such a number.
            r.set_activity_level(9);
            r.set_value_class(9);
            r.set_discretion(9);
        });
        // The flow carries a process record of its own beside those of its uses. Its cost results
        // run from 0.125 to 1000000000, which tries the number columns with both small and very
        // wide values.
        edit_record(*project, top->flow(), [](Qx3_Process_Data& r) {
            r.set_kind(quantity_time, dist_uniform);
            r.params(quantity_time).uniform_lower = 1;
            r.params(quantity_time).uniform_upper = 5;
            r.calculated(quantity_cost) = {1000000000, 123456789.5, 0, 0.125, 1e9};
        });
    }

    // The outline is built anew on each call, so the records must be edited and saved before
    // calling. The status belongs to the fixture: a test can set stop_after first and look at the
    // operation text afterwards.
    std::string report(unsigned runs) {
        auto outline = expanded_outline(top->flow());
        std::ostringstream out;
        Dump_ABC_Report writer(*project, *outline, out, runs);
        // A fixed date keeps the report equal to its golden file whatever day the test runs.
        writer.set_clock([] { return ABC_Report_Date{7, 4, 2001}; });
        writer.write(status);
        return out.str();
    }
    std::string csv(unsigned runs) {
        auto outline = expanded_outline(top->flow());
        std::ostringstream out;
        Dump_ABC_Excel_CSV writer(*outline, out, runs);
        writer.write(status);
        return out.str();
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Flow_Builder> top;
    std::unique_ptr<Flow_Builder> sub;
    Fake_Job_Status status;
};

TEST_F(Dump_ABC_Report_Test, TextReportMatchesGolden) {
    build_costed_tree();
    EXPECT_EQ(report(10), cost_golden("tree_report.txt"));
    EXPECT_EQ(status.operation, "Building Report");
    EXPECT_EQ(status.counter_label, "Line #:");
}

TEST_F(Dump_ABC_Report_Test, CsvMatchesGolden) {
    build_costed_tree();
    EXPECT_EQ(csv(10), cost_golden("tree.csv"));
    EXPECT_EQ(status.operation, "Dumping Excel CSV");
}

// No element with a process record (every flow and use makes one when read, so the outline is
// left unfilled): only the head of each file.
TEST_F(Dump_ABC_Report_Test, HeadOnlyFilesOfAnOutlineWithoutRecords) {
    Flow_Builder empty(*project, "Empty");
    Sub_Node_List outline(empty.flow());
    std::ostringstream text;
    Dump_ABC_Report report_writer(*project, outline, text, 1);
    report_writer.set_clock([] { return ABC_Report_Date{12, 31, 1999}; });
    report_writer.write(status);
    EXPECT_EQ(text.str(), cost_golden("head_only_report.txt"));
    // The count of five covers the head alone, since the unfilled outline adds no element lines.
    EXPECT_EQ(report_writer.line_count(), 5);
    std::ostringstream sheet;
    Dump_ABC_Excel_CSV csv_writer(outline, sheet, 1);
    csv_writer.write(status);
    EXPECT_EQ(sheet.str(), cost_golden("head_only.csv"));
}

// Stop pressed at the first row: the head stays, no element is written.
TEST_F(Dump_ABC_Report_Test, StopBetweenElements) {
    build_costed_tree();
    // The first set_counts call passes and the second sets abort to 1. The flow heading is
    // expected in the text by then, but the heading of A is not.
    status.stop_after = 2;
    const std::string text = report(3);
    EXPECT_NE(text.find("[Process Flow]"), std::string::npos) << text;
    EXPECT_EQ(text.find("A  ["), std::string::npos) << text;
}

struct Heading_Case {
    const char* name;
    const char* heading;
    const char* written;
};

// The bytes of the heading's field; what a CSV reader makes of them is tried through the
// whole analysis (Cost_Analysis_Command_test).
TEST(Dump_ABC_Excel_CSV_Heading, OneFieldQuotedAndGuarded) {
    // Two treatments are combined here. An apostrophe goes in front when a sign or @ comes first,
    // even behind blanks or a tab, while a sign further inside the text is left alone. Double
    // quotes enclose a heading with a comma, a quote or a line break, and inner quotes are
    // doubled. The apostrophe goes inside the quotes, so +1,2 is written with the quote first,
    // then the apostrophe, then the plus sign.
    const Heading_Case cases[] = {
        {"plain", "Cut trim  [5.1]", "Cut trim  [5.1]"},
        {"sign inside", "a=b c-d  [9.1]", "a=b c-d  [9.1]"},
        {"bracket", "[Process Flow]  =x", "[Process Flow]  =x"},
        {"empty", "", ""},
        {"equals", "=SUM(A1)  [1.1]", "'=SUM(A1)  [1.1]"},
        {"at", "@cmd  [4.1]", "'@cmd  [4.1]"},
        {"tab", "\t=1  [4.2]", "'\t=1  [4.2]"},
        {"blanks before a sign", " -x  [3.1]", "' -x  [3.1]"},
        {"comma", "Cut, trim  [5.1]", "\"Cut, trim  [5.1]\""},
        {"double quotes doubled", "say \"hi\"  [6.1]", "\"say \"\"hi\"\"  [6.1]\""},
        {"line break", "a\r\nb  [7.1]", "\"a\r\nb  [7.1]\""},
        {"sign and comma", "+1,2  [8.1]", "\"'+1,2  [8.1]\""},
        {"kind heading", "[Process]  x,@SUM(1)", "\"[Process]  x,@SUM(1)\""},
    };
    for (const Heading_Case& c : cases) {
        EXPECT_EQ(Dump_ABC_Excel_CSV::safe_heading(c.heading), c.written) << c.name;
    }
}

} // namespace
