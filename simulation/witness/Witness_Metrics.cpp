// The "pmfile" element whose close-file actions write the performance metrics of the reported
// locations and parts.
#include "simulation/witness/Witness_Metrics.h"

#include "model/Qx_Job_Status.h"
#include "model/Qx_Resource_Text.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Series.h"

#include <string>

namespace {

namespace text_id {
constexpr unsigned metrics_file = 28831;
constexpr unsigned default_metrics_file = 28058;
} // namespace text_id

// The sum of the four part_measure bits, 1 + 2 + 4 + 8. A further part measure needs its bit added
// here too, or part_metrics_wanted passes over a part that asks for that one alone.
constexpr std::uint32_t measures = 0xF;

namespace location_measure {
// Bits of a location's performance_metrics. The part_measure values are the same numbers with
// other meanings, so a mask must be tested against the set that belongs to its record.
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
    // Id 0 identifies no object, so records that carry it are not taken for duplicates of each
    // other and each goes on to the caller's next check.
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

// Nothing is written unless metrics are reported. The location and part writers supply the
// statements of the close-file action, so both calls must stay between "Add" and "END Actions".
void Witness_Metrics::write_metrics_file_detail() {
    if (!lookups_.reports_metrics()) {
        return;
    }
    write_comment(text_id::metrics_file, 0, 1, 1);
    write_line(2, "pmfile");
    write_line(2, "Name of file:pmfile;");
    std::string file_name;
    if (ctx_.sim_model) {
        file_name = ctx_.sim_model->report_file_name;
    }
    // Covers both a context with no model and a model whose report name is empty.
    if (file_name.empty()) {
        file_name = load_res_string(text_id::default_metrics_file);
    }
    write_line(2, "Files Actual Name:  ", statement_text(file_name), ";");
    write_line(2, "Type:Write;");
    write_line(2, "Existing File Action:  Overwrite;");
    write_line(2, "Actions, Close File");
    write_line(2, "Add");
    write_location_metrics();
    write_part_metrics();
    write_line(2, "END Actions");
    write_line(2, "END pmfile");
}

void Witness_Metrics::write_location_metrics() {
    Id_Array written(ctx_.locations.count() + 1, 10, 0);
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations);
         Sim_Dedicated* location = it.next_item();) {
        // The id is recorded before the metrics are checked, so the first location of an owner
        // decides for the later ones: if it has no metrics, they are skipped as well.
        if (written_before(written, location->owner_id()) ||
            !lookups_.location_has_metrics(*location)) {
            continue;
        }
        out() << indent(2) << metrics_write_prefix() << '"' << metrics_title_prefix()
              << location->alias() << '"' << end_line();
        if (location->detail_cost != 0 && (ctx_.report_flags & Sim_Model::cost_report) != 0) {
            write_location_cost_metrics(*location);
        }
        if ((ctx_.report_flags & Sim_Model::utilization_report) != 0) {
            write_location_utilization_metrics(*location);
        }
        out() << indent(2) << metrics_write_prefix() << "\"\"" << end_line();
        write_empty_line_here();
        write_empty_line_here();
    }
}

// The value added figure divides the owner's metrics variable by NOPS plus one, which keeps the
// divisor above zero before the first operation. A sum of 50 with NOPS at 4 gives 50/5 = 10. When
// no variable is found, the label stands without an expression.
void Witness_Metrics::write_location_cost_metrics(const Sim_Dedicated& location) {
    out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << "Value Added Cost =\";";
    if (const Sim_Variable* sum = lookups_.find_metrics_variable(location.owner_id())) {
        out() << sum->alias() << "/(NOPS(" << location.alias() << ")+1)";
    }
    out() << end_line();
    out() << indent(2) << metrics_write_prefix() << '"' << indent(2) << "Non Value Added Cost =\";";
    series_.write_non_value_added_cost(location);
    out() << end_line();
}

void Witness_Metrics::write_location_utilization_metrics(const Sim_Dedicated& location) {
    struct Figure {
        std::uint32_t bit;
        const char* label;
        int state;
    };
    // Figures are written in table order. The state is PUTIL's second argument and is not the mask
    // bit: idle has bit 2 but state 1. A mask of 5 writes utilization with state 2 and setup with
    // state 4.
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

// Both conditions must hold: the capacity report is on and at least one of the four low bits is
// set. A mask of 0x10 alone gives false, so such a part gets no title line either.
bool Witness_Metrics::part_metrics_wanted(const Sim_Entity& part) const {
    return (ctx_.report_flags & Sim_Model::capacity_report) != 0 &&
           (part.performance_metrics & measures) != 0;
}

void Witness_Metrics::write_part_metrics() {
    Id_Array written(ctx_.entities.count() + 1, 10, 0);
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        // As with locations, the id is recorded first, so the first record with a given object id
        // decides whether that part is reported.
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

void Witness_Metrics::write_part_metric_lines(const Sim_Entity& part) {
    const std::string& name = part.alias();
    const std::uint32_t mask = part.performance_metrics;
    if ((mask & part_measure::output_rate) != 0) {
        // The rate divides by Time, which is zero at the start of a run, so the generated
        // statement tests it first. With 5 shipped at time 20 it gives 0.25.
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
        // Parts created less those still in progress are the ones that have left. The figure is a
        // percentage of these, and the IF avoids dividing by zero while none has left. With 50
        // created, 10 in progress and 30 shipped, fct_var is 40 and the yield 75.
        write_line(2, "fct_var=NCREATE(", name, ")-NWIP(", name, ")");
        out() << indent(2) << "IF" << indent(2) << "fct_var > 0" << end_line();
        out() << indent(4) << metrics_write_prefix() << '"' << indent(2) << label << "\";100*("
              << count << name << ")/fct_var)" << end_line();
        write_line(2, "ENDIF");
    };
    if ((mask & part_measure::yield) != 0) {
        // The count is passed with its opening parenthesis, which guarded closes after the part
        // name: 100*(NSHIP(name)/fct_var).
        guarded("Percent Yield=", "NSHIP(");
    }
    if ((mask & part_measure::scrap) != 0) {
        guarded("Percent Scrap=", "NSCRAP(");
    }
}
