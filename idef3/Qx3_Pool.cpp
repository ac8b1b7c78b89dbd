/*
 * Connects the generic pool interface to the IDEF3 project: each concrete pool answers load_item()
 * and create_item() with the project call for its own kind, and the result goes back as a
 * reference to the common item base. The dynamic type of the pool alone decides which call is
 * made.
 */
#include "idef3/Qx3_Pool.h"

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Resource_Text.h"

namespace {

constexpr unsigned pool_kind_text = 26055;

} // namespace

Qx3_Pool::Qx3_Pool(Qx_Project* project, std::uint32_t id)
    : Qx_Pool(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Pool::~Qx3_Pool() = default;

std::string Qx3_Pool::name_text() const {
    // type_name is looked up in Qx3_Pool, so the derived pools, which do not override this method,
    // also give "Qx3_Pool"; class_name() tells them apart.
    return std::string(type_name);
}

std::string Qx3_Pool::kind_text() const {
    return res_std_string(pool_kind_text);
}

bool Qx3_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

Qx3_UOB_Pool::~Qx3_UOB_Pool() = default;
Qx3_Object_Pool::~Qx3_Object_Pool() = default;
Qx3_Obj_State_Pool::~Qx3_Obj_State_Pool() = default;
Qx3_Fact_Pool::~Qx3_Fact_Pool() = default;

bool Qx3_UOB_Pool::is_a(std::string_view name) const {
    // The own name is tested first and then the parent asked, so this pool also answers to
    // "Qx3_Pool" and to what Qx_Component accepts.
    return name == type_name || Qx3_Pool::is_a(name);
}

bool Qx3_Object_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool::is_a(name);
}

bool Qx3_Obj_State_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool::is_a(name);
}

bool Qx3_Fact_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool::is_a(name);
}

Qx_Ref<Qx_Pool_Item> Qx3_UOB_Pool::load_item(std::uint32_t id) {
    return project()->load_uob(id);
}
Qx_Ref<Qx_Pool_Item> Qx3_UOB_Pool::create_item(const char* name) {
    return project()->create_uob(name);
}
Qx_Ref<Qx_Pool_Item> Qx3_Object_Pool::load_item(std::uint32_t id) {
    return project()->load_object(id);
}
Qx_Ref<Qx_Pool_Item> Qx3_Object_Pool::create_item(const char* name) {
    return project()->create_object(name);
}
Qx_Ref<Qx_Pool_Item> Qx3_Obj_State_Pool::load_item(std::uint32_t id) {
    return project()->load_state(id);
}
Qx_Ref<Qx_Pool_Item> Qx3_Obj_State_Pool::create_item(const char* name) {
    return project()->create_state(name);
}
Qx_Ref<Qx_Pool_Item> Qx3_Fact_Pool::load_item(std::uint32_t id) {
    return project()->load_fact(id);
}
Qx_Ref<Qx_Pool_Item> Qx3_Fact_Pool::create_item(const char* name) {
    return project()->create_fact(name);
}
