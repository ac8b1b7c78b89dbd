/*
 * Builds IDEF3 projects in memory for the report tests. Helpers create a component through the
 * project and pass it to keep, which stores a counted reference in held and returns the bare
 * pointer, so tests can link components without managing lifetimes. The pointers stay usable as
 * long as the Report_Project does.
 */
#pragma once

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Property.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// An IDEF3 project in memory with the fixed clock; every component made here stays held
// until the fixture goes.
struct Report_Project {
    // Must come before project: the next initializer reads this member, and members are
    // initialised in the order they are declared.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::vector<Qx_Ref<Qx_Component>> held;

    // Drops the references while the project still exists, since the components were created by
    // it.
    ~Report_Project() { held.clear(); }

    template <class T> T* keep(T* component) {
        held.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* keep(Qx_Ref<T>&& component) {
        // The pointer is read before the move, because a moved-from reference may no longer hold
        // it.
        T* kept_component = component.get();
        held.emplace_back(std::move(component));
        return kept_component;
    }

    Qx3_Process_Flow* flow(const char* name, Qx3_Uob_Use* parent = nullptr) {
        Qx3_Process_Flow* made = keep(project->create_process_flow(name));
        made->set_parent_uob_use(parent);
        return made;
    }
    Qx3_UOB* process(const char* name) { return keep(project->create_uob(name)); }
    // Creates a process for this one use; two calls with the same name do not share a process made
    // earlier by this helper.
    Qx3_Uob_Use* use(Qx3_Process_Flow& in, const char* process_name) {
        Qx3_UOB* uob = process(process_name);
        return keep(project->create_uob_use(*uob, in, false));
    }
    Qx3_Junction* junction(Qx3_Process_Flow& in, Qx3_Junction_Fan fan,
                           Qx3_Junction_Type type = Qx3_Junction_Type::sync_and) {
        return keep(project->create_junction(in, fan, type));
    }
    Qx3_PF_Link* link(Qx3_Process_Flow& in, Qx3_Linkable& from, Qx3_Linkable& to) {
        return keep(project->create_pf_link(in, from, to));
    }
    // A decomposition of use named name, holding one use of a process of the same name.
    Qx3_Process_Flow* decompose(Qx3_Uob_Use& parent, const char* name) {
        Qx3_Process_Flow* made = flow(name, &parent);
        use(*made, name);
        return made;
    }
};
