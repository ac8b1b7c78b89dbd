#include "simulation/witness/Qx3_Dump_Witness.h"

#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Buffers.h"
#include "simulation/witness/Witness_Chains.h"
#include "simulation/witness/Witness_Context.h"
#include "simulation/witness/Witness_Cost.h"
#include "simulation/witness/Witness_Define.h"
#include "simulation/witness/Witness_Detail.h"
#include "simulation/witness/Witness_Dispatch.h"
#include "simulation/witness/Witness_Display.h"
#include "simulation/witness/Witness_Initialise.h"
#include "simulation/witness/Witness_Lines.h"
#include "simulation/witness/Witness_Lists.h"
#include "simulation/witness/Witness_Locations.h"
#include "simulation/witness/Witness_Lookups.h"
#include "simulation/witness/Witness_Metrics.h"
#include "simulation/witness/Witness_Names.h"
#include "simulation/witness/Witness_Routing.h"
#include "simulation/witness/Witness_Rules.h"
#include "simulation/witness/Witness_Series.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <algorithm>

namespace {

namespace text_id {
constexpr unsigned line_label = 26054;
constexpr unsigned initializing = 28010;
constexpr unsigned building_header = 28012;
constexpr unsigned defining = 28060;
constexpr unsigned displaying = 28061;
constexpr unsigned detailing = 28013;
} // namespace text_id

// Graph modes and the report bit that must be on for each to stay.
constexpr std::int32_t first_cost_mode = 1;
constexpr std::int32_t last_cost_mode = 2;
constexpr std::int32_t first_capacity_mode = 3;
constexpr std::int32_t last_capacity_mode = 6;
constexpr std::int32_t first_utilization_mode = 7;
constexpr std::int32_t last_utilization_mode = 10;

bool mode_in(std::int32_t mode, std::int32_t first, std::int32_t last) {
    return mode >= first && mode <= last;
}

void keep_attributes(const Sim_Entity& entity, W_TList<Sim_Attribute>& kept) {
    for (W_TList_Iterator<Sim_Attribute> it(entity.attributes);
         const Sim_Attribute* attribute = it.next_item();) {
        append_owned(kept, std::make_unique<Sim_Attribute>(*attribute));
    }
}

template <class T> void move_all(W_TList<T>& target, W_TList<Sim_Object>& source) {
    while (source.count() > 0) {
        std::unique_ptr<Sim_Object> item(source.remove_at(0));
        if (auto* typed = widget_as<T>(item.get())) {
            (void)item.release();
            append_owned(target, std::unique_ptr<T>(typed));
        }
    }
}

} // namespace

struct Qx3_Dump_Witness::Sections {
    explicit Sections(Witness_Context& context) : ctx(context) {}
    Sections(const Sections&) = delete;
    Sections& operator=(const Sections&) = delete;

    Witness_Context& ctx;
    Witness_Lines lines{ctx};
    Witness_Lookups lookups{ctx};
    Witness_Lists lists{ctx, lookups};
    Witness_Names names{ctx, lookups};
    Witness_Define define{ctx, lookups};
    Witness_Display display{ctx, lookups};
    Witness_Initialise initialise{ctx};
    Witness_Series series{ctx, lookups};
    Witness_Metrics metrics{ctx, lookups, series};
    Witness_Rules rules{ctx, lookups};
    Witness_Routing routing{ctx, lookups, rules};
    Witness_Chains chains{ctx, lookups};
    Witness_Cost cost{ctx, lookups};
    Witness_Actions actions{ctx, lookups, cost};
    Witness_Dispatch dispatch{ctx, lookups, actions};
    Witness_Buffers buffers{ctx, actions, series};
    Witness_Locations locations{ctx,  lookups, rules,    series, chains,
                                cost, actions, dispatch, buffers};
    Witness_Detail detail{ctx,    lookups, rules,   routing, series,   metrics,
                          chains, cost,    actions, buffers, locations};
};

Qx3_Dump_Witness::Qx3_Dump_Witness(Qx3_Process_Flow& flow, std::ostream& out, Qx_Job_Status& status,
                                   std::int32_t is_main_file, std::string_view icon_folder,
                                   std::int32_t version_code, std::int32_t entity_display)
    : Qx_Dump_Text(*flow.project(), out, status),
      ctx_(std::make_unique<Witness_Context>(flow, this->out(), *this, status, is_main_file,
                                             icon_folder, version_code, entity_display)),
      sections_(std::make_unique<Sections>(*ctx_)) {}

Qx3_Dump_Witness::~Qx3_Dump_Witness() = default;

