#pragma once

class Qx3_Uob_Use;
class Scenario_Win;
struct Junction_Choice;

// Add Process and Add Junction of a scenario window, from the menu, the keys and the toolbar's
// fan-in and fan-out buttons. It is part of the window and lives as long as it.
class Scenario_Win_Add_Commands {
public:
    explicit Scenario_Win_Add_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Add_Commands(const Scenario_Win_Add_Commands&) = delete;
    Scenario_Win_Add_Commands& operator=(const Scenario_Win_Add_Commands&) = delete;

    void register_commands();
    // Quick: a named or default-named new process, its use linked from the selection;
    // otherwise the process pool's picker.
    void add_process();
    // The junction dialog, once per junction made, or with quick detailing one junction of the
    // fan the toolbar button presets; command is the id that asked.
    void add_junction(unsigned command);

private:
    void select_new_process_use(Qx3_Uob_Use& use);
    bool make_junction(const Junction_Choice& choice);

    Scenario_Win& window_;
};
