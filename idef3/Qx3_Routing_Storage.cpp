#include "idef3/Qx3_Routing_Storage.h"

namespace qx3_routed_storage {

namespace {

// Before each item: whether it lies in an arena. Keeps the item's alignment.
struct alignas(std::max_align_t) Header {
    bool in_arena;
};

} // namespace

void* allocate(std::size_t size) noexcept {
    const std::size_t total = sizeof(Header) + size;
    Qx_Arena* arena = Qx_Arena::current();
    void* raw = arena != nullptr ? arena->allocate(total) : ::operator new(total, std::nothrow);
    if (raw == nullptr) {
        return nullptr;
    }
    auto* header = new (raw) Header{arena != nullptr};
    return header + 1;
}

void release(void* item) noexcept {
    if (item == nullptr) {
        return;
    }
    Header* header = static_cast<Header*>(item) - 1;
    if (!header->in_arena) {
        ::operator delete(header);
    }
}

} // namespace qx3_routed_storage
