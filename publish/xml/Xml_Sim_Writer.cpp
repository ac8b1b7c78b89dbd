// The simulation elements of the XML document: what a pool object stands for, the objects a
// process use works with, and the machine a junction stands for. Everything is read through
// the simulation records and nothing is written back; the probabilities given to a junction
// without stored ones live only in the machine read here.
#include "publish/xml/Xml_Sim_Writer.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Resource_Text.h"
#include "platform/common/Ascii_Case.h"
#include "publish/xml/Xml_Analysis_Writer.h"
#include "publish/xml/Xml_Document.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace {

// Object simulation kinds.
constexpr std::int32_t entity_kind = 6;
// The kinds from entity to logical run from 6 to 11 without a gap. The range test in
// write_object_sim_info relies on this: a new kind outside that run would be turned away before
// the switch.
constexpr std::int32_t location_kind = 7;
constexpr std::int32_t resource_kind = 8;
constexpr std::int32_t queue_kind = 9;
constexpr std::int32_t transport_kind = 10;
constexpr std::int32_t logical_kind = 11;

// Attribute kinds (string table 30953, 30954).
constexpr unsigned fixed_text = 30953;
constexpr unsigned variable_text = 30954;

// Turns a stored number into a word by its index. N comes from the array, so the bound follows the
// table: with three words, 2 gives the last one, while 3 and -1 give an empty string. The result
// can be streamed without a null test as long as the table holds no null.
template <std::size_t N>
const char* word_of(const std::array<const char*, N>& words, std::int32_t value) {
    return value >= 0 && value < static_cast<std::int32_t>(N)
               ? words[static_cast<std::size_t>(value)]
               : "";
}

std::string lower_case(const char* word) {
    // A null word becomes an empty string, because building a string from a null pointer is
    // undefined.
    std::string out = word == nullptr ? "" : word;
    for (char& c : out) {
        c = ascii::lower(c);
    }
    return out;
}

// A text block read from the record keeps CR LF between its lines; the document's own line
// ends add the CR.
std::string without_carriage_returns(const std::string& text) {
    std::string out;
    // The result can not be longer than the input, so one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A carriage return is dropped just where a line feed follows. The characters A, CR, LF, B
        // become A, LF, B, while a lone CR or one at the very end is kept. The length test comes
        // before the look at the next character.
        if (text[i] != '\r' || i + 1 >= text.size() || text[i + 1] != '\n') {
            out += text[i];
        }
    }
    return out;
}

// Gives the branch ids in list order, which is also the order the machine writers put them out in.
// The flag listed tells a junction without a branch list from one whose list is empty, as both
// return an empty vector.
std::vector<std::uint32_t> branch_ids(const Qx3_Junction& junction, bool& listed) {
    std::vector<std::uint32_t> ids;
    const std::unique_ptr<Qx_TList<Qx3_Linkable>> branches = junction.branch_elements();
    listed = branches != nullptr;
    if (branches) {
        for (W_TNode<Qx_Component>* node = branches->nodes().head(); node != nullptr;
             node = node->next) {
            // A node without an item takes a 0, so the positions in the vector stay in step with
            // the list.
            ids.push_back(node->item == nullptr ? 0 : node->item->id());
        }
    }
    return ids;
}

// Gives the index of the first match or -1: in 4, 9, 9 the id 9 is at 1, and 5 gives -1. Callers
// test for a negative result before using it as an index.
int position_of(const std::vector<std::uint32_t>& ids, std::uint32_t id) {
    const auto found = std::find(ids.begin(), ids.end(), id);
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

} // namespace

// Shared by the records that show both values. The alias is free text and is made fit for markup;
// the icon is streamed directly.
void Xml_Sim_Writer::write_alias_and_icon(const Sim_Widget& record) {
    doc_.at(10) << "<alias>" << Xml_Document::markup_safe(record.alias()) << "</alias>\n";
    doc_.at(10) << "<icon>" << record.icon() << "</icon>\n";
}

