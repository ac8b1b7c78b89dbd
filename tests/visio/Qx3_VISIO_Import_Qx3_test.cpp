/*
 * Feeds hand-built drawings to the Visio importer and checks the model, messages and conflict
 * lists that come out. A typical test builds a Qx3_Vs_Doc page by page, giving shapes the numbers
 * by which links and referents name their ends, runs it through Visio_Import_Run with one of the
 * options below and compares the texts of describe() and messages(). The importer also writes into
 * the document, so some tests read the pages back afterwards.
 */
#include "visio/Qx3_VISIO_Import_Qx3.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Ref.h"
#include "tests/visio/Visio_Import_Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Options for a name the project already holds: rename adds an affix, combine takes the existing
// item of the same kind, and display keeps the name but lists both items as a conflict.
constexpr std::int32_t kRename = 0;
constexpr std::int32_t kCombine = 1;
constexpr std::int32_t kDisplay = 3;

// Page 1 "Main": uses A (2), B (3), A again (4); page 5 "Other": use A (6).
Qx3_Vs_Doc two_pages_of_a() {
    Qx3_Vs_Doc doc;
    Vs_Page_Builder(doc, "Main", 1).uob(2, "A").uob(3, "B").uob(4, "A");
    Vs_Page_Builder(doc, "Other", 5).uob(6, "A");
    return doc;
}

// Repeated texts inside one drawing are no conflict. Combine makes one process A for three shapes,
// while the other options make a process for each of the four shapes, without an affix because the
// project was empty.
TEST(Visio_Import, SameTextsOnAnEmptyProjectUnderEachOption) {
    struct Case {
        const char* name;
        std::int32_t option;
        const char* processes;
    };
    const Case cases[] = {
        {"combine", kCombine, "processes[A, B]"},
        {"rename", kRename, "processes[A, B, A, A]"},
        {"display conflicts", kDisplay, "processes[A, B, A, A]"},
    };
    for (const Case& c : cases) {
        Visio_Import_Run run;
        Qx3_Vs_Doc doc = two_pages_of_a();
        run.import(doc, c.option);
        const std::string text = run.describe();
        EXPECT_NE(text.find(std::string(c.processes) + "\n"), std::string::npos) << c.name << "\n"
                                                                                 << text;
        EXPECT_NE(text.find("flow Main uses[A, A, B] junctions[] referents[] links[]"),
                  std::string::npos)
            << c.name << "\n"
            << text;
        EXPECT_NE(text.find("flow Other uses[A]"), std::string::npos) << c.name;
        EXPECT_EQ(run.messages(), "") << c.name;
        EXPECT_EQ(run.info.incoming_conflicts().count(), 0) << c.name;
        // The importer stores the id of the flow it made in the page; 0 would mean none was made.
        EXPECT_NE(doc.diagrams[0].model_diagram_id, 0U) << c.name;
    }
}

