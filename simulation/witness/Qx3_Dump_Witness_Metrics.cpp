// The INITIALISE section, the DETAIL driver and the "pmfile" element whose close-file actions
// write the performance metrics of the reported locations and parts.
#include "simulation/witness/Qx3_Dump_Witness.h"

#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Variable.h"

#include <string>

namespace {

namespace text_id {
constexpr unsigned bang_line = 28861;
constexpr unsigned initialise_block = 28862;
constexpr unsigned initialising_variables = 28860;
constexpr unsigned detail_block = 28832;
constexpr unsigned detailing_parts = 28014;
constexpr unsigned detailing_machines = 28015;
constexpr unsigned metrics_file = 28831;
constexpr unsigned default_metrics_file = 28058;
} // namespace text_id

// All four bits of part_measure together, 1 + 2 + 4 + 8 = 15; a part with none of them set gets no
// block in the report.
constexpr std::uint32_t measures = 0xF;

namespace location_measure {
// These bits have the same values as those of part_measure but belong to another record: they are
// tested against a location's performance_metrics, the others against a part's.
constexpr std::uint32_t utilization = 1;
constexpr std::uint32_t idle = 2;
constexpr std::uint32_t setup = 4;
constexpr std::uint32_t breakdown = 8;
} // namespace location_measure

namespace part_measure {
constexpr std::uint32_t output_rate = 1;
constexpr std::uint32_t process_time = 2;
constexpr std::uint32_t yield = 4;
constexpr std::uint32_t scrap = 8;
} // namespace part_measure

// Records the id unless it is there already; answers whether it was. Id 0 is never recorded.
bool written_before(Id_Array& written, std::uint32_t id) {
    // Records without an id cannot be told apart by it, so each of them counts as new and gets its
    // own output.
    if (id == 0) {
        return false;
    }
    if (written.index_of(id, true) >= 0) {
        return true;
    }
    (void)written.add(id);
    return false;
}

} // namespace

void Qx3_Dump_Witness::write_initialise_section() {
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::initialise_block) << bangs << end_line();
    write_empty_line_here();
    (void)write_comment(text_id::initialising_variables, 0, 1, 1);
    out() << "INITIALISE" << end_line();
    write_line(2, "Add");
    // All slots draw from the same stream, since the number moves on only after the loop. With
    // three slots and the next stream at 5, rand_var(1) to rand_var(3) are each set to Random(5),
    // and the stream after that is 6.
    for (int slot = 1; slot <= rand_var_count_; ++slot) {
        out() << indent(4) << "rand_var(" << slot << ") = Random(" << next_random_stream_ << ')'
              << end_line();
    }
    // The start values take one stream whether or not a slot exists; the resets of the
    // actions blocks draw from the streams after it.
    ++next_random_stream_;
    write_line(4, "fct_var = 0");
    write_line(4, "ctr_var = 0");
    for (W_TList_Iterator<Sim_Variable> it(location_metric_vars_);
         Sim_Variable* v = it.next_item();) {
        write_line(4, v->alias() + " = 0");
    }
    write_line(2, "END Actions");
    out() << "END INITIALISE" << end_line();
    write_empty_line_here();
    write_empty_line_here();
}

