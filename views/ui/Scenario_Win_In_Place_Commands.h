#pragma once

#include <cstdint>

class Scenario_Win;
enum class Qx3_Plug_Mode : std::int32_t;

// Show Decomp. In Place, Expand with Decomp. and Hide Decomp. of a scenario window's process
// pop-up. It is part of the window and lives as long as it.
class Scenario_Win_In_Place_Commands {
public:
    explicit Scenario_Win_In_Place_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_In_Place_Commands(const Scenario_Win_In_Place_Commands&) = delete;
    Scenario_Win_In_Place_Commands& operator=(const Scenario_Win_In_Place_Commands&) = delete;

    void register_commands();
    // The decomposition the user picks of the selected process use is shown in its place:
    // apart, or plugged in (the use expanded with it). Shown apart in presentation mode with
    // marked elements replaced, presentation mode is switched off.
    void show_decomposition_in_place(Qx3_Plug_Mode mode);
    // The decomposition the selected element lies in is no longer shown in place.
    void hide_decomposition();

private:
    Scenario_Win& window_;
};
