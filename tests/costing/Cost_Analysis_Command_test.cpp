#include "costing/rollup/Cost_Analysis_Command.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Stored_Code.h"
#include "tests/costing/Cost_Report_Fixture.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// A host that answers from a script and logs what the command asked, in order.
class Scripted_Host : public Cost_Analysis_Host {
public:
    bool ask_yes_no(const std::string& text) override {
        log.push_back(text == cost_fan_warning_text    ? "fan warning"
                      : text == cost_goto_warning_text ? "goto warning"
                                                       : "question: " + text);
        EXPECT_FALSE(answers.empty()) << "unexpected question";
        if (answers.empty()) {
            return false;
        }
        const bool yes = answers.front();
        answers.erase(answers.begin());
        return yes;
    }
    bool ask_options(Cost_Analysis_Options& chosen) override {
        log.push_back("options");
        if (!options) {
            return false;
        }
        EXPECT_EQ(chosen.run_count, 10u) << "the dialog opens with 10 runs";
        EXPECT_TRUE(chosen.view_results);
        chosen = *options;
        return true;
    }
    std::unique_ptr<Qx_Job_Status> open_job_status() override {
        log.push_back("job status");
        auto status = std::make_unique<Fake_Job_Status>();
        status->stop_after = stop_after;
        return status;
    }
    void set_window_enabled(bool enabled) override { disabled_passes += enabled ? 0 : 1; }
    void show_costing_messages(W_TList<Qx_Message>& messages, Qx3_Process_Flow&) override {
        log.push_back("messages " + std::to_string(messages.count()));
    }
    void show_results(Qx3_Process_Flow&) override { log.push_back("results"); }
    void show_info(const std::string& text) override { log.push_back("info: " + text); }
    void show_error(const std::string& text) override { log.push_back("error: " + text); }

    std::vector<bool> answers;
    std::optional<Cost_Analysis_Options> options;
    int stop_after = 0;
    int disabled_passes = 0;
    std::vector<std::string> log;
};

std::set<std::string> folder_names(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.insert(name);
        }
    }
    closedir(dir);
    return names;
}

const std::string success = "info: The abc cost analysis was a success.  No errors reported.";
const std::string open_failed = "error: Unable to open the output file.";

class Cost_Analysis_Command_Test : public testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
        project->set_name("Plant");
    }

    // A serial flow A (time 2, cost 10) then B (time 3, cost 5): no warnings.
    Flow_Builder& serial_flow() {
        flow = std::make_unique<Flow_Builder>(*project, "Serial");
        flow->chain("A B");
        set_constant(*project, flow->at("A"), 2, 10);
        set_constant(*project, flow->at("B"), 3, 5);
        return *flow;
    }
    // A split whose branches rejoin in two fan-ins: the roll-up leaves a costing message, and
    // the fan-out has no matching fan-in.
    Flow_Builder& unreduced_flow() {
        flow = std::make_unique<Flow_Builder>(*project, "Rejoin");
        flow->chain("F1 B I1 I2");
        flow->chain("F1 C I1");
        flow->chain("F1 D I2");
        for (const char* name : {"B", "C", "D"}) {
            set_constant(*project, flow->at(name), 1, 1);
        }
        return *flow;
    }

    Cost_Analysis_Options files(bool view) const {
        Cost_Analysis_Options o;
        o.report_path = scratch.file("costs.txt");
        o.csv_path = scratch.file("costs.csv");
        o.view_results = view;
        return o;
    }

    double flow_sum(Qx3_Quantity q) { return record_of(flow->flow())->calculated(q)[1]; }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    std::unique_ptr<Flow_Builder> flow;
    Scratch_Dir scratch;
    Scripted_Host host;
};