// Names clash across kinds: under rename the incoming process B becomes B~ because the project
// holds an object B. Combine reuses process A but makes a new process B and leaves the object
// alone. Under display the processes keep their names, yet the flow still becomes Main~.
TEST(Visio_Import, NamesOfTheOpenProjectUnderEachOption) {
    struct Case {
        const char* name;
        std::int32_t option;
        std::uint8_t appending;
        const char* processes;
        const char* flows;
        int conflicts;
    };
    const Case cases[] = {
        {"combine", kCombine, 1, "processes[A, A2, B]", "flow Main uses[A, B]", 0},
        {"rename appending", kRename, 1, "processes[A, A2, A~, B~]", "flow Main~ uses[A~, B~]", 0},
        {"rename prepending", kRename, 0, "processes[A, A2, ~A, ~B]", "flow ~Main uses[~A, ~B]", 0},
        {"display conflicts", kDisplay, 1, "processes[A, A2, A, B]", "flow Main~ uses[A, B]", 2},
    };
    for (const Case& c : cases) {
        Visio_Import_Run run;
        {
            Qx3_Project& project = *run.project;
            project.create_uob("A").reset();
            project.create_uob("A2").reset();
            project.create_object("B").reset();
            Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Main");
            flow->set_parent_uob_use(nullptr);
        }
        // Both settings must be in place before the import: appending 1 turns A into A~, and 0
        // turns it into ~A.
        run.info.rename_affix = "~";
        run.info.appending = c.appending;
        Qx3_Vs_Doc doc;
        Vs_Page_Builder(doc, "Main", 1).uob(2, "A").uob(3, "B");
        run.import(doc, c.option);
        const std::string text = run.describe();
        EXPECT_NE(text.find(std::string(c.processes) + "\n"), std::string::npos) << c.name << "\n"
                                                                                 << text;
        EXPECT_NE(text.find("objects[B]\n"), std::string::npos) << c.name;
        EXPECT_NE(text.find(c.flows), std::string::npos) << c.name << "\n" << text;
        ASSERT_EQ(run.info.incoming_conflicts().count(), c.conflicts) << c.name;
        ASSERT_EQ(run.info.existing_conflicts.count(), c.conflicts) << c.name;
        if (c.conflicts == 2) {
            // Existing A (a process) and existing B (an object) against the two new processes.
            EXPECT_EQ(run.info.existing_conflicts.item_at(0)->name_text(), "A");
            EXPECT_TRUE(run.info.existing_conflicts.item_at(1)->is_a(Qx3_Object::type_name));
            EXPECT_EQ(run.info.incoming_conflicts().item_at(1)->name_text(), "B");
            EXPECT_TRUE(run.info.incoming_conflicts().item_at(1)->is_a(Qx3_UOB::type_name));
            // The two lists run in parallel, so index 0 is A in both, but the ids differ: the
            // import made a second process A beside the old one.
            EXPECT_NE(run.info.existing_conflicts.item_at(0)->id(),
                      run.info.incoming_conflicts().item_at(0)->id());
        }
    }
}

// A page that mixes a process with a state becomes neither a flow nor an OSTN. Its shapes still
// reach the pools, no message is given, and the page's diagram id stays 0.
TEST(Visio_Import, MixedAndEmptyPagesGiveNoDiagram) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    Vs_Page_Builder(doc, "Mixed", 1).uob(2, "P").state(3, "S");
    Vs_Page_Builder(doc, "Empty", 4);
    run.import(doc, kCombine);
    EXPECT_EQ(run.describe(), "processes[P]\nobjects[]\nstates[S]\nnotes[]\n");
    EXPECT_EQ(run.messages(), "");
    EXPECT_EQ(doc.diagrams[0].model_diagram_id, 0U);
}

// A junction is told as J, the builder's third argument, then its second: junction(5, 4, 1) reads
// J14 and junction(3, 0, 1) reads J10. The 7 of shape 6 is not accepted, so that junction falls
// back to J00 and gives the single message 7.
TEST(Visio_Import, JunctionKindsAndTheirMessages) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    Vs_Page_Builder(doc, "J", 1)
        .uob(2, "P")
        .junction(3, 0, 1)
        .junction(4, 3, 0)
        .junction(5, 4, 1)
        .junction(6, 7, 0);
    run.import(doc, kCombine);
    EXPECT_NE(run.describe().find("junctions[J00, J03, J10, J14]"), std::string::npos)
        << run.describe();
    EXPECT_EQ(run.messages(), "7:1");
}

