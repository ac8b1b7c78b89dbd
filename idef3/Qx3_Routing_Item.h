#pragma once

#include "model/Qx_Arena.h"

#include <cstddef>
#include <new>

// Base of the items a routing makes (routed elements, links and referents, link router lines
// and their channel uses): made while a routing runs, they go to the routing's arena (the
// thread's current arena, see Qx_Arena_Scope), otherwise to the heap. A word before each item
// says which, so that deleting an item gives heap memory back and leaves arena memory to the
// arena. Items made in an arena must be destroyed before the arena is reset.
class Qx3_Routing_Item {
public:
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* item) noexcept;
    static void operator delete(void* item, const std::nothrow_t&) noexcept;

protected:
    Qx3_Routing_Item() = default;
    ~Qx3_Routing_Item() = default;
};
