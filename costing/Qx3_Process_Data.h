#pragma once

#include "costing/Qx3_Cost_Results.h"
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
    static constexpr int result_count = Qx3_Cost_Results::result_count;
    static constexpr double no_smallest_yet = Qx3_Cost_Results::no_smallest_yet;

    static constexpr std::int32_t primary = Qx3_Cost_Results::primary;
    static constexpr std::int32_t secondary = Qx3_Cost_Results::secondary;
    static constexpr std::int32_t value_adding = Qx3_Cost_Results::value_adding;
    static constexpr std::int32_t non_value_adding = Qx3_Cost_Results::non_value_adding;
    static constexpr std::int32_t discretionary = Qx3_Cost_Results::discretionary;
    static constexpr std::int32_t non_discretionary = Qx3_Cost_Results::non_discretionary;
    static constexpr std::int32_t unknown_class = Qx3_Cost_Results::unknown_class;

    using Class_Total = Qx3_Cost_Results::Class_Total;
    static constexpr Class_Total total_primary = Qx3_Cost_Results::total_primary;
    static constexpr Class_Total total_secondary = Qx3_Cost_Results::total_secondary;
    static constexpr Class_Total total_value_adding = Qx3_Cost_Results::total_value_adding;
    static constexpr Class_Total total_non_value_adding = Qx3_Cost_Results::total_non_value_adding;
    static constexpr Class_Total total_discretionary = Qx3_Cost_Results::total_discretionary;
    static constexpr Class_Total total_non_discretionary =
        Qx3_Cost_Results::total_non_discretionary;
    static constexpr int class_total_count = Qx3_Cost_Results::class_total_count;

    using Results = Qx3_Cost_Results::Results;

    // Distributions and classifications from the program's cost options (user_options).
    explicit Qx3_Process_Data(std::uint32_t owner_id);
    Qx3_Process_Data(std::uint32_t owner_id, const UI3_ABC_Cost_Options& options);
    ~Qx3_Process_Data() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    // Copies the estimates, calculated values, distributions with their parameters and the
    // classifications of source into target.
    static void copy_values(Qx3_Process_Data& target, const Qx3_Process_Data& source);

    // The roll-up arithmetic (see Qx3_Cost_Results).
    void reset_results() { results_.reset_results(); }
    void clear_estimates() { results_.clear_estimates(); }
    void clear_minimum_results() { results_.clear_minimum_results(); }
    void clear_maximum_results() { results_.clear_maximum_results(); }
    void copy_results_from(const Qx3_Process_Data& other) {
        results_.copy_results_from(other.results_);
    }
    void record_run() { results_.record_run(); }
    void combine_estimates(const Qx3_Process_Data& other, int type) {
        results_.combine_estimates(other.results_, type);
    }
    void add_minimum(const Qx3_Process_Data& other, bool parallel) {
        results_.add_minimum(other.results_, parallel);
    }
    void add_maximum(const Qx3_Process_Data& other, bool parallel) {
        results_.add_maximum(other.results_, parallel);
    }
    void take_minimum(const Qx3_Process_Data& other) { results_.take_minimum(other.results_); }
    void take_maximum(const Qx3_Process_Data& other) { results_.take_maximum(other.results_); }
    void add_class_cost(double cost, int pass) { results_.add_class_cost(cost, pass); }
    static bool is_better_minimum(double current, double candidate) {
        return Qx3_Cost_Results::is_better_minimum(current, candidate);
    }

    Qx3_Cost_Results& results() { return results_; }
    const Qx3_Cost_Results& results() const { return results_; }

    double estimated(Qx3_Quantity q) const { return results_.estimated[q]; }
    void set_estimated(Qx3_Quantity q, double value) { results_.estimated[q] = value; }
    Results& calculated(Qx3_Quantity q) { return results_.calculated[q]; }
    const Results& calculated(Qx3_Quantity q) const { return results_.calculated[q]; }
    double& async_longest_branch() { return results_.async_longest_branch; }
    double& async_branch_sum() { return results_.async_branch_sum; }

    std::int32_t activity_level() const { return results_.activity_level; }
    std::int32_t value_class() const { return results_.value_class; }
    std::int32_t discretion() const { return results_.discretion; }
    void set_activity_level(std::int32_t code) { results_.activity_level = code; }
    void set_value_class(std::int32_t code) { results_.value_class = code; }
    void set_discretion(std::int32_t code) { results_.discretion = code; }

    std::array<double, 2>& class_total(Class_Total which) { return results_.class_totals[which]; }
    const std::array<double, 2>& class_total(Class_Total which) const {
        return results_.class_totals[which];
    }

    // Working flags of the minimum pass, by quantity; not part of the text.
    std::array<bool, quantity_count>& zero_flags() { return results_.zero_flags; }

private:
    void read_type_line(const char* line);

    Qx3_Cost_Results results_;
};

// The process record of a process, process use or process flow: made with the component's
// id over the program's cost options and read from its "@ABC Data" hidden property, which is
// made when missing. The caller saves it to store changes. Null only when memory runs out.
std::unique_ptr<Qx3_Process_Data> read_process_abc_data(Qx_Property_Mixin& component);
// The same through any component's property mixin; null when it has none.
std::unique_ptr<Qx3_Process_Data> read_process_abc_data_of(Qx_Component* component);
// The same for a reader that changes nothing, such as a dialog that only shows results: a
// component without cost data keeps it so and gets a record of the defaults, bound to no
// glossary (Qx3_ABC_Data::load_existing_from).
std::unique_ptr<Qx3_Process_Data> read_existing_process_abc_data_of(Qx_Component* component);
// Copies the results of the process's record (copy_results_from) into the record of each
// listed use of it and saves every use's record; the uses keep their own distributions.
// use_ids are the process's use ids in list order; an id that does not load, or a component
// without a property mixin, is passed over.
void propagate_abc_results(Qx_Component& process, const Id_Array& use_ids);
