/*
 * Gives program windows their shared services on top of Qt: posted messages, timers, idle work,
 * the wait cursor and the F1 and Enter keys. One State object holds the queue, the timers and the
 * counters. Messages, timers and idle work refer to a window by its serial, looked up again at the
 * moment of use, so a window that has gone is skipped. With an application object, QTimers drive
 * delivery; without one the caller pumps through deliver_posted and run_due_timers. run_event_loop
 * adds the idle passes and the keyboard hook before entering the loop.
 */
#include "platform/ui/Win_App.h"

#include "platform/ui/TWindow.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr int kMaxDeliveriesPerPump = 100000;
constexpr long kMaxIdlePasses = 64;

struct Posted {
    std::uint64_t serial;
    unsigned msg;
    WPARAM wparam;
    LPARAM lparam;
};

// A timer has two independent triggers: due is compared with the clock in run_due_timers, while qt
// fires from the event loop and stays null when no application exists. Erasing the entry destroys
// the QTimer and so stops it.
struct Timer {
    std::uint64_t serial;
    unsigned id;
    unsigned interval;
    std::uint64_t due;
    std::unique_ptr<QTimer> qt;
};

class System_Clock : public Win_Clock {
public:
    // A steady clock does not jump when the system time is changed, so due times computed from it
    // stay valid.
    std::uint64_t now_ms() const override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

struct State {
    std::deque<Posted> posted;
    bool delivery_scheduled = false;
    System_Clock system_clock;
    const Win_Clock* clock = nullptr;
    std::vector<Timer> timers;
    std::uint64_t idle_serial = 0;
    int wait_depth = 0;
};

State& state() {
    static State s;
    return s;
}

void fire_timer(std::uint64_t serial, unsigned id) {
    TWindow* window = window_of_serial(serial);
    if (window != nullptr) {
        window->HandleMessage(WM_TIMER, id, 0);
    }
}

// The program window a top-level widget is, not one it belongs to: a box shown over a dialog
// (a message box, a file dialog) has the dialog as its parent but is no program window.
TWindow* window_itself(QWidget* top) {
    if (top == nullptr) {
        return nullptr;
    }
    const QVariant serial = top->property(kWindowSerialProperty);
    return serial.isValid() ? window_of_serial(serial.toULongLong()) : nullptr;
}

TWindow* window_of_widget(QWidget* widget) {
    // A widget whose serial no longer resolves does not end the search; the climb goes on to the
    // next parent that carries a live one.
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant serial = w->property(kWindowSerialProperty);
        if (serial.isValid()) {
            TWindow* window = window_of_serial(serial.toULongLong());
            if (window != nullptr) {
                return window;
            }
        }
    }
    return nullptr;
}

class Keyboard_Hook : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        const auto* key = static_cast<QKeyEvent*>(event);
        QWidget* active_top = QApplication::activeWindow();
        // F1 climbs the parents, unlike Enter: with a message box over a dialog, the dialog gets
        // the Help command. Returning true stops the event from reaching the focused widget.
        if (key->key() == Qt::Key_F1) {
            TWindow* active = window_of_widget(active_top);
            if (active == nullptr) {
                return false;
            }
            active->EvCommand(CM_HELP, BN_CLICKED);
            return true;
        }
        // Enter goes to the active window only: a message box over a dialog closes on it, and
        // the dialog under the box never sees it (it would run its Enter action again).
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TWindow* active = window_itself(active_top);
            return active != nullptr && win_app::deliver_enter_key(*active);
        }
        return false;
    }
};

} // namespace

