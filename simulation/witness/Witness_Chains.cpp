// IF chains that pick a machine's cycle time or labour rule by the type of the part on it, for a
// default-mapped machine (one process use) and for a location shared by several uses, whose
// branches also test the use the part came for in the predecessor array.
#include "simulation/witness/Witness_Chains.h"

#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"

#include <vector>

namespace {

// Stands in when the part type has no record at the use, or a record with an empty cycle time.
constexpr const char* default_cycle_time = "8.0";
constexpr const char* no_labour = "None";

// The record of the part type among a use's parts.
Sim_Entity* part_of_type(const std::vector<Sim_Entity*>& parts, std::uint32_t type_id) {
    // The first record with the type's object id wins. Null means the type does not occur among
    // these parts, which write_branch_value accepts and answers with the default.
    for (Sim_Entity* part : parts) {
        if (part->object_id == type_id) {
            return part;
        }
    }
    return nullptr;
}

} // namespace

// The search goes by the location's element id, so the record found belongs to this use and not to
// another use of the same location object. The result is null when the type does not come there.
Sim_Entity* Witness_Chains::entity_record_at_location(const Sim_Dedicated& location,
                                                      std::uint32_t type_id) const {
    return part_of_type(lookups_.entities_at(location.element_id), type_id);
}

// The value line of one branch: the part type's cycle time or labour rule at the use.
void Witness_Chains::write_branch_value(const Sim_Entity* record, int cycle) {
    out() << indent(6);
    if (cycle != 0) {
        // The cycle-time form assigns to xref, which the chain's closing RETURN hands back. The
        // labour form writes the bare rule, because there the chain itself is the rule.
        out() << "xref=";
        if (record == nullptr || record->cycle_time.empty()) {
            out() << default_cycle_time;
        } else {
            out() << statement_piece(record->cycle_time);
        }
    } else if (record == nullptr || record->labor_rule.empty()) {
        out() << no_labour;
    } else {
        out() << statement_piece(record->labor_rule);
    }
    out() << end_line();
}

// The parts at the machine's use are looked up once for all its branches.
void Witness_Chains::write_type_chain(const Sim_Machine& machine, int cycle) {
    const int count = ctx_.entity_type_count;
    const std::vector<Sim_Entity*>& parts = lookups_.entities_at(machine.owner_id());
    for (int i = 0; i < count; ++i) {
        const std::uint32_t type_id = ctx_.entity_object_ids[i];
        // The last type becomes a plain ELSE without a Type test, so the chain always picks a
        // value. With three types the lines open with IF, ELSEIF and ELSE; a single type keeps its
        // IF and its test.
        const bool last_else = i == count - 1 && count > 1;
        out() << indent(4) << (i == 0 ? "IF" : last_else ? "ELSE" : "ELSEIF");
        if (!last_else) {
            out() << " Type=" << alias_or_empty(lookups_.find_entity_record(type_id));
        }
        out() << end_line();
        write_branch_value(part_of_type(parts, type_id), cycle);
    }
    // Without part types no IF was opened, so there is no ENDIF either and the default stands
    // alone.
    if (count == 0) {
        if (cycle != 0) {
            out() << "xref = " << default_cycle_time << end_line();
        } else {
            out() << no_labour;
        }
    } else {
        // The line is left open on purpose: the labour form puts its semicolon on it, while the
        // cycle-time form ends it and adds the RETURN.
        out() << indent(4) << "ENDIF";
    }
    if (cycle != 0) {
        out() << end_line();
        write_line(4, "RETURN xref");
    } else {
        out() << ';' << end_line();
    }
}

// Adds one location's branches to a chain that runs over several locations; the caller writes the
// ENDIF. index is the location's zero-based position and count the length of the list. Two
// locations with two types each give IF and ELSEIF from the first call, then ELSEIF and ELSE from
// the second.
void Witness_Chains::write_location_type_branches(const Sim_Dedicated& location, int index,
                                                  int count, const Sim_Variable* array, int cycle) {
    const int types = ctx_.entity_type_count;
    // The machine index comes from the location object, which the uses share, while the parts come
    // from the element id of this one use.
    const int machine = lookups_.machine_index(location.object_id);
    const std::vector<Sim_Entity*>& parts = lookups_.entities_at(location.element_id);
    for (int i = 0; i < types; ++i) {
        const std::uint32_t type_id = ctx_.entity_object_ids[i];
        const bool last_else = index == count - 1 && i == types - 1;
        out() << indent(4) << (index == 0 && i == 0 ? "IF" : last_else ? "ELSE" : "ELSEIF");
        if (!last_else) {
            // The array cell of this machine holds the one-based number of the use the part came
            // for. With machine index 3 and location index 1 the test reads "(3) = 2 AND" after
            // the array's alias. Without an array or a positive index the branch tests the type
            // alone.
            if (array != nullptr && machine > 0) {
                out() << ' ' << array->alias() << '(' << machine << ") = " << (index + 1) << " AND";
            }
            out() << " Type=" << alias_or_empty(lookups_.find_entity_record(type_id));
        }
        out() << end_line();
        write_branch_value(part_of_type(parts, type_id), cycle);
    }
}

void Witness_Chains::write_shared_location_type_chain(const Sim_Variable* array,
                                                      const W_TList<Sim_Dedicated>& locations,
                                                      int cycle) {
    const int count = locations.count();
    int a = 0;
    for (const Sim_Dedicated* location : w_items(locations)) {
        if (location != nullptr) {
            write_location_type_branches(*location, a, count, array, cycle);
        }
        // The position also advances past a null entry, so the number tested in the array stays
        // the entry's place in the list.
        ++a;
    }
    if (ctx_.entity_type_count > 0) {
        out() << indent(4) << "ENDIF";
    } else if (cycle == 0) {
        out() << no_labour;
    }
    if (cycle != 0) {
        out() << end_line();
        write_line(4, "RETURN xref");
    } else {
        out() << ';' << end_line();
    }
}

// The function is found through the first location's object, so the list must hold uses of one
// location object. An empty list or an object without a function writes nothing.
void Witness_Chains::write_cycle_time_function(const W_TList<Sim_Dedicated>& locations) {
    const Sim_Dedicated* first = locations.item_at(0);
    const Sim_Function* function =
        first == nullptr ? nullptr : lookups_.find_function(first->object_id);
    if (function == nullptr) {
        return;
    }
    write_line(2, "!calculates the cycle time of the above machine.");
    write_line(2, function->alias());
    write_line(2, "Name of function:", function->alias(), ";");
    write_line(2, "Type:", function->type_word(), ";");
    out() << indent(2) << "Parameters:" << function->parameter_count << end_line();
    write_line(2, "Actions, Execute");
    write_line(2, "Add");
    write_line(4, "!determines the predecessor for parts in a poisson machine.");
    // The 1 selects the cycle-time form, whose "RETURN xref" gives the function its result.
    write_shared_location_type_chain(lookups_.predecessor_array(), locations, 1);
    write_line(2, "END Actions");
    write_line(2, "END ", function->alias());
    write_empty_line_here();
}
