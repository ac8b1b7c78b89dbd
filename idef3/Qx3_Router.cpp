#include "idef3/Qx3_Router.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <functional>
#include <optional>
#include <queue>
#include <span>
#include <utility>

namespace {

constexpr int router_prefetch_distance = 8;

// What Qx3_Linkable::find_link_to answers, read from the outgoing links already loaded: the
// first of them that ends at the destination.
template <class Walk_Link>
const Walk_Link* first_link_to(std::span<const Walk_Link> links, std::uint32_t destination) {
    for (const Walk_Link& out : links) {
        if (out.destination_id == destination) {
            return &out;
        }
    }
    return nullptr;
}

constexpr int work_stack_size = 50;
constexpr int local_stack_size = 100;
// Subtree heights outside 1..max_height are taken as 1 (rows are height x 2 or x 3).
constexpr std::int64_t max_height = 10922;

// Program-wide, like the serials: a mark left by one router's walk never matches another's.
std::uint32_t last_pass = 0;

// Gives a held component reference back and forgets it.
template <class T> void let_go(T*& held) {
    Qx_Ref<T>::adopt(std::exchange(held, nullptr)).reset();
}

template <class T> std::vector<T*> snapshot(const W_TList<T>& list) {
    std::vector<T*> items;
    items.reserve(static_cast<std::size_t>(list.count()));
    for (auto* node = list.head(); node != nullptr; node = node->next) {
        items.push_back(node->item);
    }
    return items;
}

bool has_attached_referents(const Qx3_Linkable& component) {
    if (const auto* use = element_as<Qx3_Uob_Use>(&component)) {
        return use->attached_referent_ids().used() > 0;
    }
    if (const auto* junction = element_as<Qx3_Junction>(&component)) {
        return junction->attached_referent_ids().used() > 0;
    }
    return false;
}

// What add_element reads of an element's kind, in one visit: whether it is a referent attached
// to an element or link, a fan-in junction, or has attached referents (a use or a junction).
class Walk_Kind_Probe final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx3_Uob_Use& use) override {
        has_referents = use.attached_referent_ids().used() > 0;
    }
    void visit(Qx3_Junction& junction) override {
        fan_in = junction.is_fan_in();
        has_referents = junction.attached_referent_ids().used() > 0;
    }
    void visit(Qx3_Referent& referent) override {
        attached_referent = referent.attached_element_id() != 0;
    }

    bool attached_referent = false;
    bool fan_in = false;
    bool has_referents = false;
};

// Null when the component has none (most have none: no list is made for them).
std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents_of(const Qx3_Linkable& component) {
    if (!has_attached_referents(component)) {
        return nullptr;
    }
    if (const auto* use = element_as<Qx3_Uob_Use>(&component)) {
        return use->attached_referents(true);
    }
    return element_as<Qx3_Junction>(&component)->attached_referents(true);
}

// Lanes of one kind read from the flow's hidden record as it stands: a flow without lanes is
// left without the record (routing never changes a flow by looking at it).
std::unique_ptr<W_TList<Qx3_Swim_Lane>> read_lanes(Qx3_Process_Flow& flow, bool vertical) {
    auto lanes = std::make_unique<W_TList<Qx3_Swim_Lane>>(true);
    Qx_Ref<Qx_Glossary> glossary =
        flow.find_value_glossary(vertical ? Qx3_Swim_Lane_Vert_Wrapper::property_name
                                          : Qx3_Swim_Lane_Wrapper::property_name);
    if (glossary == nullptr) {
        return lanes;
    }
    std::unique_ptr<Qx3_Swim_Lane_Wrapper> wrapper =
        vertical ? std::make_unique<Qx3_Swim_Lane_Vert_Wrapper>(flow.id(), &flow)
                 : std::make_unique<Qx3_Swim_Lane_Wrapper>(flow.id(), &flow);
    wrapper->set_lanes(lanes.get());
    wrapper->load(std::move(glossary));
    wrapper->set_lanes(nullptr);
    return lanes;
}

} // namespace

std::uint32_t Qx3_Router::next_pass() {
    return ++last_pass;
}

Qx3_Router::Qx3_Router(Qx3_Diagram* diagram) {
    for (auto* list : {&own_elements_, &layout_elements_, &start_elements_, &joins_}) {
        list->use_arena(&arena_);
    }
    unconnected_.use_arena(&arena_);
    routed_links_.use_arena(&arena_);
    routed_referents_.use_arena(&arena_);
    nested_routers_.use_arena(&arena_);
    rows_.use_arena(&arena_);
    set_diagram(diagram);
}

Qx3_Router::~Qx3_Router() {
    std::optional<Qx3_Routed_Elmt::Layout_Teardown> teardown;
    if (top_router_ == nullptr) {
        teardown.emplace();
    }
    rows_.clear();
    lanes_.clear();
    nested_routers_.clear();
    routed_referents_.clear();
    routed_links_.clear();
    start_elements_.clear();
    layout_elements_.clear();
    joins_.clear();
    own_elements_.clear();
    release_elements();
    release_carried();
    set_diagram(nullptr);
}

void Qx3_Router::set_diagram(Qx3_Diagram* diagram) {
    if (diagram != nullptr) {
        diagram->add_reference();
    }
    Qx_Ref<Qx3_Diagram>::adopt(diagram_).reset();
    diagram_ = diagram;
    project_ = diagram == nullptr ? nullptr : diagram->project();
}

Qx3_Routed_Elmt* Qx3_Router::new_routed_element() {
    return new (std::nothrow) Qx3_Routed_Elmt();
}

int Qx3_Router::place_in_row(Qx3_Routed_Elmt* element, int row) {
    element->row = row;
    rows_.insert(element, row);
    return row + element->height * 2;
}

Qx3_Routable* Qx3_Router::element_at(int row, int column) const {
    const W_TList<Qx3_Routable>* list = rows_.row(row);
    if (list == nullptr) {
        return nullptr;
    }
    return list->find_first_if(
        [column](const Qx3_Routable* item) { return item->column == column; });
}

void Qx3_Router::route() {
    const Qx_Arena_Scope scope(&top_router()->arena_);
    reset();
    if (diagram_ == nullptr) {
        release_carried();
        return;
    }
    seed();
    last_column_ = 0;
    walk();
    chain_unconnected();
    if (expand_decompositions_) {
        expand_decompositions();
    }
    release_carried();
    if (top_router_ != nullptr) {
        return;
    }
    size_subtrees();
    place_rows_and_columns();
    separate_shared_cells();
    place_referents();
    compact();
}

// A top router's layout goes at once: its elements (those of the nested routers too) are all
// destroyed here, so none need search for itself in the lists of the others on its way out.
void Qx3_Router::reset() {
    std::optional<Qx3_Routed_Elmt::Layout_Teardown> teardown;
    if (top_router_ == nullptr) {
        teardown.emplace();
    }
    while (!work_stack_.empty()) {
        work_stack_.pop();
    }
    rows_.clear();
    start_elements_.clear();
    layout_elements_.clear();
    layout_split_ = false;
    unconnected_.clear();
    joins_.clear();
    joins_by_id_.clear();
    joins_at_slot_.clear();
    made_joins_.clear();
    first_waiting_ = 0;
    reached_ids_.clear();
    unfed_exits_.clear();
    // The decompositions expanded last time are most likely expanded again: their components
    // stay held until the expansion is done.
    for (auto* node = nested_routers_.head(); node != nullptr; node = node->next) {
        node->item->hand_over_references(carried_);
    }
    nested_routers_.clear();
    own_elements_.clear();
    routed_links_.clear();
    routed_referents_.clear();
    referents_by_row_.clear();
    // The last routing's components are let go once this routing holds its own: those in both
    // are then still at hand, and none leaves the project's cache in between.
    elements_.swap(last_elements_);
    walk_links_.swap(last_walk_links_);
    release_elements();
    teardown.reset();
    // Nothing of the last routing is left in the arena.
    arena_.reset();
    if (diagram_ != nullptr) {
        collect_elements();
    }
    release_last_elements();
    if (diagram_ != nullptr && top_router_ == nullptr && is_element<Qx3_Process_Flow>(diagram_)) {
        collect_lanes();
    }
}

// The place of a component of the diagram in elements_, or -1 (always for id 0).
int Qx3_Router::element_slot(std::uint32_t id) const {
    if (id == 0 || id < slot_base_) {
        return -1;
    }
    return slots_.get(id - slot_base_) - 1;
}

