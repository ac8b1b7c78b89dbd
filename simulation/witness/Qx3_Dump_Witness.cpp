#include "simulation/witness/Qx3_Dump_Witness.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Ref.h"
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

constexpr int max_indent = 10;
// indent() answers a tail of these blanks, which no later call changes.
constexpr char indent_tails[max_indent + 1] = "          ";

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

// The install folder as the LOAD_ICONS line needs it, or empty when it cannot be used.
std::string usable_icon_folder(std::string_view folder) {
    if (folder.find_first_of("\r\n") != std::string_view::npos) {
        return {};
    }
    std::string result(folder);
    if (!result.empty() && result.back() != '/' && result.back() != '\\') {
        result.push_back('/');
    }
    return result;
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

Qx3_Dump_Witness::Qx3_Dump_Witness(Qx3_Process_Flow& flow, std::ostream& out, Qx_Job_Status& status,
                                   std::int32_t is_main_file, std::string_view icon_folder,
                                   std::int32_t version_code, std::int32_t entity_display)
    : Qx_Dump_Text(*flow.project(), out, status), qx3_project_(flow.project()), flow_(&flow),
      router_(&flow), is_main_file_(is_main_file), icon_folder_(usable_icon_folder(icon_folder)),
      version_code_(version_code), entity_display_(entity_display) {}

Qx3_Dump_Witness::~Qx3_Dump_Witness() = default;

void Qx3_Dump_Witness::write() {
    (void)run();
}

bool Qx3_Dump_Witness::aborted_now() const {
    return aborted();
}

void Qx3_Dump_Witness::show_step(unsigned text_id) {
    status().set_operation(load_res_string(text_id));
    status().set_counts(line_count(), errors());
}

// The sections come back to the same elements, objects and records many times: the hold reads
// each of them once. A component the run modifies and restores (a link a dummy was spliced
// into) is written back once, when the hold closes after the temporary components are gone.
W_TList<Qx_Message>& Qx3_Dump_Witness::run() {
    const Qx_Load_Hold hold(*qx3_project_);
    status().set_counter_label(load_res_string(text_id::line_label));
    show_step(text_id::initializing);
    load_project_objects();
    prepare_model();
    if (!aborted_now()) {
        show_step(text_id::building_header);
        write_header();
    }
    if (!aborted_now()) {
        show_step(text_id::defining);
        write_define_section();
    }
    if (!aborted_now()) {
        show_step(text_id::displaying);
        write_display_section();
    }
    if (!aborted_now()) {
        show_step(text_id::initializing);
        write_initialise_section();
    }
    if (!aborted_now()) {
        show_step(text_id::detailing);
        write_detail_section();
    }
    status().set_counts(line_count(), errors());
    // The layout stays the one of the generated model, temporary components included.
    (void)routed_flow();
    remove_temporary_components();
    return messages();
}

// One read of the project's simulation objects gives both lists (entities and resources are
// different records), each in the read's order; its locations and queues, and the entities'
// attributes, are kept for the later sections that list the project's objects.
void Qx3_Dump_Witness::load_project_objects() {
    project_places_.clear();
    project_attributes_.clear();
    project_objects_read_ = false;
    const auto all = read_project_sim_objects(*qx3_project_);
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
                    keep_attributes(entity, project_attributes_);
                    kept = &parts;
                },
                [&](Sim_Shared&) { kept = &labor; },
                [&](Sim_Dedicated&) { kept = &project_places_; },
                [&](Sim_Queue&) { kept = &project_places_; });
        }
        if (kept != nullptr) {
            append_owned(*kept, std::move(record));
        }
    }
    project_objects_read_ = true;
    move_all(entities_, parts);
    entities_changed();
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* part = it.next_item();) {
        part->group_number = 1;
    }
    move_all(resources_, labor);
}

// Only the run's own objects (shared buffers) change the project's objects during a run.
bool Qx3_Dump_Witness::kept_objects_current() const {
    return project_objects_read_ && temp_object_ids_.used() == 0;
}

void Qx3_Dump_Witness::route_flow() {
    route_pending_ = true;
}

const Qx3_PF_Router& Qx3_Dump_Witness::routed_flow() const {
    if (route_pending_) {
        route_pending_ = false;
        router_.route();
    }
    return router_;
}

