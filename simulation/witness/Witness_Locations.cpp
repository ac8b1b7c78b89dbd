// The machines that locations become: one per location object. A location whose uses follow
// one another in the flow is one General(Multi-Cycle) machine with a cycle per use; any other
// is a Single or Batch machine, which for two or more uses (a poisson machine) learns from the
// part where it came from and sends it on to the successor of that use.
#include "simulation/witness/Witness_Locations.h"

#include "model/Qx_Id_Map.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Buffers.h"
#include "simulation/witness/Witness_Chains.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Cost.h"
#include "simulation/witness/Witness_Dispatch.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Poisson.h"
#include "simulation/witness/Witness_Rules.h"
#include "simulation/witness/Witness_Series.h"

#include <algorithm>
#include <string>

namespace {

namespace text_id {
constexpr unsigned locations_heading = 28824;
constexpr unsigned batch_min = 28028;
constexpr unsigned batch_max = 28029;
constexpr unsigned cycle_detail = 28030;
constexpr unsigned cycle_number = 28031;
constexpr unsigned finish_quantity = 28032;
constexpr unsigned cycle_description = 28033;
constexpr unsigned poisson_comment = 28872;
} // namespace text_id

// The kinds are compared with machine_kind; a value other than these two is written as a Single
// machine. Witness_Lookups tests for the general kind with a plain 1, so the two places must stay
// in step.
constexpr std::int32_t general_kind = 1;
constexpr std::int32_t batch_kind = 2;
constexpr int default_cycle_time = 8;

const char* location_detail_type_word(const Sim_Dedicated& location) {
    switch (location.machine_kind) {
    case general_kind:
        return "General(Multi-Cycle)";
    case batch_kind:
        return "Batch";
    default:
        return "Single";
    }
}

} // namespace

// Locations hold one record per use, so the set of object ids keeps an object with three uses from
// being written three times. The heading value goes through both loops, the second carrying on
// from what the first left.
void Witness_Locations::write_location_details() {
    Qx_Id_Set written;
    int heading = 1;
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (written.contains(l->object_id)) {
            continue;
        }
        // The group is a list of its own that points at records still held by ctx_.locations; it
        // may come back empty, and then the object is neither written nor marked as written.
        auto group = lookups_.location_uses(l->object_id);
        if (group && group->count() > 0) {
            heading = write_comment(text_id::locations_heading, 0, heading, 1);
            write_location_machine(*group);
            written.insert(l->object_id);
        }
    }
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.other_locations);
         Sim_Dedicated* l = it.next_item();) {
        auto group = lookups_.remaining_location_uses(l->object_id);
        if (group && group->count() > 0) {
            heading = write_comment(text_id::locations_heading, 0, heading, 1);
            write_location_machine(*group);
        }
    }
    // The list is emptied only after the loop, because remaining_location_uses searches it again
    // for each record.
    ctx_.other_locations.clear();
}

// The first record of the group speaks for the whole machine: its name, quantity, kind and notes
// are the ones written. For a general machine that is the first use of the chain, as the lookups
// have put the group in flow order.
void Witness_Locations::write_location_machine(const W_TList<Sim_Dedicated>& group) {
    Sim_Dedicated* first = group.item_at(0);
    if (first == nullptr) {
        return;
    }
    write_line(2, first->alias());
    write_line(2, "Name of Machine:", first->alias(), ";");
    out() << indent(2) << "Quantity:" << first->quantity << ';' << end_line();
    write_line(2, "Type:", location_detail_type_word(*first), ";");
    if (first->machine_kind == general_kind) {
        write_multi_cycle_detail(group);
    } else {
        write_single_location_detail(group);
    }
    series_.write_element_notes(*first);
    write_line(2, "END ", first->alias());
    write_empty_line_here();
    // One fixed time no longer serves when there are several uses or several entity types, so a
    // function follows the machine. It is written after the END line, outside the machine's own
    // detail.
    if (group.count() > 1 || ctx_.entity_type_count > 1) {
        chains_.write_cycle_time_function(group);
    }
}

