#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class Cost_Record_Cache;
class Qx3_Process_Flow;
class Qx3_Routed_Elmt;
class Qx3_Uob_Use;

// The branch probabilities of a junction's simulation text: the lines of its "Probabilities"
// block (the last one, up to the end line of the single machine), the i-th usable line
// belonging to the i-th branch whatever element id it names, which only has to be non-zero.
// A line outside 0 to 1, or without an id after its comma, is passed over; at most
// branch_count are taken. Any text reads; what does not parse gives fewer probabilities.
std::vector<double> read_branch_probabilities(std::string_view text, std::size_t branch_count);

// One step of a flow's reduction, in the order the roll-up carries them out. Elements are
// numbered by their place among the router's elements; the synthetic start comes last.
struct Cost_Step {
    enum Kind : std::uint8_t {
        // Folds element `source` into element `target` as the next part of a chain.
        absorb,
        // Starts the branches of split `split` (the element that opens it is its element).
        open_split,
        // Adds branch element `source` to the open split.
        add_branch,
        // Folds the combined branches into the split's element.
        close_split,
        // The split at `target` did not reduce to one chain.
        unreduced_split
    };
    Kind kind;
    int target = -1;
    int source = -1;
    int split = -1;
    // add_branch: the component id of the branch element when the split was opened.
    std::uint32_t branch_id = 0;
};

// A split whose branches the roll-up combines: how, by pass, and in the random pass which
// branch it takes when only one may count.
struct Cost_Split {
    int element = -1;
    // The junction type the branches combine by (1, a synchronous AND, without a junction);
    // random_state is the same in the random pass unless the junction's simulation machine
    // routes by rule (4: one branch taken) or is not a single machine (the OR becomes an AND).
    int state = 1;
    int random_state = 1;
    // Set when the random pass takes one branch: branch_probabilities[i] (0 to 1) belongs to
    // the i-th branch, whose component id is choice_ids[i]; branches past the read
    // probabilities never count. No probability read: every branch equally likely.
    bool choose = false;
    std::vector<double> branch_probabilities;
    std::vector<std::uint32_t> choice_ids;
};

// A process use of a flow with what the roll-up needs of it for a whole analysis.
class Cost_Flow_Plan;

struct Cost_Use {
    Qx_Ref<Qx3_Uob_Use> use;
    int record = -1;
    bool decomposed = false;
    std::vector<Qx_Ref<Qx3_Process_Flow>> decompositions;
    // The plans of the decompositions, found on first use (null until then).
    mutable std::vector<Cost_Flow_Plan*> decomposition_plans;
};

// What the roll-up needs of one process flow, found once per analysis: its uses, and the
// reduction of its routed precedence graph as a list of steps. The flow does not change while
// an analysis runs, so the routing and reduction, which depend on nothing but the graph, give
// the same steps in every pass.
class Cost_Flow_Plan {
public:
    // Routes the flow (with ABC_Router) and reduces its graph; records come from cache.
    Cost_Flow_Plan(Qx3_Process_Flow& flow, Cost_Record_Cache& cache);
    Cost_Flow_Plan(const Cost_Flow_Plan&) = delete;
    Cost_Flow_Plan& operator=(const Cost_Flow_Plan&) = delete;
    ~Cost_Flow_Plan();

    Qx3_Process_Flow& flow() const { return *flow_; }
    std::uint32_t flow_id() const { return flow_id_; }
    // The flow's own record in the cache; -1 when it has none.
    int record() const { return record_; }
    const std::vector<Cost_Use>& uses() const { return uses_; }

    // Elements, the synthetic start included when there is one.
    int element_count() const { return element_count_; }
    // -1 when the flow has no element.
    int start() const { return start_; }
    // The elements that stand for a process use, with the record of that use.
    struct Load {
        int element;
        int record;
    };
    const std::vector<Load>& loads() const { return loads_; }
    const std::vector<Cost_Step>& steps() const { return steps_; }
    const std::vector<Cost_Split>& splits() const { return splits_; }

private:
    class Reducer;
    void collect_uses(Cost_Record_Cache& cache);

    Qx_Ref<Qx3_Process_Flow> flow_;
    std::uint32_t flow_id_ = 0;
    int record_ = -1;
    std::vector<Cost_Use> uses_;
    int element_count_ = 0;
    int start_ = -1;
    std::vector<Load> loads_;
    std::vector<Cost_Step> steps_;
    std::vector<Cost_Split> splits_;
};
