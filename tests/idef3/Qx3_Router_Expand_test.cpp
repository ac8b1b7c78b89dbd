#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Router.h"
#include "model/Qx_Stored_Code.h"

#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct Expand_Test : ::testing::Test {
    // Ids start again in every test's project: no label of an earlier test may name them.
    Expand_Test() { Flow_Builder::labels().clear(); }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Flow_Builder main{*project, "Main"};
    Flow_Builder decomp{*project, "Decomp"};

    // U in Main between P and S shows the contents of Decomp.
    void decompose_u(Qx3_Plug_Mode plug) {
        main.chain("P U S");
        auto& use = static_cast<Qx3_Uob_Use&>(main.at("U"));
        decomp.flow().set_parent_uob_use(&use);
        use.set_chosen_decomposition(decomp.flow().id());
        use.set_plug_decomposition(plug);
    }

    std::unique_ptr<Qx3_PF_Router> routed;

    std::string expanded_layout() {
        routed = std::make_unique<Qx3_PF_Router>(&main.flow());
        routed->set_expand_decompositions(true);
        routed->route();
        expect_own_cells(*routed);
        return dump_layout(*routed);
    }

    // S follows a connector that came in place of a use and has no input of its own.
    void expect_s_after_unfed_exit() {
        const Qx3_Routed_Elmt* s = layout_element(*routed, "S");
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->predecessors.count(), 1);
        const Qx3_Routed_Elmt* exit = s->predecessors.head()->item;
        EXPECT_EQ(exit->predecessors.count(), 0);
        EXPECT_EQ(s->row, exit->row);
        EXPECT_GT(s->column, exit->column);
    }
};

TEST_F(Expand_Test, ChainTakesThePlaceOfItsUseWithoutProjectLinks) {
    decomp.chain("A B");
    decompose_u(Qx3_Plug_Mode::apart);
    const int links_before = main.flow().link_ids().used();
    Qx3_PF_Router router(&main.flow());
    router.set_expand_decompositions(true);
    router.route();
    expect_golden("expand_chain.txt", dump_layout(router));
    const Qx3_Routed_Elmt* p = router.start_elements().head()->item;
    ASSERT_EQ(p->successors.count(), 1);
    const Qx3_Routed_Link* into = p->link_to(*p->first_successor());
    ASSERT_NE(into, nullptr);
    EXPECT_EQ(into->component_id(), 0U);
    EXPECT_EQ(main.flow().link_ids().used(), links_before);
    EXPECT_EQ(decomp.flow().junction_ids().used(), 0);
}

// Only the router holds the decomposition's components: routing again keeps them at hand
// instead of reading them back from the file, in both plug modes.
TEST_F(Expand_Test, RoutingAgainReadsNothingBackOfAnExpandedDecomposition) {
    main.chain("P U S");
    auto& use = static_cast<Qx3_Uob_Use&>(main.at("U"));
    {
        Flow_Builder inner(*project, "Inner");
        inner.chain("A F1 B I1 D");
        inner.chain("F1 C I1");
        inner.flow().set_parent_uob_use(&use);
        use.set_chosen_decomposition(inner.flow().id());
    }
    for (const Qx3_Plug_Mode plug : {Qx3_Plug_Mode::apart, Qx3_Plug_Mode::plugged}) {
        use.set_plug_decomposition(plug);
        const std::string first = expanded_layout();
        const std::map<std::uint32_t, int> reads = store->reads;
        routed->route();
        // Plug mode 1 makes its junctions and links anew; what was there is not read again.
        for (const auto& [key, count] : reads) {
            EXPECT_EQ(store->reads[key], count)
                << "record " << key << ", plug mode " << stored_code(plug);
        }
        EXPECT_EQ(dump_layout(*routed), first) << "plug mode " << stored_code(plug);
    }
}

TEST_F(Expand_Test, TwoStartsGetAConnectorOrAPluggedJunction) {
    decomp.chain("A C");
    decomp.chain("B C");
    decompose_u(Qx3_Plug_Mode::apart);
    expect_golden("expand_two_starts_plug0.txt", expanded_layout());
    EXPECT_EQ(decomp.flow().junction_ids().used(), 0);

    auto& use = static_cast<Qx3_Uob_Use&>(main.at("U"));
    use.set_plug_decomposition(Qx3_Plug_Mode::plugged);
    expect_golden("expand_two_starts_plug1.txt", expanded_layout());
    EXPECT_EQ(decomp.flow().junction_ids().used(), 1);
    const int links = decomp.flow().link_ids().used();
    // The plugged junction now leads the flow: expanding again makes nothing more.
    expect_golden("expand_two_starts_plug1.txt", expanded_layout());
    EXPECT_EQ(decomp.flow().junction_ids().used(), 1);
    EXPECT_EQ(decomp.flow().link_ids().used(), links);
}

