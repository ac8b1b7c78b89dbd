#pragma once

#include "model/Qx_Ref.h"
#include "simulation/witness/Witness_Lines.h"

class Qx_Glossary;
class Sim_Dedicated;
class Sim_Widget;
class Witness_Lookups;

// Time series, the metric functions, plot expressions and the notes block of an element.
class Witness_Series : public Witness_Lines {
public:
    Witness_Series(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    void write_time_series();
    void write_non_value_added_cost(const Sim_Dedicated& location);
    void write_element_notes(const Sim_Widget& record);

private:
    void write_percent_yield_function();
    void write_percent_scrap_function();
    void write_plot_expressions(int graph_number);
    // The description glossary of the component the record stands for (a process use's is its
    // process's), one reference for the caller; null when there is none. Nothing is made.
    Qx_Ref<Qx_Glossary> element_description(const Sim_Widget& record);
    void write_function_block(bool scrap);

    Witness_Lookups& lookups_;
};