void Qx3_Dump_Witness::write() {
    (void)run();
}

void Qx3_Dump_Witness::show_step(unsigned text_id) {
    ctx_->status.set_operation(load_res_string(text_id));
    ctx_->status.set_counts(ctx_->line_count(), ctx_->output.errors());
}

// The sections come back to the same elements, objects and records many times: the hold reads
// each of them once. A component the run modifies and restores (a link a dummy was spliced
// into) is written back once, when the hold closes after the temporary components are gone.
// What the run makes (dummies, their uses, links and elaborations, shared buffers) lives in the
// cache only, under the same hold (a build hold), and is gone again before the hold closes: none
// of it is written to the record store or read from it.
W_TList<Qx_Message>& Qx3_Dump_Witness::run() {
    const Qx_Build_Hold hold(*ctx_->qx3_project);
    ctx_->status.set_counter_label(load_res_string(text_id::line_label));
    show_step(text_id::initializing);
    load_project_objects();
    prepare_model();
    if (!ctx_->aborted()) {
        show_step(text_id::building_header);
        sections_->define.write_header();
    }
    if (!ctx_->aborted()) {
        show_step(text_id::defining);
        sections_->define.write_define_section();
    }
    if (!ctx_->aborted()) {
        show_step(text_id::displaying);
        sections_->display.write_display_section();
    }
    if (!ctx_->aborted()) {
        show_step(text_id::initializing);
        sections_->initialise.write_initialise_section();
    }
    if (!ctx_->aborted()) {
        show_step(text_id::detailing);
        sections_->detail.write_detail_section();
    }
    ctx_->status.set_counts(ctx_->line_count(), ctx_->output.errors());
    // The layout stays the one of the generated model, temporary components included.
    (void)ctx_->routed_flow();
    remove_temporary_components();
    return messages();
}

// One read of the project's simulation objects gives both lists (entities and resources are
// different records), each in the read's order; its locations and queues, and the entities'
// attributes, are kept for the later sections that list the project's objects.
void Qx3_Dump_Witness::load_project_objects() {
    ctx_->project_places.clear();
    ctx_->project_attributes.clear();
    ctx_->project_objects_read = false;
    const auto all = read_project_sim_objects(*ctx_->qx3_project);
    if (!all) {
        return;
    }
    W_TList<Sim_Object> parts(true);
    W_TList<Sim_Object> labor(true);
    while (all->count() > 0) {
        std::unique_ptr<Sim_Object> record(all->remove_at(0));
        W_TList<Sim_Object>* kept = nullptr;
        if (record) {
            on_widget_kind(
                *record,
                [&](const Sim_Entity& entity) {
                    keep_attributes(entity, ctx_->project_attributes);
                    kept = &parts;
                },
                [&](Sim_Shared&) { kept = &labor; },
                [&](Sim_Dedicated&) { kept = &ctx_->project_places; },
                [&](Sim_Queue&) { kept = &ctx_->project_places; });
        }
        if (kept != nullptr) {
            append_owned(*kept, std::move(record));
        }
    }
    ctx_->project_objects_read = true;
    move_all(ctx_->entities, parts);
    ctx_->entities_changed();
    for (W_TList_Iterator<Sim_Entity> it(ctx_->entities); Sim_Entity* part = it.next_item();) {
        part->group_number = 1;
    }
    move_all(ctx_->resources, labor);
}

void Qx3_Dump_Witness::prepare_model() {
    ctx_->route_flow();
    read_model_settings();
    if (!ctx_->aborted()) {
        show_step(28004);
        sections_->lists.build_object_lists();
    }
    if (!ctx_->aborted()) {
        show_step(28011);
        sections_->lists.build_machine_list();
        sections_->lists.place_location_dummies();
    }
    sections_->lists.collect_other_locations_and_queues();
    if (ctx_->aborted()) {
        return;
    }
    sections_->lists.add_output_entities();
    sections_->lists.count_entity_types();
    sections_->lists.collect_property_attributes();
    sections_->names.make_names();
    sections_->names.make_generated_variables();
}

void Qx3_Dump_Witness::read_model_settings() {
    ctx_->report_flags = 0;
    ctx_->sim_model = read_model_sim_info(*ctx_->flow);
    if (!ctx_->sim_model) {
        return;
    }
    ctx_->report_flags = ctx_->sim_model->report_flags;
    for (int number = 1; number <= 3; ++number) {
        Sim_Graph& graph = ctx_->sim_model->graph_at(number);
        const bool off = ((ctx_->report_flags & Sim_Model::cost_report) == 0 &&
                          mode_in(graph.mode, first_cost_mode, last_cost_mode)) ||
                         ((ctx_->report_flags & Sim_Model::utilization_report) == 0 &&
                          mode_in(graph.mode, first_utilization_mode, last_utilization_mode)) ||
                         ((ctx_->report_flags & Sim_Model::capacity_report) == 0 &&
                          mode_in(graph.mode, first_capacity_mode, last_capacity_mode));
        if (off) {
            graph.mode = 0;
        }
    }
}

