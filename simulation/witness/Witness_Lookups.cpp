// Lookups over the generator's working lists, flow navigation and the small predicates the
// section writers share.
#include "simulation/witness/Witness_Lookups.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t percent_yield_mode = 5;
constexpr std::int32_t percent_scrap_mode = 6;
constexpr std::uint32_t utilization_measures = 0xF;
constexpr std::size_t prefetch_distance = 8;

// Gives the first match in list order, or null. Where records are added at the head, that is the
// newest match.
template <class T, class Pred> T* first_of(const W_TList<T>& list, Pred pred) {
    for (W_TList_Iterator<T> it(list); T* item = it.next_item();) {
        if (pred(*item)) {
            return item;
        }
    }
    return nullptr;
}

// A goto referent is left out on purpose: walks that step over plain referents stop at it and
// treat it as an element in its own right.
bool is_plain_referent(const Qx_Component& component) {
    const auto* referent = element_as<Qx3_Referent>(&component);
    return referent != nullptr && referent->referent_type() != Qx3_Referent::goto_type;
}

bool is_fan_in_junction(const Qx_Component& component) {
    const auto* junction = element_as<Qx3_Junction>(&component);
    return junction != nullptr && junction->is_fan_in();
}

Qx3_Linkable* as_linkable(Qx_Component* component) {
    return element_as<Qx3_Linkable>(component);
}

// Hands the reference of a loaded component on as a linkable, or releases it.
Qx_Ref<Qx3_Linkable> linkable_or_release(Qx_Ref<Qx_Component> component) {
    // The cast is tested before the reference is taken. Once taken, the component would no longer
    // be released by its holder, so the null return has to come first; after it, the same single
    // reference is adopted under the new type.
    Qx3_Linkable* linkable = as_linkable(component.get());
    if (linkable == nullptr) {
        return nullptr;
    }
    (void)component.take();
    return Qx_Ref<Qx3_Linkable>::adopt(linkable);
}

} // namespace

// --- lookups

namespace {

// Takes the records added at the head of a list since it was last indexed, oldest first, so the
// one nearest the head wins; a list of a lower rank (locations 0, queues 1, machines 2) keeps
// its entries against a higher one.
template <class T, class Id>
void index_new_records(const W_TList<T>& list, int indexed, std::uint8_t rank, Id id_of,
                       Qx_Id_Map<Sim_Widget*>& index, Qx_Id_Map<std::uint8_t>& ranks) {
    // New records sit at the front, so with 12 in the list and 10 indexed the first two are read.
    // They are gathered first because the list runs newest to oldest and the index needs the
    // opposite.
    std::vector<T*> added;
    added.reserve(static_cast<std::size_t>(std::max(list.count() - indexed, 0)));
    W_TList_Iterator<T> it(list);
    for (int i = 0; i < list.count() - indexed; ++i) {
        if (T* record = it.next_item()) {
            added.push_back(record);
        }
    }
    for (auto record = added.rbegin(); record != added.rend(); ++record) {
        const std::uint32_t id = id_of(**record);
        // Ranks are stored one higher so that 0 can mean no entry. A queue (rank 1) is stored as
        // 2: a location (0) replaces it, a newer queue (1) replaces it too, and a machine (2) does
        // not.
        const std::uint8_t kept = ranks.get(id);
        if (kept == 0 || kept > rank) {
            index.set(id, *record);
            ranks.set(id, static_cast<std::uint8_t>(rank + 1));
        }
    }
}

} // namespace

// The first location of the process use, else its first queue, else the first machine owned by
// the component; null for none. The three lists only grow, always at their heads, so the index
// takes in just the records added since the last look-up.
Sim_Widget* Witness_Lookups::find_sim_record(std::uint32_t component_id) const {
    if (component_id == 0) {
        return nullptr;
    }
    const int counts[3] = {ctx_.locations.count(), ctx_.queues.count(), ctx_.machines.count()};
    // The index is brought up to date only when a count differs. A record's element or owner id
    // must therefore be settled before a look-up first sees it in a list.
    if (!std::equal(std::begin(counts), std::end(counts), std::begin(indexed_counts_))) {
        index_records(counts);
    }
    return record_index_.get(component_id);
}

