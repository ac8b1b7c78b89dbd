/*
 * Tests the order in which a node list numbers and shows the elements of process flows, and what
 * happens when one node is dropped on another. Flow_Builder makes small flows in an in-memory
 * project, and Fan adds a fixed branching shape whose link order can be swapped. The ordering
 * tests compare element ids, precedence numbers and a tab-indented outline with expected values.
 * The drop tests build on the same fixture: one checks the code that drop_action predicts, the
 * other performs drops and reads the changed model. Expected ids come from the elements
 * themselves, so no test relies on particular id values.
 */
#include "idef3/Component_Node_List.h"

#include "idef3/PF_Component_Node.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Referent.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> ids_of(const Id_Array& ids) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < ids.used(); ++i) {
        out.push_back(ids[i]);
    }
    return out;
}

// A flow of named processes; every element stays held until the test ends.
struct Flow_Builder {
    Qx3_Project& project;
    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx_Component>> held;

    // A null parent makes a top-level flow; a use as parent makes the new flow a decomposition of
    // that use.
    Flow_Builder(Qx3_Project& owner, const char* name, Qx3_Uob_Use* parent = nullptr)
        : project(owner) {
        flow = project.create_process_flow(name);
        flow->set_parent_uob_use(parent);
    }
    // Makes a new process and one use of it in the flow. The raw pointer handed back stays usable
    // because the references are moved into held, so it must not be used after the builder is
    // gone.
    Qx3_Uob_Use* use(const char* process) {
        Qx_Ref<Qx3_UOB> uob = project.create_uob(process);
        Qx_Ref<Qx3_Uob_Use> made = project.create_uob_use(*uob, *flow, false);
        Qx3_Uob_Use* const kept = made.get();
        held.push_back(std::move(uob));
        held.push_back(std::move(made));
        return kept;
    }
    Qx3_Junction* junction(Qx3_Junction_Fan fan) {
        Qx_Ref<Qx3_Junction> made =
            project.create_junction(*flow, fan, Qx3_Junction_Type::sync_and);
        Qx3_Junction* const kept = made.get();
        held.push_back(std::move(made));
        return kept;
    }
    void link(Qx3_Linkable& from, Qx3_Linkable& to) {
        held.push_back(project.create_pf_link(*flow, from, to));
    }
};

// A -> J (fan out) -> B, C -> G (fan in) -> D; swapped links J to C before J to B.
struct Fan {
    Qx3_Uob_Use *a, *b, *c, *d;
    Qx3_Junction *j, *g;

    // Only the creation order of the two links leaving J depends on swapped; elements and
    // remaining links are made in the same order both times. A difference in routing between the
    // two shapes therefore comes from link order alone.
    Fan(Flow_Builder& f, bool swapped) {
        a = f.use("A");
        b = f.use("B");
        c = f.use("C");
        d = f.use("D");
        j = f.junction(Qx3_Junction::fan_out);
        g = f.junction(Qx3_Junction::fan_in);
        f.link(*a, *j);
        f.link(*j, swapped ? *c : *b);
        f.link(*j, swapped ? *b : *c);
        f.link(*b, *g);
        f.link(*c, *g);
        f.link(*g, *d);
    }
};

// Looks an element up by component id among those the router laid out. The result -1 means it was
// not routed; it compares as lower than row 0, so a missing element would look as if it were above
// the others.
int row_of(const Qx3_Router& router, std::uint32_t id) {
    W_TList_Iterator<Qx3_Routed_Elmt> it(router.own_elements());
    while (const Qx3_Routed_Elmt* element = it.next_item()) {
        if (element->component_id() == id) {
            return element->row;
        }
    }
    return -1;
}

class Precedence_Order : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    std::string outline(const Qx_Indented_Node_List& list) const {
        std::ostringstream out;
        list.write_outline(out);
        return out.str();
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
};

