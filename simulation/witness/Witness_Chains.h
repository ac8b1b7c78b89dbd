#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>

class Sim_Dedicated;
class Sim_Entity;
class Sim_Machine;
class Sim_Variable;
class Witness_Lookups;

// Cycle-time and labour-rule chains by entity type; cycle 1 gives the cycle-time form, 0
// the labour form.
class Witness_Chains : public Witness_Lines {
public:
    Witness_Chains(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    void write_type_chain(const Sim_Machine& machine, int cycle);
    void write_shared_location_type_chain(const Sim_Variable* array,
                                          const W_TList<Sim_Dedicated>& locations, int cycle);
    void write_location_type_branches(const Sim_Dedicated& location, int index, int count,
                                      const Sim_Variable* array, int cycle);
    Sim_Entity* entity_record_at_location(const Sim_Dedicated& location,
                                          std::uint32_t type_id) const;
    // The detail block of a location object's cycle-time function.
    void write_cycle_time_function(const W_TList<Sim_Dedicated>& locations);

private:
    void write_branch_value(const Sim_Entity* record, int cycle);

    Witness_Lookups& lookups_;
};
