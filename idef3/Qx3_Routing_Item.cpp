/*
 * Gives routing items their own new and delete, which put a header before each item: memory comes
 * from the current arena if there is one, else from the heap, and the flag written then decides on
 * delete whether anything is freed.
 */
#include "idef3/Qx3_Routing_Item.h"

namespace {

// Before each item: whether it lies in an arena. Keeps the item's alignment.
struct alignas(std::max_align_t) Header {
    bool in_arena;
};

void* allocate(std::size_t size) noexcept {
    const std::size_t total = sizeof(Header) + size;
    Qx_Arena* arena = Qx_Arena::current();
    void* raw = arena != nullptr ? arena->allocate(total) : ::operator new(total, std::nothrow);
    if (raw == nullptr) {
        return nullptr;
    }
    auto* header = new (raw) Header{arena != nullptr};
    // The caller gets the address one Header past the block's start, so release steps back by one
    // Header to reach the flag.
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

} // namespace

void* Qx3_Routing_Item::operator new(std::size_t size) {
    void* item = allocate(size);
    if (item == nullptr) {
        throw std::bad_alloc();
    }
    return item;
}

void* Qx3_Routing_Item::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocate(size);
}

void Qx3_Routing_Item::operator delete(void* item) noexcept {
    release(item);
}

void Qx3_Routing_Item::operator delete(void* item, const std::nothrow_t&) noexcept {
    release(item);
}
