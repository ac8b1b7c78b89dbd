/*
 * Reads and writes the machines that send entities on by one routing rule, and the two generated
 * variants built on them. Reading runs several level readers over the same lines; the one for the
 * single machine is a small state machine that opens a rule block at its tag and gives the
 * following lines to that block until its end line. Writing emits the base record first and then
 * the block of the current rule, in the form the level reader expects. The icon is settled last,
 * since it depends on fields that were just read.
 */
#include "simulation/records/Sim_Single_Mach.h"

#include "model/Qx_Text_Utils.h"

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// The level readers' keys and tags: none holds white space (Sim_Text_Line::has_key).
constexpr const char* single_tag = "Sim_Single_Mach";
constexpr const char* dummy_tag = "Sim_Dummy_Mach";
constexpr const char* default_tag = "Sim_Default_Mach";
constexpr const char* probabilities_tag = "Probabilities";
constexpr const char* sequence_tag = "Sequence";
constexpr const char* general_tag = "General";
constexpr const char* batch_tag = "Batch";
constexpr const char* condition_tag = "Entity-Condition";
// Both sequence words must equal a whole trimmed line, so their spelling ties write_sequence to
// take_step.
constexpr const char* sequence_wait = "SEQUENCE/WAIT";
constexpr const char* sequence_next_word = "SEQUENCE/NEXT";
constexpr const char* generated_cycle_time = "8.0";
// trim_string's mode for trailing white space.
constexpr int trailing = 2;

// These are the icons that follow the symbols option; a machine with another icon keeps it unless
// it is a referent's. The AND machines' 26 is among them.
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

// With a stored icon of 13 and the symbols on, a match rule gives 27 and any other rule 25; with
// the symbols off, 25 to 27 all go back to 13. Needs is_referent, routing_rule and the icon
// already read.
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

class Sim_Single_Mach::Single_Level : public Sim_Level<Single_Level, Sim_Single_Mach> {
public:
    using Sim_Level::Sim_Level;
    void take_open(const Sim_Text_Line& line);
    // Keeps a rule text whose block the text ended inside.
    void finish();

private:
    enum class Block { none, probabilities, sequence, general, batch, conditions };

    void take_key(const Sim_Text_Line& line);
    void take_word(const Sim_Text_Line& line);
    void take_share(const Sim_Text_Line& line);
    void take_step(const Sim_Text_Line& line);
    void take_rule_line(const Sim_Text_Line& line);
    void open_rule_text(Block block);
    void close_rule_text();

    // Decides who gets the next line. While it is not none, lines are not looked up as keys.
    Block block_ = Block::none;
    // The lines of a General or Batch block so far, each ended by CR LF; once it holds
    // text_block_limit characters, the rest of the block is skipped.
    std::string rule_text_;
    bool rule_text_full_ = false;
};

// Inside a rule block even the machine's own end line does not close this level, so rule text may
// contain words that are keys elsewhere.
void Sim_Single_Mach::Single_Level::take_open(const Sim_Text_Line& line) {
    switch (block_) {
    case Block::none:
        take_key(line);
        break;
    case Block::probabilities:
        take_share(line);
        break;
    case Block::sequence:
        take_step(line);
        break;
    case Block::general:
    case Block::batch:
        take_rule_line(line);
        break;
    case Block::conditions:
        // A false result ends the block; until then each line is left to take_destination.
        if (!take_destination(record_.entity_conditions, line, condition_tag)) {
            block_ = Block::none;
        }
        break;
    }
}