void Xml_Sim_Writer::write_object_sim_info(Qx3_Object& object) {
    const std::int32_t kind = object.object_kind();
    // Tested before the record is read, so an object of another kind costs no read and writes
    // nothing.
    if (kind < entity_kind || kind > logical_kind) {
        return;
    }
    // The record is owned here and the writers below just borrow it, so they must not keep it.
    const std::unique_ptr<Sim_Object> record = read_object_sim_info(object);
    if (!record) {
        return;
    }
    // The object's kind says which record it should carry; a record of another class is left
    // out, except for transports and logical objects, which write any record.
    switch (kind) {
    case entity_kind:
        if (const auto* entity = widget_as<Sim_Entity>(record.get())) {
            write_entity_sim_info(*entity);
        }
        break;
    case location_kind:
        if (const auto* location = widget_as<Sim_Dedicated>(record.get())) {
            write_location_sim_info(*location);
        }
        break;
    case resource_kind:
        if (const auto* resource = widget_as<Sim_Shared>(record.get())) {
            write_resource_sim_info(*resource);
        }
        break;
    case queue_kind:
        if (const auto* queue = widget_as<Sim_Queue>(record.get())) {
            write_queue_sim_info(*queue);
        }
        break;
    case transport_kind:
        // No narrowing is needed, since this writer and the logical one use nothing but the alias,
        // which every simulation object has.
        write_transport_sim_info(*record);
        break;
    case logical_kind:
        write_logical_sim_info(*record);
        break;
    default:
        break;
    }
}

void Xml_Sim_Writer::write_entity_sim_info(const Sim_Entity& entity) {
    // Any mode other than active is written as Passive.
    doc_.at(8) << "<entity_sim_info entity_arrival_mode=\""
               << (entity.mode == Sim_Entity::active ? "Active" : "Passive") << "\">\n";
    write_alias_and_icon(entity);
    doc_.at(10) << "<batch_size>\n";
    // The element called batch_size is filled from the lot_size field, not from a field of its own
    // name.
    analysis_.write_sim_distribution(entity.lot_size);
    doc_.at(10) << "</batch_size>\n";
    doc_.at(10) << "<inter_arrival_time>\n";
    analysis_.write_sim_distribution(entity.arrival_time);
    doc_.at(10) << "</inter_arrival_time>\n";
    for (W_TNode<Sim_Attribute>* node = entity.attributes.head(); node != nullptr;
         node = node->next) {
        const Sim_Attribute* attribute = node->item;
        if (attribute == nullptr) {
            continue;
        }
        // Two wordings cover all attributes: whatever is not fixed counts as variable.
        const unsigned kind_text = attribute->attribute_type == Sim_Attribute::fixed_attribute
                                       ? fixed_text
                                       : variable_text;
        // The attribute type is worded from the string table, the value type by the attribute
        // itself. Both are attributes of the tag, while the name and the initial value are free
        // text and become elements.
        doc_.at(10) << "<attribute attribute_type=\"" << res_std_string(kind_text)
                    << "\" value_type=\"" << attribute->type_word() << "\">\n";
        doc_.at(12) << "<name>" << Xml_Document::markup_safe(attribute->alias()) << "</name>\n";
        doc_.at(12) << "<initial_value>" << Xml_Document::markup_safe(attribute->initial_value)
                    << "</initial_value>\n";
        doc_.at(12) << "</attribute>\n";
    }
    doc_.at(8) << "</entity_sim_info>\n";
}

// Quantity and batch size are attributes here, unlike a resource, whose quantity is an element.
void Xml_Sim_Writer::write_location_sim_info(const Sim_Dedicated& location) {
    doc_.at(8) << "<location_sim_info quantity=\"" << location.quantity << "\" batch_size=\""
               << location.batch_size << "\">\n";
    write_alias_and_icon(location);
    // The cast makes the size unsigned: a capacity of -1 in a signed integer goes out as
    // 4294967295.
    doc_.at(10) << "<buffer buffer_type=\"" << Sim_Dedicated::buffer_word(location.buffer_kind)
                << "\" buffer_size=\"" << static_cast<std::uint32_t>(location.capacity) << "\"/>\n";
    // The flags, not the contents of the two structures, decide whether a breakdown or a setup
    // appears.
    if (location.allow_breakdown != 0) {
        write_breakdown(location.breakdown);
    }
    if (location.allow_setup != 0) {
        write_setup(location.setup);
    }
    doc_.at(8) << "</location_sim_info>\n";
}

