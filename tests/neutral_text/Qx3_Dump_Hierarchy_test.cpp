/*
 * Checks how the dump writers order, nest and close diagrams. Each test builds a Hierarchy, runs a
 * writer over it with a Recording_Status and searches the text for lines made from the model's own
 * ids, so no id is fixed here. Qx3_Dump_Qx3 is run on the full project and Qx3_Dump_Split on one
 * branch of it. The last test stops a run partway and looks at how the text ends.
 */
#include "neutral_text/Qx3_Dump_Qx3.h"

#include "neutral_text/Qx3_Dump_Split.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

std::string clipboard_text(Qx3_Project& project) {
    Recording_Status status;
    return run_to_clipboard_text(
        [&](std::ostream& out) { return std::make_unique<Qx3_Dump_Qx3>(project, out, status); });
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after the start of a hit, not after its end, so overlapping
    // hits are counted too.
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// Main holds occurrences u1 and u2; D1 decomposes u1 and holds v1, which D2 decomposes; D3
// decomposes u2. The OSTN "Pallet life" holds a use of "Empty" that the OSTN "Emptying"
// decomposes. Main's referents point at the OSTN decomposition, the note and its junction.
struct Hierarchy {
    // Declared first and so destroyed last: the references below are released before the project
    // closes.
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    std::vector<Qx_Ref<Qx3_Process_Flow>> flows;
    Qx_Ref<Qx3_OSTN> life;
    Qx_Ref<Qx3_OSTN> emptying;
    Qx_Ref<Qx3_State_Use> empty_use;
    Qx_Ref<Qx3_State> empty;
    Qx_Ref<Qx3_Junction> junction;
    Qx_Ref<Qx_Note> note;

    Qx_Ref<Qx3_Process_Flow> flow(const char* name, Qx3_Uob_Use* parent) {
        Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow(name);
        made->set_parent_uob_use(parent);
        // The order of creation is the index the tests use: 0 is Main, 1 is D1, 2 is D2 and 3 is
        // D3. It is also the depth-first order expected in the text.
        flows.push_back(made);
        return made;
    }

    Hierarchy() {
        Qx3_Project& p = *project;
        Qx_Ref<Qx3_UOB> work = p.create_uob("Work");
        auto main = flow("Main", nullptr);
        Qx_Ref<Qx3_Uob_Use> u1 = p.create_uob_use(*work, *main, false);
        Qx_Ref<Qx3_Uob_Use> u2 = p.create_uob_use(*work, *main, false);
        auto d1 = flow("D1", u1.get());
        Qx_Ref<Qx3_Uob_Use> v1 = p.create_uob_use(*work, *d1, false);
        (void)flow("D2", v1.get());
        (void)flow("D3", u2.get());
        life = p.create_ostn("Pallet life");
        life->set_parent_state_use(nullptr);
        empty = p.create_state("Empty");
        empty_use = p.create_state_use(*empty, *life, false);
        emptying = p.create_ostn("Emptying");
        emptying->set_parent_state_use(empty_use.get());
        junction = p.create_junction(*main, Qx3_Junction::fan_out, Qx3_Junction_Type::async_or);
        note = p.create_note("Remember");
        // The casts give the list a single element type, since the three targets are of different
        // classes.
        for (Qx_Component* target :
             {static_cast<Qx_Component*>(emptying.get()), static_cast<Qx_Component*>(note.get()),
              static_cast<Qx_Component*>(junction.get())}) {
            Qx_Ref<Qx3_Referent> referent = p.create_referent(*main, target, 0);
        }
    }
};

TEST(Qx3_Dump_Hierarchy, EveryDiagramOnceDepthFirstUnderItsTopLevelDiagram) {
    Hierarchy model;
    const std::string text = clipboard_text(*model.project);
    std::vector<std::size_t> at;
    for (const auto& flow : model.flows) {
        // The newlines on both sides make this a whole line, so id 1 does not match the start of
        // 12 and an end line does not match at all.
        const std::string opening = "\nScenario  " + std::to_string(flow->id()) + "\n";
        EXPECT_EQ(count_of(text, opening), 1U) << flow->name();
        // Positions are collected in creation order, so a breadth-first dump, which would put D3
        // before D2, leaves them unsorted.
        at.push_back(text.find(opening));
    }
    // Main, D1, D2, D3.
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    EXPECT_EQ(count_of(text, "\nOSTN  "), 2U);
    EXPECT_LT(text.find("\nOSTN  " + std::to_string(model.life->id()) + "\n"),
              text.find("\nOSTN  " + std::to_string(model.emptying->id()) + "\n"));
    EXPECT_NE(
        text.find("  Parent:  State  #" + std::to_string(model.empty_use->id()) + "  (Empty)\n"),
        std::string::npos);
}

TEST(Qx3_Dump_Hierarchy, ReferencedElementForms) {
    Hierarchy model;
    const std::string text = clipboard_text(*model.project);
    const std::string id = std::to_string(model.emptying->id());
    // The bracket holds the id of the state Empty itself, not of its use, whereas the Parent line
    // of the same OSTN, checked in the test above, carries the id of the use.
    EXPECT_NE(text.find("    Referenced Element:  OSTN  " + id + "  [State  " +
                        std::to_string(model.empty->id()) + "]  (Emptying)\n"),
              std::string::npos);
    EXPECT_NE(text.find("    Referenced Element:  Note  " + std::to_string(model.note->id()) +
                        "  (Remember)\n"),
              std::string::npos);
    EXPECT_NE(text.find("    Referenced Element:  Junction  #" +
                        std::to_string(model.junction->id()) + "  (" +
                        model.junction->number_label() + ")\n"),
              std::string::npos);
}

TEST(Qx3_Dump_Hierarchy, DecompositionTypeLineFollowsTheParentLine) {
    Hierarchy model;
    const std::string text = clipboard_text(*model.project);
    const std::string d1 = "\nScenario  " + std::to_string(model.flows[1]->id()) +
                           "\n  Name:  D1\n  Parent:  Process  #";
    const auto at = text.find(d1);
    ASSERT_NE(at, std::string::npos);
    const auto type = text.find("\n  Type:  Role View\n  Creator:  ", at);
    // A missing Type line gives npos, the largest value, so the comparison fails as it should. The
    // end line searched for is the first one after D1's opening, which keeps a later diagram's
    // Type line from passing.
    EXPECT_LT(type, text.find("\nEnd  Scenario\n", at));
    // A top-level scenario has neither line.
    const std::string main =
        "\nScenario  " + std::to_string(model.flows[0]->id()) + "\n  Name:  Main\n  Creator:  ";
    EXPECT_NE(text.find(main), std::string::npos);
}

TEST(Qx3_Dump_Hierarchy, WithDecompsFromAMiddleDiagram) {
    Hierarchy model;
    Recording_Status status;
    const std::string text = run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Split>(
            *model.project, out, status, Qx3_Dump_Split::scope_with_decomps, 0, *model.flows[1]);
    });
    // Together with the two searches below, which account for D1 and D2, the count rules out Main
    // above the chosen diagram and D3 beside it.
    EXPECT_EQ(count_of(text, "\nScenario  "), 2U);
    EXPECT_NE(text.find("\nScenario  " + std::to_string(model.flows[1]->id()) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("\nScenario  " + std::to_string(model.flows[2]->id()) + "\n"),
              std::string::npos);
}

TEST(Qx3_Dump_Hierarchy, StopInsideAFamilyClosesTheLists) {
    Hierarchy model;
    Recording_Status status;
    status.stop_during = "Scenario List";
    // Recording_Status sets abort at the third count shown during the Scenario List, and the
    // checks expect just one scenario to have been opened by then.
    status.stop_at_count = 3;
    const std::string text = run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Qx3>(*model.project, out, status);
    });
    EXPECT_EQ(count_of(text, "\nScenario  "), 1U);
    const std::string tail = "End  Scenario\n\nEnd  Scenario List\n\n";
    // If the text were shorter than the tail, the unsigned difference would wrap round and substr
    // would throw, which fails the test as well.
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

} // namespace
