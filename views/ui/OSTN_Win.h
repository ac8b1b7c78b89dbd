#pragma once

#include "model/Qx_Ref.h"
#include "views/ui/Diagram3_Decomposition_Commands.h"
#include "views/ui/Diagram3_Win.h"
#include "views/ui/OSTN_Win_Add_Commands.h"

class Qx3_OSTN;
class Qx3_State_Use;

// Commands of the OSTN window.
namespace ostn_cmd {
inline constexpr unsigned open_decomp = decomposition_cmd::open;
inline constexpr unsigned create_decomp = decomposition_cmd::create;
inline constexpr unsigned delete_decomp = decomposition_cmd::remove;
inline constexpr unsigned add_state = 406;
inline constexpr unsigned add_arc = 407;
inline constexpr unsigned add_state_button = 518;
inline constexpr unsigned add_arc_button = 519;
inline constexpr unsigned open_decomp_button = decomposition_cmd::open_button;
} // namespace ostn_cmd

// The window of an object state transition network: kind 51, the OSTN's id, the OSTN router.
// Dropping an element above the diagram moves it to the parent OSTN; dropping it onto a state
// use moves it into the first decomposition of that use, one made when the use has none.
//
// Adding states and arcs, and the decomposition commands, are command groups of their own
// over the window, reached through their accessors.
class OSTN_Win : public Diagram3_Win {
public:
    static constexpr unsigned ostn_icon = 1456;

    OSTN_Win(Qx3_OSTN& ostn, bool maximised, Qx_Main_Window& main_window);
    ~OSTN_Win() override;

    // The shown OSTN; null once the window let go of its diagrams.
    Qx3_OSTN* ostn() const { return ostn_; }

    void move_element_to_parent(Qx_Component& element) override;
    void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) override;

    // --- the command groups
    Diagram3_Decomposition_Commands<Qx3_State_Use>& decomposition_commands() {
        return decomposition_commands_;
    }
    OSTN_Win_Add_Commands& add_commands() { return add_commands_; }

protected:
    void set_class_icon() override;
    void init_view() override;
    void shown_diagram_changed() override;

private:
    // The OSTN above the shown one, from the history; null at the root.
    Qx_Ref<Qx3_OSTN> parent_ostn();

    // The shown diagram as an OSTN; the base window holds the reference.
    Qx3_OSTN* ostn_;
    Diagram3_Decomposition_Commands<Qx3_State_Use> decomposition_commands_{*this};
    OSTN_Win_Add_Commands add_commands_{*this};
};