// The places of the elements by id; an id met again keeps its first place. The ids of one
// diagram's components lie close together, as they are handed out one after the other: counted
// from the smallest of them, they fill the map's array; ids far apart go to its hash map.
void Qx3_Router::index_slots() {
    const std::size_t count = elements_.size();
    element_slots_.resize(count);
    std::uint32_t low = UINT32_MAX;
    for (const Element_Note& note : element_notes_) {
        if (note.id != 0) {
            low = std::min(low, note.id);
        }
    }
    slots_.clear();
    slot_base_ = low == UINT32_MAX ? 0 : low;
    std::size_t i = 0;
    try {
        for (; i < count; ++i) {
            const std::uint32_t id = element_notes_[i].id;
            if (id == 0) {
                element_slots_[i] = -1;
                continue;
            }
            std::int32_t place = slots_.get(id - slot_base_);
            if (place == 0) {
                place = static_cast<std::int32_t>(i) + 1;
                slots_.set(id - slot_base_, place);
            }
            element_slots_[i] = place - 1;
        }
    } catch (const std::bad_alloc&) {
        // The elements left without a place are routed as components of other diagrams.
        for (; i < count; ++i) {
            element_slots_[i] = -1;
        }
    }
}

void Qx3_Router::release_elements() {
    release_held(elements_, walk_links_);
    link_starts_.clear();
    element_notes_.clear();
    slots_.clear();
    slot_base_ = 0;
    reached_.clear();
    element_slots_.clear();
}

// Moves the references this router and the routers nested in it hold over to carried, as long
// as carried has room for them all (else they stay and go with their routers).
void Qx3_Router::hand_over_references(std::vector<Qx_Component*>& carried) {
    for (auto* node = nested_routers_.head(); node != nullptr; node = node->next) {
        node->item->hand_over_references(carried);
    }
    try {
        carried.reserve(carried.size() + elements_.size() + walk_links_.size() + 1);
    } catch (const std::bad_alloc&) {
        return;
    }
    for (Qx3_Linkable* element : elements_) {
        carried.push_back(static_cast<Qx_Component*>(element));
    }
    elements_.clear();
    for (const Walk_Link& out : walk_links_) {
        carried.push_back(static_cast<Qx_Component*>(out.link));
    }
    walk_links_.clear();
    if (diagram_ != nullptr) {
        carried.push_back(static_cast<Qx_Component*>(diagram_));
        diagram_ = nullptr;
    }
}

void Qx3_Router::release_carried() {
    for (Qx_Component*& component : carried_) {
        let_go(component);
    }
    carried_.clear();
}

void Qx3_Router::release_last_elements() {
    release_held(last_elements_, last_walk_links_);
}

void Qx3_Router::release_held(std::vector<Qx3_Linkable*>& elements, std::vector<Walk_Link>& links) {
    for (Walk_Link& out : links) {
        let_go(out.link);
    }
    links.clear();
    for (Qx3_Linkable*& element : elements) {
        let_go(element);
    }
    elements.clear();
}

// Each element is read once, as it is loaded: its id, its part in the walk and what the walk
// reads of it.
void Qx3_Router::collect_elements() {
    Qx3_Project* owner = project_;
    reserve_for_elements();
    // Newest first: the order in which the diagram loads its lists.
    auto load_each = [this, owner](const Id_Array& ids, auto load) {
        for (int i = ids.used() - 1; i >= 0; --i) {
            // The lists are in the order their elements were made, which is about the order
            // they lie in memory; each is met cold, so the one a few steps on is asked for now.
            if (i >= router_prefetch_distance) {
                owner->prefetch_cached(ids[i - router_prefetch_distance]);
            }
            if (Qx_Ref<Qx3_Linkable> element = load(ids[i])) {
                add_element(std::move(element));
            }
        }
    };
    if (const auto* flow = element_as<Qx3_Process_Flow>(diagram_)) {
        load_each(flow->uob_use_ids(),
                  [owner](std::uint32_t id) { return owner->load_uob_use(id); });
        load_each(flow->junction_ids(),
                  [owner](std::uint32_t id) { return owner->load_junction(id); });
        load_each(flow->referent_ids(),
                  [owner](std::uint32_t id) { return owner->load_referent(id); });
    } else if (const auto* ostn = element_as<Qx3_OSTN>(diagram_)) {
        load_each(ostn->state_use_ids(),
                  [owner](std::uint32_t id) { return owner->load_state_use(id); });
        load_each(ostn->referent_ids(),
                  [owner](std::uint32_t id) { return owner->load_referent(id); });
    } else {
        const std::unique_ptr<Qx_List> list = diagram_->linkables(false);
        while (auto* element = static_cast<Qx3_Linkable*>(list->remove_at(0))) {
            add_element(Qx_Ref<Qx3_Linkable>::adopt(element));
        }
    }
    index_slots();
    const std::size_t count = elements_.size();
    reached_.assign(count, 0);
    joins_at_slot_.assign(count, nullptr);
    link_starts_.push_back(static_cast<std::uint32_t>(walk_links_.size()));
    for (Walk_Link& out : walk_links_) {
        out.destination_slot = element_slot(out.destination_id);
    }
}

// Room for every element the diagram lists and for two outgoing links each (or as many as the
// last routing had), so that collecting them does not move the arrays again and again;
// without the room they grow as they fill.
void Qx3_Router::reserve_for_elements() {
    auto size = [](const Id_Array& ids) { return static_cast<std::size_t>(ids.used()); };
    std::size_t count = 0;
    if (const auto* flow = element_as<Qx3_Process_Flow>(diagram_)) {
        count = size(flow->uob_use_ids()) + size(flow->junction_ids()) + size(flow->referent_ids());
    } else if (const auto* ostn = element_as<Qx3_OSTN>(diagram_)) {
        count = size(ostn->state_use_ids()) + size(ostn->referent_ids());
    }
    try {
        elements_.reserve(count);
        element_notes_.reserve(count);
        link_starts_.reserve(count + 1);
        walk_links_.reserve(std::max(2 * count, last_walk_links_.size()));
        joins_at_slot_.reserve(count);
    } catch (const std::bad_alloc&) {
        // The arrays grow as they fill instead.
    }
}

// Takes over the element's reference (and gives it back when it cannot be kept).
void Qx3_Router::add_element(Qx_Ref<Qx3_Linkable>&& element) {
    const int inputs = element->incoming_link_ids().used();
    const Id_Array& outputs = element->outgoing_link_ids();
    Walk_Kind_Probe kind;
    element->accept(kind);
    std::uint8_t role = 0;
    // A referent attached to an element or link is laid out with its holder.
    if (!kind.attached_referent) {
        role = inputs > 0 ? loop_role : (outputs.used() > 0 ? start_role : unconnected_role);
    }
    std::uint8_t facts = 0;
    if (kind.fan_in) {
        facts |= fan_in_fact;
    }
    if (kind.has_referents) {
        facts |= referents_fact;
    }
    const std::size_t count = elements_.size();
    try {
        elements_.push_back(element.get());
        element_notes_.push_back({element->id(), inputs, role, facts});
        link_starts_.push_back(static_cast<std::uint32_t>(walk_links_.size()));
    } catch (const std::bad_alloc&) {
        elements_.resize(count);
        element_notes_.resize(count);
        link_starts_.resize(count);
        return;
    }
    Qx3_Linkable* const placed = element.take(); // elements_ holds it now
    // The last routing's reference in the same place goes now: for a diagram that did not
    // change it is the same component, still at hand.
    if (count < last_elements_.size()) {
        let_go(last_elements_[count]);
    }
    for (int i = 0; i < outputs.used(); ++i) {
        if (Qx_Ref<Qx3_Link> link = placed->load_link(outputs[i])) {
            try {
                walk_links_.push_back({link.get(), link->destination_id(), -1,
                                       link->attached_referent_ids().used() > 0, true});
            } catch (const std::bad_alloc&) {
                continue;
            }
            (void)link.take(); // the walk's entry holds it now
            if (walk_links_.size() <= last_walk_links_.size()) {
                let_go(last_walk_links_[walk_links_.size() - 1].link);
            }
        }
    }
}

