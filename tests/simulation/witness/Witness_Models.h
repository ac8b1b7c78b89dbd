#pragma once

// Small whole models for the generated-file goldens, each built in code.

#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Witness_Fixture.h"

#include <functional>
#include <vector>

namespace witness_test {

constexpr Qx3_Junction_Type and_junction = Qx3_Junction_Type::sync_and;
constexpr Qx3_Junction_Type xor_junction = Qx3_Junction_Type::exclusive_or;

// Changes the stored machine record of a junction.
template <class R>
void edit_junction(Witness_Model& model, Qx3_Junction& junction,
                   const std::function<void(R&)>& change) {
    std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
    auto* typed = dynamic_cast<R*>(machine.get());
    ASSERT_NE(typed, nullptr);
    change(*typed);
    typed->write_to_project(*model.project);
}

inline void add_probability(Sim_Single_Mach& machine, std::uint32_t id, float probability) {
    machine.probabilities.append(new Probability_Pair{id, probability});
}

// (a) Widget goes through Cut (location Saw in batches of 3, with a set-up and breakdowns;
// labor Fitter) and then Weld (no place: a default machine). Widget arrives every 5.0 in lots of 2
// and carries Colour, first 3.
inline void build_two_uses(Witness_Model& model) {
    Qx3_Uob_Use& cut = model.use("Cut");
    Qx3_Uob_Use& weld = model.use("Weld");
    model.link(cut, weld);
    Qx3_Object& saw = model.object("Saw", location_kind);
    Qx3_Object& widget = model.object("Widget", entity_kind);
    model.edit_use<Sim_Dedicated>(model.place(cut, saw), [](Sim_Dedicated& l) {
        l.cost = "12";
        l.batch_size = 3;
        l.allow_setup = 1;
        l.setup.mode = Sim_Setup_Struct::by_operations;
        l.setup.operations_before = 2;
        l.setup.operations_between = 50;
        l.setup.setup_time = "1.5";
        l.setup.description = "New blade";
        l.setup.labor_rule = "Fitter";
        l.allow_breakdown = 1;
        l.breakdown.mode = Sim_Breakdown_Struct::busy_time;
        l.breakdown.down_time = "NEGEXP(100)";
        l.breakdown.repair_time = "10.0";
        l.breakdown.labor_rule = "None";
    });
    model.place(cut, model.object("Fitter", resource_kind));
    Qx3_Object_Use& at_cut = model.place(cut, widget);
    Qx3_Object_Use& at_weld = model.place(weld, widget);
    model.edit_object<Sim_Entity>(widget, [](Sim_Entity& part) {
        part.arrival_time = "5.0";
        part.lot_size = "2";
        auto* colour = new Sim_Attribute;
        colour->set_alias("Colour");
        colour->value_type = Sim_Variable::integer_value;
        colour->initial_value = "3";
        part.attributes.append(colour);
    });
    model.edit_use<Sim_Entity>(at_cut, [](Sim_Entity& part) {
        part.cycle_time = "4.5";
        part.labor_rule = "Fitter";
    });
    model.edit_use<Sim_Entity>(at_weld, [](Sim_Entity& part) { part.cycle_time = "6.0"; });
}

// (b) Load -> J1 (XOR out by probabilities: Drill 0.5, Paint 0, Sand 0.5); Drill -> J2 (XOR out
// by a general rule whose probabilities were kept for Left and Right before Mid was added).
inline void build_xor_fan_out(Witness_Model& model) {
    Qx3_Uob_Use& load = model.use("Load");
    Qx3_Uob_Use& drill = model.use("Drill");
    Qx3_Uob_Use& paint = model.use("Paint");
    Qx3_Uob_Use& sand = model.use("Sand");
    Qx3_Uob_Use& left = model.use("Left");
    Qx3_Uob_Use& mid = model.use("Mid");
    Qx3_Uob_Use& right = model.use("Right");
    model.place(load, model.object("Tray", entity_kind));
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, xor_junction);
    Qx3_Junction& choose = model.junction(Qx3_Junction::fan_out, xor_junction);
    model.link(load, split);
    model.link(split, drill);
    model.link(split, paint);
    model.link(split, sand);
    model.link(drill, choose);
    model.link(choose, left);
    model.link(choose, right);
    edit_junction<Sim_Single_Mach>(model, split, [&](Sim_Single_Mach& m) {
        m.routing_rule = Sim_Single_Mach::rule_probabilities;
        m.probabilities.clear();
        add_probability(m, drill.id(), 0.5f);
        add_probability(m, paint.id(), 0.0f);
        add_probability(m, sand.id(), 0.5f);
    });
    edit_junction<Sim_Single_Mach>(model, choose, [&](Sim_Single_Mach& m) {
        m.routing_rule = Sim_Single_Mach::rule_general;
        m.general_rule = "Send large trays left\r\nEND Notes\nand the rest right";
        m.probabilities.clear();
        add_probability(m, left.id(), 0.25f);
        add_probability(m, right.id(), 0.75f);
    });
    model.link(choose, mid);
}

