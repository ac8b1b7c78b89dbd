// The element lists of the simulation model, and the temporary dummy processes and shared
// buffers the simulator needs where the flow has no element of its own. Most additions go to
// the head of a list, so a list reads in reverse order of addition; the writers follow list
// order.
#include "simulation/witness/Witness_Lists.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Arena.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Virtual_Property.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

#include <string>
#include <unordered_set>

namespace {

// The kind given to the temporary object that add_shared_buffer makes.
constexpr std::int32_t queue_kind = 9;
// This and the next two are values of Sim_Dedicated::machine_kind; arrange_location_group picks
// one for a whole group.
constexpr std::int32_t single_kind = 0;
constexpr std::int32_t general_kind = 1;
constexpr std::int32_t batch_kind = 2;
// Only the process name is cut, before the prefix goes in front of it: 18 characters of prefix and
// up to 50 of name make at most 68.
constexpr std::size_t buffer_process_name_limit = 50;
constexpr const char* shared_buffer_prefix = "Shared_buffer for ";
constexpr const char* default_part_alias = "Def_Part";

namespace text_id {
// String-table ids of the four type words. A property's type is compared with the start of its
// text, ignoring case, so a type may carry more text after the word.
constexpr unsigned integer_type = 26031;
constexpr unsigned real_type = 26032;
constexpr unsigned string_type = 26033;
constexpr unsigned boolean_type = 26034;
} // namespace text_id

// Puts the item at the head of the list and hands over its ownership. The pointer is released only
// when the count shows that the insertion took place; otherwise item still owns the record and
// frees it on return.
template <class T> void push_front(W_TList<T>& list, std::unique_ptr<T> item) {
    const int before = list.count();
    list.insert_at(item.get(), 0);
    if (list.count() != before) {
        (void)item.release();
    }
}

// The item as a T, owned, when it is one; else null, and item keeps it.
template <class T> std::unique_ptr<T> take_as(std::unique_ptr<Sim_Object>& item) {
    // The record has one owner on either way out: a match is released from item and wrapped in the
    // result, while a mismatch leaves item untouched, so a caller can try the next type on it.
    auto* typed = widget_as<T>(item.get());
    if (typed != nullptr) {
        (void)item.release();
    }
    return std::unique_ptr<T>(typed);
}

bool begins_with_no_case(const std::string& text, const char* prefix) {
    const std::size_t n = std::char_traits<char>::length(prefix);
    return ascii::starts_with(text, std::string_view(prefix, n));
}

// Graph modes and the report bit that must be on for each to stay.
constexpr std::int32_t first_cost_mode = 1;
constexpr std::int32_t last_cost_mode = 2;
constexpr std::int32_t first_capacity_mode = 3;
constexpr std::int32_t last_capacity_mode = 6;
constexpr std::int32_t first_utilization_mode = 7;
constexpr std::int32_t last_utilization_mode = 10;

// Both ends belong to the range: with 3 and 6, the modes 3, 4, 5 and 6 are in, and 2 and 7 are
// out.
bool mode_in(std::int32_t mode, std::int32_t first, std::int32_t last) {
    return mode >= first && mode <= last;
}

// Copies the attributes instead of moving them, because the entity keeps its own and goes on to
// another list.
void keep_attributes(const Sim_Entity& entity, W_TList<Sim_Attribute>& kept) {
    for (W_TList_Iterator<Sim_Attribute> it(entity.attributes);
         const Sim_Attribute* attribute = it.next_item();) {
        append_owned(kept, std::make_unique<Sim_Attribute>(*attribute));
    }
}

// Empties source from its head and appends to target, so the order is kept. A record that is not a
// T stays with item and is freed there, which means source is empty afterwards in either case.
template <class T> void move_all(W_TList<T>& target, W_TList<Sim_Object>& source) {
    while (source.count() > 0) {
        std::unique_ptr<Sim_Object> item(source.remove_at(0));
        if (auto* typed = widget_as<T>(item.get())) {
            (void)item.release();
            append_owned(target, std::unique_ptr<T>(typed));
        }
    }
}

} // namespace

// --- objects of the flow's process uses

