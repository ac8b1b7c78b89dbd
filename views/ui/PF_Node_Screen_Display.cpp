/*
 * Maps each drop code of the process-flow nodes to a cursor and a status-bar hint through one
 * table. The base display works out the code during a drag, asks for the hint, and then has the
 * cursor updated.
 */
#include "views/ui/PF_Node_Screen_Display.h"

#include "idef3/PF_Component_Node.h"
#include "platform/ui/TClient_Area.h"

#include <array>

namespace {

struct Drop_Look {
    int code;
    int cursor;
    unsigned hint;
};

constexpr int kNoDropCursor = 1045;
constexpr unsigned kNoDropHint = 1415;

constexpr std::array kLooks = std::to_array<Drop_Look>({
    {PF_Component_Node::no_drop, kNoDropCursor, kNoDropHint},
    {PF_Component_Node::move_use_to_flow, 1103, 3753},
    {PF_Component_Node::make_decomposition, 1106, 3755},
    {PF_Component_Node::move_use_beside_use, 1103, 3754},
    {PF_Component_Node::merge_flows, 1105, 3752},
    {PF_Component_Node::make_scenario, 1104, 3756},
    {PF_Component_Node::copy_use_to_flow, 1110, kNoDropHint},
    {PF_Component_Node::copy_use_beside_use, 1110, kNoDropHint},
});

// Returns null for a code the table lacks; both callers then fall back to the no-drop cursor or
// hint.
const Drop_Look* look_of(int code) {
    for (const Drop_Look& look : kLooks) {
        if (look.code == code) {
            return &look;
        }
    }
    return nullptr;
}

} // namespace

int PF_Node_Screen_Display::drop_cursor_id(int drop_code) {
    const Drop_Look* look = look_of(drop_code);
    return look != nullptr ? look->cursor : kNoDropCursor;
}

unsigned PF_Node_Screen_Display::drop_hint_id(int drop_code) const {
    const Drop_Look* look = look_of(drop_code);
    return look != nullptr ? look->hint : kNoDropHint;
}

void PF_Node_Screen_Display::update_drag_cursor() {
    // This runs on each mouse move of a drag, so the cursor is set only when the code changed.
    // begin_drag resets the remembered code to -1, which makes the first call of a drag set it.
    if (drop_code() == last_code_shown()) {
        return;
    }
    client().set_cursor(drop_cursor_id(drop_code()));
    set_last_code_shown(drop_code());
}
