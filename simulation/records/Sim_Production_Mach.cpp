#include "simulation/records/Sim_Production_Mach.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* production_tag = "Sim_Production_Mach";
constexpr const char* assembly_tag = "Sim_Assembly_Mach";
constexpr const char* output_list_tag = "Output-List";

std::int32_t construction_icon() {
    return sim_symbols_on() ? and_machine_icon_on : and_machine_icon_off;
}

std::int32_t icon_after_reading(std::int32_t icon) {
    const bool machine_icon = icon == 13 || (icon >= 25 && icon <= 27);
    if (!machine_icon) {
        return icon;
    }
    return sim_symbols_on() ? and_machine_icon_on : and_machine_icon_off;
}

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

void Sim_Production_Mach::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Machine::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, false)) {
        if (ends_block(line, production_tag)) {
            break;
        }
        if (key_matches(line, output_list_tag)) {
            read_destination_list(output_list, in, output_list_tag);
        }
    }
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

void Sim_Assembly_Mach::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Machine::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, false)) {
        if (ends_block(line, assembly_tag)) {
            break;
        }
        if (key_matches(line, "Output-Entity:")) {
            const std::uint32_t id = unsigned_value(value_of(line));
            if (id != 0) {
                output_entity = id;
            }
        }
        if (key_matches(line, "Machine_Type:")) {
            const std::string value = value_of(line);
            if (key_matches(value, "Next")) {
                machine_type = type_next;
            } else if (key_matches(value, "Wait")) {
                machine_type = type_wait;
            } else if (key_matches(value, "Assembly")) {
                machine_type = type_assembly;
            }
        }
    }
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
        out << output_entity << "  (" << component_name(project, output_entity) << ")\n";
    }
    out << "Machine_Type:  " << machine_type_word(machine_type) << '\n';
    out << "End " << assembly_tag << '\n';
}
