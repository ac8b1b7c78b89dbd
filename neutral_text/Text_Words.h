#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

// Searches of text sixteen bytes at a time: the bytes of a chunk are compared with a value at
// once (a vector instruction or two where the machine has them), so the writers find the line
// feeds and breaks in long runs of short lines without a call, or a test, per byte.
namespace text_words {

inline constexpr std::size_t chunk_size = 16;

using Chunk = unsigned char __attribute__((vector_size(chunk_size)));

// The position in its word of the first byte marked in word (all ones where a byte matched,
// zero elsewhere); word is not 0.
constexpr std::size_t first_marked(std::uint64_t word) {
    static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big);
    const int bits = std::endian::native == std::endian::little ? std::countr_zero(word)
                                                                : std::countl_zero(word);
    return static_cast<std::size_t>(bits) / 8;
}

// The position of the first of the chunk_size bytes at bytes that equals one of values;
// chunk_size when none does.
template <char... values> std::size_t first_of(const char* bytes) {
    Chunk chunk;
    std::memcpy(&chunk, bytes, chunk_size);
    const auto matched = ((chunk == static_cast<unsigned char>(values)) | ...);
    static_assert(sizeof matched == chunk_size);
    constexpr std::size_t half = chunk_size / 2;
    std::uint64_t first_half = 0;
    std::uint64_t second_half = 0;
    std::memcpy(&first_half, &matched, half);
    std::memcpy(&second_half, reinterpret_cast<const char*>(&matched) + half, half);
    if (first_half != 0) {
        return first_marked(first_half);
    }
    return second_half != 0 ? half + first_marked(second_half) : chunk_size;
}

} // namespace text_words
