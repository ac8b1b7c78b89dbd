#pragma once

#include "costing/rollup/ABC_Report_Text.h"

#include <iosfwd>

class Qx_Component;
class Qx_Indented_Node_List;
class Qx_Job_Status;
class Qx_Project;
class Qx3_Process_Data;

// The plain-text report of a finished cost analysis: a head naming the project and the number
// of random runs, then one block per element of the node list that carries a process cost
// record, in row order. The stream is switched to fixed notation with six decimals. The list
// must be filled and expanded by the caller; nothing is owned.
class Dump_ABC_Report {
public:
    Dump_ABC_Report(Qx_Project& project, const Qx_Indented_Node_List& nodes, std::ostream& out,
                    unsigned run_count);

    // The date of the head; today's local date unless a test sets a clock.
    void set_clock(ABC_Report_Clock clock) { clock_ = std::move(clock); }

    // Writes the whole file; stops between elements once the job's abort flag is set.
    void write(Qx_Job_Status& status);

    int line_count() const { return line_count_; }

private:
    void write_head();
    void write_element(Qx_Component& component, const Qx3_Process_Data& record);
    void write_results(const char* label, const Qx3_Process_Data& record, int quantity);

    std::ostream& out_;
    Qx_Project& project_;
    const Qx_Indented_Node_List& nodes_;
    Qx_Job_Status* status_ = nullptr;
    int line_count_ = 0;
    unsigned run_count_;
    ABC_Report_Clock clock_ = abc_local_date;
};
