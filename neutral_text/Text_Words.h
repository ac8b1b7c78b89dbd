#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Searches of text a word at a time: the eight bytes of a 64-bit word are tested for one value
// in a few operations instead of one by one. The writers use them to find line feeds and line
// breaks in long runs of short lines, where a call per search costs more than the search.
namespace text_words {

inline constexpr std::size_t word_size = sizeof(std::uint64_t);
// A word's lowest byte is its first in memory: the searches answer positions only then, and a
// caller on any other machine searches byte by byte.
inline constexpr bool in_memory_order = std::endian::native == std::endian::little;

inline std::uint64_t load_word(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, word_size);
    return word;
}

// The high bit of the lowest byte of word equal to value, and possibly of later bytes; none
// when no byte is. Exact for the lowest: the subtraction borrows only across a byte that
// matched, so a false mark lies above a true one.
constexpr std::uint64_t byte_marks(std::uint64_t word, char value) {
    constexpr std::uint64_t low_bits = 0x0101010101010101U;
    constexpr std::uint64_t high_bits = 0x8080808080808080U;
    const std::uint64_t spread = word ^ (low_bits * static_cast<std::uint8_t>(value));
    return (spread - low_bits) & ~spread & high_bits;
}

// The position in its word of the lowest marked byte; marks is not 0.
constexpr std::size_t first_marked(std::uint64_t marks) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

} // namespace text_words