void Qx3_Router::collect_lanes() {
    lanes_.clear();
    auto& flow = static_cast<Qx3_Process_Flow&>(*diagram_);
    std::int32_t sum = 0;
    const std::unique_ptr<W_TList<Qx3_Swim_Lane>> across = read_lanes(flow, false);
    while (Qx3_Swim_Lane* lane = across->remove_at(0)) {
        auto* record = new (std::nothrow) Qx3_Routed_Lane(std::unique_ptr<Qx3_Swim_Lane>(lane));
        if (record == nullptr) {
            continue;
        }
        sum += record->lane->lane_height;
        record->horizontal_end = sum;
        lanes_.insert_at(record, 0);
    }
    sum = 0;
    const std::unique_ptr<W_TList<Qx3_Swim_Lane>> down = read_lanes(flow, true);
    while (Qx3_Swim_Lane* lane = down->remove_at(0)) {
        auto* record = new (std::nothrow) Qx3_Routed_Lane(std::unique_ptr<Qx3_Swim_Lane>(lane));
        if (record == nullptr) {
            continue;
        }
        sum += record->lane->lane_height;
        record->vertical_end = sum;
        lanes_.insert_at(record, 0);
    }
}

void Qx3_Router::make_referents(W_TList<Qx3_Routed_Ref>& target,
                                std::unique_ptr<Qx_TList<Qx3_Referent>> referents) {
    if (!referents) {
        return;
    }
    while (Qx3_Referent* referent = referents->remove_at(0)) {
        auto* routed = new (std::nothrow) Qx3_Routed_Ref();
        if (routed == nullptr) {
            Qx_Ref<Qx3_Referent>::adopt(referent).reset();
            continue;
        }
        routed->set_component(referent);
        target.append(routed);
        top_router()->routed_referents_.insert_at(routed, 0);
    }
}

Qx3_Routed_Elmt* Qx3_Router::make_element(Qx3_Linkable* component, int slot) {
    Qx3_Routed_Elmt* element = new_routed_element();
    if (element == nullptr) {
        return nullptr;
    }
    if (component != nullptr) {
        if (slot == unknown_slot) {
            slot = element_slot(component->id());
        }
        element->element_slot = slot;
        // The diagram's own elements are held by elements_ until the layout is gone.
        if (slot >= 0) {
            reached_[static_cast<std::size_t>(slot)] = 1;
            element->borrow_component(component);
        } else {
            reached_ids_.push_back(component->id());
            component->add_reference();
            element->set_component(component);
        }
        if (slot >= 0 ? (element_notes_[static_cast<std::size_t>(slot)].facts & referents_fact) != 0
                      : has_attached_referents(*component)) {
            make_referents(element->referents, attached_referents_of(*component));
        }
    }
    own_elements_.insert_at(element, 0);
    add_to_layout(element);
    return element;
}

Qx3_Routed_Elmt* Qx3_Router::make_start_element(Qx3_Linkable* component, int slot) {
    Qx3_Routed_Elmt* element = make_element(component, slot);
    if (element == nullptr) {
        return nullptr;
    }
    element->column = 0;
    element->group = static_cast<std::uint32_t>(++top_router()->group_counter_);
    start_elements_.append(element);
    return element;
}

// Elements without inputs start the walk; those without any link are chained apart.
void Qx3_Router::seed() {
    for (std::size_t i = 0; i < elements_.size(); ++i) {
        Qx3_Linkable* component = elements_[i];
        if (element_notes_[i].role == start_role) {
            if (Qx3_Routed_Elmt* start = make_start_element(component, element_slots_[i])) {
                start->walked = true;
                work_stack_.push(start);
            }
        } else if (element_notes_[i].role == unconnected_role) {
            unconnected_.insert_at(component, 0);
        }
    }
}

// A join inside a loop waits for an input that only comes from behind itself. When the walk
// has nowhere else to go, the oldest join still waiting is walked past with the inputs it has,
// so that the elements behind it are laid out too; the inputs that arrive later close the loop.
Qx3_Routed_Elmt* Qx3_Router::oldest_waiting_join() {
    while (first_waiting_ < made_joins_.size() && made_joins_[first_waiting_]->walked) {
        ++first_waiting_;
    }
    return first_waiting_ < made_joins_.size() ? made_joins_[first_waiting_] : nullptr;
}

// A closed loop (every element of it has an input from inside it) has no element to start
// from. Once no join is left waiting, the first element of the diagram that the walk has not
// reached is followed back through its first inputs until the path meets itself: the loop so
// found starts at its oldest element (smallest id), and everything the walk missed lies behind
// it. The start is kept by id like a join, so that the link coming back to it ends at it
// instead of laying the loop out again.
Qx3_Routed_Elmt* Qx3_Router::start_unreached_loop(std::size_t& next) {
    std::sort(reached_ids_.begin(), reached_ids_.end());
    for (; next < elements_.size(); ++next) {
        if (element_notes_[next].role != loop_role) {
            continue;
        }
        const std::int32_t slot = element_slots_[next];
        Qx3_Linkable* component = elements_[next];
        if (slot >= 0 ? reached_[static_cast<std::size_t>(slot)] != 0
                      : was_reached(component->id())) {
            continue;
        }
        Qx_Ref<Qx3_Linkable> loop_start = oldest_of_loop_behind(*component);
        Qx3_Routed_Elmt* start = make_start_element(loop_start ? loop_start.get() : component);
        if (start == nullptr) {
            continue;
        }
        start->expected_inputs = start->component()->incoming_link_ids().used();
        note_join(start->component_id(), element_slot(start->component_id()), start);
        return start;
    }
    return nullptr;
}

bool Qx3_Router::was_reached(std::uint32_t id) const {
    const int slot = element_slot(id);
    if (slot >= 0) {
        return reached_[static_cast<std::size_t>(slot)] != 0;
    }
    return std::binary_search(reached_ids_.begin(), reached_ids_.end(), id);
}

Qx_Ref<Qx3_Linkable> Qx3_Router::oldest_of_loop_behind(Qx3_Linkable& element) const {
    std::vector<Qx_Ref<Qx3_Linkable>> path;
    std::unordered_map<std::uint32_t, std::size_t> on_path;
    element.add_reference();
    Qx_Ref<Qx3_Linkable> current = Qx_Ref<Qx3_Linkable>::adopt(&element);
    while (current && !was_reached(current->id())) {
        const auto seen = on_path.find(current->id());
        if (seen != on_path.end()) {
            Qx_Ref<Qx3_Linkable> oldest = path[seen->second];
            for (std::size_t i = seen->second; i < path.size(); ++i) {
                if (path[i]->id() < oldest->id()) {
                    oldest = path[i];
                }
            }
            return oldest;
        }
        on_path.emplace(current->id(), path.size());
        path.push_back(current);
        const std::unique_ptr<Qx_TList<Qx3_Linkable>> inputs = current->predecessors();
        Qx3_Linkable* first = inputs->count() == 0 ? nullptr : inputs->item_at(0);
        if (first != nullptr) {
            first->add_reference();
        }
        current = Qx_Ref<Qx3_Linkable>::adopt(first);
    }
    return path.empty() ? Qx_Ref<Qx3_Linkable>() : path.back();
}

void Qx3_Router::walk() {
    std::size_t unreached = 0;
    for (;;) {
        walk_from_stack();
        Qx3_Routed_Elmt* next = oldest_waiting_join();
        if (next == nullptr) {
            next = start_unreached_loop(unreached);
        }
        if (next == nullptr) {
            return;
        }
        next->walked = true;
        work_stack_.push(next);
    }
}

// The outgoing links of an element of the diagram were gathered with it; those of an element
// of another diagram are loaded here, in the same order (its link ids, those that load).
void Qx3_Router::walk_from_stack() {
    std::vector<Qx_Ref<Qx3_Link>> loaded;
    std::vector<Walk_Link> other;
    while (!work_stack_.empty()) {
        Qx3_Routed_Elmt* element = work_stack_.pop();
        std::span<const Walk_Link> links;
        if (element->element_slot >= 0) {
            const auto slot = static_cast<std::size_t>(element->element_slot);
            links = std::span<const Walk_Link>(walk_links_.data() + link_starts_[slot],
                                               link_starts_[slot + 1] - link_starts_[slot]);
        } else {
            const Qx3_Linkable& component = *element->component();
            const Id_Array& ids = component.outgoing_link_ids();
            loaded.clear();
            other.clear();
            for (int i = 0; i < ids.used(); ++i) {
                if (Qx_Ref<Qx3_Link> link = component.load_link(ids[i])) {
                    other.push_back({link.get(), link->destination_id(),
                                     element_slot(link->destination_id()),
                                     link->attached_referent_ids().used() > 0, false});
                    loaded.push_back(std::move(link));
                }
            }
            links = other;
        }
        for (const Walk_Link& out : links) {
            visit_successor(element, out, links);
        }
    }
}

