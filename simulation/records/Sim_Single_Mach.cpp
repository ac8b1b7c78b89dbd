#include "simulation/records/Sim_Single_Mach.h"

#include "model/Qx_Text_Utils.h"

#include <istream>
#include <memory>
#include <ostream>

namespace {

constexpr const char* single_tag = "Sim_Single_Mach";
constexpr const char* dummy_tag = "Sim_Dummy_Mach";
constexpr const char* default_tag = "Sim_Default_Mach";
constexpr const char* probabilities_tag = "Probabilities";
constexpr const char* sequence_tag = "Sequence";
constexpr const char* general_tag = "General";
constexpr const char* batch_tag = "Batch";
constexpr const char* condition_tag = "Entity-Condition";
constexpr const char* sequence_wait = "SEQUENCE/WAIT";
constexpr const char* sequence_next_word = "SEQUENCE/NEXT";
constexpr const char* generated_cycle_time = "8.0";

bool is_machine_icon(std::int32_t icon) {
    return icon == 13 || (icon >= 25 && icon <= 27);
}

} // namespace

Sim_Single_Mach::Sim_Single_Mach(const Sim_Element_Facts& facts) : Sim_Machine(facts) {
    const bool on = sim_symbols_on();
    if (facts.is_junction) {
        set_icon(on ? junction_icon_on : junction_icon_off);
    } else {
        set_icon(on ? element_icon_on : element_icon_off);
    }
}

void Sim_Single_Mach::adjust_icon_after_reading() {
    const bool on = sim_symbols_on();
    if (is_referent != 0) {
        set_icon(on ? element_icon_on : element_icon_off);
    } else if (is_machine_icon(icon())) {
        if (on) {
            set_icon(routing_rule == rule_match ? match_icon_on : junction_icon_on);
        } else {
            set_icon(junction_icon_off);
        }
    }
}

void Sim_Single_Mach::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Machine::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, single_tag)) {
            break;
        }
        if (key_matches(line, probabilities_tag)) {
            routing_rule = rule_probabilities;
            read_probabilities(in);
        } else if (key_matches(line, sequence_tag)) {
            routing_rule = rule_sequence;
            read_sequence(in);
        } else if (key_matches(line, general_tag)) {
            routing_rule = rule_general;
            read_text_block(in, general_tag, general_rule);
        } else if (key_matches(line, batch_tag)) {
            routing_rule = rule_match;
            read_text_block(in, batch_tag, match_rule);
        } else if (key_matches(line, condition_tag)) {
            routing_rule = rule_entity_condition;
            read_destination_list(entity_conditions, in, condition_tag);
        } else if (key_matches(line, "Wait")) {
            routing_rule = rule_wait;
        } else if (key_matches(line, "Min:")) {
            match_min = number_value(value_of(line));
        } else if (key_matches(line, "Max:")) {
            match_max = number_value(value_of(line));
        }
    }
    adjust_icon_after_reading();
}

void Sim_Single_Mach::write_text(std::ostream& out) const {
    out << "Single\n";
    Sim_Machine::write_text(out);
    out << single_tag << '\n';
    switch (routing_rule) {
    case rule_probabilities:
        write_probabilities(out);
        break;
    case rule_entity_condition:
        out << condition_tag << '\n';
        write_destination_list(entity_conditions, out, project);
        out << "End  " << condition_tag << '\n';
        break;
    case rule_general:
        out << general_tag << '\n' << general_rule << "\nEnd  " << general_tag << '\n';
        break;
    case rule_sequence:
        write_sequence(out);
        break;
    case rule_wait:
        out << "Wait";
        break;
    case rule_match:
        out << batch_tag << '\n' << match_rule << "\nEnd  " << batch_tag << '\n';
        break;
    default:
        break;
    }
    out << '\n';
    if (routing_rule == rule_match) {
        out << "  Min:" << match_min << '\n';
        out << "  Max:" << match_max << '\n';
    }
    out << "End " << single_tag << '\n';
}

void Sim_Single_Mach::read_probabilities(std::istream& in) {
    probabilities.clear();
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, probabilities_tag)) {
            return;
        }
        const float share = float_value(line.c_str());
        if (share > 1.0f || !(share >= 0.0f)) {
            continue;
        }
        const std::uint32_t id = unsigned_value(text_after_char(line.c_str(), ','));
        if (id != 0) {
            append_owned(probabilities,
                         std::make_unique<Probability_Pair>(Probability_Pair{id, share}));
        }
    }
}

void Sim_Single_Mach::write_probabilities(std::ostream& out) const {
    out << probabilities_tag << '\n';
    for (W_TNode<Probability_Pair>* node = probabilities.head(); node != nullptr;
         node = node->next) {
        const Probability_Pair* pair = node->item;
        if (pair == nullptr) {
            continue;
        }
        out << pair->probability << ",  " << pair->element_id << "  ("
            << component_name(project, pair->element_id) << ")\n";
    }
    out << "End  " << probabilities_tag << '\n';
}

void Sim_Single_Mach::read_sequence(std::istream& in) {
    sequence.clear();
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, sequence_tag)) {
            return;
        }
        if (line == sequence_wait) {
            sequence_next = 0;
        } else if (line == sequence_next_word) {
            sequence_next = 1;
        } else {
            const std::uint32_t id = id_after_colon(line, 1);
            if (id != 0) {
                (void)sequence.add(id);
            }
        }
    }
}

void Sim_Single_Mach::write_sequence(std::ostream& out) const {
    out << sequence_tag << '\n';
    out << (sequence_next != 0 ? sequence_next_word : sequence_wait) << '\n';
    for (int i = 0; i < sequence.used(); ++i) {
        const std::uint32_t id = sequence.item_at(i);
        if (!component_exists(project, id)) {
            continue;
        }
        out << i + 1 << ":  " << id << "  (" << component_name(project, id) << ")\n";
    }
    out << "End  " << sequence_tag << '\n';
}

Sim_Dummy_Mach::Sim_Dummy_Mach(const Sim_Element_Facts& facts) : Sim_Single_Mach(facts) {
    cycle_time = generated_cycle_time;
}

void Sim_Dummy_Mach::read_text(std::istream& in) {
    const std::streampos start = in.tellg();
    Sim_Single_Mach::read_text(in);
    rewind(in, start);
    std::string line;
    while (next_line(in, line, true)) {
        if (ends_block(line, dummy_tag)) {
            return;
        }
        if (key_matches(line, "Batch-Size:")) {
            const std::int32_t value = number_value(value_of(line));
            if (value > 0) {
                batch_size = value;
            }
        }
    }
}

void Sim_Dummy_Mach::write_text(std::ostream& out) const {
    out << "Dummy\n";
    Sim_Single_Mach::write_text(out);
    out << dummy_tag << '\n';
    out << "Batch-Size:  " << batch_size << '\n';
    out << "End " << dummy_tag << '\n';
}

Sim_Default_Mach::Sim_Default_Mach(const Sim_Element_Facts& facts)
    : Sim_Single_Mach(facts), element(facts.element) {
    if (sim_symbols_on()) {
        set_icon(default_icon_on);
    }
    cycle_time = generated_cycle_time;
}

void Sim_Default_Mach::write_text(std::ostream& out) const {
    out << default_tag << '\n';
    Sim_Single_Mach::write_text(out);
    out << "End " << default_tag << '\n';
}
