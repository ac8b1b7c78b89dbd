#pragma once

#include <cstddef>
#include <cstdint>

// Blocks of one huge page of the processor, for memory that is filled by the megabyte: a large
// read writes tens of MB the process never touched before, and every 4 KB page of it costs a
// fault of its own, dear on a virtual machine; a huge page is faulted in once. A block is its
// own mapping, aligned to its size and offered to the kernel for a huge page; without huge pages
// it works as any other memory.
namespace huge_block {

inline constexpr std::size_t size = std::size_t{1} << 21;

// A new block of `size` bytes, zero until written; null when no memory can be had.
std::uint8_t* map() noexcept;
// Gives a block from map back to the system.
void unmap(std::uint8_t* block) noexcept;
// Offers a mapping of the caller's own to the kernel for huge pages (a hint; nothing changes
// without them).
void offer(void* memory, std::size_t length) noexcept;

} // namespace huge_block
