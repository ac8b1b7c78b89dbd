#pragma once

#include "simulation/witness/Witness_Lines.h"

class Sim_Dedicated;
class Sim_Entity;

// The performance metrics file of the DETAIL section: what is written to it at the end of
// the run for the locations and the parts.
class Witness_Metrics : public Witness_Lines {
public:
    using Witness_Lines::Witness_Lines;

    void write_metrics_file_detail();

private:
    void write_location_metrics();
    void write_location_cost_metrics(const Sim_Dedicated& location);
    void write_location_utilization_metrics(const Sim_Dedicated& location);
    void write_part_metrics();
    bool part_metrics_wanted(const Sim_Entity& part) const;
    void write_part_metric_lines(const Sim_Entity& part);
};
