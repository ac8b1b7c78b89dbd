/*
 * Checks that an installed fw::Fw_Ui_User carries fw::message to the scripted window driver, and
 * that waiting pointers hold one wait-cursor level which is given back when the object goes.
 */
#include "bridge/ui/Fw_Ui_User.h"

#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"

#include <gtest/gtest.h>

namespace {

TEST(Fw_Ui_User_test, MessagesGoThroughTheWindowLibrary) {
    Script_Ui_Driver driver([](const std::string& what) { ADD_FAILURE() << what; });
    fw::Fw_Ui_User installed;
    // Queued first, because the answer has to be ready when fw::message opens the box.
    driver.expect_message("Database has no Project or no task_outline_num value.", fw::id_ok);
    EXPECT_EQ(
        fw::message("Database has no Project or no task_outline_num value.", fw::mb_icon_critical),
        fw::id_ok);
    driver.check_done();
}

TEST(Fw_Ui_User_test, HourglassPointersShowTheWaitCursorOnce) {
    const int before = win_app::wait_cursor_depth();
    {
        fw::Fw_Ui_User installed;
        fw::user().set_mouse_pointer(fw::pointer_hourglass);
        // A second waiting pointer adds no level: the depth rises from before to before + 1 at the
        // first call and stays there, while mouse_pointer() follows the latest value.
        fw::user().set_mouse_pointer(13);
        EXPECT_EQ(win_app::wait_cursor_depth(), before + 1);
        EXPECT_EQ(fw::user().mouse_pointer(), 13);
        {
            fw::Pointer_Guard guard;
            fw::user().set_mouse_pointer(fw::pointer_default);
            EXPECT_EQ(win_app::wait_cursor_depth(), before);
        }
        EXPECT_EQ(fw::user().mouse_pointer(), 13) << "the guard puts back what it found";
        EXPECT_EQ(win_app::wait_cursor_depth(), before + 1);
    }
    EXPECT_EQ(win_app::wait_cursor_depth(), before) << "uninstalling ends the wait";
}

} // namespace
