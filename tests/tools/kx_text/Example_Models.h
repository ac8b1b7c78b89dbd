#pragma once

// Builders of the example models that ship in examples/ and feed the round-trip tests and the
// reading benchmark. Everything is made through the model's own operations, in a fixed order,
// so that a build under a fixed clock gives the same text byte for byte.

#include "costing/Qx3_Process_Data.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Rules.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Simulation_Defaults.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "model/Qx_Unknown.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Single_Mach.h"

#include <string>
#include <string_view>
#include <vector>

namespace example_models {

// The clock of every example build: 14 May 2024, 08:30:00.
inline Qx_Time_Stamp example_now() {
    return {0, 30, 8, 14, 5, 2024};
}

template <class T> Qx_Ref<T> own(T* component) {
    return Qx_Ref<T>::adopt(component);
}

inline void set_text(Qx_Ref<Qx_Glossary>&& glossary, std::string_view text) {
    if (glossary) {
        glossary->replace_text(text);
    }
}

inline void describe(Qx_Info_Component& component, std::string_view text) {
    set_text(component.description(), text);
}

// A use of the pool property on component with a value text.
inline void give_property(Qx3_Project& project, Qx_Property_Mixin& component, Qx_Property& property,
                          std::string_view value) {
    const auto use = project.create_property_use_for(component, property.name().c_str(), &property);
    if (use) {
        set_text(use->value_glossary(), value);
    }
}

// Cost data of a process, process use or flow: the record made from the cost options, with
// the given estimate of its first quantity, saved into its "@ABC Data".
inline void give_cost(Qx3_Project& project, Qx_Component& component, double estimate) {
    const auto data = read_process_abc_data_of(&component);
    if (data) {
        data->set_estimated(quantity_time, estimate);
        data->save(project);
    }
}

// A link the editing rules allow; none for one they refuse, so that no example holds a flow
// the program itself could not draw.
inline Qx_Ref<Qx3_PF_Link> link(Qx3_Project& project, Qx3_Process_Flow& flow, Qx3_Linkable& from,
                                Qx3_Linkable& to, Qx3_Link_Type type = Qx3_Link_Type::none) {
    if (from.check_link_to(to) != qx3_link_rule::allowed) {
        return {};
    }
    auto made = project.create_pf_link(flow, from, to);
    if (made && type != Qx3_Link_Type::none) {
        made->set_link_type(type);
    }
    return made;
}

// The use of object in elaboration, made when missing; empty when it was there already.
inline Qx_Ref<Qx3_Object_Use> place_object(Qx3_Project& project, Qx3_Elab& elaboration,
                                           Qx3_Object& object) {
    const std::uint32_t id = elaboration.add_object(object);
    return id == 0 ? Qx_Ref<Qx3_Object_Use>() : project.load_object_use(id);
}

inline Qx_Ref<Qx3_Object> make_object(Qx3_Project& project, const char* name, int role, int kind) {
    auto made = project.create_object(name);
    made->set_role(role);
    made->set_kind(kind);
    return made;
}

} // namespace example_models
