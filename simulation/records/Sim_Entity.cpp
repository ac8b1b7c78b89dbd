/*
 * Builds, copies, reads and writes the simulation record of an entity together with its list of
 * attributes. The object part defines the attributes; the use part carries the values they are set
 * to at one occurrence. Reading an attribute list builds new attributes, while reading a use list
 * only changes attributes already in the list, so the object text has to be read into a record
 * before its use text.
 */
#include "simulation/records/Sim_Entity.h"

#include "model/Qx_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Simulation_Defaults.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "simulation/records/Sim_Machine.h"

#include <cstring>
#include <istream>
#include <memory>
#include <new>
#include <ostream>

namespace {

constexpr const char* entity_tag = "Sim_Entity";
constexpr const char* attribute_tag = "Attribute";
constexpr const char* attribute_list_tag = "Attribute-List";
constexpr const char* attribute_use_list_tag = "Attribute-Use-List";
constexpr const char* default_time = "8.0";

const char* value_type_word(const Sim_Attribute& attribute) {
    return attribute.type_word();
}

// The number after the line's first '(' read as atol does; 0 without one.
std::uint32_t number_after_parenthesis(const std::string& line) {
    const std::size_t open = line.find('(');
    return open == std::string::npos ? 0 : Sim_Widget::unsigned_value(line.c_str() + open + 1);
}

} // namespace

// The project serves just to look up the default cycle time and is not kept; a null project gives
// an empty defaults text and so the time "8.0". The other starting values are copied from the
// user's options.
Sim_Entity::Sim_Entity(Qx_Project* project) {
    const UI3_Sim_Options& options = user_options().sim_options();
    mode = options.entity_active ? active : passive;
    arrival_time = options.entity_arrival_time;
    lot_size = options.entity_batch_size;
    cycle_time =
        default_cycle_time(project == nullptr ? std::string() : simulation_defaults(*project));
    set_icon(23);
}

// The fields are named one by one, so a field missing here would be dropped from copies without a
// compile error. The attributes are copied into this record's own list, which lets a copy be
// edited without touching the original.
Sim_Entity::Sim_Entity(const Sim_Entity& other)
    : Sim_Object(other), mode(other.mode), performance_metrics(other.performance_metrics),
      arrival_point_id(other.arrival_point_id), arrival_time(other.arrival_time),
      cycle_time(other.cycle_time), labor_rule(other.labor_rule), lot_size(other.lot_size),
      group_number(other.group_number) {
    append_copies(attributes, other.attributes);
}

// Null when the record's own storage cannot be had; an allocation inside the copied strings may
// still throw.
std::unique_ptr<Sim_Object> Sim_Entity::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Entity(*this));
}

// Goes through the defaults text line by line and takes what follows the colon on the first
// "Default Process Time" line: "Default Process Time:  2.5" gives "2.5". That first line decides
// even when it has no colon or no value, and the answer is then "8.0", as it is when no such line
// exists.
std::string Sim_Entity::default_cycle_time(const std::string& defaults_text) {
    std::size_t start = 0;
    while (start < defaults_text.size()) {
        const std::size_t end = defaults_text.find('\n', start);
        if (end == std::string::npos) {
            break; // a last piece without LF is not a line
        }
        std::string line = defaults_text.substr(start, end - start);
        // Moved on before the line is examined, so that the continue below cannot come back to the
        // same line.
        start = end + 1;
        // Cuts the CR of a CR LF line end, which would otherwise become part of the time. Without
        // a CR, find gives npos and the whole line is kept.
        line = line.substr(0, line.find('\r'));
        if (!key_matches(line, "Default Process Time")) {
            continue;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            return default_time;
        }
        const std::size_t value = line.find_first_not_of(' ', colon + 1);
        return value == std::string::npos ? default_time : line.substr(value);
    }
    return default_time;
}