void Witness_Lists::build_object_lists() {
    auto uses = ctx_.flow->uob_uses();
    if (uses) {
        for (W_TList_Iterator<Qx_Component> it(uses->nodes());
             Qx_Component* use = it.next_item();) {
            if (auto* process_use = element_as<Qx3_Uob_Use>(use)) {
                add_use_objects(*process_use);
            }
        }
    }
    // The rest is for a flow whose uses hold no entity: one active default part is made for it,
    // arriving at the flow's first machine, or with arrival id 0 when there is no machine.
    if (ctx_.entities.count() > 0) {
        return;
    }
    auto part = std::make_unique<Sim_Entity>(ctx_.qx3_project);
    part->set_alias(default_part_alias);
    part->mode = Sim_Entity::active;
    const Sim_Widget* first = lookups_.first_machine_of_flow();
    part->arrival_point_id = first == nullptr ? 0 : first->owner_id();
    push_front(ctx_.entities, std::move(part));
    ctx_.entities_changed();
}

// Sorts the records of one process use into the context's lists. A use gets one place, the first
// location or queue among its records; further ones stay in item and are freed. Entities and
// resources are no place, so a use that holds nothing else is still given a default machine.
void Witness_Lists::add_use_objects(Qx3_Uob_Use& use) {
    auto objects = read_element_sim_objects(use, &ctx_.object_records);
    bool has_place = false;
    bool has_resource = false;
    while (objects && objects->count() > 0) {
        std::unique_ptr<Sim_Object> item(objects->remove_at(0));
        if (!item) {
            continue;
        }
        // Asked before the dispatch, because an action may take the record and leave item null.
        has_resource = has_resource || is_widget<Sim_Shared>(item.get());
        // Each action takes the record from item; nothing touches it after its action.
        on_widget_kind(
            *item, [&](Sim_Entity&) { add_entity(take_as<Sim_Entity>(item)); },
            [&](Sim_Shared&) { push_front(ctx_.resources, take_as<Sim_Shared>(item)); },
            [&](Sim_Dedicated&) {
                if (!has_place) {
                    push_front(ctx_.locations, take_as<Sim_Dedicated>(item));
                    has_place = true;
                }
            },
            [&](Sim_Queue&) {
                if (!has_place) {
                    push_front(ctx_.queues, take_as<Sim_Queue>(item));
                    has_place = true;
                }
            });
    }
    // Both outcomes are stored, so a use that has been through here has an entry even when it
    // holds no resource.
    ctx_.use_has_resource.set(use.id(), has_resource ? Witness_Context::resource_present
                                                     : Witness_Context::resource_absent);
    if (!has_place) {
        push_front(ctx_.machines,
                   std::unique_ptr<Sim_Machine>(std::make_unique<Sim_Default_Mach>(use)));
    }
}

// Puts the entity at the head after comparing it with the first listed one of the same alias. On a
// match the new entity gets group number 1. The listed one is replaced when it belongs to no
// element (element_id 0), and otherwise stays in the list beside the new one.
void Witness_Lists::add_entity(std::unique_ptr<Sim_Entity> entity) {
    int i = 0;
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* other = it.next_item(); ++i) {
        if (other->alias() != entity->alias()) {
            continue;
        }
        entity->group_number = 1;
        if (other->element_id == 0) {
            // i runs along with the iterator and so names the position of other. The walk has to
            // end right after this removal, since the iterator has just passed the item that is
            // now deleted.
            delete ctx_.entities.remove_at(i);
        }
        break;
    }
    push_front(ctx_.entities, std::move(entity));
    ctx_.entities_changed();
}

// --- machines

void Witness_Lists::build_machine_list() {
    // The goto machines go in first. Each junction machine is pushed to the head after them, so
    // the junction machines come before them in the finished list.
    add_referent_machines();
    auto junctions = ctx_.flow->junctions();
    if (!junctions) {
        return;
    }
    Qx_List_Iterator it(*junctions);
    while (Qx_Component* component = it.next_item()) {
        auto* junction = element_as<Qx3_Junction>(component);
        std::unique_ptr<Sim_Machine> machine =
            junction != nullptr ? read_junction_sim_machine(*junction) : nullptr;
        if (!machine) {
            continue;
        }
        // Reaches the record after the move below has emptied machine.
        Sim_Machine& listed = *machine;
        push_front(ctx_.machines, std::move(machine));
        auto* single = widget_as<Sim_Single_Mach>(&listed);
        // Default, dummy and referent machines take no rule number, even when their routing rule
        // is one of the two tested below.
        const bool plain = single != nullptr && !is_widget<Sim_Default_Mach>(&listed) &&
                           !is_widget<Sim_Dummy_Mach>(&listed) && listed.is_referent == 0;
        if (plain && (single->routing_rule == Sim_Single_Mach::rule_probabilities ||
                      single->routing_rule == Sim_Single_Mach::rule_general)) {
            // The counter is raised before it is used: with a count of 0 the first such machine
            // gets 1, and the count stays equal to the highest number given out.
            single->rule_number = ++ctx_.rand_var_count;
        } else if (Witness_Lookups::is_assembly_machine(listed)) {
            insert_assembly_dummies(listed);
        }
    }
}

