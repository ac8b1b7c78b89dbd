/*
 * Runs a cost analysis from the user's options to the finished files. perform_cost_analysis checks
 * the diagrams' structure, asks for options and opens the files under temporary names;
 * run_cost_analysis resets the process records, runs the passes through one engine, turns sums
 * into averages and has the reports written. The stages hand results on through the saved process
 * records, so their order matters: the engine must have saved before the averages are made, and
 * the averages must be saved before a report reads them. The files take their final names only
 * when the result is 0.
 */
#include "costing/rollup/Cost_Analysis_Command.h"

#include "costing/Qx3_Process_Data.h"
#include "costing/rollup/Calculate_Costs.h"
#include "costing/rollup/Dump_ABC_Excel_CSV.h"
#include "costing/rollup/Dump_ABC_Report.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "platform/common/Staged_File.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

Cost_Analysis_Host::~Cost_Analysis_Host() = default;

namespace {

// One report file: written under a new name beside its target, put in the target's place by
// commit and removed by discard (also when dropped uncommitted).
class Cost_Report_File {
public:
    // False when the target may not be written or no file can be made beside it.
    bool open(const std::string& target) {
        if (!succeeded(write_refusal(target))) {
            return false;
        }
        file_ = Staged_File::create(target);
        if (file_ == nullptr) {
            return false;
        }
        // Setting a buffer also clears the bad state that the stream has while it has none.
        stream_.rdbuf(&file_->buffer());
        return true;
    }
    bool is_open() const { return file_ != nullptr; }
    std::ostream* stream() { return is_open() ? &stream_ : nullptr; }

    // False when the file was not written completely or cannot take the target's name; the
    // target is then as it was.
    bool commit() {
        if (!is_open()) {
            return true;
        }
        // Buffered text may fail only when it is flushed, so the state is tested afterwards. A
        // failed stream skips the file's commit, and discard then drops the file.
        stream_.flush();
        const bool written = !stream_.fail() && file_->commit() == 0;
        discard();
        return written;
    }
    void discard() {
        // The buffer belongs to the file, so the stream lets go of it before the file is
        // destroyed.
        stream_.rdbuf(nullptr);
        file_.reset();
    }

private:
    std::unique_ptr<Staged_File> file_;
    std::ostream stream_{nullptr};
};

// The diagrams the structure checks look at: the flow itself when it has process uses, then
// every flow below it, depth first. The list holds them.
std::vector<Qx3_Process_Flow*> checked_flows(Qx3_Process_Flow& flow,
                                             std::unique_ptr<Qx_TList<Qx3_Process_Flow>>& held) {
    std::vector<Qx3_Process_Flow*> flows;
    const auto own_uses = flow.uob_uses();
    if (own_uses && own_uses->count() > 0) {
        flows.push_back(&flow);
    }
    // The caller must keep held alive for as long as it uses the vector, which has only plain
    // pointers to these flows.
    held = list_decomposition_flows(flow);
    for (int i = 0; held && i < held->count(); ++i) {
        flows.push_back(held->item_at(i));
    }
    return flows;
}

// Calls visit with the process record of every component row of the outline, in row order,
// and saves the record afterwards.
void for_each_record(const Qx_Indented_Node_List& outline, Qx_Project& project,
                     const std::function<void(Qx3_Process_Data&)>& visit) {
    Qx_Visible_Node_Iterator rows(outline);
    while (Qx_Indented_Node* node = rows.next_item()) {
        Qx_Component* component = node->component();
        if (component == nullptr) {
            continue;
        }
        const auto record = read_process_abc_data_of(component);
        if (!record) {
            continue;
        }
        visit(*record);
        record->save(project);
    }
}

// Sums become averages; a simulated minimum above the simulated maximum (no random run
// reached the process) is dropped.
void finish_record(Qx3_Process_Data& record, unsigned run_count) {
    for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
        auto& r = record.calculated(q);
        // A count of 0 or 1 needs no division. With 4 runs a sum of 60 becomes 15.
        if (run_count > 1) {
            r[1] /= static_cast<double>(run_count);
        }
        if (r[0] > r[2]) {
            r[0] = 0.0;
        }
    }
}

// Runs count from 1 and the two bound passes follow the random ones: with run_count 10, runs 1 to
// 10 are random, 11 is the minimum pass and 12 the maximum pass.
int pass_of_run(unsigned run, unsigned run_count) {
    if (run <= run_count) {
        return Qx3_Cost_Results::random_pass;
    }
    return run == run_count + 1 ? Qx3_Cost_Results::minimum_pass : Qx3_Cost_Results::maximum_pass;
}

} // namespace

// Compares numbers only, not how the junctions are connected: 2 fan-outs with 1 other junction are
// reported, 2 with 2 are not. The counts start anew in each diagram, so a surplus in one cannot
// make up for a shortage in another.
bool has_unpaired_junctions(Qx3_Process_Flow& flow) {
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> held;
    for (Qx3_Process_Flow* diagram : checked_flows(flow, held)) {
        const auto junctions = diagram->junctions();
        int fan_outs = 0;
        int others = 0;
        for (int i = 0; junctions && i < junctions->count(); ++i) {
            if (junctions->item_at(i)->fan() == Qx3_Junction::fan_out) {
                ++fan_outs;
            } else {
                ++others;
            }
        }
        if (fan_outs != others) {
            return true;
        }
    }
    return false;
}

