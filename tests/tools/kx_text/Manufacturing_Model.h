/*
 * Fills a project with a machining plant whose size follows one number. The shared pools come
 * first, with processes reached by array index; each pass of the loop then adds a flow built from
 * new uses of those processes, and links them. Simulation records follow the flow they describe,
 * because they hold the ids of its uses and objects. With lines at 0 or below, only the shared
 * vocabulary and the part's states are made.
 */
#pragma once

#include "model/Qx_Ref.h"
#include "tests/tools/kx_text/Example_Models.h"

#include <array>

namespace example_models {

// A plant of `lines` production lines over one shared vocabulary of processes and objects.
// Each line is a scenario: load the blank, machine it on two stations in parallel, join,
// inspect, then either rework or pack, and store. Every other line decomposes its first
// station into set-up, cut and deburr; every third line carries a referent to the line
// before it. Each line has its own blank (an entity arriving at loading), its own operator
// (a location with an output to inspection) and an XOR machine at the inspection choice.
// Twelve lines give some five hundred model elements; the number of components grows in
// step with `lines`.
inline void build_manufacturing(Qx3_Project& p, int lines) {
    p.set_name("Manufacturing");
    p.set_creator("Plant engineering");
    p.set_used_at("Works 1");
    set_text(p.get_or_create_description(), "Production lines of the machining plant.");

    auto takt = p.create_property("Takt time");
    auto tolerance = p.create_constraint("Tolerance within 0.05 mm");
    auto drawing = p.create_source("Part drawing set");
    auto shift = p.create_note("Two shifts a day");
    auto coolant = p.create_fact("Coolant is changed weekly");
    // The two numbers are the role, then the kind. These four objects are made once, while blanks
    // and operators are made anew for each line.
    auto crane = make_object(p, "Overhead Crane", 2, 8);
    auto buffer = make_object(p, "Line Buffer", 2, 9);
    auto forklift = make_object(p, "Forklift", 2, 10);
    auto gauge = make_object(p, "Gauge Rule", 2, 11);

    // The order is a contract with the indexes below: 0 to 6 are the steps of a line's main flow,
    // 7 to 9 those of the decomposition. A name inserted in the middle would shift the meaning of
    // the indexes after it.
    static constexpr std::array<const char*, 10> step_names = {
        "Load Blank", "Turn",  "Mill",           "Inspect", "Rework",
        "Pack",       "Store", "Set Up Station", "Cut",     "Deburr"};
    std::vector<Qx_Ref<Qx3_UOB>> steps;
    for (const char* name : step_names) {
        steps.push_back(p.create_uob(name));
    }
    steps[3]->add_note(shift.get());
    steps[1]->add_source(drawing.get());
    give_property(p, *steps[1], *takt, "90 s");
    {
        // This elaboration belongs to the process in the pool, so gauge, fact and tolerance are
        // recorded once and not on each line's use.
        auto elab = steps[3]->elaboration();
        (void)place_object(p, *elab, *gauge);
        elab->add_fact(*coolant);
        elab->attach(tolerance.get());
    }
    give_cost(p, *steps[1], 40.0);

    auto good = p.create_state("Good");
    auto scrap = p.create_state("Scrap");
    auto raw = p.create_state("Raw");
    scrap->add_entry_constraint(*tolerance);
    auto part_life = p.create_ostn("Part Condition");
    part_life->set_parent_state_use(nullptr);
    auto o_raw = p.create_state_use(*raw, *part_life, false);
    auto o_good = p.create_state_use(*good, *part_life, false);
    auto o_scrap = p.create_state_use(*scrap, *part_life, false);
    (void)p.create_transition_arc(*part_life, *o_raw, *o_good);
    (void)p.create_transition_arc(*part_life, *o_raw, *o_scrap);

    Qx_Ref<Qx3_Process_Flow> previous;
    for (int k = 1; k <= lines; ++k) {
        const std::string line = "Line " + std::to_string(k);
        auto blank = make_object(p, (line + " Blank").c_str(), 1, 6);
        auto operator_ = make_object(p, (line + " Operator").c_str(), 0, 7);
        auto flow = p.create_process_flow(line.c_str());
        flow->set_parent_uob_use(nullptr);
        describe(*flow, "Production " + line);
        std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
        for (int s = 0; s < 7; ++s) {
            // Uses are added in the order of step_names, so uses[s] is this line's use of
            // steps[s]: uses[3] is Inspect, uses[5] is Pack.
            uses.push_back(p.create_uob_use(*steps[s], *flow, false));
        }
        auto fork = p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        auto merge = p.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        auto choice =
            p.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        auto rejoin =
            p.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
        (void)link(p, *flow, *uses[0], *fork);
        (void)link(p, *flow, *fork, *uses[1]);
        (void)link(p, *flow, *fork, *uses[2]);
        (void)link(p, *flow, *uses[1], *merge);
        (void)link(p, *flow, *uses[2], *merge);
        (void)link(p, *flow, *merge, *uses[3]);
        (void)link(p, *flow, *uses[3], *choice);
        (void)link(p, *flow, *choice, *uses[4]);
        (void)link(p, *flow, *choice, *uses[5]);
        (void)link(p, *flow, *uses[4], *rejoin);
        (void)link(p, *flow, *uses[5], *rejoin);
        (void)link(p, *flow, *rejoin, *uses[6], Qx3_Link_Type::object_flow);
        {
            auto elab = uses[0]->elaboration();
            (void)place_object(p, *elab, *blank);
            (void)place_object(p, *elab, *crane);
        }
        {
            auto elab = uses[6]->elaboration();
            (void)place_object(p, *elab, *buffer);
            (void)place_object(p, *elab, *forklift);
        }
        // The record refers to things by id, so the blank and the loading use must exist by now.
        Sim_Entity arrivals(&p);
        arrivals.object_id = blank->id();
        arrivals.set_owner_id(blank->id());
        arrivals.arrival_point_id = uses[0]->id();
        arrivals.arrival_time = "5.0";
        arrivals.lot_size = std::to_string(k);
        arrivals.write_to_project(p);
        {
            auto elab = uses[1]->elaboration();
            // place_object answers empty for an object already in the elaboration, and the result
            // is dereferenced below. The operator was made in this pass, so it cannot have been
            // placed before.
            auto at_station = place_object(p, *elab, *operator_);
            Sim_Dedicated station(&p);
            station.set_from_object_use(*at_station);
            station.cost = std::to_string(20 + k) + ".0";
            station.output_list.append(new Hex_Pair{uses[3]->id(), blank->id()});
            station.write_to_project(p);
        }
        {
            // Both links leaving choice were made above, so the junction has its branches before
            // the probabilities are set.
            auto machine = read_junction_single_machine(*choice);
            machine->routing_rule = Sim_Single_Mach::rule_probabilities;
            machine->set_equal_probabilities(*choice);
            machine->save(p);
        }
        give_cost(p, *uses[5], 2.0 + k);
        if (k % 2 == 1) {
            auto detail = p.create_process_flow((line + " Turning").c_str());
            detail->set_parent_uob_use(uses[1].get());
            auto set_up = p.create_uob_use(*steps[7], *detail, false);
            auto cut = p.create_uob_use(*steps[8], *detail, false);
            auto deburr = p.create_uob_use(*steps[9], *detail, false);
            (void)link(p, *detail, *set_up, *cut);
            (void)link(p, *detail, *cut, *deburr);
        }
        if (k % 3 == 0 && previous) {
            auto back = p.create_referent(*flow, previous.get(), 1);
            (void)back->attach_to(*uses[6]);
        }
        auto to_part = p.create_referent(*flow, blank.get(), 0);
        (void)to_part->attach_to(*uses[3]);
        previous = flow;
    }
}

} // namespace example_models
