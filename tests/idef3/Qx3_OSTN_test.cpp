#include "idef3/Qx3_OSTN.h"

#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_OSTN, StateUsesNumberedAndDecompositionsDeletedWithTheirUse) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    auto ostn = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("Life"));
    ostn->set_parent_state_use(nullptr);
    EXPECT_EQ(ostn->number(), 1);
    EXPECT_EQ(project->scenario_counter(), 0);
    auto state = Qx_Ref<Qx3_State>::adopt(project->create_state("Open"));
    auto first = Qx_Ref<Qx3_State_Use>::adopt(project->create_state_use(*state, *ostn, false));
    auto second = Qx_Ref<Qx3_State_Use>::adopt(project->create_state_use(*state, *ostn, false));
    EXPECT_EQ(first->number(), 1);
    EXPECT_EQ(second->number(), 2);
    auto arc =
        Qx_Ref<Qx3_Transition_Arc>::adopt(project->create_transition_arc(*ostn, *first, *second));
    EXPECT_EQ(arc->name_text(), "Open->Open");
    EXPECT_EQ(arc->number(), 0);

    auto d1 = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("D1"));
    d1->set_parent_state_use(second.get());
    auto d2 = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("D2"));
    d2->set_parent_state_use(second.get());
    ASSERT_EQ(project->delete_component(d1.get()), 0);
    auto d3 = Qx_Ref<Qx3_OSTN>::adopt(project->create_ostn("D3"));
    d3->set_parent_state_use(second.get());
    EXPECT_EQ(d3->number(), 3);

    ASSERT_EQ(project->delete_component(second.get()), 0);
    EXPECT_TRUE(d2->is_deleted());
    EXPECT_TRUE(d3->is_deleted());
    EXPECT_TRUE(arc->is_deleted());
    EXPECT_EQ(first->outgoing_link_ids().used(), 0);
    EXPECT_EQ(ostn->state_use_ids().used(), 1);
    EXPECT_EQ(ostn->link_ids().used(), 0);
    EXPECT_EQ(state->state_use_ids().used(), 1);
}

} // namespace
