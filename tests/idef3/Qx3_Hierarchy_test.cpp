#include "idef3/Qx3_Hierarchy.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Scenario S with uses of B and A (A decomposed by a1 and a2, B by b1); a1 holds uses of D
// and C, decomposed by d1 and c1. Uses are placed out of name order on purpose.
struct Two_Levels {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::map<std::string, Qx_Ref<Qx3_Process_Flow>> f;
    std::map<std::string, Qx_Ref<Qx3_Uob_Use>> u;
    std::vector<Qx_Ref<Qx3_UOB>> uobs;

    Two_Levels() {
        add_flow("S", nullptr);
        add_use("B", "S");
        add_use("A", "S");
        add_flow("a1", "A");
        add_flow("a2", "A");
        add_flow("b1", "B");
        add_use("D", "a1");
        add_use("C", "a1");
        add_flow("c1", "C");
        add_flow("d1", "D");
    }
    void add_flow(const char* name, const char* parent) {
        f[name] = project->create_process_flow(name);
        f[name]->set_parent_uob_use(parent == nullptr ? nullptr : u[parent].get());
    }
    void add_use(const char* name, const char* flow) {
        uobs.push_back(project->create_uob(name));
        u[name] = project->create_uob_use(*uobs.back(), *f[flow], false);
    }
};

std::string names(const Qx_List& list) {
    std::string text;
    for (int i = 0; i < list.count(); ++i) {
        text += list.item_at(i)->name_text() + " ";
    }
    return text;
}

TEST(Qx3_Hierarchy, DecompositionWalkIsDepthFirstWithDeeperLevelsReversed) {
    Two_Levels t;
    EXPECT_EQ(names(*list_decomposition_flows(*t.f["S"])), "a1 d1 c1 a2 b1 ");
    EXPECT_EQ(names(*list_decomposition_flows(*t.f["a1"])), "c1 d1 ");
    EXPECT_EQ(list_decomposition_flows(*t.f["b1"])->count(), 0);
    Qx_List first_level(true);
    append_decompositions(first_level, *t.f["S"]);
    EXPECT_EQ(names(first_level), "a1 a2 b1 ");
}

TEST(Qx3_Hierarchy, WalkingUpAndAncestry) {
    Two_Levels t;
    Qx3_Process_Flow& s = *t.f["S"];
    Qx3_Process_Flow& a1 = *t.f["a1"];
    Qx3_Process_Flow& c1 = *t.f["c1"];
    Qx_Ref<Qx3_Diagram> parent = parent_diagram(c1);
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->id(), a1.id());
    EXPECT_FALSE(parent_diagram(s));
    EXPECT_EQ(root_diagram(c1)->id(), s.id());
    const int before = s.reference_count();
    Qx_Ref<Qx3_Diagram> root = root_diagram(s);
    EXPECT_EQ(root.get(), &s);
    EXPECT_EQ(s.reference_count(), before + 1);

    W_TStack<unsigned long> path(5, 5);
    push_diagram_path(c1, path);
    ASSERT_EQ(path.item_count(), 2);
    EXPECT_EQ(path.pop(), a1.id());
    EXPECT_EQ(path.pop(), s.id());
    push_diagram_path(s, path);
    EXPECT_TRUE(path.empty());

    EXPECT_TRUE(diagram_is_or_lies_below(c1, c1));
    EXPECT_TRUE(diagram_is_or_lies_below(c1, s));
    EXPECT_FALSE(diagram_is_or_lies_below(s, c1));
    EXPECT_FALSE(diagram_has_ancestor(c1, c1));
    EXPECT_TRUE(diagram_has_ancestor(c1, s));
    EXPECT_FALSE(diagram_has_ancestor(*t.f["b1"], a1));
    EXPECT_TRUE(diagram_lies_below_use(c1, *t.u["A"]));
    EXPECT_FALSE(diagram_lies_below_use(c1, *t.u["B"]));
    EXPECT_TRUE(element_lies_in_or_below(*t.u["C"], s));
    EXPECT_FALSE(element_lies_in_or_below(*t.u["A"], a1));
    EXPECT_TRUE(element_lies_below_use(*t.u["C"], *t.u["A"]));
    EXPECT_FALSE(element_lies_below_use(*t.u["A"], *t.u["A"]));
}

