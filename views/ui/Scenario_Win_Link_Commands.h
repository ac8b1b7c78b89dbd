#pragma once

class Scenario_Win;

// Add Link of a scenario window. It is part of the window and lives as long as it.
class Scenario_Win_Link_Commands {
public:
    explicit Scenario_Win_Link_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Link_Commands(const Scenario_Win_Link_Commands&) = delete;
    Scenario_Win_Link_Commands& operator=(const Scenario_Win_Link_Commands&) = delete;

    void register_commands();
    // The link dialog on the shown flow; the layout is made again however it ended.
    void add_link();

private:
    Scenario_Win& window_;
};
