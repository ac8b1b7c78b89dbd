#pragma once

#include <algorithm>
#include <array>
#include <clocale>
#include <cstdlib>
#include <string>
#include <string_view>

// The C library's locale switched, for a scope, to a user's own, as the application's start
// sets it from LANG (QApplication calls setlocale(LC_ALL, "")): what strtod, atof and printf
// then read and write. The locale before is put back at the end of the scope.
class User_Locale {
public:
    explicit User_Locale(const char* name) : before_(std::setlocale(LC_ALL, nullptr)) {
        set_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~User_Locale() { (void)std::setlocale(LC_ALL, before_.c_str()); }
    User_Locale(const User_Locale&) = delete;
    User_Locale& operator=(const User_Locale&) = delete;

    // False when the machine lacks the locale (scripts/install-deps generates the ones the
    // tests use); a test then fails under CI=true and is skipped elsewhere.
    bool set() const { return set_; }

    static bool required() {
        const char* ci = std::getenv("CI");
        return ci != nullptr && std::string_view(ci) == "true";
    }

private:
    std::string before_;
    bool set_ = false;
};

// Locales whose decimal sign is a comma: German, and Turkish, whose "i" and "I" fold apart.
inline constexpr std::array<const char*, 2> comma_locales = {"de_DE.UTF-8", "tr_TR.UTF-8"};

// The first line in which two texts differ, with its number, as "line N: a | b"; empty when the
// texts are the same. Keeps a failure's message short where whole files are compared.
inline std::string first_different_line(std::string_view a, std::string_view b) {
    std::size_t number = 1;
    while (!a.empty() || !b.empty()) {
        const std::string_view left = a.substr(0, a.find('\n'));
        const std::string_view right = b.substr(0, b.find('\n'));
        if (left != right || a.empty() != b.empty()) {
            return "line " + std::to_string(number) + ": " + std::string(left) + " | " +
                   std::string(right);
        }
        a.remove_prefix(std::min(a.size(), left.size() + 1));
        b.remove_prefix(std::min(b.size(), right.size() + 1));
        ++number;
    }
    return {};
}

// Switches to the locale for the rest of the test, or ends the test: a failure under CI, a
// skip elsewhere.
#define KX_USE_LOCALE(variable, name)                                                              \
    User_Locale variable(name);                                                                    \
    if (!(variable).set()) {                                                                       \
        if (User_Locale::required()) {                                                             \
            FAIL() << "locale " << (name) << " is missing (scripts/install-deps makes it)";        \
        }                                                                                          \
        GTEST_SKIP() << "locale " << (name) << " is not installed";                                \
    }