// Makes one single machine for each goto referent whose target can be loaded, and skips the
// others. The alias joins "Goto" and the target's name, so a target named Paint gives GotoPaint.
void Witness_Lists::add_referent_machines() {
    auto referents = ctx_.flow->referents();
    for (Qx3_Referent* entry : list_entries(*referents)) {
        Qx3_Referent& referent = *entry;
        if (referent.referent_type() != Qx3_Referent::goto_type) {
            continue;
        }
        Qx_Ref<Qx3_Linkable> target =
            ctx_.qx3_project->load_linkable(referent.referenced_element_id());
        if (!target) {
            continue;
        }
        auto machine = std::make_unique<Sim_Single_Mach>(referent);
        machine->set_alias("Goto" + target->name_text());
        push_front(ctx_.machines, std::unique_ptr<Sim_Machine>(std::move(machine)));
    }
}

// Places a dummy process between the assembly machine's junction and each fan-out junction among
// its branches: F -> J becomes F -> DM1 -> J. Each dummy is listed as a machine with batch size 1.
// The flow is routed again once, after the last dummy, and not at all when none was made.
void Witness_Lists::insert_assembly_dummies(Sim_Machine& machine) {
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    auto branches = junction ? junction->branch_elements() : nullptr;
    bool changed = false;
    for (Qx3_Linkable* entry :
         branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
        auto* branch = element_as<Qx3_Junction>(entry);
        if (branch == nullptr || branch->fan() != Qx3_Junction::fan_out) {
            continue;
        }
        Qx_Ref<Qx3_Uob_Use> dummy = make_dummy_use();
        if (!dummy) {
            continue;
        }
        Qx_Ref<Qx3_Link> link = branch->find_link_to(*junction);
        if (link) {
            splice_dummy(*dummy, *link);
        }
        list_dummy_machine(*dummy, 1);
        changed = true;
    }
    if (changed) {
        ctx_.route_flow();
    }
}

// Makes a process named "DM" and a running number, and one use of it in the flow; answers null
// when either cannot be made. The process id is recorded before the use is created, so
// remove_temporary_components still finds the process when the use fails or a caller returns
// without placing it.
Qx_Ref<Qx3_Uob_Use> Witness_Lists::make_dummy_use() {
    const std::string name = "DM" + std::to_string(ctx_.next_number++);
    Qx_Ref<Qx3_UOB> process = ctx_.qx3_project->create_uob(name.c_str());
    if (!process) {
        return nullptr;
    }
    (void)ctx_.temp_process_ids.add(process->id());
    ctx_.temp_processes.push_back(process);
    return ctx_.qx3_project->create_uob_use(*process, *ctx_.flow, true);
}

// A new dummy has no links, so joining it into a link can close no cycle: it is joined directly
// instead of through the editing rules, whose cycle check walks the whole flow at every dummy.
// The neighbours taken of the flow follow: the link's two ends are taken again, the dummy's noted;
// after the editing rules, which may change more, they are dropped.
bool Witness_Lists::splice_dummy(Qx3_Uob_Use& dummy, Qx3_Link& link) {
    if (link.diagram_id() != ctx_.flow->id() || dummy.diagram_id() != ctx_.flow->id() ||
        dummy.incoming_link_ids().used() > 0 || dummy.outgoing_link_ids().used() > 0) {
        const bool inserted = insert_into_link(dummy, link);
        lookups_.drop_flow_neighbours();
        return inserted;
    }
    // The old end has to be read before set_destination overwrites it. For a link A -> B and a
    // dummy D, the existing link becomes A -> D and a new link D -> B is made.
    Qx_Ref<Qx3_Linkable> old_end = link.destination();
    if (!old_end) {
        return false;
    }
    link.set_destination(dummy);
    const bool linked =
        ctx_.qx3_project->create_pf_link(*ctx_.flow, dummy, *old_end).get() != nullptr;
    lookups_.retake_neighbours({link.origin_id(), old_end->id()});
    // The dummy's links are known without reading them: the link now ends at it, and the one
    // made leaves it for the old end.
    lookups_.note_use_neighbours(dummy.id(), link.origin_id(), linked ? old_end->id() : 0);
    return linked;
}

