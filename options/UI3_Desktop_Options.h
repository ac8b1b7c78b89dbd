#pragma once

#include "options/UI3_User_Options.h"
#include "options/UI_Desktop_Options.h"

// The program's desktop record (stream "UI3_Desktop_Options", version 2): the recent
// projects, and the user-option set that holds every other record by value.
class UI3_Desktop_Options : public UI_Desktop_Options {
public:
    static constexpr std::int32_t current_version = 2;
    static constexpr std::int32_t default_reserved_word = 23;

    UI3_Desktop_Options() {
        version = current_version;
        reserved_word = default_reserved_word;
    }

    const char* class_name() const override { return "UI3_Desktop_Options"; }
    bool is_a(std::string_view name) const override {
        return name == "UI3_Desktop_Options" || name == "UI_Desktop_Options";
    }
    UI3_User_Options& user_options() override { return user_options_; }
    const UI3_User_Options& user_options() const { return user_options_; }

private:
    UI3_User_Options user_options_;
};
