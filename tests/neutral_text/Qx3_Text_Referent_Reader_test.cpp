/*
 * Checks how referent entries find what they refer to and what they are attached to. The two are
 * resolved at different times: the referenced element while the list is read, the attachment only
 * when attach_pending_referents() is called, because the element may be numbered later in the
 * block. The first two tests share one prepared text, while the Goto test builds a text per row
 * and looks at the type, the target and the occurrences left in the process flow.
 */
#include "neutral_text/Qx3_Text_Referent_Reader.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr int no_referenced_element = 104;

// A scenario "Main" with an occurrence of "Check", which the text numbers 2 only after the
// referent list (as a later entry of the same block would); object 4 of the text is "Pallet".
struct Referent_Run : Text_Sections {
    // Members are set up in the order declared, after the base has made the run, so this reference
    // has to stand before the members that create elements through it.
    Qx3_Project& project = *run.project;
    Qx_Ref<Qx3_Object> pallet = project.create_object("Pallet");
    Qx_Ref<Qx3_UOB> check = project.create_uob("Check");
    Qx_Ref<Qx3_Process_Flow> main = project.create_process_flow("Main");
    Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*check, *main, false);

    Referent_Run()
        : Text_Sections("Referent List\n"
                        "  Referent  5\n"
                        "    Type:  Informational\n"
                        "    Referenced Element:  Object 4 (Pallet)\n"
                        "    Attached To:  #2\n"
                        "    Locator:  R1\n"
                        "  End  Referent  5\n"
                        "  Referent  6\n"
                        "    Type:  Call and Wait\n"
                        "    Referenced Element:  Scenario 9 (Later)\n"
                        "  End  Referent  6\n"
                        "  Referent  7\n"
                        "    Type:  Goto\n"
                        "    Referenced Element:  Junction #40\n"
                        "  End  Referent  7\n"
                        "End  Referent List\n") {
        // Object 4 is numbered before the read because the entry for referent 5 is resolved
        // against object_pairs on the spot.
        run.cx.object_pairs.add(pallet->id(), 4);
        EXPECT_TRUE(run.next());
        referents.read_referent_list(*main);
        // Numbered only now, so "#2" means nothing during the read and the attachment of referent
        // 5 has to wait.
        run.cx.element_pairs.add(use->id(), 2);
    }
    // Referents are numbered in element_pairs like occurrences and links, so the text number leads
    // to the id the project loads by.
    Qx_Ref<Qx3_Referent> referent(std::int32_t number) {
        return project.load_referent(run.cx.element_pairs.new_id_for(number));
    }
};

TEST(Qx3_Text_Referent_Reader, ReferentsNameElementsPoolItemsAndLaterDiagrams) {
    Referent_Run read;
    const Qx_Ref<Qx3_Referent> to_pallet = read.referent(5);
    ASSERT_TRUE(to_pallet);
    // Referent 5 points at the pool object itself, found through number 4.
    EXPECT_EQ(to_pallet->referenced_element_id(), read.pallet->id());
    EXPECT_EQ(to_pallet->locator(), "R1");

    // A diagram whose block comes later is made under the name the entry gives.
    const std::uint32_t later_id = read.run.cx.diagram_pairs.new_id_for(9);
    const Qx_Ref<Qx3_Diagram> later = read.project.load_diagram(later_id);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->name(), "Later");
    const Qx_Ref<Qx3_Referent> call = read.referent(6);
    ASSERT_TRUE(call);
    // The referent holds the id of the diagram made early, so a later block numbered 9 has to fill
    // that same diagram for the reference to stay valid.
    EXPECT_EQ(call->referenced_element_id(), later_id);
    EXPECT_EQ(call->referent_type(), 2);

    // An element number the text never gave: no referent.
    EXPECT_FALSE(read.run.cx.element_pairs.contains(7));
    EXPECT_EQ(read.run.messages(), (std::vector<std::pair<int, int>>{{no_referenced_element, 15}}));
}

