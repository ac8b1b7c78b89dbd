#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Report_Dialogs_Ids.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Goal_Struct.h"
#include "simulation/records/Sim_Model.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Qx3_Process_Flow;
class Qx_Component;

// What a simulation run is to report: the reports and their graphs of a diagram, and the
// questions the run is to answer.

// "Simulation Report Generation" (dialog 527): the diagram's report flags, report file and
// whether descriptions go into the model, with the detailing and graphs dialogs. OK writes the
// model; while a report is checked it first asks for a visit to Detail Graphs (with no report
// checked that button is greyed, so the visit cannot be asked for).
class Sim_Reports_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_reports_ids::kResourceId;
    static constexpr int kCostId = sim_reports_ids::kCostId;
    static constexpr int kUtilizationId = sim_reports_ids::kUtilizationId;
    static constexpr int kCapacityId = sim_reports_ids::kCapacityId;
    static constexpr int kDetailCostId = sim_reports_ids::kDetailCostId;
    static constexpr int kDetailUtilizationId = sim_reports_ids::kDetailUtilizationId;
    static constexpr int kDetailCapacityId = sim_reports_ids::kDetailCapacityId;
    static constexpr int kFileNameId = sim_reports_ids::kFileNameId;
    static constexpr int kGraphsId = sim_reports_ids::kGraphsId;
    static constexpr int kNotesId = sim_reports_ids::kNotesId;
    static constexpr unsigned kHelpContext = 2220;
    static constexpr int file_name_limit = 256;
    static constexpr std::size_t file_name_read = 255;

    Sim_Reports_Dialog(Qx3_Process_Flow& flow, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    struct Report_Box {
        int box_id;
        int detail_id;
        std::uint32_t flag;
    };
    static const std::array<Report_Box, 3>& report_boxes();
    bool any_report_checked() const;
    void refresh_report_boxes();
    void report_clicked(const Report_Box& box);
    void detail_graphs();

    Qx3_Process_Flow& flow_;
    std::unique_ptr<Sim_Model> model_;
    bool graphs_visited_ = false;
};

// "Simulation Graphs" (dialog 550): three graphs, each a type, up to three objects of the
// diagram it plots and its bounds. OK gives each chosen object the measurement its graph needs
// and the model the report flag, then writes the objects and the model. The model is the
// caller's.
class Sim_Graph_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_graph_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2228;
    static constexpr int bound_limit = 15;
    static constexpr int max_plotted = 3;
    // Graph n (0 to 2): type list, plot list, Min and Max edits.
    static constexpr std::array<int, 3> type_ids = {552, 554, 556};
    static constexpr std::array<int, 3> plot_ids = {553, 555, 557};
    static constexpr std::array<int, 3> min_ids = {560, 562, 564};
    static constexpr std::array<int, 3> max_ids = {561, 563, 565};

    // What a plot list offers.
    enum Plot_Kind : std::uint32_t { plots_nothing = 0, plots_entities = 1, plots_locations = 2 };

    Sim_Graph_Dialog(Qx3_Process_Flow& flow, Sim_Model& model, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

    static Plot_Kind kind_of_type(std::int32_t type);

private:
    void fill_plot_list(int graph, std::int32_t type);
    void select_destinations(int graph, const Sim_Graph& data);
    void apply_to_object(std::int32_t type, std::uint32_t object_id);
    Sim_Object* offered(int graph, int line) const;

    Qx3_Process_Flow& flow_;
    Sim_Model& model_;
    W_TList<Sim_Dedicated> locations_{true};
    W_TList<Sim_Entity> entities_{true};
    std::array<Plot_Kind, 3> kinds_ = {plots_nothing, plots_nothing, plots_nothing};
};

// "Simulation Questions and Goals" (dialog 526): the component's goals, the standard ones when
// it has none. OK stores them after a change and adds to the component's report flags the
// category of every selected goal.
class Sim_Goals_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_goals_ids::kResourceId;
    static constexpr int kListId = sim_goals_ids::kListId;
    static constexpr int kGoalId = sim_goals_ids::kGoalId;
    static constexpr int kAddId = sim_goals_ids::kAddId;
    static constexpr int kRemoveUnusedId = sim_goals_ids::kRemoveUnusedId;
    static constexpr unsigned kHelpContext = 2221;
    static constexpr int goal_limit = 120;
    static constexpr unsigned first_standard_goal = 5252;
    static constexpr unsigned last_standard_goal = 5287;

    Sim_Goals_Dialog(Qx_Component& component, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

    // The report flag of a category header (a text beginning with a tab), found by its first
    // word: Cost 2, Capacity 4, Utilization 1, else 0; -1 for a text that is no header.
    static int header_category(const std::string& text);

private:
    void add_goal();
    LRESULT enter_key();
    void remove_unused();
    void add_category_flags();

    int changes_ = 0;
    Qx_Component& component_;
    std::unique_ptr<W_TList<Sim_Goal_Struct>> goals_;
};
