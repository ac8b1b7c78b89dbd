/*
 * Checks the look-up functions that sit over a generated flow: finding records, walking to the
 * next or previous element, ordering the uses of a location, and deciding on metrics. Each test
 * but the first builds a small model in code, wraps it in Ran, which generates once, and then
 * queries run.lookups. Expected values are ids taken from the model's own elements, so no test
 * depends on how ids are handed out. Edits meant to reach the generated records therefore come
 * before Ran is built, while a few tests change records or links afterwards to see the look-ups
 * react.
 */
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// The sections over a model's flow after one generation, kept for their look-ups.
struct Ran {
    Section_Run run;
    // Generating in the constructor means a Ran is ready for look-ups as soon as it exists.
    explicit Ran(Witness_Model& model, std::int32_t version = 1) : run(model, version) {
        run.generate();
    }
};

TEST(Witness_Text, MaskBitsCountTheLowSixteen) {
    // Bits 16 and up must not count: 0x10000 gives 0 and 0xFFFFFFFF gives 16, the same as 0xFFFF.
    // 0x8001 has both ends of the counted range set, bit 15 and bit 0, and gives 2.
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 0}, {0xFFFF, 16}, {0x10000, 0}, {0xFFFFFFFF, 16}, {0x8001, 2}};
    for (const auto& [mask, bits] : cases) {
        EXPECT_EQ(Witness_Lookups::count_mask_bits(mask), bits) << mask;
    }
}

TEST(Witness_Lookups, ALocationIsFoundBeforeAQueueOfTheSameUse) {
    Witness_Model model;
    // One use holds both a location and a queue, so its id alone could lead to either record; the
    // type check below shows that the location wins.
    Qx3_Uob_Use& cut = model.use("Cut");
    model.place(cut, model.object("Saw", location_kind));
    model.place(cut, model.object("Tray", queue_kind));
    Ran ran(model);
    const Sim_Widget* record = ran.run.lookups.find_sim_record(cut.id());
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->is_a("Sim_Dedicated"));
    // Id 0 belongs to no element, and the look-up answers it with null.
    EXPECT_EQ(ran.run.lookups.find_sim_record(0), nullptr);
}

// A, B, C uses of one location, linked in that order: the chain comes out A, B, C; with a use
// of another location between B and C it ends after B.
TEST(Witness_Lookups, LocationChainFollowsTheFlow) {
    for (bool broken : {false, true}) {
        Witness_Model model;
        Qx3_Object& lathe = model.object("Lathe", location_kind);
        // The uses are created and placed in the order C, A, B, so a list merely left in that
        // order would fail the A, B, C check.
        Qx3_Uob_Use& c = model.use("C");
        Qx3_Uob_Use& a = model.use("A");
        Qx3_Uob_Use& b = model.use("B");
        for (Qx3_Uob_Use* use : {&c, &a, &b}) {
            model.place(*use, lathe);
        }
        model.link(a, b);
        if (broken) {
            Qx3_Uob_Use& other = model.use("Other");
            model.place(other, model.object("Press", location_kind));
            model.link(b, other);
            model.link(other, c);
        } else {
            model.link(b, c);
        }
        Ran ran(model);
        // The group takes the same record pointers that ctx.locations holds, filtered by object,
        // because order_location_chain works on the uses of one location at a time and changes the
        // list it is given.
        W_TList<Sim_Dedicated> group(false);
        for (W_TList_Iterator<Sim_Dedicated> it(ran.run.ctx.locations);
             Sim_Dedicated* l = it.next_item();) {
            if (l->object_id == lathe.id()) {
                group.append(l);
            }
        }
        // The list is reordered in place and may also shrink: in the broken flow members outside
        // the chosen run are gone from it afterwards.
        ran.run.lookups.order_location_chain(group);
        std::vector<std::uint32_t> order;
        for (W_TList_Iterator<Sim_Dedicated> it(group); Sim_Dedicated* l = it.next_item();) {
            order.push_back(l->element_id);
        }
        if (!broken) {
            EXPECT_EQ(order, (std::vector<std::uint32_t>{a.id(), b.id(), c.id()}));
            continue;
        }
        // Broken by Other, the chain is the run that starts at the first use of the list
        // whose predecessor lies outside the location: A, B or C alone, never past Other.
        const bool a_b = order == std::vector<std::uint32_t>{a.id(), b.id()};
        const bool c_only = order == std::vector<std::uint32_t>{c.id()};
        // Which run is kept depends on the order the list had on entry, so both outcomes are
        // accepted here.
        EXPECT_TRUE(a_b || c_only);
        // Counted, the uses are the three members while none is a general machine, and the
        // chain's once one is.
        EXPECT_EQ(ran.run.lookups.location_use_count(lathe.id()), 3);
        // The kind is changed on the records after generation, and the next count already follows
        // it, going from 3 to the chain's length, which is 2 for A, B or 1 for C.
        for (W_TList_Iterator<Sim_Dedicated> it(ran.run.ctx.locations);
             Sim_Dedicated* l = it.next_item();) {
            if (l->object_id == lathe.id()) {
                l->machine_kind = 1;
            }
        }
        EXPECT_EQ(ran.run.lookups.location_use_count(lathe.id()), static_cast<int>(order.size()));
    }
}

