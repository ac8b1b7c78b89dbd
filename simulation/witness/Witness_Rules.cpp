// Input and output rule lines: where a machine takes its parts from and where it sends them,
// following the flow. A successor that pulls its parts itself or assembles them is never
// pushed into; at the end of the flow the part leaves by the element's exit rule.
#include "simulation/witness/Witness_Rules.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

namespace {

// Written as Buffer(1000) where nothing precedes the element and no capacity of its own applies.
constexpr unsigned default_buffer_size = 1000;
// The location input rule treats a buffer kind other than these two as a buffer with the
// location's own capacity.
constexpr std::int32_t dedicated_buffer = 1;
constexpr std::int32_t non_dedicated_buffer = 0;

// The component a rule works on: an object record's process use, a machine's own element.
std::uint32_t rule_component_id(const Sim_Widget& record) {
    if (const auto* object = widget_as<Sim_Object>(&record)) {
        return object->element_id;
    }
    return record.owner_id();
}

} // namespace

// Writes the frame of the statement and leaves the body to one of three writers. Because the ';'
// is added here, a body writer may return early, even with nothing written, and the statement is
// still closed. A plain machine at the start of the flow gets "Input Rule:Buffer(1000);".
void Witness_Rules::write_input_rule(const Sim_Widget& record) {
    out() << indent(2) << "Input Rule:";
    const std::uint32_t id = rule_component_id(record);
    if (const auto* assembly = widget_as<Sim_Assembly_Mach>(&record)) {
        write_assembly_input_rule(*assembly, id);
    } else if (const auto* location = widget_as<Sim_Dedicated>(&record)) {
        write_location_input_rule(*location, id);
    } else {
        // The 1 asks for the default buffer, not Wait, when the component has no predecessor.
        write_pull_rule(id, 1);
    }
    out() << ';' << end_line();
}

// Only locations need a body of their own here; assembly machines go through write_push_rule like
// other machines.
void Witness_Rules::write_output_rule(const Sim_Widget& record) {
    out() << indent(2) << "Output Rule:";
    const std::uint32_t id = rule_component_id(record);
    if (const auto* location = widget_as<Sim_Dedicated>(&record)) {
        write_location_output_rule(*location, id);
    } else {
        write_push_rule(id);
    }
    out() << ';' << end_line();
}

void Witness_Rules::write_pull_rule(std::uint32_t component_id, int buffer_default) {
    const Witness_Lookups::Neighbour before = lookups_.predecessor_of_id(component_id);
    // Tested before the id, because an id of 0 means the start of the flow only if the component
    // itself could be loaded.
    if (!before.component_loads) {
        out() << "Wait";
        return;
    }
    if (before.id != 0) {
        const Sim_Widget* record = lookups_.find_sim_record(before.id);
        // Only a queue is pulled from by name. After another kind of predecessor the element
        // waits, as the sending is then written on that predecessor's side.
        if (is_widget<Sim_Queue>(record)) {
            out() << "PULL FROM  " << record->alias();
        } else {
            out() << "Wait";
        }
        return;
    }
    // Only the value 1 gives the buffer; other values give Wait.
    if (buffer_default == 1) {
        out() << "Buffer(" << default_buffer_size << ')';
    } else {
        out() << "Wait";
    }
}

void Witness_Rules::write_location_input_rule(const Sim_Dedicated& location, std::uint32_t use_id) {
    const std::uint32_t before = lookups_.predecessor_of_id(use_id).id;
    const Sim_Widget* record = before != 0 ? lookups_.find_sim_record(before) : nullptr;
    const auto capacity = static_cast<std::uint32_t>(location.capacity);
    // This test comes first, so the neighbours do not matter for such a kind: kind 2 with capacity
    // 25 gives Buffer(25) even behind a queue.
    if (location.buffer_kind != non_dedicated_buffer && location.buffer_kind != dedicated_buffer) {
        out() << "Buffer(" << capacity << ')';
        return;
    }
    // At the start of the flow a non-dedicated location gets Buffer(1000), while a dedicated one
    // with capacity 25 gets Buffer(25).
    if (before == 0) {
        if (location.buffer_kind == non_dedicated_buffer) {
            out() << "Buffer(" << default_buffer_size << ')';
        } else {
            out() << "Buffer(" << capacity << ')';
        }
        return;
    }
    // The order matters: a queue is pulled from whichever of the two kinds the location has.
    // Behind anything else a non-dedicated location waits, and for a dedicated one the body stays
    // empty.
    if (is_widget<Sim_Queue>(record)) {
        out() << "PULL FROM  " << record->alias();
    } else if (location.buffer_kind == non_dedicated_buffer) {
        out() << "Wait";
    }
}

// Appends the ids in the order of the junction's branches, which becomes the order of names in the
// rule. If the junction cannot be loaded, ids is left as it was passed in.
void Witness_Rules::branch_element_ids(const Sim_Assembly_Mach& machine, Id_Array& ids) {
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    if (!junction) {
        return;
    }
    // Kept in a local for the whole walk; when there is no list, an empty range takes its place
    // and nothing is added.
    auto branches = junction->branch_elements();
    for (const Qx3_Linkable* branch :
         branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
        (void)ids.add(branch->id());
    }
}