// The batch size is the caller's choice: 1 for the dummies at assembly junctions, and the
// location's own size for a dummy next to a location.
void Witness_Lists::list_dummy_machine(Qx3_Uob_Use& use, std::int32_t batch_size) {
    auto machine = std::make_unique<Sim_Dummy_Mach>(use);
    machine->batch_size = batch_size;
    push_front(ctx_.machines, std::unique_ptr<Sim_Machine>(std::move(machine)));
}

// --- location groups

// The location list does not change here: the dummies go to the machines. The groups ask
// for their uses' neighbours, taken here once for them and the sections after. Each group is
// a list on nodes of one arena, emptied before the next group; the list goes before the
// arena.
void Witness_Lists::place_location_dummies() {
    lookups_.take_flow_neighbours();
    Qx_Id_Set seen;
    Qx_Arena nodes;
    W_TList<Sim_Dedicated> group(false);
    group.use_arena(&nodes); // the list is empty: it takes the arena
    int changed = 0;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        // Uses of one location share its object id. The first one met handles the whole group, and
        // the later ones are skipped here.
        if (seen.met_before(l->object_id)) {
            continue;
        }
        group.clear();
        lookups_.location_uses(l->object_id, group);
        if (arrange_location_group(group)) {
            ++changed;
        }
    }
    if (changed > 0) {
        ctx_.route_flow();
    }
}

// Settles the machine kind of all uses of one location and sets dummies and a shared buffer around
// them. The kind starts from the first use: batch size 0 or 1 gives single, 2 or more gives batch.
// Several uses that form one chain become general and get no dummies; several that do not form a
// chain keep the first kind and may get some. The answer asks the caller to route the flow again;
// a shared buffer does not set it, because add_shared_buffer routes by itself.
bool Witness_Lists::arrange_location_group(W_TList<Sim_Dedicated>& group) {
    Sim_Dedicated* first = group.item_at(0);
    if (first == nullptr) {
        return false;
    }
    std::int32_t kind = first->batch_size < 2 ? single_kind : batch_kind;
    bool changed = false;
    if (group.count() > 1 && is_location_chain(group)) {
        lookups_.order_location_chain(group);
        kind = general_kind;
        // Ordering the chain may have put another use at its head, and the shared buffer goes in
        // front of the head.
        first = group.item_at(0);
    } else if (group.count() > 1) {
        // The predecessors are judged for the group as a whole: one conflict puts a dummy before
        // every use, not just before those that clash.
        if (predecessors_need_dummies(group)) {
            for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
                insert_dummy_before(*l);
            }
            changed = true;
        }
        for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
            // Successors are judged use by use, so here a dummy goes only after the uses that need
            // one.
            if (successor_needs_dummy(*l)) {
                insert_dummy_after(*l);
                changed = true;
            }
        }
    }
    if (first != nullptr && first->buffer_kind == Sim_Dedicated::shared_buffer) {
        add_shared_buffer(*first);
    }
    for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
        l->machine_kind = kind;
    }
    return changed;
}

// Tells whether an element is one of the group's uses. Id 0, no element, matches nothing, so a use
// at the edge of the flow counts as having its neighbour outside the group.
bool Witness_Lists::group_has_element(std::uint32_t element_id,
                                      const W_TList<Sim_Dedicated>& group) {
    for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
        if (element_id != 0 && l->element_id == element_id) {
            return true;
        }
    }
    return false;
}

// Counts the sides of the uses whose neighbour lies outside the group; one unbroken chain has
// exactly two. For A -> B -> C these are the side before A and the side after C. Two uses that are
// apart have four, and the count stops at the third. A closed ring has none and is no chain
// either.
bool Witness_Lists::is_location_chain(const W_TList<Sim_Dedicated>& group) {
    int open_ends = 0;
    for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
        if (!group_has_element(first_predecessor_id(l->element_id), group)) {
            ++open_ends;
        }
        if (!group_has_element(next_machine_element_id(l->element_id), group)) {
            ++open_ends;
        }
        if (open_ends > 2) {
            return false;
        }
    }
    return open_ends == 2;
}

