#include "simulation/ui/Sim_Report_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "tests/simulation/ui/Sim_Process_Fixture.h"
#include "tests/support/User_Locale.h"

namespace {

using namespace sim_process_test;

using R = Sim_Reports_Dialog;
using G = Sim_Graph_Dialog;
using Goals = Sim_Goals_Dialog;

constexpr const char* visit_graphs = "Please click the button [Detail Graphs] to finish.";
constexpr int entity_output_type = 3;
constexpr int process_time_type = 4;
constexpr int percent_yield_type = 5;
constexpr int utilization_type = 7;
constexpr int standard_goal_count = 36;

class Reports : public Process_Test {
protected:
    int run_reports() { return run_and_delete_dialog(std::make_unique<R>(*flow->flow, nullptr)); }
    std::unique_ptr<Sim_Model> model() { return read_model_sim_info(*flow->flow); }
    // The entity's object record with its measurements cleared.
    void clear_metrics(Qx3_Object& object) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        static_cast<Sim_Entity&>(*record).performance_metrics = 0;
        record->write_to_project(*project);
    }
    std::uint32_t entity_metrics(Qx3_Object& object) {
        std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
        return static_cast<Sim_Entity&>(*record).performance_metrics;
    }
};

// With no report checked Detail Graphs is greyed and OK closes at once; the empty report file
// name becomes the default one.
TEST_F(Reports, OkWithNoReportCheckedStoresTheDefaultFileName) {
    project->set_project_modified(false);
    driver.script(R::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(R::kFileNameId), "METRICS.DAT");
        EXPECT_FALSE(d.control(R::kGraphsId)->IsWindowEnabled());
        EXPECT_FALSE(d.control(R::kDetailCostId)->IsWindowEnabled());
        lay_out(d);
        grab(d, "dialog_527");
        p.click(R::kNotesId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_reports(), IDOK);
    EXPECT_TRUE(project->is_project_modified());
    EXPECT_EQ(model()->report_file_name, "METRICS.DAT");
    EXPECT_EQ(model()->add_notes, 1);
    EXPECT_EQ(model()->report_flags, 0U);
}

// A checked report asks for the graphs first; after the visit OK stores the flags.
TEST_F(Reports, CheckedReportWaitsForTheGraphs) {
    driver.script(R::kResourceId, [](Dialog_Player& p) {
        p.click(R::kUtilizationId);
        EXPECT_TRUE(p.dialog().control(R::kGraphsId)->IsWindowEnabled());
        EXPECT_TRUE(p.dialog().control(R::kDetailUtilizationId)->IsWindowEnabled());
        p.expect_message(visit_graphs, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(R::kGraphsId);
        p.click(IDOK);
    });
    driver.script(G::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    EXPECT_EQ(run_reports(), IDOK);
    EXPECT_EQ(model()->report_flags, Sim_Model::utilization_report);
}

// A process-time graph of one entity gives it the measurement and the model the capacity
// flag, which the reports dialog then shows; the graph bounds are stored as typed.
TEST_F(Reports, ProcessTimeGraphSetsTheEntityBitAndCapacity) {
    sim_test::Placed_Object& disk = place("Disk", entity_kind);
    place("Lathe", location_kind);
    clear_metrics(*disk.object);
    driver.script(R::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(checked(p.dialog(), R::kCapacityId));
        p.click(R::kUtilizationId);
        p.click(R::kGraphsId);
        EXPECT_TRUE(checked(p.dialog(), R::kCapacityId));
        EXPECT_TRUE(p.dialog().control(R::kDetailCapacityId)->IsWindowEnabled());
        p.click(IDOK);
    });
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetDlgItemText(G::min_ids[0]), "0");
        EXPECT_EQ(d.GetDlgItemText(G::max_ids[0]), "100");
        p.select(G::type_ids[0], process_time_type);
        EXPECT_EQ(lines_of(d, G::plot_ids[0]), (std::vector<std::string>{"Disk"}));
        p.select(G::plot_ids[0], 0);
        p.type(G::min_ids[0], "12.5");
        p.type(G::max_ids[0], "x");
        p.select(G::type_ids[1], utilization_type);
        lay_out(d);
        grab(d, "dialog_550");
        p.click(IDOK);
    });
    EXPECT_EQ(run_reports(), IDOK);
    EXPECT_EQ(entity_metrics(*disk.object), 2U);
    const std::unique_ptr<Sim_Model> stored = model();
    EXPECT_EQ(stored->report_flags, Sim_Model::capacity_report | Sim_Model::utilization_report);
    EXPECT_EQ(stored->graph_at(1).mode, process_time_type);
    EXPECT_EQ(stored->graph_at(1).destinations.item_at(0), disk.object->id());
    EXPECT_FLOAT_EQ(stored->graph_at(1).min_value, 12.5f);
    EXPECT_FLOAT_EQ(stored->graph_at(1).max_value, 0.0f);
    // A type without an object chosen is stored as no graph.
    EXPECT_EQ(stored->graph_at(2).mode, 0);
}

