#include "neutral_text/Qx3_Text_Referent_Reader.h"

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
        run.cx.object_pairs.add(pallet->id(), 4);
        EXPECT_TRUE(run.next());
        referents.read_referent_list(*main);
        run.cx.element_pairs.add(use->id(), 2);
    }
    Qx_Ref<Qx3_Referent> referent(std::int32_t number) {
        return project.load_referent(run.cx.element_pairs.new_id_for(number));
    }
};

TEST(Qx3_Text_Referent_Reader, ReferentsNameElementsPoolItemsAndLaterDiagrams) {
    Referent_Run read;
    const Qx_Ref<Qx3_Referent> to_pallet = read.referent(5);
    ASSERT_TRUE(to_pallet);
    EXPECT_EQ(to_pallet->referenced_element_id(), read.pallet->id());
    EXPECT_EQ(to_pallet->locator(), "R1");

    // A diagram whose block comes later is made under the name the entry gives.
    const std::uint32_t later_id = read.run.cx.diagram_pairs.new_id_for(9);
    const Qx_Ref<Qx3_Diagram> later = read.project.load_diagram(later_id);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->name(), "Later");
    const Qx_Ref<Qx3_Referent> call = read.referent(6);
    ASSERT_TRUE(call);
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
        EXPECT_EQ(read.referent(5)->attached_element_id(), 0U);
        read.referents.attach_pending_referents();
        EXPECT_EQ(read.referent(5)->attached_element_id(), block_ends ? read.use->id() : 0U)
            << block_ends;
    }
}

} // namespace
