#pragma once

#include <iosfwd>
#include <string>

class Qx_Component;
class Qx_Indented_Node_List;
class Qx_Job_Status;
class Qx3_Process_Data;

// The comma-separated file of a finished cost analysis for a spreadsheet: the number of runs,
// two header lines, then one row per element of the node list that carries a process cost
// record, in row order. Numbers in fixed notation with six decimals. Nothing is owned.
class Dump_ABC_Excel_CSV {
public:
    Dump_ABC_Excel_CSV(const Qx_Indented_Node_List& nodes, std::ostream& out, unsigned run_count);

    // Writes the whole file; stops between elements once the job's abort flag is set.
    void write(Qx_Job_Status& status);

    int line_count() const { return line_count_; }

    // The heading as one field of the file: between double quotes, its own doubled, when it
    // holds a comma, a double quote or a line break; with a single quote in front when it
    // starts (blanks aside) with =, +, -, @, TAB or CR, so that a spreadsheet takes it as text
    // and not as a formula. Any other heading is written as it is.
    static std::string safe_heading(const std::string& heading);

private:
    void write_head();
    void write_row(Qx_Component& component, const Qx3_Process_Data& record);

    std::ostream& out_;
    const Qx_Indented_Node_List& nodes_;
    Qx_Job_Status* status_ = nullptr;
    int line_count_ = 0;
    unsigned run_count_;
};