// (c) Start -> J1 (AND out, production, output list {Right}) -> Left, Right and straight on to
// J2 (AND in: a dummy goes in front of it); Left, Right -> J2 -> Pack.
inline void build_and_junctions(Witness_Model& model) {
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Uob_Use& left = model.use("Left");
    Qx3_Uob_Use& right = model.use("Right");
    Qx3_Uob_Use& pack = model.use("Pack");
    model.place(start, model.object("Kit", entity_kind));
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, and_junction);
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, and_junction);
    model.link(start, split);
    model.link(split, left);
    model.link(split, right);
    model.link(split, join);
    model.link(left, join);
    model.link(right, join);
    model.link(join, pack);
    edit_junction<Sim_Production_Mach>(model, split, [&](Sim_Production_Mach& m) {
        m.output_list.clear();
        m.output_list.append(new Hex_Pair{right.id(), 0});
    });
}

// (d) Press at P1, P2 and P3, which do not follow one another; Line at the chain L1 -> L2 -> L3
// -> L4. Flow: P1 -> L1 -> L2 -> L3 -> L4 -> P2 -> Check -> P3. Bolt enters at P1, Nut at L1.
inline void build_shared_locations(Witness_Model& model) {
    Qx3_Object& press = model.object("Press", location_kind);
    Qx3_Object& line = model.object("Line", location_kind);
    Qx3_Object& bolt = model.object("Bolt", entity_kind);
    Qx3_Object& nut = model.object("Nut", entity_kind);
    std::vector<Qx3_Uob_Use*> order;
    const char* names[] = {"P1", "L1", "L2", "L3", "L4", "P2", "Check", "P3"};
    for (const char* name : names) {
        order.push_back(&model.use(name));
    }
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        model.link(*order[i], *order[i + 1]);
    }
    for (int i : {0, 5, 7}) {
        model.place(*order[static_cast<std::size_t>(i)], press);
    }
    for (int i : {1, 2, 3, 4}) {
        model.place(*order[static_cast<std::size_t>(i)], line);
    }
    model.edit_use<Sim_Entity>(model.place(*order[0], bolt),
                               [](Sim_Entity& part) { part.cycle_time = "3.0"; });
    const std::uint32_t first_line = order[1]->id();
    model.edit_object<Sim_Entity>(
        nut, [first_line](Sim_Entity& part) { part.arrival_point_id = first_line; });
    model.edit_use<Sim_Entity>(model.place(*order[1], nut), [](Sim_Entity& part) {
        part.cycle_time = "2.0";
        part.labor_rule = "None";
    });
    model.place(*order[1], model.object("Crew", resource_kind));
}

// (e) Start -> J1 (XOR out) -> A and B, both uses of Lathe (a dummy before each); Intake at
// Dock, whose buffer is shared (a dummy process and a buffer object); C -> J2 (asynchronous AND
// out) -> D and -> J3 (AND in, a dummy before it) -> E.
inline void build_dummies_and_buffer(Witness_Model& model) {
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    model.place(a, lathe);
    model.place(b, lathe);
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, xor_junction);
    model.link(start, split);
    model.link(split, a);
    model.link(split, b);
    model.edit_object<Sim_Dedicated>(lathe, [](Sim_Dedicated& l) { l.batch_size = 3; });
    Qx3_Uob_Use& intake = model.use("Intake");
    Qx3_Object& dock = model.object("Dock", location_kind);
    model.place(intake, dock);
    model.edit_object<Sim_Dedicated>(
        dock, [](Sim_Dedicated& l) { l.buffer_kind = Sim_Dedicated::shared_buffer; });
    Qx3_Uob_Use& c = model.use("C");
    Qx3_Junction& fork = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::async_and);
    Qx3_Junction& merge = model.junction(Qx3_Junction::fan_in, and_junction);
    model.link(c, fork);
    model.link(fork, merge);
    model.link(fork, model.use("D"));
    model.link(merge, model.use("E"));
}

} // namespace witness_test
