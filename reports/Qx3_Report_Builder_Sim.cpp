// The simulation sections of report entries: an object of the object pool, a process use and
// a junction. They read the simulation records and change nothing in the project.
#include "reports/Qx3_Report_Builder.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "reports/Qx_Text_Formatter.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <sstream>
#include <vector>

namespace {

// Rows are built in buffers of these sizes, the terminating NUL included; what does not fit
// is dropped.
constexpr std::size_t attribute_row_size = 240;
// Used for the probability, condition, sequence and production rows of a junction; with the NUL
// counted, a row keeps at most 99 characters.
constexpr std::size_t junction_row_size = 100;

// These numbers are compared with object_kind() in write_object_sim_info, so they must stay equal
// to the values the objects carry. A kind outside this group gets no more than its alias line.
constexpr std::int32_t kind_entity = 6;
constexpr std::int32_t kind_location = 7;
constexpr std::int32_t kind_resource = 8;
constexpr std::int32_t kind_queue = 9;
constexpr std::int32_t kind_transport = 10;
constexpr std::int32_t kind_logical = 11;

namespace text {
constexpr std::string_view alias = "Alias";
constexpr std::string_view simulation_type = "Simulation Type";
constexpr std::string_view location = "Location";
constexpr std::string_view quantity = "Quantity";
constexpr std::string_view batch_size = "Batch Size";
constexpr std::string_view buffer_size = "Buffer Size";
constexpr std::string_view buffer_type = "Buffer Type";
constexpr std::string_view dedicated = "Dedicated";
constexpr std::string_view shared = "Shared";
constexpr std::string_view non_dedicated = "Non-Dedicated";
constexpr std::string_view resource = "Resource";
constexpr std::string_view total_available = "Total Number Available";
constexpr std::string_view queue = "Queue";
constexpr std::string_view delay_mode = "Delay Mode";
constexpr std::string_view minimum_only = "Minimum time only";
constexpr std::string_view maximum_only = "Maximum time only";
constexpr std::string_view minimum_time = "Minimum Time";
constexpr std::string_view maximum_time = "Maximum Time";
constexpr std::string_view both_delays = "Minimum and Maximum delay times";
constexpr std::string_view none = "None";
constexpr std::string_view entity = "Entity";
constexpr std::string_view arrival_mode = "Arrival Mode";
constexpr std::string_view active = "Active";
constexpr std::string_view passive = "Passive";
constexpr std::string_view inter_arrival = "Inter-arrival time";
constexpr std::string_view attributes = "Attributes";
// The column positions are fixed by the blanks in this literal, while the rows below it are padded
// in code to 18, 36 and 51. A change to one side needs a matching change to the other.
constexpr std::string_view attribute_header =
    "    Alias            Type           Value Type       Initial Value";
constexpr std::string_view fixed = "Fixed";
constexpr std::string_view variable = "Variable";
constexpr std::string_view integer = "Integer";
constexpr std::string_view real = "Real";
constexpr std::string_view name = "Name";
constexpr std::string_view string = "String";
constexpr std::string_view transport = "Transport";
constexpr std::string_view logical = "Logical";
constexpr std::string_view single_machine = "Single Machine";
constexpr std::string_view treat_or_as = "Treat Or junction as";
constexpr std::string_view or_word = "Or";
constexpr std::string_view minimum_parts = "Minimum number or parts";
constexpr std::string_view maximum_parts = "Maximum number or parts";
constexpr std::string_view input_rule = "Input Rule";
constexpr std::string_view wait = "Wait";
constexpr std::string_view xor_word = "XOR";
constexpr std::string_view probability_header = "Terminal               Probability";
constexpr std::string_view total_probability = "Total Probability";
constexpr std::string_view condition_header = "Incoming entity                Destination element";
constexpr std::string_view sequence_rule = "Model sequence rule as";
constexpr std::string_view next = "Next";
constexpr std::string_view current_sequence = "Current Sequence";
constexpr std::string_view general_logic = "General / Property dependent Logic";
constexpr std::string_view production_machine = "Production Machine";
constexpr std::string_view production_header = "Destination          Entity Sent";
constexpr std::string_view default_entity = "[Default]";
constexpr std::string_view model_junction_as = "Model Junction As";
constexpr std::string_view assembly_machine = "Assembly Machine";
constexpr std::string_view single_wait = "Single machine with Wait rule";
constexpr std::string_view single_next = "Single machine with Next Rule";
constexpr std::string_view output_entity = "Output Entity";
constexpr std::string_view process_time = "Process Time";
constexpr std::string_view resource_rule = "Resource Rule";
constexpr std::string_view arrival_point = "Arrival Point";
constexpr std::string_view use_attribute_header = "   Alias      Settings     Value";
constexpr std::string_view start = "Start";
constexpr std::string_view end = "End";
constexpr std::string_view cost_per_unit = "Cost per unit time";
constexpr std::string_view location_cost = "Location Cost";
constexpr std::string_view setup_used = " Setup used";
constexpr std::string_view perform_setup_when = "Perform Setup when";
constexpr std::string_view part_changes = "Part Changes";
constexpr std::string_view value_changes = "Value Changes";
constexpr std::string_view number_of_operations = "Number of operations";
constexpr std::string_view ops_before_first = "Number of Ops before first";
constexpr std::string_view ops_between_setups = "Number of Ops between setups";
constexpr std::string_view setup_time = "Time reqd. for setup";
constexpr std::string_view description = "Description";
constexpr std::string_view breakdown_used = " Breakdown used";
constexpr std::string_view breakdown_condition = "Breakdown Condition";
constexpr std::string_view busy_time = "Busy Time";
constexpr std::string_view available_time = "Available Time";
constexpr std::string_view operations = "Operations";
constexpr std::string_view ops_between_breakdowns = "Number of ops between breakdowns";
constexpr std::string_view time_between = "Time between";
constexpr std::string_view time_to_repair = "Time to repair";
constexpr std::string_view setup_after_breakdown = "Setup required after breakdown";
constexpr std::string_view yes = "Yes";
constexpr std::string_view no = "No";
constexpr std::string_view front = "Front";
constexpr std::string_view rear = "Rear";
constexpr std::string_view capacity = "Capacity";
constexpr std::string_view queue_count = "No. of Queues";
} // namespace text

// Only ever lengthens the row. A cell that already reaches the column is left whole and the next
// one follows directly, so long names shift the later columns instead of being cut.
void pad(std::string& row, std::size_t width) {
    if (row.size() < width) {
        row.append(width - row.size(), ' ');
    }
}

// Cuts from the end and keeps one place for the NUL, so size 240 leaves 239 characters. The size
// must be at least 1, since the subtraction is unsigned.
std::string fitted(std::string row, std::size_t buffer_size) {
    if (row.size() > buffer_size - 1) {
        row.resize(buffer_size - 1);
    }
    return row;
}

// General notation, at most six significant digits, as a text stream writes a float.
std::string float_text(float value) {
    // A new stream has default formatting, so trailing zeros vanish: 0.25 gives "0.25" and 1.0
    // gives "1".
    std::ostringstream out;
    out << value;
    return out.str();
}

std::string_view value_type_word(std::int32_t type) {
    switch (type) {
    case Sim_Variable::integer_value:
        return text::integer;
    case Sim_Variable::real_value:
        return text::real;
    case Sim_Variable::name_value:
        return text::name;
    case Sim_Variable::string_value:
        return text::string;
    default:
        // An unknown type gives an empty word. The caller pads the row afterwards, so the cell
        // stays blank and the initial value keeps its column.
        return {};
    }
}

// The callers take a negative result to mean that the id is not in the list, and test for it
// before indexing their vectors.
int position_of(const Qx_List& list, std::uint32_t id) {
    return list.index_of_id(id);
}

// Id 0 stands for no entity and is not looked up. That case and an id missing from the list both
// give an empty string, and the caller decides what it means: the production table writes a
// default word, the assembly section leaves its line out.
std::string entity_name(const Qx_List& entities, std::uint32_t id) {
    const Qx_Component* entity = id == 0 ? nullptr : entities.find_by_id(id);
    return entity == nullptr ? std::string() : entity->name_text();
}

} // namespace

