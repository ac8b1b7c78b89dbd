#pragma once

class Scenario_Win;

// The swim-lane editors of a scenario window (horizontal 390, vertical 394) and its toolbar's
// swim-lane toggle, beside the lane commands of its pop-ups. It is part of the window and
// lives as long as it.
class Scenario_Win_Lane_Commands {
public:
    explicit Scenario_Win_Lane_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Lane_Commands(const Scenario_Win_Lane_Commands&) = delete;
    Scenario_Win_Lane_Commands& operator=(const Scenario_Win_Lane_Commands&) = delete;

    // The editors and the window's lane pop-up commands.
    void register_commands();
    // The lane editor of one orientation on the shown flow; the window routes again after a
    // Done that wrote the lanes.
    void edit_swim_lanes(bool vertical);
    // Flips the option that shows the lanes; the toolbar button follows it.
    void toggle_swim_lanes();

private:
    Scenario_Win& window_;
};
