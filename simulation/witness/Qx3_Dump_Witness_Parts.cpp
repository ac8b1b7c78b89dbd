// The DETAIL statements of part types and of the machines of the machine list (junctions,
// referents, process uses without location or queue, and the generated dummies), with the
// labor block, cycle time and cycle-time function of a process use's default machine.
#include "simulation/witness/Qx3_Dump_Witness.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <strings.h>

#include <string>

namespace {

namespace text_id {
constexpr unsigned parts_heading = 28822;
constexpr unsigned machines_heading = 28823;
constexpr unsigned batch_min = 28028;
constexpr unsigned batch_max = 28029;
constexpr unsigned dummy_note = 28868;
constexpr unsigned cycle_function = 28871;
constexpr unsigned initialize_attributes = 28873;
} // namespace text_id

constexpr int default_cycle_time = 8;

// Compares the first five letters only and ignores case, so a longer type word that begins with
// "Batch" counts as well.
bool is_batch_word(const char* type_word) {
    return strncasecmp(type_word, "Batch", 5) == 0;
}

} // namespace

// --- parts

void Qx3_Dump_Witness::write_part_details() {
    // Writes one detail for each part type, though entities_ can hold several records of it. Parts
    // with id 0 are not entered here, so each of them is written.
    Id_Array written(entities_.count() + 1, 10, 0);
    int heading = 1;
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* part = it.next_item();) {
        const std::uint32_t owner = part->owner_id();
        if (owner != 0 && written.index_of(owner, true) >= 0) {
            continue;
        }
        heading = write_comment(text_id::parts_heading, 0, heading, 1);
        // A part that stands at no element but has a group number is not to arrive by itself. The
        // mode must change before the detail is written, which then gives "Maximum Arrivals:0" and
        // the rule "Wait". The change stays in the record.
        if (part->element_id == 0 && part->group_number != 0) {
            part->mode = Sim_Entity::passive;
        }
        write_part_detail(*part);
        if (part->object_id != 0) {
            (void)written.add(part->object_id);
        }
    }
    // The later details see only the parts that process uses carry, and the parts that entity
    // type changes turn parts into: their CHANGE lines and conditions still name them.
    entities_.remove_all_if(
        [this](const Sim_Entity* part) {
            return part->element_id == 0 && !is_output_part(part->object_id);
        },
        [](Sim_Entity* part) { delete part; });
    // Has to follow the removal: records were deleted, so whatever was worked out from the longer
    // list no longer holds.
    entities_changed();
}

// The generated default part, and a part that an output list or an assembly makes.
bool Qx3_Dump_Witness::is_output_part(std::uint32_t object_id) const {
    if (object_id == 0) {
        return true;
    }
    // Either side of a pair is enough, so a part is kept both when it is changed into another and
    // when it is the result of a change.
    const auto names = [object_id](const W_TList<Hex_Pair>& pairs) {
        return pairs.find_first_if([object_id](const Hex_Pair* pair) {
            return pair->first_id == object_id || pair->second_id == object_id;
        }) != nullptr;
    };
    for (W_TList_Iterator<Sim_Machine> it(machines_); const Sim_Machine* m = it.next_item();) {
        // A machine is at most of interest through one of these casts; the other answers null, so
        // each is tested before use.
        const auto* production = widget_as<Sim_Production_Mach>(m);
        const auto* assembly = widget_as<Sim_Assembly_Mach>(m);
        if ((production != nullptr && names(production->output_list)) ||
            (assembly != nullptr && assembly->output_entity == object_id)) {
            return true;
        }
    }
    // Locations have output lists of their own, and a part named only there must be kept too.
    for (W_TList_Iterator<Sim_Dedicated> it(locations_); const Sim_Dedicated* l = it.next_item();) {
        if (names(l->output_list)) {
            return true;
        }
    }
    return false;
}

