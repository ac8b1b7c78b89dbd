// The details of the metric functions and time series at the end of the DETAIL section, and
// the notes block that ties an element back to the model component it stands for.
#include "simulation/witness/Witness_Series.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"

#include <string>

namespace {

constexpr const char* functions_heading = "!detailing functions:";
constexpr const char* graphs_heading = "!detailing graphs:";
// The most characters of collected notes written for one graph; the cut goes by length and may
// fall inside a line.
constexpr std::size_t graph_notes_limit = 255;
// Also the number of entries read from a graph's destinations, so it must not exceed the size of
// that array.
constexpr int plotted_positions = 3;

// The description an element's notes quote: a process use's process's own, a pool item's or
// any other diagram element's own; none for other components.
class Description_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    // A use whose process cannot be had leaves found null, which the caller reads as no
    // description.
    void visit(Qx3_Uob_Use& use) override {
        Qx_Ref<Qx3_UOB> process = use.uob();
        found = process ? process->find_description() : nullptr;
    }
    void visit(Qx3_Pool_Item& item) override { found = item.find_description(); }
    void visit(Qx3_Linkable& element) override { found = element.find_description(); }

    Qx_Ref<Qx_Glossary> found;
};

namespace graph_type {
// The order of these values matters: write_plot_expressions accepts the range from
// value_added_cost to breakdown, and takes output_rate to percent_scrap as the types plotted per
// entity. A type added outside these ranges, or between them, needs those tests changed too.
constexpr std::int32_t value_added_cost = 1;
constexpr std::int32_t non_value_added_cost = 2;
constexpr std::int32_t output_rate = 3;
constexpr std::int32_t process_time = 4;
constexpr std::int32_t percent_yield = 5;
constexpr std::int32_t percent_scrap = 6;
constexpr std::int32_t utilization = 7;
constexpr std::int32_t idle = 8;
constexpr std::int32_t setup = 9;
constexpr std::int32_t breakdown = 10;
} // namespace graph_type

} // namespace

// --- notes

Qx_Ref<Qx_Glossary> Witness_Series::element_description(const Sim_Widget& record) {
    // A component that does not load gives null, the same as one without a description, so callers
    // need one test only.
    Qx_Ref<Qx_Component> component = ctx_.qx3_project->load_component(record.owner_id());
    if (!component) {
        return nullptr;
    }
    Description_Finder finder;
    // The component's real type decides which visit runs, and the result is left in finder.found.
    component->accept(finder);
    // The move is needed because found is a member: a plain return would copy the reference
    // instead of handing it over.
    return std::move(finder.found);
}

// Writes nothing at all when there is no model or its notes are switched off. Once "Notes:" is
// out, "END Notes" follows in every case, even if neither a name nor a description was found.
void Witness_Series::write_element_notes(const Sim_Widget& record) {
    if (!ctx_.sim_model || ctx_.sim_model->add_notes == 0) {
        return;
    }
    write_empty_line_here();
    write_line(2, "Notes:");
    if (Qx_Ref<Qx_Component> component = ctx_.qx3_project->load_component(record.owner_id())) {
        write_note_text("Element name in Kalvex: " + component->name_text());
        out() << end_line();
    }
    Qx_Ref<Qx_Glossary> description = element_description(record);
    // An empty text is left out together with its heading.
    if (description && !description->text().empty()) {
        out() << "Description from Kalvex: " << end_line();
        write_note_text(description->text());
    }
    out() << end_line();
    write_line(2, "END Notes");
}

// --- time series

void Witness_Series::write_function_block(bool scrap) {
    // These names must match the calls that write_plot_expressions puts into the yield and scrap
    // plots.
    const char* name = scrap ? "fn_pscrp" : "fn_pyld";
    const char* counted = scrap ? "NSCRAP" : "NSHIP";
    write_line(2, name);
    write_line(2, "NAME OF FUNCTION: ", name, ";");
    write_line(2, scrap ? "TYPE: REAL;" : "TYPE: Real;");
    // One call gives two lines here: the second starts with a tab from the text itself, not with
    // the indent.
    write_line(2, "PARAMETERS: 1\n\tent,Name");
    write_line(2, scrap ? "ACTIONS, EXECUTE" : "ACTIONS, Execute");
    write_line(2, "Add");
    // Takes the share of the parts no longer in process. With 50 created, 10 in process and 30
    // shipped, the yield is 100 * 30 / (50 - 10) = 75. The test keeps the generated function from
    // dividing by zero while all created parts are still in process.
    write_line(4, "IF NCREATE(ent) - NWIP(ent) <> 0");
    write_line(6, "RETURN 100 * ", counted, "(ent)/(NCREATE(ent)-NWIP(ent))");
    write_line(4, "ELSE");
    write_line(6, "RETURN 100 * ", counted, "(ent)");
    write_line(4, "ENDIF");
    write_line(2, "END Actions");
    write_line(2, "END ", name);
    if (scrap) {
        write_empty_line_here();
    }
}

void Witness_Series::write_percent_yield_function() {
    write_function_block(false);
}

void Witness_Series::write_percent_scrap_function() {
    write_function_block(true);
}

