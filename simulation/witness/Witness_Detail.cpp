// The DETAIL section: its frame, the order of its blocks and the statements of part types and of
// the machines of the machine list (junctions, referents, process uses without location or queue,
// and the generated dummies), with the labor block, cycle time and cycle-time function of a process
// use's default machine.
#include "simulation/witness/Witness_Detail.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Virtual_Property.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Buffers.h"
#include "simulation/witness/Witness_Chains.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Cost.h"
#include "simulation/witness/Witness_Locations.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Metrics.h"
#include "simulation/witness/Witness_Routing.h"
#include "simulation/witness/Witness_Rules.h"
#include "simulation/witness/Witness_Series.h"

#include <string>

namespace {

namespace text_id {
// Ids of string resources with different uses: the two detailing texts go to the job status,
// batch_min and batch_max are labels written directly before their number, and the rest are
// banner, heading or note text.
constexpr unsigned bang_line = 28861;
constexpr unsigned detail_block = 28832;
constexpr unsigned detailing_parts = 28014;
constexpr unsigned detailing_machines = 28015;
constexpr unsigned parts_heading = 28822;
constexpr unsigned machines_heading = 28823;
constexpr unsigned batch_min = 28028;
constexpr unsigned batch_max = 28029;
constexpr unsigned dummy_note = 28868;
constexpr unsigned cycle_function = 28871;
constexpr unsigned initialize_attributes = 28873;
} // namespace text_id

// Written by write_default_cycle_time when a default machine has no cycle-time function.
constexpr int default_cycle_time = 8;

// Tests the beginning only, so a longer type word that starts with "Batch" counts as a batch
// machine too.
bool is_batch_word(const char* type_word) {
    return ascii::starts_with(type_word, "Batch");
}

} // namespace

// The flow does not change within the section: its rules ask for the neighbours the model's
// preparation took (taken here when it did not), and they go at its end, before the temporary
// components go again.
void Witness_Detail::write_detail_section() {
    if (!lookups_.has_flow_neighbours()) {
        lookups_.take_flow_neighbours();
    }
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::detail_block) << bangs << end_line();
    write_empty_line_here();
    out() << "DETAIL" << end_line();
    out() << "SELECT" << end_line();
    // Stands before the first check of the stop flag, so the metrics file detail is written even
    // for a job that is already stopped.
    metrics_.write_metrics_file_detail();
    const auto show_counts = [this] {
        ctx_.status.set_counts(ctx_.line_count(), ctx_.output.errors());
    };
    if (!ctx_.aborted()) {
        ctx_.status.set_operation(load_res_string(text_id::detailing_parts));
        show_counts();
        // Has to run before the machines and all later blocks: it also sets the mode of parts and
        // shortens ctx_.entities, which those blocks are meant to see in its reduced form.
        write_part_details();
    }
    if (!ctx_.aborted()) {
        ctx_.status.set_operation(load_res_string(text_id::detailing_machines));
        show_counts();
        write_machine_details();
    }
    // Each step may be stopped on its own; the closing lines are written whatever happened.
    // Stopped once, the flag stays set: no later step starts.
    const auto goes_on = [&] {
        if (ctx_.aborted()) {
            return false;
        }
        show_counts();
        return true;
    };
    if (goes_on()) {
        buffers_.write_queue_details();
    }
    if (goes_on()) {
        locations_.write_location_details();
    }
    if (goes_on()) {
        buffers_.write_labor_details();
    }
    if (goes_on()) {
        series_.write_time_series();
    }
    out() << "END SELECT" << end_line();
    write_empty_line_here();
    out() << "END DETAIL" << end_line();
    write_empty_line_here();
    // Reached after a stop as well, because the steps above are skipped one by one and none of
    // them returns from the method.
    lookups_.drop_flow_neighbours();
}

// --- parts

void Witness_Detail::write_part_details() {
    Qx_Id_Set written;
    int heading = 1;
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        const std::uint32_t owner = part->owner_id();
        if (owner != 0 && written.contains(owner)) {
            continue;
        }
        heading = write_comment(text_id::parts_heading, 0, heading, 1);
        // A part that no process use carries but that belongs to a group is made passive. This
        // must come before write_part_detail, which turns the mode into "Maximum Arrivals:0;" and
        // the output rule "Wait". The change is made in the record itself and stays.
        if (part->element_id == 0 && part->group_number != 0) {
            part->mode = Sim_Entity::passive;
        }
        write_part_detail(*part);
        if (part->object_id != 0) {
            written.insert(part->object_id);
        }
    }
    // The later details see only the parts that process uses carry, and the parts that entity
    // type changes turn parts into: their CHANGE lines and conditions still name them.
    ctx_.entities.remove_all_if(
        [this](const Sim_Entity* part) {
            // The cheap test comes first, so the search through machines and locations runs only
            // for parts without an element.
            return part->element_id == 0 && !is_output_part(part->object_id);
        },
        [](Sim_Entity* part) { delete part; });
    // The removed records are deleted, so a pointer to one of them taken earlier is no longer
    // valid. The context is told at once, before a later block works with the list.
    ctx_.entities_changed();
}

