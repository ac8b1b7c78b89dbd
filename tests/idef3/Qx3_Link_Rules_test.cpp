/*
 * Checks the code that a proposed link between two elements is answered with, and that link_to
 * creates a link only when that code is allowed. Stored links are laid straight through the
 * project, then check_link_to is asked about one more link without creating it. In the table each
 * row starts from a fresh flow, while the state use test builds up one network, so there the order
 * of the steps matters. Process flows and state networks share the codes but differ in how many
 * links an element may take.
 */
#include "idef3/Qx3_Link_Rules.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

using Links = std::vector<std::pair<const char*, const char*>>;

// One flow with uses A to D, fan-out junctions F and M, fan-in junctions G and H, and
// referents: Goto R1, Informational R0, Call and Wait RC (attached to D) and RU (loose).
// Links are laid directly, past the rules, so a row can start from any stored state.
struct Rules_Flow {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow;
    Qx_Ref<Qx3_UOB> uob;
    // Declared after project, so these references are released before the project is destroyed.
    std::map<std::string, Qx_Ref<Qx3_Linkable>> e;

    Rules_Flow() {
        flow = project->create_process_flow("Main");
        uob = project->create_uob("Work");
        for (const char* name : {"A", "B", "C", "D"}) {
            e[name] = project->create_uob_use(*uob, *flow, false);
        }
        e["F"] =
            project->create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        e["M"] =
            project->create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        e["G"] = project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        e["H"] = project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        const std::pair<const char*, int> referents[] = {
            {"R0", 0}, {"R1", 1}, {"RC", 2}, {"RU", 2}};
        // RC and RU have the same type; only the attachment to D below sets them apart, and the
        // rules answer them differently.
        for (const auto& [name, type] : referents) {
            e[name] = project->create_referent(*flow, e["B"].get(), type);
        }
        // EXPECT is used because ASSERT cannot stand in a constructor.
        EXPECT_EQ(static_cast<Qx3_Referent&>(*e["RC"]).attach_to(*e["D"]), Qx_Status::no_error);
    }

    void lay(const Links& links) {
        for (const auto& [from, to] : links) {
            // Names must be ones the constructor made: looking up an unknown name in the map would
            // add an empty reference and then dereference it.
            project->create_pf_link(*flow, *e[from], *e[to]).reset();
        }
    }
};

struct Rule_Row {
    const char* label;
    Links stored;
    const char* origin;
    const char* target;
    int code;
};

// Where several rules apply, a row also fixes which one is reported. An Informational referent
// that already has an input answers destination_taken, not informational_end. A second F to G is a
// duplicate, since a fan-out may branch again, while B, a use whose one output already goes to G,
// answers origin_taken. For the plain cycle, A leads to B and B to C, so a link from C back to A
// closes the ring.
TEST(Qx3_Link_Rules, EveryCodeWithItsCases) {
    const Rule_Row rows[] = {
        {"use with an output", {{"A", "B"}}, "A", "C", qx3_link_rule::origin_taken},
        {"use with an input", {{"A", "B"}}, "C", "B", qx3_link_rule::destination_taken},
        {"fan-out branches again", {{"F", "A"}}, "F", "B", qx3_link_rule::allowed},
        {"fan-in takes another input", {{"A", "G"}}, "B", "G", qx3_link_rule::allowed},
        {"fan-out takes one input", {{"A", "F"}}, "B", "F", qx3_link_rule::destination_taken},
        {"Goto as origin", {}, "R1", "A", qx3_link_rule::goto_origin},
        {"Goto as destination", {}, "A", "R1", qx3_link_rule::allowed},
        {"Informational as origin", {}, "R0", "A", qx3_link_rule::informational_end},
        {"Informational as destination", {}, "A", "R0", qx3_link_rule::informational_end},
        {"Informational with an input", {{"B", "R0"}}, "A", "R0", qx3_link_rule::destination_taken},
        {"attached call as origin", {}, "RC", "A", qx3_link_rule::attached_call_end},
        {"attached call as destination", {}, "A", "RC", qx3_link_rule::attached_call_end},
        {"loose call", {}, "RU", "A", qx3_link_rule::allowed},
        {"closes a cycle", {{"A", "B"}, {"B", "C"}}, "C", "A", qx3_link_rule::closes_cycle},
        {"to itself", {}, "A", "A", qx3_link_rule::closes_cycle},
        {"twice", {{"F", "G"}}, "F", "G", qx3_link_rule::duplicate},
        {"fan-out to a second fan-in", {{"F", "G"}}, "F", "H", qx3_link_rule::breaks_pairing},
        {"second fan-out to a fan-in", {{"F", "G"}}, "M", "G", qx3_link_rule::breaks_pairing},
        // G, A and B each have one input: a walk that remembers merges only never ends.
        {"stored cycle outside the link",
         {{"G", "A"}, {"A", "B"}, {"B", "G"}},
         "D",
         "G",
         qx3_link_rule::allowed},
        {"into a stored cycle",
         {{"G", "A"}, {"A", "B"}, {"B", "G"}},
         "B",
         "G",
         qx3_link_rule::origin_taken},
    };
    for (const Rule_Row& row : rows) {
        SCOPED_TRACE(row.label);
        // A new flow for each row keeps the links of one case out of the next.
        Rules_Flow w;
        w.lay(row.stored);
        EXPECT_EQ(w.e[row.origin]->check_link_to(*w.e[row.target]), row.code);
    }
}