// Every temporary process goes with all its uses, whatever number of uses it ended with: a
// use is first taken out of its links so the flow gets back the link it was placed into.
// Deleting the process takes its elaboration, its uses and their elaborations with it. The ids
// go out of the pools, the project's tables and the flow's lists in one pass per list when the
// batch closes; nothing here reads those lists meanwhile.
void Qx3_Dump_Witness::remove_temporary_components() {
    const Qx_Removal_Batch batch(*ctx_->qx3_project);
    for (int i = 0; i < ctx_->temp_process_ids.used(); ++i) {
        Qx_Ref<Qx3_UOB> process = ctx_->qx3_project->load_uob(ctx_->temp_process_ids[i]);
        if (!process) {
            continue;
        }
        auto uses = process->uob_uses();
        for (int k = 0; uses && k < uses->count(); ++k) {
            unlink_element(*uses->item_at(k));
        }
        uses.reset();
        (void)ctx_->qx3_project->delete_component(process.get()); // best effort: the rest goes on
    }
    for (int i = 0; i < ctx_->temp_object_ids.used(); ++i) {
        Qx_Ref<Qx3_Object> object = ctx_->qx3_project->load_object(ctx_->temp_object_ids[i]);
        if (object) {
            (void)ctx_->qx3_project->delete_component(
                object.get()); // best effort: the rest goes on
        }
    }
    ctx_->temp_processes.clear();
    ctx_->temp_process_ids.clear();
    ctx_->temp_object_ids.clear();
}

void Qx3_Dump_Witness::write_header() {
    sections_->define.write_header();
}

// --- operations of the sections, for the callers that reach them one by one

const char* Qx3_Dump_Witness::indent(int count) {
    return Witness_Lines::indent(count);
}

void Qx3_Dump_Witness::write_text_lines(std::string_view text) {
    sections_->lines.write_text_lines(text);
}

void Qx3_Dump_Witness::send_pending() {
    sections_->lines.send_pending();
}

std::string Qx3_Dump_Witness::statement_text(std::string_view text) {
    return Witness_Lines::statement_text(text);
}

int Qx3_Dump_Witness::write_comment(unsigned text_id, int indentation, int enabled,
                                    int blank_before) {
    return sections_->lines.write_comment(text_id, indentation, enabled, blank_before);
}

void Qx3_Dump_Witness::write_notes(std::string_view text) {
    sections_->lines.write_notes(text);
}

Sim_Widget* Qx3_Dump_Witness::find_sim_record(std::uint32_t component_id) const {
    return sections_->lookups.find_sim_record(component_id);
}

Sim_Dedicated* Qx3_Dump_Witness::find_location(std::uint32_t object_id) const {
    return sections_->lookups.find_location(object_id);
}

Sim_Entity* Qx3_Dump_Witness::find_entity_record(std::uint32_t object_id) const {
    return sections_->lookups.find_entity_record(object_id);
}

Sim_Variable* Qx3_Dump_Witness::find_metrics_variable(std::uint32_t object_id) const {
    return sections_->lookups.find_metrics_variable(object_id);
}

Sim_Function* Qx3_Dump_Witness::find_function(std::uint32_t owner_id) const {
    return sections_->lookups.find_function(owner_id);
}

Sim_Variable* Qx3_Dump_Witness::predecessor_array() const {
    return sections_->lookups.predecessor_array();
}

std::unique_ptr<W_TList<Sim_Dedicated>> Qx3_Dump_Witness::location_uses(std::uint32_t object_id) {
    return sections_->lookups.location_uses(object_id);
}

void Qx3_Dump_Witness::order_location_chain(W_TList<Sim_Dedicated>& locations) {
    sections_->lookups.order_location_chain(locations);
}

Qx_Ref<Qx3_Linkable> Qx3_Dump_Witness::successor_of(Qx_Component& component) {
    return sections_->lookups.successor_of(component);
}

Qx_Ref<Qx3_Linkable> Qx3_Dump_Witness::referent_target(Qx3_Referent& referent) {
    return sections_->lookups.referent_target(referent);
}

