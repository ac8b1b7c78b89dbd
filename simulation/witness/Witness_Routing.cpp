// Routing rules that a junction machine's own data chooses: probabilities (also under a general
// rule), the OR match rule, entity conditions, sequences, production lists and the assembly
// quantity. The stored element ids were saved against the junction as the user edited it; each
// writer first brings its record's copy of them up to date with the junction as it stands in
// the generated model, where dummies may stand in front of process uses. The model itself is
// never changed.
#include "simulation/witness/Witness_Routing.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Rules.h"

#include <string>
#include <vector>

namespace {

namespace text_id {
// Ids of resource texts, handed to load_res_string or write_comment, so the wording of these lines
// is not in the code here.
constexpr unsigned zero_probability = 28877;
constexpr unsigned user_match_rule = 28880;
constexpr unsigned part_type_same = 28035;
constexpr unsigned production_quantity = 28036;
constexpr unsigned assembly_quantity = 28037;
} // namespace text_id

// The mask of the OR match rule has one bit per predecessor.
constexpr int match_mask_width = 16;

// A null list or an id of 0 counts as no branch. Callers rely on this: they pass the branches of a
// junction that may have none, and the 0 that current_branch_id returns when nothing stands for an
// id.
bool is_branch(const Qx_TList<Qx3_Linkable>* branches, std::uint32_t id) {
    return branches != nullptr && id != 0 && branches->find_by_id(id) != nullptr;
}

// Keyword of one step in an IF chain. With a count of 3 the indexes 0, 1 and 2 give IF, ELSEIF and
// ELSE. Index 0 is tested first, so a count of 1 gives IF and not ELSE.
const char* chain_word(int index, int count) {
    if (index == 0) {
        return "IF";
    }
    return index == count - 1 ? "ELSE" : "ELSEIF";
}

} // namespace

// The id that stands now for a stored id: a branch element's id stays; otherwise the element
// that stands for it in the generated model (a machine's own element, the process use of a
// location or queue); 0 when nothing stands for it.
std::uint32_t Witness_Routing::current_branch_id(std::uint32_t id, std::uint32_t junction_id,
                                                 const Qx_TList<Qx3_Linkable>* branches) {
    if (is_branch(branches, id)) {
        return id;
    }
    // The junction id goes along with the stored id, because the lookup has to settle on the
    // record that stands at this junction.
    const Sim_Widget* record = lookups_.resolve_branch_record(id, junction_id);
    if (record == nullptr) {
        return 0;
    }
    if (const auto* object = widget_as<Sim_Object>(record)) {
        return object->element_id;
    }
    return record->owner_id();
}

// Writes both the input and the output rule of the machine, chosen by its routing_rule. A value
// without a case writes nothing. The machine is not const because the writers update its stored
// pairs and ids before using them.
void Witness_Routing::write_routing_rule(Sim_Single_Mach& machine) {
    switch (machine.routing_rule) {
    case Sim_Single_Mach::rule_probabilities:
        write_probability_rule(machine);
        return;
    case Sim_Single_Mach::rule_entity_condition:
        write_entity_condition_rule(machine);
        return;
    case Sim_Single_Mach::rule_general:
        // The general rule text goes to write_notes, after a complete probability rule; the
        // probabilities are what the generated statements route by.
        write_probability_rule(machine);
        write_notes(machine.general_rule);
        return;
    case Sim_Single_Mach::rule_sequence:
        write_sequence_rule(machine);
        return;
    case Sim_Single_Mach::rule_wait:
        out() << indent(2) << "Input Rule:" << indent(2) << "Wait;" << end_line();
        rules_.write_output_rule(machine);
        return;
    default:
        return;
    }
}

// --- probabilities

