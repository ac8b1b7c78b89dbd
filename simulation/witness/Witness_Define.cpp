// The header and the DEFINE section: every element of the model declared before the later
// sections refer to it.
#include "simulation/witness/Witness_Define.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Resource_Text.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Version.h"

#include <memory>
#include <string>

namespace {

// Applied by model_name before it replaces characters, so at most this many characters of the
// flow's name reach the header.
constexpr std::size_t model_name_length = 8;
constexpr int statement_indent = 2;
constexpr int heading_indent = 0;

namespace text_id {
// Ids of string resources. Most are handed to write_comment as headings and notes; bang_line,
// define_block, pmfile, timeseries, yield_function and scrap_function are loaded as text and
// become part of the written lines themselves.
constexpr unsigned bang_line = 28861;
constexpr unsigned define_block = 28811;
constexpr unsigned parts = 28802;
constexpr unsigned machines = 28803;
constexpr unsigned dedicated = 28804;
constexpr unsigned labor = 28805;
constexpr unsigned buffers = 28806;
constexpr unsigned variables = 28807;
constexpr unsigned attributes = 28808;
constexpr unsigned files = 28809;
constexpr unsigned graphs = 28810;
constexpr unsigned pred_attribute = 28852;
constexpr unsigned xor_attribute = 28853;
constexpr unsigned loop_counter = 28854;
constexpr unsigned cost_attribute = 28855;
constexpr unsigned time_attribute = 28856;
constexpr unsigned random_holder = 28858;
constexpr unsigned function_holder = 28859;
constexpr unsigned location_metrics = 28863;
constexpr unsigned poisson_array = 28869;
constexpr unsigned cycle_function = 28870;
constexpr unsigned part_attributes = 28878;
constexpr unsigned string_illegal = 28881;
constexpr unsigned property_attributes = 28882;
constexpr unsigned pmfile = 28017;
constexpr unsigned timeseries = 28018;
constexpr unsigned yield_function = 28102;
constexpr unsigned scrap_function = 28111;
} // namespace text_id

std::string model_name(const std::string& text) {
    std::string name = text.substr(0, model_name_length);
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (!((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9'))) {
            c = '_';
        }
    }
    return name;
}

// Kinds other than 1 and 2, 0 included, fall to "Single", so a location always has a type word for
// its Machine line.
const char* location_type_word(const Sim_Dedicated& location) {
    switch (location.machine_kind) {
    case 1:
        return "General";
    case 2:
        return "Batch";
    default:
        return "Single";
    }
}

// Whether a record of the list is the first one of its owner; owner id 0 always is.
bool first_of_owner(Qx_Id_Set& seen, std::uint32_t owner_id) {
    // The test for 0 comes first, so id 0 never reaches the set and records without an owner are
    // all written. Callers insert nothing themselves: they rely on met_before to remember the id
    // it is asked about, so ask once per record. Owners 5, 5, 0, 0 give true, false, true, true.
    return owner_id == 0 || !seen.met_before(owner_id);
}

} // namespace

void Witness_Define::write_header() {
    // The model line belongs to the main file alone; the icon library lines below are written for
    // every file.
    if (ctx_.is_main_file != 0) {
        out() << "!WITNESS MODEL:" << model_name(ctx_.flow->name_text()) << end_line();
        write_empty_line_here();
    }
    out() << "! load the icon library which corresponds to the icons available in Kalvex "
          << end_line();
    // Nothing is put between the folder and "kalvex", so icon_folder has to bring its own trailing
    // separator.
    out() << "LOAD_ICONS " << ctx_.icon_folder << "kalvex, replace" << end_line();
    write_empty_line_here();
}

// The frame is written even when the model has no elements. Each helper writes its own heading,
// and those for optional elements leave it out when they have nothing to declare, so a new block
// needs only its call between DEFINE and END DEFINE.
void Witness_Define::write_define_section() {
    const std::string bangs = load_res_string(text_id::bang_line);
    out() << bangs << load_res_string(text_id::define_block) << bangs << end_line();
    write_empty_line_here();
    out() << "DEFINE" << end_line();
    define_parts();
    define_machines();
    define_dedicated_machines();
    define_labor();
    define_buffers();
    define_variables();
    define_attributes();
    define_files();
    define_graphs();
    out() << "END DEFINE" << end_line();
    write_empty_line_here();
}

// Several entity records can share one owner; the first of them in list order supplies the alias
// and the rest are skipped.
void Witness_Define::define_parts() {
    Qx_Id_Set seen;
    int first = 1;
    for (W_TList_Iterator<Sim_Entity> it(ctx_.entities); Sim_Entity* part = it.next_item();) {
        if (!first_of_owner(seen, part->owner_id())) {
            continue;
        }
        // The call stands after the skip and inside the loop, so a model without parts gets no
        // heading. The returned value goes into the next call, which is how write_comment knows
        // that the heading has been dealt with; the other element blocks use the same pattern.
        first = write_comment(text_id::parts, heading_indent, first, 1);
        write_line(statement_indent, "Part:", part->alias(), ",Variable attributes;");
    }
}

// Unlike parts, labor and buffers, machines are not filtered by owner: each record in the list
// gets its own declaration.
void Witness_Define::define_machines() {
    int first = 1;
    for (W_TList_Iterator<Sim_Machine> it(ctx_.machines); Sim_Machine* machine = it.next_item();) {
        first = write_comment(text_id::machines, heading_indent, first, 1);
        out() << indent(statement_indent) << "Machine:" << machine->alias() << ','
              << machine->quantity << ',' << machine->type_word() << ",0,0;" << end_line();
    }
}

// Declares locations from two lists under one heading. Only the first list is reduced to one
// record per owner; the records of other_locations are all written, without a look at the set.
void Witness_Define::define_dedicated_machines() {
    Qx_Id_Set seen;
    int first = 1;
    // The heading state is captured by reference so that it carries over from the first loop to
    // the second; a copy would start the heading again.
    const auto write_location = [this, &first](const Sim_Dedicated& location) {
        first = write_comment(text_id::dedicated, heading_indent, first, 1);
        out() << indent(statement_indent) << "Machine:" << location.alias() << ','
              << location.quantity << ',' << location_type_word(location) << ",0,0;" << end_line();
    };
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.locations); Sim_Dedicated* l = it.next_item();) {
        if (first_of_owner(seen, l->owner_id())) {
            write_location(*l);
        }
    }
    for (W_TList_Iterator<Sim_Dedicated> it(ctx_.other_locations);
         Sim_Dedicated* l = it.next_item();) {
        write_location(*l);
    }
}

