#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <cstdint>
#include <memory>

class Sim_Dedicated;
class Sim_Machine;
class Witness_Actions;
class Witness_Lookups;
struct Witness_Poisson;

// The predecessor dispatch of a poisson machine: which use of a shared location a part
// came from, tested in the order the flow gives.
class Witness_Dispatch : public Witness_Lines {
public:
    Witness_Dispatch(Witness_Context& context, Witness_Lookups& lookups, Witness_Actions& actions)
        : Witness_Lines(context), lookups_(lookups), actions_(actions) {}

    // Non-owning list of the junction machines made for Goto referents to the use.
    std::unique_ptr<W_TList<Sim_Machine>> referent_machines_for_use(std::uint32_t use_id) const;
    void write_referent_predecessor_tests(const W_TList<Sim_Machine>& machines,
                                          const Sim_Dedicated& location, int position,
                                          bool tests_written);
    void write_use_predecessor_test(const Sim_Dedicated& location, const Witness_Poisson& record,
                                    int position, int count, int chain_position);
    static int index_of_use(const W_TList<Sim_Dedicated>& locations, std::uint32_t use_id);

private:
    void write_shared_predecessor_condition(const Witness_Poisson& record,
                                            const Sim_Dedicated& location);
    int use_number_at_location(std::uint32_t use_id);
    int branch_position(std::uint32_t junction_id, std::uint32_t element_id);
    // The predecessor-array line that marks the use, or the FOR form over a batch.
    void write_use_assignment(const Sim_Dedicated& location, std::uint32_t value);

    Witness_Lookups& lookups_;
    Witness_Actions& actions_;
};
