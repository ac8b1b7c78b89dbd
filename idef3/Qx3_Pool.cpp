#include "idef3/Qx3_Pool.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "model/Qx_Status.h"

Qx3_Pool::Qx3_Pool(Qx_Project* project, std::uint32_t id)
    : Qx_Pool(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Pool::~Qx3_Pool() = default;

std::string Qx3_Pool::name_text() const {
    return std::string(type_name);
}

std::string Qx3_Pool::kind_text() const {
    return "Pool";
}

bool Qx3_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

Qx3_UOB_Pool::~Qx3_UOB_Pool() = default;
Qx3_Object_Pool::~Qx3_Object_Pool() = default;
Qx3_Obj_State_Pool::~Qx3_Obj_State_Pool() = default;
Qx3_Fact_Pool::~Qx3_Fact_Pool() = default;

bool Qx3_UOB_Pool::is_a(std::string_view name) const {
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

Qx_Pool_Item* Qx3_UOB_Pool::load_item(std::uint32_t id) {
    return project()->load_uob(id);
}
Qx_Pool_Item* Qx3_UOB_Pool::create_item(const char* name) {
    return project()->create_uob(name);
}
Qx_Pool_Item* Qx3_Object_Pool::load_item(std::uint32_t id) {
    return project()->load_object(id);
}
Qx_Pool_Item* Qx3_Object_Pool::create_item(const char* name) {
    return project()->create_object(name);
}
Qx_Pool_Item* Qx3_Obj_State_Pool::load_item(std::uint32_t id) {
    return project()->load_state(id);
}
Qx_Pool_Item* Qx3_Obj_State_Pool::create_item(const char* name) {
    return project()->create_state(name);
}
Qx_Pool_Item* Qx3_Fact_Pool::load_item(std::uint32_t id) {
    return project()->load_fact(id);
}
Qx_Pool_Item* Qx3_Fact_Pool::create_item(const char* name) {
    return project()->create_fact(name);
}

// --- facts and notes

Qx3_Fact::~Qx3_Fact() = default;

std::string Qx3_Fact::kind_text() const {
    return "Fact";
}

bool Qx3_Fact::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx3_Fact::detach_from_user(Qx_Component* user) {
    if (user != nullptr && user->is_a(Qx3_Elab::type_name)) {
        static_cast<Qx3_Elab*>(user)->fact_ids().remove_value(id(), true);
    }
}

Qx3_Note::Qx3_Note(Qx_Project* project, std::uint32_t id)
    : Qx_Note(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Note::~Qx3_Note() = default;

bool Qx3_Note::is_a(std::string_view name) const {
    return name == type_name || Qx_Note::is_a(name);
}

void* Qx3_Note::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

int Qx3_Note::delete_record(Database_Interface& store, int handle) {
    const int status = Qx_Note::delete_record(store, handle);
    if (status == qx_status::no_error) {
        delete_referents(*project());
    }
    return status;
}

long Qx3_Note::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    return qx3::read_ids(record, Qx_Note::read_variable_part(record, position), refed_count_offset,
                         refed_by_ids());
}

std::size_t Qx3_Note::write_variable_part(std::span<std::uint8_t> record,
                                          std::size_t position) const {
    return qx_record::put_ids(record, Qx_Note::write_variable_part(record, position),
                              refed_by_ids());
}

std::size_t Qx3_Note::variable_part_size() const {
    return Qx_Note::variable_part_size() + qx3::ids_size(refed_by_ids());
}

void Qx3_Note::clear_relations() {
    Qx_Note::clear_relations();
    refed_by_ids().clear();
}

void Qx3_Note::write_fixed_part(std::span<std::uint8_t> record) const {
    Qx_Note::write_fixed_part(record);
    qx_record::put_u32(record, refed_count_offset, qx3::count_of(refed_by_ids()));
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_Note::attached_to_messages_short() const {
    std::unique_ptr<W_TList<Qx_Message>> messages = Qx_Note::attached_to_messages_short();
    if (messages) {
        referent_usage_messages(*referents(*project()), *messages);
    }
    return messages;
}
