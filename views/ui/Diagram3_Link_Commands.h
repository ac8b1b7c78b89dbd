#pragma once

#include <cstdint>

class Diagram3_Win;
class Qx3_Linkable;
class Qx_Component;

// The linking and moving of a diagram window: links made by clicks and by the other windows
// (message 0x4CD), the drops of the screen display and the keyboard moves of placed elements
// (in presentation mode, to the next free cell) and of branches (outside it). It is part of
// the window and lives as long as it.
class Diagram3_Link_Commands {
public:
    explicit Diagram3_Link_Commands(Diagram3_Win& window) : window_(window) {}
    Diagram3_Link_Commands(const Diagram3_Link_Commands&) = delete;
    Diagram3_Link_Commands& operator=(const Diagram3_Link_Commands&) = delete;

    // Puts the move commands and the link-with-selected message in the window's tables.
    void register_commands();

    // Elements on different diagram levels are told so; a refused link goes to the window's
    // link_refused.
    void link_elements(std::uint32_t origin_id, std::uint32_t target_id);
    // A new element linked from the single selected one: into the selected element's outgoing
    // link when it has one (not in an OSTN, not from a fan-out), else by a link of its own.
    void link_selected_to_new(Qx3_Linkable& element);
    // The selected element linked with id, in the direction a fan-in with an outgoing link
    // takes.
    void link_with_selected(std::uint32_t id);
    void move_element_to_cell(Qx3_Linkable& element, int row, int column);
    // The drops of the display.
    void insert_into_link(Qx_Component& element, Qx_Component& link);
    void unlink_element(Qx_Component& element);
    void attach_referent(Qx_Component& referent, Qx_Component& target);
    void detach_referent(Qx_Component& referent);
    void link_to_junction(Qx_Component& element, Qx_Component& junction);

private:
    void move_selected(unsigned command);
    void move_branch(int step);

    Diagram3_Win& window_;
};