// Writes one line of bold label, tab and plain value. Table headers pass their text as the label
// and so come out bold; table rows pass an empty label, which puts the whole row after the tab in
// plain type.
void Qx3_Report_Builder::write_table_line(std::string_view label, std::string_view value,
                                          int level) {
    Qx_Text_Formatter& out = formatter();
    out.use_body_style();
    out.use_bold();
    out.set_indents_in_tabs(level, 0, 0);
    out.write_text(label, false);
    out.use_plain();
    out.write_tab();
    out.write_text(value, true);
}

namespace {

// Shared start of the three sections. It runs before the records are read, so the title appears
// even when there turns out to be no record. The indent is reset to 0 because the entry before it
// may have left another one.
void open_section(Qx3_Report_Builder& builder) {
    builder.update_progress();
    Qx_Text_Formatter& out = builder.formatter();
    out.use_sub_title_style();
    out.set_indents_in_tabs(0, 0, 0);
    out.write_text(report_text::simulation_information, true);
}

} // namespace

void Qx3_Report_Builder::write_object_sim_info(Qx3_Object& object) {
    open_section(*this);
    // The record is owned here until the method returns. The typed pointers that widget_as yields
    // below point into it and must not outlive it.
    const std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
    if (record == nullptr) {
        return;
    }
    write_label_line(text::alias, record->alias(), 0);
    const auto line = [this](std::string_view label, std::string_view value) {
        write_label_line(label, value, 0);
    };
    // The object's kind picks the section, and widget_as then checks that the record really has
    // the matching type. If the two disagree, the section stops after the alias line and no fields
    // are read from the wrong type.
    switch (object.object_kind()) {
    case kind_location: {
        const auto* location_record = widget_as<Sim_Dedicated>(record.get());
        if (location_record == nullptr) {
            return;
        }
        const Sim_Dedicated& location = *location_record;
        line(text::simulation_type, text::location);
        line(text::quantity, std::to_string(location.quantity));
        line(text::batch_size, std::to_string(location.batch_size));
        line(text::buffer_size, std::to_string(location.capacity));
        // Two buffer kinds are tested by name; every other value reads as non-dedicated.
        line(text::buffer_type,
             location.buffer_kind == Sim_Dedicated::dedicated_buffer
                 ? text::dedicated
                 : (location.buffer_kind == Sim_Dedicated::shared_buffer ? text::shared
                                                                         : text::non_dedicated));
        break;
    }
    case kind_resource:
        if (const auto* resource = widget_as<Sim_Shared>(record.get())) {
            line(text::simulation_type, text::resource);
            line(text::total_available, std::to_string(resource->quantity));
        }
        break;
    case kind_queue: {
        const auto* queue_record = widget_as<Sim_Queue>(record.get());
        if (queue_record == nullptr) {
            return;
        }
        const Sim_Queue& queue = *queue_record;
        line(text::simulation_type, text::queue);
        const std::int32_t mode = queue.delay_mode;
        // The mode decides both the wording and which times follow. With both_delays the minimum
        // and the maximum line are written, with min_delay or max_delay just the one, and with
        // another value the mode reads "None" and no time is shown.
        line(text::delay_mode,
             mode == Sim_Queue::min_delay
                 ? text::minimum_only
                 : (mode == Sim_Queue::max_delay
                        ? text::maximum_only
                        : (mode == Sim_Queue::both_delays ? text::both_delays : text::none)));
        if (mode == Sim_Queue::min_delay || mode == Sim_Queue::both_delays) {
            line(text::minimum_time, queue.min_delay_time);
        }
        if (mode == Sim_Queue::max_delay || mode == Sim_Queue::both_delays) {
            line(text::maximum_time, queue.max_delay_time);
        }
        break;
    }
    case kind_entity: {
        const auto* entity_record = widget_as<Sim_Entity>(record.get());
        if (entity_record == nullptr) {
            return;
        }
        const Sim_Entity& entity = *entity_record;
        line(text::simulation_type, text::entity);
        const bool active = entity.mode == Sim_Entity::active;
        line(text::arrival_mode, active ? text::active : text::passive);
        line(text::batch_size, entity.lot_size);
        // The inter-arrival time is shown for active entities only; a passive one goes straight on
        // to its attributes.
        if (active) {
            line(text::inter_arrival, entity.arrival_time);
        }
        // Leaves the switch early so that an entity without attributes gets no table heading.
        if (entity.attributes.count() == 0) {
            break;
        }
        line(text::attributes, "");
        write_table_line(text::attribute_header, "", 2);
        for (W_TNode<Sim_Attribute>* node = entity.attributes.head(); node != nullptr;
             node = node->next) {
            const Sim_Attribute& attribute = *node->item;
            std::string row = attribute.alias();
            // Each pad brings the row to the start of the next column. Alias "Color" is filled to
            // 18 characters, "Fixed" then to 36, "Integer" to 51, and the initial value follows
            // unpadded.
            pad(row, 18);
            row += attribute.attribute_type == Sim_Attribute::fixed_attribute ? text::fixed
                                                                              : text::variable;
            pad(row, 36);
            row += value_type_word(attribute.value_type);
            pad(row, 51);
            row += attribute.initial_value;
            write_table_line("", fitted(row, attribute_row_size), 1);
        }
        break;
    }
    // Transport and logical objects show their type and nothing else, so their records are not
    // checked for a particular class.
    case kind_transport:
        line(text::simulation_type, text::transport);
        break;
    case kind_logical:
        line(text::simulation_type, text::logical);
        break;
    default:
        break;
    }
}