std::uint32_t Qx3_Dump_Witness::predecessor_id(std::uint32_t element_id) {
    return sections_->lookups.predecessor_id(element_id);
}

std::uint32_t Qx3_Dump_Witness::successor_id(std::uint32_t element_id) {
    return sections_->lookups.successor_id(element_id);
}

bool Qx3_Dump_Witness::location_has_metrics(const Sim_Dedicated& location) const {
    return sections_->lookups.location_has_metrics(location);
}

bool Qx3_Dump_Witness::reports_metrics() const {
    return sections_->lookups.reports_metrics();
}

bool Qx3_Dump_Witness::is_pulling_junction_machine(const Sim_Widget& record) {
    return Witness_Lookups::is_pulling_junction_machine(record);
}

int Qx3_Dump_Witness::count_mask_bits(std::uint32_t mask) {
    return Witness_Lookups::count_mask_bits(mask);
}

Qx3_Linkable* Qx3_Dump_Witness::routed_element_at(int row, int column) const {
    return sections_->lookups.routed_element_at(row, column);
}

int Qx3_Dump_Witness::last_routed_row() const {
    return sections_->lookups.last_routed_row();
}

int Qx3_Dump_Witness::last_routed_column() const {
    return sections_->lookups.last_routed_column();
}

Sim_Widget* Qx3_Dump_Witness::first_machine_of_flow() const {
    return sections_->lookups.first_machine_of_flow();
}

void Qx3_Dump_Witness::write_predecessor_assignment(std::uint32_t machine_id, std::uint32_t value,
                                                    int indentation) {
    sections_->lookups.write_predecessor_assignment(machine_id, value, indentation);
}

void Qx3_Dump_Witness::write_input_rule(const Sim_Widget& record) {
    sections_->rules.write_input_rule(record);
}

void Qx3_Dump_Witness::write_output_rule(const Sim_Widget& record) {
    sections_->rules.write_output_rule(record);
}

void Qx3_Dump_Witness::write_pull_rule(std::uint32_t component_id, int buffer_default) {
    sections_->rules.write_pull_rule(component_id, buffer_default);
}

void Qx3_Dump_Witness::write_push_rule(std::uint32_t component_id) {
    sections_->rules.write_push_rule(component_id);
}

void Qx3_Dump_Witness::write_time_series() {
    sections_->series.write_time_series();
}

void Qx3_Dump_Witness::write_element_notes(const Sim_Widget& record) {
    sections_->series.write_element_notes(record);
}

void Qx3_Dump_Witness::write_cost_rate_start(const W_TList<Sim_Dedicated>& locations) {
    sections_->cost.write_cost_rate_start(locations);
}

void Qx3_Dump_Witness::write_cost_accumulation(const Sim_Dedicated& location) {
    sections_->cost.write_cost_accumulation(location);
}

void Qx3_Dump_Witness::write_cost_rate(std::string_view expression) {
    sections_->cost.write_cost_rate(expression);
}

void Qx3_Dump_Witness::write_property_value(const Qx_Virtual_Property& property, int indentation) {
    sections_->cost.write_property_value(property, indentation);
}

void Qx3_Dump_Witness::write_element_actions(Sim_Widget& object) {
    sections_->actions.write_element_actions(object);
}

void Qx3_Dump_Witness::write_shared_location_changes(const W_TList<Sim_Dedicated>& locations) {
    sections_->actions.write_shared_location_changes(locations);
}

void Qx3_Dump_Witness::collect_use_predecessors(const W_TList<Sim_Dedicated>& locations,
                                                W_TList<Witness_Poisson>& records) {
    sections_->actions.collect_use_predecessors(locations, records);
}

void Qx3_Dump_Witness::mark_shared_predecessors(W_TList<Witness_Poisson>& records) {
    Witness_Actions::mark_shared_predecessors(records);
}

int Qx3_Dump_Witness::machine_index(std::uint32_t id) const {
    return sections_->lookups.machine_index(id);
}

void Qx3_Dump_Witness::write_type_chain(const Sim_Machine& machine, int cycle) {
    sections_->chains.write_type_chain(machine, cycle);
}

void Qx3_Dump_Witness::write_shared_location_type_chain(const Sim_Variable* array,
                                                        const W_TList<Sim_Dedicated>& locations,
                                                        int cycle) {
    sections_->chains.write_shared_location_type_chain(array, locations, cycle);
}

void Qx3_Dump_Witness::write_cycle_time_function(const W_TList<Sim_Dedicated>& locations) {
    sections_->chains.write_cycle_time_function(locations);
}

