#pragma once

#include "views/ui/Diagram3_Win.h"

#include <string>

class Qx3_Process_Flow;
class Qx3_Uob_Use;

// The window of a process flow (a scenario or a decomposition): kind 50, the diagram's id,
// the process-flow router. Dropping an element above the diagram moves it to the parent
// flow; dropping it onto a process use moves it into a decomposition of that use (one made
// when the use has none).
class Scenario_Win : public Diagram3_Win {
public:
    static constexpr std::size_t number_prefix_limit = 50;

    Scenario_Win(Qx3_Diagram& diagram, bool maximised, Qx_Main_Window& main_window);
    ~Scenario_Win() override;

    void move_element_to_parent(Qx_Component& element) override;
    void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) override;
    void update_number_prefix() override;
    // A decomposition of use: unnamed at once with quick set and names not asked for, else
    // named by the user (Cancel makes none); null when none was made. One reference.
    Qx3_Process_Flow* create_decomposition(Qx3_Uob_Use& use, bool quick);
    // Build Simulation Model: the WITNESS export of the shown flow, under the root flow.
    void build_simulation_model();

    const std::string& number_prefix() const { return number_prefix_; }
    const std::string& install_folder() const { return install_folder_; }

protected:
    void set_class_icon() override;
    void init_view() override;

private:
    // The flow above the shown one, from the history; null at the root flow.
    Qx3_Process_Flow* parent_flow();

    std::string number_prefix_;
    std::string install_folder_;
};
