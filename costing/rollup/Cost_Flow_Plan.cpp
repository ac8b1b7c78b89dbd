/*
 * Turns one process flow into a list of numbered reduction steps that can be carried out again
 * without the graph. The constructor gathers the process uses with their record slots, routes the
 * flow, notes which elements carry a record and hands the start element to Reducer. Reducer first
 * collapses plain chains and then combines the branches of splits, using up the router's links as
 * it goes while it appends to the plan's steps and splits. For XOR and OR junctions, the
 * simulation text of the junction settles how the random pass treats the branches.
 */
#include "costing/rollup/Cost_Flow_Plan.h"

#include "costing/rollup/Cost_Record_Cache.h"
#include "idef3/ABC_Router.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Stored_Code.h"
#include "model/Qx_Text_Utils.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* single_machine_tag = "Sim_Single_Mach";
constexpr const char* probabilities_tag = "Probabilities";

int count_of(const W_TList<Qx3_Routed_Elmt>& list) {
    return list.count();
}

// The junction an element stands for, or null.
Qx3_Junction* junction_of(const Qx3_Routed_Elmt& element) {
    return element_as<Qx3_Junction>(element.component());
}

// Empty text stands for a junction without simulation data; or_state_by_machine then leaves the
// state alone and read_branch_probabilities finds nothing.
std::string sim_text_of(Qx3_Junction& junction) {
    const Qx_Ref<Qx_Glossary> held = sim_info_glossary(junction);
    return held ? held->text() : std::string();
}

bool is_or(int type) {
    return type == Qx3_Cost_Results::async_or || type == Qx3_Cost_Results::sync_or;
}

// The random-pass state of an OR junction with simulation data: one branch taken when its
// single machine routes by rule, an AND of the same synchrony for another kind of machine.
int or_state_by_machine(Qx3_Junction& junction, int state) {
    if (sim_text_of(junction).empty()) {
        return state;
    }
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
    if (!machine) {
        return state;
    }
    const auto* single = widget_as<Sim_Single_Mach>(machine.get());
    if (single == nullptr) {
        return state == Qx3_Cost_Results::sync_or ? Qx3_Cost_Results::sync_and
                                                  : Qx3_Cost_Results::async_and;
    }
    const std::int32_t rule = single->routing_rule;
    const bool fans_out = junction.fan() == Qx3_Junction::fan_out;
    // General and wait rules keep the OR for both directions. The match rule keeps it only at a
    // junction that is not a fan-out: with rule_match a fan-out becomes xor_join, while a fan-in
    // stays as it was.
    if ((fans_out || rule != Sim_Single_Mach::rule_match) &&
        rule != Sim_Single_Mach::rule_general && rule != Sim_Single_Mach::rule_wait) {
        return Qx3_Cost_Results::xor_join;
    }
    return state;
}

// The number at the start of text (after blanks and a plus sign), 0.0 when there is none; read
// the same whatever locale the program runs in.
double leading_number(std::string_view text) {
    // from_chars takes neither leading blanks nor a plus sign, so both are stepped over first. It
    // stops at the first character that is not part of the number: " +0.3, 12" gives 0.3.
    std::size_t at = text.find_first_not_of(" \t");
    if (at != std::string_view::npos && text[at] == '+') {
        ++at;
    }
    if (at == std::string_view::npos) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), value);
    return error == std::errc() ? value : 0.0;
}

} // namespace

