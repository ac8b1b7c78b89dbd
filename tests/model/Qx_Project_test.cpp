/*
 * Exercises the life of a project's components: created or loaded through counted handles, shared
 * while in use, written when the last handle goes, and saved to a file. The cache tests use an
 * in-memory store that counts reads, writes and saves and can be told to fail, so they can say
 * exactly when a record is touched. Holds change that timing by keeping components in memory until
 * they close. The file tests use the real record store and check that a saved project can be
 * opened again and that unsuitable files are refused.
 */
#include "model/Qx_Project.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

class Project_Cache : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // project without checking it again.
        ASSERT_NE(project, nullptr);
    }
    // Looks the id up with find and not with the index operator, which would add an entry and
    // spoil the check that the map is empty. An id never written counts as 0.
    int writes_of(std::uint32_t id) const {
        auto found = store->writes.find(id);
        return found == store->writes.end() ? 0 : found->second;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

TEST_F(Project_Cache, IdsContinueAfterConstruction) {
    // A new project has used ids up to 9 for itself, so the first component a test creates gets
    // 10. Several expected values below rest on this.
    EXPECT_EQ(project->last_id(), 9u);
    Qx_Ref<Qx_Note> note = project->create_note("first");
    EXPECT_EQ(note->id(), 10u);
    // Only the handle counts; being listed in the pool adds no reference.
    EXPECT_EQ(note->reference_count(), 1);
    EXPECT_TRUE(project->note_pool().contains(10));
}

TEST_F(Project_Cache, TwoLoadsShareOneObjectAndTheLastReleaseWritesOnce) {
    std::uint32_t id = 0;
    {
        Qx_Ref<Qx_Note> note = project->create_note("n");
        id = note->id();
    }
    EXPECT_EQ(writes_of(id), 1) << "a new item is written when released";
    Qx_Ref<Qx_Note> first = project->load_note(id);
    Qx_Ref<Qx_Note> second = project->load_note(id);
    ASSERT_EQ(first.get(), second.get());
    EXPECT_EQ(first->reference_count(), 2);
    // The change is made through one handle and that handle is dropped first, so the write can
    // come only from the release of the other. The note was written once at creation, which makes
    // the total 2.
    first->set_name("renamed");
    first.reset();
    EXPECT_EQ(writes_of(id), 1) << "a component still held is not written";
    EXPECT_NE(project->cached(id), nullptr);
    second.reset();
    EXPECT_EQ(writes_of(id), 2);
    EXPECT_EQ(project->cached(id), nullptr);
}

TEST_F(Project_Cache, ScopeHandleCopiesRetainAndReleases) {
    Qx_Ref<Qx_Note> note = project->create_note("n");
    {
        const Qx_Ref<Qx_Note> copy = note;
        EXPECT_EQ(note->reference_count(), 2);
    }
    EXPECT_EQ(note->reference_count(), 1);
}

TEST_F(Project_Cache, DeletedComponentIsNeverWritten) {
    Qx_Ref<Qx_Note> note = project->create_note("n");
    const std::uint32_t id = note->id();
    ASSERT_EQ(project->delete_component(note.get()), Qx_Status::no_error);
    EXPECT_FALSE(project->note_pool().contains(id));
    // Plants a status that deletion would not set by itself. Getting it back shows that the second
    // delete leaves the status alone and just returns it.
    project->set_status(Qx_Status::network_error);
    EXPECT_EQ(project->delete_component(note.get()), Qx_Status::network_error)
        << "the second delete does nothing";
    // The note is still in memory through the handle, yet a deleted component can no longer be
    // found by its id.
    EXPECT_EQ(project->find_cached_component(id, "Qx_Note"), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
    note.reset();
    EXPECT_EQ(writes_of(id), 0);
}

TEST_F(Project_Cache, LoadsByClassAnswerTheDocumentedStatus) {
    Qx_Ref<Qx_Source> source = project->create_source("s");
    // The id exists but belongs to a source, so the load by class answers null with
    // record_mismatch, while the load without a class finds the same object.
    EXPECT_EQ(project->load_note(source->id()), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
    Qx_Ref<Qx_Component> any = project->load_component(source->id());
    EXPECT_EQ(any.get(), source.get());

    // The planted status tells the two null-id cases apart: loading glossary 0 leaves it as it
    // was, and loading note 0 replaces it with record_mismatch.
    project->set_status(Qx_Status::invalid_password);
    EXPECT_EQ(project->load_glossary(0), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::invalid_password);
    EXPECT_EQ(project->load_note(0), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
    EXPECT_EQ(project->load_component(12345), nullptr);
}

TEST_F(Project_Cache, DeletedProjectUseStaysListedButIsNotLoaded) {
    std::uint32_t id = 0;
    {
        Qx_Ref<Qx_Property_Use> use = project->create_property_use("Cost");
        id = use->id();
        ASSERT_EQ(project->delete_component(use.get()), Qx_Status::no_error);
    }
    // Deleting takes the id out of the record of uses but not out of the project's own list. Code
    // that walks that list must therefore expect ids that no longer load, as the list made below
    // does by skipping them.
    EXPECT_TRUE(project->project_properties_record().contains(id));
    EXPECT_FALSE(project->property_uses_record().contains(id));
    EXPECT_EQ(project->make_project_property_list()->count(), 0);
}

TEST_F(Project_Cache, ProjectUsesAreFoundByExactName) {
    Qx_Ref<Qx_Property_Use> cost = project->find_or_add_project_use("Cost");
    Qx_Ref<Qx_Property_Use> again = project->find_or_add_project_use("Cost");
    EXPECT_EQ(cost.get(), again.get());
    // Case matters, so Cost and cost become two uses, while asking for Cost twice gives one
    // object. The search for an empty name finds nothing and adds nothing, which leaves 2 ids.
    Qx_Ref<Qx_Property_Use> other_case = project->find_or_add_project_use("cost");
    EXPECT_NE(other_case.get(), cost.get());
    EXPECT_EQ(project->find_project_use(""), nullptr);
    EXPECT_EQ(project->project_properties_record().ids().used(), 2);
}

using Project_Cache_Death = Project_Cache;

TEST_F(Project_Cache_Death, ClosingWithAHeldComponentAsserts) {
#ifdef NDEBUG
    // With NDEBUG defined, assert compiles to nothing, so there would be no death to expect.
    GTEST_SKIP() << "checked in debug builds";
#else
    // The statement runs in a child process, so neither the cleared check nor the closed project
    // affects this one.
    EXPECT_DEATH(
        {
            Qx_Project::set_close_check(nullptr); // the test program's, in this child only
            Qx_Note* held = project->create_note("held").take();
            (void)held;
            project.reset();
        },
        "still referenced");
#endif
}

// Makes a project, keeps a reference on a new note that is never given back and closes it.
void close_with_a_forgotten_reference() {
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    ASSERT_NE(project, nullptr);
    // take() hands out the raw pointer without giving back its reference, so the count stays at 1
    // with no handle left to release it.
    const Qx_Note* forgotten = project->create_note("forgotten").take();
    ASSERT_NE(forgotten, nullptr);
    EXPECT_EQ(project->referenced_ids(), std::vector<std::uint32_t>{forgotten->id()});
    // Closing is what reports the forgotten reference; forgotten must not be used after this.
    project.reset();
}

TEST(Project_Close, AReferenceATestForgetsFailsItWhenItsProjectCloses) {
    // Passes only if the helper produces exactly one non-fatal failure containing this text. The
    // id is 10 because the forgotten note is the first component made in its project.
    EXPECT_NONFATAL_FAILURE(close_with_a_forgotten_reference(),
                            "components still referenced, ids: 10");
}

TEST_F(Project_Cache, ReleasedWhileHeldIsWrittenAtTheNextSave) {
    Scratch_Dir dir;
    Qx_Ref<Qx_Unknown> held = project->create_unknown("u");
    ASSERT_EQ(project->save_file(dir.file("a.TLM"), false), Qx_Status::no_error);
    // Saving writes a component that is still held, without waiting for its release, and clears
    // its modified flag.
    EXPECT_EQ(writes_of(held->id()), 1);
    EXPECT_FALSE(held->is_modified());
    EXPECT_EQ(store->saves, 1);
    EXPECT_FALSE(project->is_project_modified());
}

// Notes made and released, so that each load reads its record.
std::vector<std::uint32_t> stored_notes(Test_Project& project, int count) {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < count; ++i) {
        Qx_Ref<Qx_Note> note = project.create_note(("n" + std::to_string(i)).c_str());
        ids.push_back(note->id());
    }
    return ids;
}

TEST_F(Project_Cache, LoadHoldReadsEachComponentOnceAndLetsGoWhenItCloses) {
    const std::vector<std::uint32_t> ids = stored_notes(*project, 2);
    const std::uint32_t cached_before = stored_notes(*project, 1).front();
    // Brings this note into the cache before the hold opens, so the hold has no part in keeping
    // it.
    Qx_Ref<Qx_Note> already_held = project->load_note(cached_before);
    {
        const Qx_Load_Hold hold(*project);
        for (int visit = 0; visit < 3; ++visit) {
            for (const std::uint32_t id : ids) {
                EXPECT_NE(project->load_note(id).get(), nullptr);
            }
            EXPECT_NE(project->load_note(cached_before).get(), nullptr);
        }
        // Three visits cost one read each, because the hold keeps a component after the visiting
        // handle is gone. Without it every visit would read the record again.
        EXPECT_EQ(store->reads[ids[0]], 1);
        EXPECT_EQ(store->reads[ids[1]], 1);
        EXPECT_EQ(hold.held_count(), 2U) << "a component cached before the hold is not held";
        // The one reference left is the hold's own.
        EXPECT_EQ(project->cached(ids[0])->reference_count(), 1);
    }
    EXPECT_EQ(project->cached(ids[0]), nullptr);
    EXPECT_EQ(project->cached(ids[1]), nullptr);
    EXPECT_EQ(already_held->reference_count(), 1);
}

// A hold's components lie in memory its walk laid out; one kept past the hold keeps its
// memory while later holds read and let go of many more, and the hold's list is the same
// storage from one hold to the next.
TEST_F(Project_Cache, AComponentKeptPastItsHoldOutlivesTheNextHolds) {
    const std::vector<std::uint32_t> ids = stored_notes(*project, 600);
    Qx_Ref<Qx_Note> kept;
    {
        const Qx_Load_Hold hold(*project);
        for (const std::uint32_t id : ids) {
            Qx_Ref<Qx_Note> note = project->load_note(id);
            ASSERT_NE(note.get(), nullptr);
            if (id == ids[300]) {
                // The copy adds a reference that outlasts the hold, so closing the hold releases
                // its own reference but does not free this note.
                kept = note;
            }
        }
    }
    for (int round = 0; round < 3; ++round) {
        const Qx_Load_Hold hold(*project);
        for (const std::uint32_t id : ids) {
            EXPECT_NE(project->load_note(id).get(), nullptr);
        }
        // Of the 600 notes the kept one is already in the cache, so each round holds 599.
        EXPECT_EQ(hold.held_count(), ids.size() - 1) << "the kept note was cached already";
    }
    EXPECT_EQ(kept->name(), "n300");
    EXPECT_EQ(kept->reference_count(), 1);
    // A neighbour of the kept note is gone, so keeping one component does not keep those loaded
    // around it.
    EXPECT_EQ(project->cached(ids[299]), nullptr);
}

TEST_F(Project_Cache, LoadHoldWritesAChangedComponentWhenItCloses) {
    const std::uint32_t id = stored_notes(*project, 1).front();
    {
        const Qx_Load_Hold hold(*project);
        {
            Qx_Ref<Qx_Note> note = project->load_note(id);
            note->set_name("renamed");
        }
        // The one write so far is from stored_notes. The rename reaches the store when the hold
        // gives up the last reference, which makes it 2.
        EXPECT_EQ(writes_of(id), 1) << "the held component is not written at its user's release";
    }
    EXPECT_EQ(writes_of(id), 2);
    Qx_Ref<Qx_Note> note = project->load_note(id);
    EXPECT_EQ(note->name(), "renamed");
}

TEST_F(Project_Cache, LoadHoldsNestAndKeepNoMoreThanTheirLimit) {
    const std::vector<std::uint32_t> ids = stored_notes(*project, 4);
    const auto load_and_release = [&](std::uint32_t id) {
        EXPECT_NE(project->load_note(id).get(), nullptr);
    };
    {
        // The limit of 1 is used up by the first note. The second still loads normally but leaves
        // the cache as soon as its handle does.
        const Qx_Load_Hold outer(*project, 1);
        load_and_release(ids[0]);
        load_and_release(ids[1]);
        EXPECT_EQ(outer.held_count(), 1U);
        EXPECT_EQ(project->cached(ids[1]), nullptr) << "past the limit: released on last use";
        {
            // The newest hold takes over as the project's current one, with a limit of its own,
            // and closing it puts the outer one back. Holds must therefore close in the reverse
            // order of opening, which nested scopes ensure.
            const Qx_Load_Hold inner(*project);
            load_and_release(ids[2]);
            EXPECT_EQ(inner.held_count(), 1U);
            EXPECT_EQ(project->load_hold(), &inner);
        }
        EXPECT_EQ(project->load_hold(), &outer);
        EXPECT_EQ(project->cached(ids[2]), nullptr) << "the inner hold gave its component back";
        EXPECT_NE(project->cached(ids[0]), nullptr);
        // The outer hold still has its first note and so is still full after the inner one closes;
        // this note is not kept.
        load_and_release(ids[3]);
        EXPECT_EQ(project->cached(ids[3]), nullptr);
    }
    EXPECT_EQ(project->load_hold(), nullptr);
    EXPECT_EQ(project->cached(ids[0]), nullptr);
}

TEST_F(Project_Cache, BuildHoldWritesWhatItMadeOnceWhenItCloses) {
    std::uint32_t kept = 0;
    std::uint32_t dropped = 0;
    std::uint32_t text = 0;
    {
        const Qx_Build_Hold hold(*project);
        // The answer depends on the innermost hold only: true here, false while the read hold
        // further down is open, and false again after the build hold closes.
        EXPECT_TRUE(Qx_Load_Hold::defers_first_writes(*project));
        {
            Qx_Ref<Qx_Note> note = project->create_note("kept");
            kept = note->id();
            note->set_name("renamed");
            Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
            text = glossary->id();
            glossary->replace_text("words");
            Qx_Ref<Qx_Note> gone = project->create_note("dropped");
            dropped = gone->id();
            EXPECT_EQ(project->delete_component(gone.get()), Qx_Status::no_error);
        }
        // The deleted note still counts among the three until the hold closes, but it is skipped
        // when they are written.
        EXPECT_EQ(hold.held_count(), 3U);
        EXPECT_TRUE(store->writes.empty()) << "nothing is written while the hold is open";
        {
            const Qx_Load_Hold inner(*project);
            EXPECT_FALSE(Qx_Load_Hold::defers_first_writes(*project))
                << "an inner read hold writes as usual";
        }
    }
    EXPECT_FALSE(Qx_Load_Hold::defers_first_writes(*project));
    // Creation and rename end up in a single write, which carries the final name.
    EXPECT_EQ(writes_of(kept), 1);
    EXPECT_EQ(writes_of(text), 1);
    EXPECT_EQ(writes_of(dropped), 0) << "a component deleted in the hold is never written";
    EXPECT_EQ(project->cached(kept), nullptr);
    EXPECT_EQ(project->load_note(kept)->name(), "renamed");
    EXPECT_EQ(project->load_glossary(text)->text(), "words");
}

// A build a part at a time: each part's components are written and leave memory as it ends,
// and a later part that needs one reads it back and holds it until that part ends; the pool
// items, which every part shares, stay until the build closes and are written once.
TEST_F(Project_Cache, BuildHoldLetsGoOfEachPartButKeepsThePoolItems) {
    std::uint32_t item = 0;
    std::uint32_t part = 0;
    {
        Qx_Build_Hold hold(*project);
        {
            Qx_Ref<Qx_Note> note = project->create_note("shared");
            item = note->id();
            Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
            part = glossary->id();
            glossary->replace_text("first part");
        }
        // Ends the first part: the glossary is written and dropped, while the note, a pool item,
        // stays unwritten in memory. That leaves a held count of 1.
        hold.let_go();
        EXPECT_EQ(writes_of(part), 1);
        EXPECT_EQ(project->cached(part), nullptr);
        EXPECT_EQ(writes_of(item), 0);
        EXPECT_NE(project->cached(item), nullptr);
        EXPECT_EQ(hold.held_count(), 1U);
        // The temporary handle is gone at the end of this statement, so it is the hold that keeps
        // the changed glossary in memory.
        project->load_glossary(part)->replace_text("second part");
        EXPECT_NE(project->cached(part), nullptr) << "held until its part ends";
        {
            const Qx_Load_Hold inner(*project);
            // The static form acts on the project's current hold. That is the read hold here, so
            // the part stays open until the same call is made again outside this block.
            Qx_Build_Hold::let_go(*project);
            EXPECT_NE(project->cached(part), nullptr) << "an inner read hold lets nothing go";
        }
        Qx_Build_Hold::let_go(*project);
        // One write for each part that changed the glossary.
        EXPECT_EQ(writes_of(part), 2);
        EXPECT_EQ(project->cached(part), nullptr);
    }
    EXPECT_EQ(writes_of(item), 1);
    EXPECT_EQ(project->cached(item), nullptr);
    EXPECT_EQ(project->load_glossary(part)->text(), "second part");
}

TEST_F(Project_Cache, FailedComponentWriteFailsTheSaveAndKeepsTheTarget) {
    Qx_Ref<Qx_Note> held = project->create_note("n");
    store->failing_keys[held->id()] = Qx_Status::disk_full;
    // This path is just a name to the in-memory store; no real directory is needed.
    EXPECT_EQ(project->save_file("/nowhere/x.TLM", false), Qx_Status::disk_full);
    // The component is written before the file is saved, so its failure stops the save before the
    // target is touched. Both modified flags stay set, so nothing is taken for saved.
    EXPECT_EQ(store->saves, 0);
    EXPECT_TRUE(held->is_modified());
    EXPECT_TRUE(project->is_project_modified());
}

TEST_F(Project_Cache, FailedWriteOnReleaseIsRetriedAtTheNextSave) {
    std::uint32_t id = 0;
    {
        Qx_Ref<Qx_Note> note = project->create_note("n");
        id = note->id();
        // Set while the note is still held, so it is the write at release that fails.
        store->failing_keys[id] = Qx_Status::disk_full;
    }
    EXPECT_EQ(project->status(), Qx_Status::disk_full);
    // A release cannot return an error to its caller, so the failure shows in the project's status
    // and the note stays cached with no handle on it. Dropping it here would lose its changes.
    ASSERT_NE(project->cached(id), nullptr) << "kept until its changes are written";
    EXPECT_EQ(project->save_file("/nowhere/x.TLM", false), Qx_Status::disk_full);
    EXPECT_EQ(store->saves, 0);
    store->failing_keys.clear();
    EXPECT_EQ(project->save_file("/nowhere/x.TLM", false), Qx_Status::no_error);
    // The save that succeeds writes the note and then lets it go, as the failed release could not.
    EXPECT_EQ(project->cached(id), nullptr);
    EXPECT_EQ(store->disk.at("/nowhere/x.TLM").count(id), 1u);
}

TEST_F(Project_Cache, RecordTooLargeSetsTextOnlyAndFailsTheSave) {
    Qx_Ref<Qx_Glossary> glossary = project->create_glossary();
    glossary->replace_text(std::string(200, 'g'));
    // The 200 characters of text cannot fit a record of 100, so the glossary write fails. The
    // project also turns on its text-only state, and the glossary remains modified.
    store->max_record = 100;
    EXPECT_EQ(project->save_file("/nowhere/x.TLM", false), Qx_Status::record_too_large);
    EXPECT_TRUE(project->text_only());
    EXPECT_TRUE(glossary->is_modified());
    EXPECT_EQ(store->saves, 0);
}

// Open and save through the real record store.
class Project_Files : public ::testing::Test {
protected:
    Scratch_Dir dir;
};

TEST_F(Project_Files, ReopenGivesTheSamePoolsAndRelations) {
    const std::string path = dir.file("model.TLM");
    std::uint32_t note_id = 0;
    std::uint32_t source_id = 0;
    {
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        project->set_name("Plant");
        project->set_creator("ana");
        Qx_Ref<Qx_Note> note = project->create_note("Budget");
        Qx_Ref<Qx_Source> source = project->create_source("Ledger");
        Qx_Ref<Qx_Property> property = project->create_property("Cost");
        Qx_Ref<Qx_Property_Use> use = source->find_or_add_use_for(property.get());
        Qx_Ref<Qx_Glossary> value = use->value_glossary();
        value->replace_text("12.5");
        ASSERT_EQ(source->add_note(note.get()), 0);
        note_id = note->id();
        source_id = source->id();
        // Saved while every handle is still open, so the file has to get its contents from held
        // components too.
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    auto project = make_file_project();
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->open_file(path), Qx_Status::no_error);
    EXPECT_EQ(project->name(), "Plant");
    EXPECT_EQ(project->creator(), "ana");
    // Construction uses ids up to 9; the note, source, property, use and value glossary take 10 to
    // 14. The next component after reopening must get 15, or it would collide with a stored one.
    EXPECT_EQ(project->last_id(), 14u);
    EXPECT_FALSE(project->is_project_modified());
    EXPECT_EQ(project->note_pool().ids().used(), 1);
    EXPECT_EQ(project->property_pool().ids().used(), 1);
    Qx_Ref<Qx_Source> source = project->load_source(source_id);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->name(), "Ledger");
    EXPECT_EQ(source->creator(), "ana");
    auto notes = source->notes();
    ASSERT_EQ(notes->count(), 1);
    EXPECT_EQ(notes->item_at(0)->id(), note_id);
    // The relation is checked from both ends: the source lists the note, and the note names the
    // source as its user.
    EXPECT_EQ(notes->item_at(0)->user_ids()[0], source_id);
    Qx_Ref<Qx_Glossary> value = source->find_value_glossary("Cost");
    ASSERT_TRUE(value);
    EXPECT_EQ(value->text(), "12.5");
    Qx_Ref<Qx_Unknown> next = project->create_unknown("after");
    EXPECT_EQ(next->id(), 15u);
}

// The saved file read by another process: nothing the writer still held in memory can stand in
// for what the file holds.
TEST_F(Project_Files, ReopenedByAnotherProcessHoldsTheSamePoolsAndRelations) {
    const std::string path = dir.file("model.TLM");
    std::uint32_t note_id = 0;
    std::uint32_t source_id = 0;
    std::uint32_t property_id = 0;
    {
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        project->set_name("Plant");
        project->set_creator("ana");
        Qx_Ref<Qx_Note> note = project->create_note("Budget");
        Qx_Ref<Qx_Source> source = project->create_source("Ledger");
        Qx_Ref<Qx_Property> property = project->create_property("Cost");
        Qx_Ref<Qx_Property_Use> use = source->find_or_add_use_for(property.get());
        Qx_Ref<Qx_Glossary> value = use->value_glossary();
        value->replace_text("12.5");
        ASSERT_EQ(source->add_note(note.get()), 0);
        note_id = note->id();
        source_id = source->id();
        property_id = property->id();
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    const std::string dumped = dir.file("dump.txt");
    // The child gets only the path, and what it prints lands in the dump file. An exit code of 0
    // is required before the text is compared.
    ASSERT_EQ(run_child(KX_MODEL_DUMP, {path}, dumped), 0);
    const std::string note = std::to_string(note_id);
    const std::string source = std::to_string(source_id);
    // The whole dump is compared, so a missing or extra item fails as well. The modified 0 in the
    // first line shows that opening a project does not count as changing it.
    EXPECT_EQ(read_file_bytes(dumped), "project Plant by ana, last id 14, modified 0\n"
                                       "note " +
                                           note +
                                           " Budget by ana\n"
                                           "  used by " +
                                           source +
                                           "\n"
                                           "source " +
                                           source +
                                           " Ledger by ana\n"
                                           "  note " +
                                           note +
                                           "\n"
                                           "  value Cost = 12.5\n"
                                           "property " +
                                           std::to_string(property_id) + " Cost\n");
}

TEST_F(Project_Files, OpenRefusesFilesThatAreNotProjects) {
    const std::string empty = dir.file("empty.TLM");
    ASSERT_TRUE(write_file_bytes(empty, ""));
    const std::string foreign = dir.file("foreign.TLM");
    {
        // A record file of the store without a header record.
        Qx_Status code = Qx_Status::no_error;
        Db_If_Bt_Win other(code);
        int handle = 0;
        ASSERT_EQ(other.open_file(foreign, Qx_Project::file_spec, handle, 0), Qx_Status::no_error);
        ASSERT_EQ(other.write_record(handle, Bytes().common(2, "Qx_Note").data(), 2),
                  Qx_Status::no_error);
        ASSERT_EQ(other.save_file_as(foreign, handle, false, 0), Qx_Status::no_error);
        ASSERT_EQ(other.close_file(handle), Qx_Status::no_error);
    }
    // Taken before any attempt to open, so the comparison at the end shows that a refused file
    // keeps its bytes.
    const std::string before = read_file_bytes(foreign);
    struct Row {
        const char* what;
        std::string path;
    };
    const Row rows[] = {
        {"missing", dir.file("none.TLM")}, {"empty", empty}, {"no header", foreign}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A new project for each row, so one refusal cannot influence the next.
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        EXPECT_EQ(project->open_file(row.path), Qx_Status::not_project_file);
        EXPECT_NE(project->file_handle(), 0) << "an empty working database is open again";
        // A refused open must leave the project usable and not only report the error, so creating
        // a note has to work afterwards.
        Qx_Ref<Qx_Note> note = project->create_note("still works");
        EXPECT_TRUE(note);
    }
    EXPECT_EQ(read_file_bytes(foreign), before);
}

TEST_F(Project_Files, OpenRefusesOtherFormatNumbers) {
    const std::string path = dir.file("old.TLM");
    {
        // The file is written under number 19 and opened under 20. It is a valid project file, so
        // the answer is wrong_version and not not_project_file, and a working database is open
        // again afterwards.
        auto project = make_file_project(19);
        ASSERT_NE(project, nullptr);
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    auto project = make_file_project(20);
    ASSERT_NE(project, nullptr);
    EXPECT_EQ(project->open_file(path), Qx_Status::wrong_version);
    EXPECT_NE(project->file_handle(), 0);
}

} // namespace