// The mode is tested twice, in different ways: passive sets the arrivals to 0, while only active
// gets a PUSH rule. A mode that is neither would have unlimited arrivals and the rule "Wait".
void Qx3_Dump_Witness::write_part_detail(const Sim_Entity& part) {
    const bool passive = part.mode == Sim_Entity::passive;
    write_line(2, part.alias());
    write_line(4, "Name of Part:" + part.alias() + ";");
    write_line(4, "Type:Variable attributes;");
    out() << indent(4) << "Group Number:" << part.group_number << ';' << end_line();
    write_line(4, passive ? "Maximum Arrivals:0;" : "Maximum Arrivals:Unlimited;");
    write_line(4, "Actions,Create");
    write_line(4, "Add");
    write_part_create_actions(part);
    write_line(4, "END Actions");
    write_line(4, "Inter arrival Time:" + statement_text(part.arrival_time));
    write_line(4, "Lot size:" + statement_text(part.lot_size));
    out() << indent(4) << "Output Rule:";
    if (part.mode == Sim_Entity::active) {
        const Sim_Widget* destination = part_destination(part);
        out() << "PUSH TO " << (destination == nullptr ? std::string() : destination->alias());
    } else {
        out() << "Wait";
    }
    out() << ';' << end_line();
    write_line(4, "Reporting:Yes;");
    write_element_notes(part);
    write_line(2, "END " + part.alias());
    write_empty_line_here();
}

// The arrival point's record; else, in a copy of the flow made for simulation, the record of the
// element that stands for the arrival point there (its copy, or the start of its inlined
// decomposition); else the machine where the flow starts.
Sim_Widget* Qx3_Dump_Witness::part_destination(const Sim_Entity& part) {
    if (Sim_Widget* found = find_sim_record(part.arrival_point_id)) {
        return found;
    }
    // Every original element has no work id: without an arrival point there is no copy of it.
    if (part.arrival_point_id != 0) {
        const std::unique_ptr<Qx_List> elements = flow_->linkables(false);
        for (int i = 0; elements && i < elements->count(); ++i) {
            // A candidate must be no referent, have no incoming link and carry the arrival point's
            // id as its work id. The link test picks the start of an inlined decomposition rather
            // than an element further down in it.
            const auto* element = element_as<Qx3_Linkable>(elements->item_at(i));
            if (element == nullptr || is_element<Qx3_Referent>(element) ||
                element->incoming_link_ids().used() > 0 ||
                element->work_id() != part.arrival_point_id) {
                continue;
            }
            // The search ends at the first element that fits, even when it has no record; the part
            // then goes to the first machine of the flow.
            if (Sim_Widget* found = find_sim_record(element->id())) {
                return found;
            }
            break;
        }
    }
    return first_machine_of_flow();
}

void Qx3_Dump_Witness::write_part_create_actions(const Sim_Entity& part) {
    (void)write_comment(text_id::initialize_attributes, 4, 1, 0);
    // The part's own attributes come first, then the generated ones, then the values of the
    // object's properties. The actions run in the order written, so a later line for the same name
    // would win.
    for (W_TList_Iterator<Sim_Attribute> it(part.attributes);
         const Sim_Attribute* attribute = it.next_item();) {
        write_line(4, attribute->alias() + " = " + statement_text(attribute->initial_value));
    }
    write_line(4, "xref = 0");
    write_line(4, "cmx = 0");
    write_line(4, "cmt = 0");
    write_line(4, "v_pred_n = NONE");
    auto properties = part_property_list(part);
    for (int i = 0; properties && i < properties->count(); ++i) {
        Qx_Virtual_Property* property = properties->item_at(i);
        // A property without a value is left out, as the assignment would have nothing on its
        // right side.
        if (property->value().empty()) {
            continue;
        }
        // Comes before the value is written, so that the line is made from the property with its
        // name already settled.
        apply_attribute_name(*property);
        write_property_value(*property, 4);
    }
}

