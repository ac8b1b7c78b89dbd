#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <memory>

class Qx3_Link;
class Qx3_Uob_Use;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Machine;
class Witness_Lookups;

// The preparation of the working lists: the records of the flow's elements, the machines of
// its junctions and referents, the temporary "DM" processes placed where the simulator needs a
// machine the flow lacks and the "Shared_buffer for " queues of shared locations, then the
// parts made by production and assembly machines and the attributes made from properties.
class Witness_Lists : public Witness_Lines {
public:
    Witness_Lists(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    // The project's parts and labor, from one read of its simulation objects.
    void load_project_objects();
    // The flow's model settings; a graph whose metric group is not reported is switched off.
    void read_model_settings();
    void build_object_lists();
    void build_machine_list();
    void place_location_dummies();
    void collect_other_locations_and_queues();
    void add_output_entities();
    void count_entity_types();
    void collect_property_attributes();
    // Deletes every temporary process and object of the run, whatever happened before.
    void remove_temporary_components();

private:
    void add_use_objects(Qx3_Uob_Use& use);
    void add_entity(std::unique_ptr<Sim_Entity> entity);
    void add_referent_machines();
    void insert_assembly_dummies(Sim_Machine& machine);
    // A new "DM" process with one use in the flow; the use with one reference, or null.
    Qx_Ref<Qx3_Uob_Use> make_dummy_use();
    bool splice_dummy(Qx3_Uob_Use& dummy, Qx3_Link& link);
    void list_dummy_machine(Qx3_Uob_Use& use, std::int32_t batch_size);
    bool arrange_location_group(W_TList<Sim_Dedicated>& group);
    bool is_location_chain(const W_TList<Sim_Dedicated>& group);
    bool predecessors_need_dummies(const W_TList<Sim_Dedicated>& group);
    bool successor_needs_dummy(const Sim_Dedicated& location);
    void insert_dummy_before(const Sim_Dedicated& location);
    void insert_dummy_after(const Sim_Dedicated& location);
    void add_shared_buffer(const Sim_Dedicated& location);
    void add_output_entity(std::uint32_t destination_id, std::uint32_t object_id);
    std::uint32_t first_predecessor_id(std::uint32_t element_id);
    std::uint32_t next_machine_element_id(std::uint32_t element_id);
    static bool group_has_element(std::uint32_t element_id, const W_TList<Sim_Dedicated>& group);

    Witness_Lookups& lookups_;
};
