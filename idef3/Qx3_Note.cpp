#include "idef3/Qx3_Note.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "model/Qx_Status.h"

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