namespace {

// Writes the simulation lines of one record of a process use, as its kind has them.
class Use_Record_Section final : public Sim_Kind_Visitor {
public:
    // The visitor keeps a reference, so the builder must outlive it. write_use_sim_info creates it
    // as a local of the builder's own method, which ensures that.
    explicit Use_Record_Section(Qx3_Report_Builder& builder) : builder_(builder) {}

    using Sim_Kind_Visitor::visit;
    // Reached through accept(), which selects the overload by the record's real type. The using
    // declaration above keeps the base class overloads visible, since overriding some of them
    // would otherwise hide the rest. The alias goes at level 0 and the details one level deeper.
    void visit(Sim_Entity& entity) override {
        builder_.write_label_line(text::entity, entity.alias(), 0);
        builder_.write_label_line(text::process_time, entity.cycle_time, 1);
        builder_.write_label_line(text::resource_rule, entity.labor_rule, 1);
        // Id 0 means that no arrival point is set. An id that cannot be loaded is treated the same
        // way, and the line is left out.
        if (entity.arrival_point_id != 0) {
            const Qx_Ref<Qx_Component> point =
                builder_.project3().load_component(entity.arrival_point_id);
            if (point) {
                builder_.write_label_line(text::arrival_point, point->name_text(), 1);
            }
        }
        const Sim_Attribute* first = entity.attributes.item_at(0);
        if (first == nullptr || first->attribute_type == Sim_Attribute::fixed_attribute) {
            return;
        }
        builder_.write_label_line(text::attributes, "", 1);
        builder_.write_table_line(text::use_attribute_header, "", 2);
        for (W_TNode<Sim_Attribute>* each = entity.attributes.head(); each != nullptr;
             each = each->next) {
            const Sim_Attribute& attribute = *each->item;
            std::string row = attribute.alias();
            // Columns start at 13 and 26 here, narrower than in the object table. Alias "Size" is
            // filled to 13 characters, "Start" to 26, then comes the value to set.
            pad(row, 13);
            // Anything other than at_beginning reads as "End".
            row += attribute.set_value_at == Sim_Attribute::at_beginning ? text::start : text::end;
            pad(row, 26);
            row += attribute.set_value_to;
            builder_.write_table_line("", fitted(row, attribute_row_size), 1);
        }
    }
    void visit(Sim_Shared& resource) override {
        builder_.write_label_line(text::resource, resource.alias(), 0);
        builder_.write_label_line(text::cost_per_unit, resource.cost, 1);
    }
    // Setup and breakdown are separate options, so a location can show both, either or neither.
    // Indents mirror the nesting: cost and option titles at 1, option details at 2, operation
    // counts at 3.
    void visit(Sim_Dedicated& location) override {
        builder_.write_label_line(text::location, location.alias(), 0);
        builder_.write_label_line(text::location_cost, location.cost, 1);
        if (location.allow_setup != 0) {
            const Sim_Setup_Struct& setup = location.setup;
            builder_.write_table_line(text::setup_used, "", 1);
            // The mode selects the condition line, and only the operations mode adds its two
            // counts. For an unknown mode the condition is omitted, but the time, rule and
            // description after the switch are still written.
            switch (setup.mode) {
            case Sim_Setup_Struct::part_change:
                builder_.write_label_line(text::perform_setup_when, text::part_changes, 2);
                break;
            case Sim_Setup_Struct::value_change:
                builder_.write_label_line(text::perform_setup_when, text::value_changes, 2);
                break;
            case Sim_Setup_Struct::by_operations:
                builder_.write_label_line(text::perform_setup_when, text::number_of_operations, 2);
                builder_.write_label_line(text::ops_before_first,
                                          std::to_string(setup.operations_before), 3);
                builder_.write_label_line(text::ops_between_setups,
                                          std::to_string(setup.operations_between), 3);
                break;
            default:
                break;
            }
            builder_.write_label_line(text::setup_time, setup.setup_time, 2);
            builder_.write_label_line(text::resource_rule, setup.labor_rule, 2);
            builder_.write_label_line(text::description, setup.description, 2);
        }
        if (location.allow_breakdown != 0) {
            const Sim_Breakdown_Struct& breakdown = location.breakdown;
            builder_.write_table_line(text::breakdown_used, "", 1);
            // Works like the setup switch, with a single count for the operations mode. The lines
            // after it are written for every mode.
            switch (breakdown.mode) {
            case Sim_Breakdown_Struct::busy_time:
                builder_.write_label_line(text::breakdown_condition, text::busy_time, 2);
                break;
            case Sim_Breakdown_Struct::available_time:
                builder_.write_label_line(text::breakdown_condition, text::available_time, 2);
                break;
            case Sim_Breakdown_Struct::by_operations:
                builder_.write_label_line(text::breakdown_condition, text::operations, 2);
                builder_.write_label_line(text::ops_between_breakdowns,
                                          std::to_string(breakdown.operations_between), 3);
                break;
            default:
                break;
            }
            builder_.write_label_line(text::time_between, breakdown.down_time, 2);
            builder_.write_label_line(text::time_to_repair, breakdown.repair_time, 2);
            builder_.write_label_line(text::setup_after_breakdown,
                                      breakdown.setup_after != 0 ? text::yes : text::no, 2);
            builder_.write_label_line(text::resource_rule, breakdown.labor_rule, 2);
        }
    }
    void visit(Sim_Queue& queue) override {
        builder_.write_label_line(text::queue, queue.alias(), 0);
        // Each value other than front is shown as "Rear".
        builder_.write_label_line(text::arrival_point,
                                  queue.input_order == Sim_Queue::front ? text::front : text::rear,
                                  1);
        builder_.write_label_line(text::capacity, std::to_string(queue.capacity), 1);
        builder_.write_label_line(text::queue_count, std::to_string(queue.quantity), 1);
    }

private:
    Qx3_Report_Builder& builder_;
};

} // namespace