// Answers true as soon as one of three things is found: a predecessor that is a queue, one
// predecessor shared by two uses, or two predecessors that are uses of the same location. If uses
// L1 and L2 both follow P, the id of P is stored for L1 and found again for L2. A predecessor
// without a simulation record is passed over. Element ids and location object ids are kept in the
// same array.
bool Witness_Lists::predecessors_need_dummies(const W_TList<Sim_Dedicated>& group) {
    Id_Array seen(10, 10, 0);
    for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
        const std::uint32_t before = first_predecessor_id(l->element_id);
        const Sim_Widget* record = lookups_.find_sim_record(before);
        if (record == nullptr) {
            continue;
        }
        if (is_widget<Sim_Queue>(record) || seen.index_of(before, true) >= 0) {
            return true;
        }
        (void)seen.add(before);
        if (const auto* location = widget_as<Sim_Dedicated>(record)) {
            if (seen.index_of(location->object_id, true) >= 0) {
                return true;
            }
            (void)seen.add(location->object_id);
        }
    }
    return false;
}

// A dummy is wanted only in front of a pulling junction machine or an assembly machine; a next
// element without a simulation record needs none.
bool Witness_Lists::successor_needs_dummy(const Sim_Dedicated& location) {
    const Sim_Widget* next = lookups_.find_sim_record(next_machine_element_id(location.element_id));
    return next != nullptr && (Witness_Lookups::is_pulling_junction_machine(*next) ||
                               Witness_Lookups::is_assembly_machine(*next));
}

// Places a dummy between the location's use and its first predecessor: P -> L becomes P -> DM1 ->
// L. Without a predecessor it returns with nothing linked or listed; the process already made is
// on the removal list and goes with the other temporary ones.
void Witness_Lists::insert_dummy_before(const Sim_Dedicated& location) {
    Qx_Ref<Qx3_Uob_Use> dummy = make_dummy_use();
    if (!dummy) {
        return;
    }
    Qx_Ref<Qx3_Linkable> use = ctx_.qx3_project->load_linkable(location.element_id);
    auto before = use ? use->first_predecessor() : Qx_Ref<Qx3_Linkable>();
    if (!before) {
        return;
    }
    Qx_Ref<Qx3_Link> link = before->find_link_to(*use);
    if (link) {
        splice_dummy(*dummy, *link);
    }
    list_dummy_machine(*dummy, location.batch_size);
}

// The counterpart of insert_dummy_before on the outgoing side: L -> J becomes L -> DM1 -> J. The
// id of J comes from lookups_, not from the use itself, so it depends on splice_dummy keeping the
// neighbours up to date while dummies go in.
void Witness_Lists::insert_dummy_after(const Sim_Dedicated& location) {
    Qx_Ref<Qx3_Uob_Use> dummy = make_dummy_use();
    if (!dummy) {
        return;
    }
    Qx_Ref<Qx3_Linkable> use = ctx_.qx3_project->load_linkable(location.element_id);
    Qx_Ref<Qx3_Linkable> junction =
        ctx_.qx3_project->load_linkable(next_machine_element_id(location.element_id));
    if (!use || !junction) {
        return;
    }
    Qx_Ref<Qx3_Link> link = use->find_link_to(*junction);
    if (link) {
        splice_dummy(*dummy, *link);
    }
    list_dummy_machine(*dummy, location.batch_size);
}

// Sets a temporary queue in front of a location that has a shared buffer. A dummy use stands in
// the flow before the location, and a new object with a queue record is tied to that dummy. The
// dummy is not listed as a machine, since the queue is its record. When dummies were set before
// the uses, the first predecessor is already such a dummy, and the buffer goes between it and the
// location.
void Witness_Lists::add_shared_buffer(const Sim_Dedicated& location) {
    Qx_Ref<Qx3_Uob_Use> dummy = make_dummy_use();
    Qx_Ref<Qx3_Uob_Use> use = ctx_.qx3_project->load_uob_use(location.element_id);
    if (!dummy || !use) {
        return;
    }
    dummy->set_work_id(use->work_id());
    Qx_Ref<Qx3_Linkable> before = use->first_predecessor();
    if (before) {
        Qx_Ref<Qx3_Link> link = before->find_link_to(*use);
        if (link) {
            splice_dummy(*dummy, *link);
        }
    } else {
        // Nothing leads into the use, so there is no link to split: the dummy is linked straight
        // to it, and the neighbours of both are taken again because splice_dummy did not run.
        dummy->link_to(*use, *ctx_.flow);
        lookups_.retake_neighbours({dummy->id(), use->id()});
    }
    std::string name = use->uob_name().substr(0, buffer_process_name_limit);
    name.insert(0, shared_buffer_prefix);
    Qx_Ref<Qx3_Object> object = ctx_.qx3_project->create_object(name.c_str());
    if (object) {
        object->set_kind(queue_kind);
        (void)ctx_.temp_object_ids.add(object->id());
        auto buffer = std::make_unique<Sim_Queue>();
        buffer->object_id = object->id();
        buffer->set_owner_id(object->id());
        buffer->set_alias("SB_" + location.alias());
        // Ties the queue to the dummy and not to the location's use, so that looking up the
        // dummy's element id can lead to this record.
        buffer->element_id = dummy->id();
        buffer->capacity = location.capacity;
        buffer->quantity = 1;
        buffer->min_delay_time = "0";
        // Has to come before push_front, which takes the record and leaves buffer empty.
        buffer->write_to_project(*ctx_.qx3_project);
        push_front(ctx_.queues, std::move(buffer));
    }
    // Runs even when the object could not be made, because the dummy may already have changed the
    // links.
    ctx_.route_flow();
}