// Answers the properties of the part's object that are also in use_properties_, as a list the
// caller owns. It is null when the object cannot be loaded or is of a kind without properties, so
// callers test it before use.
std::unique_ptr<W_TList<Qx_Virtual_Property>>
Qx3_Dump_Witness::part_property_list(const Sim_Entity& part) {
    Qx_Ref<Qx3_Object> object = qx3_project_->load_object(part.object_id);
    if (!object) {
        return nullptr;
    }
    auto* mixin = element_as<Qx_Property_Mixin>(object.get());
    if (mixin == nullptr) {
        return nullptr;
    }
    auto properties = make_virtual_property_list(mixin->property_uses());
    object.reset();
    if (properties) {
        // Keeps only properties whose id find_use_property knows. The second function deletes
        // those taken out.
        properties->remove_all_if(
            [this](const Qx_Virtual_Property* p) {
                return find_use_property(p->property_id()) == nullptr;
            },
            [](Qx_Virtual_Property* p) { delete p; });
    }
    return properties;
}

// Null when no entry has the id. The property found stays in use_properties_, so callers must not
// delete it.
Qx_Virtual_Property* Qx3_Dump_Witness::find_use_property(std::uint32_t property_id) const {
    return use_properties_.find_first_if(
        [property_id](const Qx_Virtual_Property* p) { return p->property_id() == property_id; });
}

// --- machines

void Qx3_Dump_Witness::write_machine_details() {
    int heading = 1;
    // Every machine in the list is written, with no test for repeated ids. The heading goes before
    // the first one only, since write_comment answers 0 for the next round.
    for (W_TList_Iterator<Sim_Machine> it(machines_); Sim_Machine* machine = it.next_item();) {
        heading = write_comment(text_id::machines_heading, 0, heading, 1);
        write_machine_detail(*machine);
    }
}

void Qx3_Dump_Witness::write_batch_bounds(const Sim_Machine& machine) {
    if (!is_batch_word(machine.type_word())) {
        return;
    }
    std::int32_t low = 0;
    std::int32_t high = 0;
    // A dummy has one batch size for both bounds. Any other kind that is not a Sim_Single_Mach
    // either writes no bounds, even when its type word is Batch.
    if (const auto* dummy = widget_as<Sim_Dummy_Mach>(&machine)) {
        low = high = dummy->batch_size;
    } else if (const auto* single = widget_as<Sim_Single_Mach>(&machine)) {
        // Zero means that the bound was not set: the minimum becomes 1 and the maximum the number
        // of branches. With both at 0 and four branches the bounds are 1 and 4; with 2 and 3 set,
        // they are 2 and 3.
        low = single->match_min == 0 ? 1 : single->match_min;
        high = single->match_max == 0 ? machine.branch_count : single->match_max;
    } else {
        return;
    }
    out() << indent(2) << load_res_string(text_id::batch_min) << low << ';' << end_line();
    out() << indent(2) << load_res_string(text_id::batch_max) << high << ';' << end_line();
}

void Qx3_Dump_Witness::write_machine_rules(Sim_Machine& machine) {
    on_widget_kind(
        machine,
        [this](Sim_Single_Mach& single) {
            // A batch machine gathers its parts by a match rule in place of the input rule.
            // Otherwise a single branch gets plain input and output rules, and any other count, 0
            // included, leaves both to write_routing_rule.
            if (is_batch_word(single.type_word())) {
                write_match_rule(single);
                write_output_rule(single);
            } else if (single.branch_count == 1) {
                write_input_rule(single);
                write_output_rule(single);
            } else {
                write_routing_rule(single);
            }
        },
        [this](Sim_Production_Mach& production) { write_production_rules(production); },
        [this](const Sim_Assembly_Mach& assembly) { write_assembly_rules(assembly); });
}

