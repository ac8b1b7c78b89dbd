/*
 * Checks an IDEF3 project from the bytes of its header to a whole model that survives saving and
 * reopening. Four tests work on an in-memory project; the last writes a real file in a scratch
 * directory. Ids connect the tests: a new project has used ids up to 23, elements start at 24, and
 * a reopened project goes on from the last id it had saved. The consistency helper follows links
 * to their ends and elements back to their links, and it runs both before the save and after the
 * reopening.
 */
#include "idef3/Qx3_Project.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Status.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

namespace {

// Spells out the expected header field by field instead of taking it from the project, so a moved,
// resized or reordered field shows up as a byte difference.
std::vector<std::uint8_t> new_project_header() {
    Bytes b;
    b.u32(1).text("Qx3_Project", 51).u32(2).u32(20);
    b.text("", 51).text("", 51).text("", 51).text("", 51);
    b.stamp(5, 7, 9, 14, 3, 2001).stamp(5, 7, 9, 14, 3, 2001);
    // property, constraint, note, source, unknown pools; "Glossies", "Prop_Uses",
    // "Project_Props"; description; last id
    b.u32(2).u32(3).u32(5).u32(4).u32(6).u32(9).u32(8).u32(7).u32(0).u32(23);
    b.u32(10).u32(11).u32(12).u32(13);
    // The ids 14 to 23 stand in field order, not number order, so sorting them would break the
    // comparison. 23 is also the last id written above, which leaves 24 for the first element.
    for (std::uint32_t id : {17U, 15U, 16U, 14U, 20U, 21U, 19U, 18U, 22U, 23U}) {
        b.u32(id);
    }
    for (int i = 0; i < 6; ++i) {
        b.u32(0);
    }
    return b.data();
}

TEST(Qx3_Project, NewProjectHeaderIsFormat220WithPoolAndTableIds) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->save_file("p.TLM", false), Qx_Status::no_error);
    // The header is the record under key 1. The factory sets store, which is how the test reaches
    // the saved bytes.
    const auto& header = store->disk.at("p.TLM").at(1);
    EXPECT_EQ(header.size(), Qx3_Project::header_size);
    EXPECT_EQ(header, new_project_header());
}

TEST(Qx3_Project, FirstElementGets24AndEveryKindIsFoundById) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    EXPECT_EQ(flow->id(), 24U);
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("O");
    Qx_Ref<Qx3_UOB> uob = project->create_uob("P");
    Qx_Ref<Qx3_Object> object = project->create_object("Ob");
    Qx_Ref<Qx3_State> state = project->create_state("S");
    Qx_Ref<Qx3_Fact> fact = project->create_fact("Fa");
    Qx_Ref<Qx3_Note> note = project->create_note("N");
    Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, *flow, false);
    Qx_Ref<Qx3_Junction> junction =
        project->create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    Qx_Ref<Qx3_PF_Link> link = project->create_pf_link(*flow, *use, *junction);
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow, uob.get(), 0);
    Qx_Ref<Qx3_State_Use> state_use = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> state_use2 = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_Transition_Arc> arc = project->create_transition_arc(*ostn, *state_use, *state_use2);
    Qx_Ref<Qx3_Elab> elab = uob->elaboration();
    Qx_Ref<Qx3_Object_Use> object_use = project->create_object_use(*object, *elab);

    const struct {
        const char* what;
        std::uint32_t id;
        std::string_view class_name;
    } rows[] = {
        {"UOB pool", 10, "Qx3_UOB_Pool"},
        {"flow", flow->id(), "Qx3_Process_Flow"},
        {"OSTN", ostn->id(), "Qx3_OSTN"},
        {"UOB", uob->id(), "Qx3_UOB"},
        {"object", object->id(), "Qx3_Object"},
        {"state", state->id(), "Qx3_State"},
        {"fact", fact->id(), "Qx3_Fact"},
        {"note", note->id(), "Qx3_Note"},
        {"use", use->id(), "Qx3_Uob_Use"},
        {"junction", junction->id(), "Qx3_Junction"},
        {"link", link->id(), "Qx3_PF_Link"},
        {"referent", referent->id(), "Qx3_Referent"},
        {"state use", state_use->id(), "Qx3_State_Use"},
        {"arc", arc->id(), "Qx3_Transition_Arc"},
        {"elaboration", elab->id(), "Qx3_Elab"},
        {"object use", object_use->id(), "Qx3_Object_Use"},
    };
    for (const auto& row : rows) {
        if (row.id == 10) {
            continue; // pools are not components of the cache
        }
        // The lookup gets nothing but an id, so the class name is what proves that the right kind
        // of element came back.
        Qx_Ref<Qx_Component> found = project->load_component(row.id);
        ASSERT_TRUE(found) << row.what;
        EXPECT_EQ(found->class_name(), row.class_name) << row.what;
    }
    EXPECT_EQ(project->load_component(0), nullptr);
    // The typed loaders refuse an existing element of the wrong family: a link is no linkable and
    // a junction is no link. Both answer null, so callers must test the result even for an id
    // known to be in use.
    EXPECT_EQ(project->load_linkable(link->id()), nullptr);
    EXPECT_EQ(project->load_link(junction->id()), nullptr);
    Qx_Ref<Qx3_Link> as_link = project->load_link(arc->id());
    EXPECT_TRUE(as_link && as_link->is_a("Qx3_Transition_Arc"));
}

TEST(Qx3_Project, LoadDiagramOfAnotherKindAnswersRecordMismatch) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_UOB> uob = project->create_uob("P");
    EXPECT_EQ(project->load_diagram(uob->id()), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    Qx_Ref<Qx3_Diagram> diagram = project->load_diagram(flow->id());
    // This compares pointers, not ids: loading a flow that is already in memory must return that
    // same object, not a second copy whose edits could drift apart.
    EXPECT_EQ(diagram.get(), flow.get());
}

