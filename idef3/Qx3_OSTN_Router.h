#pragma once

#include "idef3/Qx3_Router.h"

class Qx3_OSTN;

// Lays out an OSTN: rows three apart per subtree row, so that referents alternating above and
// below an arc find room; a state use is expanded into the first OSTN that decomposes it.
class Qx3_OSTN_Router : public Qx3_Router {
public:
    explicit Qx3_OSTN_Router(Qx3_OSTN* ostn);
    ~Qx3_OSTN_Router() override;

    int place_in_row(Qx3_Routed_Elmt* element, int row) override;
    std::unique_ptr<Qx3_Router> make_nested_router(Qx3_Linkable* component) override;
};
