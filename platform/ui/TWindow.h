#pragma once

#include "platform/ui/Win_Defs.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>

// Asked for every command before a menu opens, on idle and before a toolbar updates; a
// window that knows the command enables, disables or checks it.
class TCommandEnabler {
public:
    explicit TCommandEnabler(unsigned id) : id_(id) {}
    unsigned GetId() const { return id_; }
    void Enable(bool enable = true) {
        enabled_ = enable;
        handled_ = true;
    }
    void SetCheck(bool checked) {
        checked_ = checked;
        handled_ = true;
    }
    bool enabled() const { return enabled_; }
    bool checked() const { return checked_; }
    bool handled() const { return handled_; }

private:
    unsigned id_;
    bool enabled_ = true;
    bool checked_ = false;
    bool handled_ = false;
};

// The base of every window and control. A window owns a Qt widget once created and deletes
// it when it goes; when Qt deletes the widget first (with its parent widget), the window is
// left uncreated. Commands and messages
// go through response tables: a handler is found by command id, by (control id,
// notification), or by message number. Windows have a serial number so that a posted
// message to a window destroyed meanwhile is dropped instead of delivered.
class TWindow {
public:
    explicit TWindow(TWindow* parent, int id = 0);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    TWindow* Parent() const { return parent_; }
    int GetId() const { return id_; }
    std::uint64_t serial() const { return serial_; }
    QWidget* widget() const { return widget_; }
    bool IsCreated() const { return widget_ != nullptr; }

    // Makes the widget and calls SetupWindow; false when it cannot be made.
    virtual bool Create();
    virtual void SetupWindow() {}

    void SetCaption(const char* text);
    std::string GetCaption() const;
    void SetWindowText(const char* text);
    std::string GetWindowText() const;
    void EnableWindow(bool enable);
    bool IsWindowEnabled() const;
    void ShowWindow(int show);
    bool IsWindowVisible() const;
    void SetFocus();
    // Whether the window (or a widget inside it) is its top-level window's focus widget, the
    // one that has the keyboard focus whenever that window is active.
    bool HasFocus() const;

    // Delivered after the current handler has returned, in posting order.
    void PostMessage(unsigned msg, WPARAM wparam = 0, LPARAM lparam = 0);
    LRESULT SendMessage(unsigned msg, WPARAM wparam = 0, LPARAM lparam = 0) {
        return HandleMessage(msg, wparam, lparam);
    }

    // WM_COMMAND: EvCommand (low word id, high word notification); WM_CLOSE: CloseWindow;
    // WM_TIMER: EvTimer; other messages: the message table, else 0.
    virtual LRESULT HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam);
    // The command table; true when a handler ran. Frames route on to their children.
    virtual bool EvCommand(unsigned id, unsigned notify);
    virtual void CommandEnable(TCommandEnabler& enabler);
    virtual bool IdleAction(long idle_count);
    virtual void EvTimer(unsigned timer_id);
    virtual bool CanClose() { return true; }
    virtual void CloseWindow(int result = IDCANCEL);

    // Timers fire EvTimer every interval until killed or the window goes.
    void SetTimer(unsigned timer_id, unsigned interval_ms);
    void KillTimer(unsigned timer_id);

    // Response tables; a later entry for the same key replaces the earlier one.
    void on_command(unsigned id, std::function<void()> handler);
    void on_notify(unsigned control_id, unsigned notify, std::function<void()> handler);
    void on_message(unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> handler);
    void on_enable(unsigned id, std::function<void(TCommandEnabler&)> handler);

protected:
    // Takes the widget the window stands for; ownership as above.
    void set_widget(QWidget* widget);
    virtual QWidget* make_widget(QWidget* parent_widget);

private:
    TWindow* parent_;
    int id_;
    std::uint64_t serial_;
    QPointer<QWidget> widget_;
    std::map<std::pair<unsigned, unsigned>, std::function<void()>> commands_;
    std::map<unsigned, std::function<LRESULT(WPARAM, LPARAM)>> messages_;
    std::map<unsigned, std::function<void(TCommandEnabler&)>> enablers_;
};

// The widget property that names a widget's window by serial.
extern const char* const kWindowSerialProperty;

// The live window of a serial number; null once it is destroyed.
TWindow* window_of_serial(std::uint64_t serial);
