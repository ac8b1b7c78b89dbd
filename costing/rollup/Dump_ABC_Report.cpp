/*
 * Writes a finished cost analysis as plain text for reading: a short head, then a block of types,
 * estimates, results and class totals for each record. write prepares the job status and number
 * format, writes the head and passes write_element to abc_walk_records, which decides which
 * elements are visited. write_element takes its words and heading from the same helpers as the
 * spreadsheet file, so both name things alike. Project, node list and stream are held by reference
 * and must outlive the object.
 */
#include "costing/rollup/Dump_ABC_Report.h"

#include "costing/Qx3_Process_Data.h"
#include "model/Qx_Component.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Project.h"

#include <iomanip>
#include <ostream>

Dump_ABC_Report::Dump_ABC_Report(Qx_Project& project, const Qx_Indented_Node_List& nodes,
                                 std::ostream& out, unsigned run_count)
    : out_(out), project_(project), nodes_(nodes), run_count_(run_count) {}

void Dump_ABC_Report::write(Qx_Job_Status& status) {
    status_ = &status;
    status.set_operation("Building Report");
    status.set_counter_label("Line #:");
    status.set_counts(line_count_, 0);
    // This has to precede the first number; the setting remains on the stream afterwards.
    out_ << std::fixed << std::setprecision(6);
    write_head();
    abc_walk_records(nodes_, status, line_count_,
                     [this](Qx_Component& component, const Qx3_Process_Data& record) {
                         write_element(component, record);
                     });
}

// The head adds five to line_count_: three text lines and the two blank lines that follow them.
void Dump_ABC_Report::write_head() {
    const ABC_Report_Date date = clock_();
    out_ << "Kalvex Process-Based Cost Report:  " << date.month << '/' << date.day << '/'
         << date.year << '\n';
    ++line_count_;
    out_ << "Project  " << project_.name() << '\n';
    ++line_count_;
    out_ << "The result is based on " << run_count_ << " times of simulation.\n";
    ++line_count_;
    out_ << "\n\n";
    line_count_ += 2;
}

// The captions are written by the record straight into the stream, so the labels around them must
// be sent in exactly this order.
void Dump_ABC_Report::write_element(Qx_Component& component, const Qx3_Process_Data& record) {
    out_ << abc_element_heading(component) << '\n';
    out_ << "  Type  " << abc_activity_word(record.activity_level()) << ",  "
         << abc_value_word(record.value_class()) << ",  "
         << abc_discretion_word(record.discretion()) << "\n\n";
    out_ << "  Est. Time:  ";
    record.time_caption(out_);
    out_ << "\n  Est. Cost:  ";
    record.cost_caption(out_);
    out_ << "\n  Est. Value:  ";
    record.value_caption(out_);
    out_ << "\n\n";
    ++line_count_;

    write_results("Calc. Time", record, quantity_time);
    write_results("Calc. Cost", record, quantity_cost);
    write_results("Calc. Value", record, quantity_value);
    out_ << '\n';
    ++line_count_;

    // The words are indexed by the class total's number, so their order must follow that
    // enumeration.
    static constexpr const char* class_words[Qx3_Process_Data::class_total_count] = {
        "Primary",          "Secondary",     "Value-Adding",
        "Non-Value-Adding", "Discretionary", "Non-Discretionary"};
    for (int i = 0; i < Qx3_Process_Data::class_total_count; ++i) {
        const auto& total = record.class_total(static_cast<Qx3_Process_Data::Class_Total>(i));
        out_ << "  " << class_words[i] << " Cost:  Theoretical Min(" << total[0]
             << ");  Theoretical Max(" << total[1] << ")\n";
    }
    out_ << "\n\n";
    line_count_ += 2;
}

// The five results are simulated minimum, average and maximum, then theoretical minimum and
// maximum. With r[0] = 500 and r[2] = 0 the minimum is printed as 0; with 2 and 7 it stays 2. Only
// the printed number changes, not the record.
void Dump_ABC_Report::write_results(const char* label, const Qx3_Process_Data& record,
                                    int quantity) {
    const auto& r = record.calculated(static_cast<Qx3_Quantity>(quantity));
    // A process no random run reached keeps its start value as simulated minimum; the
    // report shows the maximum there instead.
    const double simulated_minimum = r[0] > r[2] ? r[2] : r[0];
    out_ << "  " << label << ":  Simulation Min(" << simulated_minimum << ");  Simulation Avg("
         << r[1] << ");  Simulation Max(" << r[2] << ");  Theoretical Min(" << r[3]
         << ");  Theoretical Max(" << r[4] << ")\n";
}
