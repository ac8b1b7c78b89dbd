#pragma once

#include "dialogs/Component_Edit_Dispatch.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Ref.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

// The strategy of the program, as the IDEF3 frame publishes it: the generic dialogs edit
// through the component edit dispatcher.
class Dispatch_Strategy : public Pool_Test_Strategy {
public:
    int edit_component(Qx_Component& component, TWindow* parent) override {
        return edit_component_by_class(component, parent) == IDOK ? IDOK : IDCANCEL;
    }
    int edit_description(Qx_Component& element, TWindow* parent) override {
        return edit_element_description(element, parent) == IDOK ? IDOK : IDCANCEL;
    }
    int edit_notes(Qx_Component& element, TWindow* parent) override {
        return edit_element_notes(element, parent) == IDOK ? IDOK : IDCANCEL;
    }
    int edit_sources(Qx_Component& element, TWindow* parent) override {
        return edit_element_sources(element, parent) == IDOK ? IDOK : IDCANCEL;
    }
};

// A scripted test over an empty IDEF3 project whose strategy edits through the dispatcher.
class Element_Editor_Test : public Pool_Dialog_Test {
protected:
    Qx_Ref<Qx3_UOB> make_uob(const char* name) { return project->create_uob(name); }
    Qx_Ref<Qx3_Object> make_object(const char* name, std::int32_t kind = 7) {
        Qx_Ref<Qx3_Object> object = project->create_object(name);
        object->set_kind(kind);
        return object;
    }
    Qx_Ref<Qx3_State> make_state(const char* name) { return project->create_state(name); }
    Qx_Ref<Qx_Constraint> make_constraint(const char* name) {
        return project->create_constraint(name);
    }
    Qx_Ref<Qx3_Fact> make_fact(const char* name) { return project->create_fact(name); }
    // A top-level OSTN with one use of state.
    struct Ostn_With_Use {
        Qx_Ref<Qx3_OSTN> ostn;
        Qx_Ref<Qx3_State_Use> use;
    };
    Ostn_With_Use make_ostn(Qx3_State& state) {
        Ostn_With_Use made;
        made.ostn = project->create_ostn("Life");
        made.use = project->create_state_use(state, *made.ostn, false);
        return made;
    }

    Dispatch_Strategy dispatch;
};

// The texts of a list box's lines.
using Lines = std::vector<std::string>;
