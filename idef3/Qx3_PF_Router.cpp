/*
 * Supplies the nested router for the decomposition a process use has chosen, and null for any
 * other component or when that flow does not load.
 */
#include "idef3/Qx3_PF_Router.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"

#include <new>

Qx3_PF_Router::Qx3_PF_Router(Qx3_Process_Flow* flow) : Qx3_Router(flow) {}

Qx3_PF_Router::~Qx3_PF_Router() = default;

std::unique_ptr<Qx3_Router> Qx3_PF_Router::make_nested_router(Qx3_Linkable* component) {
    if (component == nullptr || !is_element<Qx3_Uob_Use>(component)) {
        return nullptr;
    }
    const Qx_Ref<Qx3_Process_Flow> flow =
        project()->load_process_flow(component->chosen_decomposition_id());
    if (!flow) {
        return nullptr;
    }
    // With nothrow a failed allocation also gives null, the same answer as for nothing to expand.
    return std::unique_ptr<Qx3_Router>(new (std::nothrow) Qx3_PF_Router(flow.get()));
}
