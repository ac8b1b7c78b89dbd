/*
 * Exercises the pool items of an IDEF3 project (processes, objects, states, facts, constraints)
 * together with their uses, referents, elaborations, orderings and list helpers. Tests build their
 * own project, nearly all on a memory store reached through the `store` pointer, and most add a
 * `Fan_Flow`: four uses of the process "Work" in the scenario "Main", joined through a fan-out and
 * a fan-in junction by six links. They then change one end of a relation and read the other end
 * back, because both ends store ids that have to agree. Two tests also save: one inspects the raw
 * record, the other reopens the file so that deletions start from loaded data. Many expected
 * counts and names derive from the shape of the fan, so changing the fixture shifts them.
 */
#include "idef3/Qx3_Pool_Item.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Filters.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Walks the whole capacity instead of the used count, because the array can have zero slots
// between filled ones and a zero means an empty slot. The ids come back in slot order, so
// comparing two results with `EXPECT_EQ` checks the order as well as the content.
std::vector<std::uint32_t> property_ids_of(const Qx_Property_Mixin& mixin) {
    std::vector<std::uint32_t> ids;
    const auto array = mixin.property_ids();
    for (int i = 0; i < array->capacity(); ++i) {
        if ((*array)[i] != 0) {
            ids.push_back((*array)[i]);
        }
    }
    return ids;
}

// An object "Tool" with `count` new properties already attached, so `properties[i]` is the one
// named "P" plus i. The references are held here so that a test can later name a single property,
// for example `properties[1]` for "P1".
struct Object_With_Properties {
    Qx_Ref<Qx3_Object> object;
    std::vector<Qx_Ref<Qx_Property>> properties;

    Object_With_Properties(Qx3_Project& project, int count) {
        object = project.create_object("Tool");
        for (int i = 0; i < count; ++i) {
            const std::string name = "P" + std::to_string(i);
            properties.push_back(project.create_property(name.c_str()));
            (void)object->find_or_add_use_for(properties.back().get());
        }
    }
};

// Checks the texts shown to a user for each kind of element. The names are mostly borrowed: a use
// shows the name of its process, state or object, an arc joins the names of its two states, and a
// referent puts a label before the name of its destination.
TEST(Qx3_Display_Texts, NamesAndKindsOfElementsAndLinks) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    Qx_Ref<Qx3_State> shut = project->create_state("Shut");
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Door");
    ostn->set_parent_state_use(nullptr);
    Qx_Ref<Qx3_State_Use> open_use = project->create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> shut_use = project->create_state_use(*shut, *ostn, false);
    Qx_Ref<Qx3_Transition_Arc> arc = project->create_transition_arc(*ostn, *open_use, *shut_use);
    Qx_Ref<Qx3_Object> object = project->create_object("Tool");
    Qx_Ref<Qx3_Elab> elab = fan.uob->elaboration();
    ASSERT_NE(elab->add_object(*object), 0U);
    // The table below stores a raw pointer to this list's first item, so the list has to stay
    // alive until the last check.
    auto object_uses = object->object_uses();
    Qx_Ref<Qx3_Referent> wait = project->create_referent(*fan.flow, object.get(), 2);
    Qx_Ref<Qx3_Referent> go = project->create_referent(*fan.flow, ostn.get(), 1);

    struct Row {
        const char* what;
        const Qx_Component* component;
        const char* kind;
        const char* name;
    };
    // Junction and link names count from one while the fixture's arrays count from zero, so
    // `links[2]` is expected as "L3". The two referents differ in type: 2 with an object gives
    // "Object / Tool", 1 with an OSTN gives "Goto / Door".
    const Row rows[] = {
        {"process use", fan.uses[1].get(), "Process-Occurrence", "Work"},
        {"junction", fan.fan_out.get(), "Junction", "J1"},
        {"pf link", fan.links[2].get(), "Link", "L3"},
        {"transition arc", arc.get(), "Transition Arc", "Open->Shut"},
        {"state use", open_use.get(), "State-Occurrence", "Open"},
        {"object use", object_uses->item_at(0), "Object-Occurrence", "Tool"},
        {"call and wait", wait.get(), "Referent", "Object / Tool"},
        {"goto", go.get(), "Referent", "Goto / Door"},
        {"process", fan.uob.get(), "Process", "Work"},
        {"state", state.get(), "State", "Open"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.component->kind_text(), row.kind);
        EXPECT_EQ(row.component->name_text(), row.name);
    }
    EXPECT_EQ(object_uses->item_at(0)->kind_and_name(),
              "Object-Occurrence 'Tool' in the elaboration of Process 'Work'");
    EXPECT_EQ(ostn->kind_and_name(), "OSTN 'Door'");
}