void Witness_Routing::check_probabilities(Sim_Single_Mach& machine) {
    // Without a junction there is nothing to compare with, so the stored pairs stay as they are.
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    if (!junction) {
        return;
    }
    auto branches = junction->branch_elements();
    // A different number of pairs and branches already rules out a match. The loop then gets an
    // empty range and control falls through to the equal probabilities: 3 stored pairs against a
    // branch_count of 2 are not examined one by one.
    bool matches = machine.probabilities.count() == machine.branch_count;
    for (Probability_Pair* pair :
         matches ? w_items(machine.probabilities) : W_TList_Items<Probability_Pair>()) {
        // A null pair yields 0, which is_branch refuses, so it ends the matching like a pair whose
        // element is gone.
        const std::uint32_t now =
            pair == nullptr ? 0
                            : current_branch_id(pair->element_id, junction->id(), branches.get());
        // A pair that names no branch any more cannot be matched to one.
        matches = is_branch(branches.get(), now);
        if (!matches) {
            break;
        }
        pair->element_id = now;
    }
    // One unmatched pair is enough to give up the stored distribution as a whole, since the
    // remaining probabilities would no longer cover the branches.
    if (!matches) {
        machine.set_equal_probabilities(*junction);
    }
}

// The side without a choice is written first, as a complete rule. The header of the other side is
// then left open, and write_probability_chain must end that line on each of its paths.
void Witness_Routing::write_probability_rule(Sim_Single_Mach& machine) {
    const char* verb = "PUSH TO";
    if (machine.fan_out == 1) {
        rules_.write_input_rule(machine);
        out() << indent(2) << "Output Rule:";
    } else {
        rules_.write_output_rule(machine);
        out() << indent(2) << "Input Rule:";
        verb = "PULL FROM";
    }
    // Has to come before the chain, which finds the branch names through the element ids that this
    // call brings up to date.
    check_probabilities(machine);
    write_probability_chain(machine, verb);
}

// Turns the probabilities into cumulative thresholds on one random variable, numbered by
// rule_number. For 0.2, 0.3 and 0.5 the tests are below 0.2, then below 0.5, and the third branch
// is a plain ELSE. The last probability is therefore never compared, and rounding in the sum
// cannot leave a draw without a branch.
void Witness_Routing::write_probability_chain(const Sim_Single_Mach& machine, const char* verb) {
    const int count = machine.probabilities.count();
    // Compared as text through string_view; comparing the two pointers would not be reliable for
    // string literals.
    const bool pushing = std::string_view(verb) == "PUSH TO";
    if (count == 0) {
        // Nothing to choose from: the open rule line is still ended.
        if (pushing) {
            out() << "PUSH TO ";
            rules_.write_exit_word(&machine);
            out() << ';' << end_line();
        } else {
            out() << "Wait;" << end_line();
        }
        return;
    }
    float sum = 0.0f;
    int i = -1; // the pair's position in the list
    for (const Probability_Pair* pair : w_items(machine.probabilities)) {
        ++i;
        // Ends the header line the caller left open, once, before the first step of the chain.
        if (i == 0) {
            out() << end_line();
        }
        if (pair == nullptr) {
            continue;
        }
        out() << indent(4) << chain_word(i, count);
        sum += pair->probability;
        if (i != count - 1) {
            out() << " rand_var(" << machine.rule_number << ") < " << Stream_Float(sum);
        }
        out() << end_line();
        // A zero adds nothing to the sum, so the threshold equals the one before it and the step
        // cannot be chosen unless it is the closing ELSE. The generated text gets a comment that
        // says so.
        if (pair->probability == 0.0f) {
            write_comment(text_id::zero_probability, 6, 1, 0);
        }
        out() << indent(6) << verb << indent(2);
        // A branch without a record still needs an action under its condition, so the exit word
        // takes the place of the name.
        if (const Sim_Widget* branch = lookups_.find_sim_record(pair->element_id)) {
            out() << branch->alias();
        } else {
            rules_.write_exit_word(&machine);
        }
        out() << end_line();
    }
    write_line(4, "ENDIF;");
}

// --- the OR match rule

