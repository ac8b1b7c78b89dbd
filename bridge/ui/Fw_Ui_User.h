#pragma once

#include "bridge/Fw_User.h"

class TWindow;

namespace fw {

// The bridge's user on the window library: message boxes through its message-box call (so the
// dialog runner's scripts answer them in tests), the system beep, the wait cursor for the
// hourglass pointers, and a list chooser that asks before abandoning the conversion.
// Installs itself for its lifetime.
class Fw_Ui_User : public Fw_User {
public:
    Fw_Ui_User();
    ~Fw_Ui_User() override;
    Fw_Ui_User(const Fw_Ui_User&) = delete;
    Fw_Ui_User& operator=(const Fw_Ui_User&) = delete;

    // The window every message box belongs to: the window library centres a box on its
    // owner and keeps it above it. Without one a box stands in the middle of the screen,
    // wherever the frame is. Not owned; it must outlive its use here, or be reset to null.
    void set_owner(TWindow* owner) { owner_ = owner; }

    int message_box(std::string_view text, std::string_view title, unsigned style) override;
    void beep() override;
    int mouse_pointer() const override { return pointer_; }
    // Any busy pointer (the hourglass 11, the arrow with hourglass 13) shows the wait cursor;
    // every other pointer the normal one.
    void set_mouse_pointer(int pointer) override;
    [[nodiscard]] ado::Status choose_from_list(std::string_view headline, std::string_view request,
                                               std::span<const std::string> items,
                                               std::string& chosen) override;

private:
    void show_pointer(int pointer);

    TWindow* owner_ = nullptr;
    int pointer_ = pointer_default;
    bool waiting_ = false;
};

} // namespace fw
