/*
 * Ties a use to three other objects: the owner whose id list names it, the pool property that
 * counts it among its users, and the glossary that holds its value. attach makes the owner and
 * property links, and delete_record undoes them on the far side, marking the objects it changed so
 * that the change is saved. The use itself stores only ids, and its accessors load the objects
 * through the project on demand. Its record is described by a field table that continues the
 * common part of Qx_Component.
 */
#include "model/Qx_Property_Use.h"

#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "model/Qx_Virtual_Property.h"

Qx_Property_Use::Qx_Property_Use(Qx_Project* project, std::uint32_t id)
    : Qx_Component(project, id) {}

Qx_Property_Use::~Qx_Property_Use() = default;

std::string Qx_Property_Use::name_text() const {
    return name_;
}

std::string Qx_Property_Use::kind_text() const {
    return "Property";
}

std::string_view Qx_Property_Use::class_name() const {
    return type_name;
}

bool Qx_Property_Use::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

std::string Qx_Property_Use::kind_and_name() const {
    const Qx_Ref<Qx_Component> owner = project()->load_component(owner_id_);
    return owner ? owner->kind_and_name() : std::string();
}

Qx_Status Qx_Property_Use::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Component::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    // Reached only when the base class reports success, so after a refused delete this method has
    // left the glossary, the property and the owner's list alone.
    delete_glossary(value_glossary_id_);
    detach_from_property();
    if (owner_id_ != 0) {
        // Null for a project-level use, which stands in no component's id list, so there is
        // nothing to take out.
        const Qx_Ref<Qx_Component> owner = owner_component();
        if (owner) {
            // The mixin is asked for by name and comes back as void*. The cast holds only if
            // as_class answers the address of the mixin itself, not that of the component around
            // it.
            if (void* mixin = owner->as_class(Qx_Property_Mixin::type_name)) {
                static_cast<Qx_Property_Mixin*>(mixin)->use_ids().remove_value(id(), true);
            }
            project()->mark_modified(owner.get());
        }
    }
    return Qx_Status::no_error;
}

struct Qx_Property_Use::Fixed_Fields {
    using U = Qx_Property_Use;
    static constexpr Qx_Record_Field table[] = {
        qx_record::text<U, &U::name_>(name_offset, qx_record::short_text_width),
        qx_record::number<U, &U::owner_id_>(owner_offset),
        qx_record::number<U, &U::value_glossary_id_>(value_offset),
        qx_record::number<U, &U::property_id_>(property_offset),
    };
    // The name takes 63 + 51 = 114, then three ids of 4 bytes end at 118, 122 and 126. A new or
    // moved row that leaves a gap or an overlap stops the build.
    static_assert(qx_record::packed(table, common_part_size, use_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Property_Use::fixed_part{&Qx_Component::fixed_part,
                                                             Fixed_Fields::table, use_fixed_size};

const Qx_Record_Layout& Qx_Property_Use::fixed_part_layout() const {
    return fixed_part;
}

std::optional<Qx_Property_Use::Stored>
Qx_Property_Use::stored_in_record(std::span<const std::uint8_t> record) {
    // As a read: the whole fixed part, its name ending inside its field; no variable part.
    Stored stored;
    // A record of 122 bytes holds both the name and the glossary id, yet it is refused, because a
    // full read needs all 126. The name stays a view into record and must not outlive its bytes.
    if (record.size() < use_fixed_size ||
        !qx_record::get_text_view(record, name_offset, qx_record::short_text_width, stored.name) ||
        !qx_record::get_u32(record, value_offset, stored.value_glossary_id)) {
        return std::nullopt;
    }
    return stored;
}

// The use is marked modified even when the text equals the present name.
void Qx_Property_Use::set_name(const char* text) {
    if (text == nullptr) {
        return;
    }
    name_ = text;
    project()->mark_modified(this);
}

Qx_Ref<Qx_Property> Qx_Property_Use::property() const {
    return property_id_ == 0 ? nullptr : project()->load_property(property_id_);
}

Qx_Ref<Qx_Component> Qx_Property_Use::owner_component() const {
    // The project's own id as owner marks a project-level use; 0 means no owner was set.
    if (owner_id_ == 0 || owner_id_ == project()->id()) {
        return nullptr;
    }
    return project()->load_component(owner_id_);
}

Qx_Ref<Qx_Glossary> Qx_Property_Use::value_glossary() {
    return obtain_glossary(value_glossary_id_);
}

Qx_Ref<Qx_Glossary> Qx_Property_Use::find_value_glossary() const {
    return find_glossary(value_glossary_id_);
}

// Without a value glossary in other, the present value text stays as it is and no glossary is
// made.
void Qx_Property_Use::copy_from(const Qx_Property_Use& other) {
    if (other.value_glossary_id_ != 0) {
        const Qx_Ref<Qx_Glossary> theirs = project()->load_glossary(other.value_glossary_id_);
        const Qx_Ref<Qx_Glossary> own = value_glossary();
        if (theirs && own) {
            own->copy_text(*theirs);
        }
    }
    // A new name or property link is marked, or it would never reach the file while the
    // property already lists this use among its users.
    Qx_Edit_Scope edit(*project());
    bool changed = name_ != other.name_;
    name_ = other.name_;
    // A link this use already has is kept, even if other points elsewhere: replacing it would
    // leave this use in the old property's user list.
    if (other.property_id_ != 0 && property_id_ == 0) {
        const Qx_Ref<Qx_Property> property = project()->load_property(other.property_id_);
        if (property) {
            property_id_ = property->id();
            property->add_user(id());
            edit.touch(property.get());
            changed = true;
        }
    }
    if (changed) {
        edit.touch(this);
    }
}

// Undoes the property's side only. property_id_ keeps its value, so property() still looks the
// property up afterwards.
void Qx_Property_Use::detach_from_property() {
    const Qx_Ref<Qx_Property> property = this->property();
    if (property) {
        property->remove_user(id());
        project()->mark_modified(property.get());
    }
}

// Meant for a use not yet attached, since no earlier owner or property is told to let go of it. A
// given property also decides the name, and the name argument counts only when property is null.
void Qx_Property_Use::attach(Qx_Property_Mixin& mixin, const char* name, Qx_Property* property) {
    Qx_Edit_Scope edit(*project());
    owner_id_ = mixin.owner()->id();
    mixin.use_ids().add(id());
    edit.touch(mixin.owner());
    if (property != nullptr) {
        property->add_user(id());
        property_id_ = property->id();
        name_ = property->name();
        edit.touch(property);
    } else if (name != nullptr) {
        name_ = name;
    }
}

// Only fills in the fields: no id list is extended and nothing is marked modified here.
void Qx_Property_Use::attach_to_project(const char* name) {
    owner_id_ = project()->id();
    if (name != nullptr) {
        name_ = name;
    }
}

std::unique_ptr<Qx_Virtual_Property> Qx_Property_Use::to_virtual_property() {
    const Qx_Ref<Qx_Property> pool_property = property();
    if (!pool_property) {
        return nullptr;
    }
    std::unique_ptr<Qx_Virtual_Property> view = make_virtual_property(*pool_property);
    view->set_use_id(id());
    view->set_owner_id(owner_id_);
    // The test for an empty name must come first, as front() has no character to answer then.
    const bool hidden = !name_.empty() && name_.front() == '@';
    view->load_from(hidden ? find_value_glossary() : value_glossary(), false);
    return view;
}