// A list that has shrunk may have left removed records in the index, so one smaller count discards
// everything and all three lists are taken in again from zero.
void Witness_Lookups::index_records(const int (&counts)[3]) const {
    for (int r = 0; r < 3; ++r) {
        if (counts[r] < indexed_counts_[r]) {
            record_index_.clear();
            record_ranks_.clear();
            std::fill(std::begin(indexed_counts_), std::end(indexed_counts_), 0);
            break;
        }
    }
    index_new_records(
        ctx_.locations, indexed_counts_[0], 0, [](const Sim_Dedicated& l) { return l.element_id; },
        record_index_, record_ranks_);
    // Locations and queues are filed under their element id but machines under their owner's id,
    // so a single id can reach any of the three kinds.
    index_new_records(
        ctx_.queues, indexed_counts_[1], 1, [](const Sim_Queue& q) { return q.element_id; },
        record_index_, record_ranks_);
    index_new_records(
        ctx_.machines, indexed_counts_[2], 2, [](const Sim_Machine& m) { return m.owner_id(); },
        record_index_, record_ranks_);
    // The counts are stored last, since the three calls above need the old ones to know which
    // records are new.
    std::copy(std::begin(counts), std::end(counts), std::begin(indexed_counts_));
}

// Several uses can share an object id, and this gives just the first of them in the list;
// location_uses gives the whole group.
Sim_Dedicated* Witness_Lookups::find_location(std::uint32_t object_id) const {
    return first_of(ctx_.locations,
                    [object_id](const Sim_Dedicated& l) { return l.object_id == object_id; });
}

Sim_Entity* Witness_Lookups::find_entity_record(std::uint32_t object_id) const {
    return first_of(ctx_.entities,
                    [object_id](const Sim_Entity& e) { return e.object_id == object_id; });
}

Sim_Variable* Witness_Lookups::find_metrics_variable(std::uint32_t object_id) const {
    return first_of(ctx_.location_metric_vars,
                    [object_id](const Sim_Variable& v) { return v.owner_id() == object_id; });
}

// Variables are only ever added, at the head; the index is made again when their number changed.
Sim_Function* Witness_Lookups::find_function(std::uint32_t owner_id) const {
    if (functions_counted_ != ctx_.variables.count()) {
        functions_by_owner_.clear();
        for (W_TList_Iterator<Sim_Variable> it(ctx_.variables); Sim_Variable* v = it.next_item();) {
            // The first function met for an owner is kept and later ones are ignored, so with
            // additions at the head the newest wins.
            if (auto* function = widget_as<Sim_Function>(v)) {
                (void)functions_by_owner_.try_emplace(v->owner_id(), function);
            }
        }
        functions_counted_ = ctx_.variables.count();
    }
    const auto found = functions_by_owner_.find(owner_id);
    return found == functions_by_owner_.end() ? nullptr : found->second;
}

// The variables are made once, before the sections that ask for the array many times.
Sim_Variable* Witness_Lookups::predecessor_array() const {
    // A search that finds no array is remembered as well: null is answered without another walk
    // until the number of variables changes.
    if (array_counted_ != ctx_.variables.count()) {
        array_ = first_of(ctx_.variables,
                          [](const Sim_Variable& v) { return is_widget<Sim_Array>(&v); });
        array_counted_ = ctx_.variables.count();
    }
    return array_;
}

// The members of each location object, in list order, are taken from an index made again
// whenever the list has changed size: the list's records by object id, stably sorted, so that
// an object's members keep their order and no object costs an allocation of its own.
std::span<const Witness_Lookups::Location_Member>
Witness_Lookups::location_members(std::uint32_t object_id) {
    const auto before = [](const Location_Member& a, const Location_Member& b) {
        return a.object_id < b.object_id;
    };
    // Only the size of the list is compared, so a record's object id must not change after it has
    // been grouped. The kind may change, as it is not part of the index.
    if (grouped_count_ != ctx_.locations.count()) {
        location_members_.clear();
        location_members_.reserve(static_cast<std::size_t>(ctx_.locations.count()));
        for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations);
             Sim_Dedicated* l = it.next_item();) {
            location_members_.push_back({l->object_id, l});
        }
        std::stable_sort(location_members_.begin(), location_members_.end(), before);
        grouped_count_ = ctx_.locations.count();
    }
    // The comparison looks at the object id alone, which is why the key can carry a null record.
    // Object ids 7, 3, 7 are sorted to 3, 7, 7, so 7 gives two members and 5 an empty span. The
    // span points into the index and lasts until the index is made again.
    const auto [first, last] = std::equal_range(location_members_.begin(), location_members_.end(),
                                                Location_Member{object_id, nullptr}, before);
    return {first, last};
}