// Of four objects chosen, the first three in line order are kept; switching between entity
// types keeps the plot list and its selection, switching to a location type refills it.
TEST_F(Reports, GraphsKeepThreeObjectsAndFollowTheTypeKind) {
    std::vector<std::uint32_t> ids;
    for (const char* name : {"Ant", "Bee", "Cat", "Dog"}) {
        ids.push_back(place(name, entity_kind).object->id());
    }
    place("Lathe", location_kind);
    Sim_Model model(flow->flow->id());
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        p.select(G::type_ids[0], entity_output_type);
        p.select(G::plot_ids[0], 1);
        p.select(G::type_ids[0], percent_yield_type);
        EXPECT_EQ(d.list_box(G::plot_ids[0])->GetSelIndexes(), (std::vector<int>{1}));
        p.select(G::type_ids[0], utilization_type);
        EXPECT_EQ(lines_of(d, G::plot_ids[0]), (std::vector<std::string>{"Lathe"}));
        EXPECT_EQ(d.list_box(G::plot_ids[0])->GetSelCount(), 0);
        p.select(G::type_ids[0], entity_output_type);
        for (int line = 0; line < 4; ++line) {
            p.select(G::plot_ids[0], line);
        }
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<G>(*flow->flow, model, nullptr)), IDOK);
    const Sim_Graph& graph = model.graph_at(1);
    EXPECT_EQ(graph.destinations.used(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(graph.destinations.item_at(i), ids[static_cast<std::size_t>(i)]);
    }
}

// Under a user's locale with a decimal comma a graph's bounds are shown and typed with a point
// and stored as typed.
TEST_F(Reports, GraphBoundsAreShownAndTypedAlikeUnderEveryLocale) {
    place("Disk", entity_kind);
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        SCOPED_TRACE(name);
        Sim_Model model(flow->flow->id());
        model.graph_at(1).min_value = 0.5f;
        driver.script(G::kResourceId, [](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetDlgItemText(G::min_ids[0]), "0.5");
            p.select(G::type_ids[0], process_time_type);
            p.select(G::plot_ids[0], 0);
            p.type(G::min_ids[0], "2.5");
            p.type(G::max_ids[0], "0.75");
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<G>(*flow->flow, model, nullptr)), IDOK);
        EXPECT_EQ(model.graph_at(1).min_value, 2.5f);
        EXPECT_EQ(model.graph_at(1).max_value, 0.75f);
    }
}

class Goal_Dialog : public Reports {
protected:
    int run_goals(Qx_Component& component) {
        return run_and_delete_dialog(std::make_unique<Goals>(component, nullptr));
    }
};

