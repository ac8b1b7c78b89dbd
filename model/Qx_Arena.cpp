/*
 * Serves memory from a list of malloc'ed blocks, walked front to back. The inline allocate bumps
 * next_ towards end_; when the request does not fit, allocate_in_next_block goes on to the
 * following block or adds one, and enter_block sets both bounds afresh. reset() returns to block 0
 * and frees nothing, so the next round reuses the blocks in the same order.
 */
#include "model/Qx_Arena.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t first_block_size = 64 * 1024;

// Needs a power of two: 13 aligned to 8 is (13 + 7) & ~7 = 16.
std::size_t align_up(std::size_t value, std::size_t alignment) {
    return (value + alignment - 1) & ~(alignment - 1);
}

} // namespace

Qx_Arena::~Qx_Arena() {
    for (const Block& block : blocks_) {
        std::free(block.data);
    }
}

void* Qx_Arena::allocate_in_next_block(std::size_t size, std::size_t alignment) noexcept {
    if (alignment == 0 || (alignment & (alignment - 1)) != 0 ||
        alignment > alignof(std::max_align_t)) {
        return nullptr;
    }
    for (;;) {
        if (block_ < blocks_.size()) {
            const Block& block = blocks_[block_];
            const auto base = reinterpret_cast<std::uintptr_t>(block.data);
            const std::size_t start = align_up(next_ - base, alignment);
            if (start <= block.size && size <= block.size - start) {
                next_ = base + start + size;
                return block.data + start;
            }
            // After a reset later blocks still exist, so they are tried before malloc. Room left
            // in a passed block stays unused until the next reset.
            if (block_ + 1 < blocks_.size()) {
                enter_block(block_ + 1);
                continue;
            }
        }
        // A new block at least twice as large as the last, and large enough for the request.
        std::size_t grown = blocks_.empty() ? first_block_size : blocks_.back().size * 2;
        // A first request of 200 KiB takes 64 to 128 to 256 KiB.
        while (grown < size) {
            grown *= 2;
        }
        try {
            // Room is reserved before malloc so that push_back cannot throw and lose the new
            // block.
            blocks_.reserve(blocks_.size() + 1);
        } catch (...) {
            return nullptr;
        }
        auto* data = static_cast<char*>(std::malloc(grown));
        if (data == nullptr) {
            return nullptr;
        }
        blocks_.push_back({data, grown});
        enter_block(blocks_.size() - 1);
    }
}

void Qx_Arena::enter_block(std::size_t index) noexcept {
    block_ = index;
    next_ = reinterpret_cast<std::uintptr_t>(blocks_[index].data);
    end_ = next_ + blocks_[index].size;
}

void Qx_Arena::reset() noexcept {
    if (blocks_.empty()) {
        return;
    }
    enter_block(0);
}

void* Qx_Arena_Resource::do_allocate(std::size_t bytes, std::size_t alignment) {
    void* memory = arena_.allocate(bytes, alignment);
    if (memory == nullptr) {
        throw std::bad_alloc();
    }
    return memory;
}

Qx_Arena_Scope::Qx_Arena_Scope(Qx_Arena* arena) : previous_(Qx_Arena::current_) {
    Qx_Arena::current_ = arena;
}

Qx_Arena_Scope::~Qx_Arena_Scope() {
    Qx_Arena::current_ = previous_;
}