TEST_F(Precedence_Order, JoinWaitsForTheBranchInTheLowerRow) {
    for (const bool swapped : {false, true}) {
        Flow_Builder f(*project, swapped ? "Swapped" : "Plain");
        const Fan fan(f, swapped);
        Qx3_PF_Router router(f.flow.get());
        router.route();
        // The router is asked which branch it placed higher, and the list is then expected to
        // follow that answer. With the plain link order B is above C; with the swapped order C is
        // above B.
        const bool b_above = row_of(router, fan.b->id()) < row_of(router, fan.c->id());
        EXPECT_EQ(b_above, !swapped);
        const Qx3_Uob_Use* upper = b_above ? fan.b : fan.c;
        const Qx3_Uob_Use* lower = b_above ? fan.c : fan.b;

        Component_Node_List list(*project, precedence_order);
        list.refresh(true);
        // The join G may come only after both branches, so it is fifth and D sixth. In the plain
        // pass this reads A, J, B, C, G, D, and in the swapped pass A, J, C, B, G, D.
        const std::vector<std::uint32_t> expected = {fan.a->id(), fan.j->id(), upper->id(),
                                                     lower->id(), fan.g->id(), fan.d->id()};
        EXPECT_EQ(ids_of(list.element_ids()), expected) << swapped;
        EXPECT_EQ(precedence_number(fan.a->id()), 1);
        EXPECT_EQ(precedence_number(fan.d->id()), 6);
        // Computing again numbers the same way.
        list.compute_precedence_order();
        EXPECT_EQ(precedence_number(fan.d->id()), 6);
        EXPECT_EQ(ids_of(list.precedence_ids()), expected);
        // Both passes share one project. Without this deletion the second list would also hold the
        // first pass's flow, and its ids would not match the six expected.
        ASSERT_EQ(project->delete_component(f.flow.get()), Qx_Status::no_error);
    }
}

TEST_F(Precedence_Order, ElementsBehindACycleAndLoneElementsKeepAPlace) {
    Flow_Builder f(*project, "Loop");
    Qx3_Uob_Use* s = f.use("S");
    Qx3_Uob_Use* x = f.use("X");
    Qx3_Uob_Use* y = f.use("Y");
    Qx3_Uob_Use* z = f.use("Z");
    Qx3_Uob_Use* lone = f.use("U");
    Qx3_Uob_Use* t = f.use("T");
    f.link(*s, *x);
    f.link(*x, *y);
    f.link(*y, *x);
    f.link(*y, *z);
    f.link(*s, *t);

    Component_Node_List list(*project, precedence_order);
    list.refresh(true);
    const std::vector<std::uint32_t> ids = ids_of(list.element_ids());
    ASSERT_EQ(ids.size(), 6u);
    // S has no incoming link and comes first, and T follows once S is placed. X waits for Y and Y
    // for X, so neither becomes ready, and Z waits behind them. The unlinked U still comes before
    // these three.
    EXPECT_EQ(ids[0], s->id());
    EXPECT_EQ(ids[1], t->id());
    EXPECT_EQ(ids[2], lone->id());
    // Behind the cycle, in the order the router reads the flow's elements.
    std::vector<std::uint32_t> behind;
    const std::unique_ptr<Qx_List> listed = f.flow->linkables(false);
    Qx_List_Iterator it(*listed);
    while (const Qx_Component* element = it.next_item()) {
        const std::uint32_t id = element->id();
        if (id == x->id() || id == y->id() || id == z->id()) {
            behind.push_back(id);
        }
    }
    // The three blocked elements fill positions 3 to 5. Their expected order is read from the flow
    // instead of being written out, since it depends on how the flow lists its elements.
    EXPECT_EQ((std::vector<std::uint32_t>(ids.begin() + 3, ids.end())), behind);
    EXPECT_GT(precedence_number(z->id()), precedence_number(lone->id()));

    // Every use node of the flow has a number, so the children sort by precedence.
    list.expand_all(nullptr);
    // Seven rows are the flow itself plus its six uses. The flow takes row 0, so S is in row 1, T
    // in row 2 and U in row 3.
    EXPECT_EQ(list.row_count(), 7);
    EXPECT_EQ(list.node_at_row(1)->key(), s->id());
    EXPECT_EQ(list.node_at_row(3)->key(), lone->id());
}

TEST_F(Precedence_Order, AttachedReferentsAreNeverVisited) {
    constexpr int uob_referent = 2;
    Flow_Builder f(*project, "Notes");
    Qx3_Uob_Use* a = f.use("A");
    Qx3_Uob_Use* b = f.use("B");
    f.link(*a, *b);
    Qx_Ref<Qx3_Referent> attached = project->create_referent(*f.flow, a, uob_referent);
    Qx_Ref<Qx3_Referent> linked = project->create_referent(*f.flow, b, uob_referent);
    Qx_Ref<Qx3_Referent> loose = project->create_referent(*f.flow, b, uob_referent);
    // The three referents differ in how they are tied to the flow: the first is attached to A, the
    // second is reached by a link from B, and the third has neither. Only the attached one is
    // missing from the expected ids.
    ASSERT_EQ(attached->attach_to(*a), Qx_Status::no_error);
    f.link(*b, *linked);

    Component_Node_List list(*project, precedence_order);
    list.refresh(true);
    EXPECT_EQ(ids_of(list.element_ids()),
              (std::vector<std::uint32_t>{a->id(), b->id(), linked->id(), loose->id()}));
}

