/*
 * Checks how state networks keep their numbers, lists and arcs in step while uses are created,
 * moved and deleted. A network becomes a decomposition when set_parent_state_use ties it to a use;
 * deleting that use then deletes the network, and collecting nested networks follows the same tie
 * downwards. Both tests hold references to the components throughout, so they can still ask a
 * component whether it has been deleted.
 */
#include "idef3/Qx3_OSTN.h"

#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_OSTN, StateUsesNumberedAndDecompositionsDeletedWithTheirUse) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Life");
    // A null parent still gives the network a number, but leaves the scenario counter at 0.
    ostn->set_parent_state_use(nullptr);
    EXPECT_EQ(ostn->number(), 1);
    EXPECT_EQ(project->scenario_counter(), 0);
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    Qx_Ref<Qx3_State_Use> first = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> second = project->create_state_use(*state, *ostn, false);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(second->number(), 2);
    Qx_Ref<Qx3_Transition_Arc> arc = project->create_transition_arc(*ostn, *first, *second);
    // The name is put together from the states at both ends; both uses show the state Open, hence
    // the same word twice.
    EXPECT_EQ(arc->name_text(), "Open->Open");
    EXPECT_EQ(arc->number(), 0);

    Qx_Ref<Qx3_OSTN> d1 = project->create_ostn("D1");
    d1->set_parent_state_use(second.get());
    Qx_Ref<Qx3_OSTN> d2 = project->create_ostn("D2");
    d2->set_parent_state_use(second.get());
    // D1 goes before D3 is tied to the use, so only D2 is left at that point. D3 still gets 3:
    // numbers of deleted decompositions are not given out again.
    ASSERT_EQ(project->delete_component(d1.get()), Qx_Status::no_error);
    Qx_Ref<Qx3_OSTN> d3 = project->create_ostn("D3");
    d3->set_parent_state_use(second.get());
    EXPECT_EQ(d3->number(), 3);

    // Takes along the remaining decompositions and the arc that ended at the use. The first use
    // and the state stay, each with its own list shortened.
    ASSERT_EQ(project->delete_component(second.get()), Qx_Status::no_error);
    EXPECT_TRUE(d2->is_deleted());
    EXPECT_TRUE(d3->is_deleted());
    EXPECT_TRUE(arc->is_deleted());
    EXPECT_EQ(first->outgoing_link_ids().used(), 0);
    EXPECT_EQ(ostn->state_use_ids().used(), 1);
    EXPECT_EQ(ostn->link_ids().used(), 0);
    EXPECT_EQ(state->state_use_ids().used(), 1);
}

TEST(Qx3_OSTN, MovingAStateUseAndCollectingNestedNetworks) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_OSTN> top = project->create_ostn("Top");
    Qx_Ref<Qx3_OSTN> other = project->create_ostn("Other");
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    std::vector<Qx_Ref<Qx3_State_Use>> uses;
    for (int i = 0; i < 3; ++i) {
        uses.push_back(project->create_state_use(*state, *top, false));
    }
    Qx_Ref<Qx3_Transition_Arc> in = project->create_transition_arc(*top, *uses[0], *uses[1]);
    Qx_Ref<Qx3_Transition_Arc> out = project->create_transition_arc(*top, *uses[1], *uses[2]);

    // A network cannot be the target of a move out of itself. The referent below is turned away
    // with the same status, for being no state use.
    EXPECT_EQ(top->move_state_use(*uses[1], *top), Qx_Status::kind_not_handled);
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*top, state.get(), 0);
    EXPECT_EQ(top->move_state_use(*referent, *other), Qx_Status::kind_not_handled);
    ASSERT_EQ(top->move_state_use(*uses[1], *other), Qx_Status::no_error);
    EXPECT_EQ(uses[1]->diagram_id(), other->id());
    EXPECT_EQ(other->state_use_ids().used(), 1);
    EXPECT_EQ(top->state_use_ids().used(), 2);
    EXPECT_TRUE(out->is_deleted());
    // The incoming arc survives and is led on to the third use, while the outgoing one is deleted,
    // so the chain stays closed without a new arc.
    EXPECT_EQ(in->destination_id(), uses[2]->id()); // the neighbours are joined up
    EXPECT_EQ(uses[1]->incoming_link_ids().used() + uses[1]->outgoing_link_ids().used(), 0);

    // With no decompositions the answer is an empty collection, not null, and the network itself
    // is not counted.
    EXPECT_EQ(collect_nested_ostns(*top)->count(), 0);
    Qx_Ref<Qx3_OSTN> child = project->create_ostn("Child");
    child->set_parent_state_use(uses[0].get());
    Qx_Ref<Qx3_State_Use> child_use = project->create_state_use(*state, *child, false);
    Qx_Ref<Qx3_OSTN> grandchild = project->create_ostn("Grandchild");
    // Hangs two levels below Top, through a use inside Child, so finding it shows that the
    // collecting goes on into nested networks.
    grandchild->set_parent_state_use(child_use.get());
    auto nested = collect_nested_ostns(*top);
    ASSERT_EQ(nested->count(), 2);
    EXPECT_NE(nested->find_by_id(child->id()), nullptr);
    EXPECT_NE(nested->find_by_id(grandchild->id()), nullptr);
    // Child belongs to uses[0], which stayed in Top; the use that moved here brought no
    // decompositions.
    EXPECT_EQ(collect_nested_ostns(*other)->count(), 0);
    // Counts direct decompositions only, so Grandchild is left out here.
    EXPECT_EQ(uses[0]->decompositions()->count(), 1);
    EXPECT_EQ(uses[0]->first_decomposition().get(), child.get());
}

} // namespace
