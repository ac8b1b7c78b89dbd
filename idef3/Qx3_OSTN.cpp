#include "idef3/Qx3_OSTN.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Status.h"

namespace {

constexpr std::size_t state_use_count_offset = 332;

} // namespace

Qx3_OSTN::Qx3_OSTN(Qx_Project* project, std::uint32_t id) : Qx3_Diagram(project, id) {}

Qx3_OSTN::~Qx3_OSTN() = default;

std::string Qx3_OSTN::kind_text() const {
    return "OSTN";
}

bool Qx3_OSTN::is_a(std::string_view name) const {
    return name == type_name || Qx3_Diagram::is_a(name);
}

std::string Qx3_OSTN::kind_and_name() const {
    if (parent_use_id() != 0) {
        return Qx3_Diagram::kind_and_name();
    }
    return "OSTN '" + name() + "'";
}

int Qx3_OSTN::delete_record(Database_Interface& store, int handle) {
    const int status = Qx3_Diagram::delete_record(store, handle);
    if (status != qx_status::no_error) {
        return status;
    }
    delete_placed_elements(state_use_ids_);
    if (Qx_Ref<Qx3_State_Use> parent = Qx_Ref<Qx3_State_Use>::adopt(parent_state_use())) {
        parent->decomposition_ids().remove_value(id(), true);
        (void)project()->mark_modified(parent.get());
    }
    return qx_status::no_error;
}

long Qx3_OSTN::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    return qx3::read_ids(record, Qx3_Diagram::read_variable_part(record, position),
                         state_use_count_offset, state_use_ids_);
}

std::size_t Qx3_OSTN::write_variable_part(std::span<std::uint8_t> record,
                                          std::size_t position) const {
    return qx_record::put_ids(record, Qx3_Diagram::write_variable_part(record, position),
                              state_use_ids_);
}

std::size_t Qx3_OSTN::variable_part_size() const {
    return Qx3_Diagram::variable_part_size() + qx3::ids_size(state_use_ids_);
}

void Qx3_OSTN::clear_relations() {
    Qx3_Diagram::clear_relations();
    state_use_ids_.clear();
}

void Qx3_OSTN::write_fixed_part(std::span<std::uint8_t> record) const {
    Qx3_Diagram::write_fixed_part(record);
    qx_record::put_u32(record, state_use_count_offset, qx3::count_of(state_use_ids_));
}

Qx3_Linkable* Qx3_OSTN::parent_use() const {
    return parent_state_use();
}

std::unique_ptr<Qx_List> Qx3_OSTN::linkables(bool /*sorted*/) const {
    auto list = std::make_unique<Qx_List>(true);
    list->take_all(state_uses());
    list->take_all(referents());
    return list;
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_OSTN::links() const {
    auto list = std::make_unique<Qx_TList<Qx3_Link>>(true);
    list->take_all(transition_arcs());
    return list;
}

int Qx3_OSTN::element_count() const {
    return referent_count() + state_use_ids_.used();
}

Qx3_State_Use* Qx3_OSTN::parent_state_use() const {
    return parent_use_id() == 0 ? nullptr : project()->load_state_use(parent_use_id());
}

void Qx3_OSTN::set_parent_state_use(Qx3_State_Use* use) {
    if (Qx_Ref<Qx3_State_Use> old = Qx_Ref<Qx3_State_Use>::adopt(parent_state_use())) {
        old->decomposition_ids().remove_value(id(), true);
        (void)project()->mark_modified(old.get());
    }
    if (use != nullptr) {
        use->decomposition_ids().add(id());
        set_parent_use_id(use->id());
        set_number(use->decomposition_count() + 1);
        use->set_decomposition_count(number());
        (void)project()->mark_modified(use);
    } else {
        set_parent_use_id(0);
        set_number(project()->next_ostn_number());
    }
    (void)project()->mark_modified(this);
}

std::unique_ptr<Qx_TList<Qx3_State_Use>> Qx3_OSTN::state_uses() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_State_Use>(
        state_use_ids_, [owner](std::uint32_t id) { return owner->load_state_use(id); }, true);
}

std::unique_ptr<Qx_TList<Qx3_Transition_Arc>> Qx3_OSTN::transition_arcs() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Transition_Arc>(
        link_ids(), [owner](std::uint32_t id) { return owner->load_transition_arc(id); }, true);
}
