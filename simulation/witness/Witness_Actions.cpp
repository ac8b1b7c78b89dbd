// Actions blocks: what WITNESS runs when a part finishes on a machine or enters a buffer. The
// block marks the part with the element it passed (v_pred_n), changes its entity type where the
// model says so, sets part attributes, accumulates cost, and resets the random-number holder of
// machines that draw one. A location shared by several process uses (a poisson machine) picks
// the changes of the use the part came for by the predecessor array.
#include "simulation/witness/Witness_Actions.h"

#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Cost.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Poisson.h"

#include <string>

namespace {

constexpr unsigned predecessor_comment = 28852;
constexpr const char* output_type_comment = "!determines output entity type at a Kalvex junction.";
constexpr const char* type_change_comment =
    "!determines change of entity type at a Kalvex UOB use.";
constexpr const char* rand_var_comment = "!rand_var is reset here for its next use.";
constexpr std::int32_t general_kind = 1;

// The first index is tested before the last, so a chain of one entry opens with IF and keeps its
// condition. A chain of three gives IF, ELSEIF, ELSE.
const char* chain_keyword(int index, int count) {
    if (index == 0) {
        return "IF";
    }
    return index == count - 1 ? "ELSE" : "ELSEIF";
}

} // namespace

// An object that is not a Sim_Dedicated counts as a batch of one.
std::int32_t Witness_Actions::batch_count(const Sim_Widget& object) {
    const auto* location = widget_as<Sim_Dedicated>(&object);
    return location == nullptr ? 1 : location->batch_size;
}

// Writes one complete block, from the Actions line to END Actions. The predecessor mark comes
// first, then the changes particular to the kind of element, then the random-number reset.
void Witness_Actions::write_element_actions(Sim_Widget& object) {
    write_line(2, is_widget<Sim_Queue>(&object) ? "Actions,In" : "Actions,Finish");
    write_line(2, "Add");
    write_comment(predecessor_comment, 4, 1, 0);
    const std::int32_t count = batch_count(object);
    if (count < 2) {
        write_line(4, "v_pred_n=", object.alias());
    } else {
        // A batch needs the mark on each of its parts, so the assignment is wrapped in a loop over
        // the positions: a batch of 3 gives FOR ctr_var=1 TO 3.
        out() << indent(4) << "FOR ctr_var=1 TO " << count << end_line();
        write_line(6, object.alias(), "(n) AT ctr_var:v_pred_n=", object.alias());
        write_line(4, "NEXT ctr_var");
    }
    on_widget_kind(
        object,
        [this](Sim_Production_Mach& production) { write_production_output_changes(production); },
        [this](Sim_Assembly_Mach& assembly) { write_assembly_output_change(assembly); },
        [this](Sim_Dedicated& location) { write_location_finish_actions(location); });
    const auto* single = widget_as<Sim_Single_Mach>(&object);
    // Only single machines routed by probabilities or by the general rule get the reset; default
    // and dummy machines and those with is_referent set are left out even when their rule matches.
    if (single != nullptr && !is_widget<Sim_Default_Mach>(&object) &&
        !is_widget<Sim_Dummy_Mach>(&object) && single->is_referent == 0 &&
        (single->routing_rule == Sim_Single_Mach::rule_probabilities ||
         single->routing_rule == Sim_Single_Mach::rule_general)) {
        write_rand_var_reset(*single);
    }
    write_line(2, "END Actions");
}

// Writes one branch per output, chosen by the value of M. Three outputs give IF M = 1, ELSEIF M =
// 2 and a bare ELSE for the third, closed by ENDIF.
void Witness_Actions::write_production_output_changes(const Sim_Production_Mach& machine) {
    const int count = machine.output_list.count();
    if (count == 0) {
        return;
    }
    write_line(4, output_type_comment);
    int i = -1;
    for (const Hex_Pair* pair : w_items(machine.output_list)) {
        // Advanced before the null test, so M and the predecessor assignment use the pair's
        // position in the list, not a count of the pairs written.
        ++i;
        if (pair == nullptr) {
            continue;
        }
        const char* keyword = chain_keyword(i, count);
        out() << indent(4) << keyword;
        if (i == 0 || i != count - 1) {
            out() << " M = " << (i + 1);
        }
        out() << end_line();
        // An entity without a record loses only its CHANGE line; the predecessor assignment of the
        // branch is still written.
        if (const Sim_Entity* part = lookups_.find_entity_record(pair->second_id)) {
            write_line(6, "CHANGE ALL,", part->alias());
        }
        lookups_.write_predecessor_assignment(machine.owner_id(), static_cast<std::uint32_t>(i + 1),
                                              6);
    }
    write_line(4, "ENDIF");
}

