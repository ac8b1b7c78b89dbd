/*
 * Costs a tree of process flows in passes that share one record cache and one set of plans.
 * run_pass starts at the top flow; cost_flow first costs the flow's uses, going down into their
 * decompositions, and then reduces its own graph, because the reduction reads the results those
 * uses have just stored. The plan's steps fold elements into one another, with open splits held on
 * a stack, until the start element carries the whole flow. The pass number selects drawing, lower
 * bounds or upper bounds at each of these stages.
 */
#include "costing/rollup/Calculate_Costs.h"

#include "costing/Qx3_Process_Data.h"
#include "costing/rollup/Cost_Flow_Plan.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Resource_Text.h"

#include <algorithm>

namespace {

// Places in calculated[q] where sample_use puts a leaf's bounds: 3 in the minimum pass, 4 in the
// maximum pass.
constexpr int minimum_entry = 3;
constexpr int maximum_entry = 4;
// Branch choices draw on this stream.
constexpr int choice_stream = 0;

// The order in which sample_use draws. It decides which numbers of the streams a quantity gets, so
// changing it changes the results of a repeated run.
constexpr Qx3_Quantity draw_order[] = {quantity_time, quantity_cost, quantity_value};

} // namespace

Calculate_Costs::Calculate_Costs(Qx3_Process_Flow& top_flow, W_TList<Qx_Message>& messages,
                                 bool verbose)
    : project_(top_flow.project()), messages_(messages), verbose_(verbose) {
    top_flow.add_reference();
    top_flow_ = Qx_Ref<Qx3_Process_Flow>::adopt(&top_flow);
    // These results are the pattern copied into elements and split totals whenever they have to
    // start afresh.
    const Qx3_Process_Data fresh(0);
    fresh_element_ = fresh.results();
}

Calculate_Costs::~Calculate_Costs() {
    write_back();
}

void Calculate_Costs::write_back() {
    if (records_.has_unsaved()) {
        records_.write_back(*project_);
    }
}

bool Calculate_Costs::aborted() const {
    // Before the first pass there is no job, which counts as not stopped.
    return status_ != nullptr && status_->abort != 0;
}

void Calculate_Costs::show_counts() {
    if (status_ != nullptr) {
        status_->set_counts(processed_, message_count_);
    }
}

void Calculate_Costs::show_operation(unsigned text) const {
    if (verbose_ && status_ != nullptr) {
        status_->set_operation(load_res_string(text));
    }
}

// The job is only borrowed: status_ still points to it after the pass, so code that can run
// between passes, such as write_back, must not read it. The visited uses start empty in each pass,
// while the processed and message counts run on from pass to pass.
W_TList<Qx_Message>& Calculate_Costs::run_pass(Qx_Job_Status& status, int pass) {
    status_ = &status;
    pass_ = pass;
    visited_uses_.clear();
    show_operation(costing_text);
    status.set_counter_label(load_res_string(counter_label_text));
    show_counts();
    Qx3_Cost_Results top;
    cost_flow(*plan_of(*top_flow_), top);
    // The list also counts messages of earlier passes that the caller has not cleared, so one old
    // message makes a random pass write back too.
    if (pass != Qx3_Cost_Results::random_pass || aborted() || messages_.count() > 0) {
        write_back();
    }
    return messages_;
}

// The map owns each plan through a unique_ptr, so the address handed out stays good while deeper
// flows add plans of their own. cost_flow and the uses' decomposition_plans both keep such
// addresses.
Cost_Flow_Plan* Calculate_Costs::plan_of(Qx3_Process_Flow& flow) {
    const auto found = plans_.find(flow.id());
    if (found != plans_.end()) {
        return found->second.get();
    }
    auto plan = std::make_unique<Cost_Flow_Plan>(flow, records_);
    Cost_Flow_Plan* made = plan.get();
    plans_.emplace(flow.id(), std::move(plan));
    return made;
}

// Remembers the plan of each decomposition in the use itself, so the map is searched once per use
// and place. A plan is made only when asked for; a random pass therefore builds just the
// alternatives it picks.
Cost_Flow_Plan& Calculate_Costs::decomposition_plan(const Cost_Use& use, std::size_t index) {
    if (use.decomposition_plans.size() != use.decompositions.size()) {
        use.decomposition_plans.assign(use.decompositions.size(), nullptr);
    }
    Cost_Flow_Plan*& plan = use.decomposition_plans[index];
    if (plan == nullptr) {
        plan = plan_of(*use.decompositions[index]);
    }
    return *plan;
}

