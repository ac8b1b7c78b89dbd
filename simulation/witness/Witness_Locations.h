#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <string>

class Sim_Dedicated;
struct Witness_Poisson;

// The detail of location machines: one machine per location object, single, multi-cycle or
// poisson; other_locations ends empty.
class Witness_Locations : public Witness_Lines {
public:
    using Witness_Lines::Witness_Lines;

    void write_location_details();
    void write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                     const W_TList<Witness_Poisson>& records);

private:
    void write_location_machine(const W_TList<Sim_Dedicated>& group);
    void write_location_cycle_time(const Sim_Dedicated& location);
    std::string location_labor_rule(const Sim_Dedicated& location) const;
    static std::int32_t largest_batch_size(const W_TList<Sim_Dedicated>& group);
    void write_multi_cycle_detail(const W_TList<Sim_Dedicated>& group);
    void write_cycle_start_actions(Sim_Dedicated& use, int index);
    bool location_has_resource(const Sim_Dedicated& location) const;
    void write_cycle_labor(const Sim_Dedicated& use);
    void write_single_location_detail(const W_TList<Sim_Dedicated>& group);
    bool group_has_resource(const W_TList<Sim_Dedicated>& group) const;
    void write_location_labor(const W_TList<Sim_Dedicated>& group);
    void write_poisson_output_rule(const W_TList<Sim_Dedicated>& group);
};