void Witness_Routing::write_match_rule(const Sim_Single_Mach& machine) {
    if (machine.branch_count == 1) {
        out() << indent(2) << "Input Rule: Wait;" << end_line();
        return;
    }
    if (!machine.match_rule.empty()) {
        out() << load_res_string(text_id::user_match_rule) << end_line();
        out() << indent(2) << "Input Rule: MATCH/ANY " << statement_text(machine.match_rule) << ';'
              << end_line();
        return;
    }
    // The header is written before the junction is loaded, so each path from here on has to finish
    // the line, including the one where no name is found.
    out() << indent(2) << "Input Rule: ";
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    auto branches = junction ? junction->branch_elements() : nullptr;
    // A predecessor nothing stands for cannot be named in a combination: it is left out.
    std::vector<std::string> names;
    for (const Qx3_Linkable* branch :
         branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
        if (const Sim_Widget* record = lookups_.find_sim_record(branch->id())) {
            names.push_back(record->alias());
        }
    }
    if (names.empty()) {
        out() << "Wait;" << end_line();
        return;
    }
    bool first = true;
    // With inputs A, B and C, size 3 gives mask 7, and size 2 gives masks 3, 5 and 6, that is A
    // and B, A and C, B and C. The single inputs A, B and C follow as the last alternatives.
    const int n = static_cast<int>(names.size());
    // Every combination of two or more inputs, largest first; past the mask's width only the
    // single inputs below are offered.
    if (n <= match_mask_width) {
        // The width limit keeps this shift within 32 bits and bounds the work. With 16 names the
        // masks run to 65535 and are scanned once for each size from 16 down to 2.
        const std::uint32_t masks = (1u << n) - 1u;
        for (int size = n; size >= 2; --size) {
            for (std::uint32_t mask = 1; mask <= masks; ++mask) {
                if (Witness_Lookups::count_mask_bits(mask) == size) {
                    write_match_combination(mask, names, first);
                    // Only the first combination opens the MATCH/ANY; the ones after it, and the
                    // single inputs, continue it with OR.
                    first = false;
                }
            }
        }
    }
    // This loop also closes the rule. If no combination was written, because there is one name or
    // more than the mask can hold, first is still true and the rule is opened here instead.
    for (int i = 0; i < n; ++i) {
        if (i == 0) {
            out() << (first ? "MATCH/ANY " : std::string(indent(10)) + "OR ");
        } else {
            out() << " OR ";
        }
        out() << names[static_cast<std::size_t>(i)] << " #(1)";
    }
    out() << " ;" << end_line();
}

// Bit k of the mask selects names[k]. For A, B and C, mask 5 has bits 0 and 2 set and names A and
// C, joined by AND. The closing bracket ends the line but not the statement; the semicolon comes
// after the single inputs.
void Witness_Routing::write_match_combination(std::uint32_t mask,
                                              const std::vector<std::string>& names, bool first) {
    if (first) {
        out() << "MATCH/ANY (";
    } else {
        out() << indent(10) << "OR (";
    }
    bool any = false;
    for (std::size_t bit = 0; bit < names.size(); ++bit) {
        // The shift stays in range because the caller builds masks only for up to match_mask_width
        // names.
        if ((mask & (1u << bit)) == 0) {
            continue;
        }
        out() << (any ? " AND " : "") << names[bit] << " #(1)";
        any = true;
    }
    out() << " )" << end_line();
}

// --- entity conditions