// Attaching has three outcomes: attached, quietly ignored, or refused. A goto, or a fact as
// target, returns `no_error` yet leaves the attached id at 0, so the status alone does not tell
// whether the referent was attached; `attached_element_id()` does.
TEST(Qx3_Referent, AttachCodes) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Fact> fact = project->create_fact("Dry");
    Qx_Ref<Qx3_Process_Flow> other = project->create_process_flow("Other");

    // `prepare` brings the new referent into its starting state before the attempt. `target` is a
    // function because the element is needed as a reference, once for the attempt and again when
    // its attached referents are counted. `attached_to` is the id expected after the attempt, with
    // 0 for none.
    struct Row {
        const char* what;
        int type;
        std::function<void(Qx3_Referent&)> prepare;
        std::function<Qx_Component&()> target;
        Qx_Status code;
        std::uint32_t attached_to;
    };
    const Row rows[] = {
        {"informational to use", 0, [](Qx3_Referent&) {},
         [&]() -> Qx_Component& { return *fan.uses[1]; }, Qx_Status::no_error, fan.uses[1]->id()},
        {"call and wait to link", 2, [](Qx3_Referent&) {},
         [&]() -> Qx_Component& { return *fan.links[0]; }, Qx_Status::no_error, fan.links[0]->id()},
        {"goto attaches nowhere", 1, [](Qx3_Referent&) {},
         [&]() -> Qx_Component& { return *fan.uses[1]; }, Qx_Status::no_error, 0},
        {"fact is no target", 3, [](Qx3_Referent&) {}, [&]() -> Qx_Component& { return *fact; },
         Qx_Status::no_error, 0},
        {"already attached", 0, [&](Qx3_Referent& r) { (void)r.attach_to(*fan.fan_in); },
         [&]() -> Qx_Component& { return *fan.uses[2]; }, Qx_Status::kind_not_handled,
         fan.fan_in->id()},
        {"linked referent", 2,
         [&](Qx3_Referent& r) { (void)project->create_pf_link(*other, *fan.uses[0], r); },
         [&]() -> Qx_Component& { return *fan.uses[2]; }, Qx_Status::kind_not_handled, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row gets a new referent, so no row inherits an attachment or a link. It is created
        // in `other`, not in the fan's flow, which lets the diagram check below show that
        // attaching moves a referent into the diagram of its target.
        Qx_Ref<Qx3_Referent> referent = project->create_referent(*other, fan.flow.get(), row.type);
        row.prepare(*referent);
        EXPECT_EQ(referent->attach_to(row.target()), row.code);
        EXPECT_EQ(referent->attached_element_id(), row.attached_to);
        // Both conditions are needed. The "already attached" row expects a nonzero id, but that is
        // `fan_in` from its preparation and not the row's target `uses[2]`, so the counts and the
        // detaching would not apply to it.
        if (row.attached_to != 0 && succeeded(row.code)) {
            EXPECT_EQ(referent->diagram_id(), fan.flow->id());
            EXPECT_EQ(attached_referent_count(row.target()), 1);
            referent->detach();
            EXPECT_EQ(referent->attached_element_id(), 0U);
            EXPECT_EQ(attached_referent_count(row.target()), 0);
        }
    }
}

// Placing an object in an elaboration creates an object use that copies the object's properties,
// in the same order. `add_object` returns the id of that use, and 0 would mean that nothing was
// placed.
TEST(Qx3_Object, NewUseCarriesOnePropertyUsePerProperty) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Object_With_Properties tool(*project, 3);
    Qx_Ref<Qx3_Elab> elab = fan.uses[0]->elaboration();
    const std::uint32_t use_id = elab->add_object(*tool.object);
    Qx_Ref<Qx3_Object_Use> use = project->load_object_use(use_id);
    ASSERT_TRUE(use);
    EXPECT_EQ(property_ids_of(*use), property_ids_of(*tool.object));
    EXPECT_EQ(use->use_ids().used(), 3);

    // The property is new and unknown to the use, so the removal has nothing to match and the
    // three property uses stay.
    use->remove_property_use_for(*project->create_property("Other"));
    EXPECT_EQ(use->use_ids().used(), 3);
}