namespace {

// Whether one of the members is a general (multi-cycle) machine: the kinds are read at every
// call, as preparation sets them.
bool has_general_member(std::span<const Witness_Lookups::Location_Member> members) {
    return std::any_of(members.begin(), members.end(),
                       [](const auto& member) { return member.location->machine_kind == 1; });
}

} // namespace

// The list does not own the records, and the pointer is never null: an unknown object gives an
// empty list.
std::unique_ptr<W_TList<Sim_Dedicated>> Witness_Lookups::location_uses(std::uint32_t object_id) {
    auto group = std::make_unique<W_TList<Sim_Dedicated>>(false);
    location_uses(object_id, *group);
    return group;
}

// Members are appended to whatever the list holds, so the caller passes an empty one. For a
// general machine they are then put in flow order, which can also leave fewer of them.
void Witness_Lookups::location_uses(std::uint32_t object_id, W_TList<Sim_Dedicated>& group) {
    const std::span<const Location_Member> members = location_members(object_id);
    for (const Location_Member& member : members) {
        group.append(member.location);
    }
    if (has_general_member(members)) {
        order_location_chain(group);
    }
}

int Witness_Lookups::location_use_count(std::uint32_t object_id) {
    const std::span<const Location_Member> members = location_members(object_id);
    // For a general machine the member count is not enough: ordering keeps only the uses reached
    // along the chain, so the chain is built and counted. Other kinds avoid making a list.
    return has_general_member(members) ? location_uses(object_id)->count()
                                       : static_cast<int>(members.size());
}

// The grouping index covers ctx_.locations only, so the other locations are searched directly,
// with the same ordering for a general machine.
std::unique_ptr<W_TList<Sim_Dedicated>>
Witness_Lookups::remaining_location_uses(std::uint32_t object_id) {
    auto group = std::make_unique<W_TList<Sim_Dedicated>>(false);
    bool general = false;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.other_locations);
         Sim_Dedicated* l = it.next_item();) {
        if (l->object_id == object_id) {
            group->append(l);
            general = general || l->machine_kind == 1;
        }
    }
    if (general) {
        order_location_chain(*group);
    }
    return group;
}

// Finds the first use whose neighbour on the chosen side is not in the group. For uses linked 4,
// 5, 6 it gives 4 by predecessor and 6 by successor. A missing neighbour (0) counts as outside; an
// empty group, or one closed in a ring, gives 0.
std::uint32_t Witness_Lookups::find_boundary_use(const W_TList<Sim_Dedicated>& locations,
                                                 bool by_predecessor) {
    for (W_TList_Iterator<Sim_Dedicated> it(locations); Sim_Dedicated* l = it.next_item();) {
        const std::uint32_t neighbour =
            by_predecessor ? predecessor_id(l->element_id) : successor_id(l->element_id);
        const bool inside = first_of(locations, [neighbour](const Sim_Dedicated& other) {
                                return neighbour != 0 && other.element_id == neighbour;
                            }) != nullptr;
        if (!inside) {
            return l->element_id;
        }
    }
    return 0;
}

