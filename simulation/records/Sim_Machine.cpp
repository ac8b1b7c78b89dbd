#include "simulation/records/Sim_Machine.h"

#include "options/Options_File.h"
#include "options/UI3_User_Options.h"

#include <istream>
#include <iterator>
#include <ostream>
#include <string>

namespace {

// The level readers' keys and tags: none holds white space (Sim_Text_Line::has_key).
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
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    read_text_view(text);
}

void Sim_Machine::read_text_view(std::string_view text) {
    Sim_Text_Cursor lines(text);
    read_lines(lines);
}

void Sim_Machine::read_lines(Sim_Text_Cursor& lines) {
    Widget_Level widget(*this);
    Machine_Level machine(*this);
    read_levels(lines, widget, machine);
}

void Sim_Machine::Machine_Level::take_open(const Sim_Text_Line& line) {
    const std::string_view text = line.trimmed;
    switch (line.first) {
    case 'E':
        if (line.ends(machine_tag)) {
            close();
        } else if (line.has_key("Exit-Rule:")) {
            record_.take_exit_rule(value_in(text));
        }
        break;
    case 'Q':
        if (line.has_key("Quantity:")) {
            const std::int32_t value = number_value(value_in(text));
            if (value > 0) {
                record_.quantity = value;
            }
        }
        break;
    case 'C':
        if (line.has_key("Cycle-Time:")) {
            record_.cycle_time = value_in(text);
        }
        break;
    default:
        break;
    }
}

void Sim_Machine::take_exit_rule(std::string_view word) {
    if (key_matches(word, "Ship")) {
        exit_rule = exit_ship;
    } else if (key_matches(word, "Scrap")) {
        exit_rule = exit_scrap;
    } else if (key_matches(word, "Waste")) {
        exit_rule = exit_waste;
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
    Sim_Stream_Lines lines(in);
    Sim_Text_Line line;
    while (lines.next(line) && take_destination(list, line, keyword)) {
    }
}

bool Sim_Machine::take_destination(W_TList<Hex_Pair>& list, const Sim_Text_Line& line,
                                   const char* keyword) {
    const std::string_view text = line.text;
    if (line.ends(keyword)) {
        return false;
    }
    if (!line.has_key(dest_key)) {
        return true;
    }
    const std::uint32_t first = id_after_colon(text, 1);
    if (first != 0) {
        append_owned(list, std::make_unique<Hex_Pair>(Hex_Pair{first, id_after_colon(text, 2)}));
    }
    return true;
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
