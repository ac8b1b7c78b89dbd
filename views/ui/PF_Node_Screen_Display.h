#pragma once

#include "views/ui/Node_Screen_Display.h"

// The screen display of the process-flow node window: the cursor and status-bar hint of each
// drop code of the process-flow nodes.
class PF_Node_Screen_Display : public Node_Screen_Display {
public:
    using Node_Screen_Display::Node_Screen_Display;

    void update_drag_cursor() override;
    unsigned drop_hint_id(int drop_code) const override;

    // The cursor resource of a drop code (1045, no drop, for any code not listed).
    static int drop_cursor_id(int drop_code);
};