std::unique_ptr<W_TList<Sim_Machine>>
Qx3_Dump_Witness::referent_machines_for_use(std::uint32_t use_id) const {
    return sections_->dispatch.referent_machines_for_use(use_id);
}

void Qx3_Dump_Witness::write_referent_predecessor_tests(const W_TList<Sim_Machine>& machines,
                                                        const Sim_Dedicated& location, int position,
                                                        bool tests_written) {
    sections_->dispatch.write_referent_predecessor_tests(machines, location, position,
                                                         tests_written);
}

void Qx3_Dump_Witness::write_use_predecessor_test(const Sim_Dedicated& location,
                                                  const Witness_Poisson& record, int position,
                                                  int count, int chain_position) {
    sections_->dispatch.write_use_predecessor_test(location, record, position, count,
                                                   chain_position);
}

int Qx3_Dump_Witness::index_of_use(const W_TList<Sim_Dedicated>& locations, std::uint32_t use_id) {
    return Witness_Dispatch::index_of_use(locations, use_id);
}

void Qx3_Dump_Witness::write_buffer_delay(const Sim_Queue& queue) {
    sections_->buffers.write_buffer_delay(queue);
}

void Qx3_Dump_Witness::write_setup_detail(const Sim_Setup_Struct& setup) {
    sections_->buffers.write_setup_detail(setup);
}

void Qx3_Dump_Witness::write_breakdown_detail(const Sim_Breakdown_Struct& breakdown) {
    sections_->buffers.write_breakdown_detail(breakdown);
}

void Qx3_Dump_Witness::write_routing_rule(Sim_Single_Mach& machine) {
    sections_->routing.write_routing_rule(machine);
}

void Qx3_Dump_Witness::write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                                   const W_TList<Witness_Poisson>& records) {
    sections_->locations.write_poisson_start_actions(group, records);
}

// --- state of the run

Qx3_Project& Qx3_Dump_Witness::qx3_project() const {
    return *ctx_->qx3_project;
}
Qx3_Process_Flow& Qx3_Dump_Witness::flow() const {
    return *ctx_->flow;
}
const Sim_Model* Qx3_Dump_Witness::sim_model() const {
    return ctx_->sim_model.get();
}
std::int32_t Qx3_Dump_Witness::version_code() const {
    return ctx_->version_code;
}
std::uint32_t Qx3_Dump_Witness::report_flags() const {
    return ctx_->report_flags;
}
const std::string& Qx3_Dump_Witness::icon_folder() const {
    return ctx_->icon_folder;
}
const W_TList<Sim_Machine>& Qx3_Dump_Witness::machines() const {
    return ctx_->machines;
}
const W_TList<Sim_Entity>& Qx3_Dump_Witness::entities() const {
    return ctx_->entities;
}
const W_TList<Sim_Queue>& Qx3_Dump_Witness::queues() const {
    return ctx_->queues;
}
const W_TList<Sim_Dedicated>& Qx3_Dump_Witness::locations() const {
    return ctx_->locations;
}
const W_TList<Sim_Queue>& Qx3_Dump_Witness::other_queues() const {
    return ctx_->other_queues;
}
const W_TList<Sim_Dedicated>& Qx3_Dump_Witness::other_locations() const {
    return ctx_->other_locations;
}
const W_TList<Sim_Shared>& Qx3_Dump_Witness::resources() const {
    return ctx_->resources;
}
const W_TList<Sim_Variable>& Qx3_Dump_Witness::variables() const {
    return ctx_->variables;
}
const W_TList<Sim_Variable>& Qx3_Dump_Witness::location_metric_vars() const {
    return ctx_->location_metric_vars;
}
const W_TList<Sim_Simple_Var>& Qx3_Dump_Witness::property_attributes() const {
    return ctx_->property_attributes;
}
const Id_Array& Qx3_Dump_Witness::poisson_ids() const {
    return ctx_->poisson_ids;
}
const Id_Array& Qx3_Dump_Witness::entity_object_ids() const {
    return ctx_->entity_object_ids;
}
std::int32_t Qx3_Dump_Witness::entity_type_count() const {
    return ctx_->entity_type_count;
}
std::int32_t Qx3_Dump_Witness::rand_var_count() const {
    return ctx_->rand_var_count;
}
std::int32_t Qx3_Dump_Witness::next_number() const {
    return ctx_->next_number;
}
std::int32_t Qx3_Dump_Witness::next_random_stream() const {
    return ctx_->next_random_stream;
}
const W_TList<Qx_Virtual_Property>& Qx3_Dump_Witness::use_properties() const {
    return ctx_->use_properties;
}