// Writes the functions ahead of the graphs that call them, and only those functions that a graph
// plots. Both headings are held back until there is something to put under them.
void Witness_Series::write_time_series() {
    if (!ctx_.sim_model) {
        return;
    }
    bool heading = false;
    if (lookups_.plots_percent_yield()) {
        write_empty_line_here();
        write_line(0, functions_heading);
        // Lets the scrap function share this heading when both are plotted.
        heading = true;
        write_percent_yield_function();
    }
    if (lookups_.plots_percent_scrap()) {
        if (!heading) {
            write_empty_line_here();
            write_line(0, functions_heading);
        }
        write_percent_scrap_function();
    }
    bool graphs = false;
    // Graphs count from 1, and one with mode 0 is passed over without renumbering the rest: with
    // graphs 1 and 3 in use, the series are ts1 and ts3.
    for (int number = 1; number <= 3; ++number) {
        if (ctx_.sim_model->graph_at(number).mode == 0) {
            continue;
        }
        if (!graphs) {
            write_empty_line_here();
            write_line(0, graphs_heading);
            graphs = true;
        }
        const std::string name = "ts" + std::to_string(number);
        write_line(2, name);
        write_line(2, "Name of TIMESERIES:", name, ";");
        write_line(2, "Quantity:1;");
        write_line(2, "Recording interval:60.0;");
        write_plot_expressions(number);
        write_line(2, "Stats reset: Yes;");
        write_line(2, "END ", name);
        write_empty_line_here();
    }
}

void Witness_Series::write_plot_expressions(int graph_number) {
    if (!ctx_.sim_model) {
        return;
    }
    const Sim_Graph& graph = ctx_.sim_model->graph_at(graph_number);
    const std::int32_t type = graph.mode;
    // An unknown type adds no expressions; write_time_series still writes the rest of the block.
    if (type < graph_type::value_added_cost || type > graph_type::breakdown) {
        return;
    }
    const bool entity_type = type >= graph_type::output_rate && type <= graph_type::percent_scrap;
    std::string notes;
    for (int position = 1; position <= plotted_positions; ++position) {
        // Positions count from 1 and the array from 0. An empty place keeps its number free:
        // destinations 7, 0, 9 give plot expressions 1 and 3, provided both records are found.
        const std::uint32_t id = graph.destinations[position - 1];
        if (id == 0) {
            continue;
        }
        // The type decides whether the id is looked up as an entity or as a location, so location
        // stays null for the entity types.
        const Sim_Dedicated* location = entity_type ? nullptr : lookups_.find_location(id);
        const Sim_Widget* element = location;
        if (entity_type) {
            element = lookups_.find_entity_record(id);
        }
        const Sim_Variable* variable =
            type == graph_type::value_added_cost ? lookups_.find_metrics_variable(id) : nullptr;
        // Skipped before anything is written, so that no half-finished expression is left in the
        // output. Value-added cost needs both the location and its metrics variable.
        if (element == nullptr || (type == graph_type::value_added_cost && variable == nullptr)) {
            continue;
        }
        const std::string& name = element->alias();
        out() << indent(2) << "Plot expression:" << position << ',';
        switch (type) {
        case graph_type::value_added_cost:
            // The + 1 keeps the divisor above zero before the first operation: a cost of 120 after
            // 3 operations plots as 120 / 4 = 30.
            out() << variable->alias() << "/(NOPS(" << name << ")+1);";
            notes += "  variable " + variable->alias() +
                     " holds value-added cost info for machine " + name + "\n";
            break;
        case graph_type::non_value_added_cost:
            // Cannot be null here: for this type element is the location, and a null element was
            // skipped above.
            write_non_value_added_cost(*location);
            out() << ';';
            break;
        case graph_type::output_rate:
            out() << "NSHIP(" << name << ")/Time";
            break;
        case graph_type::process_time:
            out() << "AFLOW(" << name << ')';
            break;
        case graph_type::percent_yield:
            out() << "fn_pyld(" << name << ')';
            break;
        case graph_type::percent_scrap:
            out() << "fn_pscrp(" << name << ')';
            break;
        case graph_type::utilization:
            out() << "PUTIL(" << name << ",2)";
            break;
        case graph_type::idle:
            out() << "PUTIL(" << name << ",1)";
            break;
        case graph_type::setup:
            out() << "PUTIL(" << name << ",4)";
            break;
        // Only breakdown can arrive here, because the range test at the top has turned away other
        // values.
        default:
            out() << "PUTIL(" << name << ",5)";
            break;
        }
        out() << end_line();
    }
    if (type == graph_type::value_added_cost) {
        // Written once after the loop, as the notes gather one line for each machine plotted.
        write_notes(notes.substr(0, graph_notes_limit));
    }
}

void Witness_Series::write_non_value_added_cost(const Sim_Dedicated& location) {
    const std::string& name = location.alias();
    // Charges the location's cost for the time it was not busy, spread over its operations. Cost
    // 50, 60 percent busy, Time 200 and 3 operations give 50 * 0.4 * 200 / 4 = 1000. The closing
    // ';' is left to the caller.
    out() << statement_text(location.cost) << "*(((100-PUTIL(" << name << ",2))/100)*Time)/(NOPS("
          << name << ")+1)";
}