void Witness_Lookups::order_location_chain(W_TList<Sim_Dedicated>& locations) {
    // The boundary has to be found before the list is emptied, because the search runs over the
    // list itself.
    const std::uint32_t boundary = find_boundary_use(locations, true);
    while (locations.count() > 0) {
        locations.remove_at(0);
    }
    // For boundary 0 no record is found and the list stays empty, so callers must expect an empty
    // group even for an object that has uses.
    auto* first = widget_as<Sim_Dedicated>(find_sim_record(boundary));
    if (first == nullptr) {
        return;
    }
    locations.append(first);
    const std::uint32_t object_id = first->object_id;
    Qx_Ref<Qx3_Linkable> current = ctx_.qx3_project->load_linkable(boundary);
    // A chain passes each use once; the bound keeps a looped flow from going round for ever.
    for (int step = 0; current && step <= ctx_.locations.count(); ++step) {
        Qx_Ref<Qx3_Linkable> next = successor_of(*current);
        if (!next) {
            return;
        }
        auto* record = widget_as<Sim_Dedicated>(find_sim_record(next->id()));
        // The chain ends at the first successor that is no location, belongs to another object or
        // is already listed. Uses beyond such a gap are left out.
        if (record == nullptr || record->object_id != object_id ||
            first_of(locations, [record](const Sim_Dedicated& l) { return &l == record; })) {
            return;
        }
        locations.append(record);
        current = next;
    }
}

// --- navigation

Qx_Ref<Qx3_Linkable> Witness_Lookups::predecessor_of(Qx_Component& component) {
    // Gives the direct predecessor as it stands; unlike successor_of, it does not step over plain
    // referents.
    Qx3_Linkable* linkable = as_linkable(&component);
    return linkable == nullptr ? nullptr : linkable->first_predecessor();
}

// The referent test must come before the linkable one: a referent is linkable too, and would
// otherwise be followed along its own links instead of to its target.
Qx_Ref<Qx3_Linkable> Witness_Lookups::successor_of(Qx_Component& component) {
    if (auto* referent = element_as<Qx3_Referent>(&component)) {
        return referent_target(*referent);
    }
    Qx3_Linkable* linkable = as_linkable(&component);
    if (linkable == nullptr) {
        return nullptr;
    }
    Qx_Ref<Qx3_Linkable> next = linkable->first_successor();
    for (int step = 0; next && is_plain_referent(*next); ++step) {
        if (step > ctx_.qx3_project->table(Qx3_Table::referents).ids().used()) {
            return nullptr; // referents linked in a ring
        }
        next = next->first_successor();
    }
    return next;
}

// Takes the link ends of the whole flow into a map, so that later neighbour questions need not
// load elements. From here on, a change to a link must be followed by retake_neighbours or
// note_use_neighbours, or the old ends are answered.
void Witness_Lookups::take_flow_neighbours() {
    neighbours_.clear();
    neighbours_taken_ = true;
    const std::vector<std::uint32_t> ids = flow_element_ids();
    if (!ids.empty()) {
        // The map is sized once rather than grown all the walk: past the largest id, with room
        // for about as many components again as the dummies and their links take later. The
        // mark only sizes it and goes at once.
        const std::uint32_t reach = ids.back() + static_cast<std::uint32_t>(ids.size());
        // The ids are sorted, so the last is the largest: ids 3, 8 and 20 give 20 + 3 = 23 as the
        // entry to set and clear.
        neighbours_.set(reach, {0, 0, Flow_Neighbours::element});
        neighbours_.set(reach, {});
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The element a few steps ahead is asked for now, so that its memory is on its way
        // while this one's links are read: a hint, which changes nothing it reads.
        if (i + prefetch_distance < ids.size()) {
            // With a distance of 8, handling entry 0 asks for entry 8. The test stops the
            // look-ahead for the last eight ids.
            ctx_.qx3_project->prefetch_cached(ids[i + prefetch_distance]);
        }
        take_neighbours_of(ids[i]);
    }
}

// The flow's use, junction and referent ids in id order. Each list is mostly in id order
// already (elements are appended as they are made), so a list in order is merged in and only
// one that is not is sorted first.
std::vector<std::uint32_t> Witness_Lookups::flow_element_ids() const {
    std::vector<std::uint32_t> ids;
    const Id_Array* lists[] = {&ctx_.flow->uob_use_ids(), &ctx_.flow->junction_ids(),
                               &ctx_.flow->referent_ids()};
    // The space is reserved once for all three lists; a negative used count is taken as 0 so that
    // the cast cannot turn it into a huge size.
    std::size_t total = 0;
    for (const Id_Array* list : lists) {
        total += static_cast<std::size_t>(std::max(list->used(), 0));
    }
    ids.reserve(total);
    for (const Id_Array* list : lists) {
        const auto start = static_cast<std::ptrdiff_t>(ids.size());
        for (int i = 0; i < list->used(); ++i) {
            ids.push_back((*list)[i]);
        }
        if (!std::is_sorted(ids.begin() + start, ids.end())) {
            std::sort(ids.begin() + start, ids.end());
        }
        // Both halves must be sorted here, which the check above ensures. Uses 2, 5, 9 followed by
        // junctions 4, 7 become 2, 4, 5, 7, 9.
        std::inplace_merge(ids.begin(), ids.begin() + start, ids.end());
    }
    return ids;
}

