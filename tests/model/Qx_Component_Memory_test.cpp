/*
 * Checks a block allocator that lays blocks into shared slabs while a walk is open and takes them
 * from the ordinary allocator otherwise. Most tests fill their blocks with a byte and read it back
 * later, so an overlap or an early reuse shows as a wrong byte. Blocks may be given back after
 * their walk has closed, and emptied slabs serve later walks. Under AddressSanitizer one more test
 * checks that returned memory is poisoned.
 */
#include "model/Qx_Component_Memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature, GCC through __SANITIZE_ADDRESS__; both paths define the
// same value, so meeting both is no clash.
#define KX_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KX_TEST_ASAN 1
#endif
#ifdef KX_TEST_ASAN
// AddressSanitizer's own question (its interface header, declared here as it declares it).
extern "C" int __asan_address_is_poisoned(void const volatile* addr);
#endif

namespace {

namespace memory = qx_component_memory;

std::uintptr_t address(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p);
}

// A walk open for a test's scope, closed at its end whatever the test asserted.
struct Walk {
    Walk() { memory::walk_opened(); }
    // A copy would run the destructor a second time and close the walk twice.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    ~Walk() { memory::walk_closed(); }
};

struct Taken {
    char* block;
    std::size_t size;
    char fill;
};

Taken take_filled(std::size_t size, char fill) {
    auto* block = static_cast<char*>(memory::take(size));
    if (block != nullptr) {
        std::memset(block, fill, size);
    }
    return {block, size, fill};
}

bool holds_fill(const Taken& taken) {
    for (std::size_t i = 0; i < taken.size; ++i) {
        if (taken.block[i] != taken.fill) {
            return false;
        }
    }
    return true;
}

TEST(Qx_Component_Memory, AWalkLaysItsBlocksOneAfterTheOtherAndKeepsThemApart) {
    std::vector<Taken> taken;
    {
        const Walk walk;
        // Several slabs' worth, in sizes that are no multiple of the alignment.
        for (int i = 0; i < 3000; ++i) {
            taken.push_back(take_filled(40 + static_cast<std::size_t>(i % 7) * 24, char(i)));
            ASSERT_NE(taken.back().block, nullptr);
            ASSERT_EQ(address(taken.back().block) % 16, 0U);
        }
    }
    int side_by_side = 0;
    for (std::size_t i = 1; i < taken.size(); ++i) {
        // The subtraction is unsigned, so a block at a lower address wraps to a huge gap and is
        // not counted. For a 40-byte block a gap of 41 to 72 counts, which leaves at most 32 bytes
        // beyond the block itself.
        const std::uintptr_t gap = address(taken[i].block) - address(taken[i - 1].block);
        side_by_side += gap > taken[i - 1].size && gap <= taken[i - 1].size + 32 ? 1 : 0;
    }
    // Of 2999 pairs up to 98 may break, which allows for the jumps from one slab to the next.
    EXPECT_GT(side_by_side, 2900) << "the blocks of a walk follow one another";
    for (const Taken& block : taken) {
        ASSERT_TRUE(holds_fill(block));
        memory::give_back(block.block);
    }
}

TEST(Qx_Component_Memory, AnEmptiedSlabIsUsedAgainAndAKeptBlockIsNot) {
    Taken kept{};
    std::uintptr_t first = 0;
    {
        const Walk walk;
        std::vector<Taken> taken;
        for (int i = 0; i < 2000; ++i) {
            taken.push_back(take_filled(200, 'a'));
        }
        // This copy outlives taken, which ends with the scope. One live block in the middle keeps
        // its slab from being emptied.
        kept = taken[1000];
        first = address(taken.front().block);
        for (const Taken& block : taken) {
            if (block.block != kept.block) {
                memory::give_back(block.block);
            }
        }
    }
    // Every later walk lays its blocks over the emptied slabs and around the kept block's.
    for (int round = 0; round < 3; ++round) {
        const Walk walk;
        std::vector<Taken> taken;
        for (int i = 0; i < 2000; ++i) {
            // The fills b, c and d differ from the kept block's a, so writing over it would show.
            taken.push_back(take_filled(200, char('b' + round)));
            ASSERT_NE(taken.back().block, kept.block);
        }
        EXPECT_TRUE(holds_fill(kept)) << "round " << round;
        bool reused = false;
        for (const Taken& block : taken) {
            reused = reused || address(block.block) == first;
            ASSERT_TRUE(holds_fill(block));
            memory::give_back(block.block);
        }
        EXPECT_TRUE(reused) << "round " << round << ": the first slab emptied and was used again";
    }
    memory::give_back(kept.block);
}

TEST(Qx_Component_Memory, OutsideAWalkAndPastASlabBlocksComeFromTheAllocator) {
    const Taken plain = take_filled(100, 'p');
    ASSERT_NE(plain.block, nullptr);
    {
        const Walk walk;
        // A request as large as a whole slab must work during a walk too, though it is not laid
        // into one.
        const Taken large = take_filled(memory::slab_size, 'l');
        ASSERT_NE(large.block, nullptr);
        EXPECT_TRUE(holds_fill(large));
        memory::give_back(large.block);
    }
    EXPECT_TRUE(holds_fill(plain));
    memory::give_back(plain.block);
    memory::give_back(nullptr);
}

#ifdef KX_TEST_ASAN
TEST(Qx_Component_Memory, ABlockGivenBackStaysPoisonedUntilItsSlabIsUsedAgain) {
    const Walk walk;
    auto* const kept = static_cast<char*>(memory::take(64));
    auto* const block = static_cast<char*>(memory::take(64));
    ASSERT_NE(block, nullptr);
    // Byte 63 is the last of the block. Its neighbour stays live, so poisoning must cover the
    // whole returned block and nothing of the other.
    EXPECT_FALSE(__asan_address_is_poisoned(block + 63));
    memory::give_back(block);
    EXPECT_TRUE(__asan_address_is_poisoned(block));
    EXPECT_TRUE(__asan_address_is_poisoned(block + 63));
    EXPECT_FALSE(__asan_address_is_poisoned(kept));
    memory::give_back(kept);
}
#endif

} // namespace