// The value of a use's Cycle Time line: its cycle-time function, else the cycle time the only
// entity type has there, else 8.
void Witness_Locations::write_location_cycle_time(const Sim_Dedicated& location) {
    if (const Sim_Function* function = lookups_.find_function(location.owner_id())) {
        out() << function->alias() << "();" << end_line();
        return;
    }
    // The count is tested before entity_object_ids[0] is read, so a flow without entity types
    // falls through to the default time.
    const Sim_Entity* part =
        ctx_.entity_type_count > 0
            ? chains_.entity_record_at_location(location, ctx_.entity_object_ids[0])
            : nullptr;
    if (part != nullptr) {
        out() << statement_text(part->cycle_time) << ';' << end_line();
    } else {
        out() << default_cycle_time << ';' << end_line();
    }
}

// The labour rule the only entity type has at the use, "None" without one.
std::string Witness_Locations::location_labor_rule(const Sim_Dedicated& location) const {
    const Sim_Entity* part =
        ctx_.entity_type_count > 0
            ? chains_.entity_record_at_location(location, ctx_.entity_object_ids[0])
            : nullptr;
    if (part == nullptr || part->labor_rule.empty()) {
        return "None";
    }
    return statement_text(part->labor_rule);
}

// --- General(Multi-Cycle)

std::int32_t Witness_Locations::largest_batch_size(const W_TList<Sim_Dedicated>& group) {
    // Starting from 1 means the answer is never below 1: batch sizes 0, 3 and 2 give 3, while a
    // group holding only zeros gives 1.
    std::int32_t largest = 1;
    for (W_TList_Iterator<Sim_Dedicated> it(group); const Sim_Dedicated* l = it.next_item();) {
        largest = std::max(largest, l->batch_size);
    }
    return largest;
}

// Each use becomes one cycle and shares the largest batch size as its quantity. With batch sizes
// 1, 4 and 2 the quantity is 4: cycle 1 has input quantity 4, cycles 2 and 3 have 0, and all three
// finish 4.
void Witness_Locations::write_multi_cycle_detail(const W_TList<Sim_Dedicated>& group) {
    const std::int32_t quantity = largest_batch_size(group);
    write_line(2, load_res_string(text_id::cycle_detail));
    int i = -1;
    for (Sim_Dedicated* entry : w_items(group)) {
        Sim_Dedicated& use = *entry;
        ++i;
        out() << indent(2) << load_res_string(text_id::cycle_number) << (i + 1) << ';'
              << end_line();
        out() << indent(2) << "*Cycle Time:";
        write_location_cycle_time(use);
        // Only the first cycle takes parts in; a later one works on what the machine already
        // holds, hence its zero.
        out() << indent(2) << "*Input Quantity:" << (i == 0 ? quantity : 0) << ';' << end_line();
        out() << indent(2) << load_res_string(text_id::finish_quantity) << quantity << ';'
              << end_line();
        out() << indent(2) << load_res_string(text_id::cycle_description) << (i + 1) << end_line();
        write_cycle_start_actions(use, i);
        write_cycle_labor(use);
        out() << indent(2) << "Input Rule:";
        rules_.write_pull_rule(use.element_id, 0);
        out() << ';' << end_line();
    }
    write_line(2, "END ", load_res_string(text_id::cycle_detail));
    out() << indent(2) << "Output Rule:";
    // The parts leave from the use whose successor lies outside the group, so the single output
    // rule is taken from that use rather than from one per cycle.
    rules_.write_push_rule(lookups_.find_boundary_use(group, false));
    out() << ';' << end_line();
}

