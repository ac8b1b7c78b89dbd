/*
 * Keeps the elaboration of a component: its object uses, facts and constraints as three id lists,
 * plus the owner's id. Owners reach it through the mixin, which makes it on first demand and later
 * loads it by the stored id. Object uses belong to the elaboration and are deleted with it, while
 * facts are shared, so dropping one only takes this elaboration out of the fact's users. Reading,
 * writing and sizing a record go by the same three lists, whose counts sit in the fixed part.
 */
#include "idef3/Qx3_Elab.h"

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <initializer_list>
#include <vector>

namespace {

constexpr unsigned elaboration_of_text = 31018;

// Each field is four bytes wide, so the offsets run 63, 67, 71, 75 and end at 79, which is
// elab_fixed_size. The static_assert in Fixed_Fields checks the table built from them, so offsets
// and size change together.
constexpr std::size_t owner_offset = 63;
constexpr std::size_t use_count_offset = 67;
constexpr std::size_t fact_count_offset = 71;
constexpr std::size_t constraint_count_offset = 75;

} // namespace

Qx_Ref<Qx3_Elab> Qx3_Elab_Mixin::elaboration_for(Qx_Component& owner, Qx3_Project& project) {
    // A stored id is final: when its elaboration fails to load, the null goes to the caller and no
    // replacement is made.
    if (elaboration_id_ != 0) {
        return project.load_elab(elaboration_id_);
    }
    Qx_Ref<Qx3_Elab> elab = project.create_elab(owner);
    // On failure the id stays 0, so the next call tries again.
    if (elab != nullptr) {
        elaboration_id_ = elab->id();
    }
    return elab;
}

void Qx3_Elab_Mixin::delete_elaboration(Qx3_Project& project) const {
    if (elaboration_id_ == 0) {
        return;
    }
    Qx_Ref<Qx3_Elab> elab = project.load_elab(elaboration_id_);
    if (elab) {
        (void)project.delete_component(elab.get()); // best effort: the rest goes on
    }
}

Qx3_Elab::Qx3_Elab(Qx_Project* project, std::uint32_t id)
    : Qx_Component(project, id), Qx3_Comp_Mixin(this), Qx_Constraint_Mixin(this) {}

Qx3_Elab::~Qx3_Elab() = default;

std::string Qx3_Elab::name_text() const {
    Qx_Ref<Qx_Component> owner = project()->load_component(owner_id_);
    return owner ? owner->name_text() : std::string();
}

std::string Qx3_Elab::kind_text() const {
    return "Elaboration";
}

bool Qx3_Elab::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

std::string Qx3_Elab::kind_and_name() const {
    std::string text = res_std_string(elaboration_of_text);
    Qx_Ref<Qx_Component> owner = project()->load_component(owner_id_);
    if (owner) {
        text += owner->kind_and_name();
    }
    return text;
}

Qx_Status Qx3_Elab::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Component::delete_record(store, handle);
    // The lists are emptied only once the record is gone; if the store refuses, the object uses
    // and the facts' user entries stay as they were.
    if (status == Qx_Status::no_error) {
        clear();
    }
    return status;
}

void Qx3_Elab::clear() {
    Qx3_Project& owner_project = *project();
    for (int i = 0; i < object_use_ids_.used(); ++i) {
        Qx_Ref<Qx3_Object_Use> use = owner_project.load_object_use(object_use_ids_[i]);
        if (use) {
            // The use drops its link to this elaboration before it is deleted, so it no longer
            // points back here while the loop walks object_use_ids_ by index.
            use->set_elaboration_id(0);
            (void)owner_project.delete_component(use.get()); // best effort: the rest goes on
        }
    }
    for (int i = 0; i < fact_ids_.used(); ++i) {
        Qx_Ref<Qx3_Fact> fact = owner_project.load_fact(fact_ids_[i]);
        if (fact) {
            // The fact itself lives on; it is marked modified because its users have changed.
            fact->remove_user(id());
            owner_project.mark_modified(fact.get());
        }
    }
    detach_all();
    object_use_ids_.clear();
    fact_ids_.clear();
    constraint_ids().clear();
}