// A referent is told as R and its kind, > and its target, then @ and what it is attached to. A
// link is named by its ends, so R2>O@A>B is a call-and-wait to O attached to link A>B.
TEST(Visio_Import, ReferentsTheirTargetsAndAttachments) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    // Flow: uses A (2), B (3), link A->B (4); a GoTo to process Z (named by its text, 11), an
    // informational referent to use A attached to B, a call-and-wait to object O (13)
    // attached to the link, a note referent (15), a process-flow referent to a flow the page
    // does not name (17), and a referent whose target is nowhere.
    Vs_Page_Builder(doc, "Flow", 1)
        .uob(2, "A")
        .uob(3, "B")
        .link(4, 2, 3)
        .referent(10, 1, 1, 11, "Z", 0)
        .referent(12, 0, 1, 2, "A", 1, 3)
        .referent(14, 2, 3, 13, "O", 0, 4)
        .referent(16, 0, 5, 15, "Mind", 0)
        .referent(18, 0, 2, 17, "Elsewhere", 0)
        .referent(19, 0, 4, 0, "", 0);
    // OSTN: states S (21), T (22), arc S->T (23); a GoTo to process Z again (an OSTN has no
    // process uses: call-and-wait), attached to the arc.
    Vs_Page_Builder(doc, "States", 20)
        .state(21, "S")
        .state(22, "T")
        .link(23, 21, 22)
        .referent(24, 1, 1, 25, "Y", 0, 23);
    run.import(doc, kCombine);
    const std::string text = run.describe();
    // Z, Y, O and Mind have no shapes of their own on the pages: the importer makes them from the
    // referents' target kind and text.
    EXPECT_NE(text.find("processes[A, B, Z, Y]\nobjects[O]\nstates[S, T]\nnotes[Mind]\n"),
              std::string::npos)
        << text;
    // The GoTo adds a use of Z, though the page draws only A and B. Shape 19, without a target, is
    // left out.
    EXPECT_NE(text.find("flow Flow uses[A, B, Z] junctions[] referents[R0>A@B, R0>Elsewhere, "
                        "R0>Mind, R1>Z, R2>O@A>B] links[A>B]"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("flow Elsewhere uses[]"), std::string::npos) << text;
    EXPECT_NE(text.find("ostn States states[S, T] referents[R2>Y@S>T] arcs[S>T]"),
              std::string::npos)
        << text;
    // The referent without a target, then its failed attachment lookup.
    EXPECT_EQ(run.messages(), "104:1 15:1");
}

// A refused link is replaced by a GoTo referent added to the page and a link from the old origin
// to it, so B->C becomes B>R1>C. For C->E the referent is made, but C already has its output, so
// R1>E stays unlinked.
TEST(Visio_Import, RefusedLinksAreRemadeOverGotoReferents) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    // A -> C and B -> C: the second is refused (C has its input) and goes to a GoTo referent
    // to C; C -> D and C -> E: the second is refused and its GoTo link is refused as well.
    Vs_Page_Builder(doc, "Flow", 1)
        .uob(2, "A")
        .uob(3, "B")
        .uob(4, "C")
        .uob(5, "D")
        .uob(6, "E")
        .link(7, 2, 4)
        .link(8, 3, 4)
        .link(9, 4, 5)
        .link(10, 4, 6);
    run.import(doc, kCombine);
    const std::string text = run.describe();
    EXPECT_NE(text.find("referents[R1>C, R1>E] links[A>C, B>R1>C, C>D]"), std::string::npos)
        << text;
    const Qx3_Vs_Diagram& page = doc.diagrams[0];
    EXPECT_EQ(page.extra_referent_count, 2);
    EXPECT_EQ(page.extra_link_count, 2);
    // The page's numbers run to 10, so the first added referent gets 11; its target 4 is C.
    EXPECT_EQ(page.referents[0].number, 11);
    EXPECT_EQ(page.referents[0].target_number, 4);
    // The four drawn links hold indexes 0 to 3, so index 4 is the first added one, from B (3) to
    // referent 11.
    EXPECT_EQ(page.links[4].from_number, 3);
    EXPECT_EQ(page.links[4].to_number, 11);
    EXPECT_EQ(run.messages(), "");
}

// Referent 4 ends as R0>A@A, attached without a link. Referent 5 becomes the origin of link
// R2>A>B, so its attachment to B fails with message 105 and it shows no @ part.
TEST(Visio_Import, AttachmentLinesFromInformationalAndCallAndWaitReferents) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    // The reader's attachment lines: from an informational referent (refused as a link, then
    // attached) and from a call-and-wait referent (made a link, so its attachment is refused).
    Vs_Page_Builder(doc, "Flow", 1)
        .uob(2, "A")
        .uob(3, "B")
        .referent(4, 0, 1, 2, "A", 1, 2)
        .referent(5, 2, 1, 2, "A", 1, 3)
        .link(6, 4, 2, 1)
        .link(7, 5, 3, 1);
    run.import(doc, kCombine);
    const std::string text = run.describe();
    EXPECT_NE(text.find("referents[R0>A@A, R2>A] links[R2>A>B]"), std::string::npos) << text;
    // A refused attachment line is not remade over a GoTo referent, as an ordinary refused link
    // is.
    EXPECT_EQ(doc.diagrams[0].extra_referent_count, 0);
    EXPECT_EQ(run.messages(), "105:1");
}

