#include "idef3/Qx3_Pool_Item.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Status.h"

namespace {

constexpr std::size_t named_end = 284;

namespace uob_at {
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
    const auto list = qx3::load_list<T>(ids, load, false);
    for (int i = 0; i < list->count(); ++i) {
        clear_owner(*list->item_at(i));
        (void)project.delete_component(list->item_at(i));
    }
}

// One usage line per use whose place (loaded by place_of) loads: prefix and its text.
template <class Use, class Load, class Place>
void use_messages(W_TList<Qx_Message>& messages, const Id_Array& ids, Load load, Place place_of,
                  const char* prefix) {
    const auto uses = qx3::load_list<Use>(ids, load, false);
    for (int i = 0; i < uses->count(); ++i) {
        Qx_Ref<Qx_Component> place = Qx_Ref<Qx_Component>::adopt(place_of(*uses->item_at(i)));
        if (place) {
            const std::string text = prefix + place->kind_and_name();
            messages.append(make_message(place->id(), text.c_str()).release());
        }
    }
}

constexpr char appears_in[] = "Appears in ";
constexpr char attached_to[] = " Attached to ";

} // namespace

// --- base

Qx3_Pool_Item::Qx3_Pool_Item(Qx_Project* project, std::uint32_t id)
    : Qx_Pool_Item(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Pool_Item::~Qx3_Pool_Item() = default;

bool Qx3_Pool_Item::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool_Item::is_a(name) || name == Qx3_Comp_Mixin::type_name;
}

// --- process

Qx3_UOB::Qx3_UOB(Qx_Project* project, std::uint32_t id) : Qx3_Pool_Item(project, id) {}

Qx3_UOB::~Qx3_UOB() = default;

std::string Qx3_UOB::kind_text() const {
    return "Process";
}

bool Qx3_UOB::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool_Item::is_a(name);
}

void* Qx3_UOB::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

