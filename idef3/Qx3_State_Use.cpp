/*
 * A use places one state in one OSTN and holds only ids for them and for the OSTNs that decompose
 * it. The state, the diagram and the decompositions are loaded through the project whenever they
 * are asked for. place() ties the use to its state and its OSTN; delete_record() unties it from
 * both and deletes the decompositions too. In the record, three fields follow the linkable's fixed
 * part, and the decomposition ids follow its variable part.
 */
#include "idef3/Qx3_State_Use.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

namespace {

constexpr unsigned state_use_kind_text = 31059;

// Each offset follows on from the field before: the number fills bytes 214 to 217, the state id
// 218 to 221, and the count starts at 222.
constexpr std::size_t number_offset = 214;
constexpr std::size_t state_offset = 218;
constexpr std::size_t decomposition_count_offset = 222;

} // namespace

Qx3_State_Use::Qx3_State_Use(Qx_Project* project, std::uint32_t id) : Qx3_Linkable(project, id) {}

Qx3_State_Use::~Qx3_State_Use() = default;

// The use stores no name of its own: it answers its state's, or an empty string when the state id
// is 0 or the state does not load.
std::string Qx3_State_Use::name_text() const {
    Qx_Ref<Qx3_State> item = state();
    return item ? item->name() : std::string();
}

std::string Qx3_State_Use::kind_text() const {
    return res_std_string(state_use_kind_text);
}

bool Qx3_State_Use::is_a(std::string_view name) const {
    return name == type_name || Qx3_Linkable::is_a(name);
}

Qx_Status Qx3_State_Use::delete_record(Database_Interface& store, int handle) {
    // The base's deletion goes first, so that when it fails the state, the OSTN and the
    // decompositions are still untouched.
    const Qx_Status status = Qx3_Linkable::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    if (Qx_Ref<Qx3_State> item = state()) {
        item->remove_use(id());
        owner.mark_modified(item.get());
    }
    if (Qx_Ref<Qx3_OSTN> placed = ostn()) {
        placed->state_use_ids().remove_value(id(), true);
        owner.mark_modified(placed.get());
    }
    const auto ostns = qx3::load_list<Qx3_OSTN>(
        decomposition_ids_, [&owner](std::uint32_t id) { return owner.load_ostn(id); }, false);
    for (int i = 0; i < ostns->count(); ++i) {
        // The parent id is cleared first, so the OSTN no longer names this use while its own
        // deletion runs.
        ostns->item_at(i)->set_parent_use_id(0);
        (void)owner.delete_component(ostns->item_at(i)); // best effort: the rest goes on
    }
    return status;
}

long Qx3_State_Use::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    // The base reads its part first and the position it returns is where the decomposition ids
    // begin; write_variable_part must keep the same order.
    return qx3::read_ids(record, Qx3_Linkable::read_variable_part(record, position),
                         decomposition_count_offset, decomposition_ids_);
}

std::size_t Qx3_State_Use::write_variable_part(std::span<std::uint8_t> record,
                                               std::size_t position) const {
    return qx_record::put_ids(record, Qx3_Linkable::write_variable_part(record, position),
                              decomposition_ids_);
}

std::size_t Qx3_State_Use::variable_part_size() const {
    return Qx3_Linkable::variable_part_size() + qx3::ids_size(decomposition_ids_);
}

void Qx3_State_Use::clear_relations() {
    Qx3_Linkable::clear_relations();
    decomposition_ids_.clear();
}

struct Qx3_State_Use::Fixed_Fields {
    using U = Qx3_State_Use;

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<U, &U::number_>(number_offset),
        qx_record::number<U, &U::state_id_>(state_offset),
        qx_record::count_of<U, &U::decomposition_ids_>(decomposition_count_offset),
    };
    static_assert(qx_record::packed(table, linkable_fixed_size, state_use_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_State_Use::fixed_part{
    &Qx3_Linkable::fixed_part, Fixed_Fields::table, state_use_fixed_size};

const Qx_Record_Layout& Qx3_State_Use::fixed_part_layout() const {
    return fixed_part;
}

Qx_Ref<Qx3_Diagram> Qx3_State_Use::diagram() const {
    return ostn();
}

Qx_Ref<Qx3_Link> Qx3_State_Use::load_link(std::uint32_t id) const {
    return project()->load_transition_arc(id);
}

void Qx3_State_Use::place(Qx3_State& state, Qx3_OSTN& ostn, bool copy_properties) {
    Qx_Edit_Scope edit(*project());
    state_id_ = state.id();
    // The state takes in this use's id and answers the number the use gets, so the state changes
    // as well and is touched along with the OSTN.
    number_ = state.add_use(id());
    edit.touch(&state);
    set_diagram_id(ostn.id());
    ostn.state_use_ids().add(id());
    if (copy_properties) {
        copy_uses_from(state);
    }
    edit.touch(&ostn);
}

Qx_Ref<Qx3_State> Qx3_State_Use::state() const {
    return state_id_ == 0 ? nullptr : project()->load_state(state_id_);
}

Qx_Ref<Qx3_OSTN> Qx3_State_Use::ostn() const {
    return diagram_id() == 0 ? nullptr : project()->load_ostn(diagram_id());
}

std::unique_ptr<Qx_TList<Qx3_OSTN>> Qx3_State_Use::decompositions() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_OSTN>(
        decomposition_ids_, [owner](std::uint32_t id) { return owner->load_ostn(id); }, false);
}

Qx_Ref<Qx3_OSTN> Qx3_State_Use::first_decomposition() const {
    const std::uint32_t first = decomposition_ids_[0];
    return first == 0 ? nullptr : project()->load_ostn(first);
}
