#pragma once

#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 613;
    static constexpr unsigned kHelpContext = 2300;
    static constexpr int kTimeKindId = 788;
    static constexpr int kCostKindId = 789;
    static constexpr int kValueKindId = 790;
    static constexpr int kSetTimeId = 791;
    static constexpr int kSetCostId = 792;
    static constexpr int kSetValueId = 793;
    static constexpr int kTimeSummaryId = 107;
    static constexpr int kCostSummaryId = 108;
    static constexpr int kValueSummaryId = 109;
    static constexpr int kPrimaryId = 750;
    static constexpr int kSecondaryId = 751;
    static constexpr int kPriorityUnknownId = 752;
    static constexpr int kValueAddingId = 753;
    static constexpr int kNonValueAddingId = 754;
    static constexpr int kValueUnknownId = 755;
    static constexpr int kDiscretionaryId = 756;
    static constexpr int kNonDiscretionaryId = 757;
    static constexpr int kDiscretionUnknownId = 758;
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
