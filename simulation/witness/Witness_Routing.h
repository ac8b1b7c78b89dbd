/*
 * Declares the writer of rules for machines that stand at junctions, built on the line output of
 * Witness_Lines. The public methods that take a machine by non-const reference may change its
 * record while they write; write_match_rule and write_assembly_rules take it const and leave it as
 * found. The private checks take the machine non-const but the chain writers take it const, so ids
 * have to be brought up to date before a chain is written.
 */
#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Qx3_Linkable;
class Sim_Assembly_Mach;
class Sim_Production_Mach;
class Sim_Single_Mach;
class Sim_Widget;
class Witness_Lookups;
class Witness_Rules;
template <class T> class Qx_TList;

// Routing rules of junction machines. The checks bring the record's stored ids up to date
// with the junction in the generated model before a rule is written from them.
class Witness_Routing : public Witness_Lines {
public:
    Witness_Routing(Witness_Context& context, Witness_Lookups& lookups, Witness_Rules& rules)
        : Witness_Lines(context), lookups_(lookups), rules_(rules) {}

    void write_routing_rule(Sim_Single_Mach& machine);
    void write_match_rule(const Sim_Single_Mach& machine);
    void write_production_rules(Sim_Production_Mach& machine);
    void write_assembly_rules(const Sim_Assembly_Mach& machine);

private:
    // Takes the stored id by value and returns the one to use, so putting it back into a record is
    // the caller's step.
    std::uint32_t current_branch_id(std::uint32_t id, std::uint32_t junction_id,
                                    const Qx_TList<Qx3_Linkable>* branches);
    void check_probabilities(Sim_Single_Mach& machine);
    void write_probability_rule(Sim_Single_Mach& machine);
    void write_probability_chain(const Sim_Single_Mach& machine, const char* verb);
    void write_match_combination(std::uint32_t mask, const std::vector<std::string>& names,
                                 bool first);
    void check_entity_conditions(Sim_Single_Mach& machine);
    void write_entity_condition_rule(Sim_Single_Mach& machine);
    void write_single_destination(const Sim_Single_Mach& machine);
    void write_entity_condition_chain(const Sim_Single_Mach& machine);
    void check_sequence(Sim_Single_Mach& machine);
    void write_sequence_rule(Sim_Single_Mach& machine);
    void check_output_list(Sim_Production_Mach& machine, const Qx_TList<Qx3_Linkable>& branches);
    // Non-owning: the successors' records, the output list's order first.
    std::unique_ptr<W_TList<Sim_Widget>> production_destinations(Sim_Production_Mach& machine);

    // Borrowed, not owned: both must stay alive as long as rules are written through this object.
    Witness_Lookups& lookups_;
    Witness_Rules& rules_;
};
