/*
 * Checks how elaborations, referents, usage lines, nested flows and notes keep their cross
 * references in step as components are made, attached and deleted. One table test feeds hand-built
 * record bytes to the elaboration's quick look; the others build small flows over the in-memory
 * store and read ids, counts, names and messages back. Relations are checked from the far side
 * too: an object or fact lists its users, and a flow lists its referents. The last test also reads
 * the saved bytes of a note before and after a referent points at it.
 */
#include "idef3/Qx3_Elab.h"

#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Referent.h"
#include "tests/fuzz/Idef3_Record_Readers.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The look at an elaboration's record without making the elaboration: whether it has
// relations, by its counts and by the ids a read keeps.
TEST(Qx3_Elab, RecordPeekAnswersAsARead) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    // Writes the common part, one number, then the three counts. The ids are left to the caller,
    // so a row can declare more ids than it supplies.
    const auto elab = [](std::uint32_t uses, std::uint32_t facts, std::uint32_t constraints) {
        return Bytes().common(10, "Qx3_Elab").u32(5).u32(uses).u32(facts).u32(constraints);
    };
    struct Row {
        const char* what;
        Bytes bytes;
        // No value means the record is too short to give an answer.
        std::optional<bool> has;
    };
    // Ids follow in the order of the counts. In the fourth row both ids are 0, so counts of 1 and
    // 1 still mean no relations. In the fifth, two facts are declared but one id follows, so there
    // is no answer. The last record ends after its first count.
    const Row rows[] = {
        {"no lists", elab(0, 0, 0), false},
        {"an object use", elab(1, 0, 0).u32(7), true},
        {"a constraint after an empty fact list", elab(0, 0, 1).u32(7), true},
        {"only id 0, which a list does not keep", elab(1, 1, 0).u32(0).u32(0), false},
        {"ids missing", elab(0, 2, 0).u32(7), std::nullopt},
        {"fixed part cut", Bytes().common(10, "Qx3_Elab").u32(5).u32(0), std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::vector<std::uint8_t> bytes =
            record_readers::stamped(*project, Qx3_Elab::type_name, row.bytes.data());
        EXPECT_EQ(Qx3_Elab::record_has_relations(bytes), row.has);
        EXPECT_TRUE(idef3_record_readers::peeks_agree(*project, row.bytes.data()));
    }
}

TEST(Qx3_Elab, MadeOnceAndCopiedIntoAUsesFirstElaboration) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Object> object = project->create_object("Tool");
    Qx_Ref<Qx3_Fact> fact = project->create_fact("Dry");
    // The first call makes the process's elaboration and the second returns it, so both references
    // hold one object.
    Qx_Ref<Qx3_Elab> process_elab = fan.uob->elaboration();
    Qx_Ref<Qx3_Elab> again = fan.uob->elaboration();
    EXPECT_EQ(process_elab.get(), again.get());
    EXPECT_NE(process_elab->add_object(*object), 0U);
    // The two calls report a repeat in opposite ways: add_object answers 0 for an object already
    // there, while add_fact answers 0 for a fact just added and 1 for one already there.
    EXPECT_EQ(process_elab->add_object(*object), 0U);
    EXPECT_EQ(process_elab->add_fact(*fact), 0);
    EXPECT_EQ(process_elab->add_fact(*fact), 1);

    // Asked for only after the process's elaboration is filled, because the relations are copied
    // when the use's elaboration is first made.
    Qx_Ref<Qx3_Elab> use_elab = fan.uses[0]->elaboration();
    EXPECT_TRUE(use_elab->has_object(*object));
    EXPECT_EQ(use_elab->fact_ids().used(), 1);
    // One from the process's elaboration and one from the copy; the same holds for the fact.
    EXPECT_EQ(object->object_use_ids().used(), 2);
    EXPECT_EQ(fact->user_ids().used(), 2);

    // Deleting the use takes its elaboration along and drops its entries from the object and the
    // fact, 2 to 1. The process's elaboration still uses both.
    ASSERT_EQ(project->delete_component(fan.uses[0].get()), Qx_Status::no_error);
    EXPECT_TRUE(use_elab->is_deleted());
    EXPECT_EQ(object->object_use_ids().used(), 1);
    EXPECT_EQ(fact->user_ids().used(), 1);
    EXPECT_FALSE(fact->is_deleted());
}

