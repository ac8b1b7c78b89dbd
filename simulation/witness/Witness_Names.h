#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstddef>
#include <string>
#include <vector>

class Sim_Widget;
class Witness_Lookups;

// Legal and unique WITNESS names for the records of the lists, and the variables the
// generated logic uses (the poisson array, metrics variables, cycle-time functions).
class Witness_Names : public Witness_Lines {
public:
    Witness_Names(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    void make_names();
    void make_generated_variables();

private:
    void collect_named_records(std::vector<Sim_Widget*>& named);
    void legalise_names(const std::vector<Sim_Widget*>& named);
    void resolve_duplicate_names(const std::vector<Sim_Widget*>& named);
    void propagate_object_names(const std::vector<Sim_Widget*>& named);
    void make_unique_name(Sim_Widget& record, char letter);
    std::size_t name_length() const;
    std::string generated_name();
    void collect_poisson_ids();
    void make_location_variables();
    void make_default_machine_functions();

    Witness_Lookups& lookups_;
};