// Reads the given elements' links afresh after they were changed. Before the neighbours are taken
// there is nothing to renew, as each question then loads the element.
void Witness_Lookups::retake_neighbours(std::initializer_list<std::uint32_t> ids) {
    if (!neighbours_taken_) {
        return;
    }
    for (const std::uint32_t id : ids) {
        take_neighbours_of(id);
    }
}

// Stores the ends the caller already knows without loading the use. Only the use's own entry is
// written; the elements on either side keep their former ends until they are retaken.
void Witness_Lookups::note_use_neighbours(std::uint32_t use_id, std::uint32_t predecessor_id,
                                          std::uint32_t successor_id) {
    if (neighbours_taken_ && use_id != 0) {
        neighbours_.set(use_id, {predecessor_id, successor_id, Flow_Neighbours::element});
    }
}

// Afterwards each question is answered by loading again, so links may change without further
// notice.
void Witness_Lookups::drop_flow_neighbours() {
    neighbours_.clear();
    neighbours_taken_ = false;
}

void Witness_Lookups::take_neighbours_of(std::uint32_t id) {
    // An id that is 0 or no longer loads has its entry reset to unknown, so that a deleted element
    // is not answered from old links.
    Qx_Ref<Qx3_Linkable> element = id == 0 ? nullptr : ctx_.qx3_project->load_linkable(id);
    if (!element) {
        neighbours_.set(id, {});
        return;
    }
    Flow_Neighbours taken;
    if (const auto* referent = element_as<Qx3_Referent>(element.get())) {
        // The kind decides how successor_of_id treats the entry: plain referents are stepped over,
        // a goto referent ends the walk, and neither kind's own successor question is answered
        // from the map.
        taken.kind = referent->referent_type() != Qx3_Referent::goto_type
                         ? Flow_Neighbours::plain_referent
                         : Flow_Neighbours::referent;
    } else {
        taken.kind = Flow_Neighbours::element;
    }
    // The far ends' ids, not the far ends: an id the taken neighbours know is an element that
    // loads, and one they do not know is answered by loading (below).
    if (const Qx_Ref<Qx3_Link> link = element->first_incoming_link()) {
        taken.predecessor = link->origin_id();
    }
    if (const Qx_Ref<Qx3_Link> link = element->first_outgoing_link()) {
        taken.successor = link->destination_id();
    }
    neighbours_.set(id, taken);
}

// Kind unknown for an id the taken neighbours do not know, and while none are taken.
Witness_Lookups::Flow_Neighbours Witness_Lookups::taken_neighbours(std::uint32_t id) const {
    return neighbours_taken_ ? neighbours_.get(id) : Flow_Neighbours{};
}

Witness_Lookups::Neighbour Witness_Lookups::predecessor_of_id(std::uint32_t component_id) {
    // The taken entry serves only if the predecessor is 0 or is itself known; otherwise loading
    // decides whether the far end exists. In the result, true with id 0 means the component exists
    // but has no predecessor, while an empty result means it did not load.
    if (const Flow_Neighbours taken = taken_neighbours(component_id);
        taken.kind != Flow_Neighbours::unknown &&
        (taken.predecessor == 0 ||
         taken_neighbours(taken.predecessor).kind != Flow_Neighbours::unknown)) {
        return {true, taken.predecessor};
    }
    Qx_Ref<Qx_Component> component = ctx_.qx3_project->load_component(component_id);
    if (!component) {
        return {};
    }
    Qx_Ref<Qx3_Linkable> before = predecessor_of(*component);
    return {true, before ? before->id() : 0};
}