// A bad record is skipped, and a later step that needs it reports it again: the use without a
// number gives 13 in the pool step and 15 in the use step. The two links, one to an unknown shape
// 99 and one numbered 0, give no message.
TEST(Visio_Import, BadRecordsGiveTheirMessagesAndTheRunGoesOn) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    Vs_Page_Builder(doc, "Flow", 1)
        .uob(0, "No number")
        .uob(2, "")
        .uob(3, "Good")
        .referent(0, 0, 0, 3, "", 1)
        .referent(3, 0, 0, 3, "", 1)
        .link(4, 3, 99)
        .link(0, 3, 3);
    run.import(doc, kCombine);
    // 13 and 6 from the pool step; two 15 for the uses without a process; 17 twice for the
    // referents (no number, and a number a use holds); 15 twice when attaching them.
    EXPECT_EQ(run.messages(), "13:1 6:1 15:1 15:1 17:1 17:1 15:1 15:1");
    // A drawing has no lines: every message names its page and shape instead.
    std::vector<std::string> places;
    for (W_TNode<Qx_Import_Msg>* node = run.info.messages.head(); node != nullptr;
         node = node->next) {
        places.push_back(node->item->place);
    }
    // The place quotes a shape's text only where it has some, which here tells use 0 from referent
    // 0.
    const std::string no_number = "page \"Flow\", shape 0 \"No number\"";
    const std::string unnamed = "page \"Flow\", shape 2";
    EXPECT_EQ(places,
              (std::vector<std::string>{no_number, unnamed, no_number, unnamed,
                                        "page \"Flow\", shape 0", "page \"Flow\", shape 3",
                                        "page \"Flow\", shape 0", "page \"Flow\", shape 3"}));
    EXPECT_NE(run.describe().find("flow Flow uses[Good] junctions[] referents[] links[]"),
              std::string::npos)
        << run.describe();
}

// The third argument of import names the step to stop before, and 0 lets the run finish. A row
// differs from the one above by the work of the one step more that ran.
TEST(Visio_Import, StopBeforeEachStepKeepsWhatWasMade) {
    // What exists once the run stops before step N: processes and states, flows, uses,
    // junctions, referents, links, OSTNs, arcs, attached referents.
    struct Row {
        int step;
        const char* expected;
    };
    // Row 7 against row 6 shows that step 6 makes the two uses and the junction. Steps 2, 3, 9 and
    // 12 change none of these counts for this drawing. Attaching comes last, one referent in step
    // 14 and the other in step 15.
    const Row rows[] = {
        {1, "0 0 0 0 0 0 0 0 0"},  {2, "2 0 0 0 0 0 0 0 0"},  {3, "2 0 0 0 0 0 0 0 0"},
        {4, "2 0 0 0 0 0 0 0 0"},  {5, "4 0 0 0 0 0 0 0 0"},  {6, "4 1 0 0 0 0 0 0 0"},
        {7, "4 1 2 1 0 0 0 0 0"},  {8, "4 1 2 1 1 0 0 0 0"},  {9, "4 1 2 1 1 0 1 0 0"},
        {10, "4 1 2 1 1 0 1 0 0"}, {11, "4 1 2 1 2 0 1 0 0"}, {12, "4 1 2 1 2 2 1 0 0"},
        {13, "4 1 2 1 2 2 1 0 0"}, {14, "4 1 2 1 2 2 1 1 0"}, {15, "4 1 2 1 2 2 1 1 1"},
        {0, "4 1 2 1 2 2 1 1 2"},
    };
    for (const Row& row : rows) {
        Visio_Import_Run run;
        Qx3_Vs_Doc doc;
        Vs_Page_Builder(doc, "Flow", 1)
            .uob(2, "A")
            .uob(3, "B")
            .junction(4, 0, 0)
            .link(5, 2, 4)
            .link(6, 3, 4)
            .referent(7, 0, 1, 2, "A", 1, 2);
        Vs_Page_Builder(doc, "States", 10)
            .state(11, "S")
            .state(12, "T")
            .link(13, 11, 12)
            .referent(14, 0, 0, 0, "", 0, 13);
        // Points the OSTN page's referent at state S; the builder call above gave it target number
        // 0.
        doc.diagrams[1].referents[0].target_number = 11;
        run.import(doc, kCombine, row.step);
        Qx3_Project& p = *run.project;
        const auto flows = p.list_all_process_flows();
        const auto ostns = p.list_all_ostns();
        int uses = 0, junctions = 0, referents = 0, links = 0, arcs = 0, attached = 0;
        for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
            auto* flow = static_cast<Qx3_Process_Flow*>(it.current_item());
            uses += flow->uob_uses()->count();
            junctions += flow->junctions()->count();
            referents += flow->referents()->count();
            links += flow->links()->count();
            const auto list = flow->referents();
            for (Qx_List_Iterator r(*list); !r.at_end(); r.next_item()) {
                // An attached id of 0 means the referent hangs on nothing, so the comparison adds
                // 1 for an attached one and 0 otherwise.
                attached +=
                    static_cast<Qx3_Referent*>(r.current_item())->attached_element_id() != 0;
            }
        }
        for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
            auto* ostn = static_cast<Qx3_OSTN*>(it.current_item());
            referents += ostn->referents()->count();
            arcs += ostn->links()->count();
            const auto list = ostn->referents();
            for (Qx_List_Iterator r(*list); !r.at_end(); r.next_item()) {
                attached +=
                    static_cast<Qx3_Referent*>(r.current_item())->attached_element_id() != 0;
            }
        }
        const std::string counts =
            std::to_string(p.uob_pool().ids().used() + p.state_pool().ids().used()) + " " +
            std::to_string(flows->count()) + " " + std::to_string(uses) + " " +
            std::to_string(junctions) + " " + std::to_string(referents) + " " +
            std::to_string(links) + " " + std::to_string(ostns->count()) + " " +
            std::to_string(arcs) + " " + std::to_string(attached);
        EXPECT_EQ(counts, row.expected) << "stop before step " << row.step;
        EXPECT_EQ(run.status.abort, row.step == 0 ? 0 : 1);
    }
}

