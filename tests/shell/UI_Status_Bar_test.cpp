/*
 * Checks how a room is split between two panes: the view width is returned and the selection width
 * is rewritten in place.
 */
#include "shell/UI_Status_Bar.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(UI_Status_Bar, view_and_selection_panes_share_the_room) {
    struct Case {
        const char* name;
        int room;
        int view;
        int selection;
        int view_after;
        int selection_after;
    };
    // With 400 of room, 300 and 120 don't fit, so the short selection keeps 120 and the view gets
    // 280; with 300 and 350 each gets half, 200.
    const std::vector<Case> cases = {
        {"both fit: selection takes the rest", 400, 100, 80, 100, 300},
        {"short view: selection takes the rest", 400, 150, 500, 150, 250},
        {"both long: halves", 400, 300, 350, 200, 200},
        {"long view, short selection: view takes the rest", 400, 300, 120, 280, 120},
    };
    for (const Case& c : cases) {
        int selection = c.selection;
        EXPECT_EQ(UI_Status_Bar::share_room(c.room, c.view, selection), c.view_after) << c.name;
        EXPECT_EQ(selection, c.selection_after) << c.name;
    }
}

} // namespace
