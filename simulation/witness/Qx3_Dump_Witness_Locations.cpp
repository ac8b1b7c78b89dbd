// The machines that locations become: one per location object. A location whose uses follow
// one another in the flow is one General(Multi-Cycle) machine with a cycle per use; any other
// is a Single or Batch machine, which for two or more uses (a poisson machine) learns from the
// part where it came from and sends it on to the successor of that use.
#include "simulation/witness/Qx3_Dump_Witness.h"

#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Variable.h"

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

constexpr std::int32_t general_kind = 1;
constexpr std::int32_t batch_kind = 2;
// Last resort of write_location_cycle_time, used when a use has neither a cycle-time function nor
// a record for the entity type.
constexpr int default_cycle_time = 8;

// Only kinds 1 and 2 have a word of their own; every other value, 0 included, is written as
// "Single". The choice must agree with the tests on machine_kind further down, which pick the
// detail text that has to follow this type.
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

// Uses are gathered by object id, so a location placed at three processes gives one machine. The
// heading flag runs through both loops: write_comment answers 0, so the heading stands once before
// the first machine, and not at all when no group has a use.
void Qx3_Dump_Witness::write_location_details() {
    Id_Array written(locations_.count() + 1, 10, 0);
    int heading = 1;
    for (W_TList_Iterator<Sim_Dedicated> it(locations_); Sim_Dedicated* l = it.next_item();) {
        // An id enters the list only once its machine is written. An object whose group came back
        // empty is therefore asked again at its next record.
        if (written.index_of(l->object_id, true) >= 0) {
            continue;
        }
        auto group = location_uses(l->object_id);
        if (group && group->count() > 0) {
            heading = write_comment(text_id::locations_heading, 0, heading, 1);
            write_location_machine(*group);
            (void)written.add(l->object_id);
        }
    }
    // This loop keeps no id list; remaining_location_uses alone decides what is still to be
    // written for an object.
    for (W_TList_Iterator<Sim_Dedicated> it(other_locations_); Sim_Dedicated* l = it.next_item();) {
        auto group = remaining_location_uses(l->object_id);
        if (group && group->count() > 0) {
            heading = write_comment(text_id::locations_heading, 0, heading, 1);
            write_location_machine(*group);
        }
    }
    other_locations_.clear();
}

// The first use speaks for the whole machine: name, quantity, kind and notes come from it, and
// later uses only add to the detail between Type and END. An empty group writes nothing.
void Qx3_Dump_Witness::write_location_machine(const W_TList<Sim_Dedicated>& group) {
    Sim_Dedicated* first = group.item_at(0);
    if (first == nullptr) {
        return;
    }
    write_line(2, first->alias());
    write_line(2, "Name of Machine:" + first->alias() + ";");
    out() << indent(2) << "Quantity:" << first->quantity << ';' << end_line();
    write_line(2, std::string("Type:") + location_detail_type_word(*first) + ";");
    if (first->machine_kind == general_kind) {
        write_multi_cycle_detail(group);
    } else {
        write_single_location_detail(group);
    }
    write_element_notes(*first);
    write_line(2, "END " + first->alias());
    write_empty_line_here();
    // The function is an element of its own, so it must come after the machine's END line. One use
    // with one entity type needs none, because its time stands directly in the Cycle Time line;
    // two uses, or one use with two types, do.
    if (group.count() > 1 || entity_type_count_ > 1) {
        write_cycle_time_function(group);
    }
}

// The value of a use's Cycle Time line: its cycle-time function, else the cycle time the only
// entity type has there, else 8.
void Qx3_Dump_Witness::write_location_cycle_time(const Sim_Dedicated& location) {
    // The lookup goes by owner_id, so each use of a shared location can have its own function. The
    // call is written with empty brackets and closes the line itself; callers write only the label
    // before it.
    if (const Sim_Function* function = find_function(location.owner_id())) {
        out() << function->alias() << "();" << end_line();
        return;
    }
    // The count is tested before slot 0 is read, as there may be no entity type at all. With
    // several types and no function, the first type's record supplies the time.
    const Sim_Entity* part = entity_type_count_ > 0
                                 ? entity_record_at_location(location, entity_object_ids_[0])
                                 : nullptr;
    if (part != nullptr) {
        out() << statement_text(part->cycle_time) << ';' << end_line();
    } else {
        out() << default_cycle_time << ';' << end_line();
    }
}

// The labour rule the only entity type has at the use, "None" without one.
std::string Qx3_Dump_Witness::location_labor_rule(const Sim_Dedicated& location) const {
    const Sim_Entity* part = entity_type_count_ > 0
                                 ? entity_record_at_location(location, entity_object_ids_[0])
                                 : nullptr;
    // A record with an empty rule counts the same as no record, so the caller always gets a word
    // to put before its semicolon.
    if (part == nullptr || part->labor_rule.empty()) {
        return "None";
    }
    return statement_text(part->labor_rule);
}