bool Calculate_Costs::cost_flow(const Cost_Flow_Plan& plan, Qx3_Cost_Results& record) {
    const int slot = plan.record();
    if (slot < 0) {
        return false;
    }
    // The flow is worked on in a copy and stored at the end, so a stop leaves the cached record as
    // it was before this visit.
    record = records_.stored(slot);
    switch (pass_) {
    case Qx3_Cost_Results::random_pass:
        record.clear_estimates();
        break;
    case Qx3_Cost_Results::minimum_pass:
        record.clear_minimum_results();
        break;
    default:
        record.clear_maximum_results();
        break;
    }
    show_operation(costing_elements_text);
    // This has to finish before the roll-up. load_elements reads the records stored here, and
    // elements_ and open_splits_ are shared by all flows: the roll-up never goes down into another
    // flow, so no nested reduction can overwrite them halfway.
    cost_uses(plan);
    if (!aborted()) {
        roll_up_flow(plan, record);
        if (pass_ == Qx3_Cost_Results::random_pass) {
            record.record_run();
        }
        records_.store(slot, record);
    }
    ++processed_;
    show_counts();
    return true;
}

void Calculate_Costs::cost_uses(const Cost_Flow_Plan& plan) {
    for (const Cost_Use& use : plan.uses()) {
        if (aborted()) {
            return;
        }
        if (use.record < 0) {
            continue;
        }
        // A copy again, since costing the decompositions stores other records in the cache before
        // this one goes back.
        Qx3_Cost_Results record = records_.stored(use.record);
        if (pass_ == Qx3_Cost_Results::random_pass) {
            record.clear_estimates();
        }
        // A stop during the decompositions leaves the record half combined, so it is dropped here
        // instead of stored.
        if (!cost_use(use, record)) {
            return;
        }
        if (pass_ == Qx3_Cost_Results::random_pass) {
            record.record_run();
        }
        records_.store(use.record, record);
    }
}

// A leaf is drawn on every visit, but a decomposed use goes down once per pass and afterwards
// reads the cached results of its flows. The id is entered before the descent, so a use met again
// beneath itself takes the reuse branch and the recursion ends.
bool Calculate_Costs::cost_use(const Cost_Use& use, Qx3_Cost_Results& record) {
    bool complete = true;
    const std::uint32_t id = use.use->id();
    if (!use.decomposed) {
        sample_use(records_.record(use.record), record);
    } else if (std::find(visited_uses_.begin(), visited_uses_.end(), id) == visited_uses_.end()) {
        visited_uses_.push_back(id);
        complete = cost_decompositions(use, record);
    } else {
        reuse_decompositions(use, record);
    }
    ++processed_;
    show_counts();
    return complete;
}

// Gives one quantity's value for the current pass. A constant ignores the pass; the other kinds
// pass its number on to their value function, with a stream from the picker. An unknown kind
// counts as 0.0.
double Calculate_Costs::draw(const Qx3_Process_Data& distributions, int quantity) {
    const auto q = static_cast<Qx3_Quantity>(quantity);
    const Qx3_Dist_Params& p = distributions.params(q);
    switch (distributions.kind(q)) {
    case dist_constant:
        return p.constant;
    case dist_discrete:
        return discrete_value(distributions.discrete_values(q), pick_stream(), pass_);
    case dist_exponential:
        // Explicit bounds go before the distribution's own. A minimum of 0.0 is accepted, but a
        // maximum of 0.0 counts as not given and falls through to exponential_value. An explicit
        // bound returns before pick_stream(), so it leaves the picker where it was. The normal
        // kind follows the same rule.
        if (pass_ == Qx3_Cost_Results::minimum_pass && p.exp_minimum >= 0.0) {
            return p.exp_minimum;
        }
        if (pass_ == Qx3_Cost_Results::maximum_pass && p.exp_maximum > 0.0) {
            return p.exp_maximum;
        }
        return exponential_value(p.exp_lambda, pick_stream(), pass_);
    case dist_normal:
        if (pass_ == Qx3_Cost_Results::minimum_pass && p.normal_minimum >= 0.0) {
            return p.normal_minimum;
        }
        if (pass_ == Qx3_Cost_Results::maximum_pass && p.normal_maximum > 0.0) {
            return p.normal_maximum;
        }
        return normal_value(p.normal_mean, p.normal_std_dev, pick_stream(), pass_);
    case dist_triangle:
        return triangular_value(p.triang_lower, p.triang_mode, p.triang_upper, pick_stream(),
                                pass_);
    case dist_uniform:
        return uniform_value(p.uniform_upper, p.uniform_lower, pick_stream(), pass_);
    default:
        return 0.0;
    }
}

