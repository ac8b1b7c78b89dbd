/*
 * Checks what unlinking, inserting into a link, the attachment queries and a delete do to a small
 * flow of four uses and two junctions. The tests build a project over the in-memory store and a
 * Fan_Flow on it, edit it, then read links and ids back through the model. The last test works
 * through the store as well: a first run notes which keys a delete removes, and further runs
 * refuse them one at a time and compare a text picture of the flow from before and after. The
 * project owns the store, so the raw store pointer is good only while the project lives.
 */
#include "idef3/Qx3_Edit_Ops.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Referent types as create_referent takes them in its third argument. The tests also pass a plain
// 0 for a further type and, once, a plain 1 for a Goto.
constexpr int goto_type = 1;
constexpr int call_and_wait = 2;

bool linked(const Qx3_Linkable& from, const Qx3_Linkable& to) {
    return from.has_link_to(to);
}

// The three edits build on each other, so their order matters: C is not bridged because removing B
// has already left a link from J1 to J2.
TEST(Qx3_Edit_Ops, UnlinkingJoinsSingleNeighboursOnlyWhereTheRulesAllow) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    // B between the paired junctions: J1 now leads straight to J2.
    unlink_element(*f.uses[1]);
    EXPECT_TRUE(linked(*f.fan_out, *f.fan_in));
    EXPECT_EQ(f.uses[1]->incoming_link_ids().used() + f.uses[1]->outgoing_link_ids().used(), 0);
    // C: J1 already leads to J2, so both of C's links go and nothing is bridged.
    unlink_element(*f.uses[2]);
    EXPECT_EQ(f.fan_out->outgoing_link_ids().used(), 1);
    EXPECT_EQ(f.fan_in->incoming_link_ids().used(), 1);
    // J1 has one input and one output now; J2 has one and one too.
    unlink_element(*f.fan_out);
    EXPECT_TRUE(linked(*f.uses[0], *f.fan_in));
    // Counted from six links: B's two give way to one bridge (5), C's two go (3), and J1's two
    // give way to A -> J2 (2).
    EXPECT_EQ(f.flow->link_ids().used(), 2);
}

TEST(Qx3_Edit_Ops, UnlinkingAnElementWithTwoOutputsDeletesAllItsLinks) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    // With two outputs there is no single neighbour to join A to, so J1's three links go without a
    // replacement: 6 - 3 leaves B -> J2, C -> J2 and J2 -> D.
    unlink_element(*f.fan_out);
    EXPECT_EQ(f.fan_out->outgoing_link_ids().used(), 0);
    EXPECT_EQ(f.uses[0]->outgoing_link_ids().used(), 0);
    EXPECT_EQ(f.uses[1]->incoming_link_ids().used(), 0);
    EXPECT_EQ(f.flow->link_ids().used(), 3);
}

TEST(Qx3_Edit_Ops, InsertingIntoALink) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    Qx3_PF_Link& last = *f.links[5]; // J2 -> D
    Qx_Ref<Qx3_Referent> go = project->create_referent(*f.flow, f.uses[0].get(), goto_type);
    Qx_Ref<Qx3_Referent> call = project->create_referent(*f.flow, f.uses[0].get(), call_and_wait);
    // Both are refused: a Goto referent cannot stand between two elements, and D is already the
    // end of this link.
    EXPECT_FALSE(insert_into_link(*go, last));
    EXPECT_FALSE(insert_into_link(*f.uses[3], last));
    // Attached first so that the insertion has an attachment to undo: a referent that becomes a
    // link end no longer hangs on an element.
    EXPECT_EQ(call->attach_to(*f.uses[3]), Qx_Status::no_error);
    EXPECT_TRUE(insert_into_link(*call, last));
    EXPECT_EQ(call->attached_element_id(), 0u);
    // The old link object is kept and now ends at the referent; a second link carries on to D.
    EXPECT_EQ(last.destination_id(), call->id());
    EXPECT_TRUE(linked(*call, *f.uses[3]));

    // A use of another flow moves into the link's flow; Goto referents at it go.
    Qx_Ref<Qx3_Process_Flow> other = project->create_process_flow("Other");
    Qx_Ref<Qx3_Uob_Use> far = project->create_uob_use(*f.uob, *other, false);
    // The Goto sits in Main while its target is in Other; once the target joins Main the referent
    // is deleted, not kept.
    Qx_Ref<Qx3_Referent> at_far = project->create_referent(*f.flow, far.get(), 1);
    EXPECT_TRUE(insert_into_link(*far, *f.links[0]));
    EXPECT_EQ(far->diagram_id(), f.flow->id());
    EXPECT_EQ(other->uob_use_ids().used(), 0);
    EXPECT_TRUE(at_far->is_deleted());
    EXPECT_TRUE(linked(*f.uses[0], *far));
    EXPECT_TRUE(linked(*far, *f.fan_out));
}