// The base class reads first and the stream is then set back, so both see the same text. A key
// that does not occur leaves its field alone, which lets this one method read the object part and
// the use part in turn.
void Sim_Entity::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Widget::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, entity_tag)) {
            break;
        }
        const char* value = value_of(line);
        if (key_matches(line, "Mode:")) {
            // Any word other than Passive makes the entity active.
            mode = key_matches(value, "Passive") ? passive : active;
        } else if (key_matches(line, "Arrival-Point:")) {
            // The writer puts the id in parentheses ahead of the kind and name, as in "(42):
            // ...", and just that number is taken back. "None" has no parenthesis and gives 0,
            // which leaves the id the record already has.
            const std::uint32_t id = number_after_parenthesis(line);
            if (id != 0) {
                arrival_point_id = id;
            }
        } else if (key_matches(line, "Arrival-Time:")) {
            arrival_time = value;
        } else if (key_matches(line, "Cycle-Time:")) {
            cycle_time = value;
        } else if (key_matches(line, "Labor-Rule:")) {
            labor_rule = value;
        } else if (key_matches(line, "Lot-Size:")) {
            lot_size = value;
        } else if (key_matches(line, "Performance-Metrics:")) {
            performance_metrics = unsigned_value(value);
        } else if (key_matches(line, "Group-No:")) {
            group_number = number_value(value);
        } else if (key_matches(line, attribute_use_list_tag)) {
            // The nested readers consume the lines up to their own end line, so this loop goes on
            // after the list.
            read_attribute_use_list(attributes, in, attribute_use_list_tag);
        } else if (key_matches(line, attribute_list_tag)) {
            read_attribute_list(attributes, in, attribute_list_tag);
        }
    }
    // With symbols on, the icons 24 and 12 are replaced by the entity's 23; others, 1 among them,
    // are left as read.
    if (sim_symbols_on() && (icon() == 24 || icon() == 12)) {
        set_icon(23);
    }
}

void Sim_Entity::read_attribute_list(W_TList<Sim_Attribute>& list, std::istream& in,
                                     const char* keyword) {
    // The list is replaced, not added to, so pointers to its former attributes must not be used
    // after this call.
    list.clear();
    std::string line;
    // The outer loop takes the opening line of each attribute without looking at its words; the
    // inner loop then reads up to that attribute's end line.
    while (next_line(in, line, false) && !ends_block(line, keyword)) {
        auto attribute = std::make_unique<Sim_Attribute>();
        while (next_line(in, line, true) && !ends_block(line, attribute_tag)) {
            const char* value = value_of(line);
            if (key_matches(line, "Alias:")) {
                attribute->set_alias(value);
            } else if (key_matches(line, "Attribute-Type:")) {
                // An unknown word, here or for the value type, leaves what the new attribute was
                // constructed with.
                if (key_matches(value, "Fixed")) {
                    attribute->attribute_type = Sim_Attribute::fixed_attribute;
                } else if (key_matches(value, "Variable")) {
                    attribute->attribute_type = Sim_Attribute::variable_attribute;
                }
            } else if (key_matches(line, "Value-Type:")) {
                if (key_matches(value, "Name")) {
                    attribute->value_type = Sim_Variable::name_value;
                } else if (key_matches(value, "String")) {
                    attribute->value_type = Sim_Variable::string_value;
                } else if (key_matches(value, "Real")) {
                    attribute->value_type = Sim_Variable::real_value;
                } else if (key_matches(value, "Integer")) {
                    attribute->value_type = Sim_Variable::integer_value;
                }
            } else if (key_matches(line, "Initial-Value:")) {
                attribute->initial_value = value;
            }
        }
        // Appended even when the text broke off before the end line, with the values read up to
        // then. The list takes over ownership.
        append_owned(list, std::move(attribute));
    }
}

void Sim_Entity::read_attribute_use_list(W_TList<Sim_Attribute>& list, std::istream& in,
                                         const char* keyword) {
    std::string line;
    while (next_line(in, line, false) && !ends_block(line, keyword)) {
        // Reset for every block, so that a block without an index cannot change the attribute of
        // the block before it.
        Sim_Attribute* target = nullptr;
        while (next_line(in, line, true) && !ends_block(line, attribute_tag)) {
            const char* value = value_of(line);
            if (key_matches(line, "Index:")) {
                const std::int32_t index = number_value(value);
                target = index < 0 ? nullptr : list.item_at(index);
            } else if (target == nullptr) {
                // Lines ahead of the index, or after a negative one, have no attribute to go to
                // and are skipped; the index has to come first in its block.
                continue;
            } else if (key_matches(line, "Set-Value-To:")) {
                target->set_value_to = value;
            } else if (key_matches(line, "Set-Value-At:")) {
                if (key_matches(value, "Beginning")) {
                    target->set_value_at = Sim_Attribute::at_beginning;
                } else if (key_matches(value, "End")) {
                    target->set_value_at = Sim_Attribute::at_end;
                }
            }
        }
    }
}