void Calculate_Costs::sample_use(const Qx3_Process_Data& distributions, Qx3_Cost_Results& record) {
    for (Qx3_Quantity q : draw_order) {
        record.estimated[q] = draw(distributions, q);
    }
    // In a random pass the estimates are enough, because cost_uses then calls record_run. The
    // bound passes have no such call and must enter their values in the record here.
    if (pass_ == Qx3_Cost_Results::random_pass) {
        return;
    }
    const int entry = pass_ == Qx3_Cost_Results::minimum_pass ? minimum_entry : maximum_entry;
    for (Qx3_Quantity q : draw_order) {
        record.calculated[q][static_cast<std::size_t>(entry)] = record.estimated[q];
    }
    record.add_class_cost(record.estimated[quantity_cost], pass_);
}

// The remainder takes the sign of the number drawn, so a negative one is moved up by n: with count
// 3, -7 % 3 is -1 and becomes 2. A count of 0 or 1 answers 0 without drawing; callers rule out an
// empty list first.
std::size_t Calculate_Costs::pick_decomposition(std::size_t count) {
    if (count <= 1) {
        return 0;
    }
    const long n = static_cast<long>(count);
    const long r = random_long() % n;
    return static_cast<std::size_t>(r < 0 ? r + n : r);
}

// The decompositions are alternatives. A random pass costs one picked at random, while a bound
// pass costs them all and keeps the extremes. A flow without a record adds nothing. After a stop
// the answer is false, and cost_uses discards what was combined so far.
bool Calculate_Costs::cost_decompositions(const Cost_Use& use, Qx3_Cost_Results& record) {
    const auto& flows = use.decompositions;
    if (flows.empty()) {
        return true;
    }
    if (pass_ == Qx3_Cost_Results::random_pass) {
        Qx3_Cost_Results flow_record;
        if (cost_flow(decomposition_plan(use, pick_decomposition(flows.size())), flow_record)) {
            record.combine_estimates(flow_record, Qx3_Cost_Results::xor_join);
        }
        return !aborted();
    }
    for (std::size_t i = 0; i < flows.size(); ++i) {
        if (aborted()) {
            return false;
        }
        Qx3_Cost_Results flow_record;
        if (!cost_flow(decomposition_plan(use, i), flow_record)) {
            continue;
        }
        if (pass_ == Qx3_Cost_Results::minimum_pass) {
            record.take_minimum(flow_record);
        } else {
            record.take_maximum(flow_record);
        }
    }
    return !aborted();
}

// Combines as cost_decompositions does, but from the records the flows already have in the cache,
// so nothing beneath the use is costed again.
void Calculate_Costs::reuse_decompositions(const Cost_Use& use, Qx3_Cost_Results& record) {
    record.clear_estimates();
    const auto& flows = use.decompositions;
    if (flows.empty()) {
        return;
    }
    if (pass_ == Qx3_Cost_Results::random_pass) {
        const int slot = decomposition_plan(use, pick_decomposition(flows.size())).record();
        if (slot >= 0) {
            record.combine_estimates(records_.stored(slot), Qx3_Cost_Results::xor_join);
        }
        return;
    }
    for (std::size_t i = 0; i < flows.size(); ++i) {
        const int slot = decomposition_plan(use, i).record();
        if (slot < 0) {
            continue;
        }
        if (pass_ == Qx3_Cost_Results::minimum_pass) {
            record.take_minimum(records_.stored(slot));
        } else {
            record.take_maximum(records_.stored(slot));
        }
    }
}