// The generated default part, and a part that an output list or an assembly makes.
bool Witness_Detail::is_output_part(std::uint32_t object_id) const {
    if (object_id == 0) {
        return true;
    }
    // Either side of a pair counts, so both the part that goes in and the part it turns into are
    // kept.
    const auto names = [object_id](const W_TList<Hex_Pair>& pairs) {
        return pairs.find_first_if([object_id](const Hex_Pair* pair) {
            return pair->first_id == object_id || pair->second_id == object_id;
        }) != nullptr;
    };
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); const Sim_Machine* m = it.next_item();) {
        // At most the matching cast gives a pointer; for other kinds of machine both are null and
        // the machine is passed over.
        const auto* production = widget_as<Sim_Production_Mach>(m);
        const auto* assembly = widget_as<Sim_Assembly_Mach>(m);
        if ((production != nullptr && names(production->output_list)) ||
            (assembly != nullptr && assembly->output_entity == object_id)) {
            return true;
        }
    }
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations);
         const Sim_Dedicated* l = it.next_item();) {
        if (names(l->output_list)) {
            return true;
        }
    }
    return false;
}

// The mode shapes two lines: a passive part gets "Maximum Arrivals:0;" and the rule "Wait", an
// active one "Maximum Arrivals:Unlimited;" and "PUSH TO" with the alias of its destination. The
// part must have its final mode before the call.
void Witness_Detail::write_part_detail(const Sim_Entity& part) {
    const bool passive = part.mode == Sim_Entity::passive;
    write_line(2, part.alias());
    write_line(4, "Name of Part:", part.alias(), ";");
    write_line(4, "Type:Variable attributes;");
    out() << indent(4) << "Group Number:" << part.group_number << ';' << end_line();
    write_line(4, passive ? "Maximum Arrivals:0;" : "Maximum Arrivals:Unlimited;");
    write_line(4, "Actions,Create");
    write_line(4, "Add");
    write_part_create_actions(part);
    write_line(4, "END Actions");
    write_line(4, "Inter arrival Time:", statement_text(part.arrival_time));
    write_line(4, "Lot size:", statement_text(part.lot_size));
    out() << indent(4) << "Output Rule:";
    if (part.mode == Sim_Entity::active) {
        const Sim_Widget* destination = part_destination(part);
        out() << "PUSH TO " << alias_or_empty(destination);
    } else {
        out() << "Wait";
    }
    out() << ';' << end_line();
    write_line(4, "Reporting:Yes;");
    series_.write_element_notes(part);
    write_line(2, "END ", part.alias());
    write_empty_line_here();
}

// The arrival point's record; else, in a copy of the flow made for simulation, the record of the
// element that stands for the arrival point there (its copy, or the start of its inlined
// decomposition); else the machine where the flow starts.
Sim_Widget* Witness_Detail::part_destination(const Sim_Entity& part) {
    if (Sim_Widget* found = lookups_.find_sim_record(part.arrival_point_id)) {
        return found;
    }
    // Every original element has no work id: without an arrival point there is no copy of it.
    if (part.arrival_point_id != 0) {
        const std::unique_ptr<Qx_List> elements = ctx_.flow->linkables(false);
        for (const Qx_Component* entry : list_entries(*elements)) {
            const auto* element = element_as<Qx3_Linkable>(entry);
            // Only an element where the flow can start qualifies: a linkable that is no referent,
            // has no incoming links and whose work id names the original arrival point.
            if (element == nullptr || is_element<Qx3_Referent>(element) ||
                element->incoming_link_ids().used() > 0 ||
                element->work_id() != part.arrival_point_id) {
                continue;
            }
            // The record is looked up by the element's own id in the copied flow; its work id is
            // the arrival point that has already failed above.
            if (Sim_Widget* found = lookups_.find_sim_record(element->id())) {
                return found;
            }
            // The first matching element decides. If it has no record, the search ends and the
            // start of the flow is used instead of trying further elements.
            break;
        }
    }
    return lookups_.first_machine_of_flow();
}