// Keys by their first letter; where two share it, in the order the rule blocks are tried.
void Sim_Single_Mach::Single_Level::take_key(const Sim_Text_Line& line) {
    switch (line.first) {
    case 'E':
        // The end line shares its first letter with Entity-Condition, so both are tested under E.
        if (line.ends(single_tag)) {
            close();
        } else if (line.has_key(condition_tag)) {
            record_.routing_rule = rule_entity_condition;
            // A block that occurs twice replaces the earlier list instead of adding to it, and the
            // last block opened sets the routing rule.
            record_.entity_conditions.clear();
            block_ = Block::conditions;
        }
        break;
    case 'P':
        if (line.has_key(probabilities_tag)) {
            record_.routing_rule = rule_probabilities;
            record_.probabilities.clear();
            block_ = Block::probabilities;
        }
        break;
    case 'S':
        if (line.has_key(sequence_tag)) {
            record_.routing_rule = rule_sequence;
            record_.sequence.clear();
            block_ = Block::sequence;
        }
        break;
    case 'G':
        if (line.has_key(general_tag)) {
            record_.routing_rule = rule_general;
            open_rule_text(Block::general);
        }
        break;
    case 'B':
        if (line.has_key(batch_tag)) {
            record_.routing_rule = rule_match;
            open_rule_text(Block::batch);
        }
        break;
    default:
        take_word(line);
        break;
    }
}

// Wait is a rule without data or end line, so no block is opened. Min and Max leave the rule as it
// is.
void Sim_Single_Mach::Single_Level::take_word(const Sim_Text_Line& line) {
    if (line.first == 'W' && line.has_key("Wait")) {
        record_.routing_rule = rule_wait;
    } else if (line.first == 'M' && line.has_key("Min:")) {
        record_.match_min = number_value(value_in(line.trimmed));
    } else if (line.first == 'M' && line.has_key("Max:")) {
        record_.match_max = number_value(value_in(line.trimmed));
    }
}

void Sim_Single_Mach::Single_Level::take_share(const Sim_Text_Line& line) {
    if (line.ends(probabilities_tag)) {
        block_ = Block::none;
        return;
    }
    const std::string_view text = line.trimmed;
    const float share = float_value(text);
    // The negated comparison also turns away a NaN, which would pass a plain test for less than
    // zero. A line such as "0.25,  17  (Cut)" gives share 0.25 for element 17; the sum of the
    // shares is not checked here.
    if (share > 1.0f || !(share >= 0.0f)) {
        return;
    }
    const std::uint32_t id = unsigned_value(text_after(text, ','));
    if (id != 0) {
        append_owned(record_.probabilities,
                     std::make_unique<Probability_Pair>(Probability_Pair{id, share}));
    }
}

void Sim_Single_Mach::Single_Level::take_step(const Sim_Text_Line& line) {
    const std::string_view text = line.trimmed;
    if (line.ends(sequence_tag)) {
        block_ = Block::none;
    } else if (text == sequence_wait) {
        record_.sequence_next = 0;
    } else if (text == sequence_next_word) {
        record_.sequence_next = 1;
    } else {
        // Steps are appended in the order of their lines; an id of 0 is dropped.
        const std::uint32_t id = id_after_colon(text, 1);
        if (id != 0) {
            (void)record_.sequence.add(id);
        }
    }
}

// A rule text keeps its lines as they stand (not trimmed, a CR before the LF dropped).
void Sim_Single_Mach::Single_Level::take_rule_line(const Sim_Text_Line& line) {
    // Tested before the full flag, so that the end line is still noticed when the rest of the text
    // is being skipped.
    if (line.ends(block_ == Block::general ? general_tag : batch_tag)) {
        close_rule_text();
        return;
    }
    if (rule_text_full_) {
        return;
    }
    std::string_view raw = line.raw;
    if (!raw.empty() && raw.back() == '\r') {
        raw.remove_suffix(1);
    }
    rule_text_ += raw;
    rule_text_ += line_break_text();
    // Checked after a whole line was added: a line is never cut, and the text may pass the limit
    // by part of its last line.
    rule_text_full_ = rule_text_.size() >= text_block_limit;
}

void Sim_Single_Mach::Single_Level::open_rule_text(Block block) {
    block_ = block;
    rule_text_.clear();
    rule_text_full_ = false;
}

// An empty block leaves the rule text as it was; a kept text ends at its first NUL, trailing
// white space removed.
void Sim_Single_Mach::Single_Level::close_rule_text() {
    if (!rule_text_.empty()) {
        std::string& rule = block_ == Block::general ? record_.general_rule : record_.match_rule;
        rule = rule_text_;
        trim_string(rule, trailing);
    }
    // Must come after the rule was stored, because block_ selects between general_rule and
    // match_rule.
    block_ = Block::none;
}

