/*
 * Checks the writers that put out part of a project: the split writer, which starts from a chosen
 * diagram and follows a scope and a filter, the pools writer, which follows a bit mask, and the
 * writer for a single process occurrence. The helpers build a writer, run it and return its text.
 * Split text comes in file form and pool text in clipboard form, so the searched patterns end in
 * CR LF or in a bare line feed to match. Models are built anew for each write, because writing can
 * add texts to a model.
 */
#include "neutral_text/Qx3_Dump_Split.h"

#include "neutral_text/Qx3_Copy_Sim_Info.h"
#include "neutral_text/Qx3_Dump_Selected_Pools.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

namespace {

// A filter of 1 keeps the pools to what the written diagrams use, and 0 writes the pools in full.
// The chosen diagram may be a process flow or an OSTN, and the scope decides which others join it.
std::string split_text(Qx3_Project& project, std::uint32_t scope, std::uint8_t filter,
                       Qx3_Diagram& chosen) {
    Recording_Status status;
    return run_to_file_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Split>(project, out, status, scope, filter, chosen);
    });
}

// Uses the clipboard form, so patterns searched in its result must have bare line feeds.
std::string pools_text(Qx3_Project& project, std::uint32_t mask) {
    Recording_Status status;
    return run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Selected_Pools>(project, out, status, mask);
    });
}

// A plain substring search, so the caller's pattern has to carry the line breaks. "\r\nProcess
// 5\r\n" matches only the opening line of process 5, neither "End  Process  5" nor process 51.
bool has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// An OSTN "Pallet states" with uses of "Empty" and "Full" and an arc between them; the state
// "Unused" is placed nowhere; a referent points at the process "Assemble parts".
struct Ostn_Model : Two_Diagram_Model {
    Qx_Ref<Qx3_OSTN> ostn;
    Qx_Ref<Qx3_State> unused;

    // The base model is already built here, so its project and the process assemble can be used.
    // The local references end with the constructor, but the components stay in the project, where
    // the tests find them.
    Ostn_Model() {
        Qx3_Project& p = *project;
        ostn = p.create_ostn("Pallet states");
        ostn->set_parent_state_use(nullptr);
        Qx_Ref<Qx3_State> empty = p.create_state("Empty");
        Qx_Ref<Qx3_State> full = p.create_state("Full");
        unused = p.create_state("Unused");
        Qx_Ref<Qx3_State_Use> a = p.create_state_use(*empty, *ostn, false);
        Qx_Ref<Qx3_State_Use> b = p.create_state_use(*full, *ostn, false);
        Qx_Ref<Qx3_Transition_Arc> arc = p.create_transition_arc(*ostn, *a, *b);
        // The referent is the only tie between this OSTN and a process, so a filtered text of the
        // OSTN can contain the process only by following it.
        Qx_Ref<Qx3_Referent> to_process = p.create_referent(*ostn, assemble.get(), 0);
    }
};

TEST(Qx3_Dump_Split, MainAloneFilteredMatchesReviewedText) {
    Two_Diagram_Model model;
    const std::string text =
        split_text(*model.project, Qx3_Dump_Split::scope_alone, 1, *model.main);
    EXPECT_TRUE(matches_golden(text, "split_main_alone_filtered.txt"));
}

TEST(Qx3_Dump_Split, HierarchyFromDecompositionMatchesReviewedText) {
    // The start is the decomposition, and the hierarchy scope climbs from it to Main, so both
    // diagrams are written.
    Two_Diagram_Model model;
    const std::string text =
        split_text(*model.project, Qx3_Dump_Split::scope_hierarchy, 1, *model.detail);
    EXPECT_TRUE(matches_golden(text, "split_hierarchy_filtered.txt"));
}

// The same two diagrams reached downwards from Main: the text is the reviewed hierarchy text.
TEST(Qx3_Dump_Split, WithDecompositionsFilteredMatchesReviewedText) {
    Two_Diagram_Model model;
    const std::string text =
        split_text(*model.project, Qx3_Dump_Split::scope_with_decomps, 1, *model.main);
    EXPECT_TRUE(matches_golden(text, "split_hierarchy_filtered.txt"));
}

TEST(Qx3_Dump_Split, UnfilteredScopesMatchReviewedTexts) {
    struct Row {
        const char* golden;
        std::uint32_t scope;
    };
    const Row rows[] = {
        {"split_main_alone_unfiltered.txt", Qx3_Dump_Split::scope_alone},
        {"split_with_decomps_unfiltered.txt", Qx3_Dump_Split::scope_with_decomps},
    };
    for (const Row& row : rows) {
        // Each row gets a new model, because a write creates missing texts and elaborations that
        // the next row would otherwise find already there.
        Two_Diagram_Model model;
        EXPECT_TRUE(
            matches_golden(split_text(*model.project, row.scope, 0, *model.main), row.golden));
    }
}

