#pragma once

#include <cstddef>

// The memory of components. A long read-only walk (a text write, a report) reads every
// component of a large model under a load hold and lets them all go when the hold closes; the
// next walk reads them again. Given back one by one to the allocator, the blocks were merged
// with their neighbours and split again for the next walk, a cache miss or more each, and the
// next walk's components no longer lay in the order it reads them.
//
// While a walk is open on a thread (walk_opened .. walk_closed, which nest), the components
// made there are laid one after the other in slabs, in the order they are made; a block given
// back only counts down its slab, and a slab of which nothing is left is made empty and used
// again, kept for the next walk (up to kept_limit bytes of spare slabs) or freed. Components
// made outside a walk come from the allocator. A slab stays as long as one of its components
// does: a component kept past its walk keeps its slab, and no block of a slab is used twice
// before the whole slab is empty. Under AddressSanitizer a block given back is poisoned until
// its slab is used again, so a component used after its release is still caught.
//
// Every block taken here is given back here, on the thread that took it (components are not
// shared between threads). A block given back after its thread's memory ended (a component
// outliving it) goes to the allocator with the last one of its slab.
namespace qx_component_memory {

inline constexpr std::size_t slab_size = std::size_t{64} << 10;
inline constexpr std::size_t kept_limit = std::size_t{64} << 20;

// Null when the memory cannot be had.
void* take(std::size_t size) noexcept;
void give_back(void* block) noexcept;

void walk_opened() noexcept;
void walk_closed() noexcept;

} // namespace qx_component_memory
