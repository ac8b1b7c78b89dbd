#pragma once

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <memory>
#include <string>
#include <vector>

inline Qx_Time_Stamp idef3_fixed_now() {
    return {5, 7, 9, 14, 3, 2001};
}

// A new IDEF3 project over the in-memory store (saves kept in store->disk) or over the
// record-store back end (real files), with the fixed clock.
inline std::unique_ptr<Qx3_Project> make_idef3_memory_project(Memory_Store*& store_out) {
    Qx_Time_Stamp::set_now_source(&idef3_fixed_now);
    auto store = std::make_unique<Memory_Store>();
    store_out = store.get();
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::move(store), status);
    return succeeded(status) ? std::move(project) : nullptr;
}

inline std::unique_ptr<Qx3_Project> make_idef3_file_project() {
    Qx_Time_Stamp::set_now_source(&idef3_fixed_now);
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    return succeeded(status) ? std::move(project) : nullptr;
}

// A process flow "Main" with uses of A, B, C, D: A -> J1 (fan out) -> B, C -> J2 (fan in) -> D.
// Holds every element until destroyed.
struct Fan_Flow {
    Qx_Ref<Qx3_Process_Flow> flow;
    Qx_Ref<Qx3_UOB> uob;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    Qx_Ref<Qx3_Junction> fan_out;
    Qx_Ref<Qx3_Junction> fan_in;
    std::vector<Qx_Ref<Qx3_PF_Link>> links;

    explicit Fan_Flow(Qx3_Project& project) {
        flow = project.create_process_flow("Main");
        flow->set_parent_uob_use(nullptr);
        uob = project.create_uob("Work");
        for (int i = 0; i < 4; ++i) {
            uses.push_back(project.create_uob_use(*uob, *flow, false));
        }
        fan_out =
            project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        fan_in = project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        link(project, *uses[0], *fan_out);
        link(project, *fan_out, *uses[1]);
        link(project, *fan_out, *uses[2]);
        link(project, *uses[1], *fan_in);
        link(project, *uses[2], *fan_in);
        link(project, *fan_in, *uses[3]);
    }

    void link(Qx3_Project& project, Qx3_Linkable& from, Qx3_Linkable& to) {
        links.push_back(project.create_pf_link(*flow, from, to));
    }
};