// Writes a keyword chosen by machine type and version, then the aliases of the branch elements.
// With branches A, B and C, type_assembly gives "SEQUENCE/WAIT A,B,C" for witness_6 and "MATCH/ANY
// A AND B AND C" for witness_7, while type_next gives "SEQUENCE/NEXT A,B,C" for both.
void Witness_Rules::write_assembly_input_rule(const Sim_Assembly_Mach& machine,
                                              std::uint32_t component_id) {
    const Witness_Lookups::Neighbour before = lookups_.predecessor_of_id(component_id);
    if (!before.component_loads) {
        return;
    }
    if (before.id == 0) {
        out() << "Buffer(" << default_buffer_size << ')';
        return;
    }
    switch (machine.machine_type) {
    case Sim_Assembly_Mach::type_assembly:
        out() << (ctx_.version_code == witness_version::witness_6 ? "SEQUENCE/WAIT "
                                                                  : "MATCH/ANY ");
        break;
    case Sim_Assembly_Mach::type_wait:
        out() << "SEQUENCE/WAIT ";
        break;
    case Sim_Assembly_Mach::type_next:
        out() << "SEQUENCE/NEXT ";
        break;
    default:
        break;
    }
    // Has to agree with the keyword chosen above: the SEQUENCE forms list their names with commas,
    // so " AND " is limited to the one case that writes MATCH/ANY for witness_7.
    const char* separator = machine.machine_type == Sim_Assembly_Mach::type_assembly &&
                                    ctx_.version_code == witness_version::witness_7
                                ? " AND "
                                : ",";
    Id_Array ids(10, 10, 0);
    branch_element_ids(machine, ids);
    for (int i = 0; i < ids.used(); ++i) {
        const Sim_Widget* record = lookups_.find_sim_record(ids[i]);
        if (record == nullptr) {
            continue;
        }
        out() << record->alias();
        if (i + 1 < ids.used()) {
            out() << separator;
        }
    }
}

// SHIP is both the starting value and the fallback, so a record that is neither machine nor
// location, or an exit rule other than scrap and waste, ends as SHIP. A location's exit_rule is
// read with the same constants as a machine's.
void Witness_Rules::write_exit_word(const Sim_Widget* record) {
    std::int32_t rule = Sim_Machine::exit_ship;
    if (const auto* machine = widget_as<Sim_Machine>(record)) {
        rule = machine->exit_rule;
    } else if (const auto* location = widget_as<Sim_Dedicated>(record)) {
        rule = location->exit_rule;
    }
    out() << (rule == Sim_Machine::exit_scrap   ? "SCRAP"
              : rule == Sim_Machine::exit_waste ? "WASTE"
                                                : "SHIP");
}

void Witness_Rules::write_push_rule(std::uint32_t component_id) {
    const Witness_Lookups::Neighbour after = lookups_.successor_of_id(component_id);
    if (!after.component_loads) {
        return;
    }
    // The last element of the flow takes the exit word from its own record, for example "PUSH TO
    // SCRAP".
    if (after.id == 0) {
        out() << "PUSH TO  ";
        write_exit_word(lookups_.find_sim_record(component_id));
        return;
    }
    const Sim_Widget* next = lookups_.find_sim_record(after.id);
    // The null test must stay first, since the two lookups after it take a reference. A successor
    // without a record gives Wait.
    if (next != nullptr && !Witness_Lookups::is_pulling_junction_machine(*next) &&
        !Witness_Lookups::is_assembly_machine(*next)) {
        out() << "PUSH TO  " << next->alias();
    } else {
        out() << "Wait";
    }
}

void Witness_Rules::write_location_output_rule(const Sim_Dedicated& location,
                                               std::uint32_t use_id) {
    const Witness_Lookups::Neighbour after = lookups_.successor_of_id(use_id);
    if (!after.component_loads) {
        return;
    }
    if (after.id == 0) {
        out() << "PUSH TO  ";
        // The location record is already at hand, so it is passed on without the lookup that
        // write_push_rule makes.
        write_exit_word(&location);
        return;
    }
    const Sim_Widget* next = lookups_.find_sim_record(after.id);
    const auto* next_location = widget_as<Sim_Dedicated>(next);
    // Several dedicated places are filled in turn, each named by its subscript from 1: alias LOC
    // with quantity 3 gives "SEQUENCE/NEXT LOC(1),LOC(2),LOC(3)". With quantity 1, or another
    // buffer kind, the choice falls to the plain push below.
    if (next_location != nullptr && next_location->quantity > 1 &&
        next_location->buffer_kind == dedicated_buffer) {
        // At most Witness_Context::max_element_quantity (refused before the sections), so the
        // counter never passes its range.
        const std::int32_t quantity = next_location->quantity;
        out() << "SEQUENCE/NEXT ";
        for (std::int32_t index = 1; index <= quantity; ++index) {
            out() << (index > 1 ? "," : "") << next_location->alias() << '(' << index << ')';
        }
    } else if (next != nullptr && !Witness_Lookups::is_pulling_junction_machine(*next) &&
               !Witness_Lookups::is_assembly_machine(*next)) {
        out() << "PUSH TO  " << next->alias();
    } else {
        out() << "Wait";
    }
}