void Xml_Sim_Writer::write_breakdown(const Sim_Breakdown_Struct& breakdown) {
    // The order of the words is tied to the stored mode: 0 is Busy-Time, 1 Available-Time, 2
    // Operations. A mode outside the table leaves the attribute present but empty.
    static constexpr std::array<const char*, 3> reasons = {"Busy-Time", "Available-Time",
                                                           "Operations"};
    doc_.at(10) << "<breakdown";
    // The tag stays open until after this test, so the attribute can be added. Its value is the
    // text of setup_pct_left, not a yes or no.
    if (breakdown.setup_after != 0) {
        doc_.out() << " setup_required=\"" << Xml_Document::markup_safe(breakdown.setup_pct_left)
                   << "\"";
    }
    doc_.out() << ">\n";
    doc_.at(12) << "<breakdown_condition breakdown_reason=\"" << word_of(reasons, breakdown.mode)
                << "\">\n";
    doc_.at(14) << "<time_between>\n";
    // The time between breakdowns is read from the down_time field, the time to repair from
    // repair_time.
    analysis_.write_sim_distribution(breakdown.down_time);
    doc_.at(14) << "</time_between>\n";
    doc_.at(14) << "<time_to_repair>\n";
    analysis_.write_sim_distribution(breakdown.repair_time);
    doc_.at(14) << "</time_to_repair>\n";
    doc_.at(12) << "</breakdown_condition>\n";
    // An empty rule leaves the element out here, whereas write_setup writes its rule even when it
    // is empty.
    if (!breakdown.labor_rule.empty()) {
        doc_.at(12) << "<resource_rule>" << Xml_Document::markup_safe(breakdown.labor_rule)
                    << "</resource_rule>\n";
    }
    doc_.at(10) << "</breakdown>\n";
}

void Xml_Sim_Writer::write_setup(const Sim_Setup_Struct& setup) {
    // Indexed by the setup mode, so the order must follow the mode's values.
    static constexpr std::array<const char*, 3> reasons = {"Part-Change", "Value-Change",
                                                           "Num-Ops"};
    doc_.at(10) << "<setup>\n";
    doc_.at(12) << "<setup_when setup_reason=\"" << word_of(reasons, setup.mode) << "\"";
    // The two operation counts have a meaning in this mode alone, so the other modes go out
    // without these attributes.
    if (setup.mode == Sim_Setup_Struct::by_operations) {
        doc_.out() << " ops_num_before_first=\"" << setup.operations_before
                   << "\" ops_num_between=\"" << setup.operations_between << "\"";
    }
    doc_.out() << "/>\n";
    doc_.at(12) << "<setup_time>\n";
    analysis_.write_sim_distribution(setup.setup_time);
    doc_.at(12) << "</setup_time>\n";
    doc_.at(12) << "<resource_rule>" << Xml_Document::markup_safe(setup.labor_rule)
                << "</resource_rule>\n";
    doc_.at(12) << "<description>" << Xml_Document::markup_safe(setup.description)
                << "</description>\n";
    doc_.at(10) << "</setup>\n";
}

void Xml_Sim_Writer::write_resource_sim_info(const Sim_Shared& resource) {
    doc_.at(8) << "<resource_sim_info>\n";
    write_alias_and_icon(resource);
    doc_.at(10) << "<quantity>" << resource.quantity << "</quantity>\n";
    // A resource's cost is a text and passes through markup_safe, while the cost of a location in
    // use is a distribution.
    doc_.at(10) << "<cost>" << Xml_Document::markup_safe(resource.cost) << "</cost>\n";
    doc_.at(8) << "</resource_sim_info>\n";
}