// Alias and quantity both come from the first record of an owner, so a different quantity on a
// later record of the same resource has no effect here.
void Witness_Define::define_labor() {
    Qx_Id_Set seen;
    int first = 1;
    for (W_TList_Iterator<Sim_Shared> it(ctx_.resources); Sim_Shared* labor = it.next_item();) {
        if (!first_of_owner(seen, labor->owner_id())) {
            continue;
        }
        first = write_comment(text_id::labor, heading_indent, first, 1);
        out() << indent(statement_indent) << "Labor:" << labor->alias() << ',' << labor->quantity
              << ';' << end_line();
    }
}

// Works like define_dedicated_machines: one record per owner from queues, then everything in
// other_queues, with a shared heading.
void Witness_Define::define_buffers() {
    Qx_Id_Set seen;
    int first = 1;
    const auto write_buffer = [this, &first](const Sim_Queue& queue) {
        first = write_comment(text_id::buffers, heading_indent, first, 1);
        // The cast settles how the capacity is printed: as an unsigned whole number.
        out() << indent(statement_indent) << "Buffer:" << queue.alias() << ',' << queue.quantity
              << ',' << static_cast<std::uint32_t>(queue.capacity) << ';' << end_line();
    };
    for (W_TList_Iterator<Sim_Queue> it(ctx_.queues); Sim_Queue* q = it.next_item();) {
        if (first_of_owner(seen, q->owner_id())) {
            write_buffer(*q);
        }
    }
    for (W_TList_Iterator<Sim_Queue> it(ctx_.other_queues); Sim_Queue* q = it.next_item();) {
        write_buffer(*q);
    }
}

void Witness_Define::define_variables() {
    // The heading needs no condition, because fct_var and ctr_var at the end are declared for
    // every model and the block is never empty.
    write_comment(text_id::variables, heading_indent, 1, 1);
    for (W_TList_Iterator<Sim_Variable> it(ctx_.variables); Sim_Variable* v = it.next_item();) {
        // Only arrays and functions are declared from this list; a variable of another kind is
        // passed over without a line. An array is declared as an Attribute with its size, not as a
        // Variable.
        if (const auto* array = widget_as<Sim_Array>(v)) {
            write_comment(text_id::poisson_array, statement_indent, 1, 1);
            out() << indent(statement_indent) << "Attribute:" << array->alias() << ','
                  << array->size << ',' << array->type_word() << ",1;" << end_line();
        } else if (const auto* function = widget_as<Sim_Function>(v)) {
            write_comment(text_id::cycle_function, statement_indent, 1, 1);
            // A function with alias F1, type word Real and no parameters gives
            // "Function:F1:Real,0,;".
            out() << indent(statement_indent) << "Function:" << function->alias() << ':'
                  << function->type_word() << ',' << function->parameter_count << ",;"
                  << end_line();
        }
    }
    for (W_TList_Iterator<Sim_Variable> it(ctx_.location_metric_vars);
         Sim_Variable* v = it.next_item();) {
        // The constant 1 is passed on each round and the result dropped, so the note is requested
        // anew for each variable rather than once for the list.
        write_comment(text_id::location_metrics, statement_indent, 1, 1);
        out() << indent(statement_indent) << "Variable:" << v->alias() << ",1,1," << v->type_word()
              << ';' << end_line();
    }
    // One array serves all random values: a count of 4 gives "Variable:rand_var,1,4,Real;". The
    // size is fixed by this line, so rand_var_count must have its final value before the DEFINE
    // section is written. With a count of 0 the variable is left out.
    if (ctx_.rand_var_count > 0) {
        write_comment(text_id::random_holder, statement_indent, 1, 1);
        out() << indent(statement_indent) << "Variable:rand_var,1," << ctx_.rand_var_count
              << ",Real;" << end_line();
    }
    write_comment(text_id::function_holder, statement_indent, 1, 1);
    write_line(statement_indent, "Variable:fct_var,1,1,Real;");
    write_comment(text_id::loop_counter, statement_indent, 1, 1);
    write_line(statement_indent, "Variable:ctr_var,1,1,Integer;");
}