// The list blocks need no such step, as their lines go straight into the record.
void Sim_Single_Mach::Single_Level::finish() {
    if (block_ == Block::general || block_ == Block::batch) {
        close_rule_text();
    }
}

// The extra levels of a subclass join the same pass over the lines. As the template is defined
// here, a class in another source file cannot instantiate it for new levels.
template <class... Levels>
void Sim_Single_Mach::read_single_levels(Sim_Text_Cursor& lines, Levels&... more) {
    Widget_Level widget(*this);
    Machine_Level machine(*this);
    Single_Level single(*this);
    read_levels(lines, widget, machine, single, more...);
    single.finish();
    adjust_icon_after_reading();
}

void Sim_Single_Mach::read_lines(Sim_Text_Cursor& lines) {
    read_single_levels(lines);
}

void Sim_Single_Mach::write_text(std::ostream& out) const {
    out << "Single\n";
    Sim_Machine::write_text(out);
    out << single_tag << '\n';
    // Just the current rule's data is written. An unknown rule number writes no block, so a new
    // record that reads the text stays at its default, rule_sequence.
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
        // A rule text that was read has no line break at its end, so one is put out before the end
        // line to keep that on its own line.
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
    // Ends the Wait line; after the other rules it leaves an empty line.
    out << '\n';
    if (routing_rule == rule_match) {
        out << "  Min:" << match_min << '\n';
        out << "  Max:" << match_max << '\n';
    }
    out << "End " << single_tag << '\n';
}

// Pairs are written without asking whether their element still exists, unlike the steps in
// write_sequence.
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

void Sim_Single_Mach::write_sequence(std::ostream& out) const {
    out << sequence_tag << '\n';
    out << (sequence_next != 0 ? sequence_next_word : sequence_wait) << '\n';
    for (int i = 0; i < sequence.used(); ++i) {
        const std::uint32_t id = sequence.item_at(i);
        if (!component_exists(project, id)) {
            continue;
        }
        // The number is the place in the stored array, so a skipped id leaves a gap: of 5, 6, 7
        // with 6 gone, the lines are numbered 1 and 3.
        out << i + 1 << ":  " << id << "  (" << component_name(project, id) << ")\n";
    }
    out << "End  " << sequence_tag << '\n';
}

Sim_Dummy_Mach::Sim_Dummy_Mach(const Sim_Element_Facts& facts) : Sim_Single_Mach(facts) {
    cycle_time = generated_cycle_time;
}

class Sim_Dummy_Mach::Dummy_Level : public Sim_Level<Dummy_Level, Sim_Dummy_Mach> {
public:
    using Sim_Level::Sim_Level;
    void take_open(const Sim_Text_Line& line) {
        if (line.ends(dummy_tag)) {
            close();
        } else if (line.has_key("Batch-Size:")) {
            const std::int32_t value = number_value(value_in(line.trimmed));
            // Zero and negative sizes are ignored, leaving the size as it was, 1 in a new record.
            if (value > 0) {
                record_.batch_size = value;
            }
        }
    }
};

void Sim_Dummy_Mach::read_lines(Sim_Text_Cursor& lines) {
    Dummy_Level dummy(*this);
    read_single_levels(lines, dummy);
}

// The dummy block follows the complete single machine text as a block of its own, whereas
// Sim_Default_Mach wraps that text in its tags.
void Sim_Dummy_Mach::write_text(std::ostream& out) const {
    out << "Dummy\n";
    Sim_Single_Mach::write_text(out);
    out << dummy_tag << '\n';
    out << "Batch-Size:  " << batch_size << '\n';
    out << "End " << dummy_tag << '\n';
}

Sim_Default_Mach::Sim_Default_Mach(const Sim_Element_Facts& facts)
    : Sim_Single_Mach(facts), element(facts.element) {
    // Without the symbols the icon chosen by the base constructor stays.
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
