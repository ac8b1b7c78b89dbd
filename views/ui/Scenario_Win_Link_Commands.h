#pragma once

class Scenario_Win;

// Add Link of a scenario window, and its Create Decomposition, which without a selected
// process use runs the diagram-creation dialog over the flow's process uses. It is part of
// the window and lives as long as it.
class Scenario_Win_Link_Commands {
public:
    explicit Scenario_Win_Link_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Link_Commands(const Scenario_Win_Link_Commands&) = delete;
    Scenario_Win_Link_Commands& operator=(const Scenario_Win_Link_Commands&) = delete;

    void register_commands();
    // The link dialog on the shown flow; the layout is made again however it ended.
    void add_link();
    // The diagram-creation dialog over the flow's process uses; a new decomposition is shown.
    void create_decomposition_from_dialog();

private:
    Scenario_Win& window_;
};
