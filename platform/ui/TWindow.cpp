/*
 * Ties each window object to a Qt widget and routes messages to the handlers registered on it.
 * Create makes the widget and stamps it with the window's serial number, and a registry shared by
 * all windows turns that number back into a live window. HandleMessage sends commands, closing and
 * timers to their virtual methods and looks other messages up in a table. Until Create succeeds,
 * or once Qt has deleted the widget, the methods that act on the widget do nothing and the queries
 * give empty or false answers.
 */
#include "platform/ui/TWindow.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/Win_App.h"

#include <QVariant>
#include <QWidget>

namespace {

// Numbers are handed out upwards and not returned when a window goes, so an old serial does not
// come to name a newer window.
std::uint64_t g_next_serial = 1;

// A static inside the function exists from the first call on, so even a window constructed during
// static initialisation can register.
std::map<std::uint64_t, TWindow*>& live_windows() {
    static std::map<std::uint64_t, TWindow*> windows;
    return windows;
}

constexpr unsigned kLowWordMask = 0xFFFF;
constexpr unsigned kHighWordShift = 16;

} // namespace

const char* const kWindowSerialProperty = "kx_window_serial";

TWindow* window_of_serial(std::uint64_t serial) {
    const auto it = live_windows().find(serial);
    return it == live_windows().end() ? nullptr : it->second;
}

TWindow::TWindow(TWindow* parent, int id) : parent_(parent), id_(id), serial_(g_next_serial++) {
    live_windows()[serial_] = this;
}

// A window and its widget die together: whichever goes first takes the other out of reach.
// A widget that Qt deleted with its parent leaves the window uncreated (the guarded pointer
// clears); a window that goes first deletes its widget even when a parent widget holds it,
// so no event can reach a window that no longer exists.
TWindow::~TWindow() {
    // Unregistered first: while the timers and the widget are being taken down, a lookup by serial
    // already answers null.
    live_windows().erase(serial_);
    win_app::kill_timers(*this);
    if (widget_ != nullptr) {
        delete widget_.data();
    }
}

// A second call changes nothing while the widget lives; after Qt has deleted it, a call makes a
// new one and runs SetupWindow again. A parent that is not created yet passes on a null parent
// widget.
bool TWindow::Create() {
    if (widget_ != nullptr) {
        return true;
    }
    QWidget* parent_widget = parent_ != nullptr ? parent_->widget() : nullptr;
    QWidget* made = make_widget(parent_widget);
    if (made == nullptr) {
        return false;
    }
    // Must come before SetupWindow, which may already use widget().
    set_widget(made);
    SetupWindow();
    return true;
}

QWidget* TWindow::make_widget(QWidget* parent_widget) {
    return new QWidget(parent_widget);
}

void TWindow::set_widget(QWidget* widget) {
    widget_ = widget;
    if (widget != nullptr) {
        // The widget carries the number and not a pointer, so whoever reads it goes through
        // window_of_serial and gets null for a destroyed window.
        widget->setProperty(kWindowSerialProperty, QVariant::fromValue<qulonglong>(serial_));
    }
}

// The widget's title is the only store, so a caption set before Create is lost.
void TWindow::SetCaption(const char* text) {
    if (widget_ != nullptr) {
        widget_->setWindowTitle(cp1252::to_qstring(text == nullptr ? "" : text));
    }
}

std::string TWindow::GetCaption() const {
    return widget_ == nullptr ? std::string() : cp1252::from_qstring(widget_->windowTitle());
}

void TWindow::SetWindowText(const char* text) {
    SetCaption(text);
}

std::string TWindow::GetWindowText() const {
    return GetCaption();
}

void TWindow::EnableWindow(bool enable) {
    if (widget_ != nullptr) {
        widget_->setEnabled(enable);
    }
}

bool TWindow::IsWindowEnabled() const {
    return widget_ != nullptr && widget_->isEnabled();
}

