#include "idef3/Qx3_Process_Flow.h"

#include "idef3/Qx3_Referent.h"
#include "model/Qx_Selection_Info.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

constexpr int goto_type = 1;
constexpr int call_and_wait = 2;

// Selection info cannot be copied; this fills one in place.
struct Selection {
    Qx_Selection_Info info;
    Selection(std::initializer_list<std::uint32_t> ids) {
        for (std::uint32_t id : ids) {
            info.selected_ids().add(id);
        }
    }
};

// A -> B -> C -> D in S, with a use P waiting for the decomposition made from B and C.
TEST(Qx3_Move_Selection, ABoundedSelectionBecomesADecompositionAndTheFlowIsHealed) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> s = project->create_process_flow("S");
    Qx_Ref<Qx3_UOB> uob = project->create_uob("Work");
    std::vector<Qx_Ref<Qx3_Uob_Use>> u;
    for (int i = 0; i < 5; ++i) {
        u.push_back(project->create_uob_use(*uob, *s, false));
    }
    Qx3_Uob_Use& parent = *u[4];
    std::vector<Qx_Ref<Qx3_PF_Link>> l;
    for (int i = 0; i < 3; ++i) {
        l.push_back(project->create_pf_link(*s, *u[i], *u[i + 1]));
    }
    Qx_Ref<Qx3_Referent> at_b = project->create_referent(*s, u[1].get(), goto_type);
    Qx_Ref<Qx3_Referent> on_c = project->create_referent(*s, u[0].get(), call_and_wait);
    ASSERT_EQ(on_c->attach_to(*u[2]), Qx_Status::no_error);
    u[1]->set_user_row(3);

    Qx_Ref<Qx3_Process_Flow> t = project->create_process_flow("T");
    t->set_parent_uob_use(&parent);
    const Selection chosen{u[1]->id(), u[2]->id(), l[1]->id(), on_c->id()};
    const Qx_Selection_Info& selection = chosen.info;
    Qx_Ref<Qx3_Linkable> before;
    Qx_Ref<Qx3_Linkable> after;
    ASSERT_TRUE(s->selection_neighbours(selection, before, after));
    EXPECT_EQ(before->id(), u[0]->id());
    EXPECT_EQ(after->id(), u[3]->id());
    s->move_selection_to(selection, *t);
    Qx3_Process_Flow::splice_use(*s, parent, before.get(), after.get());

    EXPECT_EQ(t->uob_use_ids().used(), 2);
    EXPECT_EQ(s->uob_use_ids().used(), 3);
    EXPECT_TRUE(u[1]->has_link_to(*u[2]));
    EXPECT_EQ(l[1]->diagram_id(), t->id());
    EXPECT_EQ(t->link_ids().used(), 1);
    EXPECT_TRUE(u[0]->has_link_to(parent));
    EXPECT_TRUE(parent.has_link_to(*u[3]));
    EXPECT_EQ(s->link_ids().used(), 2);
    EXPECT_EQ(u[1]->incoming_link_ids().used(), 0);
    EXPECT_EQ(u[2]->outgoing_link_ids().used(), 0);
    EXPECT_EQ(u[1]->user_row(), -1);
    EXPECT_TRUE(at_b->is_deleted());
    EXPECT_EQ(on_c->diagram_id(), t->id());
    EXPECT_EQ(on_c->attached_element_id(), u[2]->id());
}

TEST(Qx3_Move_Selection, SelectedLinksMoveOnlyWithBothEnds) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    Qx_Ref<Qx3_Process_Flow> t = project->create_process_flow("T");
    Qx_Ref<Qx3_Linkable> before;
    Qx_Ref<Qx3_Linkable> after;
    // J1 alone has two outside successors: no splice.
    EXPECT_FALSE(f.flow->selection_neighbours(Selection{f.fan_out->id()}.info, before, after));
    // A selection without outside predecessors is not spliced either.
    EXPECT_FALSE(f.flow->selection_neighbours(Selection{f.uses[0]->id()}.info, before, after));

    const Selection chosen{f.uses[1]->id(), f.links[0]->id(), f.links[1]->id()};
    f.flow->move_selection_to(chosen.info, *t);
    EXPECT_FALSE(f.links[0]->is_deleted());
    EXPECT_EQ(f.links[0]->diagram_id(), f.flow->id());
    EXPECT_TRUE(f.links[1]->is_deleted());
    // B's selected input went; its output now leaves J1 and still ends at J2.
    EXPECT_EQ(f.links[3]->origin_id(), f.fan_out->id());
    EXPECT_EQ(f.links[3]->destination_id(), f.fan_in->id());
    EXPECT_EQ(f.uses[1]->diagram_id(), t->id());
    EXPECT_EQ(f.uses[1]->incoming_link_ids().used() + f.uses[1]->outgoing_link_ids().used(), 0);
    EXPECT_EQ(t->link_ids().used(), 0);
}

// B between the fan-out J1 and the fan-in J2, moved with both its links: the links go (each
// keeps one end behind) and J1 is joined to J2 by a new link, which the rules allow
// between junctions while B's links still stand.
TEST(Qx3_Move_Selection, AnElementMovedWithBothItsLinksLeavesItsNeighboursJoined) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    Qx_Ref<Qx3_Process_Flow> t = project->create_process_flow("T");
    const Selection chosen{f.uses[1]->id(), f.links[1]->id(), f.links[3]->id()};
    f.flow->move_selection_to(chosen.info, *t);
    EXPECT_TRUE(f.links[1]->is_deleted());
    EXPECT_TRUE(f.links[3]->is_deleted());
    EXPECT_TRUE(f.fan_out->has_link_to(*f.fan_in));
    EXPECT_EQ(f.flow->link_ids().used(), 5);
    EXPECT_EQ(f.uses[1]->diagram_id(), t->id());
}

} // namespace
