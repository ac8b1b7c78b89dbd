/*
 * Builds one small sales model that exercises many kinds of record in a single project. Pools of
 * properties, constraints, objects and processes come first; the main flow then places uses of the
 * processes and joins them through junctions, and a detail flow and a state diagram hang beside
 * it. Referents and simulation records come last because they point at elements made earlier. The
 * order of calls matters: later steps take ids and references from earlier ones, and the
 * simulation defaults must be set before the processes are made.
 */
#pragma once

#include "model/Qx_Ref.h"
#include "tests/tools/kx_text/Example_Models.h"

namespace example_models {

// Order handling: a flow from the order's arrival to its archiving with junctions of every
// type in both fans, a decomposition of the credit check, referents of every type, an OSTN of
// the order's states with constraints, facts, notes, sources, properties, an unknown, the
// simulation records of the order (entity), the clerk (location) and the stock decision
// (XOR machine), the project's simulation defaults and cost data of processes and uses.
inline void build_order_handling(Qx3_Project& p) {
    p.set_name("Order Handling");
    p.set_creator("Sales office");
    p.set_used_at("Head office");
    set_text(p.get_or_create_description(),
             "How a customer order travels from its arrival to the archive.\r\nSample model.");

    // Generic pools.
    auto owner = p.create_property("Owner");
    auto cost_centre = p.create_property("Cost centre");
    auto same_day = p.create_constraint("Ship on the day of approval");
    // This one constraint serves three places below: the elaboration of the credit check, entry to
    // the approved state and exit from the closed state. A change to its text shows in all of
    // them.
    auto paid_first = p.create_constraint("No shipment before credit approval");
    auto note = p.create_note("Peak season");
    describe(*note, "Volumes double in November and December.");
    auto manual = p.create_source("Order desk manual");
    describe(*manual, "Section 4: credit checks");
    // Nothing else in the model refers to this record; it is here so that the project holds an
    // unknown.
    auto unknown = p.create_unknown("Returns handling");
    {
        // Made by name alone, with no component and no pool property, unlike the uses that
        // give_property makes.
        auto project_use = p.create_property_use("Department");
        set_text(project_use->value_glossary(), "Sales operations");
    }

    // Objects first, so that the simulation defaults can name them.
    auto order = make_object(p, "Order", 1, 6);
    // Between them the eight objects take roles 0 to 4 and kinds 6 to 11, so dropping one can take
    // a role or a kind out of the example.
    auto clerk = make_object(p, "Order Clerk", 0, 7);
    auto warehouse = make_object(p, "Warehouse", 2, 8);
    auto inbox = make_object(p, "Order Inbox", 2, 9);
    auto van = make_object(p, "Delivery Van", 2, 10);
    auto rule = make_object(p, "Credit Rule", 2, 11);
    auto invoice = make_object(p, "Invoice", 3, 6);
    auto rejected = make_object(p, "Rejected Order", 4, 6);
    describe(*order, "One customer order with its lines.");
    give_property(p, *order, *owner, "Order desk");
    // The defaults are one text with a setting on each line, and objects are named by decimal id.
    // If the inbox had id 12 and the order id 9, the text would hold "Default Loc/Queue: 12" and
    // "Default Entity: 9". This is why both objects are made before the call.
    set_simulation_defaults(p, "Process Defaults\nDefault Process Time: 2.5\nDefault Loc/Queue: " +
                                   std::to_string(inbox->id()) +
                                   "\nDefault Entity: " + std::to_string(order->id()) +
                                   "\nDefault Resource: 0\nEnd Process Defaults");

    auto fact_limit = p.create_fact("Every customer has a credit limit");
    auto fact_stock = p.create_fact("Stock is counted nightly");

    // Processes (each gets the default location and entity in its elaboration).
    auto receive = p.create_uob("Receive Order");
    auto credit = p.create_uob("Check Credit");
    auto stock = p.create_uob("Check Stock");
    auto reject = p.create_uob("Reject Order");
    auto pick = p.create_uob("Pick Goods");
    auto pack = p.create_uob("Pack Goods");
    auto ship = p.create_uob("Ship Order");
    auto bill = p.create_uob("Send Invoice");
    auto archive = p.create_uob("Archive Order");
    auto look_up = p.create_uob("Look Up Customer");
    auto score = p.create_uob("Score Risk");
    auto approve = p.create_uob("Approve Limit");
    describe(*credit, "The customer's open balance against the limit.");
    credit->set_idef0_ref("A2");
    credit->add_note(note.get());
    credit->add_source(manual.get());
    give_property(p, *credit, *cost_centre, "CC-410");
    {
        // The rule, fact and constraint go on the process in the pool, while the blocks near the
        // end of this function place objects on single uses.
        auto elab = credit->elaboration();
        (void)place_object(p, *elab, *rule);
        elab->add_fact(*fact_limit);
        elab->attach(paid_first.get());
    }
    {
        auto elab = stock->elaboration();
        (void)place_object(p, *elab, *warehouse);
        elab->add_fact(*fact_stock);
    }
    give_cost(p, *receive, 3.0);
    give_cost(p, *pick, 12.0);

    // The main flow.
    auto flow = p.create_process_flow("Handle Order");
    flow->set_parent_uob_use(nullptr);
    flow->set_revision_number(3);
    flow->set_review_status(2);
    set_text(flow->obtain_purpose(), "Show who does what with an order.");
    set_text(flow->obtain_viewpoint(), "Order desk");
    set_text(flow->obtain_context(), "Mail and web orders alike.");
    describe(*flow, "Main order flow.");
    give_property(p, *flow, *owner, "Order desk");

    auto u_receive = p.create_uob_use(*receive, *flow, false);
    auto u_credit = p.create_uob_use(*credit, *flow, false);
    auto u_stock = p.create_uob_use(*stock, *flow, false);
    auto u_reject = p.create_uob_use(*reject, *flow, false);
    auto u_pick = p.create_uob_use(*pick, *flow, false);
    auto u_pack = p.create_uob_use(*pack, *flow, false);
    auto u_ship = p.create_uob_use(*ship, *flow, false);
    auto u_bill = p.create_uob_use(*bill, *flow, false);
    auto u_archive = p.create_uob_use(*archive, *flow, false);
    u_receive->set_idef0_ref("A1");
    u_receive->set_user_column(0);
    u_receive->set_user_row(1);
    // The use carries its own estimate of 15.5 beside the 12.0 given to its process above; the two
    // are separate calls on separate components.
    give_cost(p, *u_pick, 15.5);

    // The junctions work in nested pairs. split and join enclose the two checks; decide and close
    // enclose the choice between rejecting and picking; notify and settle sit inside the picking
    // branch, around shipping and billing. The rejecting branch goes straight to close.
    auto split = p.create_junction(*flow, Qx3_Junction::fan_out,
                                   Qx3_Junction_Type::async_and); // fan-out, async AND
    auto join = p.create_junction(*flow, Qx3_Junction::fan_in,
                                  Qx3_Junction_Type::sync_and); // fan-in, sync AND
    auto decide = p.create_junction(*flow, Qx3_Junction::fan_out,
                                    Qx3_Junction_Type::exclusive_or); // fan-out, XOR
    auto notify = p.create_junction(*flow, Qx3_Junction::fan_out,
                                    Qx3_Junction_Type::async_or); // fan-out, async OR
    auto settle = p.create_junction(*flow, Qx3_Junction::fan_in,
                                    Qx3_Junction_Type::sync_or); // fan-in, sync OR
    auto close = p.create_junction(*flow, Qx3_Junction::fan_in,
                                   Qx3_Junction_Type::exclusive_or); // fan-in, XOR
    describe(*decide, "Goods on hand and credit approved?");
    decide->add_note(note.get());

    // Positions count here, because a link is picked out by index further down. A refused link is
    // stored as an empty reference, so it still takes its place and later indexes do not move.
    std::vector<Qx_Ref<Qx3_PF_Link>> links;
    links.push_back(link(p, *flow, *u_receive, *split));
    links.push_back(link(p, *flow, *split, *u_credit));
    links.push_back(link(p, *flow, *split, *u_stock));
    links.push_back(link(p, *flow, *u_credit, *join));
    links.push_back(link(p, *flow, *u_stock, *join));
    links.push_back(link(p, *flow, *join, *decide, Qx3_Link_Type::relational));
    links.push_back(link(p, *flow, *decide, *u_reject));
    links.push_back(link(p, *flow, *decide, *u_pick));
    links.push_back(link(p, *flow, *u_pick, *u_pack, Qx3_Link_Type::object_flow));
    links.push_back(link(p, *flow, *u_pack, *notify));
    links.push_back(link(p, *flow, *notify, *u_ship));
    links.push_back(link(p, *flow, *notify, *u_bill));
    links.push_back(link(p, *flow, *u_ship, *settle));
    links.push_back(link(p, *flow, *u_bill, *settle));
    links.push_back(link(p, *flow, *settle, *close));
    links.push_back(link(p, *flow, *u_reject, *close));
    links.push_back(link(p, *flow, *close, *u_archive));
    // Counting from 0, index 8 is the object flow from u_pick to u_pack. A link added before it
    // would move this text to another link, and the reference must not be empty, since it is used
    // without a test.
    set_text(links[8]->get_or_create_glossary(), "The picked goods travel on a tote.");

    // Decomposition of the credit check, in role view.
    auto detail = p.create_process_flow("Check Credit in Detail");
    // The parent is the use in the main flow, not the process, so the detail belongs to this one
    // occurrence of the credit check.
    detail->set_parent_uob_use(u_credit.get());
    detail->set_view(Qx3_Process_Flow::role_view);
    auto d_look = p.create_uob_use(*look_up, *detail, false);
    auto d_score = p.create_uob_use(*score, *detail, false);
    auto d_approve = p.create_uob_use(*approve, *detail, false);
    (void)link(p, *detail, *d_look, *d_score);
    (void)link(p, *detail, *d_score, *d_approve);

    // The order's states.
    auto s_open = p.create_state("Open");
    auto s_approved = p.create_state("Approved");
    auto s_shipped = p.create_state("Shipped");
    auto s_closed = p.create_state("Closed");
    // The three calls cover the three places a state can hold a constraint here: on entry, while
    // in the state and on exit.
    s_approved->add_entry_constraint(*paid_first);
    s_shipped->add_state_constraint(*same_day);
    s_closed->add_exit_constraint(*paid_first);
    auto life = p.create_ostn("Order Life");
    // No parent use: this diagram stands on its own, as the main flow does.
    life->set_parent_state_use(nullptr);
    auto o_open = p.create_state_use(*s_open, *life, false);
    auto o_approved = p.create_state_use(*s_approved, *life, false);
    auto o_shipped = p.create_state_use(*s_shipped, *life, false);
    auto o_closed = p.create_state_use(*s_closed, *life, false);
    (void)p.create_transition_arc(*life, *o_open, *o_approved);
    (void)p.create_transition_arc(*life, *o_approved, *o_shipped);
    (void)p.create_transition_arc(*life, *o_shipped, *o_closed);

    // Referents of every type.
    auto r_order = p.create_referent(*flow, order.get(), 0);
    (void)r_order->attach_to(*u_receive);
    // Unlike r_order, r_detail and r_bill, this referent is not attached to an element of the
    // flow; the same holds for r_note and r_flow.
    auto r_life = p.create_referent(*flow, life.get(), 1);
    auto r_detail = p.create_referent(*flow, detail.get(), 2);
    (void)r_detail->attach_to(*u_credit);
    // The target is the process Send Invoice from the pool, not its use u_bill in this flow.
    auto r_bill = p.create_referent(*flow, bill.get(), 3);
    (void)r_bill->attach_to(*decide);
    auto r_note = p.create_referent(*flow, note.get(), 0);
    // This one is placed in the state diagram and points back at the flow, while r_life points the
    // other way, so both diagrams must exist before either referent.
    auto r_flow = p.create_referent(*life, flow.get(), 1);
    describe(*r_note, "See the note on peak season.");

    // Simulation: the order arrives at Receive Order; the clerk picks and sends the order on
    // to packing; the stock decision rejects one order in five.
    {
        auto elab = u_receive->elaboration();
        (void)place_object(p, *elab, *invoice);
    }
    {
        auto elab = u_reject->elaboration();
        (void)place_object(p, *elab, *rejected);
    }
    {
        auto elab = u_ship->elaboration();
        (void)place_object(p, *elab, *van);
    }
    Sim_Entity arrivals(&p);
    arrivals.object_id = order->id();
    arrivals.set_owner_id(order->id());
    arrivals.arrival_point_id = u_receive->id();
    // Arrival time is held as text, so an expression can stand here where the manufacturing model
    // writes a plain "5.0".
    arrivals.arrival_time = "NEGEXP(12.0)";
    arrivals.lot_size = "1";
    arrivals.write_to_project(p);
    {
        auto elab = u_pick->elaboration();
        // An object already in the elaboration would give an empty result, which is dereferenced
        // below. The default location is the inbox, not the clerk, so the defaults do not get in
        // the way.
        auto clerk_use = place_object(p, *elab, *clerk);
        Sim_Dedicated desk(&p);
        // Runs before the fields are set by hand, so nothing it fills in can replace the quantity,
        // cost and output given below.
        desk.set_from_object_use(*clerk_use);
        desk.quantity = 2;
        desk.cost = "18.0";
        desk.output_list.append(new Hex_Pair{u_pack->id(), order->id()});
        desk.write_to_project(p);
    }
    {
        // The links from decide to u_reject and u_pick already exist at this point, so the
        // junction has its two branches when the record is filled and saved.
        auto machine = read_junction_single_machine(*decide);
        machine->routing_rule = Sim_Single_Mach::rule_probabilities;
        machine->set_equal_probabilities(*decide);
        machine->save(p);
    }
    (void)unknown;
}

} // namespace example_models