namespace win_app {

void post_message(const TWindow& window, unsigned msg, WPARAM wparam, LPARAM lparam) {
    State& s = state();
    s.posted.push_back({window.serial(), msg, wparam, lparam});
    // The flag lets a burst of posts share one zero-delay shot. Without an application nothing is
    // scheduled and the messages wait for a direct deliver_posted call.
    if (!s.delivery_scheduled && QCoreApplication::instance() != nullptr) {
        s.delivery_scheduled = true;
        QTimer::singleShot(0, QCoreApplication::instance(), [] { deliver_posted(); });
    }
}

int deliver_posted() {
    State& s = state();
    // Cleared before the handlers run, so a message posted by one of them can schedule a further
    // pump.
    s.delivery_scheduled = false;
    int delivered = 0;
    while (!s.posted.empty() && delivered < kMaxDeliveriesPerPump) {
        // Copied and removed before the handler is called, because the handler may post more or
        // pump the queue itself and must not meet this message again.
        const Posted p = s.posted.front();
        s.posted.pop_front();
        TWindow* window = window_of_serial(p.serial);
        if (window != nullptr) {
            window->HandleMessage(p.msg, p.wparam, p.lparam);
            ++delivered;
        }
    }
    return delivered;
}

bool has_posted() {
    return !state().posted.empty();
}

const Win_Clock& clock() {
    const State& s = state();
    return s.clock != nullptr ? *s.clock : s.system_clock;
}

void set_clock(const Win_Clock* c) {
    state().clock = c;
}

void set_timer(const TWindow& window, unsigned timer_id, unsigned interval_ms) {
    // Setting an id that is already running replaces that timer, so a window has at most one entry
    // per id.
    kill_timer(window, timer_id);
    Timer t{window.serial(), timer_id, interval_ms, clock().now_ms() + interval_ms, nullptr};
    if (QCoreApplication::instance() != nullptr) {
        t.qt = std::make_unique<QTimer>();
        // The callback captures the serial by value, as the window reference may no longer be
        // valid when the timeout comes.
        const std::uint64_t serial = window.serial();
        QObject::connect(t.qt.get(), &QTimer::timeout,
                         [serial, timer_id] { fire_timer(serial, timer_id); });
        t.qt->start(static_cast<int>(interval_ms));
    }
    state().timers.push_back(std::move(t));
}

void kill_timer(const TWindow& window, unsigned timer_id) {
    auto& timers = state().timers;
    std::erase_if(timers,
                  [&](const Timer& t) { return t.serial == window.serial() && t.id == timer_id; });
}

void kill_timers(const TWindow& window) {
    std::erase_if(state().timers, [&](const Timer& t) { return t.serial == window.serial(); });
}

int run_due_timers() {
    const std::uint64_t now = clock().now_ms();
    // Due timers are collected first and fired afterwards, since a handler may set or kill timers
    // and so change the vector being walked.
    std::vector<std::pair<std::uint64_t, unsigned>> due;
    for (Timer& t : state().timers) {
        if (t.due <= now) {
            // The next due time counts from now, so missed periods are not made up: a timer due at
            // 100 with interval 50, run at 230, fires once and is next due at 280.
            t.due = now + t.interval;
            due.emplace_back(t.serial, t.id);
        }
    }
    for (const auto& [serial, id] : due) {
        fire_timer(serial, id);
    }
    return static_cast<int>(due.size());
}

void set_idle_window(TWindow* window) {
    state().idle_serial = window == nullptr ? 0 : window->serial();
}

bool run_idle(long idle_count) {
    TWindow* window = window_of_serial(state().idle_serial);
    return window != nullptr && window->IdleAction(idle_count);
}

void push_wait_cursor() {
    // Qt stacks override cursors, so only the step from 0 to 1 sets one. The depth is counted even
    // without a GUI application.
    if (state().wait_depth++ == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

void pop_wait_cursor() {
    State& s = state();
    // An unmatched pop is ignored, which keeps the depth from going below 0.
    if (s.wait_depth == 0) {
        return;
    }
    if (--s.wait_depth == 0 && qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::restoreOverrideCursor();
    }
}

int wait_cursor_depth() {
    return state().wait_depth;
}

void install_keyboard_hook() {
    if (QCoreApplication::instance() == nullptr) {
        return;
    }
    static Keyboard_Hook* hook = nullptr;
    if (hook == nullptr) {
        // The application is the hook's parent and deletes it. The static pointer keeps repeated
        // calls from installing a second filter, which would handle keys twice.
        hook = new Keyboard_Hook(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(hook);
    }
}

bool deliver_enter_key(TWindow& window) {
    return window.SendMessage(WM_ENTER_KEY, 0, 0) == 1;
}

int run_event_loop() {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    if (dispatcher != nullptr) {
        // aboutToBlock comes each time the loop is about to wait for events. The count then
        // restarts at 0 and passes run until IdleAction answers false or 64 are done, so an eager
        // window cannot keep the loop from its events.
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
            for (long count = 0; count < kMaxIdlePasses && run_idle(count); ++count) {
            }
        });
    }
    install_keyboard_hook();
    return QCoreApplication::exec();
}

} // namespace win_app