// `sync_properties` takes its first argument as the model: the object and its other uses are
// brought to the same set of properties. Dropping P1 from the middle use and syncing from it
// therefore leaves P0 and P2 everywhere.
TEST(Qx3_Object, SyncFromAUseRemovesAPropertyEverywhere) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Object_With_Properties tool(*project, 3);
    std::vector<Qx_Ref<Qx3_Object_Use>> uses;
    for (int i = 0; i < 3; ++i) {
        Qx_Ref<Qx3_Elab> elab = fan.uses[i]->elaboration();
        uses.push_back(project->load_object_use(elab->add_object(*tool.object)));
    }
    // The use already carries P1, so this finds the existing property use instead of adding one.
    // Holding the reference across the removal is what allows its deleted flag to be read
    // afterwards.
    Qx_Ref<Qx_Property_Use> dropped = uses[1]->find_or_add_use_for(tool.properties[1].get());
    uses[1]->remove_property_use_for(*tool.properties[1]);
    EXPECT_TRUE(dropped->is_deleted());

    Qx_Job_Status status;
    tool.object->sync_properties(*uses[1], &status);
    const std::vector<std::uint32_t> expected = {tool.properties[0]->id(),
                                                 tool.properties[2]->id()};
    EXPECT_EQ(property_ids_of(*tool.object), expected);
    for (const auto& use : uses) {
        EXPECT_EQ(property_ids_of(*use), expected);
    }
    EXPECT_EQ(status.lines, 2 + 2); // two ids for the object, then the two other uses

    Qx_Job_Status own;
    // With the object as its own model there is nothing to change on the object itself, and the
    // expected count of 3 matches its three uses.
    tool.object->sync_properties(*tool.object, &own);
    EXPECT_EQ(own.lines, 3);
}

// Placing uses in bulk ends where placing them one by one does: an earlier use given a property
// its object lacks is brought back in line, by the next use placed or when the deferral ends;
// the newest use keeps what it was given after its placing either way.
TEST(Qx3_Object, DeferredSyncEndsWhereSyncOnEachPlacingEnds) {
    // Runs the same placements in a new project, with or without the deferral, and returns four id
    // lists: the three uses in placing order, then the object. The lists hold raw ids, so
    // comparing two runs relies on both projects creating their components in the same order.
    const auto place_three = [](bool deferred) {
        Memory_Store* store = nullptr;
        auto project = make_idef3_memory_project(store);
        Fan_Flow fan(*project);
        Object_With_Properties tool(*project, 2);
        Qx_Ref<Qx_Property> extra = project->create_property("Extra");
        std::vector<std::vector<std::uint32_t>> found;
        {
            // An optional lets one scope serve both runs. It stays empty when syncing happens on
            // each placing, and the later `reset()` then does nothing.
            std::optional<Qx3_Object_Sync_Deferral> deferral;
            if (deferred) {
                deferral.emplace(*project);
            }
            std::vector<Qx_Ref<Qx3_Object_Use>> uses;
            for (int i = 0; i < 3; ++i) {
                Qx_Ref<Qx3_Elab> elab = fan.uses[i]->elaboration();
                uses.push_back(project->load_object_use(elab->add_object(*tool.object)));
                // Each use gets a value of a property its object lacks, as a text can give.
                (void)uses.back()->find_or_add_use_for(extra.get());
            }
            EXPECT_EQ(project->object_syncs_deferred(), deferred);
            // The deferral has to end before the properties are read, since the postponed syncs
            // run at that point. Reading earlier would still show "Extra" on the first two uses of
            // the bulk run.
            deferral.reset();
            for (const auto& use : uses) {
                found.push_back(property_ids_of(*use));
            }
            found.push_back(property_ids_of(*tool.object));
        }
        return found;
    };
    const auto one_by_one = place_three(false);
    const auto in_bulk = place_three(true);
    EXPECT_EQ(in_bulk, one_by_one);
    ASSERT_EQ(in_bulk.size(), 4U);
    // The object has P0 and P1. The first two uses are back to those two, while the last one still
    // has "Extra" on top, which gives sizes of 2, 2, 3 and 2.
    EXPECT_EQ(in_bulk[0], in_bulk[3]);
    EXPECT_EQ(in_bulk[1], in_bulk[3]);
    EXPECT_EQ(in_bulk[2].size(), in_bulk[3].size() + 1);
}