TEST(Qx3_Edit_Ops, AttachmentQueriesAndCandidates) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow f(*project);
    // All four referents point at A and differ in type and in the element they hang on. Pointing
    // at an element is not attachment: loose refers to A and still counts as unattached.
    Qx_Ref<Qx3_Referent> loose = project->create_referent(*f.flow, f.uses[0].get(), call_and_wait);
    Qx_Ref<Qx3_Referent> other_loose =
        project->create_referent(*f.flow, f.uses[0].get(), call_and_wait);
    Qx_Ref<Qx3_Referent> attached =
        project->create_referent(*f.flow, f.uses[0].get(), call_and_wait);
    Qx_Ref<Qx3_Referent> info = project->create_referent(*f.flow, f.uses[0].get(), 0);
    ASSERT_EQ(attached->attach_to(*f.uses[1]), Qx_Status::no_error);
    // Unattached matches unattached. A use compared with a referent gives false, even though it is
    // the use the referent points at.
    EXPECT_TRUE(same_attachment(*loose, *other_loose));
    EXPECT_FALSE(same_attachment(*loose, *attached));
    EXPECT_FALSE(same_attachment(*loose, *f.uses[0]));
    EXPECT_TRUE(can_attach_referent(*f.links[0]));
    EXPECT_TRUE(can_attach_referent(*f.fan_in));
    EXPECT_FALSE(can_attach_referent(*loose));
    EXPECT_FALSE(can_attach_referent(*f.flow));

    auto ends = link_end_candidates(*f.flow);
    EXPECT_TRUE(ends->find_by_id(loose->id()));
    EXPECT_FALSE(ends->find_by_id(attached->id()));
    EXPECT_FALSE(ends->find_by_id(info->id()));
    // Four uses and two junctions, plus the two loose call referents. The attached one and the one
    // of type 0 are left out.
    EXPECT_EQ(ends->count(), 6 + 2);
    // Four uses, two junctions and six links make 12; the referents are not offered.
    EXPECT_EQ(attach_candidates(*f.flow)->count(), 4 + 2 + 6);

    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Life");
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    Qx_Ref<Qx3_State_Use> s1 = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> s2 = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_Transition_Arc> arc = project->create_transition_arc(*ostn, *s1, *s2);
    // The two state uses are not offered here, only the arc between them, unlike the uses of a
    // flow.
    auto arcs = attach_candidates(*ostn);
    ASSERT_EQ(arcs->count(), 1);
    EXPECT_EQ(arcs->item_at(0)->id(), arc->id());
}

// What the flow of a Fan_Flow holds, read through the model: its uses and junctions, each link
// with its ends, each element's links, the project's table of links and the stored records.
std::string flow_picture(Qx3_Project& project, Fan_Flow& f, const Memory_Store& store) {
    // The result is compared as one string, and ids are written in list order, so a mere
    // reordering shows as a difference. Of the stored records only the keys are written, not the
    // bytes.
    std::ostringstream out;
    const auto ids = [&out](const char* name, const Id_Array& list) {
        out << name << ':';
        for (int i = 0; i < list.used(); ++i) {
            out << ' ' << list[i];
        }
        out << '\n';
    };
    ids("uses", f.flow->uob_use_ids());
    ids("junctions", f.flow->junction_ids());
    ids("links", f.flow->link_ids());
    ids("link table", project.table(Qx3_Table::pf_links).ids());
    for (int i = 0; i < f.flow->link_ids().used(); ++i) {
        Qx_Ref<Qx3_Link> link = project.load_link(f.flow->link_ids()[i]);
        out << "link " << f.flow->link_ids()[i] << ": "
            << (link ? std::to_string(link->origin_id()) + " > " +
                           std::to_string(link->destination_id())
                     : std::string("<gone>"))
            << '\n';
    }
    // Taken from the references the fixture holds, not from the flow's lists, so an element that
    // was deleted or dropped from the flow still appears.
    std::vector<Qx3_Linkable*> elements = {f.fan_out.get(), f.fan_in.get()};
    for (const Qx_Ref<Qx3_Uob_Use>& use : f.uses) {
        elements.push_back(use.get());
    }
    for (Qx3_Linkable* element : elements) {
        out << element->id() << (element->is_deleted() ? " deleted" : "") << '\n';
        ids(" in", element->incoming_link_ids());
        ids(" out", element->outgoing_link_ids());
    }
    out << "stored:";
    for (const auto& [key, record] : store.records(project.file_handle())) {
        out << ' ' << key;
    }
    return out.str();
}

// Delete of B, between the paired junctions, joins J1 to J2 and deletes B. With the store
// refusing each of the deletes that asks for in turn, the flow is as it was and the refusal is
// answered.
TEST(Qx3_Edit_Ops, ADeleteTheStoreRefusesLeavesTheFlowAsItWas) {
    // Keys the successful run removes. They serve again below because each run makes the same
    // elements in the same order in a new project and so gets the same ids.
    std::vector<std::uint32_t> deleted;
    {
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        Fan_Flow f(*project);
        const std::string before = flow_picture(*project, f, *store);
        EXPECT_EQ(unlink_and_delete(*f.uses[1]), Qx_Status::no_error);
        EXPECT_TRUE(f.uses[1]->is_deleted());
        EXPECT_TRUE(linked(*f.fan_out, *f.fan_in));
        EXPECT_NE(flow_picture(*project, f, *store), before);
        // Copied out before the block ends, since the store goes with its project.
        deleted = store->deletes;
    }
    // An empty list would let the loop below pass without checking anything, and a single delete
    // could not show that an earlier one is undone.
    ASSERT_GE(deleted.size(), 2U);
    for (const std::uint32_t key : std::set<std::uint32_t>(deleted.begin(), deleted.end())) {
        SCOPED_TRACE("refused delete of " + std::to_string(key));
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        Fan_Flow f(*project);
        const std::string before = flow_picture(*project, f, *store);
        // Set after the flow is built and pictured, so the refusal meets the delete under test and
        // not the setup.
        store->failing_deletes[key] = Qx_Status::disk_full;
        EXPECT_EQ(unlink_and_delete(*f.uses[1]), Qx_Status::disk_full);
        EXPECT_EQ(project->status(), Qx_Status::disk_full);
        EXPECT_EQ(flow_picture(*project, f, *store), before);
    }
}

} // namespace