TEST_F(Cost_Analysis_Command_Test, SuccessWritesBothFilesAndAveragesTheRuns) {
    serial_flow();
    host.options = files(false);
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"options", "job status", success}));
    EXPECT_EQ(host.disabled_passes, 12) << "ten random passes, a minimum and a maximum pass";
    const auto r = record_of(flow->flow());
    EXPECT_EQ(r->calculated(quantity_time), (Qx3_Process_Data::Results{5, 5, 5, 5, 5}));
    EXPECT_EQ(r->calculated(quantity_cost), (Qx3_Process_Data::Results{15, 15, 15, 15, 15}));
    const std::string text = read_file_bytes(scratch.file("costs.txt"));
    EXPECT_EQ(text.rfind("Kalvex Process-Based Cost Report:  ", 0), 0u) << text;
    EXPECT_NE(text.find("The result is based on 10 times of simulation.\n"), std::string::npos);
    EXPECT_NE(text.find("  Calc. Cost:  Simulation Min(15.000000);  Simulation Avg(15.000000)"),
              std::string::npos)
        << text;
    EXPECT_EQ(read_file_bytes(scratch.file("costs.csv")).rfind("Simulation times, 10\n\n", 0), 0u);
    EXPECT_EQ(folder_names(scratch.path()), (std::set<std::string>{"costs.csv", "costs.txt"}));
}

TEST_F(Cost_Analysis_Command_Test, OneRunIsNotDividedAndViewShowsTheResults) {
    serial_flow();
    Cost_Analysis_Options o;
    o.run_count = 1;
    host.options = o;
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"options", "job status", "results"}));
    EXPECT_EQ(flow_sum(quantity_time), 5);
    EXPECT_TRUE(folder_names(scratch.path()).empty());
}

TEST_F(Cost_Analysis_Command_Test, ReplacesAnExistingReportOnSuccess) {
    serial_flow();
    ASSERT_TRUE(write_file_bytes(scratch.file("costs.txt"), "old report\n"));
    Cost_Analysis_Options o;
    o.report_path = scratch.file("costs.txt");
    o.view_results = false;
    host.options = o;
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log.back(), success);
    EXPECT_NE(read_file_bytes(scratch.file("costs.txt")), "old report\n");
    EXPECT_EQ(folder_names(scratch.path()), (std::set<std::string>{"costs.txt"}));
}

// The report and the CSV file: a new one gets the mode of a plain create, a replaced one keeps
// its own; a failed write of either leaves both old files as they were.
TEST_F(Cost_Analysis_Command_Test, ReportFilesKeepModesAndOldFilesOnFailure) {
    serial_flow();
    ASSERT_TRUE(write_file_bytes(scratch.file("costs.csv"), "old csv\n"));
    ASSERT_EQ(::chmod(scratch.file("costs.csv").c_str(), 0600), 0);
    host.options = files(false);
    {
        const Scoped_Umask umask(027);
        perform_cost_analysis(flow->flow(), host);
    }
    EXPECT_EQ(host.log.back(), success);
    EXPECT_EQ(file_mode_of(scratch.file("costs.txt")), 0640);
    EXPECT_EQ(file_mode_of(scratch.file("costs.csv")), 0600);

    ASSERT_TRUE(write_file_bytes(scratch.file("costs.txt"), "old report\n"));
    ASSERT_TRUE(write_file_bytes(scratch.file("costs.csv"), "old csv\n"));
    host.log.clear();
    {
        const Full_Disk full(16);
        perform_cost_analysis(flow->flow(), host);
    }
    EXPECT_NE(host.log.back(), success);
    EXPECT_EQ(read_file_bytes(scratch.file("costs.txt")), "old report\n");
    EXPECT_EQ(read_file_bytes(scratch.file("costs.csv")), "old csv\n");
    EXPECT_EQ(folder_names(scratch.path()), (std::set<std::string>{"costs.csv", "costs.txt"}));
}