void Qx3_Router::visit_successor(Qx3_Routed_Elmt* element, const Walk_Link& out,
                                 std::span<const Walk_Link> links) {
    Qx3_Linkable* destination = nullptr;
    Qx_Ref<Qx3_Linkable> outside;
    int inputs = 0;
    bool fan_in = false;
    if (out.destination_slot >= 0) {
        const auto slot = static_cast<std::size_t>(out.destination_slot);
        destination = elements_[slot];
        inputs = element_notes_[slot].inputs;
        fan_in = (element_notes_[slot].facts & fan_in_fact) != 0;
    } else {
        outside = out.link->destination();
        if (!outside) {
            return;
        }
        destination = outside.get();
        inputs = destination->incoming_link_ids().used();
        const auto* junction = element_as<Qx3_Junction>(destination);
        fan_in = junction != nullptr && junction->is_fan_in();
    }
    const std::uint32_t id = out.destination_id;
    Qx3_Routed_Elmt* join = find_join(id, out.destination_slot);
    if (inputs <= 1 && join == nullptr) {
        Qx3_Routed_Elmt* next = make_element(destination, out.destination_slot);
        if (next == nullptr) {
            return;
        }
        if (fan_in) {
            element->add_first_successor(next);
        } else {
            element->add_successor(next);
        }
        next->group = element->group;
        make_routed_link(element, next, first_link_to(links, id));
        next->walked = true;
        work_stack_.push(next);
        return;
    }
    if (join != nullptr) {
        element->add_first_successor(join);
        make_routed_link(element, join, first_link_to(links, id));
        if (join->group != element->group) {
            join->group = static_cast<std::uint32_t>(++top_router()->group_counter_);
        }
    } else {
        join = make_element(destination, out.destination_slot);
        if (join == nullptr) {
            return;
        }
        element->add_first_successor(join);
        make_routed_link(element, join, first_link_to(links, id));
        join->expected_inputs = inputs;
        join->group = element->group;
        insert_join(join);
        note_join(id, out.destination_slot, join);
    }
    // A join is walked past once, and only after all its inputs have arrived.
    if (!join->walked && join->predecessors.count() >= join->expected_inputs) {
        join->walked = true;
        work_stack_.push(join);
    }
}

// A component of the diagram finds its join by its place in elements_ (slot, as element_slot
// answers for id), any other by id.
Qx3_Routed_Elmt* Qx3_Router::find_join(std::uint32_t id, int slot) const {
    if (slot >= 0) {
        return joins_at_slot_[static_cast<std::size_t>(slot)];
    }
    const auto known = joins_by_id_.find(id);
    return known == joins_by_id_.end() ? nullptr : known->second;
}

// The first join noted for a component stays its join.
void Qx3_Router::note_join(std::uint32_t id, int slot, Qx3_Routed_Elmt* join) {
    if (slot >= 0) {
        Qx3_Routed_Elmt*& noted = joins_at_slot_[static_cast<std::size_t>(slot)];
        if (noted == nullptr) {
            noted = join;
        }
        return;
    }
    joins_by_id_.emplace(id, join);
}

void Qx3_Router::forget_join(const Qx3_Routed_Elmt* join) {
    const std::uint32_t id = join->component_id();
    if (const int slot = element_slot(id); slot >= 0) {
        Qx3_Routed_Elmt*& noted = joins_at_slot_[static_cast<std::size_t>(slot)];
        if (noted == join) {
            noted = nullptr;
        }
        return;
    }
    const auto indexed = joins_by_id_.find(id);
    if (indexed != joins_by_id_.end() && indexed->second == join) {
        joins_by_id_.erase(indexed);
    }
}

void Qx3_Router::insert_join(Qx3_Routed_Elmt* element) {
    joins_.insert_at(element, 0);
    made_joins_.push_back(element);
    if (top_router_ != nullptr) {
        top_router_->joins_.insert_at(element, 0);
    }
}

void Qx3_Router::add_to_layout(Qx3_Routed_Elmt* element) {
    Qx3_Router* top = top_router();
    if (top == this && !layout_split_) {
        return; // own_elements_ stands for the layout
    }
    if (!top->layout_split_) {
        for (auto* node = top->own_elements_.head(); node != nullptr; node = node->next) {
            top->layout_elements_.append(node->item);
        }
        top->layout_split_ = true;
    }
    top->layout_elements_.insert_at(element, 0);
}

void Qx3_Router::insert_layout_element(Qx3_Routed_Elmt* element) {
    own_elements_.insert_at(element, 0);
    add_to_layout(element);
}

Qx3_Routed_Link* Qx3_Router::make_routed_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to,
                                              const Walk_Link* out) {
    Qx3_Link* link = out == nullptr ? nullptr : out->link;
    const bool counted = link != nullptr && !out->held;
    if (counted) {
        link->add_reference();
    }
    auto* routed = new (std::nothrow) Qx3_Routed_Link(from, to, link, counted);
    if (routed == nullptr) {
        if (counted) {
            Qx_Ref<Qx3_Link>::adopt(link).reset();
        }
        return nullptr;
    }
    if (link != nullptr) {
        if (out->has_referents) {
            make_referents(routed->referents, link->attached_referents(true));
        }
        from->outgoing_links.insert_at(routed, 0);
    }
    routed_links_.insert_at(routed, 0);
    return routed;
}

void Qx3_Router::chain_unconnected() {
    Qx3_Routed_Elmt* previous = nullptr;
    for (auto* node = unconnected_.head(); node != nullptr; node = node->next) {
        if (top_router_ != nullptr || previous == nullptr) {
            previous = make_start_element(node->item);
            continue;
        }
        Qx3_Routed_Elmt* next = make_element(node->item);
        if (next != nullptr) {
            previous->add_successor(next);
            previous = next;
        }
    }
}

bool Qx3_Router::push_once(W_TStack<Qx3_Routed_Elmt*>& stack, Qx3_Routed_Elmt* element,
                           std::uint32_t pass) {
    if (element->visit_mark == pass) {
        return false;
    }
    element->visit_mark = pass;
    stack.push(element);
    return true;
}

void Qx3_Router::size_subtrees() {
    // Every element stands on the stack at most once for itself and once for each of its
    // inputs: room for a layout's elements up front spares the stack most of its growing.
    const int room = std::max(local_stack_size, layout_elements().count() + 1);
    W_TStack<Qx3_Routed_Elmt*> stack(room, room);
    for (auto* start = start_elements_.head(); start != nullptr; start = start->next) {
        stack.push(start->item);
        while (!stack.empty()) {
            Qx3_Routed_Elmt* element = stack.pop();
            if (element->height == 0) {
                element->height = 1;
                stack.push(element);
                for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
                    stack.push(node->item);
                }
                continue;
            }
            std::int64_t sum = 0;
            for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
                const Qx3_Routed_Elmt* next = node->item;
                std::int64_t height = next->height;
                if (next->predecessors.count() > 1) {
                    std::int64_t same_group = 0;
                    for (auto* p = next->predecessors.head(); p != nullptr; p = p->next) {
                        same_group += p->item->group == element->group ? 1 : 0;
                    }
                    if (same_group > 1) {
                        height = (height + same_group - 1) / same_group;
                    }
                }
                sum += height;
            }
            element->height = sum <= 0 || sum > max_height ? 1 : static_cast<std::int32_t>(sum);
        }
    }
}

void Qx3_Router::place_column(Qx3_Routed_Elmt* element, Qx3_Routed_Elmt* predecessor) {
    const Qx3_Routed_Link* link = predecessor->link_to(*element);
    const std::int32_t gap = 1 + (link == nullptr ? 0 : link->referent_span());
    const std::int32_t candidate = predecessor->column + gap;
    element->column = std::max(element->column, candidate);
    last_column_ = std::max(last_column_, candidate);
}

namespace {

// The joins of a layout in the order of the router's join list, each placed once all its
// inputs have rows. A pass goes down the list placing every join that is ready when the pass
// reaches it; a join that becomes ready behind the pass waits for the next one. Every join
// counts its inputs still without a row, so a pass looks only at the joins that are ready
// instead of walking the whole list.
class Join_Queue {
public:
    explicit Join_Queue(const W_TList<Qx3_Routed_Elmt>& joins) {
        for (auto* node = joins.head(); node != nullptr; node = node->next) {
            node->item->join_position = -1;
        }
        for (auto* node = joins.head(); node != nullptr; node = node->next) {
            Qx3_Routed_Elmt* join = node->item;
            if (join->join_position != -1) {
                continue;
            }
            join->join_position = static_cast<std::int32_t>(by_position_.size());
            by_position_.push_back(join);
            join->unplaced_inputs = 0;
            for (auto* p = join->predecessors.head(); p != nullptr; p = p->next) {
                join->unplaced_inputs += p->item->row == -1 ? 1 : 0;
            }
            if (join->unplaced_inputs == 0) {
                make_ready(join);
            } else if (join->unplaced_inputs < join->predecessors.count()) {
                partly_placed_.push(join->join_position);
            }
        }
    }

