#pragma once

#include "simulation/witness/Witness_Lines.h"

#include <cstdint>

class Sim_Graph;
class Sim_Widget;
class Witness_Lookups;

// The DISPLAY section: the status key, the screen, the elements placed on the routed
// layout of the flow, the time series displays and the part styles.
class Witness_Display : public Witness_Lines {
public:
    Witness_Display(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    // Sections written by the later section writers.
    void write_display_section();

private:
    void write_status_key_and_screen();
    void write_graph_legend(const Sim_Graph& graph, int x, int y);
    // The part of the object, else its first location; null when the model has neither.
    Sim_Widget* part_or_location_of_object(std::uint32_t object_id) const;
    void write_display_elements();
    void write_timeseries_displays(int y);
    void write_element_display(const Sim_Widget& record, int row, int column, int column_pitch,
                               int row_pitch);
    void write_machine_part_positions(int x, int y, int count, int kind, int icons);
    void write_buffer_part_positions(int x, int y, int count);
    void write_part_styles();
    static int display_icon_count(const Sim_Widget& record);

    Witness_Lookups& lookups_;
};
