#include "bridge/ui/Fw_Ui_User.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"

#include <QApplication>
#include <QInputDialog>
#include <QStringList>

namespace fw {
namespace {

constexpr int pointer_arrow_hourglass = 13;
constexpr std::string_view abort_question = "Do you really want to abort the conversion?";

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
    return MessageBox(nullptr, body.c_str(), caption.c_str(), style);
}

void Fw_Ui_User::beep() {
    QApplication::beep();
}

void Fw_Ui_User::set_mouse_pointer(int pointer) {
    show_pointer(pointer);
}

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
    QStringList names;
    for (const std::string& item : items) {
        names.append(cp1252::to_qstring(item));
    }
    const QString label = cp1252::to_qstring(headline) + "\n" + cp1252::to_qstring(request);
    for (;;) {
        bool accepted = false;
        const QString picked =
            QInputDialog::getItem(nullptr, "Select Scenario", label, names, 0, false, &accepted);
        if (accepted && !picked.isEmpty()) {
            chosen = cp1252::from_qstring(picked);
            return ado::ok;
        }
        if (message_box(abort_question, "", mb_yes_no) == id_yes) {
            return end_program;
        }
    }
}

} // namespace fw