TEST(Qx3_Dump_Split, ScopesChooseTheDiagrams) {
    struct Row {
        const char* name;
        std::uint32_t scope;
        bool from_detail;
        bool main_written;
        bool detail_written;
    };
    // The scope with decompositions goes downwards only: from Main it takes both diagrams, from
    // the decomposition just itself. The hierarchy scope also goes up, so it takes both even when
    // it starts at the lower one.
    const Row rows[] = {
        {"main alone", Qx3_Dump_Split::scope_alone, false, true, false},
        {"detail alone", Qx3_Dump_Split::scope_alone, true, false, true},
        {"main with decomps", Qx3_Dump_Split::scope_with_decomps, false, true, true},
        {"detail with decomps", Qx3_Dump_Split::scope_with_decomps, true, false, true},
        {"hierarchy from detail", Qx3_Dump_Split::scope_hierarchy, true, true, true},
    };
    for (const Row& row : rows) {
        Two_Diagram_Model model;
        Qx3_Diagram& chosen = row.from_detail ? static_cast<Qx3_Diagram&>(*model.detail)
                                              : static_cast<Qx3_Diagram&>(*model.main);
        const std::string text = split_text(*model.project, row.scope, 0, chosen);
        // The line break in front ties the match to the start of a line, and the one behind it
        // keeps an id from matching a longer id that begins with the same digits.
        EXPECT_EQ(has(text, "\r\nScenario  " + std::to_string(model.main->id()) + "\r\n"),
                  row.main_written)
            << row.name;
        EXPECT_EQ(has(text, "\r\nScenario  " + std::to_string(model.detail->id()) + "\r\n"),
                  row.detail_written)
            << row.name;
        // The Goto referent in Main points at the decomposition: kept only when it is written.
        const bool goto_kept = has(text, "Type:  Goto");
        // A referent is written only if its target is in the text too. Main alone therefore loses
        // the Goto, and the decomposition alone never had it.
        EXPECT_EQ(goto_kept, row.main_written && row.detail_written) << row.name;
        // Unfiltered: every pool in full, the state pool included, after the summary.
        EXPECT_TRUE(has(text, "\r\nState Pool\r\n")) << row.name;
        EXPECT_TRUE(has(text, "Process  " + std::to_string(model.assemble->id()) + "\r\n"))
            << row.name;
        EXPECT_TRUE(has(text, "\r\nProject Properties\r\n")) << row.name;
        EXPECT_FALSE(has(text, "OSTN List")) << row.name;
    }
}

TEST(Qx3_Dump_Split, FilteredOstnWritesOnlyItsStatesAndReferredProcesses) {
    Ostn_Model model;
    const std::string text =
        split_text(*model.project, Qx3_Dump_Split::scope_alone, 1, *model.ostn);
    EXPECT_TRUE(has(text, "\r\nOSTN List\r\n"));
    EXPECT_FALSE(has(text, "Scenario List"));
    EXPECT_TRUE(has(text, "\r\nState Pool\r\n"));
    EXPECT_TRUE(has(text, "  Name:  Empty\r\n"));
    EXPECT_TRUE(has(text, "  Name:  Full\r\n"));
    // The state has no use in the diagram, so the filter drops it. Its name must then be absent
    // from the whole text and not just from the pool.
    EXPECT_FALSE(has(text, "Unused"));
    EXPECT_TRUE(has(text, "\r\nProcess  " + std::to_string(model.assemble->id()) + "\r\n"));
    // This process occurs in the flows but no referent of the OSTN points at it, so nothing leads
    // the filter to it.
    EXPECT_FALSE(has(text, "\r\nProcess  " + std::to_string(model.check->id()) + "\r\n"));
    // The referred-to process brings its own elaboration's objects, not its occurrences'.
    EXPECT_FALSE(has(text, "  Name:  Pallet\r\n"));
    EXPECT_TRUE(has(text, "  Transition Arc  "));
    EXPECT_TRUE(has(text, "    Origin  #"));
}

