/*
 * Checks how process flows keep their uses, junctions, links and decompositions consistent, mainly
 * when something is deleted, and how links and junctions are laid out in their records. Deletion
 * runs downwards from a flow to what is placed in it and from a use to its decompositions, and
 * sideways to the links that touch a deleted element. The tests look at the element, its
 * neighbours and the project's tables, since each holds ids that must go.
 */
#include "idef3/Qx3_Process_Flow.h"

#include "model/Qx_List.h"
#include "model/Qx_Status.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_Process_Flow, DeletingAJunctionRemovesItsLinksFromItsNeighbours) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    Fan_Flow fan(*project);
    std::vector<std::uint32_t> junction_links;
    // The ids are copied before the deletion, since the junction's own lists cannot be relied on
    // afterwards. One link comes in from `uses[0]` and two go out to `uses[1]` and `uses[2]`,
    // hence 3.
    for (const Id_Array* ids :
         {&fan.fan_out->incoming_link_ids(), &fan.fan_out->outgoing_link_ids()}) {
        for (int i = 0; i < ids->used(); ++i) {
            junction_links.push_back((*ids)[i]);
        }
    }
    ASSERT_EQ(junction_links.size(), 3U);

    ASSERT_EQ(project->delete_component(fan.fan_out.get()), Qx_Status::no_error);

    EXPECT_TRUE(fan.fan_out->is_deleted());
    EXPECT_EQ(fan.uses[0]->outgoing_link_ids().used(), 0);
    EXPECT_EQ(fan.uses[1]->incoming_link_ids().used(), 0);
    EXPECT_EQ(fan.uses[2]->incoming_link_ids().used(), 0);
    // The link from `uses[1]` to the fan-in junction does not touch the deleted one and has to
    // survive, like the two others that make up the 3 left of 6.
    EXPECT_EQ(fan.uses[1]->outgoing_link_ids().used(), 1);
    EXPECT_EQ(fan.flow->junction_ids().used(), 1);
    EXPECT_EQ(fan.flow->link_ids().used(), 3);
    for (std::uint32_t id : junction_links) {
        EXPECT_LT(fan.flow->link_ids().index_of(id, true), 0);
        EXPECT_FALSE(project->table(Qx3_Table::pf_links).contains(id));
        EXPECT_EQ(project->load_link(id), nullptr);
    }
    EXPECT_FALSE(project->table(Qx3_Table::junctions).contains(fan.fan_out->id()));
    EXPECT_EQ(project->load_linkable(fan.fan_out->id()), nullptr);
}

// Numbers come from a running count on the use, not from how many decompositions are left. After
// D1 is deleted one remains, yet D3 becomes 3 and not 2, so it cannot clash with D2.
TEST(Qx3_Process_Flow, DecompositionNumbersAreNotReusedAfterADelete) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx3_Uob_Use& use = *fan.uses[1];
    Qx_Ref<Qx3_Process_Flow> first = project->create_process_flow("D1");
    first->set_parent_uob_use(&use);
    Qx_Ref<Qx3_Process_Flow> second = project->create_process_flow("D2");
    second->set_parent_uob_use(&use);
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(second->number(), 2);
    EXPECT_EQ(first->kind_and_name(), "a decomposition of Process-Occurrence 'Work' in "
                                      "scenario 'Main'");

    ASSERT_EQ(project->delete_component(first.get()), Qx_Status::no_error);
    EXPECT_EQ(use.decomposition_ids().used(), 1);
    Qx_Ref<Qx3_Process_Flow> third = project->create_process_flow("D3");
    third->set_parent_uob_use(&use);
    EXPECT_EQ(third->number(), 3);
    // Passing true limits the list to top-level flows, here "Main" alone; false also gives D2 and
    // D3.
    EXPECT_EQ(project->list_process_flows(true)->count(), 1);
    EXPECT_EQ(project->list_process_flows(false)->count(), 3);
}

// A use has one separate slot for its objective view. While it is taken, a second flow is refused,
// and `decompositions()` puts the objective view first even though `a` was added earlier.
TEST(Qx3_Process_Flow, ObjectiveViewLeavesItsSlotNotTheList) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx3_Uob_Use& use = *fan.uses[0];
    Qx_Ref<Qx3_Process_Flow> a = project->create_process_flow("A");
    Qx_Ref<Qx3_Process_Flow> b = project->create_process_flow("B");
    a->set_parent_uob_use(&use);
    b->set_parent_uob_use(&use);
    EXPECT_EQ(use.make_objective_view(*b), Qx_Status::no_error);
    EXPECT_EQ(use.make_objective_view(*a), Qx_Status::kind_not_handled);
    EXPECT_EQ(b->view(), Qx3_Process_Flow::objective_view);
    const auto all = use.decompositions();
    ASSERT_EQ(all->count(), 2);
    EXPECT_EQ(all->item_at(0), b.get());
    b->set_parent_uob_use(nullptr);
    EXPECT_EQ(use.objective_view_id(), 0U);
    EXPECT_EQ(use.decomposition_ids().used(), 1);
    EXPECT_EQ(b->number(), 2); // the second scenario
}

