/*
 * Ties an object to an elaboration by id and keeps both directions of the tie in step: the use
 * stores the two ids, while the object and the elaboration each list the use's id. place() makes
 * the tie, delete_record() takes the use out of the two lists, and the accessors load the partners
 * through the project, giving null for id 0. The id setters change the use alone, so their caller
 * has to see to the lists.
 */
#include "idef3/Qx3_Object_Use.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

namespace {

constexpr std::size_t elab_offset = 67;
constexpr std::size_t object_offset = 71;
constexpr unsigned object_use_kind_text = 31058;
constexpr unsigned in_text = 31019;

} // namespace

Qx3_Object_Use::~Qx3_Object_Use() = default;

std::string Qx3_Object_Use::name_text() const {
    Qx_Ref<Qx3_Object> item = object();
    return item ? item->name() : std::string();
}

std::string Qx3_Object_Use::kind_text() const {
    return res_std_string(object_use_kind_text);
}

std::string Qx3_Object_Use::kind_and_name() const {
    std::string text = Qx_Component::kind_and_name() + res_std_string(in_text);
    if (Qx_Ref<Qx3_Elab> elab = elaboration()) {
        text += elab->kind_and_name();
    }
    return text;
}

Qx_Ref<Qx3_Object> Qx3_Object_Use::object() const {
    return object_id_ == 0 ? nullptr : project()->load_object(object_id_);
}

Qx_Ref<Qx3_Elab> Qx3_Object_Use::elaboration() const {
    return elaboration_id_ == 0 ? nullptr : project()->load_elab(elaboration_id_);
}

void Qx3_Object_Use::remove_property_use_for(const Qx_Property& property) {
    Qx3_Project& owner = *project();
    for (int i = 0; i < use_ids().capacity(); ++i) {
        const std::uint32_t use_id = use_ids()[i];
        if (use_id == 0) {
            continue;
        }
        Qx_Ref<Qx_Property_Use> use = owner.load_property_use(use_id);
        if (use && use->property_id() == property.id()) {
            // The id leaves the list before the component is deleted, and the method returns at
            // once, so the walk does not go on over a changed list.
            use_ids().remove_value(use_id, true);
            (void)owner.delete_component(use.get()); // best effort: the rest goes on
            return;
        }
    }
}

bool Qx3_Object_Use::is_a(std::string_view name) const {
    return name == type_name || Qx3_Property_Comp::is_a(name);
}

Qx_Status Qx3_Object_Use::delete_record(Database_Interface& store, int handle) {
    // A failure here ends the method before the lists of the object and the elaboration are
    // touched, so both still name the use.
    const Qx_Status status = Qx3_Property_Comp::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    if (object_id_ != 0) {
        if (Qx_Ref<Qx3_Object> object = owner.load_object(object_id_)) {
            object->object_use_ids().remove_value(id(), true);
            owner.mark_modified(object.get());
        }
    }
    if (elaboration_id_ != 0) {
        if (Qx_Ref<Qx3_Elab> elab = owner.load_elab(elaboration_id_)) {
            elab->object_use_ids().remove_value(id(), true);
            owner.mark_modified(elab.get());
        }
    }
    return Qx_Status::no_error;
}

struct Qx3_Object_Use::Fixed_Fields {
    using U = Qx3_Object_Use;

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<U, &U::elaboration_id_>(elab_offset),
        qx_record::number<U, &U::object_id_>(object_offset),
    };
    // The two u32 fields must fill the space exactly: 67 + 4 = 71 for the object, and 71 + 4 = 75
    // for the end.
    static_assert(qx_record::packed(table, property_comp_fixed_size, object_use_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Object_Use::fixed_part{
    &Qx3_Property_Comp::fixed_part, Fixed_Fields::table, object_use_fixed_size};

const Qx_Record_Layout& Qx3_Object_Use::fixed_part_layout() const {
    return fixed_part;
}

void Qx3_Object_Use::place(Qx3_Object& object, Qx3_Elab& elaboration) {
    Qx_Edit_Scope edit(*project());
    Qx3_Project& owner = *project();
    object_id_ = object.id();
    // The id has to be in the object's list before the sync below, because sync_properties() finds
    // the uses through that list.
    object.object_use_ids().add(id());
    // While syncs are deferred, this use alone is aligned and the object is noted for later.
    // Otherwise the object is its own source, so its own properties stay and its uses are aligned.
    if (owner.object_syncs_deferred()) {
        object.align_use(*this);
        owner.note_object_sync(object, id());
    } else {
        object.sync_properties(object, nullptr);
    }
    edit.touch(&object);
    elaboration_id_ = elaboration.id();
    elaboration.object_use_ids().add(id());
    edit.touch(&elaboration);
}