    // The last join of the list still without a row that has an input with a row, or null:
    // where a loop is entered once nothing else can be placed.
    Qx3_Routed_Elmt* loop_join() {
        while (!partly_placed_.empty()) {
            Qx3_Routed_Elmt* join = by_position_[static_cast<std::size_t>(partly_placed_.top())];
            if (join->row == -1) {
                return join;
            }
            partly_placed_.pop();
        }
        return nullptr;
    }

    // Called once element has its row: its successors have one input fewer to wait for.
    void placed(const Qx3_Routed_Elmt& element) {
        for (auto* node = element.successors.head(); node != nullptr; node = node->next) {
            Qx3_Routed_Elmt* join = node->item;
            if (join->join_position < 0 || join->row != -1 || join->unplaced_inputs <= 0) {
                continue;
            }
            if (--join->unplaced_inputs == 0) {
                make_ready(join);
            } else {
                partly_placed_.push(join->join_position);
            }
        }
    }

    void begin_pass() {
        passing_ = true;
        pass_position_ = -1;
    }

    // The next join of the pass still without a row, or null at the end of the pass.
    Qx3_Routed_Elmt* next_of_pass() {
        while (!ready_.empty()) {
            const std::int32_t position = ready_.top();
            ready_.pop();
            Qx3_Routed_Elmt* join = by_position_[static_cast<std::size_t>(position)];
            if (join->row == -1) {
                pass_position_ = position;
                return join;
            }
        }
        passing_ = false;
        for (const std::int32_t position : behind_pass_) {
            ready_.push(position);
        }
        behind_pass_.clear();
        return nullptr;
    }

private:
    void make_ready(const Qx3_Routed_Elmt* join) {
        if (join->predecessors.count() == 0) {
            return;
        }
        if (passing_ && join->join_position <= pass_position_) {
            behind_pass_.push_back(join->join_position);
        } else {
            ready_.push(join->join_position);
        }
    }

    std::vector<Qx3_Routed_Elmt*> by_position_;
    std::priority_queue<std::int32_t, std::vector<std::int32_t>, std::greater<>> ready_;
    std::vector<std::int32_t> behind_pass_;
    // Positions of joins that got an input placed (a join may stand more than once).
    std::priority_queue<std::int32_t> partly_placed_;
    bool passing_ = false;
    std::int32_t pass_position_ = -1;
};

} // namespace

void Qx3_Router::place_rows_and_columns() {
    W_TStack<Qx3_Routed_Elmt*> stack(local_stack_size, local_stack_size);
    Join_Queue queue(joins_);
    int row = 1;
    for (auto* node = start_elements_.head(); node != nullptr; node = node->next) {
        const bool unplaced = node->item->row == -1;
        stack.push(node->item);
        row = place_in_row(node->item, row);
        node->item->column = 0;
        if (unplaced) {
            queue.placed(*node->item);
        }
    }
    while (!stack.empty()) {
        while (!stack.empty()) {
            Qx3_Routed_Elmt* element = stack.pop();
            row = element->row;
            for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
                Qx3_Routed_Elmt* next = node->item;
                if (next->predecessors.count() >= 2) {
                    row += next->height * 2;
                } else if (next->row == -1) {
                    stack.push(next);
                    row = place_in_row(next, row);
                    place_column(next, element);
                    queue.placed(*next);
                }
            }
        }
        queue.begin_pass();
        while (Qx3_Routed_Elmt* join = queue.next_of_pass()) {
            std::int32_t lowest = -1;
            for (auto* p = join->predecessors.head(); p != nullptr; p = p->next) {
                lowest = lowest == -1 ? p->item->row : std::min(lowest, p->item->row);
            }
            stack.push(join);
            place_in_row(join, lowest);
            for (auto* p = join->predecessors.head(); p != nullptr; p = p->next) {
                place_column(join, p->item);
            }
            queue.placed(*join);
        }
        if (stack.empty()) {
            if (Qx3_Routed_Elmt* join = queue.loop_join()) {
                place_loop_join(join, stack);
                queue.placed(*join);
            }
        }
    }
}

// A join takes its cell from the inputs already placed, so two joins with the same inputs
// (links back into neighbouring elements) can be given one cell, or a join the cell of a
// successor of its input. In each shared cell the oldest element stays; each newer one moves
// down, with the chain that follows it in its row, to the first row free for them.
void Qx3_Router::separate_shared_cells() {
    const auto columns = static_cast<std::size_t>(std::max(last_column_, 0)) + 1;
    cell_marks_.assign(columns, 0);
    std::vector<Qx3_Routed_Elmt*> moving;
    std::vector<std::int32_t> shared;
    for (int row = 0; row < rows_.count(); ++row) {
        const W_TList<Qx3_Routable>& list = *rows_.row(row);
        for (auto* node = list.head(); node != nullptr; node = node->next) {
            const auto column = static_cast<std::size_t>(node->item->column);
            if (column >= columns) {
                continue;
            }
            if (cell_marks_[column] == 1) {
                shared.push_back(node->item->column);
            }
            cell_marks_[column] = static_cast<std::uint8_t>(std::min(cell_marks_[column] + 1, 2));
        }
        for (auto* node = list.head(); node != nullptr; node = node->next) {
            const auto column = static_cast<std::size_t>(node->item->column);
            if (column < columns) {
                cell_marks_[column] = 0;
            }
        }
        // The row lists are newest first: all but the last item of a shared column move.
        for (const std::int32_t column : shared) {
            std::vector<Qx3_Routed_Elmt*> in_cell;
            for (auto* node = list.head(); node != nullptr; node = node->next) {
                if (node->item->column == column) {
                    in_cell.push_back(dynamic_cast<Qx3_Routed_Elmt*>(node->item));
                }
            }
            in_cell.pop_back();
            for (Qx3_Routed_Elmt* element : in_cell) {
                if (element != nullptr) {
                    moving.push_back(element);
                }
            }
        }
        shared.clear();
    }
    for (Qx3_Routed_Elmt* start : moving) {
        move_chain_below(start);
    }
}

// The chain goes to the first element row below its own that is free over the chain's columns
// (element rows keep a free row between them, as placement leaves them).
void Qx3_Router::move_chain_below(Qx3_Routed_Elmt* start) {
    const int from = start->row;
    const std::uint32_t pass = next_pass();
    std::vector<Qx3_Routed_Elmt*> chain;
    for (Qx3_Routed_Elmt* element = start;
         element != nullptr && element->row == from &&
         (chain.empty() || element->column > chain.back()->column) && element->visit_mark != pass;
         element = element->first_successor()) {
        element->visit_mark = pass;
        chain.push_back(element);
    }
    int to = from + 2;
    while (to < rows_.count() && !row_free(to, chain.front()->column, chain.back()->column)) {
        to += 2;
    }
    for (Qx3_Routed_Elmt* element : chain) {
        rows_.remove_item(*element);
        rows_.insert(element, to);
        element->row = to;
    }
}

// A join with an input from behind itself (a loop back) waits for a predecessor that can only be
// placed after it. Once nothing else can be placed, the oldest such join (the last of the join
// list with a placed input) takes its row and column from the predecessors already placed.
void Qx3_Router::place_loop_join(Qx3_Routed_Elmt* join, W_TStack<Qx3_Routed_Elmt*>& stack) {
    std::int32_t lowest = -1;
    for (auto* p = join->predecessors.head(); p != nullptr; p = p->next) {
        if (p->item->row != -1) {
            lowest = lowest == -1 ? p->item->row : std::min(lowest, p->item->row);
        }
    }
    stack.push(join);
    place_in_row(join, lowest);
    for (auto* p = join->predecessors.head(); p != nullptr; p = p->next) {
        if (p->item->row != -1) {
            place_column(join, p->item);
        }
    }
}

