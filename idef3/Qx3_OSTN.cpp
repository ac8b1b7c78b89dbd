/*
 * Implements the diagram whose elements are state uses and referents and whose links are
 * transition arcs. It stores only the ids of its state uses and loads them through the project on
 * request. Its place under a parent state use is recorded on both sides, as the parent use id here
 * and as this diagram's id among the use's decompositions, so reparenting and deletion have to
 * update the two together. Edits mark each changed component through an edit scope or the project.
 */
#include "idef3/Qx3_OSTN.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <cassert>

namespace {

constexpr std::size_t state_use_count_offset = 332;
constexpr unsigned ostn_prefix_text = 31020;
constexpr std::string_view ostn_kind = "OSTN";

} // namespace

Qx3_OSTN::Qx3_OSTN(Qx_Project* project, std::uint32_t id) : Qx3_Diagram(project, id) {}

Qx3_OSTN::~Qx3_OSTN() = default;

std::string Qx3_OSTN::kind_text() const {
    return std::string(ostn_kind);
}

bool Qx3_OSTN::is_a(std::string_view name) const {
    return name == type_name || Qx3_Diagram::is_a(name);
}

std::string Qx3_OSTN::kind_and_name() const {
    // A decomposition leaves its text to the base class. Only an OSTN without a parent use gets
    // the resource prefix and its name in quotes.
    if (parent_use_id() != 0) {
        return Qx3_Diagram::kind_and_name();
    }
    return res_std_string(ostn_prefix_text) + "'" + name() + "'";
}

Qx_Status Qx3_OSTN::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Diagram::delete_record(store, handle);
    // Stops before the placed elements and the parent are touched, so a failed deletion leaves the
    // relations whole.
    if (status != Qx_Status::no_error) {
        return status;
    }
    delete_placed_elements(state_use_ids_);
    if (Qx_Ref<Qx3_State_Use> parent = parent_state_use()) {
        // Without this the parent use would go on listing a decomposition that no longer exists.
        // Its decomposition count is not lowered.
        parent->decomposition_ids().remove_value(id(), true);
        project()->mark_modified(parent.get());
    }
    return Qx_Status::no_error;
}

long Qx3_OSTN::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    // The state use ids follow the diagram's own tail, so the base class reads first and its end
    // position is where they start. The write and size methods below rely on the same order.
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

struct Qx3_OSTN::Fixed_Fields {
    static constexpr Qx_Record_Field table[] = {
        qx_record::count_of<Qx3_OSTN, &Qx3_OSTN::state_use_ids_>(state_use_count_offset),
    };
    // Ties the count's offset to the end of the base diagram's fixed part, so a change to either
    // size stops the build instead of shifting stored fields.
    static_assert(qx_record::packed(table, diagram_fixed_size, ostn_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_OSTN::fixed_part{&Qx3_Diagram::fixed_part, Fixed_Fields::table,
                                                      ostn_fixed_size};

const Qx_Record_Layout& Qx3_OSTN::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

Qx_Ref<Qx3_Linkable> Qx3_OSTN::parent_use() const {
    return parent_state_use();
}

std::unique_ptr<Qx_List> Qx3_OSTN::linkables(bool sorted) const {
    auto list = std::make_unique<Qx_List>(true);
    list->take_all(state_uses());
    // The sort runs while the list holds nothing but state uses, so the referents come after them
    // in both cases and are not sorted by name.
    if (sorted) {
        sort_state_uses_by_name(*list);
    }
    list->take_all(referents());
    return list;
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_OSTN::links() const {
    auto list = std::make_unique<Qx_TList<Qx3_Link>>(true);
    list->take_all(transition_arcs());
    return list;
}

int Qx3_OSTN::element_count() const {
    // State uses are counted by their ids, without loading any of them.
    return referent_count() + state_use_ids_.used();
}

Qx_Ref<Qx3_State_Use> Qx3_OSTN::parent_state_use() const {
    return parent_use_id() == 0 ? nullptr : project()->load_state_use(parent_use_id());
}

// Moves this OSTN under use, or makes it a top-level one when use is null. The old parent is
// released first, so setting the same parent again does not list the id twice, though it does give
// a new number.
void Qx3_OSTN::set_parent_state_use(Qx3_State_Use* use) {
    Qx_Edit_Scope edit(*project());
    if (Qx_Ref<Qx3_State_Use> old = parent_state_use()) {
        old->decomposition_ids().remove_value(id(), true);
        edit.touch(old.get());
    }
    if (use != nullptr) {
        use->decomposition_ids().add(id());
        set_parent_use_id(use->id());
        // The count acts as the last number handed out: a use with count 2 gives this OSTN number
        // 3 and then has count 3. Removing a decomposition here or in delete_record does not lower
        // it, so an earlier number is not given again.
        set_number(use->decomposition_count() + 1);
        use->set_decomposition_count(number());
        edit.touch(use);
    } else {
        set_parent_use_id(0);
        // Without a parent the number comes from the project's own sequence rather than from a
        // state use.
        set_number(project()->next_ostn_number());
    }
    edit.touch(this);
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

Qx_Status Qx3_OSTN::move_state_use(Qx3_Linkable& element, Qx3_OSTN& target) {
    Qx_Edit_Scope edit(*project());
    // Refused before anything changes. Moving within the same diagram would otherwise unlink the
    // element and then remove its id from the very list it was added to.
    if (target.id() == id() || !is_element<Qx3_State_Use>(&element)) {
        return Qx_Status::kind_not_handled;
    }
    // The links go while the element still belongs to this diagram, as its arcs stay behind and
    // could not reach into target.
    unlink_element(element);
    element.set_diagram_id(target.id());
    target.state_use_ids_.add(element.id());
    state_use_ids_.remove_value(element.id(), true);
    edit.touch(this);
    edit.touch(&target);
    edit.touch(&element);
    return Qx_Status::no_error;
}

// Tests every OSTN of the project for diagram as an ancestor, rather than following decompositions
// downward. The answer is an empty list, not null, when the project gives no list or nothing
// matches.
std::unique_ptr<Qx_TList<Qx3_OSTN>> collect_nested_ostns(const Qx3_Diagram& diagram) {
    Qx3_Project& project = *diagram.project();
    auto found = std::make_unique<Qx_TList<Qx3_OSTN>>(true);
    const auto all = project.list_all_ostns();
    if (!all) {
        return found;
    }
    while (all->count() > 0) {
        // Taking the entry out hands its reference over, and adopt holds it without adding
        // another. A match moves it into found, and otherwise it is released at the end of the
        // turn.
        Qx_Ref<Qx3_OSTN> ostn = Qx_Ref<Qx3_OSTN>::adopt(all->remove_at(0));
        if (diagram_has_ancestor(*ostn, diagram)) {
            found->append(std::move(ostn));
        }
    }
    return found;
}
