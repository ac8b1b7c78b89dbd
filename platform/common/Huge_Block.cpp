/*
 * Maps and unmaps size-aligned blocks of anonymous memory, trimming a larger mapping down to the
 * aligned part and hinting the kernel about it.
 */
#include "platform/common/Huge_Block.h"

#include <sys/mman.h>

namespace huge_block {

std::uint8_t* map() noexcept {
    // Twice the size is mapped so that an aligned block lies inside; the rest is unmapped.
    void* const mapped =
        ::mmap(nullptr, 2 * size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) {
        return nullptr;
    }
    auto* const start = static_cast<std::uint8_t*>(mapped);
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // With 2 MB blocks, an address at 3 MB gives a head of 1 MB and leaves a tail of 1 MB; the
    // outer remainder makes an aligned address give 0.
    const std::size_t head = (size - address % size) % size;
    if (head > 0) {
        ::munmap(start, head);
    }
    ::munmap(start + head + size, size - head);
    std::uint8_t* const block = start + head;
    offer(block, size);
    return block;
}

void offer(void* memory, std::size_t length) noexcept {
#ifdef MADV_HUGEPAGE
    (void)::madvise(memory, length, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)length;
#endif
}

void unmap(std::uint8_t* block) noexcept {
    if (block != nullptr) {
        ::munmap(block, size);
    }
}

} // namespace huge_block
