#pragma once

class Scenario_Win;

// Create Decomp and Move to Parent of a scenario window's selection pop-up: the selected
// elements move down into a new flow under a parent use chosen among the flow's other uses or
// made for the purpose, or up into the flow above. It is part of the window and lives as long
// as it.
class Scenario_Win_Decomp_Selection {
public:
    explicit Scenario_Win_Decomp_Selection(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Decomp_Selection(const Scenario_Win_Decomp_Selection&) = delete;
    Scenario_Win_Decomp_Selection& operator=(const Scenario_Win_Decomp_Selection&) = delete;

    void register_commands();
    // The selected elements go into a new decomposition of a use the dialog chose or made,
    // which then becomes the only selected element (none when the dialog was cancelled).
    void create_decomposition_from_selection();
    // The selected elements go into the flow above the shown one, both marked modified;
    // nothing at the root flow. The selection is cleared.
    void move_selection_to_parent();

private:
    Scenario_Win& window_;
};
