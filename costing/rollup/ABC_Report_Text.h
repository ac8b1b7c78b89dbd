#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

class Qx_Component;
class Qx_Indented_Node_List;
class Qx_Job_Status;
class Qx3_Process_Data;

// Texts the cost report and the cost CSV file share.

// A process use: its process's name, two blanks and "[process.occurrence]" (empty when the
// process does not load); any other component: "[kind]", two blanks, its name.
std::string abc_element_heading(Qx_Component& component);
// True for a component of class Qx3_Uob_Use.
bool abc_is_process_use(const Qx_Component& component);

// "Primary", "Secondary" / "Value-Adding", "Non-Value-Adding" / "Discretionary",
// "Non-Discretionary"; "Unknown" for any other code of the group.
const char* abc_activity_word(std::int32_t code);
const char* abc_value_word(std::int32_t code);
const char* abc_discretion_word(std::int32_t code);

// The calendar date a report is stamped with.
struct ABC_Report_Date {
    int month = 1;
    int day = 1;
    int year = 1970;
};
using ABC_Report_Clock = std::function<ABC_Report_Date()>;
// Today's local date.
ABC_Report_Date abc_local_date();

// Walks the visible rows of list in row order until the job is stopped: calls write for every
// component row whose process record reads, then shows line_count in the job status.
void abc_walk_records(const Qx_Indented_Node_List& list, Qx_Job_Status& status,
                      const int& line_count,
                      const std::function<void(Qx_Component&, const Qx3_Process_Data&)>& write);
