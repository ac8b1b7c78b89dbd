/*
 * Gives the bridge code its message boxes, beep, mouse pointer and list chooser through the window
 * library. The constructor registers the object as the current user and the destructor withdraws
 * it. Pointer changes all pass through show_pointer, which keeps the pushes and pops of the wait
 * cursor in balance.
 */
#include "bridge/ui/Fw_Ui_User.h"

#include "bridge/ui/multi.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"

#include <QApplication>

namespace fw {
namespace {

constexpr int pointer_arrow_hourglass = 13;

bool is_busy(int pointer) {
    return pointer == pointer_hourglass || pointer == pointer_arrow_hourglass;
}

} // namespace

Fw_Ui_User::Fw_Ui_User() {
    set_user(this);
}

Fw_Ui_User::~Fw_Ui_User() {
    show_pointer(pointer_default);
    set_user(nullptr);
}

int Fw_Ui_User::message_box(std::string_view text, std::string_view title, unsigned style) {
    const std::string body(text);
    const std::string caption(title);
    return MessageBox(owner_, body.c_str(), caption.c_str(), style);
}

void Fw_Ui_User::beep() {
    QApplication::beep();
}

void Fw_Ui_User::set_mouse_pointer(int pointer) {
    show_pointer(pointer);
}

// waiting_ tells whether a wait cursor is pushed: going from 11 to 13 pushes no second one, and
// the next normal pointer pops once.
void Fw_Ui_User::show_pointer(int pointer) {
    pointer_ = pointer;
    if (is_busy(pointer) && !waiting_) {
        win_app::push_wait_cursor();
        waiting_ = true;
    } else if (!is_busy(pointer) && waiting_) {
        win_app::pop_wait_cursor();
        waiting_ = false;
    }
}

ado::Status Fw_Ui_User::choose_from_list(std::string_view headline, std::string_view request,
                                         std::span<const std::string> items, std::string& chosen) {
    multi chooser(nullptr);
    chooser.set_texts(std::string(headline), std::string(request), items);
    (void)chooser.Execute();
    if (chooser.abandoned()) {
        return end_program;
    }
    // An empty choice leaves the caller's string as it was, and the answer is still ok.
    if (!chooser.chosen().empty()) {
        chosen = chooser.chosen();
    }
    return ado::ok;
}

} // namespace fw