// The first argument of `merge_pool_item` survives and the second is emptied into it. The fan's
// process starts with four uses and receives two, so six are expected, and the object in the other
// process's elaboration comes along.
TEST(Qx3_UOB, MergeMovesUsesWithTheirNumbers) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_UOB> dup = project->create_uob("Work again");
    Qx_Ref<Qx3_Object> object = project->create_object("Tool");
    Qx_Ref<Qx3_Uob_Use> a = project->create_uob_use(*dup, *fan.flow, false);
    Qx_Ref<Qx3_Uob_Use> b = project->create_uob_use(*dup, *fan.flow, false);
    ASSERT_NE(dup->elaboration()->add_object(*object), 0U);

    merge_pool_item(*fan.uob, *dup);
    EXPECT_EQ(a->uob_id(), fan.uob->id());
    EXPECT_EQ(a->number(), 1);
    EXPECT_EQ(b->number(), 2);
    EXPECT_EQ(dup->uob_use_ids().used(), 0);
    EXPECT_EQ(fan.uob->uob_use_ids().used(), 6);
    // The moved uses keep the numbers 1 and 2 they had, and the counter stays at 4 with six uses
    // listed. The counter serves to number new uses and must not be read as how many there are.
    EXPECT_EQ(fan.uob->use_counter(), 4);
    EXPECT_TRUE(fan.uob->elaboration()->has_object(*object));
    EXPECT_EQ(a->name_text(), "Work");

    // All six uses now belong to one process, yet the result has six entries: `uobs_of_uses` gives
    // one per use and does not merge repeats.
    auto uobs = uobs_of_uses(*fan.uob->uob_uses());
    EXPECT_EQ(uobs->count(), 6);
}

// Goes through copying an object, merging three kinds of pool item, and handing a list of
// unsuitable components to an object. A merge has to redirect those who refer to the absorbed
// item, which is why each duplicate is first put to use somewhere.
TEST(Qx3_Pool_Item, CopiesAndMergesOfObjectsStatesFactsAndConstraints) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Object> tool = project->create_object("Tool");
    Qx_Ref<Qx3_Object> copy = project->create_object("Copy");
    Qx_Ref<Qx3_Object> part = project->create_object("Part");
    tool->set_role(2);
    tool->set_kind(9);
    ASSERT_NE(tool->elaboration()->add_object(*part), 0U);
    // Copying takes over the role, the kind and the contents of the elaboration, but the target
    // keeps its own name, so `copy` is still called "Copy".
    copy->copy_from(*tool);
    EXPECT_EQ(copy->role(), 2);
    EXPECT_EQ(copy->object_kind(), 9);
    EXPECT_TRUE(copy->elaboration()->has_object(*part));
    EXPECT_EQ(copy->name(), "Copy");

    Qx_Ref<Qx3_Elab> elab = fan.uses[0]->elaboration();
    Qx_Ref<Qx3_Fact> fact = project->create_fact("Dry");
    Qx_Ref<Qx3_Fact> same_fact = project->create_fact("Dry too");
    Qx_Ref<Qx_Constraint> c = project->create_constraint("Locked");
    Qx_Ref<Qx_Constraint> same_c = project->create_constraint("Locked too");
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    Qx_Ref<Qx3_State> dup_state = project->create_state("Open too");
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Door");
    Qx_Ref<Qx3_State_Use> use = project->create_state_use(*dup_state, *ostn, false);
    // The duplicates are entered in the elaboration before the merge. Without these entries the
    // later lookups for `fact` and `c` would have nothing to find.
    elab->add_fact(*same_fact);
    elab->attach(same_c.get());
    dup_state->add_exit_constraint(*same_c);

    merge_pool_item(*fact, *same_fact);
    merge_pool_item(*c, *same_c);
    merge_pool_item(*state, *dup_state);
    merge_pool_item(*fact, *c); // different classes: nothing
    // `index_of` gives a position, and a negative result means that the id is absent, so zero or
    // more proves the elaboration now names the surviving fact.
    EXPECT_GE(elab->fact_ids().index_of(fact->id(), true), 0);
    EXPECT_GE(elab->constraint_ids().index_of(c->id(), true), 0);
    EXPECT_GE(dup_state->exit_constraint_ids().index_of(c->id(), true), 0);
    EXPECT_GE(state->exit_constraint_ids().index_of(same_c->id(), true), 0);
    EXPECT_EQ(use->state_id(), state->id());
    EXPECT_EQ(state->state_use_ids().used(), 1);
    EXPECT_EQ(dup_state->state_use_ids().used(), 0);

    // Neither a state use nor a fact is an object use, so `take_uses` is expected to pass over
    // both and the object ends with no uses.
    auto loose = std::make_unique<Qx_List>(true);
    loose->append(project->load_component(use->id()));
    loose->append(project->load_component(fact->id()));
    dup_state->remove_use(*use);
    tool->take_uses(*loose);
    EXPECT_EQ(tool->object_use_ids().used(), 0);
}

