#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <memory>

class Diagram3_Win;
class Qx_Component;
class TMenu;

// The pop-up menus of a diagram window: the pop-up of menu 1054 for the class of the element
// under a right click (its dynamic items, checks and grayed commands prepared each time), the
// selection pop-up and the swim-lane pop-ups; points in client coordinates. The chosen command
// is posted, so it arrives after the right click's handler has returned. It is part of the
// window and lives as long as it.
class Diagram3_Popup_Commands {
public:
    explicit Diagram3_Popup_Commands(Diagram3_Win& window);
    ~Diagram3_Popup_Commands();
    Diagram3_Popup_Commands(const Diagram3_Popup_Commands&) = delete;
    Diagram3_Popup_Commands& operator=(const Diagram3_Popup_Commands&) = delete;

    // The right click with the focus: the element's pop-up with the element selected, else the
    // pop-up of the lane under the point.
    void show_context_menu(gdi::Point point);
    void show_element_menu(Qx_Component& element, gdi::Point point);
    void show_selection_menu(gdi::Point point);
    void show_lane_menu(gdi::Point point);
    // Prepares the pop-up of the element's class and answers it; null for a class without one
    // and for a pop-up left empty.
    TMenu* prepare_element_menu(Qx_Component& element);
    // The pop-up at a position of menu 1054 as this window keeps it; null without it.
    TMenu* popup(int position) const;

private:
    Diagram3_Win& window_;
    // Menu 1054, kept for the window's life; each preparation removes what the last added.
    std::unique_ptr<TMenu> popups_;
};