// Which questions come and what each answer does.
TEST_F(Cost_Analysis_Command_Test, WarningsAndTheirAnswers) {
    struct Case {
        const char* name;
        bool unpaired;
        bool with_goto;
        std::vector<bool> answers;
        std::vector<std::string> log;
    };
    const Case cases[] = {
        {"paired, no goto", false, false, {}, {"options"}},
        {"fan warning yes goes back", true, false, {true}, {"fan warning"}},
        {"fan warning no goes on", true, false, {false}, {"fan warning", "options"}},
        {"goto no ends", false, true, {false}, {"goto warning"}},
        {"goto yes goes on", false, true, {true}, {"goto warning", "options"}},
        {"both, no then yes",
         true,
         true,
         {false, true},
         {"fan warning", "goto warning", "options"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Flow_Builder b(*project, c.name);
        b.chain("A B");
        if (c.unpaired) {
            b.chain("B F1 C");
        }
        if (c.with_goto) {
            b.goto_referent("G");
        }
        Scripted_Host h;
        h.answers = c.answers;
        perform_cost_analysis(b.flow(), h); // options cancelled: nothing runs
        EXPECT_EQ(h.log, c.log);
    }
}

// The flow's own diagram without process uses is not checked; the diagrams below it are.
TEST_F(Cost_Analysis_Command_Test, TopDiagramWithoutUsesIsLeftOutOfTheChecks) {
    Flow_Builder top(*project, "Top");
    top.junction("F9", Qx3_Junction::fan_out);
    EXPECT_FALSE(has_unpaired_junctions(top.flow()));
    top.chain("A");
    EXPECT_TRUE(has_unpaired_junctions(top.flow()));

    Flow_Builder owner(*project, "Owner");
    owner.chain("U");
    Flow_Builder below(*project, "Below");
    below.chain("X F7 Y");
    below.flow().set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(owner.at("U")));
    EXPECT_TRUE(has_unpaired_junctions(owner.flow())) << "a diagram below is checked";
}

TEST_F(Cost_Analysis_Command_Test, CancelInOptionsChangesNothing) {
    serial_flow();
    edit_record(*project, flow->flow(),
                [](Qx3_Process_Data& r) { r.calculated(quantity_cost)[1] = 7; });
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"options"}));
    EXPECT_EQ(flow_sum(quantity_cost), 7);
}

TEST_F(Cost_Analysis_Command_Test, UnopenablePathStopsBeforeAnyRecordChanges) {
    for (const bool csv : {false, true}) {
        SCOPED_TRACE(csv ? "csv" : "report");
        serial_flow();
        edit_record(*project, flow->flow(),
                    [](Qx3_Process_Data& r) { r.calculated(quantity_cost)[1] = 7; });
        Cost_Analysis_Options o = files(false);
        (csv ? o.csv_path : o.report_path) = scratch.file("missing/costs.out");
        Scripted_Host h;
        h.options = o;
        perform_cost_analysis(flow->flow(), h);
        EXPECT_EQ(h.log, (std::vector<std::string>{"options", open_failed}));
        EXPECT_EQ(flow_sum(quantity_cost), 7);
        EXPECT_EQ(folder_names(scratch.path()), std::set<std::string>{}) << "nothing left";
    }
}

// A costing message stops the passes after the first: the messages are shown, no report is
// left and an existing file keeps its content; the records hold the finished partial results.
TEST_F(Cost_Analysis_Command_Test, CostingMessageKeepsExistingFiles) {
    unreduced_flow();
    ASSERT_TRUE(write_file_bytes(scratch.file("costs.txt"), "old report\n"));
    host.answers = {false};
    host.options = files(true);
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"fan warning", "options", "job status", "messages 1"}));
    EXPECT_EQ(host.disabled_passes, 1);
    EXPECT_EQ(read_file_bytes(scratch.file("costs.txt")), "old report\n");
    EXPECT_EQ(folder_names(scratch.path()), (std::set<std::string>{"costs.txt"}));
    const auto b = record_of(flow->at("B"));
    EXPECT_EQ(b->calculated(quantity_cost)[1], 0.1) << "one run's sum over ten runs";
}