TEST_F(Precedence_Order, DecompositionsFollowTheirParentFlow) {
    Flow_Builder top(*project, "Top");
    Qx3_Uob_Use* p = top.use("P");
    Qx3_Uob_Use* q = top.use("Q");
    top.link(*p, *q);
    Flow_Builder inner(*project, "Inner", p);
    Qx3_Uob_Use* p1 = inner.use("P1");
    Qx3_Uob_Use* p2 = inner.use("P2");
    // The link runs from P2 to P1, against both creation order and alphabetical order, so a list
    // that ignored links would fail the checks below.
    inner.link(*p2, *p1);

    Component_Node_List list(*project, precedence_order);
    list.refresh(true);
    // The numbering finishes all of Top before it enters Inner, giving P, Q, P2, P1. The outline
    // below nests instead, so Inner and its uses appear under P, ahead of Q.
    EXPECT_EQ(ids_of(list.element_ids()),
              (std::vector<std::uint32_t>{p->id(), q->id(), p2->id(), p1->id()}));
    EXPECT_EQ(list.roots().count(), 1);
    list.expand_all(nullptr);
    EXPECT_EQ(outline(list), "Top\n\tP\n\t\tInner\n\t\t\tP2\n\t\t\tP1\n\tQ\n");

    // Top-level flows carry no number: in precedence order roots compare equal.
    int result = 5;
    compare_node_precedence(result, list.roots().item_at(0), list.roots().item_at(0));
    EXPECT_EQ(result, 0);

    // The order flag is read without naming a list. After this list is constructed it is
    // alphabetical, although the earlier list asked for precedence order, so P1 now comes before
    // P2 despite the link.
    Sub_Node_List sub(*inner.flow);
    EXPECT_EQ(node_list_order_flag(), alphabetical_order);
    sub.fill_for_flow();
    sub.expand_all(nullptr);
    EXPECT_EQ(outline(sub), "Inner\n\tP1\n\tP2\n");
}

// Scenarios T1 (u1 decomposed by D1 holding d1; u2) and T2 (v1).
class Drop_Codes : public Precedence_Order {
protected:
    void SetUp() override {
        Precedence_Order::SetUp();
        t1 = std::make_unique<Flow_Builder>(*project, "T1");
        u1 = t1->use("U1");
        u2 = t1->use("U2");
        d1 = std::make_unique<Flow_Builder>(*project, "D1", u1);
        du = d1->use("DU");
        t2 = std::make_unique<Flow_Builder>(*project, "T2");
        v1 = t2->use("V1");
    }
    // Releases the held elements while the project they belong to still exists. The decomposition
    // D1 goes before T1, whose use U1 is its parent.
    void TearDown() override {
        d1.reset();
        t2.reset();
        t1.reset();
    }
    // Asks what a drop would do without carrying it out. A null onto stands for empty space, and
    // the nodes are temporary ones built around the components, so no list is needed.
    int code(Qx_Component* dragged, Qx_Component* onto, bool copy) {
        PF_Component_Node node(*dragged, nullptr);
        if (onto == nullptr) {
            return node.drop_action(nullptr, copy);
        }
        PF_Component_Node target(*onto, nullptr);
        return node.drop_action(&target, copy);
    }
    // The counterpart of code that carries the drop out; the model may have changed when it
    // returns.
    int drop(Qx_Component* dragged, Qx_Component* onto, bool copy) {
        PF_Component_Node node(*dragged, nullptr);
        if (onto == nullptr) {
            return node.drop(nullptr, copy);
        }
        PF_Component_Node target(*onto, nullptr);
        return node.drop(&target, copy);
    }

    std::unique_ptr<Flow_Builder> t1, d1, t2;
    Qx3_Uob_Use *u1 = nullptr, *u2 = nullptr, *du = nullptr, *v1 = nullptr;
};

