/*
 * Checks the text form of a model record by feeding it block text and by comparing what it writes
 * with a stored fixture or with expected fragments. Two small helpers bring a graph's state into a
 * form that can be compared, and the tests then cover the report flags, the numbered graphs and
 * the widget keys a model leaves alone. Every test builds its own models, so no state passes from
 * one to the next.
 */
#include "simulation/records/Sim_Model.h"

#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using sim_test::fixture;
using sim_test::read_into;
using sim_test::text_of;

// Keeps list order, so a comparison also catches destinations that were stored in the wrong
// sequence.
std::vector<std::uint32_t> ids_of(const Sim_Graph& graph) {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < graph.destinations.used(); ++i) {
        ids.push_back(graph.destinations.item_at(i));
    }
    return ids;
}

void expect_default_graph(const Sim_Graph& graph) {
    EXPECT_EQ(graph.mode, 0);
    EXPECT_EQ(graph.min_value, 0.0f);
    EXPECT_EQ(graph.max_value, 100.0f);
    EXPECT_EQ(graph.destinations.used(), 0);
}

TEST(Sim_Model, FreshModelWritesTheGoldenTextAndReadsItBackUnchanged) {
    Sim_Model model(7);
    const std::string golden = fixture("fresh_model.txt");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(text_of(model), golden);

    Sim_Model again(7);
    read_into(again, golden);
    EXPECT_EQ(text_of(again), golden);
}

TEST(Sim_Model, ReportFlagsAreClearedBeforeReading) {
    Sim_Model model(1);
    // Two other flags are set first. The text names only Cost, so a reader that just added bits
    // would end with three flags instead of one.
    model.report_flags = Sim_Model::utilization_report | Sim_Model::capacity_report;
    read_into(model, "Sim_Model\nCost:  yes\nEnd Sim_Model\n");
    EXPECT_EQ(model.report_flags, Sim_Model::cost_report);
}

TEST(Sim_Model, GraphLinesGoToTheNumberedGraphAndFallBackToTheFirst) {
    Sim_Model model(1);
    // Graph 5 does not exist as a separate graph, so its Mode 3 lands in graph 1. The later block
    // numbered 0 does not replace that 3 with its 9, and "Dest:  0" adds no id, leaving 11 and 12.
    read_into(model, "Sim_Model\nGraph:  2\nMode:  7\nMax:  50\nDest:  11\nDest:  0\nDest:  12\n"
                     "End  Graph:  2\nGraph:  5\nMode:  3\nEnd  Graph:  5\nGraph:  0\nMode:  9\n"
                     "End  Graph:  0\nEnd Sim_Model\n");
    EXPECT_EQ(model.graph_at(2).mode, 7);
    EXPECT_EQ(model.graph_at(2).max_value, 50.0f);
    EXPECT_EQ(ids_of(model.graph_at(2)), (std::vector<std::uint32_t>{11, 12}));
    EXPECT_EQ(model.graph_at(1).mode, 3);
    expect_default_graph(model.graph_at(3));
    // Compares addresses, since equal contents would not show that an index below the range gives
    // the first graph itself.
    EXPECT_EQ(&model.graph_at(-4), &model.graph_at(1));
}

TEST(Sim_Model, NonDefaultValuesRoundTrip) {
    Sim_Model model(3);
    model.report_flags = Sim_Model::cost_report | Sim_Model::capacity_report;
    model.add_notes = 1;
    model.report_file_name = "RUN 4.DAT";
    model.graph_at(3).mode = 10;
    model.graph_at(3).min_value = 0.5f;
    model.graph_at(3).max_value = 1.0f / 3.0f;
    // The last id is above 2147483647, so it survives only if ids are written and read as unsigned
    // 32-bit numbers.
    for (std::uint32_t id : {4u, 5u, 6u, 4000000000u}) {
        (void)model.graph_at(3).destinations.add(id);
    }
    const std::string text = text_of(model);
    EXPECT_NE(text.find("Cost:  Yes\nUtilization:  No\nCapacity:  Yes\n"), std::string::npos);
    EXPECT_NE(text.find("Graph:  3\nMode:  10\nMin:  0.5\nMax:  0.333333\nDest:  4\nDest:  5\n"
                        "Dest:  6\nDest:  4000000000\nEnd  Graph:  3\n"),
              std::string::npos);

    Sim_Model back(3);
    read_into(back, text);
    EXPECT_EQ(back.report_flags, model.report_flags);
    EXPECT_EQ(back.add_notes, 1);
    EXPECT_EQ(back.report_file_name, "RUN 4.DAT");
    EXPECT_EQ(ids_of(back.graph_at(3)), (std::vector<std::uint32_t>{4, 5, 6, 4000000000u}));
    // One third is written as 0.333333, so the value read back is not the original float. The
    // texts still match because the rounded value prints the same way again.
    EXPECT_EQ(text_of(back), text);
}

TEST(Sim_Model, AliasAndIconAreNeitherReadNorWritten) {
    Sim_Model model(1);
    model.report_file_name = "OLD.DAT";
    // The key without a value empties the report file name instead of leaving OLD.DAT in place.
    read_into(model, "Sim_Widget\nAlias:  Flow\nIcon:  9\nEnd Sim_Widget\nSim_Model\n"
                     "Performance-Metrics:\nEnd Sim_Model\n");
    EXPECT_EQ(model.alias(), "");
    EXPECT_EQ(model.icon(), 1);
    EXPECT_EQ(model.report_file_name, "");
    const std::string text = text_of(model);
    EXPECT_EQ(text.find("Alias"), std::string::npos);
    EXPECT_EQ(text.find("Icon"), std::string::npos);
}

} // namespace