// Usable lines close up over rejected ones. With three branches, the block lines "0.3, 12", "1.5,
// 13" and "0.7, 14" give {0.3, 0.7}, so 0.7 goes to the second branch and the third has no
// probability.
std::vector<double> read_branch_probabilities(std::string_view text, std::size_t branch_count) {
    std::vector<double> probabilities;
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        if (is_end_line(line.c_str(), single_machine_tag)) {
            break;
        }
        trim_string(line, 2);
        if (line.empty() || !match_keyword(probabilities_tag, line.c_str(), 0)) {
            continue;
        }
        // Starting afresh for each block lets a later one replace an earlier one, even when the
        // later one holds no usable line.
        probabilities.clear();
        while (std::getline(in, line) && !is_end_line(line.c_str(), probabilities_tag)) {
            trim_string(line, 2);
            // Once the list is full, lines are still read up to the block's end line, so that the
            // outer loop resumes behind the block.
            if (line.empty() || probabilities.size() >= branch_count) {
                continue;
            }
            const double p = leading_number(line);
            // The negated comparison also turns away NaN, which from_chars can read and which
            // would pass a plain p < 0.0 test.
            if (p > 1.0 || !(p >= 0.0)) {
                continue;
            }
            if (std::strtoul(text_after_char(line.c_str(), ','), nullptr, 10) == 0) {
                continue;
            }
            probabilities.push_back(p);
        }
    }
    return probabilities;
}

// Reduces the routed graph as the roll-up does, on the router's own elements, and writes down
// each combination as a step instead of carrying it out.
class Cost_Flow_Plan::Reducer {
public:
    // Numbering the router's elements before any reduction fixes their indexes to the list order.
    // With five elements they get 0 to 4, and a synthetic start, first seen later, gets 5.
    Reducer(Cost_Flow_Plan& plan, const Qx3_Router& router) : plan_(plan) {
        for (auto* node = router.own_elements().head(); node != nullptr; node = node->next) {
            (void)index(node->item);
        }
    }

    // Gives the number of an element, handing out the next free one at first sight. The key is the
    // serial, so the number stays the same when the element takes over another component.
    int index(const Qx3_Routed_Elmt* element) {
        const auto [at, added] = indexes_.emplace(element->serial(), plan_.element_count_);
        if (added) {
            ++plan_.element_count_;
        }
        return at->second;
    }

    void reduce_from(Qx3_Routed_Elmt* start) {
        collapse_chains(start);
        reduce_splits(start);
    }

private:
    // Writes the step down and then makes the same change to the graph, so the steps stand in the
    // order in which they must be replayed. Later links and the junction lookup work on p as it is
    // after the fold.
    void absorb(Qx3_Routed_Elmt* p, Qx3_Routed_Elmt* s) {
        plan_.steps_.push_back({Cost_Step::absorb, index(p), index(s)});
        p->absorb_successors(s);
        p->take_component(*s);
    }

    // A link of an element to itself (a loop back to where it starts) cannot be costed and
    // would make the element absorb itself without end: it is dropped.
    static Qx3_Routed_Elmt* first_other_successor(Qx3_Routed_Elmt* p) {
        while (p->has_successor(p->serial())) {
            p->remove_successor(p);
        }
        return p->first_successor();
    }

    // Links back make cycles, which the reduction cannot cost. So that it still ends, chains
    // are collapsed from each element at most once, and a split already being reduced further
    // up is not reduced again as a branch; in a graph without cycles neither ever happens.
    bool first_collapse_from(const Qx3_Routed_Elmt& p) {
        return collapsed_from_.insert(p.serial()).second;
    }

    // Follows single links from p. A successor with no other predecessor is folded into p, so A to
    // B to C gives absorb(A, B) and absorb(A, C). At a fan-out the walk goes on separately from
    // each successor; at a join it goes on from the join itself.
    void collapse_chains(Qx3_Routed_Elmt* p) {
        if (!first_collapse_from(*p)) {
            return;
        }
        for (;;) {
            Qx3_Routed_Elmt* s = first_other_successor(p);
            if (s == nullptr) {
                return;
            }
            if (count_of(p->successors) == 1 && count_of(s->predecessors) == 1) {
                absorb(p, s);
                continue;
            }
            if (count_of(p->successors) > 1) {
                // The recursion changes links, so the walk runs over a copy of the list.
                const auto successors = p->copy_successors();
                for (auto* node = successors->head(); node != nullptr; node = node->next) {
                    collapse_chains(node->item);
                }
                return;
            }
            // Here p has one successor that other elements lead to as well. The first branch to
            // arrive continues from the join; when S splits to A and B and both lead to J, the
            // walk from B finds J listed and stops.
            const std::uint32_t join = s->component_id();
            if (std::find(visited_joins_.begin(), visited_joins_.end(), join) !=
                visited_joins_.end()) {
                return;
            }
            visited_joins_.push_back(join);
            p = s;
            if (!first_collapse_from(*p)) {
                return;
            }
        }
    }