bool has_goto_referents(Qx3_Process_Flow& flow) {
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> held;
    for (Qx3_Process_Flow* diagram : checked_flows(flow, held)) {
        const auto referents = diagram->referents();
        for (int i = 0; referents && i < referents->count(); ++i) {
            if (referents->item_at(i)->referent_type() == Qx3_Referent::goto_type) {
                return true;
            }
        }
    }
    return false;
}

void perform_cost_analysis(Qx3_Process_Flow& flow, Cost_Analysis_Host& host) {
    if (has_unpaired_junctions(flow) && host.ask_yes_no(cost_fan_warning_text)) {
        return;
    }
    if (has_goto_referents(flow) && !host.ask_yes_no(cost_goto_warning_text)) {
        return;
    }
    Cost_Analysis_Options options;
    if (!host.ask_options(options)) {
        return;
    }
    // Both files are opened before any costing, so a path that cannot be written ends the command
    // before the records are reset.
    Cost_Report_File report;
    Cost_Report_File csv;
    int kind = cost_output_none;
    if (!options.report_path.empty()) {
        if (!report.open(options.report_path)) {
            host.show_error(load_res_string(cost_open_failed_text));
            return;
        }
        kind = cost_output_report;
    }
    if (!options.csv_path.empty()) {
        if (!csv.open(options.csv_path)) {
            host.show_error(load_res_string(cost_open_failed_text));
            return;
        }
        kind = kind == cost_output_report ? cost_output_both : cost_output_csv;
    }
    const int result = run_cost_analysis(flow, kind, options.run_count, options.view_results,
                                         report.stream(), csv.stream(), host);
    if (result != 0) {
        return; // the files are discarded on the way out
    }
    // Both commits run before either answer is tested, so a report that fails does not keep the
    // CSV file from taking its place. A file that was never opened counts as kept.
    const bool report_kept = report.commit();
    const bool csv_kept = csv.commit();
    if (!report_kept || !csv_kept) {
        host.show_error(load_res_string(cost_open_failed_text));
        return;
    }
    if (!options.view_results) {
        host.show_info(load_res_string(cost_success_text));
    }
}

int run_cost_analysis(Qx3_Process_Flow& flow, int output_kind, unsigned run_count, bool view,
                      std::ostream* report, std::ostream* csv, Cost_Analysis_Host& host) {
    Qx_Project* project = flow.project();
    if (project == nullptr) {
        return 0;
    }
    W_TList<Qx_Message> messages(true);
    Sub_Node_List outline(flow);
    outline.fill_for_flow();
    // for_each_record walks visible rows only, so the outline has to be fully expanded for every
    // process to be reached.
    outline.expand_all(nullptr);

    // Saved before the engine exists, so that its cache starts from cleared records and no results
    // of an earlier analysis enter the new sums.
    for_each_record(outline, *project, [](Qx3_Process_Data& record) {
        record.reset_results();
        record.clear_estimates();
    });

    std::unique_ptr<Dump_ABC_Report> report_writer;
    std::unique_ptr<Dump_ABC_Excel_CSV> csv_writer;
    if ((output_kind & cost_output_report) != 0 && report != nullptr) {
        report_writer = std::make_unique<Dump_ABC_Report>(*project, outline, *report, run_count);
    }
    if ((output_kind & cost_output_csv) != 0 && csv != nullptr) {
        csv_writer = std::make_unique<Dump_ABC_Excel_CSV>(outline, *csv, run_count);
    }
    std::unique_ptr<Qx_Job_Status> job = host.open_job_status();
    if (!job || (!report_writer && !csv_writer && !view)) {
        return 0;
    }
    int result = 0;
    {
        // The block ends the engine's life before finish_record runs. An engine still holding
        // unsaved records could otherwise write its sums over the averages from its destructor.
        Calculate_Costs engine(flow, messages, false);
        for (unsigned run = 1; run <= run_count + 2 && result == 0; ++run) {
            if (!job) {
                job = host.open_job_status();
                if (!job) {
                    result = 1;
                    break;
                }
            }
            const std::string operation =
                std::string(load_res_string(cost_analysis_number_text)) + std::to_string(run);
            job->set_operation(operation.c_str());
            host.set_window_enabled(false);
            engine.run_pass(*job, pass_of_run(run, run_count));
            host.set_window_enabled(true);
            // Messages end the analysis: the job is closed before they are shown, and the result
            // of 1 stops the loop and keeps the reports from being written.
            if (messages.count() > 0) {
                job.reset();
                host.show_costing_messages(messages, flow);
                messages.clear();
                result = 1;
            }
        }
        engine.write_back();
    }
    for_each_record(outline, *project,
                    [run_count](Qx3_Process_Data& record) { finish_record(record, run_count); });
    if (result != 0 || !job) {
        return result;
    }
    // The loop does not test the abort flag itself; the passes obey it, and here a stop becomes
    // result 1, so no report is written and the caller discards the files.
    result = job->abort != 0 ? 1 : 0;
    if (result != 0) {
        return result;
    }
    if (report_writer) {
        report_writer->write(*job);
    }
    if (csv_writer) {
        csv_writer->write(*job);
    }
    if (view) {
        // The job is closed before the results are shown, so the reports, which need it, come
        // first.
        job.reset();
        host.show_results(flow);
    }
    return result;
}
