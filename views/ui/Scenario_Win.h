#pragma once

#include "model/Qx_Ref.h"
#include "views/ui/Diagram3_Win.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Qx3_Junction;
class Qx3_Process_Flow;
class Qx3_UOB;
class Qx3_Uob_Use;
struct Junction_Choice;
enum class Qx3_Plug_Mode : std::int32_t;

// Commands of the scenario window.
namespace scenario_cmd {
inline constexpr unsigned swim_lanes = 260;
inline constexpr unsigned matrix = 376;
inline constexpr unsigned open_decomp = 379;
inline constexpr unsigned create_decomp = 380;
inline constexpr unsigned delete_decomp = 381;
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
inline constexpr unsigned open_decomp_button = 525;
inline constexpr unsigned matrix_button = 529;
} // namespace scenario_cmd

// The window of a process flow (a scenario or a decomposition): kind 50, the diagram's id,
// the process-flow router. Dropping an element above the diagram moves it to the parent
// flow; dropping it onto a process use moves it into a decomposition of that use (one made
// when the use has none).
class Scenario_Win : public Diagram3_Win {
public:
    static constexpr std::size_t number_prefix_limit = 50;

    Scenario_Win(Qx3_Process_Flow& flow, bool maximised, Qx_Main_Window& main_window);
    ~Scenario_Win() override;

    // The shown flow; null once the window let go of its diagrams.
    Qx3_Process_Flow* flow() const { return flow_; }

    void move_element_to_parent(Qx_Component& element) override;
    void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) override;
    void update_number_prefix() override;
    void show_context_menu(gdi::Point point) override;
    // A refused link between two process uses gets a junction between them when the refusal
    // is about a second input or output; anything else shows the refusal.
    void link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code) override;

    // --- commands (Scenario_Win_Commands.cpp)
    void add_process();
    void add_junction(unsigned command);
    void create_decomposition_command();
    void open_decomposition();
    void delete_decomposition();
    // Mode 0 shows the decomposition in place, 1 expands the use with it.
    void show_decomposition_in_place(Qx3_Plug_Mode mode);
    void hide_decomposition();
    void move_selection_to_parent();
    void toggle_swim_lanes();
    // Tests: the step-th link (1 to 3) a junction insertion makes is refused with code, once.
    static void inject_link_refusal(int step, int code);
    // A decomposition of use: unnamed at once with quick set and names not asked for, else
    // named by the user (Cancel makes none); null when none was made. One reference.
    Qx_Ref<Qx3_Process_Flow> create_decomposition(Qx3_Uob_Use& use, bool quick);
    // Build Simulation Model: the WITNESS export of the shown flow, under the root flow.
    void build_simulation_model();

    const std::string& number_prefix() const { return number_prefix_; }
    const std::string& install_folder() const { return install_folder_; }

protected:
    void set_class_icon() override;
    void init_view() override;
    void shown_diagram_changed() override;

private:
    void register_commands();
    void verify_model();
    // The root flow; null once the window let go of its diagrams.
    Qx3_Process_Flow* root_flow() const;
    // The single selected element when it is a process use.
    Qx_Ref<Qx3_Uob_Use> selected_use();
    void select_new_process_use(Qx3_Uob_Use& use);
    bool make_junction(const Junction_Choice& choice);
    void insert_junction(Qx3_Linkable& origin, Qx3_Linkable& target, bool fan_out);
    bool any_decomposition() const;

    // The flow above the shown one, from the history; null at the root flow.
    Qx_Ref<Qx3_Process_Flow> parent_flow();

    // The shown diagram as a flow; the base window holds the reference.
    Qx3_Process_Flow* flow_;
    std::string number_prefix_;
    std::string install_folder_;

    // --- decomposition from the selection (Scenario_Win_Decomp_Selection.cpp)
    void register_decomp_selection_commands();
    // The selected elements go into a new decomposition of a use the dialog chose or made,
    // which then becomes the only selected element (none when the dialog was cancelled).
    void create_decomposition_from_selection();

    // --- the swim-lane editors 390 and 394 and the lane commands (Scenario_Win_Lanes.cpp)
public:
    // The lane editor of one orientation on the shown flow; the window routes again after a
    // Done that wrote the lanes.
    void edit_swim_lanes(bool vertical);

private:
    void register_lane_commands();

    // --- Add Link and the diagram-creation dialog (Scenario_Win_Links.cpp)
public:
    // The link dialog on the shown flow; the layout is made again however it ended.
    void add_link();
    // Create Decomposition without a selected process use: the diagram-creation dialog over
    // the flow's process uses; a new decomposition is shown.
    void create_decomposition_from_dialog();

private:
    void register_link_commands();

    // --- the picture of the selection (Scenario_Win_Pictures.cpp)
public:
    // Copy to ClipBoard of the selection pop-up: after Clipboard Options, the selected
    // elements are copied into a temporary flow, which a second window in presentation mode
    // puts on the clipboard. The window is destroyed before the flow is deleted; the numbering
    // counters and the project's modified mark end as they were.
    void copy_selection_to_clipboard();
    // Copies the selected process uses, junctions and referents of this window, with the
    // selected links between them, into flow at the grid positions they hold here (shifted
    // so the smallest row and column are 0). Answers the copies' ids by source id.
    std::map<std::uint32_t, std::uint32_t> copy_selection_into(Qx3_Process_Flow& flow);

private:
    void register_picture_commands();
    // Row and column of each selected element (-1 for none), in selection order.
    void selection_grid_positions(std::vector<int>& rows, std::vector<int>& columns);
};