// Writes the frame of the section and runs its steps in a fixed order, testing for a stop before
// each step but the first.
void Qx3_Dump_Witness::write_detail_section() {
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::detail_block) << bangs << end_line();
    write_empty_line_here();
    out() << "DETAIL" << end_line();
    out() << "SELECT" << end_line();
    // Has to come before the part details: they delete from entities_ the parts that no element
    // carries and no machine makes, and the part metrics are written from that same list.
    write_metrics_file_detail();
    // Refreshes only the line and error counts. The operation text is set separately for parts and
    // machines, so during the later steps the one for machines stays unless a step changes it.
    const auto show_counts = [this] { status().set_counts(line_count(), errors()); };
    if (!aborted_now()) {
        status().set_operation(load_res_string(text_id::detailing_parts));
        show_counts();
        write_part_details();
    }
    if (!aborted_now()) {
        status().set_operation(load_res_string(text_id::detailing_machines));
        show_counts();
        write_machine_details();
    }
    // Each step may be stopped on its own; the closing lines are written whatever happened.
    void (Qx3_Dump_Witness::*const later_steps[])() = {
        &Qx3_Dump_Witness::write_queue_details, &Qx3_Dump_Witness::write_location_details,
        &Qx3_Dump_Witness::write_labor_details, &Qx3_Dump_Witness::write_time_series};
    // The table gives every step the same stop test and count refresh. A new step belongs at the
    // place where its text must appear; a stop seen before one step skips that step and all after
    // it.
    for (auto step : later_steps) {
        if (aborted_now()) {
            break;
        }
        show_counts();
        (this->*step)();
    }
    out() << "END SELECT" << end_line();
    write_empty_line_here();
    out() << "END DETAIL" << end_line();
    write_empty_line_here();
}

// --- the metrics file

void Qx3_Dump_Witness::write_metrics_file_detail() {
    // Without any report the element is left out altogether, together with its heading.
    if (!reports_metrics()) {
        return;
    }
    (void)write_comment(text_id::metrics_file, 0, 1, 1);
    write_line(2, "pmfile");
    write_line(2, "Name of file:pmfile;");
    // The model's own file name is taken first; a flow without a model record and a model with an
    // empty name both fall back to the default from the resources.
    std::string file_name;
    if (sim_model_) {
        file_name = sim_model_->report_file_name;
    }
    if (file_name.empty()) {
        file_name = load_res_string(text_id::default_metrics_file);
    }
    write_line(2, "Files Actual Name:  " + statement_text(file_name) + ";");
    write_line(2, "Type:Write;");
    write_line(2, "Existing File Action:  Overwrite;");
    write_line(2, "Actions, Close File");
    write_line(2, "Add");
    // Both calls write action lines into the block opened by "Add", so they must stay between it
    // and "END Actions". Locations come first in the report, then parts.
    write_location_metrics();
    write_part_metrics();
    write_line(2, "END Actions");
    write_line(2, "END pmfile");
}

// Writes one block for each owner id, made of a title, the cost lines, the utilization lines and a
// closing blank line.
void Qx3_Dump_Witness::write_location_metrics() {
    Id_Array written(locations_.count() + 1, 10, 0);
    for (W_TList_Iterator<Sim_Dedicated> it(locations_);
         Sim_Dedicated* location = it.next_item();) {
        // The id test stands first and records the id as it answers. The first record of an owner
        // therefore decides for all: when it has no metrics, later records with the same owner are
        // passed over without being looked at.
        if (written_before(written, location->owner_id()) || !location_has_metrics(*location)) {
            continue;
        }
        out() << indent(2) << metrics_write_prefix() << '"' << metrics_title_prefix()
              << location->alias() << '"' << end_line();
        // Costs need two consents, the location's own detail_cost and the cost flag of the model's
        // report.
        if (location->detail_cost != 0 && (report_flags_ & Sim_Model::cost_report) != 0) {
            write_location_cost_metrics(*location);
        }
        if ((report_flags_ & Sim_Model::utilization_report) != 0) {
            write_location_utilization_metrics(*location);
        }
        // This puts a blank line into the metrics report when the simulation runs; the two calls
        // after it only space out the command text.
        out() << indent(2) << metrics_write_prefix() << "\"\"" << end_line();
        write_empty_line_here();
        write_empty_line_here();
    }
}

void Qx3_Dump_Witness::write_location_cost_metrics(const Sim_Dedicated& location) {
    out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << "Value Added Cost =\";";
    // The divisor is the number of operations plus one, so it is never zero, even before the first
    // operation. A sum of 120 after 3 operations gives 120 / 4 = 30. Without a sum variable the
    // line ends after its label.
    if (const Sim_Variable* sum = find_metrics_variable(location.owner_id())) {
        out() << sum->alias() << "/(NOPS(" << location.alias() << ")+1)";
    }
    out() << end_line();
    out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << "Non Value Added Cost =\";";
    write_non_value_added_cost(location);
    out() << end_line();
}