TEST(Qx3_Text_Referent_Reader, AttachmentsWaitForTheEndOfTheBlock) {
    for (const bool block_ends : {true, false}) {
        Referent_Run read;
        if (!block_ends) {
            // A new block: what the last one left waiting is dropped.
            read.referents.forget_pending_attachments();
        }
        // The read alone attaches nothing in either case; zero means not attached.
        EXPECT_EQ(read.referent(5)->attached_element_id(), 0U);
        // Number 2 is known by now in both cases, so when the attachment stays 0 the reason is
        // that it was forgotten, not that the number failed.
        read.referents.attach_pending_referents();
        EXPECT_EQ(read.referent(5)->attached_element_id(), block_ends ? read.use->id() : 0U)
            << block_ends;
    }
}

// The process name of the component a referent refers to: a process or an occurrence of one;
// "?" for anything else.
std::string process_text(Qx3_Project& project, std::uint32_t id) {
    const Qx_Ref<Qx_Component> component = project.load_component(id);
    // An occurrence answers with the name of its process, so it reads the same as the process
    // itself. The rows below tell the two apart by counting occurrences.
    if (const auto* use = element_as<Qx3_Uob_Use>(component.get())) {
        return use->uob_name();
    }
    if (const auto* process = element_as<Qx3_UOB>(component.get())) {
        return process->name();
    }
    return "?";
}

TEST(Qx3_Text_Referent_Reader, GotoReferents) {
    struct Row {
        const char* name;
        bool in_ostn;
        std::string element;
        int type;
        std::string target;
        int uses_in_main;
    };
    // The process flow starts with one occurrence, of Assemble. Process 1 finds that one and the
    // count stays 1; process 2 has none there, so one is made and the count becomes 2. From the
    // OSTN the type turns from 1 to 2 and no occurrence is added.
    const Row rows[] = {
        {"process with an occurrence here", false, "Process  1  (Assemble)", 1, "Assemble", 1},
        {"process without one gets one", false, "Process  2  (Check)", 1, "Check", 2},
        {"occurrence", false, "Process-Occurrence  #11  (Assemble)", 1, "Assemble", 1},
        // In an OSTN a Goto to a process calls it instead.
        {"process, from an OSTN", true, "Process  2  (Check)", 2, "Check", 1},
    };
    for (const Row& row : rows) {
        Text_Sections read("Referent List\n"
                           "  Referent  40\n"
                           "    Type:  Goto\n"
                           "    Referenced Element:  " +
                           row.element +
                           "\n"
                           "  End  Referent\n"
                           "End  Referent List\n");
        Qx3_Project& project = *read.run.project;
        const Qx_Ref<Qx3_UOB> assemble = project.create_uob("Assemble");
        const Qx_Ref<Qx3_UOB> check = project.create_uob("Check");
        // Processes and occurrences are numbered in separate lists: "Process  1" is looked up
        // here, "#11" in element_pairs below.
        read.run.cx.process_pairs.add(assemble->id(), 1);
        read.run.cx.process_pairs.add(check->id(), 2);
        const Qx_Ref<Qx3_Process_Flow> main = project.create_process_flow("Main");
        const Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*assemble, *main, false);
        read.run.cx.element_pairs.add(use->id(), 11);
        const Qx_Ref<Qx3_OSTN> life = project.create_ostn("Life");
        // The cast gives both branches the common base type; the conditional cannot join two
        // unrelated diagram types by itself.
        Qx3_Diagram& diagram = row.in_ostn ? static_cast<Qx3_Diagram&>(*life) : *main;
        ASSERT_TRUE(read.run.next());
        read.referents.read_referent_list(diagram);

        EXPECT_TRUE(read.run.messages().empty()) << row.name;
        const auto referents = diagram.referents();
        ASSERT_EQ(referents->count(), 1) << row.name;
        const Qx3_Referent& made = *referents->item_at(0);
        EXPECT_EQ(made.referent_type(), row.type) << row.name;
        EXPECT_EQ(process_text(project, made.referenced_element_id()), row.target) << row.name;
        // Counted in the process flow even when the referent is in the OSTN, to show that the call
        // left it alone.
        EXPECT_EQ(main->uob_use_ids().used(), row.uses_in_main) << row.name;
    }
}

} // namespace