void Xml_Sim_Writer::write_queue_sim_info(const Sim_Queue& queue) {
    doc_.at(8) << "<queue_sim_info>\n";
    write_alias_and_icon(queue);
    doc_.at(10) << "<delay_opts>\n";
    const std::int32_t mode = queue.delay_mode;
    // The minimum is written for every mode except no_delay and max_delay, the maximum for
    // max_delay and both_delays. So both_delays gives two elements, no_delay leaves the options
    // empty, and a mode outside the named ones gives the minimum alone.
    if (mode != Sim_Queue::no_delay && mode != Sim_Queue::max_delay) {
        doc_.at(12) << "<min_delay_time>\n";
        analysis_.write_sim_distribution(queue.min_delay_time);
        doc_.at(12) << "</min_delay_time>\n";
    }
    if (mode == Sim_Queue::max_delay || mode == Sim_Queue::both_delays) {
        doc_.at(12) << "<max_delay_time>\n";
        analysis_.write_sim_distribution(queue.max_delay_time);
        doc_.at(12) << "</max_delay_time>\n";
    }
    doc_.at(10) << "</delay_opts>\n";
    doc_.at(8) << "</queue_sim_info>\n";
}

// Accepts a record of any class, since the alias belongs to the base. The icon is not written,
// which is why write_alias_and_icon is not used; logical objects are treated alike.
void Xml_Sim_Writer::write_transport_sim_info(const Sim_Object& transport) {
    doc_.at(8) << "<transport_sim_info>\n";
    doc_.at(10) << "<alias>" << Xml_Document::markup_safe(transport.alias()) << "</alias>\n";
    doc_.at(8) << "</transport_sim_info>\n";
}

void Xml_Sim_Writer::write_logical_sim_info(const Sim_Object& logical) {
    doc_.at(8) << "<logical_sim_info>\n";
    doc_.at(10) << "<alias>" << Xml_Document::markup_safe(logical.alias()) << "</alias>\n";
    doc_.at(8) << "</logical_sim_info>\n";
}

// Gives exactly what write_use_sim_info gives for a use without records, for when there is no use
// to pass.
void Xml_Sim_Writer::write_empty_use_sim_info() {
    doc_.at(10) << "<sim_info>\n";
    doc_.at(10) << "</sim_info>\n";
}

void Xml_Sim_Writer::write_use_sim_info(Qx3_Uob_Use& use) {
    doc_.at(10) << "<sim_info>\n";
    // The list owns or holds the records for as long as this block runs; a null list leaves the
    // element empty.
    if (const std::unique_ptr<W_TList<Sim_Object>> records = read_element_sim_objects(use)) {
        for (W_TNode<Sim_Object>* node = records->head(); node != nullptr; node = node->next) {
            if (node->item != nullptr) {
                write_sim_object_use(*node->item);
            }
        }
    }
    doc_.at(10) << "</sim_info>\n";
}

// Entities are taken first and leave by return, so the type word serves just the other classes. An
// entity alone carries an arrival point, a process time and a resource rule.
void Xml_Sim_Writer::write_sim_object_use(const Sim_Object& record) {
    if (const auto* found = widget_as<Sim_Entity>(&record)) {
        const Sim_Entity& entity = *found;
        doc_.at(12) << "<entity id=\"" << record.object_use_id << "\" pool_ref=\""
                    << record.object_id << "\" entity_arrival_point_ref=\""
                    << entity.arrival_point_id << "\">\n";
        doc_.at(14) << "<process_time>\n";
        // The process time of the entity in this use is its cycle_time field.
        analysis_.write_sim_distribution(entity.cycle_time);
        doc_.at(14) << "</process_time>\n";
        doc_.at(14) << "<resource_rule>" << Xml_Document::markup_safe(entity.labor_rule)
                    << "</resource_rule>\n";
        doc_.at(12) << "</entity>\n";
        return;
    }
    // The word in lower case becomes the element's name in both the start and the end tag, so it
    // must be usable as a tag name. A record without a word is left out, as it would have no name.
    const std::string type = lower_case(record.type_word());
    if (type.empty()) {
        return;
    }
    // The start tag is left open because the class decides how it ends: locations and queues have
    // content, other records are closed at once.
    doc_.at(12) << "<" << type << " id=\"" << record.object_use_id << "\" pool_ref=\""
                << record.object_id << "\"";
    if (const auto* location = widget_as<Sim_Dedicated>(&record)) {
        doc_.out() << ">\n";
        doc_.at(14) << "<location_cost>\n";
        analysis_.write_sim_distribution(location->cost);
        doc_.at(14) << "</location_cost>\n";
    } else if (const auto* found_queue = widget_as<Sim_Queue>(&record)) {
        const Sim_Queue& queue = *found_queue;
        doc_.out() << ">\n";
        doc_.at(14) << "<queue_capacity>" << static_cast<std::uint32_t>(queue.capacity)
                    << "</queue_capacity>\n";
        doc_.at(14) << "<number_of_queues>" << queue.quantity << "</number_of_queues>\n";
        // Any input order other than front is written as Rear.
        doc_.at(14) << "<arrival_point>"
                    << (queue.input_order == Sim_Queue::front ? "Front" : "Rear")
                    << "</arrival_point>\n";
    } else {
        // The tag closes itself here, and the return keeps the end tag below from being written as
        // well.
        doc_.out() << "/>\n";
        return;
    }
    doc_.at(12) << "</" << type << ">\n";
}