void Witness_Routing::check_entity_conditions(Sim_Single_Mach& machine) {
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    auto branches = junction ? junction->branch_elements() : nullptr;
    // The first successor takes over destinations that can no longer be found; 0 when the junction
    // is missing or has no branches.
    const std::uint32_t fallback =
        branches && branches->count() > 0 ? branches->item_at(0)->id() : 0;
    // Pairs without an entity record go first, so that no destination is worked out for them. The
    // second function deletes each pair as it leaves the list.
    machine.entity_conditions.remove_all_if(
        [this](const Hex_Pair* pair) {
            return pair == nullptr || lookups_.find_entity_record(pair->second_id) == nullptr;
        },
        [](Hex_Pair* pair) { delete pair; });
    // Without branches the range is empty and the stored destinations are left alone.
    for (Hex_Pair* pair :
         branches ? w_items(machine.entity_conditions) : W_TList_Items<Hex_Pair>()) {
        if (is_branch(branches.get(), pair->first_id)) {
            continue;
        }
        // What stands for the destination now must be one of the junction's successors.
        const std::uint32_t now = current_branch_id(pair->first_id, junction->id(), branches.get());
        pair->first_id = is_branch(branches.get(), now) ? now : fallback;
    }
    // An emptied list gets one pair with entity id 0. The count of 1 then makes
    // write_entity_condition_rule send every part to the fallback, without testing the entity.
    if (machine.entity_conditions.count() == 0) {
        auto pair = std::make_unique<Hex_Pair>(Hex_Pair{fallback, 0});
        machine.entity_conditions.insert_at(pair.get(), 0);
        // Ownership passes to the list only if the insertion shows in its count; otherwise the
        // unique_ptr still deletes the pair.
        if (machine.entity_conditions.count() == 1) {
            (void)pair.release();
        }
    }
}

void Witness_Routing::write_entity_condition_rule(Sim_Single_Mach& machine) {
    // The check may drop or add pairs, so it must run before the count below chooses between one
    // destination and a chain.
    check_entity_conditions(machine);
    rules_.write_input_rule(machine);
    out() << indent(2) << "Output Rule:";
    // One pair, whatever entity it names, routes every part to its destination.
    if (machine.entity_conditions.count() == 1) {
        write_single_destination(machine);
    } else {
        write_entity_condition_chain(machine);
    }
}

// Writes the whole push on the open header line. It serves the rule with one pair and also the
// chain that ends up with no usable branch; a pair or destination that cannot be found becomes the
// exit word.
void Witness_Routing::write_single_destination(const Sim_Single_Mach& machine) {
    const Hex_Pair* pair = machine.entity_conditions.item_at(0);
    const Sim_Widget* destination =
        pair == nullptr ? nullptr : lookups_.find_sim_record(pair->first_id);
    out() << indent(4) << "PUSH TO";
    if (destination != nullptr) {
        out() << indent(2) << destination->alias();
    } else {
        out() << ' ';
        rules_.write_exit_word(&machine);
    }
    out() << ';' << end_line();
}

void Witness_Routing::write_entity_condition_chain(const Sim_Single_Mach& machine) {
    // Only pairs whose entity and destination both exist make a branch; the keywords follow
    // the branches written, so a skipped first pair cannot leave the chain without its IF.
    struct Branch {
        const Sim_Entity* part;
        const Sim_Widget* destination;
    };
    std::vector<Branch> written;
    for (W_TList_Iterator<Hex_Pair> it(machine.entity_conditions);
         const Hex_Pair* pair = it.next_item();) {
        const Sim_Entity* part = lookups_.find_entity_record(pair->second_id);
        const Sim_Widget* destination = lookups_.find_sim_record(pair->first_id);
        if (part != nullptr && destination != nullptr) {
            written.push_back({part, destination});
        }
    }
    // Pairs exist but none is complete. The first pair decides alone, and if its destination has
    // no record the exit word is written.
    if (written.empty()) {
        write_single_destination(machine);
        return;
    }
    const int count = static_cast<int>(written.size());
    for (int i = 0; i < count; ++i) {
        const Branch& branch = written[static_cast<std::size_t>(i)];
        // In a chain of several, the last branch carries no Type test and takes every part the
        // earlier ones did not. With parts A, B and C the steps are IF A, ELSEIF B, ELSE, and C is
        // not named. A lone branch is not treated as last, so it keeps its test.
        const bool last = i == count - 1 && count > 1;
        out() << indent(4) << chain_word(i, count > 1 ? count : 2);
        if (!last) {
            out() << indent(2) << "Type=" << branch.part->alias();
        }
        out() << end_line();
        out() << indent(6) << "PUSH TO" << indent(2) << branch.destination->alias() << end_line();
    }
    write_line(4, "ENDIF;");
}

