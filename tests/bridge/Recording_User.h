#pragma once

#include "bridge/Fw_User.h"

#include <string>
#include <vector>

// Keeps every box the conversion shows and answers OK; installed for its lifetime.
class Recording_User : public fw::Fw_User {
public:
    struct Box {
        std::string text;
        std::string title;
        unsigned style = 0;
    };

    Recording_User() { fw::set_user(this); }
    ~Recording_User() override { fw::set_user(nullptr); }
    Recording_User(const Recording_User&) = delete;
    Recording_User& operator=(const Recording_User&) = delete;

    int message_box(std::string_view text, std::string_view title, unsigned style) override {
        boxes.push_back({std::string(text), std::string(title), style});
        return fw::id_ok;
    }
    void beep() override { ++beeps; }
    int mouse_pointer() const override { return pointer; }
    void set_mouse_pointer(int value) override { pointer = value; }
    int choose_from_list(std::string_view, std::string_view,
                         std::span<const std::string>) override {
        return -1;
    }

    std::vector<Box> boxes;
    int beeps = 0;
    int pointer = fw::pointer_default;
};