TEST(Witness_Lookups, SuccessorPassesPlainReferentsButStopsAtGoto) {
    Witness_Model model;
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    // The note refers to B, yet the expected successor of A is the split: a plain referent is
    // passed along its link, and its target plays no part.
    Qx3_Referent& note = model.referent(b, 0);
    model.link(a, note);
    model.link(note, split);
    model.link(split, b);
    Qx3_Uob_Use& d = model.use("D");
    Qx3_Referent& jump = model.referent(a, Qx3_Referent::goto_type);
    // D leads to a goto referent, where the walk stops, so the answer is the referent itself and
    // not A, its target.
    model.link(d, jump);
    Ran ran(model);
    Qx_Ref<Qx3_Linkable> after_a = ran.run.lookups.successor_of(a);
    ASSERT_TRUE(after_a);
    EXPECT_EQ(after_a->id(), split.id());
    Qx_Ref<Qx3_Linkable> after_d = ran.run.lookups.successor_of(d);
    ASSERT_TRUE(after_d);
    EXPECT_EQ(after_d->id(), jump.id());
    // An element with no successor answers with id 0. B does have a predecessor, the split, so the
    // two directions are told apart.
    EXPECT_EQ(ran.run.lookups.successor_id(b.id()), 0U);
    EXPECT_EQ(ran.run.lookups.predecessor_id(b.id()), split.id());
}

// The neighbours taken of the flow answer as loading the flow does: past plain referents, a
// referent answered by its target, an element past a goto, none for a start or an end; a
// component outside the flow by loading; after a change, once the changed ends are taken
// again, and after they are dropped.
TEST(Witness_Lookups, TakenNeighboursAnswerAsTheFlowDoes) {
    Witness_Model model;
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Uob_Use& c = model.use("C");
    Qx3_Uob_Use& d = model.use("D");
    // Two notes stand in a row between A and the join, so passing only one of them would give the
    // wrong successor. D reaches the same join through a goto instead of a link.
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
    Qx3_Referent& first_note = model.referent(b, 0);
    Qx3_Referent& second_note = model.referent(c, 0);
    Qx3_Referent& jump = model.referent(join, Qx3_Referent::goto_type);
    model.link(a, first_note);
    model.link(first_note, second_note);
    model.link(second_note, join);
    model.link(b, join);
    model.link(join, c);
    model.link(d, jump);
    Qx3_Object& object = model.object("Mill", 7);
    Ran ran(model);
    Witness_Lookups& lookups = ran.run.lookups;
    // Gives the reference answer by loading the component and asking the flow directly. The flag
    // keeps two cases apart that both lack a neighbour: a component that loads but stands at an
    // end of the flow, and an id for which nothing loads.
    const auto loaded = [&](std::uint32_t id, bool before) {
        Qx_Ref<Qx_Component> component = model.project->load_component(id);
        if (!component) {
            return Witness_Lookups::Neighbour{};
        }
        Qx_Ref<Qx3_Linkable> next =
            before ? lookups.predecessor_of(*component) : lookups.successor_of(*component);
        return Witness_Lookups::Neighbour{true, next ? next->id() : 0};
    };
    // The list mixes uses, a junction, plain and goto referents, an object that is no part of the
    // flow, and 0, so each kind is compared in both directions at every stage.
    const std::uint32_t ids[] = {
        a.id(),          b.id(),           c.id(),    d.id(),      join.id(),
        first_note.id(), second_note.id(), jump.id(), object.id(), 0};
    const auto expect_as_loaded = [&](const char* when) {
        for (const std::uint32_t id : ids) {
            for (const bool before : {true, false}) {
                const Witness_Lookups::Neighbour taken =
                    before ? lookups.predecessor_of_id(id) : lookups.successor_of_id(id);
                const Witness_Lookups::Neighbour expected = loaded(id, before);
                EXPECT_EQ(taken.component_loads, expected.component_loads)
                    << when << ", id " << id << (before ? " before" : " after");
                EXPECT_EQ(taken.id, expected.id)
                    << when << ", id " << id << (before ? " before" : " after");
            }
        }
    };
    // From here the id-based look-ups can answer from what was taken. The fixed expectations below
    // matter because the comparison alone would pass if both ways were wrong alike.
    lookups.take_flow_neighbours();
    EXPECT_EQ(lookups.successor_of_id(a.id()).id, join.id());
    // The jump's target is the fan-in, which is itself passed, so the answer is C and not the
    // join.
    EXPECT_EQ(lookups.successor_of_id(jump.id()).id, c.id());
    expect_as_loaded("taken");
    model.link(c, d);
    // The new link alters the successor of C and the predecessor of D, so both ends are taken
    // again; leaving one out would keep its earlier answer of no neighbour.
    lookups.retake_neighbours({c.id(), d.id()});
    EXPECT_EQ(lookups.successor_of_id(c.id()).id, d.id());
    EXPECT_EQ(lookups.predecessor_of_id(d.id()).id, c.id());
    expect_as_loaded("after a change");
    // B already leads to the join and D already follows C, so this link gives each a second
    // neighbour. Nothing is retaken this time: dropping must be enough to make the answers agree
    // with loading again.
    model.link(b, d);
    lookups.drop_flow_neighbours();
    expect_as_loaded("dropped");
}

