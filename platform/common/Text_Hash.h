#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

// The hash of a table keyed by std::string that is looked up by a std::string_view (or a
// character pointer) without making a string of it; goes with std::equal_to<>.
struct Text_Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const {
        return std::hash<std::string_view>{}(text);
    }
};

// A hash table keyed by text, looked up by std::string_view.
template <class Value>
using Text_Map = std::unordered_map<std::string, Value, Text_Hash, std::equal_to<>>;
