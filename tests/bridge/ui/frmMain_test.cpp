/*
 * Runs the real frame window and checks how it manages its conversion windows and where its
 * message boxes stand. Menu commands are sent straight to the frame, which makes a child window
 * for a form that is not open and brings forward one that is. Closing a window is finished by
 * queued events, so these must be processed before the frame is asked again.
 */
#include "bridge/ui/frmMain.h"

#include "bridge/ui/frmIDEF3ToProject.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TForm_Child.h"
#include "platform/ui/Win_App.h"
#include "resources/bridge/Fw_Forms.h"
#include "tests/bridge/ui/Fw_Forms_Fixture.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

using Frame_Test = Fw_Forms_Test;

TEST_F(Frame_Test, EachConversionWindowOpensOnceAndComesToTheFront) {
    fw::frmMain frame;
    frame.start_up();
    ASSERT_TRUE(frame.IsCreated());
    frame.dispatch_command(fw_form::menu::mnuIDEF3ToProject, 0);
    frame.dispatch_command(fw_form::menu::mnuProjectToIDEF3, 0);
    ASSERT_EQ(frame.children().size(), 2U);
    // open_form finds a form by its id among those now open; it gives null when there is none, as
    // the later check after Cancel shows.
    TDialog* to_project = frame.open_form(fw_form::idef3_to_project);
    ASSERT_NE(to_project, nullptr);
    EXPECT_NE(frame.GetActiveChild(), nullptr);

    // The other conversion window was opened last, so this also shows that the first one is
    // brought to the front.
    frame.dispatch_command(fw_form::menu::mnuIDEF3ToProject, 0);
    EXPECT_EQ(frame.children().size(), 2U) << "shown again, not made again";
    auto* active = dynamic_cast<TForm_Child*>(frame.GetActiveChild());
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(&active->form(), to_project);
    // Equal smallest and largest sizes leave the user no room to resize the window.
    EXPECT_EQ(active->sub_window()->minimumSize(), active->sub_window()->maximumSize())
        << "the window keeps the form's size";
    // The program's own icon, not the toolkit's, on the frame and its windows.
    EXPECT_FALSE(frame.widget()->windowIcon().isNull());
    EXPECT_EQ(active->sub_window()->windowIcon().cacheKey(),
              frame.widget()->windowIcon().cacheKey());
    std::filesystem::create_directories("screenshots");
    (void)frame.widget()->grab().save("screenshots/ferrowind_frame.png");

    // Cancel unloads the form and closes its window; the menu makes a fresh one.
    to_project->EvCommand(fw_form::to_project::CmdCancel, BN_CLICKED);
    // Both queues have to be emptied, the toolkit's events and the posted messages. Without this
    // the frame could still hold the form that Cancel has ended.
    QApplication::processEvents();
    win_app::deliver_posted();
    EXPECT_EQ(frame.open_form(fw_form::idef3_to_project), nullptr);
    frame.dispatch_command(fw_form::menu::mnuIDEF3ToProject, 0);
    TDialog* fresh = frame.open_form(fw_form::idef3_to_project);
    ASSERT_NE(fresh, nullptr);
    // An empty box shows a newly made form, not the old one shown again.
    EXPECT_EQ(fresh->GetDlgItemText(fw_form::to_project::txtKalvexFilename), "");
}

// A box belongs to the frame and opens centred on it wherever the frame stands. The frame is
// put in the lower right of the screen, where a box centred on the screen would stand half
// outside it.
TEST_F(Frame_Test, MessageBoxesOpenCentredOnTheFrame) {
    fw::frmMain frame;
    frame.start_up();
    ASSERT_TRUE(frame.IsCreated());
    // The owner must be set before the message and taken away again while the frame still exists,
    // as the frame is a local object.
    user.set_owner(&frame);
    QWidget* window = frame.widget();
    const QRect screen = window->screen()->availableGeometry();
    const QSize size(screen.width() / 2, screen.height() / 2);
    // On a screen of 1600 x 800 at 0, 0 the frame is 800 x 400 and its corner lies at 1599 - 800 -
    // 40 = 759 and 799 - 400 - 20 = 379. Its middle is then far from the screen's at 800, 400.
    window->setGeometry(QRect(screen.bottomRight() - QPoint(size.width(), size.height()) -
                                  QPoint(screen.width() / 40, screen.height() / 40),
                              size));
    const QRect on_screen = window->frameGeometry();

    const std::string text = "Kalvex input text file is not valid";
    driver.enter_on_message(text);
    EXPECT_EQ(fw::message(text, fw::mb_ok | fw::mb_icon_critical), fw::id_ok);
    user.set_owner(nullptr);
    ASSERT_EQ(driver.boxes_shown_at().size(), 1U);
    const Script_Ui_Driver::Shown_At& at = driver.boxes_shown_at().front();
    const QRect box(at.left, at.top, at.width, at.height);
    EXPECT_TRUE(on_screen.contains(box))
        << "box at " << box.x() << ", " << box.y() << " (" << box.width() << " x " << box.height()
        << "); frame at " << on_screen.x() << ", " << on_screen.y() << " (" << on_screen.width()
        << " x " << on_screen.height() << ")";
    // The horizontal and vertical distances are added, so 4 and 4 still pass while 5 and 4 do not.
    // This leaves room for rounding and for the window border.
    EXPECT_LE((box.center() - on_screen.center()).manhattanLength(), 8);
}

} // namespace
