#pragma once

#include "model/W_TList.h"

#include <iosfwd>
#include <memory>
#include <string>

class Qx_Job_Status;
class Qx_Message;
class Qx3_Process_Flow;

// What the user chose in the analysis options: the two report paths (empty: no such file),
// the number of random runs and whether the results are shown afterwards.
struct Cost_Analysis_Options {
    std::string report_path;
    std::string csv_path;
    unsigned run_count = 10;
    bool view_results = true;
};

// Everything the cost analysis asks of the window it runs for: its questions, dialogs, the
// job-status window and its messages. The program's windows give their own; tests script it.
class Cost_Analysis_Host {
public:
    virtual ~Cost_Analysis_Host();

    // A Warning box with Yes and No; true for Yes.
    virtual bool ask_yes_no(const std::string& text) = 0;
    // The options dialog over options; false for anything but OK.
    virtual bool ask_options(Cost_Analysis_Options& options) = 0;
    // A new job-status window; null when none could be made.
    virtual std::unique_ptr<Qx_Job_Status> open_job_status() = 0;
    // The parent window is disabled while a pass runs.
    virtual void set_window_enabled(bool enabled) = 0;
    // The costing messages of a stopped analysis, modally.
    virtual void show_costing_messages(W_TList<Qx_Message>& messages, Qx3_Process_Flow& flow) = 0;
    // The results dialog of the flow, modally.
    virtual void show_results(Qx3_Process_Flow& flow) = 0;
    // A message box with the information icon (caption "Info").
    virtual void show_info(const std::string& text) = 0;
    // A message box about a failure (caption "Error").
    virtual void show_error(const std::string& text) = 0;
};

// What run_cost_analysis writes.
enum Cost_Output_Kind : int {
    cost_output_none = 0,
    cost_output_report = 1,
    cost_output_csv = 2,
    cost_output_both = 3
};

// Texts of the command.
inline constexpr const char* cost_fan_warning_text =
    "To correctly perform analysis, \n               it is strongly recommended that each "
    "Fan-In junction has its matching Fan-Out junction and vice versa.\n               \nAt "
    "least one diagram that does not meet this requirement was found. \n               "
    "Failure to correct the structure of the diagram may lead to incorrect result. \n       "
    "        \nDo you want to go back and fix the diagram?";
inline constexpr const char* cost_goto_warning_text =
    "The diagram contains one or more Goto referents, which may result in a loop.           "
    "     \nThe analysis results may be inconsistent because the Analysis feature does not    "
    "             \nsupport looping (see Kalvex User's Manual for more information).\n         "
    "       \nDo you want to continue?";
inline constexpr unsigned cost_success_text = 6683;
inline constexpr unsigned cost_open_failed_text = 1009;
inline constexpr unsigned cost_analysis_number_text = 31033;

// The Perform Analysis command over flow: the structure warnings, the options, the report
// files, the analysis and its outcome. A report file is written beside its target and takes
// the target's name only when the analysis succeeded, so a failed or stopped run leaves an
// existing file as it was; a path that cannot be written stops the command before any record
// changes.
void perform_cost_analysis(Qx3_Process_Flow& flow, Cost_Analysis_Host& host);

// Resets every process record of the flow's tree, runs run_count random passes and then a
// minimum and a maximum pass, turns the sums into averages, writes the chosen reports and
// shows the results when view is set. Null streams are not written. 0 when every pass ran
// without costing messages and without a stop; 1 otherwise.
int run_cost_analysis(Qx3_Process_Flow& flow, int output_kind, unsigned run_count, bool view,
                      std::ostream* report, std::ostream* csv, Cost_Analysis_Host& host);

// True when some diagram of the flow's tree (the flow itself only when it has process uses)
// has not as many fan-out as fan-in junctions; the same tree holds a Goto referent.
bool has_unpaired_junctions(Qx3_Process_Flow& flow);
bool has_goto_referents(Qx3_Process_Flow& flow);