// Unlike a merge, `take_uses` gives new numbers. The uses at index 1 and 3 become numbers 1 and 2
// of the new process in list order, its counter ends at 2, and the process they left keeps the
// other two.
TEST(Qx3_UOB, TakenUsesAreNumberedOnAndGetTheReference) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_UOB> other = project->create_uob("Other");
    // Set before the uses arrive, because the reference is passed on to them as they are taken
    // over.
    other->set_idef0_ref("A12");
    auto loose = std::make_unique<Qx_List>(true);
    for (int i : {1, 3}) {
        // The use has to leave its old process first. The list is then filled through the project
        // by id, so it refers to the same uses that the fixture holds.
        fan.uob->remove_use(*fan.uses[static_cast<std::size_t>(i)]);
        loose->append(project->load_component(fan.uses[static_cast<std::size_t>(i)]->id()));
    }
    // A junction is mixed in to show that anything but a process use is skipped: the counter still
    // ends at 2, not 3.
    loose->append(project->load_component(fan.fan_in->id()));
    other->take_uses(*loose, *project);
    EXPECT_EQ(fan.uses[1]->uob_id(), other->id());
    EXPECT_EQ(fan.uses[1]->number(), 1);
    EXPECT_EQ(fan.uses[3]->number(), 2);
    EXPECT_EQ(fan.uses[3]->idef0_ref(), "A12");
    EXPECT_EQ(other->use_counter(), 2);
    EXPECT_EQ(fan.uob->uob_use_ids().used(), 2);

    auto messages = other->attached_to_messages_short();
    ASSERT_EQ(messages->count(), 2);
    EXPECT_EQ(messages->item_at(1)->text, "Appears in scenario 'Main'");
}

// An add returns 0 when the constraint is new to the state and 1 when the state already holds it.
// The code is about the state as a whole, not the list: adding to the exit list returns 1 because
// the entry list came first, yet the id is still entered there.
TEST(Qx3_State, ConstraintListsAndCopy) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_State> state = project->create_state("Open");
    Qx_Ref<Qx3_State> copy = project->create_state("Copy");
    Qx_Ref<Qx_Constraint> c = project->create_constraint("Locked");
    EXPECT_EQ(state->add_entry_constraint(*c), 0);
    EXPECT_EQ(state->add_entry_constraint(*c), 1);
    EXPECT_EQ(state->add_exit_constraint(*c), 1); // the mixin holds it already
    // Three adding calls have been made, but the constraint records the state as a user only once.
    EXPECT_EQ(c->user_ids().used(), 1);
    EXPECT_EQ(state->remove_entry_constraint(*c), 0);
    EXPECT_EQ(state->exit_constraint_ids().used(), 1);
    EXPECT_EQ(c->user_ids().used(), 0);

    state->add_state_constraint(*c);
    copy->copy_from(*state);
    EXPECT_EQ(copy->exit_constraint_ids().used(), 1);
    EXPECT_EQ(copy->state_constraint_ids().used(), 1);
    // `drop_id` clears the id from the exit list and the state list in one call and returns the id
    // it dropped.
    EXPECT_EQ(copy->drop_id(c->id()), c->id());
    EXPECT_EQ(copy->exit_constraint_ids().used() + copy->state_constraint_ids().used(), 0);
}

