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

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Resource_Text.h"

namespace {

namespace text_id {
constexpr unsigned line_label = 26054;
constexpr unsigned initializing = 28010;
constexpr unsigned building_header = 28012;
constexpr unsigned defining = 28060;
constexpr unsigned displaying = 28061;
constexpr unsigned detailing = 28013;
} // namespace text_id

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
    sections_->lists.load_project_objects();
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
    ctx_->routed_flow();
    sections_->lists.remove_temporary_components();
    return messages();
}

void Qx3_Dump_Witness::prepare_model() {
    ctx_->route_flow();
    sections_->lists.read_model_settings();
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

void Qx3_Dump_Witness::write_header() {
    sections_->define.write_header();
}

const char* Qx3_Dump_Witness::indent(int count) {
    return Witness_Lines::indent(count);
}

int Qx3_Dump_Witness::write_comment(unsigned text_id, int indentation, int enabled,
                                    int blank_before) {
    return sections_->lines.write_comment(text_id, indentation, enabled, blank_before);
}
