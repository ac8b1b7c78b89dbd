#include "model/Qx_Edit_Scope.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Time_Stamp.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Every mark stamps the component through the clock: counting the clock's reads counts marks.
int clock_reads = 0;
Qx_Time_Stamp counting_now() {
    ++clock_reads;
    return Test_Project::fixed_now();
}

struct Heard_Edit {
    std::vector<std::uint32_t> ids;
    std::vector<bool> marked;
};

class Recording_Observer : public Qx_Edit_Observer {
public:
    void components_edited(Qx_Project& /*project*/,
                           std::span<Qx_Component* const> components) override {
        Heard_Edit edit;
        for (Qx_Component* component : components) {
            edit.ids.push_back(component->id());
            edit.marked.push_back(component->is_modified());
        }
        heard.push_back(edit);
    }

    std::vector<Heard_Edit> heard;
};

class Edit_Scope : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        previous_clock = Qx_Time_Stamp::set_now_source(&counting_now);
    }
    void TearDown() override { Qx_Time_Stamp::set_now_source(previous_clock); }

    // A note written and released, then loaded again: unmodified, with one reference.
    Qx_Ref<Qx_Note> saved_note(const char* name) {
        std::uint32_t id = 0;
        {
            Qx_Ref<Qx_Note> note = project->create_note(name);
            id = note->id();
        }
        Qx_Ref<Qx_Note> loaded = project->load_note(id);
        EXPECT_FALSE(loaded->is_modified());
        return loaded;
    }
    int writes_of(std::uint32_t id) const {
        auto found = store->writes.find(id);
        return found == store->writes.end() ? 0 : found->second;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    Recording_Observer observer;
    Qx_Time_Stamp::Now_Source previous_clock = nullptr;
};

TEST_F(Edit_Scope, MarksEachTouchedComponentOnceAndTellsTheObserverOnce) {
    project->set_edit_observer(&observer);
    Qx_Ref<Qx_Note> a = saved_note("a");
    Qx_Ref<Qx_Note> b = saved_note("b");
    Qx_Ref<Qx_Note> c = saved_note("c");
    project->set_project_modified(false);
    clock_reads = 0;
    {
        Qx_Edit_Scope edit(*project);
        edit.touch(b.get());
        edit.touch(*a);
        edit.touch(b.get());
        edit.touch(nullptr);
        {
            // An operation with a scope of its own joins the command's edit.
            Qx_Edit_Scope inner(*project);
            inner.touch(c.get());
            inner.touch(a.get());
            EXPECT_EQ(inner.touched_count(), 3u);
        }
        EXPECT_TRUE(observer.heard.empty()) << "the inner scope tells nothing";
        EXPECT_EQ(clock_reads, 0) << "nothing is marked before the edit ends";
        EXPECT_FALSE(a->is_modified());
    }
    EXPECT_EQ(clock_reads, 3) << "one mark per component";
    ASSERT_EQ(observer.heard.size(), 1u);
    EXPECT_EQ(observer.heard[0].ids, (std::vector<std::uint32_t>{b->id(), a->id(), c->id()}));
    EXPECT_EQ(observer.heard[0].marked, (std::vector<bool>{true, true, true}))
        << "marked before the observer hears";
    EXPECT_TRUE(project->is_project_modified());
    EXPECT_EQ(a->reference_count(), 1) << "the scope gives its references back";
}

// A few touches are found by a scan, many through a set filled once they pass a bound: on
// either side of it, and across it, a component touched again joins the edit once.
TEST_F(Edit_Scope, AComponentTouchedAgainCountsOnceHoweverManyTheEditTouched) {
    for (const std::size_t count :
         {std::size_t{3}, std::size_t{16}, std::size_t{17}, std::size_t{40}}) {
        SCOPED_TRACE(count);
        project->set_edit_observer(&observer);
        observer.heard.clear();
        std::vector<Qx_Ref<Qx_Note>> notes;
        std::vector<std::uint32_t> ids;
        for (std::size_t i = 0; i < count; ++i) {
            notes.push_back(saved_note(("n" + std::to_string(i)).c_str()));
            ids.push_back(notes.back()->id());
        }
        clock_reads = 0;
        {
            Qx_Edit_Scope edit(*project);
            for (std::size_t i = 0; i < count; ++i) {
                edit.touch(*notes[i]);
                edit.touch(*notes[i / 2]); // again, while the edit grows
            }
            {
                Qx_Edit_Scope inner(*project);
                for (auto note = notes.rbegin(); note != notes.rend(); ++note) {
                    inner.touch(**note);
                }
                EXPECT_EQ(inner.touched_count(), count);
            }
            EXPECT_EQ(edit.touched_count(), count);
        }
        EXPECT_EQ(clock_reads, static_cast<int>(count)) << "one mark per component";
        ASSERT_EQ(observer.heard.size(), 1u);
        EXPECT_EQ(observer.heard[0].ids, ids) << "in the order first touched";
        for (const Qx_Ref<Qx_Note>& note : notes) {
            EXPECT_EQ(note->reference_count(), 1) << "the scope gives its references back";
        }
    }
}