long Qx3_Elab::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    // The position one read_ids call returns is where the next one starts, so the calls must keep
    // the order write_variable_part uses.
    long at = qx3::read_ids(record, static_cast<long>(position), use_count_offset, object_use_ids_);
    at = qx3::read_ids(record, at, fact_count_offset, fact_ids_);
    return qx3::read_ids(record, at, constraint_count_offset, constraint_ids());
}

std::optional<bool> Qx3_Elab::record_has_relations(std::span<const std::uint8_t> record) {
    if (record.size() < elab_fixed_size) {
        return std::nullopt;
    }
    // As read_variable_part: each list's ids follow the last, and all lie inside the record.
    // A list keeps no id 0 (the free slot's value).
    std::size_t position = elab_fixed_size;
    bool any = false;
    for (const std::size_t count_offset :
         {use_count_offset, fact_count_offset, constraint_count_offset}) {
        std::uint32_t count = 0;
        (void)qx_record::get_u32(record, count_offset, count);
        // Dividing the bytes left keeps a huge count from overflowing a multiplication. With 91
        // bytes and counts 2, 1, 0, the 12 bytes after position 79 hold 3 ids, enough for 2; from
        // 87 the last 4 bytes hold the one fact, and at 91 nothing is left or needed.
        if ((record.size() - position) / qx_record::u32_size < count) {
            return std::nullopt;
        }
        // A nonzero id ends the scan of ids, but the outer loop goes on, so a later list that
        // overruns the record still gives nullopt.
        for (std::uint32_t i = 0; i < count && !any; ++i) {
            std::uint32_t id = 0;
            (void)qx_record::get_u32(record, position + std::size_t{i} * qx_record::u32_size, id);
            any = id != 0;
        }
        position += std::size_t{count} * qx_record::u32_size;
    }
    return any;
}

std::size_t Qx3_Elab::write_variable_part(std::span<std::uint8_t> record,
                                          std::size_t position) const {
    position = qx_record::put_ids(record, position, object_use_ids_);
    position = qx_record::put_ids(record, position, fact_ids_);
    return qx_record::put_ids(record, position, constraint_ids());
}

std::size_t Qx3_Elab::variable_part_size() const {
    return qx3::ids_size(object_use_ids_) + qx3::ids_size(fact_ids_) +
           qx3::ids_size(constraint_ids());
}

// Only forgets the ids: unlike clear, it deletes no object use and leaves the facts' users
// untouched.
void Qx3_Elab::clear_relations() {
    object_use_ids_.clear();
    fact_ids_.clear();
    constraint_ids().clear();
}

