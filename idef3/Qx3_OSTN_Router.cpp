/*
 * Builds nested routers for state uses that have an OSTN as decomposition, and lets the base
 * router place an element before working out the next row itself.
 */
#include "idef3/Qx3_OSTN_Router.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Ref.h"

#include <new>

Qx3_OSTN_Router::Qx3_OSTN_Router(Qx3_OSTN* ostn) : Qx3_Router(ostn) {}

Qx3_OSTN_Router::~Qx3_OSTN_Router() = default;

int Qx3_OSTN_Router::place_in_row(Qx3_Routed_Elmt* element, int row) {
    Qx3_Router::place_in_row(element, row);
    // The base result is dropped: an element of height 2 placed at row 4 gives 4 + 2 * 3 = 10.
    return row + element->height * 3;
}

std::unique_ptr<Qx3_Router> Qx3_OSTN_Router::make_nested_router(Qx3_Linkable* component) {
    auto* state_use = element_as<Qx3_State_Use>(component);
    if (state_use == nullptr) {
        return nullptr;
    }
    const std::uint32_t first = state_use->decomposition_ids()[0];
    if (first == 0) {
        return nullptr;
    }
    const Qx_Ref<Qx3_OSTN> ostn = project()->load_ostn(first);
    if (!ostn) {
        return nullptr;
    }
    return std::unique_ptr<Qx3_Router>(new (std::nothrow) Qx3_OSTN_Router(ostn.get()));
}