    // Keeps p on the stack of open splits while its branches are reduced, which is how
    // combine_branches recognizes a split further up.
    void reduce_splits(Qx3_Routed_Elmt* p) {
        reducing_.push_back(p->serial());
        reduce_splits_of(p);
        reducing_.pop_back();
    }

    // Each round combines the branches of p and then folds in the element they meet at, whose own
    // successors are the next round's branches. For S to A and B, both leading to J, the steps are
    // open_split, add_branch for A, add_branch for B, close_split and absorb(S, J).
    void reduce_splits_of(Qx3_Routed_Elmt* p) {
        while (first_other_successor(p) != nullptr) {
            {
                const auto branches = p->copy_successors();
                combine_branches(p, *branches);
            }
            p->remove_duplicate_successors();
            if (count_of(p->successors) > 1) {
                plan_.steps_.push_back({Cost_Step::unreduced_split, index(p)});
                return;
            }
            Qx3_Routed_Elmt* s = first_other_successor(p);
            // A remaining successor with further predecessors is left linked: it may be the join
            // of an enclosing split, whose other branches have yet to be combined.
            if (s == nullptr || count_of(s->predecessors) > 1) {
                return;
            }
            absorb(p, s);
        }
    }

    void combine_branches(Qx3_Routed_Elmt* p, const W_TList<Qx3_Routed_Elmt>& branches) {
        // The split is kept as an index, not a reference, because reducing a nested split appends
        // to splits_ and may move its entries.
        const int split = static_cast<int>(plan_.splits_.size());
        plan_.splits_.push_back(describe_split(*p, branches));
        plan_.splits_.back().element = index(p);
        plan_.steps_.push_back({Cost_Step::open_split, index(p), -1, split});
        // The ids are taken before any branch is reduced, since folding can give a branch element
        // another component. They therefore agree with the choice_ids that describe_split took
        // from the same list.
        std::vector<std::uint32_t> ids;
        for (auto* node = branches.head(); node != nullptr; node = node->next) {
            ids.push_back(node->item->component_id());
        }
        std::vector<std::uint32_t> added;
        std::size_t i = 0;
        for (auto* node = branches.head(); node != nullptr; node = node->next, ++i) {
            Qx3_Routed_Elmt* b = node->item;
            // A branch listed twice (two links to one element) counts once.
            if (b == p || count_of(b->predecessors) > 1 ||
                std::find(added.begin(), added.end(), b->serial()) != added.end()) {
                continue;
            }
            // A branch that splits again is reduced before it is added. Its steps thus lie between
            // open_split and close_split of the outer split, so whoever replays the steps must
            // allow for nested open splits.
            if (count_of(b->successors) > 1 &&
                std::find(reducing_.begin(), reducing_.end(), b->serial()) == reducing_.end()) {
                reduce_splits(b);
            }
            added.push_back(b->serial());
            plan_.steps_.push_back({Cost_Step::add_branch, index(p), index(b), split, ids[i]});
            p->absorb_successors(b);
        }
        plan_.steps_.push_back({Cost_Step::close_split, index(p), -1, split});
    }

