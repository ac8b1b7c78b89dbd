/*
 * Checks an arena that hands out aligned memory from growing blocks, and a list that can take its
 * nodes from one. The arena tests look at separate allocations, at reuse of the blocks after a
 * reset, and at the current arena that scopes set and restore. In the list test the nodes live in
 * the arena, so the list must be emptied before the arena is reset.
 */
#include "model/Qx_Arena.h"

#include "model/W_TList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>

namespace {

bool aligned(const void* p, std::size_t alignment) {
    return reinterpret_cast<std::uintptr_t>(p) % alignment == 0;
}

TEST(Qx_Arena, HandsOutAlignedSeparateMemoryAcrossBlocks) {
    Qx_Arena arena;
    std::set<const char*> seen;
    // Far more than one block, in sizes that leave odd ends, and one request larger than any
    // block so far.
    for (int i = 0; i < 20000; ++i) {
        // Sizes run from 1 to 37, so most requests end off an 8-byte boundary and the next one
        // must be rounded up.
        const std::size_t size = 1 + static_cast<std::size_t>(i % 37);
        auto* p = static_cast<char*>(arena.allocate(size, 8));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(aligned(p, 8));
        std::memset(p, i & 0xff, size);
        ASSERT_TRUE(seen.insert(p).second);
    }
    auto* big = static_cast<char*>(arena.allocate(1 << 20));
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(aligned(big, alignof(std::max_align_t)));
    std::memset(big, 0, 1 << 20);
    EXPECT_GT(arena.block_count(), 1u);
    // An alignment of 3 is no power of two and is answered with null.
    EXPECT_EQ(arena.allocate(8, 3), nullptr);
}

TEST(Qx_Arena, ResetReusesTheBlocksFromTheStart) {
    Qx_Arena arena;
    void* first = arena.allocate(64);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_NE(arena.allocate(64), nullptr);
    }
    const std::size_t blocks = arena.block_count();
    arena.reset();
    EXPECT_EQ(arena.allocate(64), first);
    for (int i = 0; i < 5000; ++i) {
        ASSERT_NE(arena.allocate(64), nullptr);
    }
    // The same 5001 requests after the reset must fit the blocks already held.
    EXPECT_EQ(arena.block_count(), blocks);
}

TEST(Qx_Arena, ScopesNestAndRestore) {
    Qx_Arena outer;
    Qx_Arena inner;
    EXPECT_EQ(Qx_Arena::current(), nullptr);
    {
        const Qx_Arena_Scope a(&outer);
        EXPECT_EQ(Qx_Arena::current(), &outer);
        {
            const Qx_Arena_Scope b(&inner);
            EXPECT_EQ(Qx_Arena::current(), &inner);
        }
        EXPECT_EQ(Qx_Arena::current(), &outer);
    }
    EXPECT_EQ(Qx_Arena::current(), nullptr);
}

TEST(W_TList, ListInAnArenaKeepsItsOrderAndTakesItsArenaOnlyWhenEmpty) {
    Qx_Arena arena;
    int values[4] = {0, 1, 2, 3};
    W_TList<int> list(false);
    ASSERT_TRUE(list.use_arena(&arena));
    for (int& v : values) {
        list.append(&v);
    }
    EXPECT_FALSE(list.use_arena(nullptr));
    EXPECT_EQ(list.remove_at(1), &values[1]);
    // With one item taken out three are left, so index 3 equals the count and inserts at the tail.
    list.insert_at(&values[1], 3);
    std::vector<int> order;
    for (auto* node = list.head(); node != nullptr; node = node->next) {
        order.push_back(*node->item);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
    list.clear();
    arena.reset();
    EXPECT_TRUE(list.use_arena(nullptr));
    list.append(&values[0]);
    EXPECT_EQ(list.count(), 1);
}

} // namespace