// --- sequences

void Witness_Routing::check_sequence(Sim_Single_Mach& machine) {
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    if (!junction) {
        return;
    }
    // With no stored order, the sequence is taken from the junction and needs no further matching.
    if (machine.sequence.used() == 0) {
        machine.set_branch_sequence(*junction);
        return;
    }
    auto branches = junction->branch_elements();
    // The new order is gathered in a separate array, because the stored one is still being read.
    // Stored entries keep their relative order and the branches not yet listed follow.
    Id_Array kept(machine.sequence.used() + 1, 10, 0);
    for (int i = 0; i < machine.sequence.used(); ++i) {
        const std::uint32_t id = machine.sequence[i];
        if (is_branch(branches.get(), id)) {
            (void)kept.add(id);
            continue;
        }
        // A stored id that is no branch survives only if it resolves to a dummy machine, whose
        // owner id takes its place. Other ids are dropped.
        const Sim_Widget* record = lookups_.resolve_branch_record(id, 0);
        if (is_widget<Sim_Dummy_Mach>(record)) {
            (void)kept.add(record->owner_id());
        }
    }
    // Makes sure no branch is left out of the sequence. With a stored order of 7, 3 and branches
    // 3, 7, 9 the result is 7, 3, 9.
    for (const Qx3_Linkable* branch :
         branches ? list_entries(*branches) : Qx_List_Entries<Qx3_Linkable>()) {
        const std::uint32_t id = branch->id();
        if (kept.index_of(id, true) < 0) {
            (void)kept.add(id);
        }
    }
    machine.sequence.clear();
    for (int i = 0; i < kept.used(); ++i) {
        (void)machine.sequence.add(kept[i]);
    }
}

// Serves both directions: with a fan_out of 1 the sequence is the output rule, otherwise the input
// rule. As with probabilities, the opposite side is written first and the header is left open
// until the sequence is known.
void Witness_Routing::write_sequence_rule(Sim_Single_Mach& machine) {
    const bool fans_out = machine.fan_out == 1;
    if (fans_out) {
        rules_.write_input_rule(machine);
        out() << indent(2) << "Output Rule:";
    } else {
        rules_.write_output_rule(machine);
        out() << indent(2) << "Input Rule:";
    }
    check_sequence(machine);
    // Nothing to sequence: an output still pushes to the exit word and an input waits, so the open
    // rule becomes a full statement.
    if (machine.sequence.used() == 0) {
        if (fans_out) {
            out() << "PUSH TO ";
            rules_.write_exit_word(&machine);
        } else {
            out() << "Wait";
        }
        out() << ';' << end_line();
        return;
    }
    out() << (machine.sequence_next == 0 ? "SEQUENCE/WAIT " : "SEQUENCE/NEXT ");
    bool any = false;
    // Ids without a record are skipped. The comma depends on whether a name was already written
    // and not on the index, so skipping the first id leaves no leading comma.
    for (int i = 0; i < machine.sequence.used(); ++i) {
        if (const Sim_Widget* record = lookups_.find_sim_record(machine.sequence[i])) {
            out() << (any ? "," : "") << record->alias();
            any = true;
        }
    }
    out() << ';' << end_line();
}

// --- production and assembly

