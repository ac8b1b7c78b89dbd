#pragma once

#include "model/Qx_Arena.h"

#include <cstddef>
#include <new>

// Where the items of a routing live (routed elements, links and referents, link router lines
// and their channel uses): made while a routing runs, in the routing's arena (the thread's
// current arena, see Qx_Arena_Scope), otherwise on the heap. A word before each item says
// which, so that deleting an item gives heap memory back and leaves arena memory to the
// arena. Items made in an arena must be destroyed before the arena is reset.
namespace qx3_routed_storage {
void* allocate(std::size_t size) noexcept;
void release(void* item) noexcept;
} // namespace qx3_routed_storage

#define QX3_ROUTED_STORAGE                                                                         \
    static void* operator new(std::size_t size) {                                                  \
        void* item = qx3_routed_storage::allocate(size);                                           \
        if (item == nullptr) {                                                                     \
            throw std::bad_alloc();                                                                \
        }                                                                                          \
        return item;                                                                               \
    }                                                                                              \
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {                  \
        return qx3_routed_storage::allocate(size);                                                 \
    }                                                                                              \
    static void operator delete(void* item) noexcept { qx3_routed_storage::release(item); }        \
    static void operator delete(void* item, const std::nothrow_t&) noexcept {                      \
        qx3_routed_storage::release(item);                                                         \
    }