TEST_F(Edit_Scope, AnEditThatTouchesNothingMarksAndTellsNothing) {
    project->set_edit_observer(&observer);
    project->set_project_modified(false);
    clock_reads = 0;
    {
        Qx_Edit_Scope edit(*project);
        const Qx_Edit_Scope inner(*project);
        edit.touch(nullptr);
        EXPECT_EQ(edit.touched_count(), 0u);
    }
    EXPECT_TRUE(observer.heard.empty());
    EXPECT_EQ(clock_reads, 0);
    EXPECT_FALSE(project->is_project_modified());
    EXPECT_EQ(project->edit_scope(), nullptr);
}

TEST_F(Edit_Scope, AComponentLetGoDuringTheEditIsWrittenOnceAfterItsMark) {
    // No observer: the marks alone.
    Qx_Ref<Qx_Note> note = saved_note("n");
    const std::uint32_t id = note->id();
    ASSERT_EQ(writes_of(id), 1);
    {
        Qx_Edit_Scope edit(*project);
        edit.touch(note.get());
        note.reset();
        EXPECT_NE(project->cached(id), nullptr) << "the scope still holds it";
        EXPECT_EQ(writes_of(id), 1);
    }
    EXPECT_EQ(writes_of(id), 2) << "written by the scope's release, with its mark";
    EXPECT_EQ(project->cached(id), nullptr);
}

// One edit renames a held note and one read from the store, makes a note, deletes one note
// and then another: when the store refuses the second delete, everything is as before the
// edit; when it does not, everything stays.
TEST_F(Edit_Scope, AnAllOrNothingEditIsUndoneWhenTheStoreRefusesADelete) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        project->set_edit_observer(&observer);
        observer.heard.clear();
        Qx_Ref<Qx_Note> held = saved_note("held");
        std::uint32_t stored_id = 0;
        std::uint32_t deleted_id = 0;
        std::uint32_t refused_id = 0;
        for (auto [name, id] : {std::pair{"stored", &stored_id}, std::pair{"deleted", &deleted_id},
                                std::pair{"last", &refused_id}}) {
            *id = saved_note(name)->id();
        }
        if (refused) {
            store->failing_deletes[refused_id] = Qx_Status::disk_full;
        }
        project->set_project_modified(false);
        std::uint32_t made_id = 0;
        {
            Qx_Edit_Scope edit(*project, Qx_Edit_Scope::Kind::all_or_nothing);
            held->set_name("renamed");
            edit.touch(*held);
            {
                Qx_Edit_Scope inner(*project);
                Qx_Ref<Qx_Note> stored = project->load_note(stored_id);
                stored->set_name("renamed too");
                inner.touch(*stored);
            }
            made_id = project->create_note("made")->id();
            EXPECT_EQ(project->delete_component(project->load_note(deleted_id).get()),
                      Qx_Status::no_error);
            (void)project->delete_component(project->load_note(refused_id).get());
            EXPECT_EQ(edit.refusal(), refused ? Qx_Status::disk_full : Qx_Status::no_error);
        }
        const Qx_Status status = project->status();
        const bool project_modified = project->is_project_modified();
        const auto name_of = [this](std::uint32_t id) {
            Qx_Ref<Qx_Note> note = project->load_note(id);
            return note ? note->name() : std::string("<gone>");
        };
        const std::vector<std::string> names = {held->name(), name_of(stored_id),
                                                name_of(deleted_id), name_of(refused_id),
                                                name_of(made_id)};
        if (refused) {
            EXPECT_EQ(names,
                      (std::vector<std::string>{"held", "stored", "deleted", "last", "<gone>"}));
            EXPECT_TRUE(store->records(project->file_handle()).count(deleted_id))
                << "the deleted record is written back";
            EXPECT_FALSE(store->records(project->file_handle()).count(made_id));
            EXPECT_FALSE(held->is_modified());
            EXPECT_FALSE(project_modified);
            EXPECT_EQ(status, Qx_Status::disk_full);
            EXPECT_TRUE(observer.heard.empty());
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"renamed", "renamed too", "<gone>", "<gone>",
                                                       "made"}));
            EXPECT_EQ(observer.heard.size(), 1u);
        }
        EXPECT_EQ(project->note_pool().contains(deleted_id), refused);
        EXPECT_EQ(project->note_pool().contains(made_id), !refused);
        EXPECT_EQ(project->edit_scope(), nullptr);
        store->failing_deletes.clear();
        project->set_edit_observer(nullptr);
    }
}