// The names xref, cmx, cmt and v_pred_n are repeated as literals in
// Witness_Detail::write_part_create_actions, which sets them for each new part; rename them in
// both places.
void Witness_Define::define_attributes() {
    write_comment(text_id::attributes, heading_indent, 1, 1);
    write_comment(text_id::xor_attribute, statement_indent, 1, 1);
    write_line(statement_indent, "Attribute:xref,1,Real,1;");
    write_comment(text_id::cost_attribute, statement_indent, 1, 1);
    write_line(statement_indent, "Attribute:cmx,1,Real,1;");
    write_comment(text_id::time_attribute, statement_indent, 1, 1);
    write_line(statement_indent, "Attribute:cmt,1,Real,1;");
    write_comment(text_id::pred_attribute, statement_indent, 1, 1);
    write_line(statement_indent, "Attribute:v_pred_n,1,Name,1;");
    write_comment(text_id::property_attributes, statement_indent, 1, 1);
    for (W_TList_Iterator<Sim_Simple_Var> it(ctx_.property_attributes);
         Sim_Simple_Var* a = it.next_item();) {
        write_line(statement_indent, "Attribute:", a->alias(), ",1,", a->type_word(), ",1;");
    }
    define_part_attributes();
}

void Witness_Define::define_part_attributes() {
    write_comment(text_id::part_attributes, statement_indent, 1, 1);
    W_TList<Sim_Attribute> attributes(true);
    // Current kept objects already hold the project's attributes. Otherwise the entities are read
    // from the project again and their attributes gathered; if that read yields nothing, the list
    // stays empty and only the note above is written.
    if (ctx_.kept_objects_current()) {
        take_all(attributes, ctx_.project_attributes);
    } else if (auto parts = read_project_sim_entities(*ctx_.qx3_project, &ctx_.object_records)) {
        for (W_TList_Iterator<Sim_Object> it(*parts); Sim_Object* part = it.next_item();) {
            if (auto* entity = widget_as<Sim_Entity>(part)) {
                take_all(attributes, entity->attributes);
            }
        }
    }
    // Sorting by alias brings equal names next to each other. The loop below depends on it, since
    // it compares each attribute only with the last one written.
    attributes.sort([](int& result, const Sim_Attribute* a, const Sim_Attribute* b) {
        const int c = ascii::compare(a->alias(), b->alias());
        result = c < 0 ? -1 : (c > 0 ? 1 : 0);
    });
    const Sim_Attribute* kept = nullptr;
    bool string_noted = false;
    for (W_TList_Iterator<Sim_Attribute> it(attributes); Sim_Attribute* a = it.next_item();) {
        // Many parts can carry an attribute of the same name, but it is declared once: Len, Len,
        // Width gives two lines. If the types differ, the record that comes first after sorting
        // decides.
        if (kept != nullptr && ascii::equal(kept->alias(), a->alias())) {
            continue;
        }
        kept = a;
        // The note stands before the first string attribute only, and only for this version. The
        // attribute is still declared below it.
        if (ctx_.version_code == witness_version::witness_6 &&
            a->value_type == Sim_Variable::string_value && !string_noted) {
            string_noted = true;
            write_comment(text_id::string_illegal, statement_indent, 1, 1);
        }
        write_line(statement_indent, "Attribute:", a->alias(), ",1,", a->type_word(), ",1;");
    }
}

void Witness_Define::define_files() {
    // Leaves before the heading, so a model that reports no metrics has no trace of this block.
    // The yield and scrap lines depend on pmfile being written too.
    if (!lookups_.reports_metrics()) {
        return;
    }
    write_comment(text_id::files, heading_indent, 1, 1);
    write_line(statement_indent, load_res_string(text_id::pmfile));
    if (lookups_.plots_percent_yield()) {
        write_line(statement_indent, load_res_string(text_id::yield_function));
    }
    if (lookups_.plots_percent_scrap()) {
        write_line(statement_indent, load_res_string(text_id::scrap_function));
    }
}

void Witness_Define::define_graphs() {
    if (!ctx_.sim_model) {
        return;
    }
    int first = 1;
    // The number is that of the graph, not a running count: with graphs 1 and 3 in use and graph 2
    // at mode 0, the lines name ts1 and ts3.
    for (int number = 1; number <= 3; ++number) {
        if (ctx_.sim_model->graph_at(number).mode == 0) {
            continue;
        }
        first = write_comment(text_id::graphs, heading_indent, first, 1);
        out() << indent(statement_indent) << load_res_string(text_id::timeseries) << ":ts" << number
              << ",1;" << end_line();
    }
}