void Qx3_Router::place_referents() {
    // Every referent of the routing is in this list: without any there is nothing to place.
    if (routed_referents_.count() == 0) {
        return;
    }
    W_TStack<Qx3_Routed_Elmt*> stack(work_stack_size, work_stack_size);
    const std::uint32_t pass = next_pass();
    for (auto* node = start_elements_.head(); node != nullptr; node = node->next) {
        push_once(stack, node->item, pass);
    }
    while (!stack.empty()) {
        Qx3_Routed_Elmt* element = stack.pop();
        element->place_referents();
        for (auto* node = element->outgoing_links.head(); node != nullptr; node = node->next) {
            node->item->place_referents();
        }
        for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
            push_once(stack, node->item, pass);
        }
    }
    for (auto* node = routed_referents_.head(); node != nullptr; node = node->next) {
        rows_.insert(node->item, node->item->row);
    }
}

bool Qx3_Router::row_free(int row, int first_column, int last_column) const {
    const W_TList<Qx3_Routable>* list = rows_.row(row);
    if (list == nullptr) {
        return true;
    }
    if (rows_.has_column_between(row, first_column, last_column)) {
        return false;
    }
    // The newest item of the row may have referents on the link from its predecessor, in the
    // cells left of it that the row list does not show as taken. Every referent of the layout
    // is in routed_referents_ (this is the top router): without any, no link has one, and the
    // row's head need not be looked at.
    if (routed_referents_.count() == 0) {
        return true;
    }
    const auto* head = list->head() == nullptr
                           ? nullptr
                           : dynamic_cast<const Qx3_Routed_Elmt*>(list->head()->item);
    if (head == nullptr || head->first_predecessor() == nullptr) {
        return true;
    }
    const Qx3_Routed_Elmt* before = head->first_predecessor();
    const Qx3_Routed_Link* link = before->link_to(*head);
    return !(before->column < last_column && link != nullptr && link->referents.count() > 0);
}

// A chain that could not be raised is tried again only once a row its answer read has
// changed: the answer depends on nothing else while the columns stay as they are.
int Qx3_Router::raise_chain(Qx3_Routed_Elmt* start) {
    if (start->raise_failed_at != 0 &&
        !rows_.changed_since(start->row - start->raise_rows_above,
                             start->row + start->raise_rows_below, start->raise_failed_at)) {
        return 0;
    }
    start->raise_failed_at = 0;
    // The chain cannot rise above its predecessor's row nor above row 1, whatever its length:
    // that needs no walk along it.
    const Qx3_Routed_Elmt* first_before = start->first_predecessor();
    const std::int32_t floor = std::max(0, first_before == nullptr ? 0 : first_before->row);
    if (start->row - 1 <= floor) {
        start->raise_failed_at = rows_.generation();
        start->raise_rows_above = start->row - std::min(start->row - 1, floor);
        start->raise_rows_below = std::max(0, floor - start->row);
        return 0;
    }
    const std::uint32_t pass = next_pass();
    start->visit_mark = pass;
    Qx3_Routed_Elmt* last = start;
    for (Qx3_Routed_Elmt* next = last->first_successor();
         next != nullptr && next->row == start->row && next->visit_mark != pass &&
         next->column > last->column;
         next = last->first_successor()) {
        next->visit_mark = pass;
        last = next;
    }
    std::int32_t first_column = start->column;
    std::int32_t last_column = last->column;
    const std::int32_t row = start->row;
    std::int32_t lowest = 0;
    // The span of rows read: the chain's row, the row above it, its neighbours' rows.
    std::int32_t read_first = row - 1;
    std::int32_t read_last = row;
    // A chain runs to the right: a link back ends it. A neighbour left of the chain's start or
    // right of its end narrows the columns the chain may take; one on the other side comes
    // from a link back and leaves the span as it is.
    if (const Qx3_Routed_Elmt* before = start->first_predecessor()) {
        if (before->column < start->column) {
            first_column = before->column + 1;
        }
        lowest = before->row;
        read_first = std::min(read_first, before->row);
        read_last = std::max(read_last, before->row);
    }
    if (const Qx3_Routed_Elmt* after = last->first_successor()) {
        if (after->column > last->column) {
            last_column = after->column - 1;
        }
        lowest = std::max(lowest, after->row);
        read_first = std::min(read_first, after->row);
        read_last = std::max(read_last, after->row);
    }
    const std::span<Qx3_Routed_Ref* const> above =
        referents_between(row - 1, first_column, last_column);
    const int lift = above.empty() ? 0 : 1;
    int target = row;
    while (target - 1 > lowest + lift && row_free(target - 1 - lift, first_column, last_column)) {
        --target;
    }
    if (target >= row) {
        start->raise_failed_at = rows_.generation();
        start->raise_rows_above = row - std::min(read_first, target - 1 - lift);
        start->raise_rows_below = read_last - row;
        return 0;
    }
    // Lifted oldest first: the order of the rows' lists follows from it.
    std::vector<Qx3_Routed_Ref*> lifted(above.begin(), above.end());
    std::sort(lifted.begin(), lifted.end(), [](const Qx3_Routed_Ref* a, const Qx3_Routed_Ref* b) {
        return a->serial() < b->serial();
    });
    for (Qx3_Routed_Ref* ref : lifted) {
        rows_.remove_item(*ref);
        rows_.insert(ref, target - 1);
        ref->row = target - 1;
    }
    move_referents(row - 1, first_column, last_column, target - 1);
    for (Qx3_Routed_Elmt* element = start; element != nullptr;
         element = element->first_successor()) {
        rows_.remove_item(*element);
        rows_.insert(element, target);
        element->row = target;
        if (element->serial() == last->serial()) {
            break;
        }
    }
    return 1;
}

// Indexes the placed referents by row and column.
void Qx3_Router::index_referents() {
    for (auto& row : referents_by_row_) {
        row.clear();
    }
    for (auto* node = routed_referents_.head(); node != nullptr; node = node->next) {
        const std::int32_t row = node->item->row;
        if (row < 0) {
            continue;
        }
        if (static_cast<std::size_t>(row) >= referents_by_row_.size()) {
            referents_by_row_.resize(static_cast<std::size_t>(row) + 1);
        }
        referents_by_row_[static_cast<std::size_t>(row)].push_back(node->item);
    }
    for (auto& row : referents_by_row_) {
        std::sort(row.begin(), row.end(), by_column);
    }
}

// Removes the empty rows; the index follows its referents' rows up (a row that holds a
// referent is never empty, and the rows keep their order).
void Qx3_Router::remove_empty_rows() {
    rows_.remove_empty_rows();
    for (std::size_t i = 0; i < referents_by_row_.size(); ++i) {
        auto& row = referents_by_row_[i];
        if (row.empty()) {
            continue;
        }
        const auto now = static_cast<std::size_t>(row.front()->row);
        assert(now <= i);
        if (now != i) {
            assert(referents_by_row_[now].empty());
            std::swap(referents_by_row_[now], row);
        }
    }
}

bool Qx3_Router::by_column(const Qx3_Routed_Ref* a, const Qx3_Routed_Ref* b) {
    return a->column != b->column ? a->column < b->column : a->serial() < b->serial();
}

// The indexed referents of row that stand in columns first..last, by column.
std::span<Qx3_Routed_Ref* const> Qx3_Router::referents_between(int row, int first_column,
                                                               int last_column) const {
    if (row < 0 || static_cast<std::size_t>(row) >= referents_by_row_.size()) {
        return {};
    }
    const auto& refs = referents_by_row_[static_cast<std::size_t>(row)];
    const auto first =
        std::partition_point(refs.begin(), refs.end(), [first_column](const Qx3_Routed_Ref* ref) {
            return ref->column < first_column;
        });
    const auto last =
        std::partition_point(first, refs.end(), [last_column](const Qx3_Routed_Ref* ref) {
            return ref->column <= last_column;
        });
    return {first, last};
}

// Moves the index entries of the referents of row in columns first..last to another row (their
// rows are set by the caller).
void Qx3_Router::move_referents(int row, int first_column, int last_column, int to_row) {
    const std::span<Qx3_Routed_Ref* const> moving =
        referents_between(row, first_column, last_column);
    if (moving.empty()) {
        return;
    }
    auto& from = referents_by_row_[static_cast<std::size_t>(row)];
    auto& to = referents_by_row_[static_cast<std::size_t>(to_row)];
    const auto begin = from.begin() + (moving.data() - from.data());
    const auto end = begin + static_cast<std::ptrdiff_t>(moving.size());
    const auto kept = to.size();
    to.insert(to.end(), begin, end);
    std::inplace_merge(to.begin(), to.begin() + static_cast<std::ptrdiff_t>(kept), to.end(),
                       by_column);
    from.erase(begin, end);
}

