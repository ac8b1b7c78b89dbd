#pragma once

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

#include <functional>

// Every section of one generation over one context, each built after the sections it calls
// (the members' order). The generator owns one, and so do the sections' tests; no section
// sees the set, so a section reaches only the siblings its constructor names.
struct Witness_Section_Set {
    explicit Witness_Section_Set(Witness_Context& context) : ctx(context) {}
    Witness_Section_Set(const Witness_Section_Set&) = delete;
    Witness_Section_Set& operator=(const Witness_Section_Set&) = delete;

    // A whole generation, under a build hold: the working lists and names, the sections of the
    // file in their order (each only while the run goes on), then the temporary components go
    // again. step hears the text id of each step as it starts; it may be empty.
    void generate(const std::function<void(unsigned)>& step);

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

private:
    void prepare_model(const std::function<void(unsigned)>& step);
    void refuse_quantities_past_limit();
};
