/*
 * Reads and writes the two machine records a junction can hold, one with a list of output
 * destinations and one with a single output entity and a machine type. Reading runs three levels
 * over the same lines, for the widget, machine and own blocks, and afterwards settles the icon.
 * Writing puts a type word first, then the base machine's text, then the class's own tagged block,
 * so the tags must stay the same on both sides.
 */
#include "simulation/records/Sim_Production_Mach.h"

#include <ostream>
#include <string_view>

namespace {

// The level readers' keys and tags: none holds white space (Sim_Text_Line::has_key).
constexpr const char* production_tag = "Sim_Production_Mach";
constexpr const char* assembly_tag = "Sim_Assembly_Mach";
constexpr const char* output_list_tag = "Output-List";

std::int32_t construction_icon() {
    return sim_symbols_on() ? and_machine_icon_on : and_machine_icon_off;
}

// Maps a stored machine icon to the one for the present symbol setting: 13 and 25 to 27 are
// replaced, while 24 or 28 comes back unchanged. A record saved under one setting thus shows
// properly under the other.
std::int32_t icon_after_reading(std::int32_t icon) {
    const bool machine_icon = icon == 13 || (icon >= 25 && icon <= 27);
    if (!machine_icon) {
        return icon;
    }
    return sim_symbols_on() ? and_machine_icon_on : and_machine_icon_off;
}

// The default covers type_assembly and any unknown value, so a word the reader knows is written in
// each case.
const char* machine_type_word(std::int32_t type) {
    switch (type) {
    case Sim_Assembly_Mach::type_wait:
        return "Wait";
    case Sim_Assembly_Mach::type_next:
        return "Next";
    default:
        return "Assembly";
    }
}

} // namespace

Sim_Production_Mach::Sim_Production_Mach(const Sim_Element_Facts& facts) : Sim_Machine(facts) {
    set_icon(construction_icon());
}

// The production block (lines not trimmed) and the output list it opens, whose lines are the
// list's only.
class Sim_Production_Mach::Production_Level
    : public Sim_Level<Production_Level, Sim_Production_Mach> {
public:
    using Sim_Level::Sim_Level;
    void take_open(const Sim_Text_Line& line) {
        // While the list is open it gets each line first, even one that looks like the block's
        // end. take_destination answers whether the list goes on.
        if (in_list_) {
            in_list_ = take_destination(record_.output_list, line, output_list_tag);
        } else if (line.ends(production_tag)) {
            close();
        } else if (line.has_key(output_list_tag)) {
            // A list in the text replaces the one held; without this, reading twice would double
            // the destinations.
            record_.output_list.clear();
            in_list_ = true;
        }
    }

private:
    bool in_list_ = false;
};

void Sim_Production_Mach::read_lines(Sim_Text_Cursor& lines) {
    Widget_Level widget(*this);
    Machine_Level machine(*this);
    Production_Level production(*this);
    read_levels(lines, widget, machine, production);
    // Done after the levels, since the text read may have replaced the icon the constructor chose.
    set_icon(icon_after_reading(icon()));
}

void Sim_Production_Mach::write_text(std::ostream& out) const {
    out << "Production\n";
    Sim_Machine::write_text(out);
    out << production_tag << '\n';
    out << output_list_tag << '\n';
    write_destination_list(output_list, out, project);
    out << "End  " << output_list_tag << '\n';
    out << "End " << production_tag << '\n';
}

Sim_Assembly_Mach::Sim_Assembly_Mach(const Sim_Element_Facts& facts) : Sim_Machine(facts) {
    set_icon(construction_icon());
}

// The assembly block, lines not trimmed.
class Sim_Assembly_Mach::Assembly_Level : public Sim_Level<Assembly_Level, Sim_Assembly_Mach> {
public:
    using Sim_Level::Sim_Level;
    void take_open(const Sim_Text_Line& line);
};

void Sim_Assembly_Mach::Assembly_Level::take_open(const Sim_Text_Line& line) {
    const std::string_view text = line.text;
    if (line.ends(assembly_tag)) {
        close();
        return;
    }
    if (line.has_key("Output-Entity:")) {
        const std::uint32_t id = unsigned_value(value_in(text));
        // An id of 0 leaves the output entity as it was.
        if (id != 0) {
            record_.output_entity = id;
        }
    }
    // A word other than these three keeps the machine type already held.
    if (line.has_key("Machine_Type:")) {
        const std::string_view value = value_in(text);
        if (key_matches(value, "Next")) {
            record_.machine_type = type_next;
        } else if (key_matches(value, "Wait")) {
            record_.machine_type = type_wait;
        } else if (key_matches(value, "Assembly")) {
            record_.machine_type = type_assembly;
        }
    }
}

void Sim_Assembly_Mach::read_lines(Sim_Text_Cursor& lines) {
    Widget_Level widget(*this);
    Machine_Level machine(*this);
    Assembly_Level assembly(*this);
    read_levels(lines, widget, machine, assembly);
    set_icon(icon_after_reading(icon()));
}

void Sim_Assembly_Mach::write_text(std::ostream& out) const {
    out << "Assembly\n";
    Sim_Machine::write_text(out);
    out << assembly_tag << '\n';
    out << "Output-Entity:  ";
    if (output_entity == 0) {
        out << "Default\n";
    } else {
        // The name in brackets follows the id for human readers: entity 17 named Door gives "17
        // (Door)".
        out << output_entity << "  (" << component_name(project, output_entity) << ")\n";
    }
    out << "Machine_Type:  " << machine_type_word(machine_type) << '\n';
    out << "End " << assembly_tag << '\n';
}