void Witness_Actions::write_assembly_output_change(const Sim_Assembly_Mach& machine) {
    // Zero means that the machine has no output entity, so the part keeps its type.
    if (machine.output_entity == 0) {
        return;
    }
    if (const Sim_Entity* part = lookups_.find_entity_record(machine.output_entity)) {
        write_line(4, "CHANGE ALL,", part->alias());
    }
}

// Cost and property lines are written ahead of the type changes and apply to every use of the
// location; only the type changes are split by use.
void Witness_Actions::write_location_finish_actions(Sim_Dedicated& location) {
    cost_.write_cost_accumulation(location);
    if (auto properties = cost_.properties_at_use(location);
        properties && properties->count() > 0) {
        cost_.write_property_assignments(*properties);
    }
    auto group = lookups_.location_uses(location.object_id);
    // A location with no group, with a single use or of the general kind needs no test of where
    // the part came from, so its own changes are written directly. Otherwise each use in the group
    // gets a branch.
    if (!group || group->count() <= 1 || location.machine_kind == general_kind) {
        write_type_changes(location, 4);
    } else {
        write_shared_location_changes(*group);
    }
}

// Below 1 there is no rand_var element to reset, and no stream number is used up.
void Witness_Actions::write_rand_var_reset(const Sim_Single_Mach& machine) {
    if (machine.rule_number < 1) {
        return;
    }
    write_line(4, rand_var_comment);
    out() << indent(4) << "rand_var(" << machine.rule_number << ") = Random("
          << ctx_.next_random_stream << ')' << end_line();
    // The counter lives in the shared context, so each reset written takes a stream number of its
    // own: with rule 2 and stream 5 the line is rand_var(2) = Random(5), and the next reset takes
    // 6.
    ++ctx_.next_random_stream;
}

// Removes and deletes the pairs whose arriving or resulting entity has no record. This changes the
// location itself, not a working copy, so the pairs are gone for later readers too.
void Witness_Actions::prune_output_list(Sim_Dedicated& location) {
    location.output_list.remove_all_if(
        [this](const Hex_Pair* pair) {
            return lookups_.find_entity_record(pair->first_id) == nullptr ||
                   lookups_.find_entity_record(pair->second_id) == nullptr;
        },
        [](Hex_Pair* pair) { delete pair; });
}

// Attribute settings are written ahead of the CHANGE lines, because their Type tests refer to the
// type the part has before it is changed.
void Witness_Actions::write_type_changes(Sim_Dedicated& location, int indentation) {
    write_attribute_settings(location.element_id, Sim_Attribute::at_end);
    prune_output_list(location);
    // Tested after pruning, so the comment line is not written when no usable pair is left.
    if (location.output_list.count() == 0) {
        return;
    }
    write_line(indentation, type_change_comment);
    for (W_TList_Iterator<Hex_Pair> it(location.output_list);
         const Hex_Pair* pair = it.next_item();) {
        // Both lookups are used without a null test: prune_output_list has just removed the pairs
        // for which either would fail.
        const Sim_Entity* arriving = lookups_.find_entity_record(pair->first_id);
        const Sim_Entity* resulting = lookups_.find_entity_record(pair->second_id);
        out() << Qx_Output::blank_string(indentation) << "CHANGE " << arriving->alias() << ", "
              << resulting->alias() << end_line();
    }
}