// A selected goal under each header adds that header's report flag, and only that one.
TEST_F(Goal_Dialog, SelectedGoalAddsItsHeadersFlag) {
    struct Case {
        const char* name;
        int line;
        std::uint32_t flag;
    };
    const Case cases[] = {
        {"cost", 1, Sim_Model::cost_report},
        {"capacity", 14, Sim_Model::capacity_report},
        {"utilization", 22, Sim_Model::utilization_report},
        {"inventory", 31, 0},
        {"a cost header alone", 0, Sim_Model::cost_report},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Branch_Flow& f = make_flow(fan_out, xor_type, {c.name});
        driver.script(Goals::kResourceId, [&c](Dialog_Player& p) {
            const std::vector<std::string> lines = lines_of(p.dialog(), Goals::kListId);
            EXPECT_EQ(lines.size(), static_cast<std::size_t>(standard_goal_count));
            EXPECT_EQ(p.dialog().list_box(Goals::kListId)->GetSelCount(), 0);
            p.select(Goals::kListId, c.line);
            p.click(IDOK);
        });
        EXPECT_EQ(run_goals(*f.flow), IDOK);
        EXPECT_EQ(read_model_sim_info(*f.flow)->report_flags, c.flag);
        const auto goals = read_component_goals(*f.flow);
        ASSERT_EQ(goals->count(), standard_goal_count);
        EXPECT_EQ(goals->item_at(c.line)->selected, 1);
    }
}

// Add takes the edit's text as a selected goal, also by Enter in the edit; an empty text is
// refused. A typed but not added text is offered on OK.
TEST_F(Goal_Dialog, AddByButtonAndEnter) {
    driver.script(Goals::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(Goals::kAddId);
        p.focus(Goals::kGoalId);
        p.type(Goals::kGoalId, "Is the oven big enough?");
        p.press_enter();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(lines_of(d, Goals::kListId).back(), "Is the oven big enough?");
        EXPECT_TRUE(d.list_box(Goals::kListId)->GetSel(standard_goal_count));
        p.type(Goals::kGoalId, "Who pays?");
        p.expect_message("Create goal shown in 'Question/Goal' field?", IDCANCEL);
        p.click(IDOK);
        EXPECT_FALSE(d.IsEnded());
        p.expect_message("Create goal shown in 'Question/Goal' field?", IDYES);
        lay_out(d);
        grab(d, "dialog_526");
        p.click(IDOK);
    });
    EXPECT_EQ(run_goals(*flow->flow), IDOK);
    const auto goals = read_component_goals(*flow->flow);
    ASSERT_EQ(goals->count(), standard_goal_count + 2);
    EXPECT_EQ(goals->item_at(standard_goal_count)->text, "Is the oven big enough?");
    EXPECT_EQ(goals->item_at(standard_goal_count + 1)->selected, 1);
    // Added under "User-Defined": no report flag.
    EXPECT_EQ(read_model_sim_info(*flow->flow)->report_flags, 0U);
}

// Remove Unused with nothing selected empties the list; the next opening offers the standard
// goals again. OK without a change writes nothing.
TEST_F(Goal_Dialog, RemoveUnusedEmptiesAndStandardGoalsReturn) {
    project->set_project_modified(false);
    driver.script(Goals::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(run_goals(*flow->flow), IDCANCEL);
    EXPECT_EQ(sim_test::stored_text(*flow->flow), "<none>");

    driver.script(Goals::kResourceId, [](Dialog_Player& p) {
        p.click(Goals::kRemoveUnusedId);
        EXPECT_TRUE(lines_of(p.dialog(), Goals::kListId).empty());
        p.click(IDOK);
    });
    EXPECT_EQ(run_goals(*flow->flow), IDOK);
    EXPECT_EQ(read_component_goals(*flow->flow)->count(), 0);

    driver.script(Goals::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), Goals::kListId).size(),
                  static_cast<std::size_t>(standard_goal_count));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_goals(*flow->flow), IDCANCEL);
}

TEST(Goal_Headers, CategoryByTheHeadersFirstWord) {
    EXPECT_EQ(Goals::header_category("\t\t\tCost"), 2);
    EXPECT_EQ(Goals::header_category("\t\t\tcapacity / Throughput"), 4);
    EXPECT_EQ(Goals::header_category("\t UTILIZATION"), 1);
    EXPECT_EQ(Goals::header_category("\t\t\tInventory/Lateness"), 0);
    EXPECT_EQ(Goals::header_category("Cost of it all"), -1);
}

} // namespace
