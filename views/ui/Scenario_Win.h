#pragma once

#include "model/Qx_Ref.h"
#include "views/ui/Diagram3_Decomposition_Commands.h"
#include "views/ui/Diagram3_Win.h"
#include "views/ui/Scenario_Win_Add_Commands.h"
#include "views/ui/Scenario_Win_Decomp_Selection.h"
#include "views/ui/Scenario_Win_In_Place_Commands.h"
#include "views/ui/Scenario_Win_Junction_Insertion.h"
#include "views/ui/Scenario_Win_Lane_Commands.h"
#include "views/ui/Scenario_Win_Link_Commands.h"
#include "views/ui/Scenario_Win_Picture_Commands.h"
#include "views/ui/Scenario_Win_Simulation_Commands.h"

#include <string>

class Qx3_Process_Flow;
class Qx3_Uob_Use;

// Commands of the scenario window.
namespace scenario_cmd {
inline constexpr unsigned swim_lanes = 260;
inline constexpr unsigned matrix = 376;
inline constexpr unsigned open_decomp = decomposition_cmd::open;
inline constexpr unsigned create_decomp = decomposition_cmd::create;
inline constexpr unsigned delete_decomp = decomposition_cmd::remove;
inline constexpr unsigned add_process = 401;
inline constexpr unsigned add_junction = 402;
inline constexpr unsigned add_link = 404;
inline constexpr unsigned copy_selection = 496;
inline constexpr unsigned move_to_parent = 497;
inline constexpr unsigned decomp_from_selection = 498;
inline constexpr unsigned add_fan_out = 512;
inline constexpr unsigned add_fan_in = 513;
inline constexpr unsigned add_process_button = 516;
inline constexpr unsigned add_link_button = 517;
inline constexpr unsigned open_decomp_button = decomposition_cmd::open_button;
inline constexpr unsigned matrix_button = 529;
} // namespace scenario_cmd

// The window of a process flow (a scenario or a decomposition): kind 50, the diagram's id,
// the process-flow router. Dropping an element above the diagram moves it to the parent
// flow; dropping it onto a process use moves it into a decomposition of that use (one made
// when the use has none).
//
// Its commands are groups of their own over the window, reached through their accessors: the
// decompositions, adding processes and junctions, the junction a refused link gets,
// decompositions shown in place, the selection's decomposition and move to the parent, the
// swim lanes, Add Link, the selection's picture, and simulation and cost analysis.
class Scenario_Win : public Diagram3_Win {
public:
    static constexpr std::size_t number_prefix_limit = 50;

    Scenario_Win(Qx3_Process_Flow& flow, bool maximised, Qx_Main_Window& main_window);
    ~Scenario_Win() override;

    // The shown flow; null once the window let go of its diagrams.
    Qx3_Process_Flow* flow() const { return flow_; }
    // The root flow; null once the window let go of its diagrams.
    Qx3_Process_Flow* root_flow() const;
    // The flow above the shown one, from the history; null at the root flow.
    Qx_Ref<Qx3_Process_Flow> parent_flow();

    void move_element_to_parent(Qx_Component& element) override;
    void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) override;
    void update_number_prefix() override;
    void show_context_menu(gdi::Point point) override;
    // A refused link between two process uses gets a junction between them when the refusal
    // is about a second input or output; anything else shows the refusal.
    void link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code) override;

    const std::string& number_prefix() const { return number_prefix_; }
    const std::string& install_folder() const { return install_folder_; }

    // --- the command groups
    Diagram3_Decomposition_Commands<Qx3_Uob_Use>& decomposition_commands() {
        return decomposition_commands_;
    }
    Scenario_Win_Add_Commands& add_commands() { return add_commands_; }
    Scenario_Win_Junction_Insertion& junction_insertion() { return junction_insertion_; }
    Scenario_Win_In_Place_Commands& in_place_commands() { return in_place_commands_; }
    Scenario_Win_Decomp_Selection& decomp_selection() { return decomp_selection_; }
    Scenario_Win_Lane_Commands& swim_lane_commands() { return swim_lane_commands_; }
    Scenario_Win_Link_Commands& link_commands() { return link_commands_; }
    Scenario_Win_Picture_Commands& picture_commands() { return picture_commands_; }
    Scenario_Win_Simulation_Commands& simulation_commands() { return simulation_commands_; }

protected:
    void set_class_icon() override;
    void init_view() override;
    void shown_diagram_changed() override;

private:
    void register_commands();

    // The shown diagram as a flow; the base window holds the reference.
    Qx3_Process_Flow* flow_;
    std::string number_prefix_;
    std::string install_folder_;
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> decomposition_commands_{*this};
    Scenario_Win_Add_Commands add_commands_{*this};
    Scenario_Win_Junction_Insertion junction_insertion_{*this};
    Scenario_Win_In_Place_Commands in_place_commands_{*this};
    Scenario_Win_Decomp_Selection decomp_selection_{*this};
    Scenario_Win_Lane_Commands swim_lane_commands_{*this};
    Scenario_Win_Link_Commands link_commands_{*this};
    Scenario_Win_Picture_Commands picture_commands_{*this};
    Scenario_Win_Simulation_Commands simulation_commands_{*this};
};
