#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/gdi/Overlay_Dc.h"
#include "platform/ui/TFrameWindow.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Win_Input_Defs.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QWidget;
class TWindow;
class Client_Widget;

namespace gdi {
class Dc;
}

namespace win_app {
// MessageBeep: sounds the desktop's bell; tests read how many beeps there were.
void message_beep(unsigned type);
int beep_count();
} // namespace win_app

// The virtual key of a Qt key (0 for keys the windows do not ask about), and the key state
// (MK_SHIFT, MK_CONTROL, MK_ALT) of Qt keyboard modifiers, as the client area hands keys to its
// handler; for windows that pass keys on to another window.
unsigned virtual_key_of(int qt_key);
unsigned key_state_of(int qt_modifiers);

// What a window with a scrolling client area answers: the mouse, key, scroll and paint
// messages of that area, as calls. Points are client coordinates; key state carries
// MK_SHIFT, MK_CONTROL (and MK_ALT) as the message's wparam would.
class TClient_Handler {
public:
    virtual ~TClient_Handler() = default;
    virtual void EvLButtonDown(unsigned /*mod_keys*/, gdi::Point /*point*/) {}
    virtual void EvLButtonUp(unsigned /*mod_keys*/, gdi::Point /*point*/) {}
    virtual void EvLButtonDblClk(unsigned /*mod_keys*/, gdi::Point /*point*/) {}
    virtual void EvMouseMove(unsigned /*mod_keys*/, gdi::Point /*point*/) {}
    virtual void EvRButtonDown(unsigned /*mod_keys*/, gdi::Point /*point*/) {}
    // true when the key was used; an unused key goes on to the frame (its accelerators).
    virtual bool EvKeyDown(unsigned /*key*/, unsigned /*repeat*/, unsigned /*mod_keys*/) {
        return false;
    }
    // code: SB_LINEUP ... SB_THUMBPOSITION, SB_THUMBTRACK; pos only with the thumb codes.
    virtual void EvVScroll(unsigned /*code*/, int /*pos*/) {}
    virtual void EvHScroll(unsigned /*code*/, int /*pos*/) {}
    // dc paints the client area; rect is the part to repaint.
    virtual void Paint(gdi::Dc& /*dc*/, bool /*erase*/, const gdi::Rect& /*rect*/) {}
};

// The client area of a window that scrolls by program: two scroll bars whose range and
// position only the program sets (a bar the user moves reports the move and springs back
// until the handler sets the new position), mouse capture, the cursor by resource id, a
// context for drawing outside paint (inverting lines only, see gdi::Overlay_Dc) and pop-up
// menus whose chosen command is posted to the window, so it arrives after the handler that
// opened the menu has returned.
//
// The state lives here, not in the widget, so the handlers run the same with or without a
// widget (tests without a screen set the client size themselves).
class TClient_Area {
public:
    struct Bar {
        int min = 0;
        int max = 0;
        int pos = 0;
    };
    // One ScrollWindow call, as tests read it.
    struct Scroll_Record {
        int dx;
        int dy;
        std::optional<gdi::Rect> rect;
    };

    TClient_Area(TWindow& window, TClient_Handler& handler);
    ~TClient_Area();
    TClient_Area(const TClient_Area&) = delete;
    TClient_Area& operator=(const TClient_Area&) = delete;

    // The widget for the window's frame to hold (Qt owns it through its parent).
    QWidget* make_widget(QWidget* parent);
    QWidget* widget() const;

    // --- scroll bars (bar: SB_HORZ or SB_VERT)
    void SetScrollRange(int bar, int min, int max, bool redraw = true);
    void GetScrollRange(int bar, int& min, int& max) const;
    // Answers the previous position; the new one is clamped to the range.
    int SetScrollPos(int bar, int pos, bool redraw = true);
    int GetScrollPos(int bar) const;
    // Moves the pixels of rect (the whole client area when null) by dx, dy; the strip
    // uncovered is repainted.
    void ScrollWindow(int dx, int dy, const gdi::Rect* rect = nullptr);
    void Invalidate(bool erase = true);
    void InvalidateRect(const gdi::Rect& rect, bool erase = true);

    gdi::Rect GetClientRect() const;
    // Without a widget the client size is this one (tests); with one it is the widget's.
    void set_client_size(int width, int height);
    int dpi_x() const;
    int dpi_y() const;

    // --- mouse
    void SetCapture();
    void ReleaseCapture();
    bool has_capture() const { return capture_; }
    // The pointer in client coordinates; a test may pin it.
    gdi::Point cursor_pos() const;
    void set_test_cursor_pos(std::optional<gdi::Point> point) { test_cursor_ = point; }

    // The cursor of a resource id (or IDC_ARROW, IDC_WAIT); the arrow when the id has no
    // picture. Tests read the id set last.
    void set_cursor(int id);
    int cursor_id() const { return cursor_id_; }

    // The context for drawing outside paint, in device coordinates of the client area; the
    // next paint shows what it holds over the picture.
    gdi::Overlay_Dc& client_dc() { return overlay_; }
    void show_overlay();

    // Opens a pop-up of commands at a client point and returns at once; the chosen command
    // is posted to the window as WM_COMMAND. A chooser (tests) answers the command instead
    // of the user (0: none).
    void track_popup(const std::vector<TFrameWindow::Menu_Command>& items, gdi::Point point);
    // The same for a loaded pop-up: separators, check marks and grayed items as the menu
    // holds them; a chooser sees the pop-up's enabled commands in order, nested ones
    // included.
    void track_popup(const TMenu& popup, gdi::Point point);
    using Popup_Chooser =
        std::function<unsigned(const std::vector<TFrameWindow::Menu_Command>& items)>;
    static void set_popup_chooser(Popup_Chooser chooser);

    // Counters and records for tests.
    int invalidations() const { return invalidations_; }
    const std::vector<Scroll_Record>& scrolls() const { return scrolls_; }

private:
    friend class Client_Widget;
    Bar& bar(int which) { return which == SB_VERT ? vbar_ : hbar_; }
    const Bar& bar(int which) const { return which == SB_VERT ? vbar_ : hbar_; }
    void sync_bar(int which);

    TWindow& window_;
    TClient_Handler& handler_;
    QPointer<Client_Widget> widget_;
    Bar hbar_;
    Bar vbar_;
    int width_ = 640;
    int height_ = 480;
    bool capture_ = false;
    int cursor_id_ = IDC_ARROW;
    std::optional<gdi::Point> test_cursor_;
    gdi::Overlay_Dc overlay_;
    int invalidations_ = 0;
    std::vector<Scroll_Record> scrolls_;
};
