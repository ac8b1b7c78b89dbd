#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <vector>

// Memory for many small objects that all go at once: allocation takes the next bytes of the
// current block, giving back is free, and reset() makes every block free again for the next
// round. Objects made one after the other lie side by side, in the order they were made.
// Nothing in an arena may be used after reset() or after the arena is destroyed; the arena
// runs no destructors. Not for use by two threads at once.
class Qx_Arena {
public:
    Qx_Arena() = default;
    Qx_Arena(const Qx_Arena&) = delete;
    Qx_Arena& operator=(const Qx_Arena&) = delete;
    ~Qx_Arena();

    // Null when no memory is left. Inline for the common case, the current block having room:
    // a routing makes many small items, and the call used to cost as much as the bump.
    void* allocate(std::size_t size, std::size_t alignment = alignof(std::max_align_t)) noexcept {
        if (alignment != 0 && (alignment & (alignment - 1)) == 0 &&
            alignment <= alignof(std::max_align_t)) {
            // Blocks are aligned for any alignment allowed here, so aligning the address is
            // aligning the offset in the block.
            const std::uintptr_t start = (next_ + alignment - 1) & ~(alignment - 1);
            if (next_ != 0 && start <= end_ && size <= end_ - start) {
                next_ = start + size;
                return reinterpret_cast<void*>(start);
            }
        }
        return allocate_in_next_block(size, alignment);
    }
    void reset() noexcept;

    std::size_t block_count() const { return blocks_.size(); }

    // The arena that routed items made on this thread go to, set by Qx_Arena_Scope.
    static Qx_Arena* current() { return current_; }

private:
    friend class Qx_Arena_Scope;

    struct Block {
        char* data;
        std::size_t size;
    };

    // The slow path of allocate: a bad alignment, or the current block full (or none yet).
    void* allocate_in_next_block(std::size_t size, std::size_t alignment) noexcept;
    // Makes blocks_[index] the block allocations come from, from its start.
    void enter_block(std::size_t index) noexcept;

    static inline thread_local Qx_Arena* current_ = nullptr;

    std::vector<Block> blocks_;
    std::size_t block_ = 0;
    // The next free byte of the current block and the end of that block (both 0 before the
    // first block).
    std::uintptr_t next_ = 0;
    std::uintptr_t end_ = 0;
};

// An arena as a memory resource for standard containers: memory given back stays in the
// arena until it is reset.
class Qx_Arena_Resource : public std::pmr::memory_resource {
public:
    explicit Qx_Arena_Resource(Qx_Arena& arena) : arena_(arena) {}

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }

    Qx_Arena& arena_;
};

// Makes an arena the thread's current one for its lifetime (null: none), then restores the
// one before.
class Qx_Arena_Scope {
public:
    explicit Qx_Arena_Scope(Qx_Arena* arena);
    Qx_Arena_Scope(const Qx_Arena_Scope&) = delete;
    Qx_Arena_Scope& operator=(const Qx_Arena_Scope&) = delete;
    ~Qx_Arena_Scope();

private:
    Qx_Arena* previous_;
};
