/*
 * Bundles the writers of one generation into a single object, so that they share one context and
 * can work together. Each section is constructed with that context and a reference to the whole
 * bundle, which is its way to its siblings. The members are constructed in the order of their
 * declaration and destroyed in reverse.
 */
#pragma once

#include "simulation/witness/Witness_Actions.h"
#include "simulation/witness/Witness_Buffers.h"
#include "simulation/witness/Witness_Chains.h"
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

// The sections of one generation over its one context: preparation (lists, names), the
// sections of the file in the order they are written (define, display, initialise, detail)
// and the writers the detail section calls on.
struct Witness_Sections {
    // The bundle is handed out while it is still being built: when lines receives it, the other 17
    // members do not exist yet. A section's constructor may keep the reference but must not use a
    // sibling through it.
    explicit Witness_Sections(Witness_Context& context)
        : lines(context, *this), lookups(context, *this), lists(context, *this),
          names(context, *this), define(context, *this), display(context, *this),
          initialise(context, *this), detail(context, *this), metrics(context, *this),
          routing(context, *this), rules(context, *this), locations(context, *this),
          buffers(context, *this), series(context, *this), cost(context, *this),
          actions(context, *this), chains(context, *this), dispatch(context, *this) {}
    // The sections were given a reference to this very bundle, so those of a copy could still
    // reach into the first one. Declaring these two also leaves the type without move operations.
    Witness_Sections(const Witness_Sections&) = delete;
    Witness_Sections& operator=(const Witness_Sections&) = delete;

    Witness_Lines lines;
    Witness_Lookups lookups;
    Witness_Lists lists;
    Witness_Names names;
    Witness_Define define;
    Witness_Display display;
    Witness_Initialise initialise;
    Witness_Detail detail;
    Witness_Metrics metrics;
    Witness_Routing routing;
    Witness_Rules rules;
    Witness_Locations locations;
    Witness_Buffers buffers;
    Witness_Series series;
    Witness_Cost cost;
    Witness_Actions actions;
    Witness_Chains chains;
    Witness_Dispatch dispatch;
};