// --- project-level records, output parts, part types, property attributes

// The project's locations and queues that no element of the flow uses under their name, from
// one read of the project's simulation objects (locations and queues are different records):
// the one made for the entities and resources, while it is current.
void Witness_Lists::collect_other_locations_and_queues() {
    // Names are compared exactly as written, and locations and queues apart, so a queue is not
    // held back by a location of the same alias.
    std::unordered_set<std::string> taken_locations;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations);
         const Sim_Dedicated* l = it.next_item();) {
        taken_locations.insert(l->alias());
    }
    std::unordered_set<std::string> taken_queues;
    for (W_TList_Iterator<Sim_Queue> it(ctx_.queues); const Sim_Queue* q = it.next_item();) {
        taken_queues.insert(q->alias());
    }
    // A current kept list is used up here: the loop takes out every record and leaves
    // project_places empty. Otherwise a new list is read, and reread has to live until the loop
    // ends, because all is just a plain pointer to it.
    const bool read_again = !ctx_.kept_objects_current();
    const auto reread =
        read_again ? read_project_sim_objects(*ctx_.qx3_project, &ctx_.object_records) : nullptr;
    W_TList<Sim_Object>* all = read_again ? reread.get() : &ctx_.project_places;
    while (all != nullptr && all->count() > 0) {
        std::unique_ptr<Sim_Object> item(all->remove_at(0));
        // A location or queue whose alias is taken is freed at the end of its branch, and a record
        // of another kind is freed with item.
        if (std::unique_ptr<Sim_Dedicated> location = take_as<Sim_Dedicated>(item)) {
            if (taken_locations.count(location->alias()) == 0) {
                append_owned(ctx_.other_locations, std::move(location));
            }
        } else if (std::unique_ptr<Sim_Queue> queue = take_as<Sim_Queue>(item)) {
            if (taken_queues.count(queue->alias()) == 0) {
                append_owned(ctx_.other_queues, std::move(queue));
            }
        }
    }
}

// Adds the parts that machines put out and that have no entity record yet. An assembly machine
// names one output object, which arrives at the machine's own owner; a production machine has a
// list of pairs, each with its own destination. The record check before each addition keeps an
// object that is already listed from being added again.
void Witness_Lists::add_output_entities() {
    for (W_TList_Iterator<Sim_Machine> m(ctx_.machines); Sim_Machine* machine = m.next_item();) {
        if (const auto* assembly = widget_as<Sim_Assembly_Mach>(machine)) {
            if (assembly->output_entity != 0 &&
                lookups_.find_entity_record(assembly->output_entity) == nullptr) {
                add_output_entity(assembly->owner_id(), assembly->output_entity);
            }
        } else if (const auto* production = widget_as<Sim_Production_Mach>(machine)) {
            for (W_TList_Iterator<Hex_Pair> it(production->output_list);
                 const Hex_Pair* pair = it.next_item();) {
                // The first id of a pair is the destination and the second the object put out; a
                // pair with either one at 0 is skipped.
                if (pair->first_id != 0 && pair->second_id != 0 &&
                    lookups_.find_entity_record(pair->second_id) == nullptr) {
                    add_output_entity(pair->first_id, pair->second_id);
                }
            }
        }
    }
}

// Makes a passive part that arrives at the given destination. It goes to the end of the entity
// list, not to the head, so parts from the flow keep their places before it. An object that cannot
// be loaded adds nothing.
void Witness_Lists::add_output_entity(std::uint32_t destination_id, std::uint32_t object_id) {
    Qx_Ref<Qx3_Object> object = ctx_.qx3_project->load_object(object_id);
    if (!object) {
        return;
    }
    auto part = std::make_unique<Sim_Entity>(ctx_.qx3_project);
    part->object_id = object->id();
    part->set_owner_id(object->id());
    part->set_alias(object->name_text());
    part->arrival_point_id = destination_id;
    part->mode = Sim_Entity::passive;
    append_owned(ctx_.entities, std::move(part));
    ctx_.entities_changed();
}