// The ids are collected on the first call and kept in the document, so every later call, from any
// writer sharing that document, reads the same list. An entity added after that would not be seen.
// The result refers into the document and must not outlive it.
const std::vector<std::uint32_t>& Xml_Sim_Writer::entity_ids() {
    if (!doc_.entity_ids) {
        // The list is created before the query, so a project without entities leaves an empty but
        // present list and is not asked again.
        doc_.entity_ids.emplace();
        if (const std::unique_ptr<Qx_TList<Qx3_Object>> entities =
                list_entity_objects(doc_.project)) {
            for (W_TNode<Qx_Component>* node = entities->nodes().head(); node != nullptr;
                 node = node->next) {
                // Missing items are skipped, not replaced by 0 as in branch_ids, because here it
                // matters whether an id is present and not where.
                if (node->item != nullptr) {
                    doc_.entity_ids->push_back(node->item->id());
                }
            }
        }
    }
    return *doc_.entity_ids;
}

// A linear search through the kept list; the first call also fills it.
bool Xml_Sim_Writer::is_entity(std::uint32_t id) {
    return position_of(entity_ids(), id) >= 0;
}

// A null junction, or one without a machine, writes nothing. Otherwise the machine's own class
// picks the writer through the visitor below.
void Xml_Sim_Writer::write_junction_sim_info(Qx3_Junction* junction) {
    if (junction == nullptr) {
        return;
    }
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(*junction);
    if (!machine) {
        return;
    }
    // The branches are listed for the machines that name them.
    class Machine_Writer final : public Sim_Kind_Visitor {
    public:
        // Holds nothing but references to the writer and the junction, so it must stay within this
        // call. A local class has the access rights of the method around it and may call the
        // writer's private methods.
        Machine_Writer(Xml_Sim_Writer& generator, Qx3_Junction& owner)
            : generator_(generator), junction_(owner) {}

        using Sim_Kind_Visitor::visit;

        void visit(Sim_Single_Mach& single) override {
            bool listed = false;
            // The listed flag is not used: a junction without a branch list gives an empty vector,
            // and the logic elements then have no branches in them.
            generator_.write_single_machine(single, junction_, branch_ids(junction_, listed));
        }
        void visit(Sim_Production_Mach& production) override {
            bool listed = false;
            // The vector needs a name because its address is passed on. A null pointer tells the
            // production writer that the junction had no list.
            const std::vector<std::uint32_t> branches = branch_ids(junction_, listed);
            generator_.write_production_machine(production, listed ? &branches : nullptr);
        }
        // Needs no branches: an assembly machine names one entity sent out and no destinations.
        void visit(Sim_Assembly_Mach& assembly) override {
            generator_.write_assembly_machine(assembly);
        }

    private:
        Xml_Sim_Writer& generator_;
        Qx3_Junction& junction_;
    };
    Machine_Writer writer(*this, *junction);
    // Calls back the visit overload for the machine's class before it returns, while the local
    // visitor still exists.
    machine->accept(writer);
}

