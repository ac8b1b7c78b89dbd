#include "model/Qx_Edit_Scope.h"

#include "model/Qx_Note.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Time_Stamp.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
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

} // namespace