void Qx3_Router::compact() {
    rows_.remove_empty_rows();
    index_referents();
    // Columns are final from here on: only rows change.
    rows_.index_columns();
    for (auto* node = start_elements_.head(); node != nullptr; node = node->next) {
        raise_chain(node->item);
    }
    std::vector<Qx3_Routed_Elmt*> branches;
    W_TStack<Qx3_Routed_Elmt*> stack(work_stack_size, work_stack_size);
    const std::uint32_t pass = next_pass();
    for (auto* node = start_elements_.head(); node != nullptr; node = node->next) {
        push_once(stack, node->item, pass);
    }
    while (!stack.empty()) {
        Qx3_Routed_Elmt* element = stack.pop();
        if (element->successors.count() > 1) {
            branches.push_back(element);
        }
        for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
            push_once(stack, node->item, pass);
        }
    }
    // The branch list is built at its head: newest first. The chains that start at a branch's
    // second and later successors are tried in that order until none rises; successors do not
    // change while compaction runs, so they are listed once rather than walked every round.
    std::reverse(branches.begin(), branches.end());
    std::vector<Qx3_Routed_Elmt*> branch_chains;
    for (const Qx3_Routed_Elmt* branch : branches) {
        for (auto* node = branch->successors.head()->next; node != nullptr; node = node->next) {
            branch_chains.push_back(node->item);
        }
    }
    for (bool moved = true; moved;) {
        moved = false;
        for (Qx3_Routed_Elmt* start : branch_chains) {
            if (start->row > 1 && raise_chain(start) != 0) {
                moved = true;
            }
        }
        if (moved) {
            remove_empty_rows();
        }
    }
    for (auto* node = start_elements_.head(); node != nullptr; node = node->next) {
        raise_chain(node->item);
    }
    rows_.remove_empty_rows();
}

// Takes an element out of the layout: its incoming links and its neighbours let it go now,
// the router's lists when the expansion ends (drop_removed), in one pass each.
void Qx3_Router::remove_element(Qx3_Routed_Elmt* element) {
    for (Qx3_Routed_Elmt* before : snapshot(element->predecessors)) {
        if (Qx3_Routed_Link* link = before->link_to(*element)) {
            before->outgoing_links.remove_first_if(
                [link](const Qx3_Routed_Link* item) { return item == link; });
            removed_links_.push_back(link);
        }
        before->remove_successor(element);
    }
    for (Qx3_Routed_Elmt* after : snapshot(element->successors)) {
        element->remove_successor(after);
    }
    forget_join(element);
    std::erase(unfed_exits_, element);
    element->removed = true;
    removed_elements_.push_back(element);
}

// The lists of this router (and, for the top router, of the whole layout) let the removed
// elements and their links go. The top router deletes the elements of every level once its
// own lists are clear of them.
void Qx3_Router::drop_removed() {
    if (!removed_links_.empty()) {
        std::sort(removed_links_.begin(), removed_links_.end());
        const auto& dropped = removed_links_;
        routed_links_.remove_all_if(
            [&dropped](const Qx3_Routed_Link* link) {
                return std::binary_search(dropped.begin(), dropped.end(), link);
            },
            [](Qx3_Routed_Link* link) { delete link; });
        removed_links_.clear();
    }
    if (removed_elements_.empty()) {
        return;
    }
    auto removed = [](const Qx3_Routed_Elmt* element) { return element->removed; };
    auto kept = [](const Qx3_Routed_Elmt*) {};
    own_elements_.remove_all_if(removed, kept);
    start_elements_.remove_all_if(removed, kept);
    joins_.remove_all_if(removed, kept);
    layout_elements_.remove_all_if(removed, kept);
    if (top_router_ != nullptr) {
        top_router_->removed_elements_.insert(top_router_->removed_elements_.end(),
                                              removed_elements_.begin(), removed_elements_.end());
        removed_elements_.clear();
        return;
    }
    for (Qx3_Routed_Elmt* element : removed_elements_) {
        delete element;
    }
    removed_elements_.clear();
}

bool Qx3_Router::lays_out(std::uint32_t diagram_id) const {
    for (const Qx3_Router* router = this; router != nullptr; router = router->enclosing_) {
        if (router->diagram_ != nullptr && router->diagram_->id() == diagram_id) {
            return true;
        }
    }
    return false;
}

void Qx3_Router::expand_decompositions() {
    for (Qx3_Routed_Elmt* element : snapshot(own_elements_)) {
        Qx3_Linkable* component = element->component();
        if (component == nullptr || component->chosen_decomposition_id() == 0) {
            continue;
        }
        std::unique_ptr<Qx3_Router> nested = make_nested_router(component);
        // A decomposition that contains the flow being laid out (at any depth) would nest
        // routers without end: it stays collapsed into its element.
        if (!nested || nested->diagram_ == nullptr || depth_ + 1 > max_nesting ||
            lays_out(nested->diagram_->id())) {
            continue;
        }
        nested->expand_decompositions_ = true;
        nested->plug_mode_ = component->plug_decomposition();
        nested->top_router_ = top_router();
        nested->enclosing_ = this;
        nested->depth_ = depth_ + 1;
        nested->route();
        if (nested->start_elements_.count() == 0) {
            continue;
        }
        splice_entry(*nested, element);
        splice_exit(*nested, element);
        remove_element(element);
        nested_routers_.insert_at(nested.release(), 0);
    }
    drop_removed();
}

Qx3_Routed_Elmt* Qx3_Router::splice_entry(Qx3_Router& nested, Qx3_Routed_Elmt* element) {
    Qx3_Routed_Elmt* entry = nested.start_elements_.head()->item;
    const bool plugged = nested.plug_mode_ == Qx3_Plug_Mode::plugged;
    if (nested.start_elements_.count() > 1) {
        if (Qx3_Routed_Elmt* connector = new_routed_element()) {
            Qx3_Linkable* first = entry->component();
            const Qx_Ref<Qx3_Diagram> flow = first == nullptr ? nullptr : first->diagram();
            const std::vector<Qx3_Routed_Elmt*> starts = snapshot(nested.start_elements_);
            std::vector<Qx_Ref<Qx3_Link>> links;
            if (auto* process_flow = element_as<Qx3_Process_Flow>(flow.get());
                plugged && process_flow != nullptr) {
                links = plug_entry(*connector, *process_flow, starts);
            }
            insert_layout_element(connector);
            for (std::size_t i = 0; i < starts.size(); ++i) {
                // A start that has inputs already becomes a join: first, as the walk puts them.
                if (starts[i]->predecessors.count() > 0) {
                    connector->add_first_successor(starts[i]);
                } else {
                    connector->add_successor(starts[i]);
                }
                add_spliced_link(connector, starts[i],
                                 links.empty() ? nullptr : std::move(links[i]));
            }
            entry = connector;
        }
    }
    // An element that now has inputs from both sides of the splice (the start of a closed loop
    // inside the decomposition, or the entry of a use that was a join) waits for them as a
    // join does: placement finds no other way to it.
    auto join_if_fed_twice = [this](Qx3_Routed_Elmt* fed) {
        if (fed->predecessors.count() >= 2) {
            insert_join(fed);
        }
    };
    if (entry != nested.start_elements_.head()->item) {
        for (auto* node = nested.start_elements_.head(); node != nullptr; node = node->next) {
            join_if_fed_twice(node->item);
        }
    }
    // The entry takes the place of a start: a use without inputs, or the start of a closed
    // loop, whose inputs come from behind it.
    const bool start = element->predecessors.count() == 0 ||
                       start_elements_.find_first_if([element](const Qx3_Routed_Elmt* item) {
                           return item == element;
                       }) != nullptr;
    if (start) {
        start_elements_.insert_at(entry, 0);
        for (Qx3_Routed_Elmt* before : snapshot(element->predecessors)) {
            before->add_successor(entry);
            spliced_link(before, entry, true, false);
        }
        return entry;
    }
    const bool joins = entry->predecessors.count() + element->predecessors.count() >= 2;
    for (Qx3_Routed_Elmt* before : snapshot(element->predecessors)) {
        if (joins) {
            before->add_first_successor(entry);
        } else {
            before->add_successor(entry);
        }
        spliced_link(before, entry, true, false);
    }
    join_if_fed_twice(entry);
    return entry;
}