// Deletes an object, a state and a process in a reopened project and checks that their uses and
// referents go with them, while the process flow and the OSTN that contained those survive. Only
// the three ids outlive the first block, so the second project has to read everything back from
// the saved file.
TEST(Qx3_Pool_Item, DeletingCascadesThroughAReopen) {
    Scratch_Dir dir;
    std::uint32_t flow_id = 0;
    std::uint32_t elab_id = 0;
    std::uint32_t ostn_id = 0;
    {
        auto project = make_idef3_file_project();
        Fan_Flow fan(*project);
        Qx_Ref<Qx3_Object> object = project->create_object("Tool");
        Qx_Ref<Qx3_State> state = project->create_state("Open");
        Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Door");
        (void)project->create_state_use(*state, *ostn, false);
        Qx_Ref<Qx3_Elab> elab = fan.uses[0]->elaboration();
        // Each relation saved here is the subject of a later check: the object use in the
        // elaboration, one referent in the flow that points to the object, and one in the OSTN
        // that points to the process.
        ASSERT_NE(elab->add_object(*object), 0U);
        (void)project->create_referent(*fan.flow, object.get(), 0);
        (void)project->create_referent(*ostn, fan.uob.get(), 0);
        flow_id = fan.flow->id();
        elab_id = elab->id();
        ostn_id = ostn->id();
        ASSERT_EQ(project->save_file(dir.file("p.TLM"), false), Qx_Status::no_error);
    }
    auto project = make_idef3_file_project();
    ASSERT_EQ(project->open_file(dir.file("p.TLM")), Qx_Status::no_error);
    // One object, one state and one process were created, so each pool has its item in slot 0.
    Qx_Ref<Qx3_Object> object = project->load_object(project->object_pool().ids()[0]);
    Qx_Ref<Qx3_State> state = project->load_state(project->state_pool().ids()[0]);
    Qx_Ref<Qx3_UOB> uob = project->load_uob(project->uob_pool().ids()[0]);
    ASSERT_TRUE(object && state && uob);
    EXPECT_EQ(project->delete_component(object.get()), Qx_Status::no_error);
    {
        // The elaboration outlives the object and loses only the object use. The inner block lets
        // go of the reference before the process is deleted, so the later load is not made while
        // this test still holds the elaboration.
        Qx_Ref<Qx3_Elab> elab = project->load_elab(elab_id);
        ASSERT_TRUE(elab);
        EXPECT_EQ(elab->object_use_ids().used(), 0);
    }
    EXPECT_EQ(project->delete_component(state.get()), Qx_Status::no_error);
    // This reaches furthest: the process takes its uses with it, they take their elaborations, and
    // the referent in the OSTN that names the process goes too.
    EXPECT_EQ(project->delete_component(uob.get()), Qx_Status::no_error);

    Qx_Ref<Qx3_Process_Flow> flow = project->load_process_flow(flow_id);
    Qx_Ref<Qx3_OSTN> ostn = project->load_ostn(ostn_id);
    Qx_Ref<Qx3_Elab> elab = project->load_elab(elab_id);
    ASSERT_TRUE(flow && ostn);
    EXPECT_FALSE(elab); // went with the use it belonged to
    EXPECT_EQ(flow->uob_use_ids().used(), 0);
    EXPECT_EQ(flow->referent_ids().used(), 0);
    EXPECT_EQ(ostn->state_use_ids().used(), 0);
    EXPECT_EQ(ostn->referent_ids().used(), 0);
    EXPECT_EQ(project->list_object_uses()->count(), 0);
    EXPECT_EQ(project->list_referents()->count(), 0);
    EXPECT_EQ(project->list_state_uses()->count(), 0);
}

// Reads four bytes with the lowest first, so 44, 1, 0, 0 gives 44 + 256 = 300. Each byte is
// widened before the shift, which keeps the top byte out of a signed int, and `at` throws when the
// record is too short instead of reading past its end.
std::uint32_t u32_at(const std::vector<std::uint8_t>& record, std::size_t offset) {
    return static_cast<std::uint32_t>(record.at(offset)) |
           static_cast<std::uint32_t>(record.at(offset + 1)) << 8 |
           static_cast<std::uint32_t>(record.at(offset + 2)) << 16 |
           static_cast<std::uint32_t>(record.at(offset + 3)) << 24;
}

