// The start actions of a poisson machine that tell it which of its process uses a part came
// for: tests of v_pred_n (the element the part last left) that set the machine's element of the
// predecessor array to the use's number; where two uses share a predecessor, the test adds the
// array element that predecessor itself set.
#include "simulation/witness/Witness_Dispatch.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Poisson.h"

// Keeps the machines flagged as referents whose owner loads as a referent pointing at the use.
// They stay in the order of ctx_.machines, and the list is empty, not null, when none matches.
std::unique_ptr<W_TList<Sim_Machine>>
Witness_Dispatch::referent_machines_for_use(std::uint32_t use_id) const {
    auto list = std::make_unique<W_TList<Sim_Machine>>(false);
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); Sim_Machine* machine = it.next_item();) {
        if (machine->is_referent == 0) {
            continue;
        }
        Qx_Ref<Qx3_Referent> referent = ctx_.qx3_project->load_referent(machine->owner_id());
        if (referent && referent->referenced_element_id() == use_id) {
            list->append(machine);
        }
    }
    return list;
}

// With the array or the machine index missing nothing is written, the FOR form included: its
// middle line would stay open and NEXT would join it.
void Witness_Dispatch::write_use_assignment(const Sim_Dedicated& location, std::uint32_t value) {
    const Sim_Variable* array = lookups_.predecessor_array();
    const int index = lookups_.machine_index(location.object_id);
    if (array == nullptr || index == 0 || value == 0) {
        return;
    }
    if (location.batch_size <= 1) {
        lookups_.write_predecessor_assignment(location.object_id, value, 6);
        return;
    }
    // A batch of 3 gives FOR ctr_var=1 TO 3, the assignment behind the alias(n) AT ctr_var:
    // prefix, then NEXT ctr_var. The prefix gets no line end because the assignment follows on the
    // same line.
    out() << indent(4) << "FOR ctr_var=1 TO " << location.batch_size << end_line();
    out() << indent(6) << location.alias() << "(n) AT ctr_var:";
    lookups_.write_predecessor_assignment(location.object_id, value, 2);
    write_line(4, "NEXT ctr_var");
}

// Each machine in the list stands for the same use, so each test assigns the same number, position
// + 1. Only the first test of a chain may be IF, so tests_written must be true when a chain is
// already open. No ENDIF is written here; write_use_predecessor_test writes it at the last use.
void Witness_Dispatch::write_referent_predecessor_tests(const W_TList<Sim_Machine>& machines,
                                                        const Sim_Dedicated& location, int position,
                                                        bool tests_written) {
    bool first = true;
    for (W_TList_Iterator<Sim_Machine> it(machines); const Sim_Machine* m = it.next_item();) {
        write_line(4, tests_written || !first ? "ELSEIF" : "IF", " v_pred_n=", m->alias());
        first = false;
        write_use_assignment(location, static_cast<std::uint32_t>(position + 1));
    }
}

// Writes one link of the chain. With three uses and no earlier tests, positions 0, 1 and 2 give
// IF, ELSEIF and ELSE, and the last adds ENDIF. chain_position is separate from position because
// it must be above 0 when referent tests have opened the chain, or a second IF would start.
void Witness_Dispatch::write_use_predecessor_test(const Sim_Dedicated& location,
                                                  const Witness_Poisson& record, int position,
                                                  int count, int chain_position) {
    const bool last = position == count - 1;
    if (chain_position == 0) {
        out() << indent(4) << "IF";
    } else if (last) {
        out() << indent(4) << "ELSE";
    } else {
        out() << indent(4) << "ELSEIF";
    }
    // ELSE carries no condition, but a lone use is both first and last and still needs one after
    // its IF.
    if (!last || chain_position == 0) {
        const Sim_Widget* before = lookups_.find_sim_record(record.predecessor);
        out() << " v_pred_n=" << (before == nullptr ? std::string("None") : before->alias());
        if (record.unique == 0) {
            write_shared_predecessor_condition(record, location);
        }
    }
    out() << end_line();
    write_use_assignment(location, static_cast<std::uint32_t>(position + 1));
    actions_.write_attribute_settings(location.element_id, Sim_Attribute::at_beginning);
    if (last) {
        write_line(4, "ENDIF");
    }
}

void Witness_Dispatch::write_shared_predecessor_condition(const Witness_Poisson& record,
                                                          const Sim_Dedicated& location) {
    int index = 0;
    int value = 0;
    // A predecessor on a machine is tested by its use number at that location. Otherwise it is
    // looked up as a junction and tested by the place of this use among the branches, counted from
    // 1: the third branch has index 2 and is tested as 3.
    if (record.predecessor_machine != 0) {
        index = lookups_.machine_index(record.predecessor_machine);
        value = use_number_at_location(record.predecessor);
    } else {
        index = lookups_.machine_index(record.predecessor);
        const int branch = branch_position(record.predecessor, location.element_id);
        value = branch < 0 ? 0 : branch + 1;
    }
    const Sim_Variable* array = lookups_.predecessor_array();
    // If the array, the index or the number is missing, the AND clause is dropped and the plain
    // v_pred_n test stands.
    if (array != nullptr && index != 0 && value != 0) {
        out() << " AND " << array->alias() << '(' << index << ") = " << value;
    }
}

int Witness_Dispatch::index_of_use(const W_TList<Sim_Dedicated>& locations, std::uint32_t use_id) {
    int i = 0;
    for (const Sim_Dedicated* location : w_items(locations)) {
        if (location->element_id == use_id) {
            return i;
        }
        ++i;
    }
    return -1;
}

int Witness_Dispatch::use_number_at_location(std::uint32_t use_id) {
    const auto* location = widget_as<Sim_Dedicated>(lookups_.find_sim_record(use_id));
    if (location == nullptr) {
        return 0;
    }
    auto group = lookups_.location_uses(location->object_id);
    // A location with fewer than two uses gives 0, which drops the caller's AND clause. An id
    // absent from the group gives -1 + 1, the same 0.
    if (!group || group->count() < 2) {
        return 0;
    }
    return index_of_use(*group, use_id) + 1;
}

int Witness_Dispatch::branch_position(std::uint32_t junction_id, std::uint32_t element_id) {
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(junction_id);
    auto branches = junction ? junction->branch_elements() : nullptr;
    // -1 also stands for a junction that does not load or has no branch list; the caller turns it
    // into 0.
    return branches ? branches->index_of_id(element_id) : -1;
}