void Sim_Entity::write_attribute_list(const W_TList<Sim_Attribute>& list, std::ostream& out) {
    out << attribute_list_tag << '\n';
    // Writes in list order, and read_attribute_list appends in the order of the text, so the order
    // survives a write and a read.
    for (W_TNode<Sim_Attribute>* node = list.head(); node != nullptr; node = node->next) {
        const Sim_Attribute& attribute = *node->item;
        out << attribute_tag << '\n';
        out << "Alias:  " << attribute.alias() << '\n';
        // Any type but variable is written as Fixed.
        out << "Attribute-Type:  "
            << (attribute.attribute_type == Sim_Attribute::variable_attribute ? "Variable"
                                                                              : "Fixed")
            << '\n';
        out << "Value-Type:  " << value_type_word(attribute) << '\n';
        out << "Initial-Value:  " << attribute.initial_value << '\n';
        out << "End  " << attribute_tag << '\n';
    }
    out << "End  " << attribute_list_tag << '\n';
}

void Sim_Entity::write_attribute_use_list(const W_TList<Sim_Attribute>& list, std::ostream& out) {
    out << attribute_use_list_tag << '\n';
    int index = 0;
    for (W_TNode<Sim_Attribute>* node = list.head(); node != nullptr; node = node->next) {
        const Sim_Attribute& attribute = *node->item;
        // Fixed attributes get no block here; an entity with none but fixed ones writes just the
        // heading and the end line.
        if (attribute.attribute_type != Sim_Attribute::variable_attribute) {
            continue;
        }
        out << attribute_tag << '\n';
        out << "Index:  " << index++ << '\n';
        out << "Set-Value-To:  " << attribute.set_value_to << '\n';
        out << "Set-Value-At:  "
            << (attribute.set_value_at == Sim_Attribute::at_end ? "End" : "Beginning") << '\n';
        out << "End  " << attribute_tag << '\n';
    }
    out << "End  " << attribute_use_list_tag << '\n';
}

void Sim_Entity::write_object_part(std::ostream& out, Qx_Project* project) const {
    Sim_Widget::write_text(out);
    out << entity_tag << '\n';
    out << "Mode:  " << (mode == passive ? "Passive" : "Active") << '\n';
    out << "Arrival-Point:  ";
    // Three outcomes share the line end written below: "None" for id 0, the id with the element's
    // kind and name when it can be loaded, and nothing after the key when the project is null or
    // the element is not found. Reading that last form leaves the reader's arrival point
    // unchanged.
    if (arrival_point_id == 0) {
        out << "None";
    } else if (project != nullptr) {
        const Qx_Ref<Qx_Component> element = project->load_component(arrival_point_id);
        if (element) {
            out << '(' << arrival_point_id << "):  " << element->kind_text() << "  "
                << element->name_text();
        }
    }
    out << '\n';
    out << "Arrival-Time:  " << arrival_time << '\n';
    out << "Lot-Size:  " << lot_size << '\n';
    out << "Performance-Metrics:  " << performance_metrics << '\n';
    out << "Group-No:  " << group_number << '\n';
    // The attribute definitions go here; their Set-Value lines belong to write_use_part.
    write_attribute_list(attributes, out);
    out << "End " << entity_tag << '\n';
}

// Cycle time and labor rule are written here and not in the object part, so each occurrence can
// have its own.
void Sim_Entity::write_use_part(std::ostream& out) const {
    out << entity_tag << '\n';
    out << "Cycle-Time:  " << cycle_time << '\n';
    out << "Labor-Rule:  " << labor_rule << '\n';
    write_attribute_use_list(attributes, out);
    out << "End " << entity_tag << '\n';
}
