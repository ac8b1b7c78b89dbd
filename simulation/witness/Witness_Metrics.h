#pragma once

#include "simulation/witness/Witness_Lines.h"

class Sim_Dedicated;
class Sim_Entity;
class Witness_Lookups;
class Witness_Series;

// The performance metrics file of the DETAIL section: what is written to it at the end of
// the run for the locations and the parts.
class Witness_Metrics : public Witness_Lines {
public:
    Witness_Metrics(Witness_Context& context, Witness_Lookups& lookups, Witness_Series& series)
        : Witness_Lines(context), lookups_(lookups), series_(series) {}

    void write_metrics_file_detail();

    // The start of every line written to the report file, and of the title line of each
    // location's and part's block in it.
    static const char* metrics_write_prefix() { return "WRITE pmfile "; }
    static const char* metrics_title_prefix() { return "Performance Metrics for "; }

private:
    void write_location_metrics();
    void write_location_cost_metrics(const Sim_Dedicated& location);
    void write_location_utilization_metrics(const Sim_Dedicated& location);
    void write_part_metrics();
    bool part_metrics_wanted(const Sim_Entity& part) const;
    void write_part_metric_lines(const Sim_Entity& part);

    Witness_Lookups& lookups_;
    Witness_Series& series_;
};