TEST(Qx3_Process_Flow, DeletingAUseDeletesItsDecompositionsAndTheirElements) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
    sub->set_parent_uob_use(fan.uses[3].get());
    Qx_Ref<Qx3_Uob_Use> inner = project->create_uob_use(*fan.uob, *sub, false);
    const std::uint32_t inner_id = inner->id();
    // The test lets go of its own reference and keeps just the id, so the load below has to ask
    // the project.
    inner.reset();

    ASSERT_EQ(project->delete_component(fan.uses[3].get()), Qx_Status::no_error);
    EXPECT_TRUE(sub->is_deleted());
    EXPECT_EQ(project->load_uob_use(inner_id), nullptr);
    EXPECT_FALSE(project->table(Qx3_Table::uob_uses).contains(inner_id));
    EXPECT_FALSE(project->table(Qx3_Table::pflows).contains(sub->id()));
    // The process had five uses, four in the fan and one in "Sub"; both the deleted use and the
    // nested one are gone, which leaves 3.
    EXPECT_EQ(fan.uob->uob_use_ids().used(), 3);
    EXPECT_EQ(fan.fan_in->outgoing_link_ids().used(), 0);
    EXPECT_EQ(fan.flow->uob_use_ids().used(), 3);
}

TEST(Qx3_Process_Flow, DeletingTheFlowDeletesEverythingPlacedInIt) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    ASSERT_EQ(project->delete_component(fan.flow.get()), Qx_Status::no_error);
    for (auto table :
         {Qx3_Table::pflows, Qx3_Table::uob_uses, Qx3_Table::junctions, Qx3_Table::pf_links}) {
        EXPECT_EQ(project->table(table).ids().used(), 0);
    }
    EXPECT_EQ(fan.uob->uob_use_ids().used(), 0);
    // The counter keeps its value with no uses left, so later uses are numbered on from 4.
    EXPECT_EQ(fan.uob->use_counter(), 4);
}

// A process-flow link's record as its table gives it.
TEST(Qx3_Process_Flow, LinkRecordBytes) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx3_PF_Link& link = *fan.links[1];
    // The record is saved explicitly so that the store has current bytes to compare.
    ASSERT_EQ(project->save_component(&link), Qx_Status::no_error);
    const auto& record = store->records(project->file_handle()).at(link.id());
    Bytes b;
    b.u32(link.id()).text("Qx3_PF_Link", 51).u32(2).u32(20);
    b.u32(0).u32(2).u32(1).u32(fan.flow->id()).u32(0).u32(0);
    // The link runs from the fan-out junction to `uses[1]`, and the source id is written before
    // the destination id.
    b.u32(fan.fan_out->id()).u32(fan.uses[1]->id()).u32(0);
    EXPECT_EQ(record, b.data());
}

// A junction's fixed fields after the linkable part, and its link tail.
TEST(Qx3_Process_Flow, JunctionRecordFields) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx3_Junction& junction = *fan.fan_in;
    ASSERT_EQ(project->save_component(&junction), Qx_Status::no_error);
    const auto& record = store->records(project->file_handle()).at(junction.id());
    // The fixed part is 238 bytes, followed by three link ids of four bytes. This has to hold
    // before the comparisons below, because `std::equal` does not check the end of the record.
    ASSERT_EQ(record.size(), 238U + 3 * 4);
    Bytes linkable;
    linkable.u32(fan.flow->id()).u32(0).text("", 51).u32(0).u32(0).u32(0xFFFFFFFF).u32(0xFFFFFFFF);
    linkable.u32(2).u32(1);
    // The linkable part is 83 bytes: 51 for the text and 32 for eight numbers. Starting at 131 it
    // ends at 214, where the junction's own fields begin. Its last two numbers are the link
    // counts, two incoming and one outgoing.
    EXPECT_TRUE(std::equal(linkable.data().begin(), linkable.data().end(), record.begin() + 131));
    Bytes own;
    own.u32(1).u32(0).u32(2).u32(0).u32(0).u32(0);
    own.u32(fan.links[3]->id()).u32(fan.links[4]->id()).u32(fan.links[5]->id());
    // Six numbers take 24 bytes and reach 238, then the tail lists the incoming links 3 and 4
    // before the outgoing link 5.
    EXPECT_TRUE(std::equal(own.data().begin(), own.data().end(), record.begin() + 214));
}

} // namespace