void Qx3_Dump_Witness::write_machine_detail(Sim_Machine& machine) {
    // Null for all but default machines. Only those get a labor block, a cycle time from a
    // function and, after their END line, the function itself.
    auto* standing_in = widget_as<Sim_Default_Mach>(&machine);
    write_line(2, machine.alias());
    write_line(2, "Name of Machine:" + machine.alias() + ";");
    out() << indent(2) << "Quantity:" << machine.quantity << ';' << end_line();
    write_line(2, std::string("Type:") + machine.type_word() + ";");
    write_batch_bounds(machine);
    if (standing_in != nullptr) {
        write_machine_labor(*standing_in);
    }
    write_machine_rules(machine);
    write_element_actions(machine);
    out() << indent(2) << "Cycle Time:";
    if (standing_in != nullptr) {
        write_default_cycle_time(*standing_in);
    } else {
        out() << statement_text(machine.cycle_time) << ';' << end_line();
    }
    // A dummy is generated and stands for nothing the user drew, so it gets a fixed note from the
    // resources in place of an element's notes.
    if (is_widget<Sim_Dummy_Mach>(&machine)) {
        write_notes(load_res_string(text_id::dummy_note));
    } else {
        write_element_notes(machine);
    }
    write_line(2, "END " + machine.alias());
    write_empty_line_here();
    write_empty_line_here();
    // The function is a separate element and cannot stand inside the machine's text. The Cycle
    // Time line above already calls it by name; both places find it through the machine's owner
    // id, so they agree on whether it exists.
    if (standing_in != nullptr) {
        write_machine_cycle_function(*standing_in);
    }
}

// --- default machines

// A resource bound in the use's elaboration.
bool Qx3_Dump_Witness::use_has_resource(const Sim_Default_Mach& machine) {
    // A run without resources is answered here, which saves loading the use and reading its
    // objects for every default machine.
    if (resources_.count() == 0) {
        return false;
    }
    Qx_Ref<Qx3_Uob_Use> use = qx3_project_->load_uob_use(machine.owner_id());
    // A use that cannot be loaded counts as having no resource, and the labor block then says
    // "None".
    if (!use) {
        return false;
    }
    auto objects = read_element_sim_objects(*use);
    return objects && objects->find_first_if([](const Sim_Object* object) {
        return is_widget<Sim_Shared>(object);
    }) != nullptr;
}

void Qx3_Dump_Witness::write_machine_labor(const Sim_Default_Mach& machine) {
    write_line(2, "Labor:");
    out() << indent(4) << "Cycle:" << indent(1);
    if (use_has_resource(machine)) {
        // The same chain writer serves labor and cycle times: the 0 here asks for the labor form,
        // the 1 in write_machine_cycle_function for the body of the function.
        write_type_chain(machine, 0);
    } else {
        out() << "None;" << end_line();
    }
    write_line(2, "END");
}

// Unlike a location's cycle time, this one does not look at the entity type's record: without a
// function the value is 8 at once.
void Qx3_Dump_Witness::write_default_cycle_time(const Sim_Default_Mach& machine) {
    if (const Sim_Function* function = find_function(machine.owner_id())) {
        out() << function->alias() << "();" << end_line();
    } else {
        out() << default_cycle_time << ';' << end_line();
    }
}

void Qx3_Dump_Witness::write_machine_cycle_function(const Sim_Default_Mach& machine) {
    const Sim_Function* function = find_function(machine.owner_id());
    // Without a function the machine's Cycle Time line holds a plain number, so nothing calls one
    // and nothing is written here.
    if (function == nullptr) {
        return;
    }
    (void)write_comment(text_id::cycle_function, 2, 1, 0);
    write_line(2, function->alias());
    write_line(2, "Name of function:" + function->alias() + ";");
    write_line(2, std::string("Type:") + function->type_word() + ";");
    out() << indent(2) << "Parameters:" << function->parameter_count << end_line();
    write_line(2, "Actions, Execute");
    write_line(2, "Add");
    write_type_chain(machine, 1);
    write_line(2, "END Actions");
    write_line(2, "END " + function->alias());
    write_empty_line_here();
}