void Qx3_Router::splice_exit(Qx3_Router& nested, Qx3_Routed_Elmt* element) {
    Qx3_Routed_Elmt* exit_join = new_routed_element();
    if (exit_join == nullptr) {
        return;
    }
    const bool plugged = nested.plug_mode_ == Qx3_Plug_Mode::plugged;
    Qx3_Linkable* first = nested.start_elements_.head()->item->component();
    const Qx_Ref<Qx3_Diagram> flow = first == nullptr ? nullptr : first->diagram();
    Qx_Ref<Qx3_Junction> made_junction;
    if (auto* process_flow = element_as<Qx3_Process_Flow>(flow.get());
        plugged && process_flow != nullptr) {
        made_junction = project_->create_junction(*process_flow, Qx3_Junction::fan_in,
                                                  Qx3_Junction_Type::async_and);
        if (made_junction) {
            made_junction->add_reference();
            exit_join->set_component(made_junction.get());
        }
    }

    W_TStack<Qx3_Routed_Elmt*> stack(work_stack_size, work_stack_size);
    const std::uint32_t pass = next_pass();
    for (auto* node = nested.start_elements_.head(); node != nullptr; node = node->next) {
        push_once(stack, node->item, pass);
    }
    for (Qx3_Routed_Elmt* unfed : nested.unfed_exits_) {
        push_once(stack, unfed, pass);
    }
    while (!stack.empty()) {
        Qx3_Routed_Elmt* end = stack.pop();
        if (end->successors.count() == 0 && end->serial() != exit_join->serial()) {
            const Qx3_Linkable* component = end->component();
            const auto* referent = element_as<Qx3_Referent>(component);
            const bool goto_end =
                referent != nullptr && referent->referent_type() == Qx3_Referent::goto_type;
            if (component != nullptr && !goto_end) {
                end->add_successor(exit_join);
                spliced_link(end, exit_join, true, plugged);
            }
            continue;
        }
        for (auto* node = end->successors.head(); node != nullptr; node = node->next) {
            push_once(stack, node->item, pass);
        }
    }

    const std::uint32_t plug_exit = flow ? flow->plug_exit_id() : 0;
    Qx3_Routed_Elmt* exit = nullptr;
    Qx3_Routed_Elmt* substitute = nullptr;
    if (exit_join->predecessors.count() == 1 || (plug_exit != 0 && plugged)) {
        if (plugged && plug_exit != 0) {
            exit = exit_join->predecessors.find_first_if([plug_exit](const Qx3_Routed_Elmt* item) {
                return item->component_id() == plug_exit;
            });
            if (exit == nullptr) {
                substitute = make_substitute_exit(*flow, plug_exit);
                exit = substitute;
            }
        }
        if (exit == nullptr) {
            exit = exit_join->first_predecessor();
        }
    }
    Qx3_Routed_Elmt* target = exit;
    if (exit != nullptr) {
        // Only the links just made to the temporary junction go again: the flow's own links
        // stay whatever the ends look like.
        if (made_junction) {
            for (Qx3_Routed_Elmt* end : snapshot(exit_join->predecessors)) {
                if (end->component() == nullptr) {
                    continue;
                }
                if (const Qx_Ref<Qx3_Link> link = end->component()->find_link_to(*made_junction)) {
                    (void)project_->delete_component(link.get()); // best effort: the rest goes on
                }
            }
        }
        if (substitute != nullptr) {
            target = exit_join->first_predecessor();
        }
        remove_element(exit_join);
        if (made_junction) {
            (void)project_->delete_component(made_junction.get()); // best effort: the rest goes on
        }
    } else {
        if (made_junction && made_junction->incoming_link_ids().used() == 0) {
            // No end could be linked to it: a junction without inputs would be an element of
            // its own at the next expansion. It goes again; the exit stays without component.
            (void)project_->delete_component(made_junction.get()); // best effort: the rest goes on
            exit_join->set_component(nullptr);
        }
        exit = exit_join;
        target = exit_join;
        joins_.insert_at(exit_join, 0);
        if (top_router_ != nullptr) {
            top_router_->joins_.insert_at(exit_join, 0);
        }
        insert_layout_element(exit_join);
        start_if_unfed(exit_join);
    }
    if (target == nullptr) {
        // A substitute with no end to stand for keeps its place in the layout.
        target = substitute;
        insert_layout_element(substitute);
        start_if_unfed(substitute);
        substitute = nullptr;
    }
    for (Qx3_Routed_Elmt* after : snapshot(element->successors)) {
        target->add_successor(after);
        spliced_link(target, after, false, false);
    }
    if (plugged && flow && flow->plug_exit_id() != exit->component_id()) {
        flow->replug_exit(exit->component_id());
    }
    if (substitute != nullptr) {
        remove_element(substitute);
    }
}

// Plug mode 1: a new fan-out junction in flow, linked in the project to every start, becomes
// the connector's component. When a start cannot be linked (the link rules refuse it, or it
// has no component) the junction could never lead the decomposition, and the next expansion
// would make another: the junction and the links made for it go again, and the connector
// stays without a component. Answers the links made, one per start, or none.
std::vector<Qx_Ref<Qx3_Link>> Qx3_Router::plug_entry(Qx3_Routed_Elmt& connector,
                                                     Qx3_Process_Flow& flow,
                                                     const std::vector<Qx3_Routed_Elmt*>& starts) {
    const Qx_Ref<Qx3_Junction> junction =
        project_->create_junction(flow, Qx3_Junction::fan_out, Qx3_Junction_Type::async_and);
    if (!junction) {
        return {};
    }
    std::vector<Qx_Ref<Qx3_Link>> links;
    for (const Qx3_Routed_Elmt* start : starts) {
        Qx3_Linkable* destination = start->component();
        Qx_Ref<Qx3_Link> link = destination != nullptr && link_allowed(*junction, *destination)
                                    ? project_->create_pf_link(flow, *junction, *destination)
                                    : nullptr;
        if (link == nullptr) {
            for (Qx_Ref<Qx3_Link>& made : links) {
                (void)project_->delete_component(
                    made.get()); // taking back: the first failure is answered
                made.reset();
            }
            (void)project_->delete_component(
                junction.get()); // taking back: the first failure is answered
            return {};
        }
        links.push_back(std::move(link));
    }
    junction->add_reference();
    connector.set_component(junction.get());
    return links;
}

// Nothing can ever enter an exit without inputs: waiting for them would leave it and
// everything after it without a cell, so the layout starts again from it.
void Qx3_Router::start_if_unfed(Qx3_Routed_Elmt* exit) {
    if (exit->predecessors.count() != 0) {
        return;
    }
    exit->column = 0;
    exit->group = static_cast<std::uint32_t>(++top_router()->group_counter_);
    top_router()->start_elements_.append(exit);
    unfed_exits_.push_back(exit);
}

Qx3_Routed_Elmt* Qx3_Router::make_substitute_exit(const Qx3_Diagram& flow,
                                                  std::uint32_t plug_exit) {
    const std::unique_ptr<Qx_List> elements = flow.linkables(false);
    auto* found = static_cast<Qx3_Linkable*>(elements->find_by_id(plug_exit));
    if (found == nullptr || found->outgoing_link_ids().used() != 0) {
        return nullptr;
    }
    Qx3_Routed_Elmt* substitute = new_routed_element();
    if (substitute != nullptr) {
        found->add_reference();
        substitute->set_component(found);
    }
    return substitute;
}

bool Qx3_Router::link_allowed(const Qx3_Linkable& origin, const Qx3_Linkable& destination) const {
    return origin.check_link_to(destination) == 0;
}

void Qx3_Router::spliced_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to, bool to_side,
                              bool project_link) {
    Qx3_Linkable* origin = from->component();
    Qx3_Linkable* destination = to->component();
    Qx3_Linkable* side = to_side || origin == nullptr ? destination : origin;
    Qx_Ref<Qx3_Link> link;
    if (project_link && origin != nullptr && destination != nullptr && side != nullptr) {
        const Qx_Ref<Qx3_Diagram> flow = side->diagram();
        if (auto* process_flow = element_as<Qx3_Process_Flow>(flow.get());
            process_flow != nullptr && link_allowed(*origin, *destination)) {
            link = project_->create_pf_link(*process_flow, *origin, *destination);
        }
    }
    add_spliced_link(from, to, std::move(link));
}

// Takes over the caller's reference on link (may be empty).
void Qx3_Router::add_spliced_link(Qx3_Routed_Elmt* from, Qx3_Routed_Elmt* to,
                                  Qx_Ref<Qx3_Link>&& link) {
    auto* routed = new (std::nothrow) Qx3_Routed_Link(from, to, link.get());
    if (routed == nullptr) {
        return;
    }
    (void)link.take(); // the routed link holds it now
    from->outgoing_links.insert_at(routed, 0);
    routed_links_.insert_at(routed, 0);
}
