/*
 * Writes a finished cost analysis as comma-separated text: a run count, two header lines and one
 * row for each record the node walk hands over. write sets up the job status and the number format
 * first, then the head, then lets abc_walk_records call write_row through a lambda. The order of
 * the fields in write_row has to match column_header, since nothing but position ties a value to
 * its title. The output stream, node list and job status belong to the caller and must outlive the
 * writing.
 */
#include "costing/rollup/Dump_ABC_Excel_CSV.h"

#include "costing/Qx3_Process_Data.h"
#include "costing/rollup/ABC_Report_Text.h"
#include "model/Qx_Component.h"
#include "model/Qx_Job_Status.h"

#include <iomanip>
#include <ostream>

namespace {

// The blank after the comma becomes part of the next field for a reader that does not trim. The
// header lines and the rows share this constant, so they stay alike.
constexpr const char* separator = ", ";

// Fields of the group header; the empty last one makes the line end with a separator.
constexpr const char* group_header[] = {"Scenarios and Processes",
                                        "Cost Type",
                                        "",
                                        "",
                                        "Estimation",
                                        "",
                                        "",
                                        "Time",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "Cost",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "Value",
                                        "",
                                        "",
                                        "",
                                        "",
                                        "Primary/Secondary",
                                        "",
                                        "",
                                        "",
                                        "Value/Non_Value Adding",
                                        "",
                                        "",
                                        "",
                                        "Discretinary/Non",
                                        "",
                                        "",
                                        "",
                                        ""};

// The first title is empty because that column holds the element heading. Then come three class
// words, three estimates, five results each for time, cost and value, and six minimum/maximum
// pairs: 1 + 3 + 3 + 15 + 12 = 34 columns.
constexpr const char* column_header[] = {"",
                                         "Rank Type",
                                         "Value Type",
                                         "Cost Type",
                                         "Estimated Time",
                                         "Estimated Cost",
                                         "Estimated Value",
                                         "Calc Sim Min Time",
                                         "Calc Sim Avg Time",
                                         "Calc Sim Max Time",
                                         "Calc Min Time",
                                         "Calc Max Time",
                                         "Calc Sim Min Cost",
                                         "Calc Sim Avg Cost",
                                         "Calc Sim Max Cost",
                                         "Calc Min Cost",
                                         "Calc Max Cost",
                                         "Calc Sim Min Value",
                                         "Calc Sim Avg Value",
                                         "Calc Sim Max Value",
                                         "Calc Min Value",
                                         "Calc Max Value",
                                         "Primary Min Cost",
                                         "Primary Max Cost",
                                         "Secondary Min Cost",
                                         "Secondary Max Cost",
                                         "Value Adding Min Cost",
                                         "Value Adding Max Cost",
                                         "Non Value Adding Min Cost",
                                         "Non Value Adding Max Cost",
                                         "Discretionary Min Cost",
                                         "Discretionary Max Cost",
                                         "Non Discretionary Min Cost",
                                         "Non Discretionary Max Cost"};

// The group header has one field more than there are columns. A row ends with a separator after
// its last value, which also makes an empty 35th field, so both lines split into the same number
// of fields.
static_assert(std::size(group_header) == 35);
static_assert(std::size(column_header) == 34);

// N is taken from the array itself, so a header can grow without a separate length to keep in
// step. Separators go between fields only; a trailing one needs an empty last field.
template <std::size_t N> void write_joined(std::ostream& out, const char* const (&fields)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        out << (i > 0 ? separator : "") << fields[i];
    }
    out << '\n';
}

} // namespace

Dump_ABC_Excel_CSV::Dump_ABC_Excel_CSV(const Qx_Indented_Node_List& nodes, std::ostream& out,
                                       unsigned run_count)
    : out_(out), nodes_(nodes), run_count_(run_count) {}

// Guarding and quoting are decided separately and can both apply. The heading =A "x", b starts
// like a formula and holds a comma and quotes, so it becomes "'=A ""x"", b".
std::string Dump_ABC_Excel_CSV::safe_heading(const std::string& heading) {
    const auto formula_start = [](char c) {
        return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r';
    };
    // Blanks before a sign do not keep every spreadsheet from taking the cell for a formula.
    const std::size_t first = heading.find_first_not_of(' ');
    // An empty or all-blank heading has no first character to look at. The npos test must come
    // first, as it keeps heading[first] from being evaluated with an index outside the string.
    const bool guard = first != std::string::npos && formula_start(heading[first]);
    const bool quote = heading.find_first_of(",\"\r\n") != std::string::npos;
    if (!guard && !quote) {
        return heading;
    }
    std::string field;
    // Room for the two outer quotes, the single quote and one doubled quote; a heading with more
    // quotes just makes the string grow.
    field.reserve(heading.size() + 4);
    if (quote) {
        field += '"';
    }
    // The single quote goes inside the double quotes and before leading blanks, so it is the first
    // character of the cell once the field is parsed.
    if (guard) {
        field += '\'';
    }
    // Doubling needs no test of quote here: a heading with a double quote in it has already set
    // that flag.
    for (const char c : heading) {
        if (c == '"') {
            field += '"';
        }
        field += c;
    }
    if (quote) {
        field += '"';
    }
    return field;
}

void Dump_ABC_Excel_CSV::write(Qx_Job_Status& status) {
    status_ = &status;
    status.set_operation("Dumping Excel CSV");
    status.set_counter_label("Line #:");
    status.set_counts(line_count_, 0);
    // Both settings stay on the stream after write returns, so a caller that goes on using it gets
    // six fixed decimals too.
    out_ << std::fixed << std::setprecision(6);
    write_head();
    abc_walk_records(nodes_, status, line_count_,
                     [this](Qx_Component& component, const Qx3_Process_Data& record) {
                         write_row(component, record);
                     });
}

// The blank line sets the run count apart from the table. The head lines are not added to
// line_count_, which is raised once for each row.
void Dump_ABC_Excel_CSV::write_head() {
    out_ << "Simulation times" << separator << run_count_ << "\n\n";
    write_joined(out_, group_header);
    write_joined(out_, column_header);
}

void Dump_ABC_Excel_CSV::write_row(Qx_Component& component, const Qx3_Process_Data& record) {
    // The heading is the first field, so an opening double quote stands at the very start of the
    // line. For a process use the comma after it has no blank.
    out_ << safe_heading(abc_element_heading(component))
         << (abc_is_process_use(component) ? "," : separator);
    out_ << abc_activity_word(record.activity_level()) << separator
         << abc_value_word(record.value_class()) << separator
         << abc_discretion_word(record.discretion()) << separator;
    record.time_caption(out_);
    out_ << separator;
    record.cost_caption(out_);
    out_ << separator;
    record.value_caption(out_);
    out_ << separator;
    // Time, cost, value is the order of the column titles. The values go out as the record holds
    // them, without the replacement of the simulated minimum that the text report makes.
    for (Qx3_Quantity q : {quantity_time, quantity_cost, quantity_value}) {
        for (double value : record.calculated(q)) {
            out_ << value << separator;
        }
    }
    // The cast relies on the class totals being numbered from 0 without gaps, in the order of the
    // titles from Primary to Non Discretionary. Each gives a minimum and a maximum.
    for (int i = 0; i < Qx3_Process_Data::class_total_count; ++i) {
        const auto& total = record.class_total(static_cast<Qx3_Process_Data::Class_Total>(i));
        out_ << total[0] << separator << total[1] << separator;
    }
    out_ << '\n';
    ++line_count_;
}
