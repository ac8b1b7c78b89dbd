#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <memory>

class Qx_Virtual_Property;
class Sim_Default_Mach;
class Sim_Entity;
class Sim_Function;
class Sim_Machine;
class Sim_Widget;
class Witness_Actions;
class Witness_Buffers;
class Witness_Chains;
class Witness_Cost;
class Witness_Locations;
class Witness_Lookups;
class Witness_Metrics;
class Witness_Routing;
class Witness_Rules;
class Witness_Series;

// The DETAIL section: its frame and the order of its blocks, and the details of the parts
// and of the junction and process machines.
class Witness_Detail : public Witness_Lines {
public:
    Witness_Detail(Witness_Context& context, Witness_Lookups& lookups, Witness_Rules& rules,
                   Witness_Routing& routing, Witness_Series& series, Witness_Metrics& metrics,
                   Witness_Chains& chains, Witness_Cost& cost, Witness_Actions& actions,
                   Witness_Buffers& buffers, Witness_Locations& locations)
        : Witness_Lines(context), lookups_(lookups), rules_(rules), routing_(routing),
          series_(series), metrics_(metrics), chains_(chains), cost_(cost), actions_(actions),
          buffers_(buffers), locations_(locations) {}

    // The frame, then the metrics file, the parts, the machines, the queues, the locations,
    // the labor and the time series, each block only while the job is not stopped.
    void write_detail_section();

private:
    // Every part type once; then the parts no process use carries leave the list.
    void write_part_details();
    void write_machine_details();
    void write_part_detail(const Sim_Entity& part);
    bool is_output_part(std::uint32_t object_id) const;
    void write_part_create_actions(const Sim_Entity& part);
    Sim_Widget* part_destination(const Sim_Entity& part);
    // The part object's properties that are also part attributes; null when it does not load.
    std::unique_ptr<W_TList<Qx_Virtual_Property>> part_property_list(const Sim_Entity& part);
    Qx_Virtual_Property* find_use_property(std::uint32_t property_id) const;
    void write_machine_detail(Sim_Machine& machine);
    void write_batch_bounds(const Sim_Machine& machine);
    void write_machine_rules(Sim_Machine& machine);
    bool use_has_resource(const Sim_Default_Mach& machine);
    void write_machine_labor(const Sim_Default_Mach& machine);
    void write_default_cycle_time(const Sim_Function* function);
    void write_machine_cycle_function(const Sim_Default_Mach& machine,
                                      const Sim_Function* function);

    Witness_Lookups& lookups_;
    Witness_Rules& rules_;
    Witness_Routing& routing_;
    Witness_Series& series_;
    Witness_Metrics& metrics_;
    Witness_Chains& chains_;
    Witness_Cost& cost_;
    Witness_Actions& actions_;
    Witness_Buffers& buffers_;
    Witness_Locations& locations_;
};
