#include "model/Qx_Arena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t first_block_size = 64 * 1024;

thread_local Qx_Arena* current_arena = nullptr;

std::size_t align_up(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

} // namespace

Qx_Arena::~Qx_Arena() {
    for (const Block& block : blocks_) {
        std::free(block.data);
    }
}

void* Qx_Arena::allocate(std::size_t size, std::size_t alignment) noexcept {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 ||
        alignment > alignof(std::max_align_t)) {
        return nullptr;
    }
    for (;;) {
        if (block_ < blocks_.size()) {
            const Block& block = blocks_[block_];
            const std::size_t start = align_up(used_, alignment);
            if (start <= block.size && size <= block.size - start) {
                used_ = start + size;
                return block.data + start;
            }
            if (block_ + 1 < blocks_.size()) {
                ++block_;
                used_ = 0;
                continue;
            }
        }
        // A new block at least twice as large as the last, and large enough for the request.
        std::size_t grown = blocks_.empty() ? first_block_size : blocks_.back().size * 2;
        while (grown < size) {
            grown *= 2;
        }
        try {
            blocks_.reserve(blocks_.size() + 1);
        } catch (...) {
            return nullptr;
        }
        auto* data = static_cast<char*>(std::malloc(grown));
        if (data == nullptr) {
            return nullptr;
        }
        blocks_.push_back({data, grown});
        block_ = blocks_.size() - 1;
        used_ = 0;
    }
}

void Qx_Arena::reset() noexcept {
    block_ = 0;
    used_ = 0;
}

void* Qx_Arena_Resource::do_allocate(std::size_t bytes, std::size_t alignment) {
    void* memory = arena_.allocate(bytes, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

Qx_Arena* Qx_Arena::current() {
    return current_arena;
}

Qx_Arena_Scope::Qx_Arena_Scope(Qx_Arena* arena) : previous_(current_arena) {
    current_arena = arena;
}

Qx_Arena_Scope::~Qx_Arena_Scope() {
    current_arena = previous_;
}