// The order of the lines is the part's own attributes, then the four fixed ones, then the
// properties. A property that shares its name with an attribute is therefore assigned after it.
void Witness_Detail::write_part_create_actions(const Sim_Entity& part) {
    write_comment(text_id::initialize_attributes, 4, 1, 0);
    for (W_TList_Iterator<Sim_Attribute> it(part.attributes);
         const Sim_Attribute* attribute = it.next_item();) {
        write_line(4, attribute->alias(), " = ", statement_text(attribute->initial_value));
    }
    // These names must match the declarations in Witness_Define::define_attributes.
    write_line(4, "xref = 0");
    write_line(4, "cmx = 0");
    write_line(4, "cmt = 0");
    write_line(4, "v_pred_n = NONE");
    auto properties = part_property_list(part);
    // A part without a property list gets an empty range, so the loop body is not entered. The
    // list is held in a named local so that it outlives the loop over its items.
    for (Qx_Virtual_Property* property :
         properties ? w_items(*properties) : W_TList_Items<Qx_Virtual_Property>()) {
        // A property without a value gets no assignment at all, since the line would have nothing
        // on its right-hand side.
        if (property->value().empty()) {
            continue;
        }
        // Takes the property by non-const reference and may change it, so it has to run before the
        // value line is written from the same property.
        cost_.apply_attribute_name(*property);
        cost_.write_property_value(*property, 4);
    }
}

std::unique_ptr<W_TList<Qx_Virtual_Property>>
Witness_Detail::part_property_list(const Sim_Entity& part) {
    // Null is returned when the object does not load or carries no properties; the caller treats
    // both as nothing to write.
    Qx_Ref<Qx3_Object> object = ctx_.qx3_project->load_object(part.object_id);
    if (!object) {
        return nullptr;
    }
    auto* mixin = element_as<Qx_Property_Mixin>(object.get());
    if (mixin == nullptr) {
        return nullptr;
    }
    auto properties = make_virtual_property_list(mixin->property_uses());
    // The mixin points into the loaded object, so the list is made before the reference is let go,
    // and the mixin must not be used after this line.
    object.reset();
    if (properties) {
        // Keeps only properties that also occur in ctx_.use_properties and deletes the others:
        // with 4, 7 and 9 on the object and 7 and 9 in use, 4 goes. Without this filter the part
        // would assign attributes that no process use asks for.
        properties->remove_all_if(
            [this](const Qx_Virtual_Property* p) {
                return find_use_property(p->property_id()) == nullptr;
            },
            [](Qx_Virtual_Property* p) { delete p; });
    }
    return properties;
}

// The result belongs to the context's list, so the caller must not delete it; null means that no
// use has the property.
Qx_Virtual_Property* Witness_Detail::find_use_property(std::uint32_t property_id) const {
    return ctx_.use_properties.find_first_if(
        [property_id](const Qx_Virtual_Property* p) { return p->property_id() == property_id; });
}

// --- machines

void Witness_Detail::write_machine_details() {
    int heading = 1;
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); Sim_Machine* machine = it.next_item();) {
        heading = write_comment(text_id::machines_heading, 0, heading, 1);
        write_machine_detail(*machine);
    }
}

// Writes the two bounds only for batch type words. A dummy uses its batch size for both. For a
// single machine 0 means "not set": the minimum becomes 1 and the maximum the branch count, so
// with 3 branches and both at 0 the bounds are 1 and 3, and with a minimum of 2 they are 2 and 3.
void Witness_Detail::write_batch_bounds(const Sim_Machine& machine) {
    if (!is_batch_word(machine.type_word())) {
        return;
    }
    std::int32_t low = 0;
    std::int32_t high = 0;
    if (const auto* dummy = widget_as<Sim_Dummy_Mach>(&machine)) {
        low = high = dummy->batch_size;
    } else if (const auto* single = widget_as<Sim_Single_Mach>(&machine)) {
        low = single->match_min == 0 ? 1 : single->match_min;
        high = single->match_max == 0 ? machine.branch_count : single->match_max;
    } else {
        // Other kinds have no bounds to offer, so neither line is written for them.
        return;
    }
    out() << indent(2) << load_res_string(text_id::batch_min) << low << ';' << end_line();
    out() << indent(2) << load_res_string(text_id::batch_max) << high << ';' << end_line();
}

void Witness_Detail::write_machine_rules(Sim_Machine& machine) {
    on_widget_kind(
        machine,
        [this](Sim_Single_Mach& single) {
            // The batch test comes before the branch count, so a batch machine with a single
            // branch still gets its match rule. Of the rest, exactly one branch gives plain input
            // and output rules; any other count, 0 included, goes to the routing rule.
            if (is_batch_word(single.type_word())) {
                routing_.write_match_rule(single);
                rules_.write_output_rule(single);
            } else if (single.branch_count == 1) {
                rules_.write_input_rule(single);
                rules_.write_output_rule(single);
            } else {
                routing_.write_routing_rule(single);
            }
        },
        [this](Sim_Production_Mach& production) { routing_.write_production_rules(production); },
        [this](const Sim_Assembly_Mach& assembly) { routing_.write_assembly_rules(assembly); });
}

