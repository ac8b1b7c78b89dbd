/*
 * Sends Qt events to a client area and checks which Windows-style handler calls come out. The
 * window under test is both owner and handler of the area and writes each call to a log as text,
 * so a test compares one list for content and order together. Scroll bars, popups, cursors and
 * capture are driven through the area's own methods. Popup commands are posted rather than called,
 * so they reach the log only when the test delivers the posted messages.
 */
#include "platform/ui/TClient_Area.h"

#include "platform/ui/TWindow.h"
#include "platform/ui/Win_App.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// A window that writes down every call its client area makes.
class Logging_Window : public TWindow, public TClient_Handler {
public:
    // The log is declared after the area and so is built after it; the area must not call a
    // handler from its constructor.
    Logging_Window() : TWindow(nullptr), area(*this, *this) {
        on_command(77, [this] { log.push_back("command 77"); });
    }
    void EvLButtonDown(unsigned keys, gdi::Point p) override { note("down", keys, p); }
    void EvLButtonUp(unsigned keys, gdi::Point p) override { note("up", keys, p); }
    void EvMouseMove(unsigned keys, gdi::Point p) override { note("move", keys, p); }
    void EvRButtonDown(unsigned keys, gdi::Point p) override { note("right", keys, p); }
    bool EvKeyDown(unsigned key, unsigned, unsigned keys) override {
        log.push_back("key " + std::to_string(key) + " " + std::to_string(keys));
        // False means the window has no use for the key.
        return key != 'Q';
    }
    void EvVScroll(unsigned code, int pos) override {
        log.push_back("vscroll " + std::to_string(code) + " " + std::to_string(pos));
    }
    void EvHScroll(unsigned code, int pos) override {
        log.push_back("hscroll " + std::to_string(code) + " " + std::to_string(pos));
    }

    TClient_Area area;
    std::vector<std::string> log;

private:
    // Writes the event, the key-state number and the position, as in "down 13 10,20".
    void note(const char* what, unsigned keys, gdi::Point p) {
        log.push_back(std::string(what) + " " + std::to_string(keys) + " " + std::to_string(p.x) +
                      "," + std::to_string(p.y));
    }
};

class Client_Area_Test : public ::testing::Test {
protected:
    void SetUp() override {
        widget = window.area.make_widget(nullptr);
        widget->resize(300, 200);
        widget->show();
    }
    void TearDown() override {
        // The widget is deleted here, while the window and its area still exist; the members go
        // only after TearDown. The chooser is static and would otherwise stay in force for later
        // tests.
        delete widget;
        TClient_Area::set_popup_chooser(nullptr);
    }
    // The cast is unchecked and relies on make_widget returning a scroll area.
    QWidget* viewport() const { return static_cast<QAbstractScrollArea*>(widget)->viewport(); }
    QScrollBar* vbar() const {
        return static_cast<QAbstractScrollArea*>(widget)->verticalScrollBar();
    }

    Logging_Window window;
    QWidget* widget = nullptr;
};

TEST_F(Client_Area_Test, mouse_and_keys_arrive_with_their_key_state) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 20), QPointF(10, 20), Qt::LeftButton,
                      Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier);
    // Mouse events go to the viewport, the child that covers a scroll area's contents, whereas
    // keys go to the scroll area itself.
    QApplication::sendEvent(viewport(), &press);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(5, 6), QPointF(5, 6), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(viewport(), &right);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Right, Qt::ControlModifier);
    QApplication::sendEvent(widget, &key);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    QApplication::sendEvent(widget, &other);
    // The handler returned false for Q, so the event stays unaccepted and Qt may offer it to the
    // parent.
    EXPECT_FALSE(other.isAccepted()) << "an unused key goes on";
    EXPECT_EQ(window.log, (std::vector<std::string>{
                              "down 13 10,20", // MK_LBUTTON | MK_SHIFT | MK_CONTROL
                              "right 2 5,6",
                              "key 39 8", // VK_RIGHT with MK_CONTROL
                              "key 81 0",
                          }));
}