// --- General(Multi-Cycle)

std::int32_t Qx3_Dump_Witness::largest_batch_size(const W_TList<Sim_Dedicated>& group) {
    // Starting at 1 keeps the quantity usable when the batch sizes are 0 or the group is empty.
    // Sizes 1, 4 and 2 give 4.
    std::int32_t largest = 1;
    for (W_TList_Iterator<Sim_Dedicated> it(group); const Sim_Dedicated* l = it.next_item();) {
        largest = std::max(largest, l->batch_size);
    }
    return largest;
}

// Cycles are numbered by position in the group, and nothing here sorts it, so the group must
// arrive in the order in which the parts pass the uses.
void Qx3_Dump_Witness::write_multi_cycle_detail(const W_TList<Sim_Dedicated>& group) {
    const std::int32_t quantity = largest_batch_size(group);
    write_line(2, load_res_string(text_id::cycle_detail));
    for (int i = 0; i < group.count(); ++i) {
        Sim_Dedicated& use = *group.item_at(i);
        out() << indent(2) << load_res_string(text_id::cycle_number) << (i + 1) << ';'
              << end_line();
        out() << indent(2) << "*Cycle Time:";
        write_location_cycle_time(use);
        // Parts enter at the first cycle only and stay on the machine for the rest. With batch
        // sizes 2 and 5 the first cycle has input quantity 5 and the second 0, while both finish
        // 5.
        out() << indent(2) << "*Input Quantity:" << (i == 0 ? quantity : 0) << ';' << end_line();
        out() << indent(2) << load_res_string(text_id::finish_quantity) << quantity << ';'
              << end_line();
        out() << indent(2) << load_res_string(text_id::cycle_description) << (i + 1) << end_line();
        write_cycle_start_actions(use, i);
        write_cycle_labor(use);
        out() << indent(2) << "Input Rule:";
        write_pull_rule(use.element_id, 0);
        out() << ';' << end_line();
    }
    write_line(2, std::string("END ") + load_res_string(text_id::cycle_detail));
    out() << indent(2) << "Output Rule:";
    // The cycles each have an input rule, but the machine has a single output rule, written after
    // the cycle detail has ended and taken from the use that find_boundary_use picks.
    write_push_rule(find_boundary_use(group, false));
    out() << ';' << end_line();
}

// Notes in the machine's slot of the predecessor array which cycle is running, counted from 1: the
// use at index 2 stores 3. Without the array that line is left out and the rest of the block is
// still written.
void Qx3_Dump_Witness::write_cycle_start_actions(Sim_Dedicated& use, int index) {
    write_line(2, "Actions,Start");
    write_line(2, "Add");
    if (const Sim_Variable* array = predecessor_array()) {
        out() << indent(4) << array->alias() << '(' << machine_index(use.object_id)
              << ") = " << (index + 1) << end_line();
    }
    // write_cost_rate_start takes a list, so the use is wrapped in one of its own. The record
    // stays in the caller's group and is read again below, so this temporary list must not own it.
    W_TList<Sim_Dedicated> alone(false);
    alone.append(&use);
    write_cost_rate_start(alone);
    write_line(2, "END Actions");
    write_element_actions(use);
}

// Compares element ids, not object ids: a resource counts only for the use at which it is bound,
// not for other uses of the same location.
bool Qx3_Dump_Witness::location_has_resource(const Sim_Dedicated& location) const {
    return resources_.find_first_if([&location](const Sim_Shared* resource) {
        return resource->element_id == location.element_id;
    }) != nullptr;
}

void Qx3_Dump_Witness::write_cycle_labor(const Sim_Dedicated& use) {
    write_line(2, "Labor:");
    out() << indent(4) << "Cycle:" << indent(1);
    if (location_has_resource(use) && entity_type_count_ > 1) {
        // The array is handed on only for locations listed in poisson_ids_; for others the
        // branches get null in its place. The ENDIF that ends the branches is written here.
        const Sim_Variable* array =
            poisson_ids_.index_of(use.object_id, true) >= 0 ? predecessor_array() : nullptr;
        write_location_type_branches(use, 0, 1, array, 0);
        write_line(4, "ENDIF;");
    } else {
        out() << location_labor_rule(use) << ';' << end_line();
    }
    write_line(2, "END");
}

// --- Single and Batch

