/*
 * Declares the writer of the Actions text that WITNESS runs for an element. A caller passes a
 * machine, location or queue to write_element_actions, which sends it to the private writers by
 * kind; these take names and records from the lookups and cost lines from the cost writer.
 * Separately, collect_use_predecessors fills one record per use of a shared location and then
 * marks those with a common predecessor machine.
 */
#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>

class Sim_Assembly_Mach;
class Sim_Dedicated;
class Sim_Production_Mach;
class Sim_Single_Mach;
class Sim_Widget;
class Witness_Cost;
class Witness_Lookups;
struct Witness_Poisson;

// Actions blocks of machines, locations and queues, and the predecessor records of the
// process uses of a shared (poisson) location.
class Witness_Actions : public Witness_Lines {
public:
    Witness_Actions(Witness_Context& context, Witness_Lookups& lookups, Witness_Cost& cost)
        : Witness_Lines(context), lookups_(lookups), cost_(cost) {}

    void write_element_actions(Sim_Widget& object);
    void write_attribute_settings(std::uint32_t use_id, std::int32_t at);
    void write_shared_location_changes(const W_TList<Sim_Dedicated>& locations);
    void collect_use_predecessors(const W_TList<Sim_Dedicated>& locations,
                                  W_TList<Witness_Poisson>& records);
    // Static because it works on the records alone and writes no text.
    static void mark_shared_predecessors(W_TList<Witness_Poisson>& records);

private:
    static std::int32_t batch_count(const Sim_Widget& object);
    void write_production_output_changes(const Sim_Production_Mach& machine);
    void write_assembly_output_change(const Sim_Assembly_Mach& machine);
    void write_location_finish_actions(Sim_Dedicated& location);
    void write_rand_var_reset(const Sim_Single_Mach& machine);
    void write_type_changes(Sim_Dedicated& location, int indentation);
    void prune_output_list(Sim_Dedicated& location);
    void find_use_predecessor(const Sim_Dedicated& location, Witness_Poisson& record);

    // Both are borrowed references and must outlive this object.
    Witness_Lookups& lookups_;
    Witness_Cost& cost_;
};
