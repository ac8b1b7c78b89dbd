#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Case of the ASCII letters only, the same under every locale: names, keywords, columns,
// extensions and paths that the formats define as ASCII. Bytes above 127 stay as they are
// (the C library's tolower follows the user's locale, where "I" need not lower to "i").
namespace ascii {

constexpr char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

inline std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = lower(c);
    }
    return out;
}

inline std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = upper(c);
    }
    return out;
}

// Below zero, zero or above zero as a is before, equal to or after b, letters lowered; bytes
// compare unsigned.
constexpr int compare(std::string_view a, std::string_view b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(lower(a[i]));
        const auto y = static_cast<unsigned char>(lower(b[i]));
        if (x != y) {
            return x < y ? -1 : 1;
        }
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

constexpr bool equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && compare(a, b) == 0;
}

constexpr bool less(std::string_view a, std::string_view b) {
    return compare(a, b) < 0;
}

constexpr bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equal(text.substr(0, prefix.size()), prefix);
}

} // namespace ascii