// The start actions store the running cycle's number, counted from 1, in this machine's element of
// the array: the use at index 2 stores 3.
void Witness_Locations::write_cycle_start_actions(Sim_Dedicated& use, int index) {
    write_line(2, "Actions,Start");
    write_line(2, "Add");
    if (const Sim_Variable* array = lookups_.predecessor_array()) {
        out() << indent(4) << array->alias() << '(' << lookups_.machine_index(use.object_id)
              << ") = " << (index + 1) << end_line();
    }
    // The cost writer takes a list, so the use is wrapped in one. The list is made with false
    // because the record belongs to the context and must outlive it.
    W_TList<Sim_Dedicated> alone(false);
    alone.append(&use);
    cost_.write_cost_rate_start(alone);
    write_line(2, "END Actions");
    actions_.write_element_actions(use);
}

// The match is on the use's element id, not on the object id, so a resource at another use of the
// same location does not count here.
bool Witness_Locations::location_has_resource(const Sim_Dedicated& location) const {
    return ctx_.resources.find_first_if([&location](const Sim_Shared* resource) {
        return resource->element_id == location.element_id;
    }) != nullptr;
}

void Witness_Locations::write_cycle_labor(const Sim_Dedicated& use) {
    write_line(2, "Labor:");
    out() << indent(4) << "Cycle:" << indent(1);
    // Branches by entity type are needed only if this use has a resource and there are types to
    // tell apart. Otherwise one rule is enough, and no ENDIF is written.
    if (location_has_resource(use) && ctx_.entity_type_count > 1) {
        // The array is passed on only when the location has a slot in it; a location without one
        // gets null.
        const Sim_Variable* array =
            lookups_.poisson_slot(use.object_id) >= 0 ? lookups_.predecessor_array() : nullptr;
        chains_.write_location_type_branches(use, 0, 1, array, 0);
        write_line(4, "ENDIF;");
    } else {
        out() << location_labor_rule(use) << ';' << end_line();
    }
    write_line(2, "END");
}

// --- Single and Batch

void Witness_Locations::write_single_location_detail(const W_TList<Sim_Dedicated>& group) {
    // The dereference relies on write_location_machine having returned already for a group with no
    // first record.
    Sim_Dedicated& first = *group.item_at(0);
    const bool shared = group.count() >= 2;
    // Minimum and maximum are both the first use's batch size, so the batch is fixed: a size of 5
    // gives 5 and 5.
    if (first.machine_kind == batch_kind) {
        out() << indent(2) << load_res_string(text_id::batch_min) << first.batch_size << ';'
              << end_line();
        out() << indent(2) << load_res_string(text_id::batch_max) << first.batch_size << ';'
              << end_line();
    }
    // This list owns its records and must last until the start actions are written, which read
    // them side by side with the group. For a single use it stays empty and is not read.
    W_TList<Witness_Poisson> records(true);
    if (shared) {
        actions_.collect_use_predecessors(group, records);
    }
    write_location_labor(group);
    if (first.allow_setup != 0) {
        buffers_.write_setup_detail(first.setup);
    }
    if (first.allow_breakdown != 0) {
        buffers_.write_breakdown_detail(first.breakdown);
    }
    out() << indent(2) << "Cycle Time:";
    write_location_cycle_time(first);
    rules_.write_input_rule(first);
    if (shared) {
        write_poisson_output_rule(group);
    } else {
        rules_.write_output_rule(first);
    }
    write_line(2, "Actions,Start");
    write_line(2, "Add");
    if (shared) {
        write_poisson_start_actions(group, records);
    } else {
        actions_.write_attribute_settings(first.element_id, Sim_Attribute::at_beginning);
    }
    if (lookups_.location_has_metrics(first)) {
        cost_.write_cost_rate_start(group);
    }
    write_line(2, "END Actions");
    actions_.write_element_actions(first);
}

// The count is tested first, so the cost writer is asked only when there are resources at all.
bool Witness_Locations::group_has_resource(const W_TList<Sim_Dedicated>& group) const {
    return ctx_.resources.count() > 0 && cost_.resources_of_locations(group) != nullptr;
}

