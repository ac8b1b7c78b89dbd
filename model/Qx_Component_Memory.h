#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The memory components are made in. A read or a load makes tens of thousands of them in one
// go, and memory the process never touched costs a page fault for every 4 KB page it first
// writes: a large first read spent a tenth of its time so. Chunks are therefore cut from
// huge-page blocks (platform/common/Huge_Block.h), in size classes a grain apart, and a chunk
// given back waits in its class for the next one of that size. Blocks are never given back to
// the system: what a closed project held serves the next one, as the heap's memory would. A
// chunk starts with a header naming its class, or the heap for a size too large for a class
// (or when no block can be had), so that give needs no size. Not for use by two threads at
// once; a chunk taken from one and given to another joins the other's classes, which serves
// as well, since no block ever goes.
class Qx_Component_Memory {
public:
    Qx_Component_Memory() = default;
    Qx_Component_Memory(const Qx_Component_Memory&) = delete;
    Qx_Component_Memory& operator=(const Qx_Component_Memory&) = delete;

    // size bytes aligned as operator new aligns; null when no memory can be had.
    void* take(std::size_t size) noexcept;
    // Gives back what take answered; null is let be.
    void give(void* memory) noexcept;

    static constexpr std::size_t grain = 16;
    // Chunks up to 2 KB, header included; components are far smaller.
    static constexpr std::size_t class_count = 128;

private:
    // As large as the alignment operator new gives, so that what follows it keeps that.
    struct alignas(std::max_align_t) Header {
        std::uint32_t size_class;
    };
    struct Free {
        Free* next;
    };
    static constexpr std::size_t header_size = sizeof(Header);
    static_assert(header_size % grain == 0);
    // Class 0 holds no chunk (a chunk holds its header at least): it names the heap.
    static constexpr std::uint32_t heap_class = 0;

    static void* from_heap(std::size_t size) noexcept;
    // bytes from the current block, or from a new one when it has no room; null without memory.
    Header* carve(std::size_t bytes) noexcept;

    std::array<Free*, class_count> free_{};
    // The unused rest of the current block.
    std::uint8_t* next_ = nullptr;
    std::uint8_t* end_ = nullptr;
};