// Counts the different objects among the entities that belong to an element: object ids 5, 5 and 8
// give a count of 2. The ids themselves stay in entity_object_ids, in list order of their first
// entity.
void Witness_Lists::count_entity_types() {
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        if (part->element_id != 0 && ctx_.entity_object_ids.index_of(part->object_id, true) < 0) {
            (void)ctx_.entity_object_ids.add(part->object_id);
        }
    }
    ctx_.entity_type_count = ctx_.entity_object_ids.used();
}

void Witness_Lists::collect_property_attributes() {
    // Gathers the property uses of every entity that has an object use. take_all moves them into
    // one list, which is filtered next and then turned into attribute variables.
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        if (part->object_use_id == 0) {
            continue;
        }
        Qx_Ref<Qx3_Object_Use> use = ctx_.qx3_project->load_object_use(part->object_use_id);
        auto* mixin = element_as<Qx_Property_Mixin>(use.get());
        if (mixin == nullptr) {
            continue;
        }
        if (auto properties = make_virtual_property_list(mixin->property_uses())) {
            take_all(ctx_.use_properties, *properties);
        }
    }
    // The order matters: the code below reads index 1 as the real type and index 2 as the string
    // type.
    const std::string type_texts[] = {
        res_std_string(text_id::integer_type), res_std_string(text_id::real_type),
        res_std_string(text_id::string_type), res_std_string(text_id::boolean_type)};
    // Drops and deletes each property that has no value or whose type starts with none of the four
    // words. This runs before repeated ids are skipped, so a property left empty in one use but
    // filled in another still gets its attribute.
    ctx_.use_properties.remove_all_if(
        [&type_texts](const Qx_Virtual_Property* p) {
            if (p->value().empty()) {
                return true;
            }
            for (const std::string& type : type_texts) {
                if (begins_with_no_case(p->type(), type.c_str())) {
                    return false;
                }
            }
            return true;
        },
        [](Qx_Virtual_Property* p) { delete p; });
    Id_Array seen(50, 50, 0);
    for (W_TList_Iterator<Qx_Virtual_Property> it(ctx_.use_properties);
         Qx_Virtual_Property* p = it.next_item();) {
        // use_properties may hold the same property for several uses, but its attribute is
        // declared once, from the first entry.
        if (seen.index_of(p->property_id(), true) >= 0) {
            continue;
        }
        (void)seen.add(p->property_id());
        auto attribute = std::make_unique<Sim_Simple_Var>();
        attribute->set_alias(p->name());
        attribute->set_owner_id(p->property_id());
        if (begins_with_no_case(p->type(), type_texts[1].c_str())) {
            attribute->value_type = Sim_Variable::real_value;
        } else if (begins_with_no_case(p->type(), type_texts[2].c_str())) {
            // For WITNESS 6 a text property becomes a name value; for the other version codes it
            // becomes a string value.
            attribute->value_type = ctx_.version_code != witness_version::witness_6
                                        ? Sim_Variable::string_value
                                        : Sim_Variable::name_value;
        } else {
            // Integer and boolean properties both end here, as the filter above has left no
            // further type.
            attribute->value_type = Sim_Variable::integer_value;
        }
        push_front(ctx_.property_attributes, std::move(attribute));
    }
}

// --- element ids

std::uint32_t Witness_Lists::first_predecessor_id(std::uint32_t element_id) {
    return lookups_.predecessor_id(element_id);
}

std::uint32_t Witness_Lists::next_machine_element_id(std::uint32_t element_id) {
    return lookups_.successor_id(element_id);
}