// The second import reuses processes A and B, so the pool does not grow. Flows are not combined:
// each import adds its own two, which makes four.
TEST(Visio_Import, ASecondCombineImportAddsNoPoolItems) {
    Visio_Import_Run run;
    Qx3_Vs_Doc first = two_pages_of_a();
    run.import(first, kCombine);
    const int processes = run.project->uob_pool().ids().used();
    Qx3_Vs_Doc second = two_pages_of_a();
    run.import(second, kCombine);
    EXPECT_EQ(run.project->uob_pool().ids().used(), processes);
    EXPECT_EQ(run.project->list_all_process_flows()->count(), 4);
}

// The parsers are called without running an import. They ignore case, and an unknown word gives a
// default and one message instead of stopping.
TEST(Visio_Import, KeywordConversions) {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    Qx3_VISIO_Import_Qx3 importer(*run.project, "x", &doc, run.status, run.info);
    EXPECT_EQ(importer.fan_from_text("  fan in"), Qx3_Junction::fan_in);
    EXPECT_EQ(importer.fan_from_text("Fan Outward"), Qx3_Junction::fan_out);
    EXPECT_EQ(importer.junction_type_from_text("and", "asynchronous"),
              Qx3_Junction_Type::async_and);
    EXPECT_EQ(importer.junction_type_from_text("OR", "Synchronous"), Qx3_Junction_Type::sync_or);
    EXPECT_EQ(importer.junction_type_from_text("XOR", ""), Qx3_Junction_Type::exclusive_or);
    EXPECT_EQ(importer.link_type_from_text("object flow"), Qx3_Link_Type::object_flow);
    EXPECT_EQ(importer.link_type_from_text("Relational"), Qx3_Link_Type::relational);
    // Still 0, so the conversions above were true matches: "Fan Outward" was read as fan out and
    // did not merely fall back to the default, which is the same value.
    EXPECT_EQ(importer.message_count(), 0);
    EXPECT_EQ(importer.fan_from_text("Sideways"), Qx3_Junction::fan_out);
    // An unknown type sets the timing word aside too: the result is asynchronous although the text
    // says Synchronous.
    EXPECT_EQ(importer.junction_type_from_text("NAND", "Synchronous"),
              Qx3_Junction_Type::async_and);
    EXPECT_EQ(importer.link_type_from_text(""), Qx3_Link_Type::precedence);
    EXPECT_EQ(importer.message_count(), 3);
}

} // namespace