void Calculate_Costs::add_serial(Qx3_Cost_Results& whole, const Qx3_Cost_Results& part) const {
    switch (pass_) {
    case Qx3_Cost_Results::random_pass:
        // A chain in the random pass is combined under the same state as an exclusive choice; in
        // the bound passes the false flag marks the part as not parallel.
        whole.combine_estimates(part, Qx3_Cost_Results::xor_join);
        break;
    case Qx3_Cost_Results::minimum_pass:
        whole.add_minimum(part, false);
        break;
    default:
        whole.add_maximum(part, false);
        break;
    }
}

void Calculate_Costs::roll_up_flow(const Cost_Flow_Plan& plan, Qx3_Cost_Results& flow_record) {
    if (verbose_) {
        // The flow was routed when its plan was made; the steps are shown all the same.
        show_operation(routing_text);
        show_counts();
        show_operation(path_costs_text);
        show_counts();
    }
    // Without a start element there is nothing to reduce, and the flow record keeps its cleared
    // results.
    if (plan.start() < 0) {
        return;
    }
    load_elements(plan);
    run_steps(plan);
    // After the steps the start element holds everything that was folded into it, so it alone
    // stands for the flow.
    add_serial(flow_record, elements_[static_cast<std::size_t>(plan.start())]);
    ++processed_;
}

void Calculate_Costs::load_elements(const Cost_Flow_Plan& plan) {
    const auto count = static_cast<std::size_t>(plan.element_count());
    // A bound pass needs whole records, so it rebuilds every element. A random pass does so only
    // when the vector is too short. After a flow of 12 elements, one of 8 clears just the first 8
    // and the others keep old results, so a plan's indices must stay below its element_count().
    if (pass_ != Qx3_Cost_Results::random_pass || elements_.size() < count) {
        elements_.assign(count, fresh_element_);
        for (const Cost_Flow_Plan::Load& load : plan.loads()) {
            elements_[static_cast<std::size_t>(load.element)].copy_results_from(
                records_.stored(load.record));
        }
        return;
    }
    // The random pass reads nothing of an element but its estimates and branch fields.
    for (std::size_t i = 0; i < count; ++i) {
        elements_[i].clear_estimates();
    }
    for (const Cost_Flow_Plan::Load& load : plan.loads()) {
        Qx3_Cost_Results& element = elements_[static_cast<std::size_t>(load.element)];
        const Qx3_Cost_Results& stored = records_.stored(load.record);
        element.estimated = stored.estimated;
        element.async_longest_branch = stored.async_longest_branch;
        element.async_branch_sum = stored.async_branch_sum;
    }
}

// Runs the plan's steps in their given order, which matters: a source must be complete before it
// is absorbed or added as a branch, and add_branch always works on the innermost open split. Each
// split therefore has to be closed before the one around it gets its next branch.
void Calculate_Costs::run_steps(const Cost_Flow_Plan& plan) {
    const std::vector<Cost_Split>& splits = plan.splits();
    choosing_.assign(splits.size(), 0);
    chosen_ids_.assign(splits.size(), 0);
    depth_ = 0;
    for (const Cost_Step& step : plan.steps()) {
        const auto split = static_cast<std::size_t>(step.split);
        switch (step.kind) {
        case Cost_Step::absorb:
            add_serial(elements_[static_cast<std::size_t>(step.target)],
                       elements_[static_cast<std::size_t>(step.source)]);
            break;
        case Cost_Step::open_split:
            open_split(splits[split], split);
            break;
        case Cost_Step::add_branch:
            add_branch(splits[split], elements_[static_cast<std::size_t>(step.source)],
                       step.branch_id, split);
            break;
        case Cost_Step::close_split:
            close_split(splits[split], elements_[static_cast<std::size_t>(step.target)]);
            break;
        case Cost_Step::unreduced_split:
            add_message(plan.flow_id(), unreduced_split_code);
            break;
        }
    }
}

void Calculate_Costs::open_split(const Cost_Split& split, std::size_t index) {
    // The stack keeps its slots when depth_ falls, so a slot used before still holds the total of
    // an earlier split and must be overwritten with the fresh pattern.
    if (depth_ == open_splits_.size()) {
        open_splits_.push_back(fresh_element_);
    } else {
        open_splits_[depth_] = fresh_element_;
    }
    ++depth_;
    if (pass_ == Qx3_Cost_Results::random_pass && split.choose) {
        chosen_ids_[index] = choose_branch(split);
        choosing_[index] = 1;
    }
}

