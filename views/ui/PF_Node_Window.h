#pragma once

#include "model/Qx_Ref.h"
#include "views/ui/UI_Node_Window.h"

#include <memory>
#include <string>

class Qx3_Diagram;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_UOB;
class Qx3_Uob_Use;
class TMenu;

// Commands of the process-flow node window beyond those of every node window.
namespace pf_node_cmd {
inline constexpr unsigned export_text = 238;
inline constexpr unsigned project_summary = 267;
inline constexpr unsigned help = 309;
inline constexpr unsigned toolbar_help = 317;
inline constexpr unsigned edit_attachment = 323;
inline constexpr unsigned open_scenario = 369;
inline constexpr unsigned object_matrix = 376;
inline constexpr unsigned analysis = 388;
inline constexpr unsigned analysis_reports = 393;
inline constexpr unsigned add_process = 401;
inline constexpr unsigned add_scenario = 452;
inline constexpr unsigned duplicate = 453;
inline constexpr unsigned add_decomposition = 454;
inline constexpr unsigned edit_elaboration = 459;
inline constexpr unsigned objects = 460;
inline constexpr unsigned simulation_info = 461;
inline constexpr unsigned add_processes = 472;
inline constexpr unsigned edit_purpose = 474;
inline constexpr unsigned edit_viewpoint = 475;
inline constexpr unsigned edit_context = 476;
inline constexpr unsigned convert_to_scenario = 477;
inline constexpr unsigned activity_cost = 485;
inline constexpr unsigned open_diagram = 486;
inline constexpr unsigned add_scenario_or_decomposition = 511;
inline constexpr unsigned expand_one = 514;
inline constexpr unsigned collapse_one = 515;
inline constexpr unsigned add_process_button = 516;
inline constexpr unsigned open_scenario_button = 526;
inline constexpr unsigned object_matrix_button = 529;
} // namespace pf_node_cmd

// The node window of the project's process flows: a root for every top-level flow, a flow's
// process uses below it and a use's decompositions below the use. It adds scenarios,
// processes and decompositions, duplicates, converts and deletes diagrams, opens them and
// edits their texts; dragging nodes onto others moves uses and re-parents flows (the nodes'
// business). Kind 52 in list mode, 53 as a vertical tree, 54 as a horizontal tree; the id is
// the project's. The simulation and cost editors and the cost analysis act on the current
// node.
class PF_Node_Window : public UI_Node_Window {
public:
    static constexpr int popup_menu = 1054;
    static constexpr int use_popup = 0;
    static constexpr int scenario_popup = 5;
    static constexpr int decomposition_popup = 6;
    static constexpr std::size_t title_limit = 256;
    static constexpr int name_limit = 256;

    PF_Node_Window(Qx3_Project& project, bool maximised, Qx_Main_Window& main_window,
                   int hold_count, int mode = list_mode);
    ~PF_Node_Window() override;

    bool Create() override;
    bool EvCommand(unsigned id, unsigned notify) override;
    void refresh_view() override;

    // The diagram of the current node: its own flow, or the flow a current process use stands
    // in; null without one. One reference for the caller.
    Qx_Ref<Qx3_Diagram> current_diagram() const;
    // Takes over process; an empty one makes a new process.
    void add_process(Qx3_Process_Flow& flow, Qx_Ref<Qx3_UOB>&& process);
    void add_scenario(const char* name);
    void add_decomposition(Qx3_Uob_Use& use, bool quick);
    void convert_to_scenario(Qx_Component& component) const;
    void open_current_diagram();
    Qx3_Project& project3() const { return project3_; }
    const char* class_name() const { return "PF_Node_Window"; }
    const std::string& caption() const { return caption_; }
    // The pop-up a right click on the node shows, prepared with its cost items and enablers:
    // 0 for a process use, 6 for a decomposition, 5 for a scenario; null for any other node.
    TMenu* popup_for(const Qx_Indented_Node& node);

protected:
    void init_view() override;
    std::unique_ptr<Qx_Indented_Node_List> make_node_list() override;
    std::unique_ptr<Node_Screen_Display> make_node_drawer() override;
    void duplicate_selected() override;
    void node_context_menu(Qx_Indented_Node& node, gdi::Point point) override;
    void update_title() override;
    bool delete_selected() override;

private:
    void register_pf_handlers();
    void register_pf_enablers();
    void register_cost_handlers();
    void add_process_command();
    void add_scenario_command();
    void add_decomposition_command();
    void edit_diagram_text(unsigned command);
    void export_text();
    bool prompt_for_names() const;

    // The project the base window holds untyped.
    Qx3_Project& project3_;
    std::unique_ptr<TMenu> popups_;
    std::string caption_;
};