TEST_F(Expand_Test, TwoEndsInPlugModeOneMakeAStoredExitOnce) {
    decomp.chain("A B");
    decomp.chain("A C");
    decompose_u(Qx3_Plug_Mode::plugged);
    const std::string first = expanded_layout();
    expect_golden("expand_two_ends_plug1.txt", first);
    ASSERT_EQ(decomp.flow().junction_ids().used(), 1);
    const std::uint32_t exit = decomp.flow().junction_ids()[0];
    EXPECT_EQ(decomp.flow().plug_exit_id(), exit);
    EXPECT_EQ(decomp.flow().link_ids().used(), 4);

    EXPECT_EQ(expanded_layout(), first);
    EXPECT_EQ(decomp.flow().junction_ids().used(), 1);
    EXPECT_EQ(decomp.flow().link_ids().used(), 4);
    EXPECT_EQ(decomp.flow().plug_exit_id(), exit);
}

TEST_F(Expand_Test, SingleEndInPlugModeOneLeavesTheProjectAsItWas) {
    decomp.chain("A B");
    decompose_u(Qx3_Plug_Mode::plugged);
    const int project_links = main.flow().link_ids().used() + decomp.flow().link_ids().used();
    expect_golden("expand_chain.txt", expanded_layout());
    EXPECT_EQ(decomp.flow().junction_ids().used(), 0);
    EXPECT_EQ(main.flow().link_ids().used() + decomp.flow().link_ids().used(), project_links);
}

TEST_F(Expand_Test, ALoopInsideKeepsItsLinks) {
    // B waits for C's link back and is walked past once nothing else is left; D is the only
    // end, and the loop's own links survive the expansion in both plug modes.
    decomp.chain("A B C D");
    decomp.link("C", "B");
    for (const Qx3_Plug_Mode plug : {Qx3_Plug_Mode::apart, Qx3_Plug_Mode::plugged}) {
        if (plug == Qx3_Plug_Mode::apart) {
            decompose_u(plug);
        } else {
            static_cast<Qx3_Uob_Use&>(main.at("U")).set_plug_decomposition(plug);
        }
        expect_golden("expand_loop.txt", expanded_layout());
        EXPECT_EQ(decomp.flow().link_ids().used(), 4) << "plug mode " << stored_code(plug);
        EXPECT_EQ(decomp.flow().junction_ids().used(), 0) << "plug mode " << stored_code(plug);
    }
}

// Goto referents are not led into the exit: with nothing else at the end, the exit is a join
// without inputs from which the use's successors hang. Nothing can enter it, so the layout
// starts again from it and S is laid out right of it.
TEST_F(Expand_Test, DecompositionEndingOnlyInGotos) {
    decomp.use("A");
    decomp.goto_referent("G1");
    decomp.goto_referent("G2");
    decomp.chain("A F1 B G1");
    decomp.chain("F1 C G2");
    decompose_u(Qx3_Plug_Mode::apart);
    expect_golden("expand_goto_ends.txt", expanded_layout());
    EXPECT_EQ(decomp.flow().junction_ids().used(), 1);
    expect_s_after_unfed_exit();
}

// One level down, the element after such an exit is an end of the enclosing decomposition
// and leads on to what follows the outer use.
TEST_F(Expand_Test, ExitWithoutInputsInsideAnExpandedDecomposition) {
    Flow_Builder inner{*project, "Inner"};
    inner.use("X1");
    inner.goto_referent("G1");
    inner.chain("X1 G1");
    decomp.chain("A V W");
    auto& v = static_cast<Qx3_Uob_Use&>(decomp.at("V"));
    inner.flow().set_parent_uob_use(&v);
    v.set_chosen_decomposition(inner.flow().id());
    decompose_u(Qx3_Plug_Mode::apart);
    expanded_layout();
    const Qx3_Routed_Elmt* w = layout_element(*routed, "W");
    const Qx3_Routed_Elmt* s = layout_element(*routed, "S");
    ASSERT_NE(w, nullptr);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->predecessors.count(), 1);
    EXPECT_EQ(s->predecessors.head()->item, w);
    EXPECT_EQ(s->row, w->row);
    EXPECT_GT(s->column, w->column);
    ASSERT_EQ(w->predecessors.count(), 1);
    EXPECT_EQ(w->predecessors.head()->item->predecessors.count(), 0);
}

