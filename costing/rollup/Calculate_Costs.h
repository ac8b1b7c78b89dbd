#pragma once

#include "costing/Distribution_Functions.h"
#include "costing/Qx3_Cost_Results.h"
#include "costing/rollup/Cost_Record_Cache.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class Cost_Flow_Plan;
struct Cost_Split;
struct Cost_Use;
class Qx_Job_Status;
class Qx_Message;
class Qx_Project;
class Qx3_Process_Data;
class Qx3_Process_Flow;

// The cost roll-up of one top process flow: in each pass it draws (random pass 0) or bounds
// (minimum pass 1, maximum pass 2) the time, cost and value of every leaf process use, costs
// every decomposition below, and reduces each flow's precedence graph to one result by
// absorbing chains and combining the branches of each split by its junction. Every use and
// flow of the tree gets its results in its "@ABC Data" record.
//
// One engine serves one analysis. Each flow is routed and its reduction worked out once, the
// first time a pass meets it, and the records are kept in memory between passes, exactly as
// they would read back from their saved text (six significant digits). A pass writes them back
// to their glossaries when it is a minimum or maximum pass, when it was stopped, or when it
// left messages; a random pass that ends normally leaves that to the next pass, to
// write_back() or to the destructor. The analysis command runs its random passes first and ends
// with the minimum and maximum passes, so the records are saved before it reads them.
//
// Streams: every draw takes its stream from the picker of Distribution_Functions (its long
// number modulo 10), the choice among decompositions takes the picker's number modulo their
// count, and the choice of a branch draws on stream 0. With the picker fixed and the streams
// restored, a pass repeats exactly.
class Calculate_Costs : public Distribution_Functions {
public:
    // Message code of a split whose branches do not rejoin in one element.
    static constexpr std::int32_t unreduced_split_code = 3;

    // Texts of the job status.
    static constexpr unsigned counter_label_text = 31028;
    static constexpr unsigned costing_text = 31029;
    static constexpr unsigned costing_elements_text = 31030;
    static constexpr unsigned routing_text = 31031;
    static constexpr unsigned path_costs_text = 31032;

    // messages collects the messages of every pass; the engine appends, never removes. verbose
    // shows each step as the job's operation text.
    Calculate_Costs(Qx3_Process_Flow& top_flow, W_TList<Qx_Message>& messages, bool verbose);
    Calculate_Costs(const Calculate_Costs&) = delete;
    Calculate_Costs& operator=(const Calculate_Costs&) = delete;
    // Writes back what a pass left unsaved.
    ~Calculate_Costs() override;

    // Runs one pass over the top flow; answers the message list. Reads the job's abort flag
    // between uses and decompositions: once it is set, nothing more is costed, rolled up or
    // saved in that pass.
    W_TList<Qx_Message>& run_pass(Qx_Job_Status& status, int pass);
    // Saves every record the passes changed and has not saved yet.
    void write_back();

    int processed_count() const { return processed_; }
    int message_count() const { return message_count_; }

private:
    bool aborted() const;
    void show_counts();
    void show_operation(unsigned text) const;

    Cost_Flow_Plan* plan_of(Qx3_Process_Flow& flow);
    // Costs the flow and answers its working record (also when the pass was stopped, as far as
    // it got); false when the flow has no record.
    bool cost_flow(const Cost_Flow_Plan& plan, Qx3_Cost_Results& record);
    Cost_Flow_Plan& decomposition_plan(const Cost_Use& use, std::size_t index);
    void cost_uses(const Cost_Flow_Plan& plan);
    // False when a stop cut the costing of the use's decompositions short.
    bool cost_use(const Cost_Use& use, Qx3_Cost_Results& record);
    void sample_use(const Qx3_Process_Data& distributions, Qx3_Cost_Results& record);
    double draw(const Qx3_Process_Data& distributions, int quantity);
    bool cost_decompositions(const Cost_Use& use, Qx3_Cost_Results& record);
    void reuse_decompositions(const Cost_Use& use, Qx3_Cost_Results& record);
    std::size_t pick_decomposition(std::size_t count);

    void roll_up_flow(const Cost_Flow_Plan& plan, Qx3_Cost_Results& flow_record);
    // Each element of the flow as a fresh record, a use's with that use's stored results.
    void load_elements(const Cost_Flow_Plan& plan);
    void run_steps(const Cost_Flow_Plan& plan);
    void open_split(const Cost_Split& split, std::size_t index);
    void add_branch(const Cost_Split& split, Qx3_Cost_Results& branch, std::uint32_t branch_id,
                    std::size_t index);
    void close_split(const Cost_Split& split, Qx3_Cost_Results& element);
    std::uint32_t choose_branch(const Cost_Split& split);
    // Folds part into whole as the next link of a chain, by pass.
    void add_serial(Qx3_Cost_Results& whole, const Qx3_Cost_Results& part) const;
    void add_message(std::uint32_t component_id, std::int32_t code);

    Qx_Project* project_;
    Qx_Ref<Qx3_Process_Flow> top_flow_;
    W_TList<Qx_Message>& messages_;
    Qx_Job_Status* status_ = nullptr;
    bool verbose_;
    int processed_ = 0;
    int message_count_ = 0;
    int pass_ = Qx3_Cost_Results::random_pass;

    Cost_Record_Cache records_;
    std::map<std::uint32_t, std::unique_ptr<Cost_Flow_Plan>> plans_;
    // Uses whose decompositions this pass has costed.
    std::vector<std::uint32_t> visited_uses_;

    // Working state of one flow's reduction, kept to reuse its memory.
    Qx3_Cost_Results fresh_element_;
    std::vector<Qx3_Cost_Results> elements_;
    std::vector<Qx3_Cost_Results> open_splits_;
    std::size_t depth_ = 0;
    // Per split of the flow being reduced: whether a branch was chosen, and which.
    std::vector<std::uint8_t> choosing_;
    std::vector<std::uint32_t> chosen_ids_;
    Discrete branch_chooser_;
    std::vector<double> choice_values_;
    std::vector<double> choice_weights_;
};
