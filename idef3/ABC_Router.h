#pragma once

#include "idef3/Qx3_PF_Router.h"

#include <memory>

class Qx3_Process_Data;

// A routed element of the cost analysis: it carries the cost data of the process use it
// stands for.
class ABC_Routed_Elmt : public Qx3_Routed_Elmt {
public:
    ABC_Routed_Elmt();
    ~ABC_Routed_Elmt() override;

    // For a process use, copies the use's own cost data (its "@ABC Data" record) into the
    // element's; any other element keeps the defaults it was made with.
    void load_cost_data();
    Qx3_Process_Data& cost_data() { return *cost_data_; }

private:
    std::unique_ptr<Qx3_Process_Data> cost_data_;
};

// The process-flow router of the cost analysis: its elements are ABC_Routed_Elmt. Its
// decomposition expansion is never switched on.
class ABC_Router : public Qx3_PF_Router {
public:
    explicit ABC_Router(Qx3_Process_Flow* flow);
    ~ABC_Router() override;

    Qx3_Routed_Elmt* new_routed_element() override;
};
