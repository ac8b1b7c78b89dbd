/*
 * Implements the processes, objects and object states of an IDEF3 project, with the lists of their
 * uses, and the merging of duplicate pool items. An item holds ids, and its methods load the uses,
 * elaborations and constraints behind them through the project when needed. Each kind is stored as
 * a fixed part that includes the list counts, followed by a tail of ids, so the layout table and
 * the methods that read, write and size the tail must change together. Deletion removes the item's
 * own record first and then what depends on it; merging moves uses to the kept item and leaves
 * deleting the duplicate to the caller.
 */
#include "idef3/Qx3_Pool_Item.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <algorithm>
#include <cassert>

namespace {

// The short named part ends here, and the first field of each kind below must start at this
// offset.
constexpr std::size_t named_end = 284;

namespace uob_at {
// Five numbers of 4 bytes come before the text: 284 + 5 * 4 = 304.
constexpr std::size_t elab = 284;
constexpr std::size_t number = 288;
constexpr std::size_t use_counter = 292;
constexpr std::size_t use_count = 296;
constexpr std::size_t refed_count = 300;
constexpr std::size_t idef0 = 304;
} // namespace uob_at

namespace object_at {
constexpr std::size_t role = 284;
constexpr std::size_t kind = 288;
constexpr std::size_t elab = 292;
// This count stands before use_count, yet the tail holds the use ids before the referent ids. The
// offset passed to read_ids(), not the order of the fields, ties a count to its list.
constexpr std::size_t refed_count = 296;
constexpr std::size_t use_count = 300;
} // namespace object_at

namespace state_at {
constexpr std::size_t number = 284;
constexpr std::size_t use_counter = 288;
constexpr std::size_t use_count = 292;
constexpr std::size_t entry_count = 296;
constexpr std::size_t exit_count = 300;
constexpr std::size_t state_count = 304;
} // namespace state_at

static_assert(uob_at::elab == named_end && object_at::role == named_end &&
              state_at::number == named_end);

// Deletes every component of ids that loads through the project, after clear_owner.
template <class T, class Load, class Clear>
void delete_each(Qx3_Project& project, const Id_Array& ids, Load load, Clear clear_owner) {
    // The components are gathered in a separate list first, so a deletion that takes its id out of
    // ids cannot disturb the walk.
    const auto list = qx3::load_list<T>(ids, load, false);
    for (int i = 0; i < list->count(); ++i) {
        // Runs before the deletion so that the component can stop naming its owner while it is
        // being deleted.
        clear_owner(*list->item_at(i));
        (void)project.delete_component(list->item_at(i)); // best effort: the rest goes on
    }
}

// One usage line per use whose place (loaded by place_of) loads: prefix and its text.
template <class Use, class Load, class Place>
void use_messages(W_TList<Qx_Message>& messages, const Id_Array& ids, Load load, Place place_of,
                  unsigned prefix_text) {
    const std::string prefix = res_std_string(prefix_text);
    const auto uses = qx3::load_list<Use>(ids, load, false);
    for (int i = 0; i < uses->count(); ++i) {
        Qx_Ref<Qx_Component> place = place_of(*uses->item_at(i));
        // An item used twice in one flow gives two lines, both with the flow's id; a use whose
        // place does not load gives none.
        if (place) {
            const std::string text = prefix + place->kind_and_name();
            // release() hands the message over, so from here on the list holds the pointer to it.
            messages.append(make_message(place->id(), text.c_str()).release());
        }
    }
}

constexpr unsigned process_kind_text = 31062;
constexpr unsigned object_kind_text = 31053;
constexpr unsigned state_kind_text = 31054;
constexpr unsigned appears_in_text = 31022;
constexpr unsigned attached_to_text = 26060;

bool holds(const Id_Array& ids, std::uint32_t id) {
    // Position 0 is a valid hit; a negative index means absent.
    return ids.index_of(id, true) >= 0;
}

// The object's (or a use's) own property uses brought in line with wanted: missing
// properties get a use, properties wanted lacks lose theirs through drop.
template <class Drop>
void align_properties(Qx_Property_Mixin& mixin, const Id_Array& wanted, Drop drop) {
    Qx_Project& owner = *mixin.owner()->project();
    // This is a separate array, so adding and dropping uses below does not alter what is compared.
    // With own {5, 7} and wanted {7, 9}, the first loop adds a use for 9, the second drops the one
    // for 5, and 7 is left alone. An id of 0 is an empty slot in either array.
    const std::unique_ptr<Id_Array> own = mixin.property_ids();
    if (!own) {
        return;
    }
    for (int i = 0; i < wanted.capacity(); ++i) {
        const std::uint32_t id = wanted[i];
        if (id == 0 || holds(*own, id)) {
            continue;
        }
        Qx_Ref<Qx_Property> property = owner.load_property(id);
        const Qx_Ref<Qx_Property_Use> use = mixin.find_or_add_use_for(property.get());
    }
    for (int i = 0; i < own->capacity(); ++i) {
        const std::uint32_t id = (*own)[i];
        if (id == 0 || holds(wanted, id)) {
            continue;
        }
        Qx_Ref<Qx_Property> property = owner.load_property(id);
        if (property) {
            drop(*property);
        }
    }
}

// The elaborations of two items of one kind: the kept one takes the duplicate's contents
// (values copied, its own kept) when both can be had.
template <class Item> void merge_elaborations(Item& kept, Item& duplicate) {
    Qx_Ref<Qx3_Elab> kept_elab = kept.elaboration();
    Qx_Ref<Qx3_Elab> other_elab = duplicate.elaboration();
    if (kept_elab && other_elab) {
        kept_elab->copy_contents(*other_elab, true, true);
    }
}

// This item's elaboration becomes a copy of the other's (without values).
template <class Item> void copy_elaboration_from(Item& item, Item& other) {
    Qx_Ref<Qx3_Elab> other_elab = other.elaboration();
    Qx_Ref<Qx3_Elab> own_elab = item.elaboration();
    if (other_elab && own_elab) {
        own_elab->copy_contents(*other_elab, false, false);
    }
}

} // namespace