// A file can hold a loop: here the scenario S is made a decomposition of C, a use inside its own
// decomposition a1 (S -> A -> a1 -> C -> S). Every walk ends, visits each diagram once and
// answers as if the loop were cut where it closes.
TEST(Qx3_Hierarchy, WalksStopOnALoopOfDecompositions) {
    Two_Levels t;
    Qx3_Process_Flow& s = *t.f["S"];
    Qx3_Process_Flow& a1 = *t.f["a1"];
    Qx3_Process_Flow& c1 = *t.f["c1"];
    s.set_parent_uob_use(t.u["C"].get());
    ASSERT_EQ(s.parent_use_id(), t.u["C"]->id());

    // Downwards each flow once, the flow walked from included when the loop comes back to it.
    EXPECT_EQ(names(*list_decomposition_flows(s)), "a1 d1 c1 a2 b1 ");
    EXPECT_EQ(names(*list_decomposition_flows(a1)), "c1 S b1 a2 d1 ");

    // Upwards: the walk from c1 climbs a1, S, then would meet a1 again.
    Qx_Ref<Qx3_Diagram> root = root_diagram(c1);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->id(), s.id());
    W_TStack<unsigned long> path(5, 5);
    push_diagram_path(c1, path);
    ASSERT_EQ(path.item_count(), 2);
    EXPECT_EQ(path.pop(), a1.id());
    EXPECT_EQ(path.pop(), s.id());

    // Ancestry: what lies on the loop is found, what does not is refused, and nothing hangs.
    EXPECT_TRUE(diagram_is_or_lies_below(c1, s));
    EXPECT_TRUE(diagram_is_or_lies_below(s, a1));
    EXPECT_FALSE(diagram_is_or_lies_below(c1, *t.f["b1"]));
    EXPECT_TRUE(diagram_has_ancestor(s, s));
    EXPECT_FALSE(diagram_has_ancestor(c1, *t.f["b1"]));
    EXPECT_FALSE(diagram_lies_below_use(c1, *t.u["B"]));
    EXPECT_TRUE(diagram_lies_below_use(s, *t.u["C"]));
    EXPECT_FALSE(element_lies_below_use(*t.u["D"], *t.u["B"]));
}

TEST(Qx3_Hierarchy, TitlePrefixesAndReviewWords) {
    Two_Levels t;
    Qx_Ref<Qx3_UOB> a = t.u["A"]->uob();
    EXPECT_EQ(decomposition_number_prefix(*t.f["a2"]), std::to_string(a->uob_number()) + ".2.");
    EXPECT_EQ(decomposition_number_prefix(*t.f["S"]), "");
    Qx_Ref<Qx3_OSTN> ostn = t.project->create_ostn("Life");
    Qx_Ref<Qx3_State> state = t.project->create_state("Open");
    Qx_Ref<Qx3_State_Use> use = t.project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_OSTN> below = t.project->create_ostn("Below");
    below->set_parent_state_use(use.get());
    EXPECT_EQ(decomposition_number_prefix(*below), "");
    EXPECT_EQ(names(*list_decomposition_ostns(*ostn)), "Below ");

    const std::pair<int, const char*> words[] = {
        {0, "Working"}, {1, "Draft"}, {2, "Recommended"}, {3, "Publication"}, {4, nullptr}};
    for (const auto& [status, word] : words) {
        t.f["S"]->set_review_status(status);
        const char* text = t.f["S"]->review_status_text();
        EXPECT_EQ(text == nullptr ? std::string("null") : std::string(text),
                  word == nullptr ? std::string("null") : std::string(word));
    }
}

} // namespace