// A refused write refuses the edit as a refused delete does: a note renamed, then another
// written whose write the store refuses; both are put back, and the store's status stays.
TEST_F(Edit_Scope, AnAllOrNothingEditIsUndoneWhenTheStoreRefusesAWrite) {
    Qx_Ref<Qx_Note> held = saved_note("held");
    Qx_Ref<Qx_Note> written = saved_note("written");
    store->failing_keys[written->id()] = Qx_Status::disk_full;
    project->set_project_modified(false);
    {
        Qx_Edit_Scope edit(*project, Qx_Edit_Scope::Kind::all_or_nothing);
        held->set_name("renamed");
        edit.touch(*held);
        written->set_name("renamed too");
        EXPECT_EQ(project->save_component(written.get()), Qx_Status::disk_full);
        EXPECT_EQ(edit.refusal(), Qx_Status::disk_full);
        EXPECT_EQ(edit.outcome(Qx_Status::no_error), Qx_Status::disk_full);
    }
    store->failing_keys.clear();
    EXPECT_EQ(held->name(), "held");
    EXPECT_EQ(written->name(), "written");
    EXPECT_FALSE(held->is_modified());
    EXPECT_FALSE(project->is_project_modified());
    EXPECT_EQ(project->status(), Qx_Status::disk_full);
}

// A build into a project that holds no model, as a read of a text makes it: the edit holds
// none of the components built, a touch marks them at once, and the hold writes them as it
// lets go, a part at a time (the glossaries) or when it closes (the pool items). When the store
// refuses one of those writes, the edit takes every one of them away again, records and all,
// those of the parts let go before included.
TEST_F(Edit_Scope, ABuildIntoAnEmptyProjectIsHeldByTheBuildAloneAndUndoneWhole) {
    for (const bool refused : {true, false}) {
        SCOPED_TRACE(refused ? "refused" : "accepted");
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        const Memory_Store::Records before = store->records(project->file_handle());
        std::vector<std::uint32_t> ids;
        {
            Qx_Edit_Scope edit(*project, Qx_Edit_Scope::Kind::all_or_nothing);
            {
                Qx_Build_Hold build(*project);
                std::vector<std::uint32_t> parts;
                for (const char* name : {"first", "second", "third"}) {
                    const Qx_Ref<Qx_Note> note = project->create_note(name);
                    ASSERT_NE(note, nullptr);
                    edit.touch(*note);
                    EXPECT_TRUE(note->is_modified());
                    EXPECT_EQ(note->reference_count(), 2); // this one and the build's
                    ids.push_back(note->id());
                    const Qx_Ref<Qx_Glossary> text = project->create_glossary();
                    ASSERT_NE(text, nullptr);
                    text->replace_text(name);
                    edit.touch(*text);
                    parts.push_back(text->id());
                }
                build.let_go();
                for (const std::uint32_t id : parts) {
                    EXPECT_EQ(project->cached(id), nullptr) << "written and let go: " << id;
                    EXPECT_EQ(store->records(project->file_handle()).count(id), 1U) << id;
                }
                ids.insert(ids.end(), parts.begin(), parts.end());
                if (refused) {
                    store->failing_keys[ids[1]] = Qx_Status::disk_full;
                }
            }
            EXPECT_EQ(edit.write_changes(), refused ? Qx_Status::disk_full : Qx_Status::no_error);
        }
        store->failing_keys.clear();
        const Memory_Store::Records& after = store->records(project->file_handle());
        for (const std::uint32_t id : ids) {
            EXPECT_EQ(after.count(id), refused ? 0U : 1U) << id;
            const bool note = std::find(ids.begin(), ids.begin() + 3, id) != ids.begin() + 3;
            EXPECT_EQ(project->note_pool().contains(id), !refused && note) << id;
        }
        if (refused) {
            std::vector<std::uint32_t> kept_before;
            std::vector<std::uint32_t> kept_after;
            for (const auto& [id, record] : before) {
                kept_before.push_back(id);
            }
            for (const auto& [id, record] : after) {
                kept_after.push_back(id);
            }
            EXPECT_EQ(kept_after, kept_before);
            // The one whose write was refused stays cached, as any; it is no longer written.
            for (const Qx_Component* component : project->cached_components()) {
                EXPECT_TRUE(component->id() < ids.front() || component->is_deleted());
            }
        }
    }
}

} // namespace
