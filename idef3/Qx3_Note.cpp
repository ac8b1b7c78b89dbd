/*
 * Adds to the generic note the ids of the referents that point at it, and carries them through
 * storage, deletion and the usage messages. The count sits in the fixed part and the ids come last
 * in the tail, so reading, writing and sizing all let the base class go first and must keep that
 * order.
 */
#include "idef3/Qx3_Note.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Status.h"

#include <cassert>

Qx3_Note::Qx3_Note(Qx_Project* project, std::uint32_t id)
    : Qx_Note(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Note::~Qx3_Note() = default;

bool Qx3_Note::is_a(std::string_view name) const {
    return name == type_name || Qx_Note::is_a(name);
}

void* Qx3_Note::as_class(std::string_view name) {
    // The mixin is a separate base with its own address inside the note, so the pointer has to
    // come from the mixin itself. A void pointer to the note could not be cast to it.
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

Qx_Status Qx3_Note::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Note::delete_record(store, handle);
    // The referents go only once the note's own record is gone, so a failed deletion leaves them
    // in place.
    if (status == Qx_Status::no_error) {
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

struct Qx3_Note::Fixed_Fields {
    static const Id_Array& refed(const Qx3_Note& note) { return note.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::count_of<Qx3_Note, &refed>(refed_count_offset),
    };
    // Fails to compile if the table leaves a gap or overlap: the single u32 count must fill bytes
    // 288 to 291 exactly.
    static_assert(qx_record::packed(table, short_items_fixed_size, note_fixed_size));
};

// An IDEF3 project keeps the short name layout (asserted below).
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Note::fixed_part{&Qx_Simple_Pool_Item::short_fixed_part,
                                                      Fixed_Fields::table, note_fixed_size};

const Qx_Record_Layout& Qx3_Note::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_Note::attached_to_messages_short() const {
    std::unique_ptr<W_TList<Qx_Message>> messages = Qx_Note::attached_to_messages_short();
    if (messages) {
        // The referent lines are appended to the base class's list, and a null list from there is
        // passed on unchanged.
        referent_usage_messages(*referents(*project()), *messages);
    }
    return messages;
}