TEST_F(Expand_Test, AFlowIsNeverNestedInsideItself) {
    decomp.chain("A V B");
    decompose_u(Qx3_Plug_Mode::apart);
    auto& inner = static_cast<Qx3_Uob_Use&>(decomp.at("V"));
    inner.set_chosen_decomposition(main.flow().id());
    expect_golden("expand_recursive.txt", expanded_layout());

    auto& outer = static_cast<Qx3_Uob_Use&>(main.at("U"));
    outer.set_chosen_decomposition(main.flow().id());
    expect_golden("expand_self.txt", expanded_layout());
}

// A closed loop starts at its oldest element; when that element is itself expanded, the
// entry of its decomposition starts the loop in its place, so the loop is laid out with it.
TEST_F(Expand_Test, LoopWhoseStartIsExpandedKeepsAStart) {
    Flow_Builder inner{*project, "Inner"};
    inner.chain("X1 X2");
    decomp.chain("A B");
    decomp.link("B", "A");
    auto& a = static_cast<Qx3_Uob_Use&>(decomp.at("A"));
    inner.flow().set_parent_uob_use(&a);
    a.set_chosen_decomposition(inner.flow().id());
    decompose_u(Qx3_Plug_Mode::apart);
    const std::string first = expanded_layout();
    EXPECT_EQ(layout_element(*routed, "U"), nullptr);
    EXPECT_EQ(layout_element(*routed, "A"), nullptr);
    for (const char* label : {"X1", "X2", "B", "S"}) {
        EXPECT_NE(layout_element(*routed, label), nullptr) << label;
    }
    routed->route();
    EXPECT_EQ(dump_layout(*routed), first);
}

// B starts a closed loop, so it already has an input and refuses a link from a new junction.
// A plugged entry that cannot lead every start is not kept: otherwise every expansion would
// find it as one more start and make another.
TEST_F(Expand_Test, PluggedEntryThatCannotLeadEveryStartIsNotKept) {
    decomp.chain("A C");
    decomp.chain("B D");
    decomp.link("D", "B");
    decompose_u(Qx3_Plug_Mode::plugged);
    const int links = decomp.flow().link_ids().used();
    const std::string first = expanded_layout();
    for (int again = 0; again < 2; ++again) {
        EXPECT_EQ(expanded_layout(), first);
        EXPECT_EQ(decomp.flow().link_ids().used(), links);
        EXPECT_EQ(decomp.flow().junction_ids().used(), 0);
    }
}

TEST_F(Expand_Test, UseWithoutPredecessorsHandsTheEntryToTheStarts) {
    decomp.chain("A B");
    main.chain("U S");
    auto& use = static_cast<Qx3_Uob_Use&>(main.at("U"));
    decomp.flow().set_parent_uob_use(&use);
    use.set_chosen_decomposition(decomp.flow().id());
    expect_golden("expand_at_start.txt", expanded_layout());
}

} // namespace

namespace {

TEST(Expand_Ostn, StateUseExpandsIntoTheFirstDecomposingNetwork) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Ostn_Builder top(*project, "Top");
    top.arc("S1", "S2");
    top.arc("S2", "S3");
    Ostn_Builder inner(*project, "Inner");
    inner.arc("T1", "T2");
    auto& use = static_cast<Qx3_State_Use&>(top.state("S2"));
    use.set_chosen_decomposition_id(inner.ostn().id());

    Qx3_OSTN_Router router(&top.ostn());
    router.set_expand_decompositions(true);
    router.route();
    // No decomposition listed: the chosen id alone expands nothing.
    expect_golden("expand_ostn_none.txt", dump_layout(router));

    use.decomposition_ids().add(inner.ostn().id());
    router.route();
    expect_golden("expand_ostn.txt", dump_layout(router));
}

} // namespace
