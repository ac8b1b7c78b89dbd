#pragma once

#include <memory>

class Diagram3_Win;
class UI3_Unattached_Dialog;

// The modeless list of a diagram window's unconnected elements: made at the window's first
// activation, shown with the active window while the option asks for it, refilled after every
// routing. Its buttons post 0x4C9 to 0x4CD, which the window's message table answers. It is
// part of the window and lives as long as it.
class Diagram3_Unconnected_Commands {
public:
    explicit Diagram3_Unconnected_Commands(Diagram3_Win& window);
    ~Diagram3_Unconnected_Commands();
    Diagram3_Unconnected_Commands(const Diagram3_Unconnected_Commands&) = delete;
    Diagram3_Unconnected_Commands& operator=(const Diagram3_Unconnected_Commands&) = delete;

    // Keys pressed in the list arrive as posted WM_KEYDOWN (see UI3_Unattached_Dialog).
    void register_messages();
    // Made at the window's first activation; null before.
    UI3_Unattached_Dialog* dialog() const { return dialog_.get(); }
    // Makes the list at the first call, filled from the window's routing.
    void make_list();
    void show_list(bool show);
    // The option and the toolbar button follow; the list shows or hides with them.
    void toggle();
    // After every routing: the routed elements go to the list.
    void refill();
    void drop_elements();

private:
    Diagram3_Win& window_;
    std::unique_ptr<UI3_Unattached_Dialog> dialog_;
};
