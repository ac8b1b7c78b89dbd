#pragma once

#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

// A whole number over the full 32-bit range for the fuzz targets that fill database cells: one
// byte chooses a small signed number, one of the edges (0, the 16- and 32-bit limits and their
// neighbours), or the next four bytes as they stand, so that mutation reaches every width a
// reader may have to check.
template <class Next_Byte> std::int32_t fuzz_whole_number(Next_Byte&& next) {
    constexpr std::int32_t edges[] = {0,
                                      1,
                                      -1,
                                      32767,
                                      32768,
                                      -32768,
                                      -32769,
                                      65535,
                                      65536,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::max() - 1,
                                      std::numeric_limits<std::int32_t>::min(),
                                      std::numeric_limits<std::int32_t>::min() + 1};
    switch (next() % 3) {
    case 0:
        return static_cast<std::int8_t>(next());
    case 1:
        return edges[next() % std::size(edges)];
    default: {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) {
            bits |= static_cast<std::uint32_t>(next()) << (8 * i);
        }
        std::int32_t number = 0;
        std::memcpy(&number, &bits, sizeof number);
        return number;
    }
    }
}