// As successor_of: a referent's successor is its target (loaded), and plain referents after
// the element are stepped over, a ring of them answering none.
Witness_Lookups::Neighbour Witness_Lookups::successor_of_id(std::uint32_t component_id) {
    if (const Flow_Neighbours taken = taken_neighbours(component_id);
        taken.kind == Flow_Neighbours::element) {
        // The bound is the number of referents, as in successor_of, so both forms give up on a
        // ring in the same way.
        const int bound = ctx_.qx3_project->table(Qx3_Table::referents).ids().used();
        std::uint32_t next = taken.successor;
        for (int step = 0; next != 0; ++step) {
            const Flow_Neighbours at = taken_neighbours(next);
            // An unknown id on the way makes the partial walk worthless, so the whole question is
            // put again by loading. Where all are known, element 10 linked to plain referent 11
            // and then to element 12 gives 12.
            if (at.kind == Flow_Neighbours::unknown) {
                return successor_loaded(component_id);
            }
            if (at.kind != Flow_Neighbours::plain_referent) {
                break;
            }
            if (step > bound) {
                return {true, 0};
            }
            next = at.successor;
        }
        return {true, next};
    }
    return successor_loaded(component_id);
}

Witness_Lookups::Neighbour Witness_Lookups::successor_loaded(std::uint32_t component_id) {
    Qx_Ref<Qx_Component> component = ctx_.qx3_project->load_component(component_id);
    if (!component) {
        return {};
    }
    Qx_Ref<Qx3_Linkable> after = successor_of(*component);
    return {true, after ? after->id() : 0};
}

// A target is turned into the element where parts really arrive: past a fan-in junction to what
// follows it, to the first use of a multi-cycle location, or else the target itself.
Qx_Ref<Qx3_Linkable> Witness_Lookups::referent_target(Qx3_Referent& referent) {
    Qx_Ref<Qx_Component> target =
        ctx_.qx3_project->load_component(referent.referenced_element_id());
    if (!target) {
        return nullptr;
    }
    if (is_fan_in_junction(*target)) {
        Qx_Ref<Qx3_Linkable> next = as_linkable(target.get())->first_successor();
        // This walk steps over both plain referents and fan-in junctions, so its bound is the sum
        // of the two tables; 4 referents and 3 junctions give a bound of 7.
        const int bound = ctx_.qx3_project->table(Qx3_Table::referents).ids().used() +
                          ctx_.qx3_project->table(Qx3_Table::junctions).ids().used();
        for (int step = 0; next && (is_plain_referent(*next) || is_fan_in_junction(*next));
             ++step) {
            if (step > bound) {
                return nullptr;
            }
            next = next->first_successor();
        }
        return next;
    }
    auto* location = widget_as<Sim_Dedicated>(find_sim_record(target->id()));
    if (location != nullptr && location->machine_kind == 1) {
        // All uses of a general location are cycles of one machine, and parts enter only at its
        // first cycle. A referent to the third use is therefore sent to the first; when no first
        // use can be found, there is no target.
        auto group = location_uses(location->object_id);
        const std::uint32_t boundary = find_boundary_use(*group, true);
        if (boundary == 0) {
            return nullptr;
        }
        if (boundary != target->id()) {
            return ctx_.qx3_project->load_linkable(boundary);
        }
    }
    return linkable_or_release(std::move(target));
}

// The id 0 covers both no predecessor and an element that does not load; predecessor_of_id tells
// them apart.
std::uint32_t Witness_Lookups::predecessor_id(std::uint32_t element_id) {
    return predecessor_of_id(element_id).id;
}

std::uint32_t Witness_Lookups::successor_id(std::uint32_t element_id) {
    return successor_of_id(element_id).id;
}