struct Qx3_Elab::Fixed_Fields {
    using E = Qx3_Elab;
    // The constraint ids are reached through the mixin's accessor, so the table takes a function
    // here where the other lists give a member pointer.
    static const Id_Array& constraints(const E& elab) { return elab.constraint_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<E, &E::owner_id_>(owner_offset),
        qx_record::count_of<E, &E::object_use_ids_>(use_count_offset),
        qx_record::count_of<E, &E::fact_ids_>(fact_count_offset),
        qx_record::count_of<E, &constraints>(constraint_count_offset),
    };
    static_assert(qx_record::packed(table, common_part_size, elab_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Elab::fixed_part{&Qx_Component::fixed_part,
                                                      Fixed_Fields::table, elab_fixed_size};

const Qx_Record_Layout& Qx3_Elab::fixed_part_layout() const {
    return fixed_part;
}

// Compares two id lists, the object's uses and this elaboration's; an id found in both is a use of
// object here.
bool Qx3_Elab::has_object(const Qx3_Object& object) const {
    const Id_Array& uses = object.object_use_ids();
    for (int i = 0; i < object_use_ids_.used(); ++i) {
        if (uses.index_of(object_use_ids_[i], true) >= 0) {
            return true;
        }
    }
    return false;
}

std::uint32_t Qx3_Elab::add_object(Qx3_Object& object) {
    if (has_object(object)) {
        return 0;
    }
    Qx_Ref<Qx3_Object_Use> use = project()->create_object_use(object, *this);
    return use ? use->id() : 0;
}

void Qx3_Elab::remove_object(const Qx3_Object& object) {
    Qx3_Project& owner_project = *project();
    // The ids are gathered first because the second loop removes them from object_use_ids_, which
    // must not shrink under an index loop.
    std::vector<std::uint32_t> doomed;
    for (int i = 0; i < object_use_ids_.used(); ++i) {
        if (object.object_use_ids().index_of(object_use_ids_[i], true) >= 0) {
            doomed.push_back(object_use_ids_[i]);
        }
    }
    for (std::uint32_t use_id : doomed) {
        object_use_ids_.remove_value(use_id, true);
        Qx_Ref<Qx3_Object_Use> use = owner_project.load_object_use(use_id);
        if (use) {
            use->set_elaboration_id(0);
            (void)owner_project.delete_component(use.get()); // best effort: the rest goes on
        }
    }
    owner_project.mark_modified(this);
}

int Qx3_Elab::add_fact(Qx3_Fact& fact) {
    Qx_Edit_Scope edit(*project());
    const int at = fact_ids_.index_of(fact.id(), true);
    if (at >= 0) {
        // Plus one keeps a fact found at position 0 (answer 1) apart from one added just now
        // (answer 0).
        return at + 1;
    }
    fact_ids_.add(fact.id());
    fact.add_user(id());
    edit.touch(&fact);
    edit.touch(this);
    return 0;
}

void Qx3_Elab::remove_fact(Qx3_Fact& fact) {
    Qx_Edit_Scope edit(*project());
    if (fact_ids_.index_of(fact.id(), true) < 0) {
        return;
    }
    fact_ids_.remove_value(fact.id(), true);
    fact.remove_user(id());
    edit.touch(&fact);
    edit.touch(this);
}

std::unique_ptr<Qx_TList<Qx3_Object_Use>> Qx3_Elab::object_uses() const {
    Qx3_Project* owner_project = project();
    return qx3::load_list<Qx3_Object_Use>(
        object_use_ids_,
        [owner_project](std::uint32_t id) { return owner_project->load_object_use(id); }, false);
}

std::unique_ptr<Qx_TList<Qx3_Fact>> Qx3_Elab::facts() const {
    Qx3_Project* owner_project = project();
    return qx3::load_list<Qx3_Fact>(
        fact_ids_, [owner_project](std::uint32_t id) { return owner_project->load_fact(id); },
        false);
}

Qx_Ref<Qx_Component> Qx3_Elab::owner() const {
    return project()->load_component(owner_id_);
}

void Qx3_Elab::copy_contents(const Qx3_Elab& source, bool copy_values, bool keep_existing) {
    Qx3_Project& owner_project = *project();
    if (!keep_existing) {
        clear();
    }
    const auto uses = source.object_uses();
    for (const Qx3_Object_Use* from : list_entries(*uses)) {
        Qx_Ref<Qx3_Object> object = owner_project.load_object(from->object_id());
        if (!object) {
            continue;
        }
        // The answer is 0 for an object already used here, so with keep_existing that use keeps
        // its own values and only newly made uses take the source's.
        const std::uint32_t made = add_object(*object);
        if (made != 0 && copy_values) {
            Qx_Ref<Qx3_Object_Use> use = owner_project.load_object_use(made);
            if (use) {
                use->copy_uses_from(*from);
            }
        }
    }
    const auto fact_list = source.facts();
    for (Qx3_Fact* fact : list_entries(*fact_list)) {
        add_fact(*fact);
    }
    const auto constraint_list = source.constraints();
    for (auto* constraint : list_entries(*constraint_list)) {
        attach(constraint);
    }
}

void Qx3_Elab::remove_object_use_id(const Qx3_Object_Use& use) {
    object_use_ids_.remove_value(use.id(), true);
}