// --- base

Qx3_Pool_Item::Qx3_Pool_Item(Qx_Project* project, std::uint32_t id)
    : Qx_Pool_Item(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Pool_Item::~Qx3_Pool_Item() = default;

bool Qx3_Pool_Item::is_a(std::string_view name) const {
    // The mixin is a second base outside Qx_Pool_Item's chain, so its name has to be compared
    // separately.
    return name == type_name || Qx_Pool_Item::is_a(name) || name == Qx3_Comp_Mixin::type_name;
}

void Qx3_Pool_Item::remove_use(const Qx_Component& use) {
    // Each kind of item keeps the ids of its uses in a list of its own.
    class Use_Remover final : public Qx3_Element_Visitor {
    public:
        explicit Use_Remover(std::uint32_t use_id) : id_(use_id) {}

        using Qx3_Element_Visitor::visit;

        // The using declaration above keeps the other visit() overloads visible, which these three
        // would otherwise hide.
        void visit(Qx3_UOB& process) override { process.uob_use_ids().remove_value(id_, true); }
        void visit(Qx3_Object& object) override { object.object_use_ids().remove_value(id_, true); }
        void visit(Qx3_State& state) override { state.state_use_ids().remove_value(id_, true); }

    private:
        std::uint32_t id_;
    };
    // accept() picks the list by the item's dynamic kind. The use itself is not changed and still
    // names this item, so a caller that moves it must rebind it, as move_uses() does.
    Use_Remover remover(use.id());
    accept(remover);
}

// --- process

Qx3_UOB::Qx3_UOB(Qx_Project* project, std::uint32_t id) : Qx3_Pool_Item(project, id) {}

Qx3_UOB::~Qx3_UOB() = default;

std::string Qx3_UOB::kind_text() const {
    return res_std_string(process_kind_text);
}

bool Qx3_UOB::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool_Item::is_a(name);
}

// A void pointer carries no type, so the part that matches the name has to give its own address;
// with several bases that address can differ from this. The mixin is asked first, then the
// component chain.
void* Qx3_UOB::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

// If the item's own record cannot be deleted, its dependants stay untouched. After that the
// elaboration, the referents and the uses go; a failure among the uses does not change the result.
// Each use has its process id set to 0 before it is deleted.
Qx_Status Qx3_UOB::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_elaboration(owner);
    delete_referents(owner);
    delete_each<Qx3_Uob_Use>(
        owner, uob_use_ids_, [&owner](std::uint32_t id) { return owner.load_uob_use(id); },
        [](Qx3_Uob_Use& use) { use.set_uob_id(0); });
    return status;
}

// Reads the ids in the order write_variable_part() puts them: the base tail, the uses, the
// referents. Each call takes its count from the fixed part and passes on the position where the
// next list starts, so swapping two calls would fill the wrong lists.
long Qx3_UOB::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx3_Pool_Item::read_variable_part(record, position);
    at = qx3::read_ids(record, at, uob_at::use_count, uob_use_ids_);
    return qx3::read_ids(record, at, uob_at::refed_count, refed_by_ids());
}