TEST(Qx3_Project, CountersNumberAndRaiseOnlyUpward) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_UOB> first = project->create_uob("A");
    EXPECT_EQ(first->uob_number(), 1);
    // The first UOB left the counter at 1, so raising it to 1 changes nothing and answers false.
    // Raising it to 5 answers true, and the next UOB takes 6.
    EXPECT_FALSE(project->raise_uob_counter(1));
    EXPECT_TRUE(project->raise_uob_counter(5));
    Qx_Ref<Qx3_UOB> next = project->create_uob("B");
    EXPECT_EQ(next->uob_number(), 6);
    // An item made through the pool is numbered too, and states count separately from UOBs: this
    // one gets 1 although the UOBs have reached 6.
    Qx_Ref<Qx_Pool_Item> state = project->state_pool().create_item("S");
    ASSERT_TRUE(state && state->is_a("Qx3_State"));
    EXPECT_EQ(static_cast<Qx3_State*>(state.get())->state_number(), 1);
}

// Every link is listed by its origin (outgoing) and destination (incoming) and its flow, and
// every element names the flow it is listed in.
void expect_consistent(Qx3_Project& project, std::uint32_t flow_id) {
    // A failed ASSERT in this helper returns from the helper alone; the calling test carries on
    // with its next statement.
    Qx_Ref<Qx3_Process_Flow> flow = project.load_process_flow(flow_id);
    ASSERT_TRUE(flow);
    const auto links = flow->pf_links();
    EXPECT_EQ(links->count(), flow->link_ids().used());
    for (int i = 0; i < links->count(); ++i) {
        Qx3_PF_Link* link = links->item_at(i);
        EXPECT_EQ(link->diagram_id(), flow_id);
        Qx_Ref<Qx3_Linkable> origin = link->origin();
        Qx_Ref<Qx3_Linkable> destination = link->destination();
        ASSERT_TRUE(origin && destination) << link->number_label();
        // A result of 0 or more means the link's id was found in the list; the position itself
        // does not matter.
        EXPECT_GE(origin->outgoing_link_ids().index_of(link->id(), true), 0);
        EXPECT_GE(destination->incoming_link_ids().index_of(link->id(), true), 0);
    }
    const auto elements = flow->linkables(false);
    EXPECT_EQ(elements->count(), flow->element_count());
    for (int i = 0; i < elements->count(); ++i) {
        auto* element =
            static_cast<Qx3_Linkable*>(static_cast<Qx_Info_Component*>(elements->item_at(i)));
        EXPECT_EQ(element->diagram_id(), flow_id);
        for (const Id_Array* ids : {&element->incoming_link_ids(), &element->outgoing_link_ids()}) {
            for (int k = 0; k < ids->used(); ++k) {
                Qx_Ref<Qx3_Link> link = project.load_link((*ids)[k]);
                ASSERT_TRUE(link);
                // Either end is enough here, since both the incoming and the outgoing list pass
                // through this check. The loop over the links has already looked for each link in
                // the proper list of each end.
                EXPECT_TRUE(link->origin_id() == element->id() ||
                            link->destination_id() == element->id());
            }
        }
    }
}

TEST(Qx3_Project, FanFlowSavedAndReopenedKeepsBothEndsOfEveryLink) {
    Scratch_Dir dir;
    std::uint32_t flow_id = 0;
    std::uint32_t fan_out_id = 0;
    std::uint32_t last_id = 0;
    {
        // The project and the fan live only in this block, so both are gone before the file is
        // opened again. Just the plain ids are carried out, and the later checks depend on what
        // was saved.
        auto project = make_idef3_file_project();
        ASSERT_NE(project, nullptr);
        Fan_Flow fan(*project);
        flow_id = fan.flow->id();
        fan_out_id = fan.fan_out->id();
        EXPECT_EQ(fan.fan_out->name_text(), "J1");
        EXPECT_EQ(fan.links.back()->name_text(), "L6");
        EXPECT_EQ(fan.uses[2]->number(), 3);
        expect_consistent(*project, flow_id);
        ASSERT_EQ(project->save_file(dir.file("fan.TLM"), false), Qx_Status::no_error);
        last_id = project->last_used_id();
    }
    auto reopened = make_idef3_file_project();
    ASSERT_EQ(reopened->open_file(dir.file("fan.TLM")), Qx_Status::no_error);
    expect_consistent(*reopened, flow_id);
    // The counters must come back with the model: the last link was labelled L6 before the save,
    // so a link counter below 6 would let new links repeat existing labels.
    EXPECT_EQ(reopened->junction_counter(), 2);
    EXPECT_EQ(reopened->pf_link_counter(), 6);
    EXPECT_EQ(reopened->scenario_counter(), 1);
    Qx_Ref<Qx3_Junction> fan_out = reopened->load_junction(fan_out_id);
    ASSERT_TRUE(fan_out);
    EXPECT_EQ(fan_out->fan_text(), "Fan Out");
    EXPECT_EQ(fan_out->branch_elements()->count(), 2);
    EXPECT_EQ(reopened->list_pf_links()->count(), 6);
    EXPECT_EQ(reopened->list_process_flows(true)->count(), 1);
    Qx_Ref<Qx3_Process_Flow> next = reopened->create_process_flow("Next");
    // New ids follow the last one used before the save, so a reopened project cannot give a new
    // flow the id of a stored element.
    EXPECT_EQ(next->id(), last_id + 1);
}

} // namespace
