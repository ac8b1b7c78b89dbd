#include "model/Qx_Component_Memory.h"

#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__has_include)
#if __has_include(<sanitizer/asan_interface.h>)
#include <sanitizer/asan_interface.h>
#endif
#endif
#ifndef ASAN_POISON_MEMORY_REGION
#define ASAN_POISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#define ASAN_UNPOISON_MEMORY_REGION(addr, size) ((void)(addr), (void)(size))
#endif

namespace qx_component_memory {

namespace {

constexpr std::size_t alignment = 16;

std::size_t rounded(std::size_t size) {
    return (size + alignment - 1) / alignment * alignment;
}

struct Slab {
    std::size_t live = 0;
    std::size_t used = 0;
    // The next spare slab.
    Slab* next = nullptr;
};

// Before every block: the slab it lies in, null for a block of the allocator's own, and its
// bytes with the head; as wide as the alignment, so that the block keeps it.
struct alignas(alignment) Block_Head {
    Slab* slab;
    std::size_t bytes;
};

constexpr std::size_t head_size = sizeof(Block_Head);
constexpr std::size_t slab_start = (sizeof(Slab) + alignment - 1) / alignment * alignment;
constexpr std::size_t max_spare = kept_limit / slab_size;

char* bytes_of(Slab* slab) {
    return reinterpret_cast<char*>(slab);
}

// A thread's slabs. Trivially destructible, so that it outlives every object of the thread and
// of the program (a component may be destroyed after the thread's objects are): what must be
// freed when the thread ends is freed by Thread_End below, which marks the state ended.
struct Slab_State {
    Slab* current;
    Slab* spare;
    std::size_t spare_count;
    int walks;
    bool ended;
    bool end_registered;
};

thread_local Slab_State state{};

void free_slab(Slab* slab) {
    ASAN_UNPOISON_MEMORY_REGION(slab, slab_size);
    std::free(slab);
}

// Makes an empty slab ready for reuse; its blocks stay poisoned until taken again.
void recycle(Slab* slab) {
    slab->used = slab_start;
    if (state.ended || state.spare_count >= max_spare) {
        free_slab(slab);
        return;
    }
    slab->next = state.spare;
    state.spare = slab;
    ++state.spare_count;
}

struct Thread_End {
    Thread_End() = default;
    Thread_End(const Thread_End&) = delete;
    Thread_End& operator=(const Thread_End&) = delete;
    ~Thread_End() {
        state.ended = true;
        while (state.spare != nullptr) {
            Slab* const next = state.spare->next;
            free_slab(state.spare);
            state.spare = next;
        }
        state.spare_count = 0;
        Slab* const current = state.current;
        state.current = nullptr;
        if (current != nullptr && current->live == 0) {
            free_slab(current);
        }
    }
};

void register_end() {
    if (!state.end_registered) {
        state.end_registered = true;
        static thread_local Thread_End end;
        (void)end;
    }
}

Slab* fresh_slab() {
    if (state.spare != nullptr) {
        Slab* const slab = state.spare;
        state.spare = slab->next;
        --state.spare_count;
        return slab;
    }
    void* const memory = std::malloc(slab_size);
    if (memory == nullptr) {
        return nullptr;
    }
    auto* const slab = new (memory) Slab;
    slab->used = slab_start;
    ASAN_POISON_MEMORY_REGION(bytes_of(slab) + slab_start, slab_size - slab_start);
    return slab;
}

// bytes (the head included) from the current slab; null when none can be had.
Block_Head* take_from_slab(std::size_t bytes) {
    if (bytes > slab_size - slab_start || state.ended) {
        return nullptr;
    }
    register_end();
    Slab* current = state.current;
    if (current == nullptr || slab_size - current->used < bytes) {
        Slab* const next = fresh_slab();
        if (next == nullptr) {
            return nullptr;
        }
        if (current != nullptr && current->live == 0) {
            recycle(current);
        }
        state.current = current = next;
    }
    char* const at = bytes_of(current) + current->used;
    ASAN_UNPOISON_MEMORY_REGION(at, bytes);
    current->used += bytes;
    ++current->live;
    auto* const head = reinterpret_cast<Block_Head*>(at);
    head->slab = current;
    head->bytes = bytes;
    return head;
}

} // namespace

void* take(std::size_t size) noexcept {
    const std::size_t bytes = head_size + rounded(size);
    if (bytes < size) {
        return nullptr;
    }
    Block_Head* head = state.walks != 0 ? take_from_slab(bytes) : nullptr;
    if (head == nullptr) {
        head = static_cast<Block_Head*>(std::malloc(bytes));
        if (head == nullptr) {
            return nullptr;
        }
        head->slab = nullptr;
        head->bytes = bytes;
    }
    return reinterpret_cast<char*>(head) + head_size;
}

void give_back(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    auto* const head = reinterpret_cast<Block_Head*>(static_cast<char*>(block) - head_size);
    Slab* const slab = head->slab;
    if (slab == nullptr) {
        std::free(head);
        return;
    }
    // The whole block, head included, until the slab is used again: a second release reads the
    // head and is caught.
    ASAN_POISON_MEMORY_REGION(head, head->bytes);
    if (--slab->live != 0) {
        return;
    }
    if (slab == state.current) {
        slab->used = slab_start;
        return;
    }
    recycle(slab);
}

void walk_opened() noexcept {
    ++state.walks;
}

void walk_closed() noexcept {
    if (state.walks != 0) {
        --state.walks;
    }
}

} // namespace qx_component_memory