std::size_t Qx3_UOB::write_variable_part(std::span<std::uint8_t> record,
                                         std::size_t position) const {
    position = Qx3_Pool_Item::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, uob_use_ids_);
    return qx_record::put_ids(record, position, refed_by_ids());
}

// Has to count the same lists that write_variable_part() puts, or the size and the contents of the
// tail would disagree.
std::size_t Qx3_UOB::variable_part_size() const {
    return Qx3_Pool_Item::variable_part_size() + qx3::ids_size(uob_use_ids_) +
           qx3::ids_size(refed_by_ids());
}

// The stored counts come from these lists through the layout table, so there is no separate count
// to reset.
void Qx3_UOB::clear_relations() {
    Qx3_Pool_Item::clear_relations();
    uob_use_ids_.clear();
    refed_by_ids().clear();
}

struct Qx3_UOB::Fixed_Fields {
    using U = Qx3_UOB;
    // The referent ids belong to the mixin, so the table reaches them through this function
    // instead of a pointer to a member of this class.
    static const Id_Array& refed(const U& uob) { return uob.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<U, &U::elaboration_id, &U::set_elaboration_id>(uob_at::elab),
        qx_record::number<U, &U::uob_number_>(uob_at::number),
        qx_record::number<U, &U::use_counter_>(uob_at::use_counter),
        qx_record::count_of<U, &U::uob_use_ids_>(uob_at::use_count),
        qx_record::count_of<U, &refed>(uob_at::refed_count),
        qx_record::text<U, &U::idef0_ref_text_, &qx3::set_unless_empty<U, &U::idef0_ref_text_>>(
            uob_at::idef0, qx_record::short_text_width),
    };
    // Stops the build when the table does not fill the space from 284 to uob_fixed_size; a new
    // field needs an offset, a table entry and a larger size together.
    static_assert(qx_record::packed(table, named_end, uob_fixed_size));
};

// An IDEF3 project keeps the short name layout (asserted below).
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_UOB::fixed_part{&Qx_Named_Component::short_fixed_part,
                                                     Fixed_Fields::table, uob_fixed_size};

const Qx_Record_Layout& Qx3_UOB::fixed_part_layout() const {
    // The table hangs on the short name layout, and its offsets hold for that one alone.
    assert(!long_layout());
    return fixed_part;
}

// Returns the number for the new use. The counter does not follow the length of the list: with
// uses 1, 2 and 3 added and 2 removed, the next one gets 4. The item is not marked modified here.
std::int32_t Qx3_UOB::add_use(std::uint32_t use_id) {
    uob_use_ids_.add(use_id);
    return ++use_counter_;
}

void Qx3_UOB::lower_use_counter_to(std::int32_t counter) {
    // Can lower the counter but not raise it: from 5, an argument of 3 gives 3 and one of 8 leaves
    // 5. The item is marked modified either way.
    use_counter_ = std::min(use_counter_, counter);
    project()->mark_modified(this);
}

void Qx3_UOB::set_idef0_ref(const char* text) {
    // A null pointer is taken as empty text and does not reach the assignment.
    idef0_ref_text_ = text == nullptr ? "" : text;
    project()->mark_modified(this);
}

Qx_Ref<Qx3_Elab> Qx3_UOB::elaboration() {
    return elaboration_for(*this, *project());
}

// --- object

Qx3_Object::Qx3_Object(Qx_Project* project, std::uint32_t id) : Qx3_Pool_Item(project, id) {}

Qx3_Object::~Qx3_Object() = default;

std::string Qx3_Object::kind_text() const {
    return res_std_string(object_kind_text);
}

bool Qx3_Object::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool_Item::is_a(name);
}

void* Qx3_Object::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

Qx_Status Qx3_Object::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_elaboration(owner);
    delete_referents(owner);
    // The step before deletion is empty because Qx3_Object_Use::delete_record() still needs the
    // object id: if the object loads, the use takes itself out of that object's list.
    delete_each<Qx3_Object_Use>(
        owner, object_use_ids_, [&owner](std::uint32_t id) { return owner.load_object_use(id); },
        [](Qx3_Object_Use& /*use*/) {});
    return status;
}

long Qx3_Object::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx3_Pool_Item::read_variable_part(record, position);
    at = qx3::read_ids(record, at, object_at::use_count, object_use_ids_);
    return qx3::read_ids(record, at, object_at::refed_count, refed_by_ids());
}

