#include "model/Qx_Component_Memory.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

namespace {

struct Chunk {
    unsigned char* bytes;
    std::size_t size;
    unsigned char fill;
};

// Every live chunk still holds its own fill, and no two of them share a byte.
void expect_apart_and_intact(const std::vector<Chunk>& live) {
    std::map<const unsigned char*, std::size_t> ranges;
    for (const Chunk& chunk : live) {
        for (std::size_t i = 0; i < chunk.size; ++i) {
            ASSERT_EQ(chunk.bytes[i], chunk.fill) << "a chunk of " << chunk.size << " was written";
        }
        ranges.emplace(chunk.bytes, chunk.size);
    }
    const unsigned char* end = nullptr;
    for (const auto& [start, size] : ranges) {
        ASSERT_TRUE(end == nullptr || start >= end) << "two chunks overlap";
        end = start + size;
    }
}

// Many chunks of every size up to past the largest class, across several blocks, some given
// back and taken again in between: each is aligned as operator new aligns, holds what was
// written into it while the others are taken and given, and a chunk given back serves the next
// one of its size. The chunks too large for a class come from the heap and go back there (the
// sanitizer build's leak check sees one that does not).
TEST(Qx_Component_Memory, ChunksStayApartAndServeAgainAfterTheyAreGivenBack) {
    Qx_Component_Memory memory;
    const std::size_t largest = Qx_Component_Memory::grain * Qx_Component_Memory::class_count + 64;
    std::vector<Chunk> live;
    unsigned char fill = 0;
    const auto take = [&](std::size_t size) {
        auto* bytes = static_cast<unsigned char*>(memory.take(size));
        EXPECT_NE(bytes, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
        fill = static_cast<unsigned char>(fill + 1);
        std::memset(bytes, fill, size);
        live.push_back({bytes, size, fill});
    };
    // Some 9 MB in all: more than four blocks.
    for (int round = 0; round < 5; ++round) {
        for (std::size_t size = 1; size <= largest; size += 3) {
            take(size);
        }
    }
    expect_apart_and_intact(live);

    // Every other chunk goes back, and more are taken in their place.
    std::vector<Chunk> kept;
    for (std::size_t i = 0; i < live.size(); ++i) {
        if (i % 2 == 0) {
            kept.push_back(live[i]);
        } else {
            memory.give(live[i].bytes);
        }
    }
    live = kept;
    // A chunk given back serves the next one of its size.
    take(40);
    const unsigned char* const given = live.back().bytes;
    memory.give(live.back().bytes);
    live.pop_back();
    take(40);
    EXPECT_EQ(live.back().bytes, given);
    for (std::size_t size = 1; size <= largest; size += 7) {
        take(size);
    }
    expect_apart_and_intact(live);
    for (const Chunk& chunk : live) {
        memory.give(chunk.bytes);
    }
    memory.give(nullptr);
}

} // namespace
