#pragma once

#include "platform/ui/Win_Defs.h"

#include <cstdint>
#include <functional>

class TWindow;

// The clock timers and idle work read; tests install a manual one.
class Win_Clock {
public:
    virtual ~Win_Clock() = default;
    virtual std::uint64_t now_ms() const = 0;
};

class Manual_Clock : public Win_Clock {
public:
    std::uint64_t now_ms() const override { return now_; }
    void advance(std::uint64_t ms) { now_ += ms; }

private:
    std::uint64_t now_ = 0;
};

// Program-wide services of the window layer: the posted-message queue, timers, the clock,
// idle processing and the wait cursor. With a running Qt event loop posted messages and
// timers are delivered by it; without one (tests) deliver_posted and run_due_timers do it.
namespace win_app {

// Queues msg for the window; delivery drops it when the window is gone by then.
void post_message(const TWindow& window, unsigned msg, WPARAM wparam, LPARAM lparam);

// Delivers queued messages, also those posted while delivering, in order; answers how many
// were delivered. Stops after a bound so a window that reposts forever cannot hang a test.
int deliver_posted();
bool has_posted();

const Win_Clock& clock();
// Installs a clock (not owned; null restores the system clock).
void set_clock(const Win_Clock* clock);

void set_timer(const TWindow& window, unsigned timer_id, unsigned interval_ms);
void kill_timer(const TWindow& window, unsigned timer_id);
void kill_timers(const TWindow& window);
// Fires every timer that is due by the clock, once each; answers how many fired.
int run_due_timers();

// The window whose IdleAction runs when the event loop has nothing to do (the main frame).
void set_idle_window(TWindow* window);
// One idle pass: IdleAction(count) on the idle window; answers whether it wants more.
bool run_idle(long idle_count);

// The hourglass while the count is above 0.
void push_wait_cursor();
void pop_wait_cursor();
int wait_cursor_depth();

// Installs the application's keyboard hook: F1 sends Help (231) to the active window;
// Enter sends WM_ENTER_KEY and is consumed when the window answers 1.
void install_keyboard_hook();
// What the hook does for Enter in a window, for the hook and for scripts; true if consumed.
bool deliver_enter_key(TWindow& window);

// Runs the Qt event loop with idle processing; answers the loop's exit code.
int run_event_loop();

} // namespace win_app

// Shows the wait cursor for its lifetime.
class Wait_Cursor {
public:
    Wait_Cursor() { win_app::push_wait_cursor(); }
    ~Wait_Cursor() { win_app::pop_wait_cursor(); }
    Wait_Cursor(const Wait_Cursor&) = delete;
    Wait_Cursor& operator=(const Wait_Cursor&) = delete;
};