// One read of the project's simulation objects gives both lists (entities and resources are
// different records), each in the read's order; its locations and queues, and the entities'
// attributes, are kept for the later sections that list the project's objects.
void Witness_Lists::load_project_objects() {
    // The kept lists and their flag are reset before the read, so a failed read leaves them empty
    // and marked as not read, not holding the records of an earlier one.
    ctx_.project_places.clear();
    ctx_.project_attributes.clear();
    ctx_.project_objects_read = false;
    const auto all = read_project_sim_objects(*ctx_.qx3_project, &ctx_.object_records);
    if (!all) {
        return;
    }
    W_TList<Sim_Object> parts(true);
    W_TList<Sim_Object> labor(true);
    while (all->count() > 0) {
        std::unique_ptr<Sim_Object> record(all->remove_at(0));
        W_TList<Sim_Object>* kept = nullptr;
        if (record) {
            on_widget_kind(
                *record,
                [&](const Sim_Entity& entity) {
                    keep_attributes(entity, ctx_.project_attributes);
                    kept = &parts;
                },
                [&](Sim_Shared&) { kept = &labor; },
                [&](Sim_Dedicated&) { kept = &ctx_.project_places; },
                [&](Sim_Queue&) { kept = &ctx_.project_places; });
        }
        // A record of a kind not listed above has no target; it stays with record and is freed at
        // the end of this turn.
        if (kept != nullptr) {
            append_owned(*kept, std::move(record));
        }
    }
    // Set only once every record is sorted, since collect_other_locations_and_queues may take
    // project_places in place of a new read.
    ctx_.project_objects_read = true;
    move_all(ctx_.entities, parts);
    ctx_.entities_changed();
    // Runs after the merge, so every entity in the list gets group number 1, including any that
    // stood there before.
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        part->group_number = 1;
    }
    move_all(ctx_.resources, labor);
}

// Loads the flow's simulation settings and switches off the graphs whose report is not asked for.
// With the capacity bit off, a graph in mode 4 is set to mode 0; with it on, the mode stays. Only
// the loaded record changes here. A flow without settings leaves report_flags at 0 and sim_model
// null.
void Witness_Lists::read_model_settings() {
    ctx_.report_flags = 0;
    ctx_.sim_model = read_model_sim_info(*ctx_.flow);
    if (!ctx_.sim_model) {
        return;
    }
    ctx_.report_flags = ctx_.sim_model->report_flags;
    for (int number = 1; number <= 3; ++number) {
        Sim_Graph& graph = ctx_.sim_model->graph_at(number);
        const bool off = ((ctx_.report_flags & Sim_Model::cost_report) == 0 &&
                          mode_in(graph.mode, first_cost_mode, last_cost_mode)) ||
                         ((ctx_.report_flags & Sim_Model::utilization_report) == 0 &&
                          mode_in(graph.mode, first_utilization_mode, last_utilization_mode)) ||
                         ((ctx_.report_flags & Sim_Model::capacity_report) == 0 &&
                          mode_in(graph.mode, first_capacity_mode, last_capacity_mode));
        if (off) {
            graph.mode = 0;
        }
    }
}

// Every temporary process goes with all its uses, whatever number of uses it ended with: a
// use is first taken out of its links so the flow gets back the link it was placed into.
// Deleting the process takes its elaboration, its uses and their elaborations with it. The ids
// go out of the pools, the project's tables and the flow's lists in one pass per list when the
// batch closes; nothing here reads those lists meanwhile.
void Witness_Lists::remove_temporary_components() {
    // The neighbours held for the flow name the dummies that are about to go, so they are dropped
    // before any link changes.
    lookups_.drop_flow_neighbours();
    const Qx_Removal_Batch batch(*ctx_.qx3_project);
    for (int i = 0; i < ctx_.temp_process_ids.used(); ++i) {
        Qx_Ref<Qx3_UOB> process = ctx_.qx3_project->load_uob(ctx_.temp_process_ids[i]);
        if (!process) {
            continue;
        }
        // Unlinking changes the uses' links, not the process's list of its uses.
        const Id_Array& use_ids = process->uob_use_ids();
        for (int u = 0; u < use_ids.used(); ++u) {
            if (Qx_Ref<Qx3_Uob_Use> use = ctx_.qx3_project->load_uob_use(use_ids[u])) {
                unlink_element(*use);
            }
        }
        (void)ctx_.qx3_project->delete_component(process.get()); // best effort: the rest goes on
    }
    // These are the objects made for shared buffers; the dummy uses their queues were tied to went
    // with the processes above.
    for (int i = 0; i < ctx_.temp_object_ids.used(); ++i) {
        Qx_Ref<Qx3_Object> object = ctx_.qx3_project->load_object(ctx_.temp_object_ids[i]);
        if (object) {
            (void)ctx_.qx3_project->delete_component(object.get()); // best effort: the rest goes on
        }
    }
    // Emptied last because the loops above read the ids. After this a second call finds nothing to
    // remove.
    ctx_.temp_processes.clear();
    ctx_.temp_process_ids.clear();
    ctx_.temp_object_ids.clear();
}
