#pragma once

class OSTN_Win;

// Add Object State and Add Transition Arc of an OSTN window. It is part of the window and
// lives as long as it.
class OSTN_Win_Add_Commands {
public:
    explicit OSTN_Win_Add_Commands(OSTN_Win& window) : window_(window) {}
    OSTN_Win_Add_Commands(const OSTN_Win_Add_Commands&) = delete;
    OSTN_Win_Add_Commands& operator=(const OSTN_Win_Add_Commands&) = delete;

    void register_commands();
    // Quick: a named or default-named new state; otherwise the state pool's picker. A new use
    // becomes the only selection.
    void add_object_state();
    // The transition-arc dialog; the layout is made again only after it ends with OK.
    void add_transition_arc();

private:
    OSTN_Win& window_;
};
