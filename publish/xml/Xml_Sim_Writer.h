#pragma once

#include <cstdint>
#include <vector>

class Qx3_Junction;
class Qx3_Object;
class Qx3_Uob_Use;
class Sim_Assembly_Mach;
struct Sim_Breakdown_Struct;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Production_Mach;
class Sim_Queue;
class Sim_Shared;
class Sim_Single_Mach;
class Sim_Widget;
struct Sim_Setup_Struct;
class Xml_Analysis_Writer;
class Xml_Document;

// The simulation elements of the XML document: what a pool object stands for, the objects a
// process use works with, and the machine a junction stands for. They read the model's
// simulation texts and never write them back; every simulation text is escaped.
class Xml_Sim_Writer {
public:
    Xml_Sim_Writer(Xml_Document& doc, Xml_Analysis_Writer& analysis)
        : doc_(doc), analysis_(analysis) {}

    // The element of the object's simulation kind (6 to 11); nothing for other kinds.
    void write_object_sim_info(Qx3_Object& object);
    void write_entity_sim_info(const Sim_Entity& entity);
    void write_location_sim_info(const Sim_Dedicated& location);
    void write_resource_sim_info(const Sim_Shared& resource);
    void write_queue_sim_info(const Sim_Queue& queue);
    void write_transport_sim_info(const Sim_Object& transport);
    void write_logical_sim_info(const Sim_Object& logical);
    void write_setup(const Sim_Setup_Struct& setup);
    void write_breakdown(const Sim_Breakdown_Struct& breakdown);
    // sim_info: one child per object use of the use's elaboration.
    void write_use_sim_info(Qx3_Uob_Use& use);
    // sim_info of a use whose elaboration has no object uses.
    void write_empty_use_sim_info();
    // The machine element of the junction; nothing for null.
    void write_junction_sim_info(Qx3_Junction* junction);

private:
    void write_alias_and_icon(const Sim_Widget& record);
    void write_sim_object_use(const Sim_Object& record);
    void write_single_machine(Sim_Single_Mach& machine, Qx3_Junction& junction,
                              const std::vector<std::uint32_t>& branches);
    void write_probability_logic(Sim_Single_Mach& machine, Qx3_Junction& junction,
                                 const std::vector<std::uint32_t>& branches);
    void write_entity_condition_logic(const Sim_Single_Mach& machine,
                                      const std::vector<std::uint32_t>& branches);
    void write_sequence_logic(const Sim_Single_Mach& machine, std::vector<std::uint32_t> branches);
    void write_production_machine(const Sim_Production_Mach& machine,
                                  const std::vector<std::uint32_t>* branches);
    void write_assembly_machine(const Sim_Assembly_Mach& machine);
    // The ids of the project's entity objects, listed once per run.
    const std::vector<std::uint32_t>& entity_ids();
    bool is_entity(std::uint32_t id);

    Xml_Document& doc_;
    Xml_Analysis_Writer& analysis_;
};
