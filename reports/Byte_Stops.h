#pragma once

#include <array>
#include <cstddef>
#include <string_view>

// The bytes a text writer must stop at (escapes, line ends), as a table: the writers pass over
// the long runs between them by look-ups instead of testing each byte against each case.
using Byte_Stops = std::array<bool, 256>;

// The table of the bytes `stops_at` answers true for.
template <class Predicate> constexpr Byte_Stops make_byte_stops(Predicate stops_at) {
    Byte_Stops stops{};
    for (std::size_t byte = 0; byte < stops.size(); ++byte) {
        stops[byte] = stops_at(static_cast<char>(byte));
    }
    return stops;
}

// The first position from `from` whose byte is a stop; the text's size when none is. Four bytes
// are looked up at a time while four are left.
inline std::size_t next_byte_stop(std::string_view text, std::size_t from,
                                  const Byte_Stops& stops) {
    const auto at = [&](std::size_t i) { return stops[static_cast<unsigned char>(text[i])]; };
    constexpr std::size_t step = 4;
    while (from + step <= text.size() &&
           !(at(from) || at(from + 1) || at(from + 2) || at(from + 3))) {
        from += step;
    }
    while (from < text.size() && !at(from)) {
        ++from;
    }
    return from;
}
