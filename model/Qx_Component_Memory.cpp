#include "model/Qx_Component_Memory.h"

#include <array>
#include <new>

namespace qx_component_memory {

namespace {

// Memory checkers watch every block from its allocation to its free: under them blocks go
// straight to the allocator, so that a component used after its release is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keeps_blocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keeps_blocks = false;
#else
constexpr bool keeps_blocks = true;
#endif
#else
constexpr bool keeps_blocks = true;
#endif

constexpr std::size_t step = 16;
constexpr std::size_t list_count = largest_kept / step;

struct Free_Block {
    Free_Block* next;
};

// A block of size goes to list (size - 1) / step, whose blocks are all (index + 1) * step
// bytes: any size of that list fits them.
std::size_t list_of(std::size_t size) {
    return (size - 1) / step;
}

class Free_Lists {
public:
    Free_Lists() = default;
    Free_Lists(const Free_Lists&) = delete;
    Free_Lists& operator=(const Free_Lists&) = delete;
    ~Free_Lists() {
        for (Free_Block*& head : heads_) {
            while (head != nullptr) {
                Free_Block* const next = head->next;
                ::operator delete(head);
                head = next;
            }
        }
        kept_ = 0;
    }

    void* take(std::size_t list) noexcept {
        Free_Block* const block = heads_[list];
        if (block == nullptr) {
            return nullptr;
        }
        heads_[list] = block->next;
        kept_ -= (list + 1) * step;
        return block;
    }

    bool keep(void* memory, std::size_t list) noexcept {
        const std::size_t size = (list + 1) * step;
        if (kept_limit - kept_ < size) {
            return false;
        }
        auto* const block = static_cast<Free_Block*>(memory);
        block->next = heads_[list];
        heads_[list] = block;
        kept_ += size;
        return true;
    }

    std::size_t kept() const { return kept_; }

private:
    std::array<Free_Block*, list_count> heads_{};
    std::size_t kept_ = 0;
};

Free_Lists& lists() {
    static thread_local Free_Lists kept;
    return kept;
}

bool kept_size(std::size_t size) {
    return keeps_blocks && size != 0 && size <= largest_kept;
}

} // namespace

void* take(std::size_t size) noexcept {
    if (!kept_size(size)) {
        return ::operator new(size, std::nothrow);
    }
    const std::size_t list = list_of(size);
    if (void* block = lists().take(list)) {
        return block;
    }
    return ::operator new((list + 1) * step, std::nothrow);
}

void give_back(void* block, std::size_t size) noexcept {
    if (block == nullptr) {
        return;
    }
    if (!kept_size(size) || !lists().keep(block, list_of(size))) {
        ::operator delete(block);
    }
}

std::size_t kept_bytes() noexcept {
    return lists().kept();
}

} // namespace qx_component_memory
