#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/ABC_Cost_Opts_Dialog_Ids.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class UI3_ABC_Cost_Options;
struct UI3_Cost_Triplet;

// "Analysis Options" (613): the distributions of a new process's duration, cost and value and
// its three classifications. It works on a copy of the live cost-analysis defaults: the
// parameter dialogs change the copy, OK writes all of it back, Cancel drops it. Discrete values
// are plain lists in which 0.0 is a value like any other.
class ABC_Cost_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = abc_cost_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2300;
    static constexpr int kTimeKindId = abc_cost_opts_ids::kTimeKindId;
    static constexpr int kCostKindId = abc_cost_opts_ids::kCostKindId;
    static constexpr int kValueKindId = abc_cost_opts_ids::kValueKindId;
    static constexpr int kSetTimeId = abc_cost_opts_ids::kSetTimeId;
    static constexpr int kSetCostId = abc_cost_opts_ids::kSetCostId;
    static constexpr int kSetValueId = abc_cost_opts_ids::kSetValueId;
    static constexpr int kTimeSummaryId = abc_cost_opts_ids::kTimeSummaryId;
    static constexpr int kCostSummaryId = abc_cost_opts_ids::kCostSummaryId;
    static constexpr int kValueSummaryId = abc_cost_opts_ids::kValueSummaryId;
    static constexpr int kPrimaryId = abc_cost_opts_ids::kPrimaryId;
    static constexpr int kSecondaryId = abc_cost_opts_ids::kSecondaryId;
    static constexpr int kPriorityUnknownId = abc_cost_opts_ids::kPriorityUnknownId;
    static constexpr int kValueAddingId = abc_cost_opts_ids::kValueAddingId;
    static constexpr int kNonValueAddingId = abc_cost_opts_ids::kNonValueAddingId;
    static constexpr int kValueUnknownId = abc_cost_opts_ids::kValueUnknownId;
    static constexpr int kDiscretionaryId = abc_cost_opts_ids::kDiscretionaryId;
    static constexpr int kNonDiscretionaryId = abc_cost_opts_ids::kNonDiscretionaryId;
    static constexpr int kDiscretionUnknownId = abc_cost_opts_ids::kDiscretionUnknownId;
    static constexpr std::int32_t unknown_class = 6;

    // The three functions, in the order of the record's triplets (time, value, cost).
    enum Function { time_function, value_function, cost_function };

    explicit ABC_Cost_Opts_Dialog(TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

    // The summary of a function for a kind, from the working parameters.
    std::string summary(Function function, std::int32_t kind) const;

private:
    // One function's working parameters, field by field as the record keeps them.
    struct Working {
        double constant = 0.0;
        double normal_std_dev = 0.0;
        double normal_mean = 0.0;
        double normal_minimum = 0.0;
        double normal_maximum = 0.0;
        double uniform_upper = 0.0;
        double uniform_lower = 0.0;
        double triangle_upper = 0.0;
        double triangle_lower = 0.0;
        double triangle_mode = 0.0;
        double exp_lambda = 0.0;
        double exp_minimum = 0.0;
        double exp_maximum = 0.0;
        double spare_1 = 0.0;
        double spare_2 = 0.0;
        std::vector<double> discrete;
    };
    struct Function_Controls {
        Function function;
        int kind_id;
        int summary_id;
        int set_id;
        const char* set_word; // "Duration", "Cost", "Value"
        unsigned constant_caption;
        unsigned arguments_caption;
    };
    static const std::array<Function_Controls, 3>& functions();
    std::int32_t selected_kind(const Function_Controls& f) const;
    void show_summary(const Function_Controls& f);
    void set_parameters(const Function_Controls& f);
    bool checked(int id) const;
    void check(int id);

    UI3_ABC_Cost_Options& record_;
    std::array<Working, 3> working_;
};
