/*
 * Lets the process-flow router build elements that own a cost record, which load_cost_data fills
 * from the process use behind the element.
 */
#include "idef3/ABC_Router.h"

#include "costing/Qx3_Process_Data.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Uob_Use.h"

#include <new>

ABC_Routed_Elmt::ABC_Routed_Elmt() : cost_data_(std::make_unique<Qx3_Process_Data>(0)) {}

ABC_Routed_Elmt::~ABC_Routed_Elmt() = default;

void ABC_Routed_Elmt::load_cost_data() {
    Qx3_Linkable* use = component();
    if (use == nullptr || !is_element<Qx3_Uob_Use>(use)) {
        return;
    }
    // A use for which no record is read leaves the constructor's values untouched.
    const std::unique_ptr<Qx3_Process_Data> own = read_process_abc_data(*use);
    if (own) {
        Qx3_Process_Data::copy_values(*cost_data_, *own);
    }
}

ABC_Router::ABC_Router(Qx3_Process_Flow* flow) : Qx3_PF_Router(flow) {}

ABC_Router::~ABC_Router() = default;

Qx3_Routed_Elmt* ABC_Router::new_routed_element() {
    return new (std::nothrow) ABC_Routed_Elmt();
}
