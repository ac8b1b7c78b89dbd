#pragma once

#include "costing/Qx3_Dist_Func_Data.h"
#include "model/W_TArray.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

// The cost record of a process, a process use or a process flow: its distributions, the
// estimates of the current random run, the results of the roll-up and three classifications.
//
// Each calculated array holds [0] the smallest random result, [1] the sum of the random
// results (the average once an analysis ends), [2] the largest random result, [3] the result
// of the minimum pass, [4] that of the maximum pass.
class Qx3_Process_Data : public Qx3_Dist_Func_Data {
public:
    static constexpr int result_count = 5;
    // What entry [0] of each calculated array starts from, above any real result.
    static constexpr double no_smallest_yet = 100000000.0;

    // Classification codes.
    static constexpr std::int32_t primary = 0;
    static constexpr std::int32_t secondary = 1;
    static constexpr std::int32_t value_adding = 2;
    static constexpr std::int32_t non_value_adding = 3;
    static constexpr std::int32_t discretionary = 4;
    static constexpr std::int32_t non_discretionary = 5;
    static constexpr std::int32_t unknown_class = 6;

    // The class totals, each a pair [minimum-pass total, maximum-pass total].
    enum Class_Total : int {
        total_primary = 0,
        total_secondary,
        total_value_adding,
        total_non_value_adding,
        total_discretionary,
        total_non_discretionary,
        class_total_count
    };

    using Results = std::array<double, result_count>;

    // Distributions and classifications from the program's cost options (user_options).
    explicit Qx3_Process_Data(std::uint32_t owner_id);
    Qx3_Process_Data(std::uint32_t owner_id, const UI3_ABC_Cost_Options& options);
    ~Qx3_Process_Data() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    // Entry [0] of each calculated array to no_smallest_yet, everything else of the results
    // (the other entries, the branch fields and the class totals) to 0.0.
    void reset_results();
    // Copies the estimates, calculated values, distributions with their parameters and the
    // classifications of source into target.
    static void copy_values(Qx3_Process_Data& target, const Qx3_Process_Data& source);
    // Copies the estimates, calculated arrays, branch fields, classifications and class totals
    // of other: not its distributions, not the zero flags.
    void copy_results_from(const Qx3_Process_Data& other);

    double estimated(Qx3_Quantity q) const { return estimated_[q]; }
    void set_estimated(Qx3_Quantity q, double value) { estimated_[q] = value; }
    Results& calculated(Qx3_Quantity q) { return calculated_[q]; }
    const Results& calculated(Qx3_Quantity q) const { return calculated_[q]; }
    double& async_longest_branch() { return async_longest_branch_; }
    double& async_branch_sum() { return async_branch_sum_; }

    std::int32_t activity_level() const { return activity_level_; }
    std::int32_t value_class() const { return value_class_; }
    std::int32_t discretion() const { return discretion_; }
    void set_activity_level(std::int32_t code) { activity_level_ = code; }
    void set_value_class(std::int32_t code) { value_class_ = code; }
    void set_discretion(std::int32_t code) { discretion_ = code; }

    std::array<double, 2>& class_total(Class_Total which) { return class_totals_[which]; }
    const std::array<double, 2>& class_total(Class_Total which) const {
        return class_totals_[which];
    }

    // Working flags of the minimum pass; not part of the text.
    std::array<bool, 3>& zero_flags() { return zero_flags_; }

private:
    void read_type_line(const char* line);

    std::array<double, quantity_count> estimated_{};
    std::array<Results, quantity_count> calculated_{};
    double async_longest_branch_ = 0.0;
    double async_branch_sum_ = 0.0;
    std::int32_t activity_level_;
    std::int32_t value_class_;
    std::int32_t discretion_;
    std::array<std::array<double, 2>, class_total_count> class_totals_{};
    std::array<bool, 3> zero_flags_{};
};

// The process record of a process, process use or process flow: made with the component's
// id over the program's cost options and read from its "@ABC Data" hidden property, which is
// made when missing. The caller saves it to store changes. Null only when memory runs out.
std::unique_ptr<Qx3_Process_Data> read_process_abc_data(Qx_Property_Mixin& component);
// The same through any component's property mixin; null when it has none.
std::unique_ptr<Qx3_Process_Data> read_process_abc_data_of(Qx_Component* component);
// Copies the results of the process's record (copy_results_from) into the record of each
// listed use of it and saves every use's record; the uses keep their own distributions.
// use_ids are the process's use ids in list order; an id that does not load, or a component
// without a property mixin, is passed over.
void propagate_abc_results(Qx_Component& process, const Id_Array& use_ids);
