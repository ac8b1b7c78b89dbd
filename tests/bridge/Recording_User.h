#pragma once

#include "bridge/Fw_User.h"

#include <deque>
#include <optional>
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
    // Plays `choices` in order: a name is chosen, an empty name closes the chooser without a
    // choice, and a missing one (or none left) abandons the conversion.
    ado::Status choose_from_list(std::string_view headline, std::string_view,
                                 std::span<const std::string> items, std::string& chosen) override {
        lists.push_back({std::string(headline), {items.begin(), items.end()}});
        if (choices.empty() || !choices.front()) {
            return fw::end_program;
        }
        if (!choices.front()->empty()) {
            chosen = *choices.front();
        }
        choices.pop_front();
        return ado::ok;
    }

    struct Shown_List {
        std::string headline;
        std::vector<std::string> items;
    };

    std::vector<Box> boxes;
    std::vector<Shown_List> lists;
    std::deque<std::optional<std::string>> choices;
    int beeps = 0;
    int pointer = fw::pointer_default;
};