// The bit selects a line, while the state is the number handed to PUTIL for that label; the two
// are unrelated. A mask of 5 writes Percent Utilization with state 2 and Percent Setup with state
// 4.
void Qx3_Dump_Witness::write_location_utilization_metrics(const Sim_Dedicated& location) {
    struct Figure {
        std::uint32_t bit;
        const char* label;
        int state;
    };
    static constexpr Figure figures[] = {
        {location_measure::utilization, "Percent Utilization=", 2},
        {location_measure::idle, "Percent Idle=", 1},
        {location_measure::setup, "Percent Setup=", 4},
        {location_measure::breakdown, "Percent Breakdown=", 5},
    };
    for (const Figure& figure : figures) {
        if ((location.performance_metrics & figure.bit) == 0) {
            continue;
        }
        out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << figure.label
              << "\";PUTIL(" << location.alias() << ',' << figure.state << ')' << end_line();
    }
}

bool Qx3_Dump_Witness::part_metrics_wanted(const Sim_Entity& part) const {
    return (report_flags_ & Sim_Model::capacity_report) != 0 &&
           (part.performance_metrics & measures) != 0;
}

void Qx3_Dump_Witness::write_part_metrics() {
    Id_Array written(entities_.count() + 1, 10, 0);
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* part = it.next_item();) {
        // Parts are told apart by object id, and the id is recorded before the metrics are tested,
        // as it is for locations.
        if (written_before(written, part->object_id) || !part_metrics_wanted(*part)) {
            continue;
        }
        out() << indent(2) << metrics_write_prefix() << '"' << metrics_title_prefix()
              << part->alias() << '"' << end_line();
        write_part_metric_lines(*part);
        out() << indent(2) << metrics_write_prefix() << "\"\"" << end_line();
        write_empty_line_here();
        write_empty_line_here();
    }
}

// The four figures are independent of one another and come in a fixed order, whatever else the
// mask holds.
void Qx3_Dump_Witness::write_part_metric_lines(const Sim_Entity& part) {
    const std::string& name = part.alias();
    const std::uint32_t mask = part.performance_metrics;
    if ((mask & part_measure::output_rate) != 0) {
        // The rate divides by the simulated time, which is zero at the start, so the generated
        // code tests it first.
        write_line(2, "IF TIME > 0");
        out() << indent(4) << metrics_write_prefix() << '"' << indent(2)
              << "Output per Unit Time=\";NSHIP(" << name << ")/Time" << end_line();
        write_line(2, "ENDIF");
    }
    if ((mask & part_measure::process_time) != 0) {
        out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << "Process Time=\";AFLOW("
              << name << ')' << end_line();
    }
    // fct_var is scratch: recomputed before each guarded figure.
    const auto guarded = [this, &name](const char* label, const char* count) {
        // Parts created less parts still in the model are those that have left it, and this is the
        // base of both percentages. With 50 created, 10 in progress and 30 shipped, fct_var is 40
        // and the yield 100 * (30 / 40) = 75. The IF avoids a division by zero while no part has
        // left.
        write_line(2, "fct_var=NCREATE(" + name + ")-NWIP(" + name + ")");
        out() << indent(2) << "IF" << indent(2) << "fct_var > 0" << end_line();
        // The count argument brings its own opening bracket, as in "NSHIP(", so the text after the
        // name closes two: that of the function and that of the product.
        out() << indent(4) << metrics_write_prefix() << '"' << indent(2) << label << "\";100*("
              << count << name << ")/fct_var)" << end_line();
        write_line(2, "ENDIF");
    };
    if ((mask & part_measure::yield) != 0) {
        guarded("Percent Yield=", "NSHIP(");
    }
    if ((mask & part_measure::scrap) != 0) {
        guarded("Percent Scrap=", "NSCRAP(");
    }
}
