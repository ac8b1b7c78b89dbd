#pragma once

#include <cstddef>

// The memory of components. A long walk (a text write, a report) reads every component of a
// large model, holds it and frees it again at the end, and the next walk reads them all back:
// the allocator would otherwise merge the freed blocks and split them again for the next
// walk, block by block. Blocks given back are kept on this thread, one free list per size of
// sixteen bytes, for the next component of that size, up to kept_limit bytes in all; past
// that, and for components larger than the largest size kept, the allocator's own.
//
// Every block taken here is given back here with the size it was taken with (Qx_Component's
// operator new and delete), or to ::operator delete: each comes from ::operator new. A block
// may be given back on another thread than the one it was taken on: it then serves that
// thread. What a thread keeps is freed when it ends.
namespace qx_component_memory {

inline constexpr std::size_t largest_kept = 1024;
inline constexpr std::size_t kept_limit = std::size_t{64} << 20;

// Null when the memory cannot be had.
void* take(std::size_t size) noexcept;
void give_back(void* block, std::size_t size) noexcept;
// The bytes this thread keeps for reuse.
std::size_t kept_bytes() noexcept;

} // namespace qx_component_memory
