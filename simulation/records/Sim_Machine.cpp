#include "simulation/records/Sim_Machine.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"

#include <istream>
#include <ostream>

namespace {

constexpr const char* machine_tag = "Sim_Machine";
constexpr const char* dest_key = "Dest:";

const char* exit_rule_word(std::int32_t rule) {
    switch (rule) {
    case Sim_Machine::exit_scrap:
        return "Scrap";
    case Sim_Machine::exit_waste:
        return "Waste";
    default:
        return "Ship";
    }
}

} // namespace

bool sim_symbols_on() {
    return user_options().sim_options().use_idef3_symbols != 0;
}

Sim_Machine::Sim_Machine(const Sim_Element_Facts& facts)
    : Sim_Widget(facts.id), project(facts.project) {
    set_alias(facts.name);
    is_referent = facts.is_referent ? 1 : 0;
    if (facts.is_junction) {
        junction_type = facts.junction_type;
        fan_out = facts.fan_out;
        branch_count = facts.branch_count;
    }
}

void Sim_Machine::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Widget::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, machine_tag)) {
            return;
        }
        if (key_matches(line, "Quantity:")) {
            const std::int32_t value = number_value(value_of(line));
            if (value > 0) {
                quantity = value;
            }
        } else if (key_matches(line, "Cycle-Time:")) {
            cycle_time = value_of(line);
        } else if (key_matches(line, "Exit-Rule:")) {
            const std::string value = value_of(line);
            if (key_matches(value, "Ship")) {
                exit_rule = exit_ship;
            } else if (key_matches(value, "Scrap")) {
                exit_rule = exit_scrap;
            } else if (key_matches(value, "Waste")) {
                exit_rule = exit_waste;
            }
        }
    }
}

void Sim_Machine::write_text(std::ostream& out) const {
    Sim_Widget::write_text(out);
    out << machine_tag << '\n';
    out << "Quantity:  " << quantity << '\n';
    out << "Cycle-Time:  " << cycle_time << '\n';
    out << "Exit-Rule:  " << exit_rule_word(exit_rule) << '\n';
    out << "End " << machine_tag << '\n';
}

void Sim_Machine::read_destination_list(W_TList<Hex_Pair>& list, std::istream& in,
                                        const char* keyword) {
    list.clear();
    std::string line;
    while (next_line(in, line, false)) {
        if (ends_block(line, keyword)) {
            return;
        }
        if (!key_matches(line, dest_key)) {
            continue;
        }
        const std::uint32_t first = id_after_colon(line, 1);
        if (first == 0) {
            continue;
        }
        append_owned(list, std::make_unique<Hex_Pair>(Hex_Pair{first, id_after_colon(line, 2)}));
    }
}

void Sim_Machine::write_destination_list(const W_TList<Hex_Pair>& list, std::ostream& out,
                                         Qx_Project* project) {
    for (W_TNode<Hex_Pair>* node = list.head(); node != nullptr; node = node->next) {
        const Hex_Pair* pair = node->item;
        if (pair == nullptr || pair->first_id == 0) {
            continue;
        }
        out << dest_key << "  " << pair->first_id << "  Output-Entity:  ";
        if (pair->second_id == 0) {
            out << "Default\n";
        } else {
            out << pair->second_id << "  (" << component_name(project, pair->second_id) << ")\n";
        }
    }
}
