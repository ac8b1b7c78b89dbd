#pragma once

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace sim_test {

// Sets an object's kind through its stored record (kind at byte 288).
inline void set_object_kind(Qx3_Object& object, std::int32_t kind) {
    std::vector<std::uint8_t> record(object.fixed_record_size());
    object.write_fixed_part(record);
    std::memcpy(record.data() + 288, &kind, sizeof kind);
    ASSERT_EQ(object.read_fixed_part(record), Qx_Status::no_error);
}

// The text of a component's "@Simulation Information"; "<none>" when it has no property.
inline std::string stored_text(Qx_Component& component) {
    auto* mixin = static_cast<Qx_Property_Mixin*>(component.as_class(Qx_Property_Mixin::type_name));
    if (mixin == nullptr) {
        return "<no mixin>";
    }
    Qx_Ref<Qx_Glossary> glossary = mixin->find_value_glossary(sim_info_property);
    return glossary ? glossary->text() : "<none>";
}

inline void store_text(Qx_Component& component, const std::string& text) {
    Qx_Ref<Qx_Glossary> glossary = sim_info_glossary_for_write(component);
    ASSERT_TRUE(glossary);
    glossary->replace_text(text);
}

// An object of the given kind used in the elaboration of a process use.
struct Placed_Object {
    Qx_Ref<Qx3_Object> object;
    Qx_Ref<Qx3_Object_Use> use;

    Placed_Object(Qx3_Project& project, Qx3_Uob_Use& holder, const char* name, std::int32_t kind) {
        object = project.create_object(name);
        set_object_kind(*object, kind);
        Qx_Ref<Qx3_Elab> elaboration = holder.elaboration();
        use = project.create_object_use(*object, *elaboration);
    }
};

} // namespace sim_test