// Builds one IF chain over the part types found at the use. A branch is opened only when a part's
// first matching attribute turns up, so parts with nothing to set leave no empty branch. If A and
// B both have settings, the chain reads IF Type=A, ELSEIF Type=B, ENDIF.
void Witness_Actions::write_attribute_settings(std::uint32_t use_id, std::int32_t at) {
    bool any = false;
    for (const Sim_Entity* part : lookups_.entities_at(use_id)) {
        const Sim_Attribute* first = part->attributes.item_at(0);
        // The first attribute decides for the whole list: a part with no attributes, or whose
        // first is of another type, is passed over.
        if (first == nullptr || first->attribute_type != Sim_Attribute::variable_attribute) {
            continue;
        }
        bool opened = false;
        for (W_TList_Iterator<Sim_Attribute> a(part->attributes);
             const Sim_Attribute* attribute = a.next_item();) {
            if (attribute->set_value_at != at || attribute->set_value_to.empty()) {
                continue;
            }
            if (!opened) {
                write_line(6, any ? "ELSEIF" : "IF", " Type=", part->alias());
                opened = true;
                any = true;
            }
            write_line(8, statement_text(attribute->alias()), " = ",
                       statement_text(attribute->set_value_to));
        }
    }
    // Without an opened branch there is no IF to close.
    if (any) {
        write_line(6, "ENDIF");
    }
}

// --- poisson machines

void Witness_Actions::write_shared_location_changes(const W_TList<Sim_Dedicated>& locations) {
    // The first use supplies the array index for the whole group, since the uses share one
    // location. Without an index or a predecessor array there is nothing to test, and no changes
    // are written.
    const Sim_Dedicated* first = locations.item_at(0);
    const int index = first == nullptr ? 0 : lookups_.machine_index(first->object_id);
    const Sim_Variable* array = lookups_.predecessor_array();
    if (index == 0 || array == nullptr) {
        return;
    }
    const int count = locations.count();
    int i = -1;
    for (Sim_Dedicated* location : w_items(locations)) {
        ++i;
        if (location == nullptr) {
            continue;
        }
        const char* keyword = chain_keyword(i, count);
        out() << indent(4) << keyword;
        // Branch values are list positions from 1. With index 2 and three uses, the array's
        // element 2 is tested for 1, then for 2, and the third use takes the bare ELSE. Reordering
        // the list would therefore tie the numbers to other uses.
        if (i == 0 || i != count - 1) {
            out() << ' ' << array->alias() << '(' << index << ") = " << (i + 1);
        }
        out() << end_line();
        write_type_changes(*location, 6);
    }
    write_line(4, "ENDIF");
}

// Leaves record.predecessor as it was when the lookup finds none. The machine is the owner of the
// predecessor's simulation record, or 0 when there is no such record.
void Witness_Actions::find_use_predecessor(const Sim_Dedicated& location, Witness_Poisson& record) {
    if (const std::uint32_t before = lookups_.predecessor_of_id(location.element_id).id;
        before != 0) {
        record.predecessor = before;
    }
    if (record.predecessor != 0) {
        const Sim_Widget* machine = lookups_.find_sim_record(record.predecessor);
        record.predecessor_machine = machine == nullptr ? 0 : machine->owner_id();
    }
}

void Witness_Actions::collect_use_predecessors(const W_TList<Sim_Dedicated>& locations,
                                               W_TList<Witness_Poisson>& records) {
    for (W_TList_Iterator<Sim_Dedicated> it(locations); const Sim_Dedicated* l = it.next_item();) {
        auto record = std::make_unique<Witness_Poisson>();
        find_use_predecessor(*l, *record);
        const int before = records.count();
        records.append(record.get());
        if (records.count() != before) {
            (void)record.release();
        }
    }
    // Runs only after the loop, since each record is compared with those behind it and a partly
    // filled list would miss matches.
    mark_shared_predecessors(records);
}

// Clears unique on each pair of records that came from the same machine. For machines 7, 9, 7 the
// first and third are cleared and the second keeps its flag.
void Witness_Actions::mark_shared_predecessors(W_TList<Witness_Poisson>& records) {
    for (const W_TNode<Witness_Poisson>* node = records.head(); node != nullptr;
         node = node->next) {
        Witness_Poisson* record = node->item;
        // A record this pass has already cleared can be skipped: the earlier record that matched
        // it was compared with all the later ones as well. A predecessor whose machine is unknown
        // starts no comparison.
        if (record == nullptr || record->unique == 0 ||
            (record->predecessor != 0 && record->predecessor_machine == 0)) {
            continue;
        }
        for (const W_TNode<Witness_Poisson>* after = node->next; after != nullptr;
             after = after->next) {
            Witness_Poisson* later = after->item;
            if (later != nullptr && later->predecessor_machine == record->predecessor_machine) {
                later->unique = 0;
                record->unique = 0;
            }
        }
    }
}
