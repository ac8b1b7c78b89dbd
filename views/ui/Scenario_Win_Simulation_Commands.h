#pragma once

class Scenario_Win;

// The simulation and cost-analysis commands of a scenario window: Simulation Goals and
// Reports, Model Verification, Build Simulation Model, Perform Analysis and View Analysis
// Reports. It is part of the window and lives as long as it.
class Scenario_Win_Simulation_Commands {
public:
    explicit Scenario_Win_Simulation_Commands(Scenario_Win& window) : window_(window) {}
    Scenario_Win_Simulation_Commands(const Scenario_Win_Simulation_Commands&) = delete;
    Scenario_Win_Simulation_Commands& operator=(const Scenario_Win_Simulation_Commands&) = delete;

    void register_commands();
    // Build Simulation Model: the WITNESS export of the shown flow, under the root flow.
    void build_simulation_model();
    // Verifies the shown flow, or a flat copy of it with its expanded decompositions that is
    // deleted again afterwards; the window is disabled meanwhile.
    void verify_model();

private:
    Scenario_Win& window_;
};