void Qx3_Dump_Witness::prepare_model() {
    route_flow();
    read_model_settings();
    if (!aborted_now()) {
        show_step(28004);
        build_object_lists();
    }
    if (!aborted_now()) {
        show_step(28011);
        build_machine_list();
        place_location_dummies();
    }
    collect_other_locations_and_queues();
    if (aborted_now()) {
        return;
    }
    add_output_entities();
    count_entity_types();
    collect_property_attributes();
    make_names();
    make_generated_variables();
}

void Qx3_Dump_Witness::read_model_settings() {
    report_flags_ = 0;
    sim_model_ = read_model_sim_info(*flow_);
    if (!sim_model_) {
        return;
    }
    report_flags_ = sim_model_->report_flags;
    for (int number = 1; number <= 3; ++number) {
        Sim_Graph& graph = sim_model_->graph_at(number);
        const bool off = ((report_flags_ & Sim_Model::cost_report) == 0 &&
                          mode_in(graph.mode, first_cost_mode, last_cost_mode)) ||
                         ((report_flags_ & Sim_Model::utilization_report) == 0 &&
                          mode_in(graph.mode, first_utilization_mode, last_utilization_mode)) ||
                         ((report_flags_ & Sim_Model::capacity_report) == 0 &&
                          mode_in(graph.mode, first_capacity_mode, last_capacity_mode));
        if (off) {
            graph.mode = 0;
        }
    }
}

// Every temporary process goes with all its uses, whatever number of uses it ended with: a
// use is first taken out of its links so the flow gets back the link it was placed into.
// Deleting the process takes its elaboration, its uses and their elaborations with it.
void Qx3_Dump_Witness::remove_temporary_components() {
    for (int i = 0; i < temp_process_ids_.used(); ++i) {
        Qx_Ref<Qx3_UOB> process = qx3_project_->load_uob(temp_process_ids_[i]);
        if (!process) {
            continue;
        }
        auto uses = process->uob_uses();
        for (int k = 0; uses && k < uses->count(); ++k) {
            unlink_element(*uses->item_at(k));
        }
        uses.reset();
        (void)qx3_project_->delete_component(process.get()); // best effort: the rest goes on
    }
    for (int i = 0; i < temp_object_ids_.used(); ++i) {
        Qx_Ref<Qx3_Object> object = qx3_project_->load_object(temp_object_ids_[i]);
        if (object) {
            (void)qx3_project_->delete_component(object.get()); // best effort: the rest goes on
        }
    }
    temp_processes_.clear();
    temp_process_ids_.clear();
    temp_object_ids_.clear();
}

// --- text helpers

const char* Qx3_Dump_Witness::indent(int count) {
    return indent_tails + (max_indent - std::clamp(count, 1, max_indent));
}

void Qx3_Dump_Witness::write_line(int indentation, std::string_view text) {
    out().indent(std::clamp(indentation, 1, max_indent)) << text << end_line();
}

void Qx3_Dump_Witness::write_empty_line_here() {
    out() << end_line();
}

std::size_t Qx3_Dump_Witness::write_witness_line(std::string_view text, std::size_t position) {
    std::size_t end = position;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
        ++end;
    }
    out() << text.substr(position, end - position);
    if (end == text.size()) {
        return end;
    }
    out() << end_line();
    const char first = text[end];
    ++end;
    if (end < text.size() && (text[end] == '\r' || text[end] == '\n') && text[end] != first) {
        ++end;
    }
    return end;
}

void Qx3_Dump_Witness::write_text_lines(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        position = write_witness_line(text, position);
    }
    out().send();
}

std::string Qx3_Dump_Witness::statement_text(std::string_view text) {
    std::string result(text);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n' || c == ';'; },
        ' ');
    return result;
}

int Qx3_Dump_Witness::write_comment(unsigned text_id, int indentation, int enabled,
                                    int blank_before) {
    if (enabled == 0) {
        return 0;
    }
    if (blank_before != 0) {
        write_empty_line_here();
    }
    write_line(indentation, load_res_string(text_id));
    return 0;
}

void Qx3_Dump_Witness::write_notes(std::string_view text) {
    write_line(2, "Notes:");
    write_note_text(text);
    out() << end_line();
    write_line(2, "END Notes");
}

int Qx3_Dump_Witness::count_mask_bits(std::uint32_t mask) {
    int count = 0;
    for (std::uint32_t bits = mask & 0xFFFFu; bits != 0; bits &= bits - 1) {
        ++count;
    }
    return count;
}