// A decomposition the single random run did not pick keeps no simulated minimum.
TEST_F(Cost_Analysis_Command_Test, UnreachedProcessDropsItsSimulatedMinimum) {
    Flow_Builder top(*project, "Top");
    top.chain("A");
    auto& use = static_cast<Qx3_Uob_Use&>(top.at("A"));
    Flow_Builder cheap(*project, "Cheap");
    cheap.chain("X");
    cheap.flow().set_parent_uob_use(&use);
    Flow_Builder dear(*project, "Dear");
    dear.chain("Y");
    dear.flow().set_parent_uob_use(&use);
    set_constant(*project, cheap.at("X"), 2, 10);
    set_constant(*project, dear.at("Y"), 7, 20);
    ASSERT_EQ(run_cost_analysis(top.flow(), cost_output_none, 1, true, nullptr, nullptr, host), 0);
    const auto x = record_of(cheap.at("X"))->calculated(quantity_cost);
    const auto y = record_of(dear.at("Y"))->calculated(quantity_cost);
    const std::multiset<double> smallest{x[0], y[0]};
    EXPECT_TRUE(smallest == (std::multiset<double>{0, 10}) ||
                smallest == (std::multiset<double>{0, 20}))
        << x[0] << " " << y[0];
    EXPECT_EQ(x[3], 10) << "the minimum pass costs both";
    EXPECT_EQ(y[4], 20) << "the maximum pass costs both";
}

TEST_F(Cost_Analysis_Command_Test, StopDuringThePassesLeavesNoReport) {
    serial_flow();
    host.options = files(false);
    host.stop_after = 3;
    perform_cost_analysis(flow->flow(), host);
    EXPECT_EQ(host.log, (std::vector<std::string>{"options", "job status"}));
    EXPECT_TRUE(folder_names(scratch.path()).empty());
}

TEST_F(Cost_Analysis_Command_Test, OperationTextNumbersTheRuns) {
    serial_flow();
    struct Watching_Host : Scripted_Host {
        std::unique_ptr<Qx_Job_Status> open_job_status() override {
            auto status = std::make_unique<Fake_Job_Status>();
            watched = status.get();
            return status;
        }
        void set_window_enabled(bool enabled) override {
            if (!enabled) {
                operations.push_back(watched->operation);
            }
        }
        Fake_Job_Status* watched = nullptr;
        std::vector<std::string> operations;
    } watching;
    EXPECT_EQ(
        run_cost_analysis(flow->flow(), cost_output_none, 2, true, nullptr, nullptr, watching), 0);
    EXPECT_EQ(watching.operations, (std::vector<std::string>{"Analysis #1", "Analysis #2",
                                                             "Analysis #3", "Analysis #4"}));
}

// Python's csv module reads the file back: per data row its number of cells, its first cell
// and every cell of text (a number aside) that starts, blanks aside, with a formula sign; each
// item ends in a NUL byte.
constexpr const char* csv_cells_script = R"(import csv, sys
rows = list(csv.reader(open(sys.argv[1], newline='', encoding='latin-1')))
out = sys.stdout.buffer
for row in rows[4:]:
    out.write(('%d\0%s\0' % (len(row), row[0] if row else '')).encode('latin-1'))
    for cell in row:
        try:
            float(cell)
        except ValueError:
            if cell.lstrip(' ')[:1] in ('=', '+', '-', '@', '\t', '\r'):
                out.write(('formula\0%s\0' % cell).encode('latin-1'))
)";