TEST(Qx3_Dump_Split, FilteredFlowHasNoStatePoolAndReachesObjectsOfObjects) {
    Ostn_Model model;
    const std::string text =
        split_text(*model.project, Qx3_Dump_Split::scope_alone, 1, *model.detail);
    // The model does hold states, so the missing pool comes from the filter and not from an empty
    // project.
    EXPECT_FALSE(has(text, "State Pool"));
    EXPECT_TRUE(has(text, "\r\nFact Pool\r\n"));
    EXPECT_TRUE(has(text, "\r\nNote Pool\r\n"));
    // The OSTN's referent points at this process, but the OSTN is not written here, and a diagram
    // that is left out brings nothing into the pools.
    EXPECT_FALSE(has(text, "\r\nProcess  " + std::to_string(model.assemble->id()) + "\r\n"));
    EXPECT_TRUE(has(text, "\r\nProcess  " + std::to_string(model.check->id()) + "\r\n"));
}

TEST(Qx3_Dump_Split, SelectedPoolsMatchesReviewedText) {
    Two_Diagram_Model model;
    Recording_Status status;
    const std::string text = run_to_file_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Dump_Selected_Pools>(*model.project, out, status,
                                                         Qx3_Dump_Selected_Pools::note_bit |
                                                             Qx3_Dump_Selected_Pools::source_bit |
                                                             Qx3_Dump_Selected_Pools::fact_bit);
    });
    EXPECT_TRUE(matches_golden(text, "selected_pools.txt"));
}

TEST(Qx3_Dump_Split, PoolMasks) {
    Two_Diagram_Model model;
    // The header carries a date and time, so this constant matches only while the fixture keeps
    // the clock fixed. An empty mask gives this header and nothing after it.
    const std::string header = "Tellum Neutral Text;  Version:2.20;  3/7/2001  09:05.03\n\n";
    EXPECT_EQ(pools_text(*model.project, 0), header);
    // Only bits that select no pool are set in this mask. They are ignored, and the result is the
    // same as for 0.
    EXPECT_EQ(pools_text(*model.project, 0xFF00FFE0U), header);
    const std::string notes = pools_text(*model.project, Qx3_Dump_Selected_Pools::note_bit);
    // The 11 is the length of "\nNote Pool\n", so this checks that the pool follows the header at
    // once, with nothing between them.
    EXPECT_EQ(notes.substr(0, header.size() + 11), header + "\nNote Pool\n");
    EXPECT_FALSE(has(notes, "Source Pool"));
    // With every bit set the pools come in the writer's fixed order. The scenario list still stays
    // out, because no bit stands for diagrams.
    const std::string all = pools_text(*model.project, 0xFFFFFFFFU);
    EXPECT_LT(all.find("\nProcess Pool\n"), all.find("\nObject Pool\n"));
    EXPECT_LT(all.find("\nFact Pool\n"), all.find("\nProperty Pool\n"));
    EXPECT_LT(all.find("\nNote Pool\n"), all.find("\nSource Pool\n"));
    EXPECT_LT(all.find("\nSource Pool\n"), all.find("\nUnknown Pool\n"));
    EXPECT_FALSE(has(all, "Scenario List"));
}

TEST(Qx3_Copy_Sim_Info, MatchesReviewedText) {
    Two_Diagram_Model model;
    Recording_Status status;
    const std::string text = run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Copy_Sim_Info>(*model.project, out, status, *model.first);
    });
    EXPECT_TRUE(matches_golden(text, "copy_sim_info.txt"));
}

TEST(Qx3_Copy_Sim_Info, PoolListsObjectsInReverseOfTheirOccurrences) {
    Two_Diagram_Model model;
    {
        // The block gives up the reference to the elaboration before the write. The pallet is
        // added before the tray, and the checks below rely on that order.
        Qx_Ref<Qx3_Elab> elab = model.second->elaboration();
        elab->add_object(*model.pallet);
        elab->add_object(*model.tray);
    }
    Recording_Status status;
    const std::string text = run_to_clipboard_text([&](std::ostream& out) {
        return std::make_unique<Qx3_Copy_Sim_Info>(*model.project, out, status, *model.second);
    });
    const std::string pallet = std::to_string(model.pallet->id());
    const std::string tray = std::to_string(model.tray->id());
    // The tray was added last yet comes first in the pool, while the occurrence list further down
    // keeps the order of adding.
    EXPECT_LT(text.find("\nObject  " + tray + "\n"), text.find("\nObject  " + pallet + "\n"));
    // The section itself, not the occurrence lists inside the pool's elaborations.
    const auto list = text.find("\nObject Occurrence List\n");
    // Both searches below start at this position. From npos they would find nothing, and comparing
    // their results would say nothing about the order.
    ASSERT_NE(list, std::string::npos);
    EXPECT_LT(text.find("  Object-Occurrence  " + pallet + "  (Pallet)\n", list),
              text.find("  Object-Occurrence  " + tray + "  (Tray)\n", list));
    EXPECT_FALSE(has(text, "Project Summary"));
}

} // namespace