TEST_F(Client_Area_Test, a_bar_reports_and_keeps_the_programs_position) {
    window.area.SetScrollRange(SB_VERT, 0, 10);
    window.area.SetScrollPos(SB_VERT, 4);
    vbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    vbar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Code 1 is a line down and code 2 a page up. The bar only reports the wish, with position 0,
    // and waits for the program to set a new place.
    EXPECT_EQ(window.log, (std::vector<std::string>{"vscroll 1 0", "vscroll 2 0"}));
    EXPECT_EQ(vbar()->value(), 4) << "only the program moves the bar";
    // SetScrollPos returns the position before the call, not the new one.
    EXPECT_EQ(window.area.SetScrollPos(SB_VERT, 50), 4);
    EXPECT_EQ(window.area.GetScrollPos(SB_VERT), 10) << "clamped to the range";
    EXPECT_EQ(vbar()->value(), 10);
}

TEST_F(Client_Area_Test, a_popup_command_arrives_after_the_handler_returns) {
    // The chooser stands in for the user and picks the second item, command 77.
    TClient_Area::set_popup_chooser(
        [](const std::vector<TFrameWindow::Menu_Command>& items) { return items[1].id; });
    window.area.track_popup({{76, "&First"}, {77, "&Second"}}, {10, 10});
    EXPECT_TRUE(window.log.empty()) << "not during the handler";
    // The choice was only posted; this call runs it.
    win_app::deliver_posted();
    EXPECT_EQ(window.log, (std::vector<std::string>{"command 77"}));
}

TEST_F(Client_Area_Test, a_loaded_popup_offers_only_its_enabled_commands) {
    std::vector<unsigned> offered;
    // Notes what is offered, then picks 77, so one run shows both the filtering and the delivery.
    TClient_Area::set_popup_chooser([&](const std::vector<TFrameWindow::Menu_Command>& items) {
        for (const auto& item : items) {
            offered.push_back(item.id);
        }
        return 77U;
    });
    TMenu popup;
    ASSERT_TRUE(popup.AppendMenu(MF_STRING, 76, "&First"));
    ASSERT_TRUE(popup.AppendMenu(MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_GRAYED, 78, "&Grayed"));
    ASSERT_TRUE(popup.AppendMenu(MF_STRING | MF_CHECKED, 77, "&Checked"));
    window.area.track_popup(popup, {10, 10});
    // The separator and the grayed 78 are left out, while a checked item can still be chosen.
    EXPECT_EQ(offered, (std::vector<unsigned>{76, 77}));
    win_app::deliver_posted();
    EXPECT_EQ(window.log, (std::vector<std::string>{"command 77"}));
}

TEST_F(Client_Area_Test, cursors_capture_and_scrolling_are_recorded) {
    window.area.set_cursor(1101);
    EXPECT_EQ(window.area.cursor_id(), 1101);
    window.area.set_cursor(4242); // no such picture: the arrow, but the id is kept
    EXPECT_EQ(window.area.cursor_id(), 4242);
    window.area.SetCapture();
    EXPECT_TRUE(window.area.has_capture());
    window.area.ReleaseCapture();
    EXPECT_FALSE(window.area.has_capture());
    const gdi::Rect strip{0, 48, 300, 200};
    // The strip leaves the top 48 rows out of the scroll; a negative distance moves the contents
    // up.
    window.area.ScrollWindow(0, -48, &strip);
    ASSERT_EQ(window.area.scrolls().size(), 1U);
    EXPECT_EQ(window.area.scrolls()[0].dy, -48);
    // The count belongs to the whole process, so the test compares the difference and not a fixed
    // number.
    const int beeps = win_app::beep_count();
    win_app::message_beep(MB_OK);
    EXPECT_EQ(win_app::beep_count(), beeps + 1);
}

} // namespace