std::uint32_t Calculate_Costs::choose_branch(const Cost_Split& split) {
    // Branches are drawn by their place; a probability of 0 keeps its place and is never
    // drawn. Without a positive probability every branch is equally likely.
    choice_values_.clear();
    choice_weights_.clear();
    const std::size_t count = split.choice_ids.size();
    for (std::size_t i = 0; i < split.branch_probabilities.size() && i < count; ++i) {
        if (split.branch_probabilities[i] > 0.0) {
            choice_values_.push_back(static_cast<double>(i));
            choice_weights_.push_back(split.branch_probabilities[i]);
        }
    }
    if (choice_values_.empty()) {
        for (std::size_t i = 0; i < count; ++i) {
            choice_values_.push_back(static_cast<double>(i));
            choice_weights_.push_back(1.0 / static_cast<double>(count));
        }
    }
    if (choice_values_.empty()) {
        return 0;
    }
    // The weights need not add up to 1. Probabilities 0, 30 and 70 give places 1 and 2 with
    // running weights 30 and 100; a share of 0.5 asks for 50, which is first reached at place 2,
    // so choice_ids[2] is returned.
    branch_chooser_.set_points(choice_values_, choice_weights_, choice_stream);
    const auto chosen = static_cast<std::size_t>(branch_chooser_.sample());
    return split.choice_ids[std::min(chosen, count - 1)];
}

void Calculate_Costs::add_branch(const Cost_Split& split, Qx3_Cost_Results& branch,
                                 std::uint32_t branch_id, std::size_t index) {
    Qx3_Cost_Results& combined = open_splits_[depth_ - 1];
    if (pass_ == Qx3_Cost_Results::random_pass) {
        // A branch not taken adds nothing, whatever was reduced into it.
        if (choosing_[index] != 0 && branch_id != 0 && branch_id != chosen_ids_[index]) {
            branch.clear_estimates();
        }
        combined.combine_estimates(branch, split.random_state);
        return;
    }
    const int state = split.state;
    if (pass_ == Qx3_Cost_Results::minimum_pass) {
        // An OR needs no more than one of its branches, so its lower bound is the least branch, as
        // for an exclusive choice. The AND joins need them all and add them as parallel work.
        if (state == Qx3_Cost_Results::xor_join || state == Qx3_Cost_Results::sync_or ||
            state == Qx3_Cost_Results::async_or) {
            combined.take_minimum(branch);
        } else {
            combined.add_minimum(branch, true);
        }
        return;
    }
    // At most one branch of an exclusive choice runs, but all branches of an OR may, so OR is
    // bounded like AND here. Asynchronous branches are added with the flag at false, the same call
    // add_serial makes for a chain.
    if (state == Qx3_Cost_Results::xor_join) {
        combined.take_maximum(branch);
    } else {
        const bool parallel =
            state == Qx3_Cost_Results::sync_or || state == Qx3_Cost_Results::sync_and;
        combined.add_maximum(branch, parallel);
    }
}

void Calculate_Costs::close_split(const Cost_Split& split, Qx3_Cost_Results& element) {
    // Popping only lowers depth_; the slot stays in place, so the reference remains good until the
    // next split is opened.
    Qx3_Cost_Results& combined = open_splits_[--depth_];
    if (pass_ == Qx3_Cost_Results::random_pass &&
        (split.random_state == Qx3_Cost_Results::async_and ||
         split.random_state == Qx3_Cost_Results::async_or)) {
        // Asynchronous parallel work takes a time drawn between its longest branch and the
        // sum of all branches.
        combined.estimated[quantity_time] = uniform_value(
            combined.async_branch_sum, combined.async_longest_branch, pick_stream(), 0);
    }
    combined.settle_zero_minimums();
    add_serial(element, combined);
}

// The list takes over the message through release(). message_count_ is not lowered when the caller
// clears the list, so the job shows the total over all passes.
void Calculate_Costs::add_message(std::uint32_t component_id, std::int32_t code) {
    auto message = std::make_unique<Qx_Message>();
    message->component_id = component_id;
    message->number = code;
    messages_.append(message.release());
    ++message_count_;
}