void Qx3_Report_Builder::write_use_sim_info(Qx3_Uob_Use& use) {
    open_section(*this);
    // The list is held for the whole loop because the visitor works on the records inside it. A
    // null or empty list leaves the section title standing alone.
    const std::unique_ptr<W_TList<Sim_Object>> records = read_element_sim_objects(use);
    if (records == nullptr) {
        return;
    }
    // One visitor serves all the records of the use. It keeps no data between visits, so the order
    // of the records affects only the order of the output.
    Use_Record_Section section(*this);
    for (W_TNode<Sim_Object>* node = records->head(); node != nullptr; node = node->next) {
        node->item->accept(section);
    }
}

namespace {

// What the junction section reads: the project's entities and the junction's branch elements.
struct Junction_Facts {
    // The junction is borrowed, while the two lists are owned. Machine_Section refers to the lists
    // without owning them, so this structure has to stay alive until the visit is over. Either
    // list may be null and must be tested before use.
    Qx3_Junction& junction;
    std::unique_ptr<Qx_TList<Qx3_Object>> entities;
    std::unique_ptr<Qx_TList<Qx3_Linkable>> branches;
};

// Writes the simulation lines of a junction's machine, as its kind has them.
class Machine_Section final : public Sim_Kind_Visitor {
public:
    // Branches come before entities in the parameters, the reverse of their order in
    // Junction_Facts. Both are const Qx_List&, so the compiler would not notice a swap.
    Machine_Section(Qx3_Report_Builder& builder, Qx3_Junction& junction, const Qx_List& branches,
                    const Qx_List& entities)
        : builder_(builder), junction_(junction), branches_(branches), entities_(entities) {}