void TWindow::ShowWindow(int show) {
    if (widget_ == nullptr) {
        return;
    }
    switch (show) {
    case SW_HIDE:
        widget_->hide();
        break;
    case SW_SHOWMAXIMIZED:
        widget_->showMaximized();
        break;
    case SW_SHOWMINIMIZED:
        widget_->showMinimized();
        break;
    case SW_RESTORE:
        widget_->showNormal();
        break;
    default:
        widget_->show();
        break;
    }
}

// Visible means not hidden by the program; an offscreen or not yet shown parent does not
// change the answer, as the window code tests what it asked for.
bool TWindow::IsWindowVisible() const {
    return widget_ != nullptr && !widget_->isHidden();
}

void TWindow::SetFocus() {
    if (widget_ != nullptr) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

bool TWindow::HasFocus() const {
    if (widget_ == nullptr) {
        return false;
    }
    const QWidget* focused = widget_->window()->focusWidget();
    // isAncestorOf is false for the widget itself, hence the separate comparison.
    return focused != nullptr && (focused == widget_ || widget_->isAncestorOf(focused));
}

void TWindow::PostMessage(unsigned msg, WPARAM wparam, LPARAM lparam) {
    win_app::post_message(*this, msg, wparam, lparam);
}

LRESULT TWindow::HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_COMMAND:
        // A wparam of 0x00020065 splits into id 0x65 and notification 2. The result is 0 when a
        // handler ran and 1 when none was found.
        return EvCommand(static_cast<unsigned>(wparam & kLowWordMask),
                         static_cast<unsigned>((wparam >> kHighWordShift) & kLowWordMask))
                   ? 0
                   : 1;
    case WM_CLOSE:
        CloseWindow(IDCANCEL);
        return 0;
    case WM_TIMER:
        EvTimer(static_cast<unsigned>(wparam));
        return 0;
    default:
        break;
    }
    const auto it = messages_.find(msg);
    return it == messages_.end() ? 0 : it->second(wparam, lparam);
}

// Both id and notification must match; there is no fallback to an entry with the same id alone.
bool TWindow::EvCommand(unsigned id, unsigned notify) {
    const auto it = commands_.find({id, notify});
    if (it == commands_.end()) {
        return false;
    }
    // Copied: the handler may replace its own table entry or close the window.
    const std::function<void()> handler = it->second;
    handler();
    return true;
}

// Without an entry the enabler is left untouched, so its handled() stays as it was.
void TWindow::CommandEnable(TCommandEnabler& enabler) {
    const auto it = enablers_.find(enabler.GetId());
    if (it != enablers_.end()) {
        it->second(enabler);
    }
}

bool TWindow::IdleAction(long /*idle_count*/) {
    return false;
}

void TWindow::EvTimer(unsigned /*timer_id*/) {}

// CanClose can refuse, and then the widget stays open. Closing acts on the widget only; the window
// object is not destroyed here.
void TWindow::CloseWindow(int /*result*/) {
    if (CanClose() && widget_ != nullptr) {
        widget_->close();
    }
}

void TWindow::SetTimer(unsigned timer_id, unsigned interval_ms) {
    win_app::set_timer(*this, timer_id, interval_ms);
}

void TWindow::KillTimer(unsigned timer_id) {
    win_app::kill_timer(*this, timer_id);
}

// Shares the table with on_notify: registering BN_CLICKED there for the same id replaces this
// handler.
void TWindow::on_command(unsigned id, std::function<void()> handler) {
    commands_[{id, BN_CLICKED}] = std::move(handler);
}

void TWindow::on_notify(unsigned control_id, unsigned notify, std::function<void()> handler) {
    commands_[{control_id, notify}] = std::move(handler);
}

// Entries for WM_COMMAND, WM_CLOSE and WM_TIMER are not reached through TWindow::HandleMessage,
// which returns before it consults this table.
void TWindow::on_message(unsigned msg, std::function<LRESULT(WPARAM, LPARAM)> handler) {
    messages_[msg] = std::move(handler);
}

void TWindow::on_enable(unsigned id, std::function<void(TCommandEnabler&)> handler) {
    enablers_[id] = std::move(handler);
}
