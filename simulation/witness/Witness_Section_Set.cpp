#include "simulation/witness/Witness_Section_Set.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "simulation/records/Sim_Dedicated.h"

#include <string>

namespace {

namespace text_id {
constexpr unsigned initializing = 28010;
constexpr unsigned building_header = 28012;
constexpr unsigned object_lists = 28004;
constexpr unsigned machine_list = 28011;
constexpr unsigned defining = 28060;
constexpr unsigned displaying = 28061;
constexpr unsigned detailing = 28013;
} // namespace text_id

// Tells step of the step starting, when there is one to tell.
void show(const std::function<void(unsigned)>& step, unsigned text_id) {
    if (step) {
        step(text_id);
    }
}

} // namespace

// The sections come back to the same elements, objects and records many times: the hold reads
// each of them once. A component the run modifies and restores (a link a dummy was spliced
// into) is written back once, when the hold closes after the temporary components are gone.
// What the run makes (dummies, their uses, links and elaborations, shared buffers) lives in the
// cache only, under the same hold (a build hold), and is gone again before the hold closes: none
// of it is written to the record store or read from it.
void Witness_Section_Set::generate(const std::function<void(unsigned)>& step) {
    const Qx_Build_Hold hold(*ctx.qx3_project);
    show(step, text_id::initializing);
    lists.load_project_objects();
    prepare_model(step);
    if (!ctx.aborted()) {
        refuse_quantities_past_limit();
    }
    if (!ctx.aborted()) {
        show(step, text_id::building_header);
        define.write_header();
    }
    if (!ctx.aborted()) {
        show(step, text_id::defining);
        define.write_define_section();
    }
    if (!ctx.aborted()) {
        show(step, text_id::displaying);
        display.write_display_section();
    }
    if (!ctx.aborted()) {
        show(step, text_id::initializing);
        initialise.write_initialise_section();
    }
    if (!ctx.aborted()) {
        show(step, text_id::detailing);
        detail.write_detail_section();
    }
    ctx.status.set_counts(ctx.line_count(), ctx.output.errors());
    // The layout stays the one of the generated model, temporary components included.
    ctx.routed_flow();
    lists.remove_temporary_components();
}

// Before any section, so that a refused model costs no output and no time.
void Witness_Section_Set::refuse_quantities_past_limit() {
    const auto refuse_past_limit = [this](const char* kind, const Sim_Widget& record,
                                          std::int32_t quantity) {
        if (quantity > Witness_Context::max_element_quantity) {
            ctx.refuse(std::string("The ") + kind + " \"" + record.alias() +
                       "\" has a Quantity of " + std::to_string(quantity) + "; at most " +
                       std::to_string(Witness_Context::max_element_quantity) + " can be written.");
        }
    };
    for (W_TList_Iterator<Sim_Dedicated> it(ctx.locations);
         const Sim_Dedicated* l = it.next_item();) {
        refuse_past_limit("location", *l, l->quantity);
    }
    for (W_TList_Iterator<Sim_Queue> it(ctx.queues); const Sim_Queue* q = it.next_item();) {
        refuse_past_limit("buffer", *q, q->quantity);
    }
}

void Witness_Section_Set::prepare_model(const std::function<void(unsigned)>& step) {
    ctx.route_flow();
    lists.read_model_settings();
    if (!ctx.aborted()) {
        show(step, text_id::object_lists);
        lists.build_object_lists();
    }
    if (!ctx.aborted()) {
        show(step, text_id::machine_list);
        lists.build_machine_list();
        lists.place_location_dummies();
    }
    lists.collect_other_locations_and_queues();
    if (ctx.aborted()) {
        return;
    }
    lists.add_output_entities();
    lists.count_entity_types();
    lists.collect_property_attributes();
    names.make_names();
    names.make_generated_variables();
}