TEST(Qx3_Referent, LabelsAttachingAndDetaching) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Process_Flow> other = project->create_process_flow("Other");
    Qx_Ref<Qx3_Referent> info = project->create_referent(*other, fan.uses[1].get(), 0);
    // The 2 in 1.2 fits B being the second use made of Work.
    EXPECT_EQ(info->name_text(), "Process-Occurrence / Work / 1.2");
    Qx_Ref<Qx3_Referent> go = project->create_referent(*other, fan.flow.get(), 1);
    EXPECT_EQ(go->name_text(), "Goto / Main");
    // A Goto is not attached although the status is no_error, so a caller that needs to know must
    // look at attached_element_id.
    EXPECT_EQ(go->attach_to(*fan.uses[0]), Qx_Status::no_error);
    EXPECT_EQ(go->attached_element_id(), 0U);

    EXPECT_EQ(info->attach_to(*fan.uses[2]), Qx_Status::no_error);
    // Attaching moves the referent into the element's flow, from Other to Main. The Goto is the
    // one left in Other.
    EXPECT_EQ(info->diagram_id(), fan.flow->id());
    EXPECT_EQ(other->referent_ids().used(), 1);
    EXPECT_GE(fan.flow->referent_ids().index_of(info->id(), true), 0);
    // Refused while info still hangs on C: a second attachment does not replace the first.
    EXPECT_EQ(info->attach_to(*fan.uses[3]), Qx_Status::kind_not_handled);

    // The two ties of a referent act differently: losing the element it hangs on only detaches it,
    // losing what it points at deletes it.
    ASSERT_EQ(project->delete_component(fan.uses[2].get()), Qx_Status::no_error);
    EXPECT_EQ(info->attached_element_id(), 0U);
    EXPECT_FALSE(info->is_deleted());
    ASSERT_EQ(project->delete_component(fan.uses[1].get()), Qx_Status::no_error);
    EXPECT_TRUE(info->is_deleted()); // it pointed at the deleted use
    EXPECT_LT(fan.flow->referent_ids().index_of(info->id(), true), 0);
}

TEST(Qx3_Pool_Item, UsageLinesNameEachUseAndReferent) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Process_Flow> other = project->create_process_flow("Other");
    other->set_parent_uob_use(nullptr);
    // The reference is dropped at once, so the usage line has to come from what the project keeps,
    // not from an object the test holds.
    project->create_referent(*other, fan.uob.get(), 0).reset();
    const auto lines = fan.uob->attached_to_messages_short();
    // Four uses in Main give items 0 to 3, and the referent gives item 4.
    ASSERT_EQ(lines->count(), 5);
    EXPECT_EQ(lines->item_at(0)->text, "Appears in scenario 'Main'");
    // The line leads to the flow that holds the use, not to the use.
    EXPECT_EQ(lines->item_at(3)->component_id, fan.flow->id());
    EXPECT_EQ(lines->item_at(4)->text, "Destination of a referent in scenario 'Other'");
}

TEST(Qx3_Process_Flow, NestedFlowsAndUseCopies) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Process_Flow> child = project->create_process_flow("Child");
    // Main holds A, A is decomposed by Child, Child holds inner, and inner is decomposed by Grand,
    // so two flows lie below Main.
    child->set_parent_uob_use(fan.uses[0].get());
    Qx_Ref<Qx3_Uob_Use> inner = project->create_uob_use(*fan.uob, *child, false);
    Qx_Ref<Qx3_Process_Flow> grandchild = project->create_process_flow("Grand");
    grandchild->set_parent_uob_use(inner.get());
    const auto below_main = fan.flow->collect_nested_flows(*fan.flow);
    EXPECT_EQ(below_main->count(), 2);
    // The walk starts at the argument; Main is only the receiver here, and its own nested flows
    // are not counted.
    EXPECT_EQ(fan.flow->collect_nested_flows(*grandchild)->count(), 0);

    EXPECT_EQ(fan.flow->place_use_copy(*fan.uses[1], *child), Qx_Status::no_error);
    // These are inner and the copy of B. A junction is no use, so it is refused next.
    EXPECT_EQ(child->uob_use_ids().used(), 2);
    EXPECT_EQ(fan.flow->place_use_copy(*fan.fan_in, *child), Qx_Status::kind_not_handled);
}

} // namespace

namespace {

TEST(Qx3_Note, RecordCountsReferentsAndDeletingDeletesThem) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    Qx_Ref<Qx3_Note> note = project->create_note("Remember");
    ASSERT_EQ(project->save_component(note.get()), Qx_Status::no_error);
    const auto& bare = store->records(project->file_handle()).at(note->id());
    // Without referents the record ends in a four-byte count at offset 288, and 288 + 4 = 292.
    // OR-ing the four bytes tests them all for zero at once.
    ASSERT_EQ(bare.size(), 292U);
    EXPECT_EQ(bare[288] | bare[289] | bare[290] | bare[291], 0);

    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow, note.get(), 0);
    EXPECT_TRUE(referent->can_attach());
    ASSERT_EQ(project->save_component(note.get()), Qx_Status::no_error);
    const auto& pointed = store->records(project->file_handle()).at(note->id());
    ASSERT_EQ(pointed.size(), 296U);
    // The count is stored low byte first, so its 1 shows at 288, and the id follows at 292, giving
    // 296 bytes. Comparing a single byte with the id works only while ids stay below 256.
    EXPECT_EQ(pointed[288], 1);
    EXPECT_EQ(pointed[292], referent->id());
    const auto lines = note->attached_to_messages_short();
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(lines->item_at(0)->text, "Destination of a referent in scenario 'F'");

    // The referent points at the note, so it is deleted with it and leaves the flow's list too.
    ASSERT_EQ(project->delete_component(note.get()), Qx_Status::no_error);
    EXPECT_TRUE(referent->is_deleted());
    EXPECT_EQ(flow->referent_ids().used(), 0);
}

} // namespace
