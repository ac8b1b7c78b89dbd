#pragma once

#include <concepts>
#include <cstdint>
#include <type_traits>

// A kind whose enumerators carry the number records, files and exchanges keep for it.
template <class E>
concept Qx_Stored_Enum = std::is_enum_v<E> && std::same_as<std::underlying_type_t<E>, std::int32_t>;

// The number kept for value, and the value a kept number stands for. Every number of the
// underlying type is a value of its own, so a number no enumerator names survives a round trip
// unchanged (it is shown, drawn and written as each kind's users decide).
template <Qx_Stored_Enum E> constexpr std::int32_t stored_code(E value) {
    return static_cast<std::int32_t>(value);
}
template <Qx_Stored_Enum E> constexpr E of_stored_code(std::int32_t code) {
    return static_cast<E>(code);
}