void Xml_Sim_Writer::write_single_machine(Sim_Single_Mach& machine, Qx3_Junction& junction,
                                          const std::vector<std::uint32_t>& branches) {
    doc_.at(8) << "<xor_junc_sim_info>\n";
    write_alias_and_icon(machine);
    doc_.at(10) << "<detail_logic>\n";
    // The routing rule decides the one kind of logic inside detail_logic; a rule not named here
    // leaves that element empty.
    switch (machine.routing_rule) {
    case Sim_Single_Mach::rule_probabilities:
        write_probability_logic(machine, junction, branches);
        break;
    case Sim_Single_Mach::rule_entity_condition:
        write_entity_condition_logic(machine, branches);
        break;
    case Sim_Single_Mach::rule_general:
        doc_.at(10) << "<general_property_dependent>\n";
        doc_.at(12) << "<description>\n";
        // Written without indentation, because leading spaces would become part of the rule's
        // text. Carriage returns are taken out first, so that each line end does not get two.
        doc_.out() << Xml_Document::markup_safe(without_carriage_returns(machine.general_rule))
                   << "</description>\n";
        doc_.at(10) << "</general_property_dependent>\n";
        break;
    case Sim_Single_Mach::rule_sequence:
        write_sequence_logic(machine, branches);
        break;
    default:
        break;
    }
    doc_.at(10) << "</detail_logic>\n";
    doc_.at(8) << "</xor_junc_sim_info>\n";
}

void Xml_Sim_Writer::write_probability_logic(Sim_Single_Mach& machine, Qx3_Junction& junction,
                                             const std::vector<std::uint32_t>& branches) {
    // A machine with no stored probabilities is given equal ones first. This changes the machine,
    // which is why it is not passed as const.
    if (machine.probabilities.count() == 0) {
        machine.set_equal_probabilities(junction);
    }
    // One share for each branch, at the same index, starting from 0. With branches 4, 9, 12 and
    // the pairs 9 at 0.7, 4 at 0.3 and 20 at 0.5, the shares are 0.3, 0.7 and 0: the pair for 20
    // is dropped and branch 12 keeps 0. If a branch has two pairs, the later one wins.
    std::vector<float> shares(branches.size(), 0.0f);
    for (W_TNode<Probability_Pair>* node = machine.probabilities.head(); node != nullptr;
         node = node->next) {
        if (node->item == nullptr) {
            continue;
        }
        const int position = position_of(branches, node->item->element_id);
        if (position >= 0) {
            shares[static_cast<std::size_t>(position)] = node->item->probability;
        }
    }
    doc_.at(10) << "<probability>\n";
    // Walks the branches and not the pairs, so every branch gets an item in list order. The shares
    // are written as stored and are not scaled to a sum of 1.
    for (std::size_t i = 0; i < branches.size(); ++i) {
        doc_.at(12) << "<item>\n";
        doc_.at(14) << "<terminal>" << branches[i] << "</terminal>\n";
        doc_.at(14) << "<item_probability>" << Xml_Analysis_Writer::number_text(shares[i])
                    << "</item_probability>\n";
        doc_.at(12) << "</item>\n";
    }
    doc_.at(10) << "</probability>\n";
}

// An element set's end tag shares its line with the next start tag or the list's end tag.
void Xml_Sim_Writer::write_entity_condition_logic(const Sim_Single_Mach& machine,
                                                  const std::vector<std::uint32_t>& branches) {
    doc_.at(10) << "<entity_dependent>\n";
    for (W_TNode<Hex_Pair>* node = machine.entity_conditions.head(); node != nullptr;
         node = node->next) {
        const Hex_Pair* pair = node->item;
        // In a pair the first id is the destination and the second the entity. Both must still
        // exist, the one among the junction's branches and the other among the project's entities,
        // or the condition is left out. The null test has to come first.
        if (pair == nullptr || !is_entity(pair->second_id) ||
            position_of(branches, pair->first_id) < 0) {
            continue;
        }
        doc_.at(12) << "<element_set>";
        doc_.at(14) << "<incoming_entity>" << pair->second_id << "</incoming_entity>\n";
        doc_.at(14) << "<destination_element>" << pair->first_id << "</destination_element>\n";
        doc_.at(12) << "</element_set>";
    }
    doc_.at(10) << "</entity_dependent>\n";
}