TEST_F(Drop_Codes, TableOfWhatADropWouldDo) {
    struct Case {
        const char* name;
        Qx_Component* dragged;
        Qx_Component* onto;
        bool copy;
        int expected;
    };
    Qx_Component* flow_t1 = t1->flow.get();
    Qx_Component* flow_d1 = d1->flow.get();
    Qx_Component* flow_t2 = t2->flow.get();
    // The expected codes depend on what is dragged, what it lands on and whether it is copied. A
    // use gives 10 on another flow and 12 on a use there, or 15 and 16 when copied. A flow gives
    // 11 on a use, 13 on another flow, and 14 on empty space if it is a decomposition. Zero marks
    // drops with no effect, such as onto the present place or onto something below the dragged
    // item.
    const Case cases[] = {
        {"use on its own flow", u1, flow_t1, false, 0},
        {"use on the flow decomposing it", u1, flow_d1, false, 0},
        {"use on another flow", u2, flow_t2, false, 10},
        {"use copied to another flow", u2, flow_t2, true, 15},
        {"flow on a use inside it", flow_d1, du, false, 0},
        {"flow on a use of a flow below it", flow_t1, du, false, 0},
        {"flow on an unrelated use", flow_t2, u2, false, 11},
        {"flow on itself", flow_t1, flow_t1, false, 0},
        {"flow on its descendant", flow_t1, flow_d1, false, 0},
        {"flow on an unrelated flow", flow_t2, flow_t1, false, 13},
        {"decomposition on another flow", flow_d1, flow_t2, false, 13},
        {"use on a use of another flow", u2, v1, false, 12},
        {"use copied beside a use", u2, v1, true, 16},
        {"use on a use of its own flow", u2, u1, false, 0},
        {"use on a use below it", u1, du, false, 0},
        {"scenario on empty space", flow_t1, nullptr, false, 0},
        {"decomposition on empty space", flow_d1, nullptr, false, 14},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(code(c.dragged, c.onto, c.copy), c.expected) << c.name;
    }
}

TEST_F(Drop_Codes, DropsChangeTheModelAndTheOutlineFollows) {
    Component_Node_List list(*project, alphabetical_order);
    list.refresh(true);
    list.expand_all(nullptr);
    EXPECT_EQ(outline(list), "T1\n\tU1\n\t\tD1\n\t\t\tDU\n\tU2\nT2\n\tV1\n");

    // Dropping scenario T2 on U2 turns it into a decomposition of U2, so its parent id changes and
    // the outline shows it one level below that use.
    EXPECT_EQ(drop(t2->flow.get(), u2, false), 11);
    EXPECT_EQ(t2->flow->parent_use_id(), u2->id());
    list.refresh(true);
    list.expand_all(nullptr);
    EXPECT_EQ(outline(list), "T1\n\tU1\n\t\tD1\n\t\t\tDU\n\tU2\n\t\tT2\n\t\t\tV1\n");

    // T1 is already top-level, so empty space has nothing to change. D1 still hangs under U1, and
    // the same drop frees it, leaving a parent id of 0.
    EXPECT_EQ(drop(t1->flow.get(), nullptr, false), 0);
    EXPECT_EQ(drop(d1->flow.get(), nullptr, false), 14);
    EXPECT_EQ(d1->flow->parent_use_id(), 0u);
    // A copy leaves the original where it was: U2 still belongs to T1 while a second U2 appears in
    // D1. The outline below also shows that T2, which hangs under the original, is not repeated
    // under the copy.
    EXPECT_EQ(drop(u2, d1->flow.get(), true), 15);
    EXPECT_EQ(u2->diagram_id(), t1->flow->id());
    list.refresh(true);
    list.expand_all(nullptr);
    EXPECT_EQ(outline(list), "D1\n\tDU\n\tU2\nT1\n\tU1\n\tU2\n\t\tT2\n\t\t\tV1\n");

    // Dropping a flow on a flow hands over its elements: D1 held DU and the copied U2 and is left
    // with none. It remains usable as a target, which the next drop relies on.
    EXPECT_EQ(drop(d1->flow.get(), t1->flow.get(), false), 13);
    EXPECT_EQ(d1->flow->element_count(), 0);
    EXPECT_EQ(drop(v1, d1->flow.get(), false), 10);
    EXPECT_EQ(v1->diagram_id(), d1->flow->id());
    // The target here is a use, and V1 ends up in the flow that holds that use. U2 is in T1, so V1
    // moves from D1 to T1.
    EXPECT_EQ(drop(v1, u2, false), 12);
    EXPECT_EQ(v1->diagram_id(), t1->flow->id());
}

} // namespace