TEST(Witness_Lookups, AReferentToAFanInLeadsPastIt) {
    Witness_Model model;
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Uob_Use& c = model.use("C");
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
    model.link(a, join);
    model.link(b, join);
    model.link(join, c);
    // The referent is not linked from any use, since referent_target needs only the referent and
    // what it points to.
    Qx3_Referent& jump = model.referent(join, Qx3_Referent::goto_type);
    Ran ran(model);
    Qx_Ref<Qx3_Linkable> target = ran.run.lookups.referent_target(jump);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->id(), c.id());
}

TEST(Witness_Lookups, MetricsFollowTheReportSwitches) {
    struct Case {
        std::uint32_t flags;
        std::int32_t detail_cost;
        std::uint32_t measures;
        bool expected;
    };
    // The rows show that each switch has its own condition. With flags 2 the detail cost decides:
    // 1 gives metrics even with no measures, 0 gives none even with 0xF. With flags 1 the measures
    // decide: 0x4 counts and 0x10 does not. With flags 0 nothing else matters.
    const Case cases[] = {{0, 1, 0xF, false},
                          {2, 1, 0, true},
                          {2, 0, 0xF, false},
                          {1, 0, 0x4, true},
                          {1, 0, 0x10, false}};
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Object& saw = model.object("Saw", location_kind);
        Qx3_Object_Use& placed = model.place(model.use("Cut"), saw);
        // The use and the model settings are both edited before Ran, so generation sees them; the
        // metrics variable checked below has to exist exactly when the location has metrics.
        model.edit_use<Sim_Dedicated>(placed, [&c](Sim_Dedicated& l) {
            l.detail_cost = c.detail_cost;
            l.performance_metrics = c.measures;
        });
        model.edit_model([&c](Sim_Model& settings) { settings.report_flags = c.flags; });
        Ran ran(model);
        const Sim_Dedicated* location = ran.run.lookups.find_location(saw.id());
        ASSERT_NE(location, nullptr);
        EXPECT_EQ(ran.run.lookups.location_has_metrics(*location), c.expected) << c.flags;
        EXPECT_EQ(ran.run.lookups.find_metrics_variable(saw.id()) != nullptr, c.expected);
        // This answer looks at the switches alone, so it is true in the third and fifth rows
        // although their location has no metrics.
        EXPECT_EQ(ran.run.lookups.reports_metrics(), c.flags != 0);
    }
}

TEST(Witness_Lookups, PullingFanInAndPredecessorAssignment) {
    Witness_Model model;
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
    model.link(start, split);
    model.link(split, a);
    model.link(split, b);
    model.link(a, join);
    model.link(b, join);
    Ran ran(model);
    const Sim_Widget* merge = ran.run.lookups.find_sim_record(join.id());
    const Sim_Widget* fork = ran.run.lookups.find_sim_record(split.id());
    ASSERT_TRUE(merge != nullptr && fork != nullptr);
    // Both junctions are exclusive, so only the direction separates them: the fan-in pulls and the
    // fan-out does not.
    EXPECT_TRUE(Witness_Lookups::is_pulling_junction_machine(*merge));
    EXPECT_FALSE(Witness_Lookups::is_pulling_junction_machine(*fork));
    const Sim_Variable* array = ran.run.lookups.predecessor_array();
    ASSERT_NE(array, nullptr);
    // Three calls leave a single line. The first writes the value 2 after an indent of 6 spaces;
    // the value 0 and the unknown id 12345 write nothing. The array's name is read from its
    // record, as naming may have changed it.
    EXPECT_EQ(ran.run.written_by([&ran, &split] {
        ran.run.lookups.write_predecessor_assignment(split.id(), 2, 6);
        ran.run.lookups.write_predecessor_assignment(split.id(), 0, 6);
        ran.run.lookups.write_predecessor_assignment(12345, 2, 6);
    }),
              "      " + array->alias() + "(1) = 2\n");
}

TEST(Witness_Lookups, FirstMachineIsTheUseAtTheStartOfTheFlow) {
    Witness_Model model;
    Qx3_Uob_Use& a = model.use("A");
    Qx3_Uob_Use& b = model.use("B");
    model.link(a, b);
    Ran ran(model);
    const Sim_Widget* first = ran.run.lookups.first_machine_of_flow();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->owner_id(), a.id());
    // A row of -1 lies outside the routed grid and gives null instead of an element.
    EXPECT_EQ(ran.run.lookups.routed_element_at(-1, 0), nullptr);
    // Two linked uses share row 0 and fill columns 0 and 1; both functions return the last index,
    // not a count.
    EXPECT_EQ(ran.run.lookups.last_routed_row(), 0);
    EXPECT_EQ(ran.run.lookups.last_routed_column(), 1);
}

} // namespace