// Process names that a spreadsheet would split into several cells or take for a formula go
// through the analysis into the CSV file: each heading is one cell holding the name (a formula
// sign first made text by a single quote), and no cell of text starts with a formula sign.
TEST_F(Cost_Analysis_Command_Test, CsvKeepsEachHeadingInOneCellThatIsNeverAFormula) {
    struct Row {
        const char* case_name;
        const char* process;
        const char* cell; // the heading cell's text before "  [", as the reader gives it
    };
    const Row rows[] = {
        {"quoted formula after a comma", "x,\"=cmd|' /C calc'!A0\",y",
         "x,\"=cmd|' /C calc'!A0\",y"},
        {"quoted sign after a comma", "x,\"@SUM(4)\"", "x,\"@SUM(4)\""},
        {"tab and sign after a comma", "x,\t=1+1", "x,\t=1+1"},
        {"leading tab", "\t=1+1", "'\t=1+1"},
        {"leading carriage return", "\r=2+2", "'\r=2+2"},
        {"formula holding commas", "=HYPERLINK(\"http://x\",\"y\")",
         "'=HYPERLINK(\"http://x\",\"y\")"},
        {"signs after commas", "-1, -2", "'-1, -2"},
        {"line break", "two\nlines", "two\nlines"},
        {"leading double quote", "\"hi\" there", "\"hi\" there"},
    };
    flow = std::make_unique<Flow_Builder>(*project, "Top, \"=1\"");
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        flow->use(rows[i].process);
        set_constant(*project, flow->at(rows[i].process), 1, 2);
        if (i > 0) {
            flow->link(rows[i - 1].process, rows[i].process);
        }
    }
    Cost_Analysis_Options o = files(false);
    o.report_path.clear();
    host.options = o;
    perform_cost_analysis(flow->flow(), host);
    ASSERT_EQ(host.log.back(), success);

    const std::string read_back = scratch.file("cells");
    ASSERT_EQ(run_child(KX_PYTHON3, {"-c", csv_cells_script, o.csv_path}, read_back), 0);
    std::vector<std::string> items;
    const std::string bytes = read_file_bytes(read_back);
    for (std::size_t at = 0, end = 0; (end = bytes.find('\0', at)) != std::string::npos;
         at = end + 1) {
        items.push_back(bytes.substr(at, end - at));
    }
    std::vector<std::string> headings;
    for (std::size_t i = 0; i + 1 < items.size(); i += 2) {
        if (items[i] == "formula") {
            ADD_FAILURE() << "a cell reads as a formula: " << items[i + 1];
            continue;
        }
        EXPECT_EQ(items[i], "35") << "cells in the row of " << items[i + 1];
        headings.push_back(items[i + 1]);
    }
    ASSERT_EQ(headings.size(), std::size(rows) + 1) << read_file_bytes(o.csv_path);
    EXPECT_EQ(headings.front(), "[Process Flow]  Top, \"=1\"");
    // The rows come in the outline's order; process i + 1 bears the name of row i.
    const std::set<std::string> read(headings.begin() + 1, headings.end());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::string heading =
            std::string(rows[i].cell) + "  [" + std::to_string(i + 1) + ".1]";
        EXPECT_EQ(read.count(heading), 1U) << rows[i].case_name << ": " << heading;
    }
}

} // namespace

// The by-type totals of a flow against its own totals, worked out by hand: every process is
// Primary and Value-Adding, so both classes hold exactly the flow's minimum and maximum cost.
TEST_F(Cost_Analysis_Command_Test, ByTypeTotalsMatchTheFlowsCosts) {
    struct Case {
        const char* name;
        std::vector<const char*> chains;
        double minimum_cost;
        double maximum_cost;
    };
    const Case cases[] = {
        // 5 + 8 + 12 in every pass.
        {"three in a row", {"A B C"}, 25, 25},
        // A, then B (8) or C (40), the cheaper in the minimum pass, the dearer in the maximum.
        {"a choice between two", {"A F1 B I1", "F1 C I1"}, 13, 45},
        // B decomposed into D (3) then E (5): 5 + 3 + 5 + 12, B's own figure left out.
        {"a decomposed middle", {"A B C"}, 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow = std::make_unique<Flow_Builder>(*project, c.name);
        for (const char* chain : c.chains) {
            flow->chain(chain);
        }
        if (c.chains.size() > 1) {
            junction_at(*flow, "F1").set_type(of_stored_code<Qx3_Junction_Type>(4));
            junction_at(*flow, "I1").set_type(of_stored_code<Qx3_Junction_Type>(4));
        }
        const std::pair<const char*, double> costs[] = {{"A", 5}, {"B", 8}, {"C", 12}};
        for (const auto& [name, cost] : costs) {
            const double use_cost = c.chains.size() > 1 && name == std::string("C") ? 40 : cost;
            set_constant(*project, flow->at(name), 1, use_cost);
            edit_record(*project, flow->at(name), [](Qx3_Process_Data& r) {
                r.set_activity_level(0);
                r.set_value_class(2);
            });
        }
        std::unique_ptr<Flow_Builder> inside;
        if (c.name == std::string("a decomposed middle")) {
            inside = std::make_unique<Flow_Builder>(*project, "Inside");
            inside->chain("D E");
            inside->flow().set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(flow->at("B")));
            for (const auto& [name, cost] : {std::pair<const char*, double>{"D", 3}, {"E", 5}}) {
                set_constant(*project, inside->at(name), 1, cost);
                edit_record(*project, inside->at(name), [](Qx3_Process_Data& r) {
                    r.set_activity_level(0);
                    r.set_value_class(2);
                });
            }
        }
        Cost_Analysis_Options o;
        o.run_count = 3;
        // A second analysis starts from nothing: its totals are the first one's.
        for (int analysis = 0; analysis < 2; ++analysis) {
            host.options = o;
            perform_cost_analysis(flow->flow(), host);
        }
        const auto r = record_of(flow->flow());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->calculated(quantity_cost)[3], c.minimum_cost);
        EXPECT_EQ(r->calculated(quantity_cost)[4], c.maximum_cost);
        for (const auto which :
             {Qx3_Process_Data::total_primary, Qx3_Process_Data::total_value_adding}) {
            SCOPED_TRACE(which);
            EXPECT_EQ(r->class_total(which)[0], c.minimum_cost);
            EXPECT_EQ(r->class_total(which)[1], c.maximum_cost);
        }
        EXPECT_EQ(r->class_total(Qx3_Process_Data::total_secondary)[0], 0);
        EXPECT_EQ(r->class_total(Qx3_Process_Data::total_secondary)[1], 0);
    }
}