    // Must run before the branches are combined, as it reads their count and component ids. Two
    // branches at an OR whose single machine routes by rule give state OR, random_state xor_join
    // and choose set; with one branch, or at an AND, both states stay equal and nothing is chosen.
    Cost_Split describe_split(const Qx3_Routed_Elmt& p, const W_TList<Qx3_Routed_Elmt>& branches) {
        Cost_Split split;
        Qx3_Junction* junction = junction_of(p);
        if (junction == nullptr) {
            return split;
        }
        // The cost states number the junction types alike.
        split.state = stored_code(junction->type());
        split.random_state = split.state;
        const bool alternatives = split.state == Qx3_Cost_Results::xor_join || is_or(split.state);
        if (count_of(branches) <= 1 || !alternatives) {
            return split;
        }
        if (is_or(split.state)) {
            split.random_state = or_state_by_machine(*junction, split.state);
        }
        if (split.random_state != Qx3_Cost_Results::xor_join) {
            return split;
        }
        split.choose = true;
        split.branch_probabilities = read_branch_probabilities(
            sim_text_of(*junction), static_cast<std::size_t>(count_of(branches)));
        // Lists every branch, including those that combine_branches later passes over, so
        // positions match the probabilities by place in the list.
        for (auto* node = branches.head(); node != nullptr; node = node->next) {
            split.choice_ids.push_back(node->item->component_id());
        }
        return split;
    }

    Cost_Flow_Plan& plan_;
    std::unordered_map<std::uint32_t, int> indexes_;
    std::vector<std::uint32_t> visited_joins_;
    std::unordered_set<std::uint32_t> collapsed_from_;
    // Serials of the splits being reduced, outermost first.
    std::vector<std::uint32_t> reducing_;
};

Cost_Flow_Plan::Cost_Flow_Plan(Qx3_Process_Flow& flow, Cost_Record_Cache& cache) {
    // The added reference is the one that adopt takes over, so the plan holds a share of its own
    // in the flow.
    flow.add_reference();
    flow_ = Qx_Ref<Qx3_Process_Flow>::adopt(&flow);
    flow_id_ = flow.id();
    record_ = cache.slot_of(&flow);
    collect_uses(cache);

    // The router lives only as long as the constructor, which is why the plan stores element
    // numbers and no element pointers.
    ABC_Router router(&flow);
    router.route();
    Reducer reducer(*this, router);
    // Loads must be collected before the reduction, because folding changes the components of
    // elements. A use without a record gets no load.
    for (auto* node = router.own_elements().head(); node != nullptr; node = node->next) {
        Qx3_Linkable* component = node->item->component();
        if (is_element<Qx3_Uob_Use>(component)) {
            const int record = cache.slot_of(component);
            if (record >= 0) {
                loads_.push_back({reducer.index(node->item), record});
            }
        }
    }
    // Without any start element, start_ stays -1 and there are no steps.
    const W_TList<Qx3_Routed_Elmt>& starts = router.start_elements();
    if (starts.count() == 1) {
        start_ = reducer.index(starts.head()->item);
        reducer.reduce_from(starts.head()->item);
    } else if (starts.count() > 1) {
        // Made outside the routing, it is the plan's own and must go before the router's
        // elements, whose lists it is linked into.
        const std::unique_ptr<Qx3_Routed_Elmt> synthetic(router.new_routed_element());
        if (!synthetic) {
            return;
        }
        // Several starts become the branches of one split that belongs to no junction.
        for (auto* node = starts.head(); node != nullptr; node = node->next) {
            synthetic->add_successor(node->item);
        }
        start_ = reducer.index(synthetic.get());
        reducer.reduce_from(synthetic.get());
    }
}

Cost_Flow_Plan::~Cost_Flow_Plan() = default;

// Empties the list from the front, handing each reference over to its entry, so uses_ keeps the
// flow's order. A use without a record is still entered, with record -1.
void Cost_Flow_Plan::collect_uses(Cost_Record_Cache& cache) {
    const auto list = flow_->uob_uses();
    while (list->count() > 0) {
        Cost_Use entry;
        entry.use = Qx_Ref<Qx3_Uob_Use>::adopt(list->remove_at(0));
        entry.record = cache.slot_of(entry.use.get());
        entry.decomposed = entry.use->has_decomposition();
        if (entry.decomposed) {
            const auto flows = entry.use->decompositions();
            while (flows->count() > 0) {
                entry.decompositions.push_back(
                    Qx_Ref<Qx3_Process_Flow>::adopt(flows->remove_at(0)));
            }
        }
        uses_.push_back(std::move(entry));
    }
}