void Witness_Locations::write_location_labor(const W_TList<Sim_Dedicated>& group) {
    write_line(2, "Labor:");
    out() << indent(4) << "Cycle:" << indent(1);
    // Unlike a cycle of a general machine, a shared location needs the chain even with one entity
    // type, since its labour can differ from use to use.
    if (group_has_resource(group) && (group.count() >= 2 || ctx_.entity_type_count > 1)) {
        chains_.write_shared_location_type_chain(lookups_.predecessor_array(), group, 0);
    } else {
        out() << indent(4) << location_labor_rule(*group.item_at(0)) << ';' << end_line();
    }
    write_line(2, "END");
}

// The push rule is chosen by the number stored for the machine in the array. For three uses and
// slot 2 the tests are IF (2) = 1, ELSEIF (2) = 2 and a bare ELSE. Nothing is written without an
// array or a slot.
void Witness_Locations::write_poisson_output_rule(const W_TList<Sim_Dedicated>& group) {
    const Sim_Dedicated* first = group.item_at(0);
    const Sim_Variable* array = lookups_.predecessor_array();
    const int slot = first == nullptr ? 0 : lookups_.machine_index(first->object_id);
    if (array == nullptr || slot == 0) {
        return;
    }
    write_line(2, "Output Rule:");
    write_comment(text_id::poisson_comment, 4, 1, 0);
    const int count = group.count();
    int i = -1;
    for (const Sim_Dedicated* entry : w_items(group)) {
        const Sim_Dedicated& use = *entry;
        ++i;
        // The last use gets no test, so it also takes values no earlier branch matched. A group of
        // one would give an IF without a condition; the caller therefore comes here only for two
        // uses or more.
        const bool last = i == count - 1;
        out() << indent(4) << (i == 0 ? "IF" : last ? "ELSE" : "ELSEIF");
        if (!last) {
            out() << ' ' << array->alias() << '(' << slot << ") = " << (i + 1);
        }
        out() << end_line();
        out() << indent(6);
        rules_.write_push_rule(use.element_id);
        out() << end_line();
    }
    write_line(4, "ENDIF;");
}

// Tests for parts sent by referent machines come first, then one test per use from its collected
// predecessors. Without an array there is nowhere to store the result, so nothing is written.
void Witness_Locations::write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                                    const W_TList<Witness_Poisson>& records) {
    if (group.count() == 0 || lookups_.predecessor_array() == nullptr) {
        return;
    }
    const int count = group.count();
    int referent_tests = 0;
    const bool referents = lookups_.has_referent_machines();
    int at = -1;
    // Without referent machines the loop runs over an empty range, which spares a dispatch look-up
    // for each use. The index still advances for a use that has no such machines, so it remains
    // the use's place in the group.
    for (const Sim_Dedicated* entry : referents ? w_items(group) : W_TList_Items<Sim_Dedicated>()) {
        ++at;
        auto machines = dispatch_.referent_machines_for_use(entry->element_id);
        if (machines && machines->count() > 0) {
            write_comment(text_id::poisson_comment, 4, 1, 0);
            dispatch_.write_referent_predecessor_tests(*machines, *entry, at, referent_tests > 0);
            ++referent_tests;
        }
    }
    write_comment(text_id::poisson_comment, 4, 1, 0);
    // records runs beside group, one record a use.
    const W_TNode<Sim_Dedicated>* use = group.head();
    const W_TNode<Witness_Poisson>* record = records.head();
    for (int i = 0; i < count && use != nullptr; ++i, use = use->next) {
        if (record != nullptr && record->item != nullptr) {
            // The last argument counts the tests before this one, referent tests included: after
            // two referent tests the use at index 1 passes 3.
            dispatch_.write_use_predecessor_test(*use->item, *record->item, i, count,
                                                 referent_tests + i);
        }
        // The record moves on even when its item was null and skipped, or later uses would be
        // paired with the wrong predecessors.
        record = record != nullptr ? record->next : nullptr;
    }
}
