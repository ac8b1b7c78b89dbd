#pragma once

#include "simulation/witness/Witness_Lines.h"

struct Sim_Breakdown_Struct;
class Sim_Queue;
struct Sim_Setup_Struct;
class Sim_Shared;
class Witness_Actions;
class Witness_Series;

// The detail of buffers, labor, set-ups and breakdowns.
class Witness_Buffers : public Witness_Lines {
public:
    Witness_Buffers(Witness_Context& context, Witness_Actions& actions, Witness_Series& series)
        : Witness_Lines(context), actions_(actions), series_(series) {}

    // Every queue object once, then the other queues; other_queues ends empty.
    void write_queue_details();
    void write_buffer_delay(const Sim_Queue& queue);
    // Every resource object once; then the resources no process use carries are dropped.
    void write_labor_details();
    void write_setup_detail(const Sim_Setup_Struct& setup);
    void write_breakdown_detail(const Sim_Breakdown_Struct& breakdown);

private:
    void write_buffer_detail(Sim_Queue& queue);
    void write_labor_detail(const Sim_Shared& resource);

    Witness_Actions& actions_;
    Witness_Series& series_;
};