// The two counts and the id lists of an object record are in opposite orders. Offset 296 holds the
// referent count (1) and 300 the use count (2), but the tail lists the two uses and then the
// referent. A reader that assumes one order for both would take a use for a referent.
TEST(Qx3_Object, RecordCountsReferentsBeforeUsesButListsUsesFirst) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_Object> object = project->create_object("Tool");
    const std::uint32_t u1 = fan.uses[0]->elaboration()->add_object(*object);
    const std::uint32_t u2 = fan.uses[1]->elaboration()->add_object(*object);
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*fan.flow, object.get(), 0);
    object->set_role(3);
    ASSERT_EQ(project->save_file("o.TLM", false), Qx_Status::no_error);
    const auto& record = store->disk.at("o.TLM").at(object->id());
    // Three ids of four bytes follow the fixed part, hence the 12. The tail is then read backwards
    // from the end of the record.
    ASSERT_EQ(record.size(), Qx3_Object::object_fixed_size + 12);
    EXPECT_EQ(u32_at(record, 284), 3U);
    EXPECT_EQ(u32_at(record, 288), 7U);
    EXPECT_EQ(u32_at(record, 296), 1U);
    EXPECT_EQ(u32_at(record, 300), 2U);
    EXPECT_EQ(u32_at(record, record.size() - 12), u1);
    EXPECT_EQ(u32_at(record, record.size() - 8), u2);
    EXPECT_EQ(u32_at(record, record.size() - 4), referent->id());

    auto messages = object->attached_to_messages_short();
    // The messages follow the same order as the tail: two for the uses, then one for the referent
    // at index 2. The comparison is exact, so the leading space of the first text is part of what
    // is expected.
    ASSERT_EQ(messages->count(), 3);
    EXPECT_EQ(messages->item_at(0)->text,
              " Attached to the elaboration of Process-Occurrence 'Work' in scenario 'Main'");
    EXPECT_EQ(messages->item_at(2)->text, "Destination of a referent in scenario 'Main'");
}

// The comparators deliver their answer through the first parameter, negative when `a` comes first.
// A null, or a component that is not a process use, gives 0 instead of an error.
TEST(Qx3_Compare, OrderingsOfUsesAndPoolItems) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    Qx_Ref<Qx3_UOB> first = project->create_uob("alpha");
    Qx_Ref<Qx3_Uob_Use> early = project->create_uob_use(*first, *fan.flow, false);
    Qx_Ref<Qx_Note> note = project->create_note("n");
    Qx_Ref<Qx3_Fact> fact = project->create_fact("f");
    Qx_Ref<Qx3_Object> object = project->create_object("o");
    Qx_Ref<Qx3_Object> other_object = project->create_object("p");

    struct Row {
        const char* what;
        Qx_Compare compare;
        const Qx_Component* a;
        const Qx_Component* b;
        int expected;
    };
    // The case row tells the two ways of comparing apart: by plain character codes "Work" would
    // precede "alpha", since capitals have lower codes, but the expected -1 puts "alpha" first.
    // The row with the lower number rests on the fan's process having been created before "alpha".
    const Row rows[] = {
        {"same uob by number", compare_uses_by_uob_number, fan.uses[0].get(), fan.uses[1].get(), 1},
        {"same uob by number, swapped", compare_uses_by_uob_number, fan.uses[1].get(),
         fan.uses[0].get(), 1},
        {"lower number first", compare_uses_by_uob_number, fan.uses[0].get(), early.get(), -1},
        {"same uob by name", compare_uses_by_uob_name, fan.uses[0].get(), fan.uses[1].get(), 0},
        {"name ignores case", compare_uses_by_uob_name, early.get(), fan.uses[0].get(), -1},
        {"use against junction", compare_uses_by_uob_name, fan.uses[0].get(), fan.fan_in.get(), 0},
        {"null", compare_uses_by_uob_number, nullptr, fan.uses[0].get(), 0},
        {"note before process", compare_pool_items_by_kind, note.get(), fan.uob.get(), -1},
        {"two objects", compare_pool_items_by_kind, object.get(), other_object.get(), 0},
        {"other kind before fact", compare_pool_items_by_kind, fan.flow.get(), fact.get(), -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // No row expects 7, so a comparator that returns without setting its result fails.
        int result = 7;
        row.compare(result, row.a, row.b);
        EXPECT_EQ(result, row.expected);
    }
}