void Witness_Routing::check_output_list(Sim_Production_Mach& machine,
                                        const Qx_TList<Qx3_Linkable>& branches) {
    // The test also edits: a pair that points to a dummy machine owned by a branch is redirected
    // to that owner and kept. Pairs that neither name a branch nor lead to one this way are
    // removed and deleted.
    machine.output_list.remove_all_if(
        [this, &branches](Hex_Pair* pair) {
            if (is_branch(&branches, pair->first_id)) {
                return false;
            }
            const Sim_Widget* record = lookups_.resolve_branch_record(pair->first_id, 0);
            if (is_widget<Sim_Dummy_Mach>(record) && is_branch(&branches, record->owner_id())) {
                pair->first_id = record->owner_id();
                return false;
            }
            return true;
        },
        [](Hex_Pair* pair) { delete pair; });
}

// Orders the destinations by the machine's output list and adds the branches it does not mention.
// The output list is brought up to date on the way. The result is never null, but it is empty when
// there is no junction or no record is found, and the caller has to handle that.
std::unique_ptr<W_TList<Sim_Widget>>
Witness_Routing::production_destinations(Sim_Production_Mach& machine) {
    // The records come from lookups and stay in use after this short-lived list is gone, so it
    // must not own them.
    auto destinations = std::make_unique<W_TList<Sim_Widget>>(false);
    Qx_Ref<Qx3_Junction> junction = ctx_.qx3_project->load_junction(machine.owner_id());
    auto branches = junction ? junction->branch_elements() : nullptr;
    if (!branches) {
        return destinations;
    }
    check_output_list(machine, *branches);
    Id_Array remaining(branches->count() + 1, 10, 0);
    for (const Qx3_Linkable* branch : list_entries(*branches)) {
        (void)remaining.add(branch->id());
    }
    for (W_TList_Iterator<Hex_Pair> it(machine.output_list);
         const Hex_Pair* pair = it.next_item();) {
        // Crossing off used branches makes each one count once. With branches 2, 5, 8 and an
        // output list of 5, 5, 2, the second 5 is no longer among the remaining ids and is
        // skipped; 8 is then added by the last loop.
        if (remaining.index_of(pair->first_id, true) < 0) {
            continue;
        }
        // Crossed off before the record lookup, so a branch without a record is not tried again
        // below.
        remaining.remove_value(pair->first_id, true);
        if (Sim_Widget* record = lookups_.find_sim_record(pair->first_id)) {
            destinations->append(record);
        }
    }
    for (int i = 0; i < remaining.used(); ++i) {
        if (Sim_Widget* record = lookups_.find_sim_record(remaining[i])) {
            destinations->append(record);
        }
    }
    return destinations;
}

void Witness_Routing::write_production_rules(Sim_Production_Mach& machine) {
    write_line(2, load_res_string(text_id::part_type_same));
    // The quantity is one less than the branch count: 3 branches give 2.
    out() << indent(2) << load_res_string(text_id::production_quantity)
          << (machine.branch_count - 1) << ';' << end_line();
    rules_.write_input_rule(machine);
    out() << indent(2) << "Output Rule:";
    auto destinations = production_destinations(machine);
    // Without destinations the statement still needs a target, so the exit word is pushed to
    // instead of writing an empty sequence.
    if (destinations->count() == 0) {
        out() << "PUSH TO ";
        rules_.write_exit_word(&machine);
    } else {
        out() << "SEQUENCE/WAIT" << indent(2);
        const char* separator = "";
        for (const Sim_Widget* destination : w_items(*destinations)) {
            out() << separator << destination->alias();
            separator = ",";
        }
    }
    out() << ';' << end_line();
}

void Witness_Routing::write_assembly_rules(const Sim_Assembly_Mach& machine) {
    // Only type_assembly states a quantity, and it is at least 1: a branch_count of 0 writes 1, a
    // count of 4 writes 4. The input and output rules follow for the other types as well.
    if (machine.machine_type == Sim_Assembly_Mach::type_assembly) {
        out() << indent(2) << load_res_string(text_id::assembly_quantity)
              << (machine.branch_count < 1 ? 1 : machine.branch_count) << ';' << end_line();
    }
    rules_.write_input_rule(machine);
    rules_.write_output_rule(machine);
}