// The branches are taken by value, because the ordering below removes entries from them.
void Xml_Sim_Writer::write_sequence_logic(const Sim_Single_Mach& machine,
                                          std::vector<std::uint32_t> branches) {
    doc_.at(10) << "<sequence>\n";
    // Zero in sequence_next means Wait, any other value Next.
    doc_.at(12) << "<sequence_rule>" << (machine.sequence_next == 0 ? "Wait" : "Next")
                << "</sequence_rule>\n";
    // Without a stored sequence just the rule goes out and no order is made up from the branch
    // list.
    if (machine.sequence.used() > 0) {
        std::vector<std::uint32_t> ordered;
        for (int i = 0; i < machine.sequence.used(); ++i) {
            // A branch that is found moves from the remaining ones into the order, so an id
            // repeated in the sequence counts once and an id that is no branch is ignored. It is
            // copied before the erase, which makes the iterator invalid.
            const auto found =
                std::find(branches.begin(), branches.end(), machine.sequence.item_at(i));
            if (found != branches.end()) {
                ordered.push_back(*found);
                branches.erase(found);
            }
        }
        // Branches the sequence does not mention follow in list order. With branches 4, 9, 12 and
        // the sequence 12, 7, 4, 12 the result is 12, 4, 9.
        ordered.insert(ordered.end(), branches.begin(), branches.end());
        for (const std::uint32_t id : ordered) {
            doc_.at(12) << "<item_sequence>" << id << "</item_sequence>\n";
        }
    }
    doc_.at(10) << "</sequence>\n";
}

void Xml_Sim_Writer::write_production_machine(const Sim_Production_Mach& machine,
                                              const std::vector<std::uint32_t>* branches) {
    doc_.at(8) << "<and_junc_fan_out_sim_info>\n";
    write_alias_and_icon(machine);
    if (branches != nullptr) {
        // Holds the entity sent to each branch, at the branch's index, with 0 for none.
        std::vector<std::uint32_t> sent(branches->size(), 0);
        for (W_TNode<Hex_Pair>* node = machine.output_list.head(); node != nullptr;
             node = node->next) {
            // Pairs are matched by their first id, the branch; a missing item or an unknown branch
            // gives -1 and is passed over. A later pair for the same branch replaces the earlier
            // one.
            const int position =
                node->item == nullptr ? -1 : position_of(*branches, node->item->first_id);
            if (position >= 0) {
                sent[static_cast<std::size_t>(position)] = node->item->second_id;
            }
        }
        for (std::size_t i = 0; i < branches->size(); ++i) {
            doc_.at(10) << "<out_element>\n";
            doc_.at(12) << "<destination_element>" << (*branches)[i] << "</destination_element>\n";
            // The element for the branch is written either way; just the entity inside it depends
            // on this test. An id of 0, or one that is not in the project's entity list, is left
            // out.
            if (sent[i] != 0 && is_entity(sent[i])) {
                doc_.at(12) << "<entity_sent>" << sent[i] << "</entity_sent>\n";
            }
            doc_.at(10) << "</out_element>\n";
        }
    }
    doc_.at(8) << "</and_junc_fan_out_sim_info>\n";
}

void Xml_Sim_Writer::write_assembly_machine(const Sim_Assembly_Mach& machine) {
    // Indexed by the machine type, so the order of the words must follow its values.
    static constexpr std::array<const char*, 3> types = {
        "assembly_machine", "single_machine_wait_rule", "single_machine_next_rule"};
    doc_.at(8) << "<and_junc_fan_in_sim_info>\n";
    write_alias_and_icon(machine);
    doc_.at(10) << "<model_junc_as>\n";
    // word_of gives an empty string for a type outside the table, so the first character tells
    // whether there is a word. Without one the element holds nothing but the line end.
    if (const char* word = word_of(types, machine.machine_type); *word != '\0') {
        doc_.out() << word << '\n';
    }
    doc_.out() << "</model_junc_as>\n";
    // Going through the known entities makes sure that the output entity is named just when the
    // project has it; an id that matches none writes nothing.
    for (const std::uint32_t id : entity_ids()) {
        if (id == machine.output_entity) {
            doc_.out() << "<entity_sent>" << id << "</entity_sent>\n";
        }
    }
    doc_.at(8) << "</and_junc_fan_in_sim_info>\n";
}