std::size_t Qx3_Object::write_variable_part(std::span<std::uint8_t> record,
                                            std::size_t position) const {
    position = Qx3_Pool_Item::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, object_use_ids_);
    return qx_record::put_ids(record, position, refed_by_ids());
}

std::size_t Qx3_Object::variable_part_size() const {
    return Qx3_Pool_Item::variable_part_size() + qx3::ids_size(object_use_ids_) +
           qx3::ids_size(refed_by_ids());
}

void Qx3_Object::clear_relations() {
    Qx3_Pool_Item::clear_relations();
    object_use_ids_.clear();
    refed_by_ids().clear();
}

struct Qx3_Object::Fixed_Fields {
    using O = Qx3_Object;
    static const Id_Array& refed(const O& object) { return object.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<O, &O::role_>(object_at::role),
        qx_record::number<O, &O::object_kind_>(object_at::kind),
        qx_record::number<O, &O::elaboration_id, &O::set_elaboration_id>(object_at::elab),
        qx_record::count_of<O, &refed>(object_at::refed_count),
        qx_record::count_of<O, &O::object_use_ids_>(object_at::use_count),
    };
    static_assert(qx_record::packed(table, named_end, object_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Object::fixed_part{&Qx_Named_Component::short_fixed_part,
                                                        Fixed_Fields::table, object_fixed_size};

const Qx_Record_Layout& Qx3_Object::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

Qx_Ref<Qx3_Elab> Qx3_Object::elaboration() {
    return elaboration_for(*this, *project());
}

// --- object state

Qx3_State::Qx3_State(Qx_Project* project, std::uint32_t id)
    : Qx3_Pool_Item(project, id), Qx_Constraint_Mixin(this) {}

Qx3_State::~Qx3_State() = default;

std::string Qx3_State::kind_text() const {
    return res_std_string(state_kind_text);
}

bool Qx3_State::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool_Item::is_a(name);
}

Qx_Status Qx3_State::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_each<Qx3_State_Use>(
        owner, state_use_ids_, [&owner](std::uint32_t id) { return owner.load_state_use(id); },
        [](Qx3_State_Use& use) { use.set_state_id(0); });
    // A constraint can have other users, both elaborations and states, so it is handed to
    // drop_owner_from_list() instead of being deleted outright as the uses are.
    drop_owner_from_list(entry_constraints());
    drop_owner_from_list(state_constraints());
    drop_owner_from_list(exit_constraints());
    return status;
}

// The tail runs entry, exit and state constraints, then uses, although the count of uses comes
// first in the fixed part. With 2 entry, 0 exit, 1 state and 3 use ids, the base tail is followed
// by two entry ids, one state id and three use ids.
long Qx3_State::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx3_Pool_Item::read_variable_part(record, position);
    at = qx3::read_ids(record, at, state_at::entry_count, entry_constraint_ids_);
    at = qx3::read_ids(record, at, state_at::exit_count, exit_constraint_ids_);
    at = qx3::read_ids(record, at, state_at::state_count, state_constraint_ids_);
    return qx3::read_ids(record, at, state_at::use_count, state_use_ids_);
}

std::size_t Qx3_State::write_variable_part(std::span<std::uint8_t> record,
                                           std::size_t position) const {
    position = Qx3_Pool_Item::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, entry_constraint_ids_);
    position = qx_record::put_ids(record, position, exit_constraint_ids_);
    position = qx_record::put_ids(record, position, state_constraint_ids_);
    return qx_record::put_ids(record, position, state_use_ids_);
}

std::size_t Qx3_State::variable_part_size() const {
    return Qx3_Pool_Item::variable_part_size() + qx3::ids_size(entry_constraint_ids_) +
           qx3::ids_size(exit_constraint_ids_) + qx3::ids_size(state_constraint_ids_) +
           qx3::ids_size(state_use_ids_);
}

void Qx3_State::clear_relations() {
    Qx3_Pool_Item::clear_relations();
    entry_constraint_ids_.clear();
    exit_constraint_ids_.clear();
    state_constraint_ids_.clear();
    state_use_ids_.clear();
}

