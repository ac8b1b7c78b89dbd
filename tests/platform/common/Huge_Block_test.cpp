#include "platform/common/Huge_Block.h"

#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

namespace {

bool all_bytes(const std::uint8_t* block, std::uint8_t value) {
    return std::all_of(block, block + huge_block::size,
                       [value](std::uint8_t byte) { return byte == value; });
}

// Blocks live at once are aligned to their size, read as zeros, keep what is written to their
// first and last bytes apart from each other, and are gone once given back.
TEST(Huge_Block, BlocksAreAlignedZeroedAndGivenBackWhole) {
    std::vector<std::uint8_t*> blocks;
    for (std::uint8_t fill = 1; fill <= 3; ++fill) {
        std::uint8_t* const block = huge_block::map();
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % huge_block::size, 0U);
        EXPECT_TRUE(all_bytes(block, 0));
        std::fill(block, block + huge_block::size, fill);
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_TRUE(all_bytes(blocks[i], static_cast<std::uint8_t>(i + 1))) << "block " << i;
    }
    for (std::uint8_t* const block : blocks) {
        huge_block::unmap(block);
        errno = 0;
        EXPECT_EQ(::msync(block, huge_block::size, MS_ASYNC), -1);
        EXPECT_EQ(errno, ENOMEM);
    }
    huge_block::unmap(nullptr);
}

// The offer is a hint: memory of any alignment, mapped or from the heap, keeps its bytes.
TEST(Huge_Block, AnOfferChangesNoBytes) {
    std::vector<std::uint8_t> heap(3 * 4096 + 17, 0x5A);
    huge_block::offer(heap.data() + 1, heap.size() - 1);
    EXPECT_TRUE(std::all_of(heap.begin(), heap.end(), [](std::uint8_t b) { return b == 0x5A; }));
    std::uint8_t* const block = huge_block::map();
    ASSERT_NE(block, nullptr);
    block[huge_block::size - 1] = 7;
    huge_block::offer(block, huge_block::size);
    EXPECT_EQ(block[huge_block::size - 1], 7);
    EXPECT_EQ(block[0], 0);
    huge_block::unmap(block);
}

} // namespace
