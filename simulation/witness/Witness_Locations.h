/*
 * Writes the detail of location machines, gathering the uses of one location object into a group
 * and turning each group into one machine. The kind of the group's first record decides between a
 * multi-cycle detail and a single or batch one, and the number of uses decides whether the latter
 * needs rules that tell the uses apart. The section writers it calls are held by reference and
 * must outlive it.
 */
#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <string>

class Sim_Dedicated;
class Witness_Actions;
class Witness_Buffers;
class Witness_Chains;
class Witness_Cost;
class Witness_Dispatch;
class Witness_Lookups;
struct Witness_Poisson;
class Witness_Rules;
class Witness_Series;

// The detail of location machines: one machine per location object, single, multi-cycle or
// poisson; other_locations ends empty.
class Witness_Locations : public Witness_Lines {
public:
    Witness_Locations(Witness_Context& context, Witness_Lookups& lookups, Witness_Rules& rules,
                      Witness_Series& series, Witness_Chains& chains, Witness_Cost& cost,
                      Witness_Actions& actions, Witness_Dispatch& dispatch,
                      Witness_Buffers& buffers)
        : Witness_Lines(context), lookups_(lookups), rules_(rules), series_(series),
          chains_(chains), cost_(cost), actions_(actions), dispatch_(dispatch), buffers_(buffers) {}

    void write_location_details();
    // The records must run in the same order as the group, one for each use, as the two are walked
    // together.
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
    // Asks about the group as a whole, where location_has_resource asks about one use.
    bool group_has_resource(const W_TList<Sim_Dedicated>& group) const;
    void write_location_labor(const W_TList<Sim_Dedicated>& group);
    void write_poisson_output_rule(const W_TList<Sim_Dedicated>& group);

    Witness_Lookups& lookups_;
    Witness_Rules& rules_;
    Witness_Series& series_;
    Witness_Chains& chains_;
    Witness_Cost& cost_;
    Witness_Actions& actions_;
    Witness_Dispatch& dispatch_;
    Witness_Buffers& buffers_;
};
