#pragma once

#include "model/Qx_Job_Status.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Output.h"
#include "neutral_text/Qx_Dump_Text.h"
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
#include "tests/simulation/witness/Witness_Fixture.h"

#include <functional>
#include <sstream>
#include <string>

namespace witness_test {

// The output a context counts its lines with; it writes nothing of its own.
class Line_Counter : public Qx_Output {
public:
    using Qx_Output::Qx_Output;
    void write() override {}
};

// A context over the model's flow with every section built on it, each after the sections it
// calls; the text goes to `text`. A test runs a generation, then calls the section it checks
// on what the generation left, as the generator's callers see it.
struct Section_Run {
    explicit Section_Run(Witness_Model& model, std::int32_t version = 2,
                         std::int32_t entity_display = 1)
        : output(*model.project, text, status),
          ctx(*model.flow, line, output, status, 1, "", version, entity_display) {}

    // A whole generation as the generator runs it, under its hold and without its progress
    // texts: the working lists and names, the sections of the file in their order, then the
    // temporary components go again.
    void generate() {
        const Qx_Build_Hold hold(*ctx.qx3_project);
        lists.load_project_objects();
        ctx.route_flow();
        lists.read_model_settings();
        lists.build_object_lists();
        lists.build_machine_list();
        lists.place_location_dummies();
        lists.collect_other_locations_and_queues();
        lists.add_output_entities();
        lists.count_entity_types();
        lists.collect_property_attributes();
        names.make_names();
        names.make_generated_variables();
        define.write_header();
        define.write_define_section();
        display.write_display_section();
        initialise.write_initialise_section();
        detail.write_detail_section();
        ctx.routed_flow();
        lists.remove_temporary_components();
        line.send();
    }
    // What write writes, the line it leaves open included.
    std::string written_by(const std::function<void()>& write) {
        line.send();
        const std::size_t from = text.str().size();
        write();
        line.send();
        return text.str().substr(from);
    }

    std::ostringstream text;
    Qx_Job_Status status;
    Line_Counter output;
    Qx_Dump_Text::Line_Buffer line{text};
    Witness_Context ctx;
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

} // namespace witness_test