void Qx3_Dump_Witness::write_single_location_detail(const W_TList<Sim_Dedicated>& group) {
    Sim_Dedicated& first = *group.item_at(0);
    const bool shared = group.count() >= 2;
    // Both bounds get the same number, so a batch size of 6 gives a minimum of 6 and a maximum of
    // 6.
    if (first.machine_kind == batch_kind) {
        out() << indent(2) << load_res_string(text_id::batch_min) << first.batch_size << ';'
              << end_line();
        out() << indent(2) << load_res_string(text_id::batch_max) << first.batch_size << ';'
              << end_line();
    }
    W_TList<Poisson_Struct> records(true);
    if (shared) {
        // Must run before the start actions are written, since they read one record for each use
        // from this list.
        collect_use_predecessors(group, records);
    }
    write_location_labor(group);
    if (first.allow_setup != 0) {
        write_setup_detail(first.setup);
    }
    if (first.allow_breakdown != 0) {
        write_breakdown_detail(first.breakdown);
    }
    out() << indent(2) << "Cycle Time:";
    write_location_cycle_time(first);
    write_input_rule(first);
    if (shared) {
        write_poisson_output_rule(group);
    } else {
        write_output_rule(first);
    }
    write_line(2, "Actions,Start");
    write_line(2, "Add");
    if (shared) {
        write_poisson_start_actions(group, records);
    } else {
        write_attribute_settings(first.element_id, Sim_Attribute::at_beginning);
    }
    if (location_has_metrics(first)) {
        write_cost_rate_start(group);
    }
    write_line(2, "END Actions");
    write_element_actions(first);
}

bool Qx3_Dump_Witness::group_has_resource(const W_TList<Sim_Dedicated>& group) const {
    return resources_.count() > 0 && resources_of_locations(group) != nullptr;
}

void Qx3_Dump_Witness::write_location_labor(const W_TList<Sim_Dedicated>& group) {
    write_line(2, "Labor:");
    out() << indent(4) << "Cycle:" << indent(1);
    // A chain of conditions is needed only when there is something to tell apart. One use with one
    // type gets the plain rule even with a resource; one use with three types, or two uses with
    // one type, get the chain.
    if (group_has_resource(group) && (group.count() >= 2 || entity_type_count_ > 1)) {
        write_shared_location_type_chain(predecessor_array(), group, 0);
    } else {
        out() << indent(4) << location_labor_rule(*group.item_at(0)) << ';' << end_line();
    }
    write_line(2, "END");
}

// Needs a group of two or more, because a lone use would be both first and last and give an IF
// without a condition. Slot 0 means that the machine has no place in the array.
void Qx3_Dump_Witness::write_poisson_output_rule(const W_TList<Sim_Dedicated>& group) {
    const Sim_Dedicated* first = group.item_at(0);
    const Sim_Variable* array = predecessor_array();
    const int slot = first == nullptr ? 0 : machine_index(first->object_id);
    if (array == nullptr || slot == 0) {
        return;
    }
    write_line(2, "Output Rule:");
    (void)write_comment(text_id::poisson_comment, 4, 1, 0);
    const int count = group.count();
    for (int i = 0; i < count; ++i) {
        const Sim_Dedicated& use = *group.item_at(i);
        const bool last = i == count - 1;
        // Three uses give IF with value 1, ELSEIF with value 2 and a bare ELSE. The last use thus
        // also takes any value that matches none of the others.
        out() << indent(4) << (i == 0 ? "IF" : last ? "ELSE" : "ELSEIF");
        if (!last) {
            out() << ' ' << array->alias() << '(' << slot << ") = " << (i + 1);
        }
        out() << end_line();
        out() << indent(6);
        write_push_rule(use.element_id);
        out() << end_line();
    }
    write_line(4, "ENDIF;");
}

// The records run parallel to the group: the one at index i belongs to the use at index i. Tests
// for parts coming from referents are written first, then one test for each use.
void Qx3_Dump_Witness::write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                                   const W_TList<Poisson_Struct>& records) {
    if (group.count() == 0 || predecessor_array() == nullptr) {
        return;
    }
    const int count = group.count();
    int referent_tests = 0;
    // The machine list is scanned again only when its count differs from the one at the last scan,
    // which saves a search for every shared location.
    if (referents_counted_ != machines_.count()) {
        referent_machines_ = machines_.find_first_if([](const Sim_Machine* m) {
            return m->is_referent != 0;
        }) != nullptr;
        referents_counted_ = machines_.count();
    }
    const bool referents = referent_machines_;
    for (int i = 0; referents && i < count; ++i) {
        const Sim_Dedicated& use = *group.item_at(i);
        auto machines = referent_machines_for_use(use.element_id);
        if (machines && machines->count() > 0) {
            (void)write_comment(text_id::poisson_comment, 4, 1, 0);
            write_referent_predecessor_tests(*machines, use, i, referent_tests > 0);
            ++referent_tests;
        }
    }
    (void)write_comment(text_id::poisson_comment, 4, 1, 0);
    for (int i = 0; i < count; ++i) {
        if (const Poisson_Struct* record = records.item_at(i)) {
            // The last argument counts the positions before this test, so it is 0 only for the
            // first use when no referent test was written. After two referent tests, uses 0 and 1
            // pass 2 and 3. A use without a record is skipped, and the numbers of the others stay
            // as they are.
            write_use_predecessor_test(*group.item_at(i), *record, i, count, referent_tests + i);
        }
    }
}