struct Qx3_State::Fixed_Fields {
    using S = Qx3_State;

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<S, &S::state_number_>(state_at::number),
        qx_record::number<S, &S::use_counter_>(state_at::use_counter),
        qx_record::count_of<S, &S::state_use_ids_>(state_at::use_count),
        qx_record::count_of<S, &S::entry_constraint_ids_>(state_at::entry_count),
        qx_record::count_of<S, &S::exit_constraint_ids_>(state_at::exit_count),
        qx_record::count_of<S, &S::state_constraint_ids_>(state_at::state_count),
    };
    static_assert(qx_record::packed(table, named_end, state_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_State::fixed_part{&Qx_Named_Component::short_fixed_part,
                                                       Fixed_Fields::table, state_fixed_size};

const Qx_Record_Layout& Qx3_State::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

// Numbers the use as Qx3_UOB::add_use() does: remove_use() leaves the counter alone, so the number
// of a removed use is not given out again.
std::int32_t Qx3_State::add_use(std::uint32_t use_id) {
    state_use_ids_.add(use_id);
    return ++use_counter_;
}

// --- usage lines

std::unique_ptr<W_TList<Qx_Message>> Qx3_UOB::attached_to_messages_short() const {
    Qx3_Project& owner = *project();
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    use_messages<Qx3_Uob_Use>(
        *messages, uob_use_ids_, [&owner](std::uint32_t id) { return owner.load_uob_use(id); },
        [](const Qx3_Uob_Use& use) -> Qx_Ref<Qx_Component> { return use.process_flow(); },
        appears_in_text);
    referent_usage_messages(*referents(), *messages);
    return messages;
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_Object::attached_to_messages_short() const {
    Qx3_Project& owner = *project();
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    use_messages<Qx3_Object_Use>(
        *messages, object_use_ids_,
        [&owner](std::uint32_t id) { return owner.load_object_use(id); },
        [&owner](const Qx3_Object_Use& use) -> Qx_Ref<Qx_Component> {
            // The place of an object's use is an elaboration, not a diagram, which is why the
            // prefix differs from the other two kinds.
            return use.elaboration_id() == 0 ? nullptr : owner.load_elab(use.elaboration_id());
        },
        attached_to_text);
    referent_usage_messages(*referents(), *messages);
    return messages;
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_State::attached_to_messages_short() const {
    Qx3_Project& owner = *project();
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    use_messages<Qx3_State_Use>(
        *messages, state_use_ids_, [&owner](std::uint32_t id) { return owner.load_state_use(id); },
        [](const Qx3_State_Use& use) -> Qx_Ref<Qx_Component> { return use.ostn(); },
        appears_in_text);
    // The record of a state has no list of referents, so the lines for its uses are the whole
    // result.
    return messages;
}

// --- process uses, copies and merged uses

std::unique_ptr<Qx_TList<Qx3_Uob_Use>> Qx3_UOB::uob_uses() const {
    Qx3_Project* owner = project();
    return qx3::load_list_ahead<Qx3_Uob_Use>(
        *owner, uob_use_ids_, [owner](std::uint32_t id) { return owner->load_uob_use(id); }, false);
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_UOB::referents() const {
    return Qx3_Refed_By_Mixin::referents(*project());
}

// Passes the same two flags as copy_elaboration_from(), so the uses get the contents without
// values. Nothing happens when the process has no elaboration, and a use without one is skipped.
void Qx3_UOB::copy_elaboration_to_uses() {
    const auto uses = uob_uses();
    Qx_Ref<Qx3_Elab> own = elaboration();
    if (!own) {
        return;
    }
    for (Qx3_Uob_Use* use : list_entries(*uses)) {
        Qx_Ref<Qx3_Elab> use_elab = use->elaboration();
        if (use_elab) {
            use_elab->copy_contents(*own, false, false);
        }
    }
}

void Qx3_UOB::take_uses(const Qx_List& list, Qx3_Project& owner) {
    Qx_Pool& pool = owner.uob_pool();
    Qx_Ref<Qx_Pool_Item> found;
    // The uses go to the process that the pool loads under this id, which need not be the same
    // object in memory as this one. The search stops at the first hit; when there is none, the
    // uses stay as they are.
    for (int i = 0; i < pool.ids().capacity() && !found; ++i) {
        if (pool.ids()[i] == 0) {
            continue;
        }
        Qx_Ref<Qx_Pool_Item> item = pool.load_item_at(i);
        if (item && item->id() == id() && is_element<Qx3_UOB>(item.get())) {
            found = std::move(item);
        }
    }
    auto* loaded = element_as<Qx3_UOB>(found.get());
    if (loaded == nullptr) {
        return;
    }
    Qx3_UOB& process = *loaded;
    for (Qx_Component* entry : list_entries(list)) {
        auto* use = element_as<Qx3_Uob_Use>(entry);
        if (use == nullptr) {
            continue;
        }
        // The use gets its new owner, the next number and the process's reference text. With the
        // counter at 4, two uses become 5 and 6. The list of a former process is not touched here.
        use->set_uob_id(process.id());
        use->set_number(process.add_use(use->id()));
        use->set_idef0_ref(process.idef0_ref().c_str());
    }
}

// The uses and their counter are not taken over here. An item of another kind skips this step but
// still goes through the base copy.
void Qx3_UOB::copy_from(Qx_Pool_Item& other) {
    if (auto* process = element_as<Qx3_UOB>(&other)) {
        set_idef0_ref(process->idef0_ref().c_str());
        copy_elaboration_from(*this, *process);
    }
    Qx3_Pool_Item::copy_from(other);
}

// --- object uses, property synchronisation

void Qx3_Object::set_role(std::int32_t value) {
    role_ = value;
    project()->mark_modified(this);
}

void Qx3_Object::set_kind(std::int32_t value) {
    object_kind_ = value;
    project()->mark_modified(this);
}

std::unique_ptr<Qx_TList<Qx3_Object_Use>> Qx3_Object::object_uses() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Object_Use>(
        object_use_ids_, [owner](std::uint32_t id) { return owner->load_object_use(id); }, false);
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Object::referents() const {
    return Qx3_Refed_By_Mixin::referents(*project());
}

std::unique_ptr<Qx_TList<Qx3_Elab>> Qx3_Object::elaborations() const {
    auto list = std::make_unique<Qx_TList<Qx3_Elab>>(true);
    const auto uses = object_uses();
    for (const Qx3_Object_Use* use : list_entries(*uses)) {
        // Appends once per use, so an elaboration that holds two uses of this object appears
        // twice.
        if (Qx_Ref<Qx3_Elab> elab = use->elaboration()) {
            list->append(std::move(elab));
        }
    }
    return list;
}

// Binds the uses in both directions but leaves the former object's list alone and does not align
// properties; sync_properties() or align_uses_except() does that.
void Qx3_Object::take_uses(const Qx_List& list) {
    for (Qx_Component* entry : list_entries(list)) {
        if (auto* use = element_as<Qx3_Object_Use>(entry)) {
            use->set_object_id(id());
            object_use_ids_.add(use->id());
        }
    }
}

// Makes the properties of source hold for this object and its uses. When the source is the object
// itself, just the uses need work; when it is a use, that use is skipped. For object 10 with uses
// 21 and 22 and source 21, the object is aligned, then 22.
void Qx3_Object::sync_properties(Qx_Property_Mixin& source, Qx_Job_Status* status) {
    const std::unique_ptr<Id_Array> wanted = source.property_ids();
    if (!wanted) {
        return;
    }
    Qx3_Project& owner = *project();
    // A source without an owner gives 0, which matches neither the object nor a use, so none of
    // them is left out.
    const std::uint32_t source_owner = source.owner() == nullptr ? 0 : source.owner()->id();
    int progress = 0;
    if (source_owner != id()) {
        // The wanted properties count as the first stretch of progress: with 4 of them and 3 uses
        // to align, the status shows 4, 5, 6, 7. When the object is the source it starts at 1.
        progress = wanted->used();
        if (status != nullptr) {
            status->set_counts(progress, 0);
        }
        Qx_Property_Mixin& own = *this;
        align_properties(own, *wanted, [&own, &owner](Qx_Property& property) {
            Qx_Ref<Qx_Property_Use> use = own.find_or_add_use_for(&property);
            if (use) {
                // The id leaves the list before the deletion, so the list does not name a use that
                // is already gone.
                own.use_ids().remove_value(use->id(), true);
                (void)owner.delete_component(use.get()); // best effort: the rest goes on
            }
        });
    }
    align_uses(*wanted, source_owner, status, progress);
}

// Aligns a single use, which is what Qx3_Object_Use::place() needs while syncs are deferred; the
// object's other uses are left for later.
void Qx3_Object::align_use(Qx3_Object_Use& use) {
    const std::unique_ptr<Id_Array> wanted = property_ids();
    if (!wanted) {
        return;
    }
    align_properties(use, *wanted,
                     [&use](Qx_Property& property) { use.remove_property_use_for(property); });
}

void Qx3_Object::align_uses_except(std::uint32_t skipped) {
    const std::unique_ptr<Id_Array> wanted = property_ids();
    if (wanted) {
        // Works without progress reports; a skipped id of 0 leaves out no use.
        align_uses(*wanted, skipped, nullptr, 0);
    }
}

int Qx3_Object::align_uses(const Id_Array& wanted, std::uint32_t skipped, Qx_Job_Status* status,
                           int progress) {
    Qx3_Project& owner = *project();
    for (int i = 0; i < object_use_ids_.capacity(); ++i) {
        const std::uint32_t use_id = object_use_ids_[i];
        if (use_id == 0 || use_id == skipped) {
            continue;
        }
        Qx_Ref<Qx3_Object_Use> use = owner.load_object_use(use_id);
        if (!use) {
            continue;
        }
        // Empty slots, the skipped use and uses that do not load are not counted: starting from 4,
        // two uses that load give 6.
        ++progress;
        if (status != nullptr) {
            status->set_counts(progress, 0);
        }
        Qx3_Object_Use& target = *use;
        align_properties(target, wanted, [&target](Qx_Property& property) {
            target.remove_property_use_for(property);
        });
    }
    return progress;
}

void Qx3_Object::copy_from(Qx_Pool_Item& other) {
    if (auto* object = element_as<Qx3_Object>(&other)) {
        set_role(object->role());
        set_kind(object->object_kind());
        copy_elaboration_from(*this, *object);
    }
    Qx3_Pool_Item::copy_from(other);
}

// --- state constraints

int Qx3_State::add_constraint(Id_Array& list, Qx_Constraint& constraint) {
    // A constraint already in this list is neither added nor attached again. Its index plus one
    // comes back, so index 0 gives 1; for a new one the result is that of attach().
    const int at = list.index_of(constraint.id(), true);
    if (at >= 0) {
        return at + 1;
    }
    list.add(constraint.id());
    return attach(&constraint);
}

int Qx3_State::remove_constraint(Id_Array& list, Qx_Constraint& constraint) {
    // A constraint that was not in this list gives 0 and stays attached.
    if (list.remove_value(constraint.id(), true) == 0) {
        return 0;
    }
    return detach(&constraint);
}

std::unique_ptr<Qx_TList<Qx_Constraint>> Qx3_State::constraints_of(const Id_Array& list) const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx_Constraint>(
        list, [owner](std::uint32_t id) { return owner->load_constraint(id); }, false);
}

int Qx3_State::add_entry_constraint(Qx_Constraint& constraint) {
    return add_constraint(entry_constraint_ids_, constraint);
}

int Qx3_State::add_exit_constraint(Qx_Constraint& constraint) {
    return add_constraint(exit_constraint_ids_, constraint);
}

int Qx3_State::add_state_constraint(Qx_Constraint& constraint) {
    return add_constraint(state_constraint_ids_, constraint);
}

int Qx3_State::remove_entry_constraint(Qx_Constraint& constraint) {
    return remove_constraint(entry_constraint_ids_, constraint);
}

int Qx3_State::remove_exit_constraint(Qx_Constraint& constraint) {
    return remove_constraint(exit_constraint_ids_, constraint);
}

int Qx3_State::remove_state_constraint(Qx_Constraint& constraint) {
    return remove_constraint(state_constraint_ids_, constraint);
}

std::unique_ptr<Qx_TList<Qx_Constraint>> Qx3_State::entry_constraints() const {
    return constraints_of(entry_constraint_ids_);
}

std::unique_ptr<Qx_TList<Qx_Constraint>> Qx3_State::exit_constraints() const {
    return constraints_of(exit_constraint_ids_);
}

std::unique_ptr<Qx_TList<Qx_Constraint>> Qx3_State::state_constraints() const {
    return constraints_of(state_constraint_ids_);
}

std::unique_ptr<Qx_TList<Qx3_State_Use>> Qx3_State::state_uses() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_State_Use>(
        state_use_ids_, [owner](std::uint32_t id) { return owner->load_state_use(id); }, false);
}

// One constraint can stand in more than one of the three lists, so the id is taken from each
// before the mixin drops its own.
std::uint32_t Qx3_State::drop_constraint_id(std::uint32_t id) {
    entry_constraint_ids_.remove_value(id, true);
    exit_constraint_ids_.remove_value(id, true);
    state_constraint_ids_.remove_value(id, true);
    return Qx_Constraint_Mixin::drop_id(id);
}

void Qx3_State::copy_from(Qx_Pool_Item& other) {
    // Adds to the constraints this state already has and shares the other's instead of duplicating
    // them. One that both states have stays single because add_constraint() checks first, and
    // merge_pool_item() relies on this.
    if (const auto* found = element_as<Qx3_State>(&other)) {
        const Qx3_State& state = *found;
        const auto entry = state.entry_constraints();
        for (auto* constraint : list_entries(*entry)) {
            add_entry_constraint(*constraint);
        }
        const auto within = state.state_constraints();
        for (auto* constraint : list_entries(*within)) {
            add_state_constraint(*constraint);
        }
        const auto exit = state.exit_constraints();
        for (auto* constraint : list_entries(*exit)) {
            add_exit_constraint(*constraint);
        }
    }
    Qx3_Pool_Item::copy_from(other);
}

// --- merging a duplicate

namespace {

template <class Item, class Use, class Rebind>
void move_uses(Item& kept, Item& duplicate, const Qx_TList<Use>& uses, Id_Array& kept_ids,
               Rebind rebind) {
    // The walk runs over loaded uses, so taking ids out of the duplicate's list does not disturb
    // it. Each use leaves the old list, names the new owner and joins the new list, so afterwards
    // the ids agree in both directions. The uses keep their numbers.
    for (Use* entry : list_entries(uses)) {
        Use& use = *entry;
        duplicate.remove_use(use);
        rebind(use, kept.id());
        kept_ids.add(use.id());
    }
}

void merge_constraint(Qx_Constraint& kept, const Qx_Constraint& duplicate) {
    // Puts the kept constraint wherever the duplicate is used. The three lists of a state are
    // tested one by one, because a duplicate that is both an entry and an exit constraint must be
    // replaced in both roles. The duplicate stays in those lists.
    const auto users = duplicate.users();
    for (Qx_Component* user : list_entries(*users)) {
        if (auto* elaboration = element_as<Qx3_Elab>(user)) {
            elaboration->attach(&kept);
        } else if (auto* state = element_as<Qx3_State>(user)) {
            if (holds(state->entry_constraint_ids(), duplicate.id())) {
                state->add_entry_constraint(kept);
            }
            if (holds(state->exit_constraint_ids(), duplicate.id())) {
                state->add_exit_constraint(kept);
            }
            if (holds(state->state_constraint_ids(), duplicate.id())) {
                state->add_state_constraint(kept);
            }
        }
    }
}

} // namespace

// accept() finds the kind of the kept item, and element_as() then checks that the duplicate has
// the same kind. The duplicate itself is not deleted here.
void merge_pool_item(Qx_Pool_Item& kept, Qx_Pool_Item& duplicate) {
    // The kept item's kind decides; a duplicate of another kind leaves both as they are.
    class Merger final : public Qx3_Element_Visitor {
    public:
        explicit Merger(Qx_Pool_Item& other_item) : duplicate_(other_item) {}

        using Qx3_Element_Visitor::visit;

        void visit(Qx3_Object& keep) override {
            if (auto* other = element_as<Qx3_Object>(&duplicate_)) {
                // The temporary list of uses lives until the whole call ends, so the reference
                // passed to move_uses() stays valid throughout.
                move_uses(keep, *other, *other->object_uses(), keep.object_use_ids(),
                          [](Qx3_Object_Use& use, std::uint32_t id) { use.set_object_id(id); });
                merge_elaborations(keep, *other);
            }
        }
        void visit(Qx3_UOB& keep) override {
            if (auto* other = element_as<Qx3_UOB>(&duplicate_)) {
                move_uses(keep, *other, *other->uob_uses(), keep.uob_use_ids(),
                          [](Qx3_Uob_Use& use, std::uint32_t id) { use.set_uob_id(id); });
                merge_elaborations(keep, *other);
            }
        }
        void visit(Qx3_State& keep) override {
            if (auto* other = element_as<Qx3_State>(&duplicate_)) {
                // Takes over the constraints, which a state has where the other two kinds have an
                // elaboration to merge.
                keep.copy_from(*other);
                move_uses(keep, *other, *other->state_uses(), keep.state_use_ids(),
                          [](Qx3_State_Use& use, std::uint32_t id) { use.set_state_id(id); });
            }
        }
        void visit(Qx3_Fact& keep) override {
            auto* other = element_as<Qx3_Fact>(&duplicate_);
            if (other == nullptr) {
                return;
            }
            const auto users = other->users();
            // Elaborations that use the duplicate gain the kept fact; other users are passed over,
            // and the duplicate is not taken out here.
            for (Qx_Component* user : list_entries(*users)) {
                if (auto* elaboration = element_as<Qx3_Elab>(user)) {
                    elaboration->add_fact(keep);
                }
            }
        }
        void visit(Qx_Constraint& keep) override {
            if (const auto* other = element_as<Qx_Constraint>(&duplicate_)) {
                merge_constraint(keep, *other);
            }
        }

    private:
        Qx_Pool_Item& duplicate_;
    };
    Merger merger(duplicate);
    kept.accept(merger);
}