// A choice with a branch that costs nothing: the minimum pass keeps the free branch (the cost
// falls to 0 by the zero flag), and the by-type minimums must fall with it instead of keeping
// the dearer branch's totals. Worked by hand: A 5, then B 40 or C 0, then D 8 and E 12, every
// process Primary and Value-Adding; minimum 5 + 0 + 8 + 12 = 25, maximum 5 + 40 + 8 + 12 = 65
// (an OR adds both branches, which costs the same here).
TEST_F(Cost_Analysis_Command_Test, ByTypeMinimumsFollowAFreeBranch) {
    struct Case {
        const char* name;
        int junction_type;
        bool free_branch_first; // C listed before B, so the free branch is met first
    };
    const Case cases[] = {
        {"exclusive choice", 4, false},
        {"exclusive choice, free branch first", 4, true},
        {"synchronous OR", 3, false},
        {"asynchronous OR", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flow = std::make_unique<Flow_Builder>(*project, c.name);
        if (c.free_branch_first) {
            flow->chain("A F1 C I1 D E");
            flow->chain("F1 B I1");
        } else {
            flow->chain("A F1 B I1 D E");
            flow->chain("F1 C I1");
        }
        for (const char* junction : {"F1", "I1"}) {
            junction_at(*flow, junction)
                .set_type(of_stored_code<Qx3_Junction_Type>(c.junction_type));
        }
        const std::pair<const char*, double> costs[] = {
            {"A", 5}, {"B", 40}, {"C", 0}, {"D", 8}, {"E", 12}};
        for (const auto& [name, cost] : costs) {
            set_constant(*project, flow->at(name), 1, cost);
            edit_record(*project, flow->at(name), [](Qx3_Process_Data& r) {
                r.set_activity_level(0);
                r.set_value_class(2);
            });
        }
        Cost_Analysis_Options o;
        o.run_count = 3;
        host.options = o;
        perform_cost_analysis(flow->flow(), host);
        const auto r = record_of(flow->flow());
        ASSERT_TRUE(r);
        EXPECT_EQ(r->calculated(quantity_cost)[3], 25);
        EXPECT_EQ(r->calculated(quantity_cost)[4], 65);
        for (const auto which :
             {Qx3_Process_Data::total_primary, Qx3_Process_Data::total_value_adding}) {
            SCOPED_TRACE(which);
            EXPECT_EQ(r->class_total(which)[0], 25);
            EXPECT_EQ(r->class_total(which)[1], 65);
        }
    }
}
