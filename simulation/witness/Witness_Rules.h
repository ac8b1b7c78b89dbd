#pragma once

#include "model/W_TArray.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>

class Sim_Assembly_Mach;
class Sim_Dedicated;
class Sim_Widget;
class Witness_Lookups;

// Input and output rules of machines, locations and assembly machines; the bodies end
// without a line end, the caller closes the statement.
class Witness_Rules : public Witness_Lines {
public:
    Witness_Rules(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    void write_input_rule(const Sim_Widget& record);
    void write_output_rule(const Sim_Widget& record);
    void write_pull_rule(std::uint32_t component_id, int buffer_default);
    void write_push_rule(std::uint32_t component_id);
    void write_exit_word(const Sim_Widget* record);

private:
    void write_location_input_rule(const Sim_Dedicated& location, std::uint32_t use_id);
    void write_assembly_input_rule(const Sim_Assembly_Mach& machine, std::uint32_t component_id);
    void branch_element_ids(const Sim_Assembly_Mach& machine, Id_Array& ids);
    void write_location_output_rule(const Sim_Dedicated& location, std::uint32_t use_id);

    Witness_Lookups& lookups_;
};