    using Sim_Kind_Visitor::visit;
    // Writes up to two independent parts: how an OR junction is treated, then the details of the
    // routing rule. An OR junction with rule_general gets both, first the XOR line here and at the
    // end the line with its logic text.
    void visit(Sim_Single_Mach& single) override {
        const std::int32_t rule = single.routing_rule;
        builder_.write_label_line(text::alias, single.alias(), 0);
        builder_.write_label_line(text::simulation_type, text::single_machine, 0);
        if (junction_.type() == Qx3_Junction_Type::async_or ||
            junction_.type() == Qx3_Junction_Type::sync_or) {
            // The match limits and input rule are written for fan-in only. A fan-out OR junction
            // with rule_match passes the remaining tests without a line.
            if (junction_.is_fan_in() && rule == Sim_Single_Mach::rule_match) {
                builder_.write_label_line(text::treat_or_as, text::or_word, 0);
                builder_.write_label_line(text::minimum_parts, std::to_string(single.match_min), 0);
                builder_.write_label_line(text::maximum_parts, std::to_string(single.match_max), 0);
                builder_.write_label_line(text::input_rule, single.match_rule, 0);
            } else if (rule == Sim_Single_Mach::rule_wait) {
                builder_.write_label_line(text::treat_or_as, text::wait, 0);
            } else if (rule == Sim_Single_Mach::rule_general) {
                builder_.write_label_line(text::treat_or_as, text::xor_word, 0);
            }
        }
        if (rule == Sim_Single_Mach::rule_probabilities) {
            // Equal shares stand in for missing ones on this copy only; nothing is stored.
            if (single.probabilities.count() == 0) {
                single.set_equal_probabilities(junction_);
            }
            // One slot per branch, in branch order, starting at 0. The pairs are stored by element
            // id, so each is moved to its branch's position. With branches A and B and a single
            // pair giving A 0.6, the rows show 0.6 and 0.
            std::vector<float> shares(static_cast<std::size_t>(branches_.count()), 0.0F);
            for (W_TNode<Probability_Pair>* node = single.probabilities.head(); node != nullptr;
                 node = node->next) {
                const int at = position_of(branches_, node->item->element_id);
                // A pair for an element that is not among the branches is ignored and so does not
                // count in the total. If two pairs name the same branch, the later one wins.
                if (at >= 0) {
                    shares[static_cast<std::size_t>(at)] = node->item->probability;
                }
            }
            // Returns before the header, so a junction without branches shows neither an empty
            // table nor a total.
            if (branches_.count() == 0) {
                return;
            }
            builder_.write_table_line(text::probability_header, "", 1);
            float total = 0.0F;
            for (int i = 0; i < branches_.count(); ++i) {
                std::string row = branches_.item_at(i)->name_text();
                pad(row, 50);
                row += float_text(shares[static_cast<std::size_t>(i)]);
                builder_.write_table_line("", fitted(row, junction_row_size), 1);
                // Adds the stored floats and not the rounded texts, so the total can differ
                // slightly from a sum of the printed figures.
                total += shares[static_cast<std::size_t>(i)];
            }
            builder_.write_label_line(text::total_probability,
                                      fitted(float_text(total), junction_row_size), 0);
        } else if (rule == Sim_Single_Mach::rule_entity_condition) {
            if (single.entity_conditions.count() == 0) {
                return;
            }
            builder_.write_table_line(text::condition_header, "", 1);
            for (W_TNode<Hex_Pair>* node = single.entity_conditions.head(); node != nullptr;
                 node = node->next) {
                // In these pairs the first id is the branch element and the second the entity. The
                // row shows them the other way round, entity first, to match the header.
                const Qx_Component* entity = entities_.find_by_id(node->item->second_id);
                const Qx_Component* element = branches_.find_by_id(node->item->first_id);
                // A condition needs both names to make sense, so the pair is skipped if either id
                // is not found in its list.
                if (entity == nullptr || element == nullptr) {
                    continue;
                }
                std::string row = entity->name_text();
                pad(row, 40);
                row += element->name_text();
                builder_.write_table_line("", fitted(row, junction_row_size), 1);
            }
        } else if (rule == Sim_Single_Mach::rule_sequence) {
            builder_.write_label_line(text::sequence_rule,
                                      single.sequence_next == 0 ? text::wait : text::next, 0);
            // Without a stored sequence just the rule line above is shown; branch order is not
            // presented as if it were a chosen sequence.
            if (single.sequence.used() == 0) {
                return;
            }
            // The sequence's elements first, in its order (absent and repeated ids skipped),
            // then the other branch elements in their order.
            std::vector<const Qx_Component*> ordered;
            // Marks the branches already placed, by position. With branches A, B, C and stored
            // sequence C, A, C, the second C is skipped and B is added last, giving C, A, B.
            std::vector<bool> taken(static_cast<std::size_t>(branches_.count()), false);
            for (int i = 0; i < single.sequence.used(); ++i) {
                const int at = position_of(branches_, single.sequence[i]);
                if (at >= 0 && !taken[static_cast<std::size_t>(at)]) {
                    taken[static_cast<std::size_t>(at)] = true;
                    ordered.push_back(branches_.item_at(at));
                }
            }
            for (int i = 0; i < branches_.count(); ++i) {
                if (!taken[static_cast<std::size_t>(i)]) {
                    ordered.push_back(branches_.item_at(i));
                }
            }
            // The second loop adds every branch not yet taken, so this is empty only when the
            // junction has no branches.
            if (ordered.empty()) {
                return;
            }
            builder_.write_table_line(text::current_sequence, "", 1);
            for (std::size_t i = 0; i < ordered.size(); ++i) {
                builder_.write_table_line(
                    "",
                    fitted(std::to_string(i + 1) + ":  " + ordered[i]->name_text(),
                           junction_row_size),
                    1);
            }
        } else if (rule == Sim_Single_Mach::rule_general) {
            builder_.write_label_line(text::general_logic, single.general_rule, 0);
        }
    }
    void visit(Sim_Production_Mach& production) override {
        builder_.write_label_line(text::alias, production.alias(), 0);
        builder_.write_label_line(text::simulation_type, text::production_machine, 0);
        // One entity id per branch, with 0 for a branch that has no pair in the output list. A
        // later pair for the same branch replaces an earlier one.
        std::vector<std::uint32_t> sent(static_cast<std::size_t>(branches_.count()), 0);
        for (W_TNode<Hex_Pair>* node = production.output_list.head(); node != nullptr;
             node = node->next) {
            const int at = position_of(branches_, node->item->first_id);
            if (at >= 0) {
                sent[static_cast<std::size_t>(at)] = node->item->second_id;
            }
        }
        builder_.write_table_line(text::production_header, "", 1);
        for (int i = 0; i < branches_.count(); ++i) {
            std::string row = branches_.item_at(i)->name_text();
            pad(row, 17);
            // An id of 0 and an id that is not in the entity list both give an empty name, and the
            // row then shows "[Default]". A branch never drops out of the table for lack of an
            // entity.
            const std::string name = entity_name(entities_, sent[static_cast<std::size_t>(i)]);
            row += name.empty() ? std::string(text::default_entity) : name;
            builder_.write_table_line("", fitted(row, junction_row_size), 1);
        }
    }
    void visit(Sim_Assembly_Mach& assembly) override {
        builder_.write_label_line(text::alias, assembly.alias(), 0);
        // The machine type decides which model line is written; an unknown type gets none, and the
        // output entity is still handled after the switch.
        switch (assembly.machine_type) {
        case Sim_Assembly_Mach::type_assembly:
            builder_.write_label_line(text::model_junction_as, text::assembly_machine, 0);
            break;
        case Sim_Assembly_Mach::type_wait:
            builder_.write_label_line(text::model_junction_as, text::single_wait, 0);
            break;
        case Sim_Assembly_Mach::type_next:
            builder_.write_label_line(text::model_junction_as, text::single_next, 0);
            break;
        default:
            break;
        }
        const std::string name = entity_name(entities_, assembly.output_entity);
        // The output entity is optional, so its line is left out when no name is found, unlike the
        // production table with its default word.
        if (!name.empty()) {
            builder_.write_label_line(text::output_entity, name, 0);
        }
    }

private:
    Qx3_Report_Builder& builder_;
    Qx3_Junction& junction_;
    const Qx_List& branches_;
    const Qx_List& entities_;
};

} // namespace

void Qx3_Report_Builder::write_junction_sim_info(Qx3_Junction& junction) {
    open_section(*this);
    // The lists are fetched before the machine is read and kept in this local. It is declared
    // ahead of the visitor that refers to them, so it is destroyed after it.
    Junction_Facts facts{junction, list_entity_objects(project3()), junction.branch_elements()};
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
    // One test covers the machine and both lists, because the next lines dereference all three. If
    // one is missing, the section ends after its title.
    if (machine == nullptr || facts.entities == nullptr || facts.branches == nullptr) {
        return;
    }
    Machine_Section section(*this, junction, *facts.branches, *facts.entities);
    // The machine's real type selects the visit overload: single, production or assembly. The
    // machine belongs to this method, and it is released when the method ends.
    machine->accept(section);
}