TEST(Qx3_List_Helpers, ReverseRetypeAndFilters) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fan_Flow fan(*project);
    auto uses = fan.flow->uob_uses();
    std::vector<std::uint32_t> before;
    for (int i = 0; i < uses->count(); ++i) {
        // Inserting at the front builds the expected order in reverse while the list is still
        // untouched.
        before.insert(before.begin(), uses->item_at(i)->id());
    }
    // The list is reversed in place and the same pointer is returned, not a copy.
    ASSERT_EQ(reverse(*uses), uses.get());
    for (int i = 0; i < uses->count(); ++i) {
        EXPECT_EQ(uses->item_at(i)->id(), before[static_cast<std::size_t>(i)]);
    }

    auto mixed = std::make_unique<Qx_List>(true);
    for (int i = 0; i < 3; ++i) {
        mixed->append(project->load_component(fan.links[static_cast<std::size_t>(i)]->id()));
    }
    // The list is now link, junction, link, link. `as_link_list` takes it over and drops what is
    // not a link, so `links[2]` moves from index 3 to index 2.
    mixed->insert_at(project->load_component(fan.fan_in->id()), 1);
    auto links = as_link_list(std::move(mixed));
    ASSERT_EQ(links->count(), 3);
    EXPECT_EQ(links->item_at(2)->id(), fan.links[2]->id());

    Qx_Ref<Qx3_Process_Flow> sub = project->create_process_flow("Sub");
    // With a parent use the flow becomes a decomposition, so the top-level filter is left with the
    // fan's flow alone.
    sub->set_parent_uob_use(fan.uses[1].get());
    auto flows = project->list_all_process_flows();
    flows->retain_if(is_top_level_diagram, nullptr);
    ASSERT_EQ(flows->count(), 1);
    EXPECT_EQ(flows->item_at(0)->id(), fan.flow->id());

    auto wanted = std::make_unique<Qx_List>(true);
    wanted->append(project->load_component(sub->id()));
    // The use is placed in "Main", so a list with only "Sub" does not match until "Main" is
    // appended. The junction is in "Main" as well but still gives false, as the filter answers for
    // uses only.
    EXPECT_FALSE(is_placed_in_listed_diagram(fan.uses[0].get(), wanted.get()));
    wanted->append(project->load_component(fan.flow->id()));
    EXPECT_TRUE(is_placed_in_listed_diagram(fan.uses[0].get(), wanted.get()));
    EXPECT_FALSE(is_placed_in_listed_diagram(fan.fan_in.get(), wanted.get()));

    Qx_Ref<Qx3_Referent> info = project->create_referent(*fan.flow, fan.uob.get(), 0);
    Qx_Ref<Qx3_Referent> wait = project->create_referent(*fan.flow, fan.uob.get(), 2);
    // A referent can end a link only if its type allows it and it is not attached: type 0 is
    // turned down at once, and type 2 is accepted until it is attached to a use.
    EXPECT_FALSE(is_link_end_candidate(info.get(), nullptr));
    EXPECT_TRUE(is_link_end_candidate(wait.get(), nullptr));
    ASSERT_EQ(wait->attach_to(*fan.uses[0]), Qx_Status::no_error);
    EXPECT_FALSE(is_link_end_candidate(wait.get(), nullptr));

    Qx_Ref<Qx_Glossary> glossary = describing_glossary(*fan.uses[2]);
    Qx_Ref<Qx_Glossary> process_glossary = fan.uob->description();
    // The use yields the very glossary of its process, not a copy, so an edit through one is seen
    // through the other.
    EXPECT_EQ(glossary.get(), process_glossary.get());
    EXPECT_EQ(attached_referents_of(*fan.uses[0])->count(), 1);
    // A flow cannot carry attached referents and gives a null list, so callers have to check
    // before they ask for a count.
    EXPECT_EQ(attached_referents_of(*fan.flow), nullptr);
}

} // namespace