TEST(Qx3_Link_Rules, CycleWalkEndsOnAStoredCycle) {
    Rules_Flow w;
    w.lay({{"G", "A"}, {"A", "B"}, {"B", "G"}});
    // The walk is asked directly here, because for B to G check_link_to already answers
    // origin_taken. The ring G, A, B does not contain D, so a link from D closes nothing; B can be
    // reached from G, so a link from B does.
    EXPECT_FALSE(w.e["D"]->link_would_close_cycle(*w.e["G"]));
    EXPECT_TRUE(w.e["B"]->link_would_close_cycle(*w.e["G"]));
}

TEST(Qx3_Link_Rules, LinkToCreatesOnlyWhenAllowedAndMovesEndsIntoTheFlow) {
    Rules_Flow w;
    Qx_Ref<Qx3_Process_Flow> other = w.project->create_process_flow("Other");
    Qx_Ref<Qx3_Uob_Use> far = w.project->create_uob_use(*w.uob, *other, false);
    Qx_Ref<Qx3_Referent> go = w.project->create_referent(*other, far.get(), 1);
    // Taken before the refused link, so an unchanged counter proves that nothing was created.
    const std::int32_t links_before = w.project->pf_link_counter();

    EXPECT_EQ(w.e["R1"]->link_to(*w.e["A"], *w.flow), qx3_link_rule::goto_origin);
    EXPECT_EQ(w.project->pf_link_counter(), links_before);

    // far still belongs to Other. Linking it into Main moves it there first, so its diagram id and
    // the element lists of both flows change.
    EXPECT_EQ(w.e["A"]->link_to(*far, *w.flow), qx3_link_rule::allowed);
    EXPECT_EQ(far->diagram_id(), w.flow->id());
    EXPECT_TRUE(w.flow->contains_element(far->id()));
    EXPECT_FALSE(other->contains_element(far->id()));
    EXPECT_TRUE(w.e["A"]->has_link_to(*far));
    // The Goto referent pointing at the moved use has gone with the move.
    EXPECT_TRUE(go->is_deleted());
}

// A fork S1 (to S2 and S3), a merge S2 (from S1 and S4), and S4 leading to S5 too.
TEST(Qx3_Link_Rules, StateUsesTakeAnyNumberOfArcsButForksStayOffMerges) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Life");
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    std::vector<Qx_Ref<Qx3_State_Use>> s;
    for (int i = 0; i < 7; ++i) {
        s.push_back(project->create_state_use(*state, *ostn, false));
    }
    // Stores arcs without asking the rules, so the network can also hold what check_link_to would
    // refuse.
    auto arc = [&](int from, int to) {
        project->create_transition_arc(*ostn, *s[from], *s[to]).reset();
    };
    arc(1, 2);
    arc(1, 3);
    arc(4, 5);
    // S1 already forks to S2 and S3, and a further branch is fine while none of its targets is a
    // merge.
    EXPECT_EQ(s[1]->check_link_to(*s[6]), qx3_link_rule::allowed);
    EXPECT_EQ(s[6]->check_link_to(*s[3]), qx3_link_rule::allowed);
    // S4 already leads to S5, so this arc would make it a fork, and S2, fed by S1, would become a
    // merge with two forks leading into it.
    EXPECT_EQ(s[4]->check_link_to(*s[2]), qx3_link_rule::breaks_pairing);
    // Lays the arc just refused. S2 is now a merge under the fork S1, so the two questions allowed
    // above are answered differently: S3 may not become a second merge of S1, and S1 may not
    // branch further.
    arc(4, 2);
    EXPECT_EQ(s[6]->check_link_to(*s[3]), qx3_link_rule::breaks_pairing);
    EXPECT_EQ(s[1]->check_link_to(*s[6]), qx3_link_rule::breaks_pairing);
    EXPECT_EQ(s[2]->check_link_to(*s[1]), qx3_link_rule::closes_cycle);
    EXPECT_EQ(s[1]->check_link_to(*s[2]), qx3_link_rule::duplicate);
    EXPECT_EQ(s[0]->link_to(*s[1], *ostn), qx3_link_rule::allowed);
    // Four arcs were laid by hand and link_to added the fifth; the checks in between added none.
    EXPECT_EQ(ostn->link_ids().used(), 5);
}

} // namespace