// Finds the record that stands for a branch of a junction. A temporary machine placed before a
// location or queue is preferred to the record itself, and an assembly machine can give way to one
// placed on its branches.
Sim_Widget* Witness_Lookups::resolve_branch_record(std::uint32_t id, std::uint32_t junction_id) {
    Sim_Widget* record = find_sim_record(id);
    if (record == nullptr) {
        Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(junction_id);
        if (!junction) {
            return nullptr;
        }
        auto branches = junction->branch_elements();
        // An id without a record may be a work id rather than an element id, so the branches are
        // searched for the one with that work and its own record is given, which can still be
        // null.
        for (Qx3_Linkable* branch :
             branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
            if (branch->work_id() == id) {
                return find_sim_record(branch->id());
            }
        }
        return nullptr;
    }
    if (is_widget<Sim_Dedicated>(record) || is_widget<Sim_Queue>(record)) {
        const std::uint32_t before = predecessor_id(id);
        if (before == 0) {
            return record;
        }
        Sim_Widget* before_record = find_sim_record(before);
        if (is_widget<Sim_Dummy_Mach>(before_record)) {
            return before_record;
        }
        // Without a junction to compare with, the location or queue itself is the answer. With
        // one, the predecessor's record is taken only if that predecessor is among the junction's
        // branches.
        if (before_record == nullptr || junction_id == 0) {
            return record;
        }
        Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(junction_id);
        auto branches = junction ? junction->branch_elements() : nullptr;
        return branches && branches->find_by_id(before) != nullptr ? before_record : record;
    }
    if (is_assembly_machine(*record)) {
        Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(record->owner_id());
        auto branches = junction ? junction->branch_elements() : nullptr;
        Sim_Widget* result = record;
        // The loop does not stop at the first match: if several branches have a temporary machine
        // directly after a junction, the last one is given, and with none the assembly machine
        // remains.
        for (Qx3_Linkable* branch :
             branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
            Sim_Widget* branch_record = find_sim_record(branch->id());
            if (!is_widget<Sim_Dummy_Mach>(branch_record)) {
                continue;
            }
            Qx_Ref<Qx3_Linkable> before = branch->first_predecessor();
            if (is_element<Qx3_Junction>(before.get())) {
                result = branch_record;
            }
        }
        return result;
    }
    return record;
}

// --- predicates

bool Witness_Lookups::location_has_metrics(const Sim_Dedicated& location) const {
    // Cost and utilization are independent grounds, and either is enough. Each needs both the
    // report switched on and the location asking for it; a cost report alone does nothing for a
    // location whose detail_cost is 0.
    if ((ctx_.report_flags & Sim_Model::cost_report) != 0 && location.detail_cost != 0) {
        return true;
    }
    // One of the four lowest bits is enough: metrics of 0x2 count, 0x10 do not.
    return (ctx_.report_flags & Sim_Model::utilization_report) != 0 &&
           (location.performance_metrics & utilization_measures) != 0;
}

bool Witness_Lookups::reports_metrics() const {
    return (ctx_.report_flags & (Sim_Model::utilization_report | Sim_Model::cost_report |
                                 Sim_Model::capacity_report)) != 0;
}

bool Witness_Lookups::plots_percent_yield() const {
    if (!ctx_.sim_model) {
        return false;
    }
    // Graphs are numbered from 1, and one of the three in this mode is enough. Without a model
    // there are no graphs to ask.
    for (int number = 1; number <= 3; ++number) {
        if (ctx_.sim_model->graph_at(number).mode == percent_yield_mode) {
            return true;
        }
    }
    return false;
}

bool Witness_Lookups::plots_percent_scrap() const {
    if (!ctx_.sim_model) {
        return false;
    }
    for (int number = 1; number <= 3; ++number) {
        if (ctx_.sim_model->graph_at(number).mode == percent_scrap_mode) {
            return true;
        }
    }
    return false;
}

// The record must be a single machine with at least two branches, no fan-out and a routing rule
// other than waiting; a record of another type fails at the cast.
bool Witness_Lookups::is_pulling_junction_machine(const Sim_Widget& record) {
    const auto* machine = widget_as<Sim_Single_Mach>(&record);
    return machine != nullptr && machine->branch_count >= 2 && machine->fan_out == 0 &&
           machine->routing_rule != Sim_Single_Mach::rule_wait;
}

bool Witness_Lookups::is_assembly_machine(const Sim_Widget& record) {
    return is_widget<Sim_Assembly_Mach>(&record);
}

// --- layout

Qx3_Linkable* Witness_Lookups::routed_element_at(int row, int column) const {
    const Qx3_PF_Router& router = ctx_.routed_flow();
    // Out-of-range cells answer null, so callers may probe freely, also with the -1 that
    // last_routed_row and last_routed_column give for an empty layout.
    if (row < 0 || column < 0 || row >= router.row_count() || column >= router.column_count()) {
        return nullptr;
    }
    const Qx3_Routable* item = router.element_at(row, column);
    return item == nullptr ? nullptr : item->component();
}

