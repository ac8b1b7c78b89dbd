#pragma once

#include "idef3/Qx3_Router.h"

class Qx3_Process_Flow;

// Lays out a process flow; a process use with a chosen decomposition is laid out as the
// contents of that flow when expansion is on.
class Qx3_PF_Router : public Qx3_Router {
public:
    explicit Qx3_PF_Router(Qx3_Process_Flow* flow);
    ~Qx3_PF_Router() override;

    std::unique_ptr<Qx3_Router> make_nested_router(Qx3_Linkable* component) override;
};