int Qx3_UOB::delete_record(Database_Interface& store, int handle) {
    const int status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != qx_status::no_error) {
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

std::size_t Qx3_UOB::variable_part_size() const {
    return Qx3_Pool_Item::variable_part_size() + qx3::ids_size(uob_use_ids_) +
           qx3::ids_size(refed_by_ids());
}

void Qx3_UOB::clear_relations() {
    Qx3_Pool_Item::clear_relations();
    uob_use_ids_.clear();
    refed_by_ids().clear();
}

void Qx3_UOB::write_fixed_part(std::span<std::uint8_t> record) const {
    Qx3_Pool_Item::write_fixed_part(record);
    qx_record::put_u32(record, uob_at::elab, elaboration_id());
    qx3::put_i32(record, uob_at::number, uob_number_);
    qx3::put_i32(record, uob_at::use_counter, use_counter_);
    qx_record::put_u32(record, uob_at::use_count, qx3::count_of(uob_use_ids_));
    qx_record::put_u32(record, uob_at::refed_count, qx3::count_of(refed_by_ids()));
    qx_record::put_text(record, uob_at::idef0, qx_record::short_text_width, idef0_ref_text_);
}

int Qx3_UOB::read_fixed_part(std::span<const std::uint8_t> record) {
    const int status = Qx3_Pool_Item::read_fixed_part(record);
    if (status != qx_status::no_error) {
        return status;
    }
    std::uint32_t elab = 0;
    std::string idef0;
    if (!qx_record::get_u32(record, uob_at::elab, elab) ||
        !qx3::get_i32(record, uob_at::number, uob_number_) ||
        !qx3::get_i32(record, uob_at::use_counter, use_counter_) ||
        !qx_record::get_text(record, uob_at::idef0, qx_record::short_text_width, idef0)) {
        return qx_status::record_mismatch;
    }
    set_elaboration_id(elab);
    if (!idef0.empty()) {
        idef0_ref_text_ = idef0;
    }
    return qx_status::no_error;
}

std::int32_t Qx3_UOB::add_use(std::uint32_t use_id) {
    uob_use_ids_.add(use_id);
    return ++use_counter_;
}

void Qx3_UOB::set_idef0_ref(const char* text) {
    idef0_ref_text_ = text == nullptr ? "" : text;
    (void)project()->mark_modified(this);
}

Qx3_Elab* Qx3_UOB::elaboration() {
    return elaboration_for(*this, *project());
}

// --- object

Qx3_Object::Qx3_Object(Qx_Project* project, std::uint32_t id) : Qx3_Pool_Item(project, id) {}

Qx3_Object::~Qx3_Object() = default;

std::string Qx3_Object::kind_text() const {
    return "Object";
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

int Qx3_Object::delete_record(Database_Interface& store, int handle) {
    const int status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != qx_status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_elaboration(owner);
    delete_referents(owner);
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

void Qx3_Object::write_fixed_part(std::span<std::uint8_t> record) const {
    Qx3_Pool_Item::write_fixed_part(record);
    qx3::put_i32(record, object_at::role, role_);
    qx3::put_i32(record, object_at::kind, object_kind_);
    qx_record::put_u32(record, object_at::elab, elaboration_id());
    qx_record::put_u32(record, object_at::refed_count, qx3::count_of(refed_by_ids()));
    qx_record::put_u32(record, object_at::use_count, qx3::count_of(object_use_ids_));
}

int Qx3_Object::read_fixed_part(std::span<const std::uint8_t> record) {
    const int status = Qx3_Pool_Item::read_fixed_part(record);
    if (status != qx_status::no_error) {
        return status;
    }
    std::uint32_t elab = 0;
    if (!qx3::get_i32(record, object_at::role, role_) ||
        !qx3::get_i32(record, object_at::kind, object_kind_) ||
        !qx_record::get_u32(record, object_at::elab, elab)) {
        return qx_status::record_mismatch;
    }
    set_elaboration_id(elab);
    return qx_status::no_error;
}

Qx3_Elab* Qx3_Object::elaboration() {
    return elaboration_for(*this, *project());
}

// --- object state

Qx3_State::Qx3_State(Qx_Project* project, std::uint32_t id)
    : Qx3_Pool_Item(project, id), Qx_Constraint_Mixin(this) {}

Qx3_State::~Qx3_State() = default;

std::string Qx3_State::kind_text() const {
    return "State";
}

bool Qx3_State::is_a(std::string_view name) const {
    return name == type_name || Qx3_Pool_Item::is_a(name);
}

int Qx3_State::delete_record(Database_Interface& store, int handle) {
    const int status = Qx3_Pool_Item::delete_record(store, handle);
    if (status != qx_status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_each<Qx3_State_Use>(
        owner, state_use_ids_, [&owner](std::uint32_t id) { return owner.load_state_use(id); },
        [](Qx3_State_Use& use) { use.set_state_id(0); });
    return status;
}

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

void Qx3_State::write_fixed_part(std::span<std::uint8_t> record) const {
    Qx3_Pool_Item::write_fixed_part(record);
    qx3::put_i32(record, state_at::number, state_number_);
    qx3::put_i32(record, state_at::use_counter, use_counter_);
    qx_record::put_u32(record, state_at::use_count, qx3::count_of(state_use_ids_));
    qx_record::put_u32(record, state_at::entry_count, qx3::count_of(entry_constraint_ids_));
    qx_record::put_u32(record, state_at::exit_count, qx3::count_of(exit_constraint_ids_));
    qx_record::put_u32(record, state_at::state_count, qx3::count_of(state_constraint_ids_));
}

int Qx3_State::read_fixed_part(std::span<const std::uint8_t> record) {
    const int status = Qx3_Pool_Item::read_fixed_part(record);
    if (status != qx_status::no_error) {
        return status;
    }
    if (!qx3::get_i32(record, state_at::number, state_number_) ||
        !qx3::get_i32(record, state_at::use_counter, use_counter_)) {
        return qx_status::record_mismatch;
    }
    return qx_status::no_error;
}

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
        [](const Qx3_Uob_Use& use) -> Qx_Component* { return use.process_flow(); }, appears_in);
    referent_usage_messages(*referents(owner), *messages);
    return messages;
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_Object::attached_to_messages_short() const {
    Qx3_Project& owner = *project();
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    use_messages<Qx3_Object_Use>(
        *messages, object_use_ids_,
        [&owner](std::uint32_t id) { return owner.load_object_use(id); },
        [&owner](const Qx3_Object_Use& use) -> Qx_Component* {
            return use.elaboration_id() == 0 ? nullptr : owner.load_elab(use.elaboration_id());
        },
        attached_to);
    referent_usage_messages(*referents(owner), *messages);
    return messages;
}

std::unique_ptr<W_TList<Qx_Message>> Qx3_State::attached_to_messages_short() const {
    Qx3_Project& owner = *project();
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    use_messages<Qx3_State_Use>(
        *messages, state_use_ids_, [&owner](std::uint32_t id) { return owner.load_state_use(id); },
        [](const Qx3_State_Use& use) -> Qx_Component* { return use.ostn(); }, appears_in);
    return messages;
}