int Witness_Lookups::last_routed_row() const {
    return ctx_.routed_flow().row_count() - 1;
}

int Witness_Lookups::last_routed_column() const {
    return ctx_.routed_flow().column_count() - 1;
}

Sim_Widget* Witness_Lookups::first_machine_of_flow() const {
    const Qx3_Linkable* start = routed_element_at(0, 0);
    // Only the first two rows of the first column are tried; a flow that has neither cell filled
    // has no first machine.
    if (start == nullptr) {
        start = routed_element_at(1, 0);
    }
    return start == nullptr ? nullptr : find_sim_record(start->id());
}

void Witness_Lookups::write_predecessor_assignment(std::uint32_t machine_id, std::uint32_t value,
                                                   int indentation) {
    const Sim_Variable* array = predecessor_array();
    const int index = poisson_slot(machine_id);
    // A value of 0 writes nothing, nor does a machine without a slot. Slots count from 0 and the
    // array from 1, so slot 2 with value 4 writes element 3 = 4.
    if (array == nullptr || index < 0 || value == 0) {
        return;
    }
    out() << Qx_Output::blank_string(indentation) << array->alias() << '(' << (index + 1)
          << ") = " << value << end_line();
}

int Witness_Lookups::count_mask_bits(std::uint32_t mask) {
    int count = 0;
    // Only the low 16 bits count, and each round clears the lowest bit still set: 0x1000B is cut
    // to 0xB and gives 3.
    for (std::uint32_t bits = mask & 0xFFFFu; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}

// Turns the slot into the array's index, which counts from 1, and leaves 0 to mean none: slot 0
// gives 1, an unknown id or id 0 gives 0.
int Witness_Lookups::machine_index(std::uint32_t id) const {
    const int slot = id == 0 ? -1 : poisson_slot(id);
    return slot < 0 ? 0 : slot + 1;
}

// The list is asked for once or twice an element, so that a search of it would grow with the
// square of the flow: its slots are indexed by id once it is made (it only grows).
int Witness_Lookups::poisson_slot(std::uint32_t id) const {
    const Id_Array& ids = ctx_.poisson_ids;
    if (poisson_counted_ != ids.used()) {
        poisson_slots_.clear();
        // Going down lets the lowest slot of a repeated id be written last and so win: for ids 5,
        // 9, 5 the id 5 ends as slot 0. Slots are stored one higher, so a missing id reads 0 and
        // comes out as -1.
        for (int slot = ids.used() - 1; slot >= 0; --slot) {
            poisson_slots_.set(ids[slot], slot + 1);
        }
        poisson_counted_ = ids.used();
    }
    return poisson_slots_.get(id) - 1;
}

const std::vector<Sim_Entity*>& Witness_Lookups::entities_at(std::uint32_t element_id) const {
    // A change counter is compared here instead of the list's size, so code that alters the
    // entities or their element ids must raise entity_changes for the new state to be seen.
    if (!entity_index_made_ || indexed_entity_changes_ != ctx_.entity_changes) {
        entities_by_element_.clear();
        for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
            entities_by_element_[part->element_id].push_back(part);
        }
        entity_index_made_ = true;
        indexed_entity_changes_ = ctx_.entity_changes;
    }
    // An element without parts gets this shared empty vector, so the reference is always valid.
    // One to a filled vector lasts only until the index is made again.
    static const std::vector<Sim_Entity*> none;
    const auto found = entities_by_element_.find(element_id);
    return found == entities_by_element_.end() ? none : found->second;
}

bool Witness_Lookups::has_referent_machines() const {
    // The answer is kept while the number of machines is the same, so a machine's is_referent has
    // to be set before this is first asked with that machine in the list.
    if (referents_counted_ != ctx_.machines.count()) {
        referent_machines_ = ctx_.machines.find_first_if([](const Sim_Machine* m) {
            return m->is_referent != 0;
        }) != nullptr;
        referents_counted_ = ctx_.machines.count();
    }
    return referent_machines_;
}