// A default machine's cycle-time function is looked up once for its Cycle Time line and its
// detail block.
void Witness_Detail::write_machine_detail(Sim_Machine& machine) {
    // Null for every other kind of machine. This pointer decides three things below: the labor
    // block, how the cycle time is written, and whether a function block follows.
    auto* standing_in = widget_as<Sim_Default_Mach>(&machine);
    const Sim_Function* function =
        standing_in == nullptr ? nullptr : lookups_.find_function(standing_in->owner_id());
    write_line(2, machine.alias());
    write_line(2, "Name of Machine:", machine.alias(), ";");
    out() << indent(2) << "Quantity:" << machine.quantity << ';' << end_line();
    write_line(2, "Type:", machine.type_word(), ";");
    write_batch_bounds(machine);
    if (standing_in != nullptr) {
        write_machine_labor(*standing_in);
    }
    write_machine_rules(machine);
    actions_.write_element_actions(machine);
    // The label is written without a line end; each branch below has to add the value, the
    // semicolon and the end of the line.
    out() << indent(2) << "Cycle Time:";
    if (standing_in != nullptr) {
        write_default_cycle_time(function);
    } else {
        out() << statement_piece(machine.cycle_time) << ';' << end_line();
    }
    // A dummy gets one fixed note in place of the element notes that other machines receive.
    if (is_widget<Sim_Dummy_Mach>(&machine)) {
        write_notes(res_text(text_id::dummy_note));
    } else {
        series_.write_element_notes(machine);
    }
    write_line(2, "END ", machine.alias());
    write_empty_line_here();
    write_empty_line_here();
    // The function is an element of its own, so its block follows only after the machine's END
    // line.
    if (standing_in != nullptr) {
        write_machine_cycle_function(*standing_in, function);
    }
}

// --- default machines

// A resource bound in the use's elaboration.
bool Witness_Detail::use_has_resource(const Sim_Default_Mach& machine) {
    // The answers are tried from cheap to costly: no resources in the model, then what the context
    // already knows about this use, and only then loading the use and reading its objects.
    if (ctx_.resources.count() == 0) {
        return false;
    }
    if (const auto known = ctx_.use_has_resource.get(machine.owner_id());
        known != Witness_Context::resource_unknown) {
        return known == Witness_Context::resource_present;
    }
    Qx_Ref<Qx3_Uob_Use> use = ctx_.qx3_project->load_uob_use(machine.owner_id());
    // A use that does not load counts as having no resource, so the labor block says "None;". The
    // same holds below when no objects are read.
    if (!use) {
        return false;
    }
    auto objects = read_element_sim_objects(*use, &ctx_.object_records);
    return objects && objects->find_first_if([](const Sim_Object* object) {
        return is_widget<Sim_Shared>(object);
    }) != nullptr;
}

void Witness_Detail::write_machine_labor(const Sim_Default_Mach& machine) {
    write_line(2, "Labor:");
    // The line is left open: either the type chain continues it or "None;" closes it.
    out() << indent(4) << "Cycle:" << indent(1);
    if (use_has_resource(machine)) {
        // The same chain writer is called with 0 here and with 1 for the body of the cycle-time
        // function; keep the two values apart when changing either call.
        chains_.write_type_chain(machine, 0);
    } else {
        out() << "None;" << end_line();
    }
    write_line(2, "END");
}

// Finishes the line that write_machine_detail has begun: a function with alias F1 gives "F1();",
// and no function gives "8;".
void Witness_Detail::write_default_cycle_time(const Sim_Function* function) {
    if (function != nullptr) {
        out() << function->alias() << "();" << end_line();
    } else {
        out() << default_cycle_time << ';' << end_line();
    }
}

// Gets the function that the Cycle Time line was written from, so the alias called there and the
// one defined here agree. Without a function that line holds a plain number and no block is
// needed.
void Witness_Detail::write_machine_cycle_function(const Sim_Default_Mach& machine,
                                                  const Sim_Function* function) {
    if (function == nullptr) {
        return;
    }
    write_comment(text_id::cycle_function, 2, 1, 0);
    write_line(2, function->alias());
    write_line(2, "Name of function:", function->alias(), ";");
    write_line(2, "Type:", function->type_word(), ";");
    out() << indent(2) << "Parameters:" << function->parameter_count << end_line();
    write_line(2, "Actions, Execute");
    write_line(2, "Add");
    // Supplies the statements of the function's body, so it must stay between "Add" and "END
    // Actions".
    chains_.write_type_chain(machine, 1);
    write_line(2, "END Actions");
    write_line(2, "END ", function->alias());
    write_empty_line_here();
}
