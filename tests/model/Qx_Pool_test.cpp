/*
 * Checks the pools that list a project's items by id: how their storage grows, what order they
 * keep, and how items leave them. The tests work on the pools of an in-memory project, and
 * add_notes fills the note pool with items that are released at once. Deletion goes through the
 * project, which can be made to fail for a chosen id by way of the store.
 */
#include "model/Qx_Pool.h"

#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Status.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Pools : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    // Names start again at n0 on every call, so a second call adds notes with names already in
    // use.
    void add_notes(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string name = "n" + std::to_string(i);
            Qx_Ref<Qx_Pool_Item> item = project->note_pool().create_item(name.c_str());
            ASSERT_TRUE(item);
        }
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
};

TEST_F(Pools, GrowsBy500AfterTheFirst100) {
    add_notes(100);
    // The first 100 ids fit exactly; the 101st makes room for 500 more, giving 600.
    EXPECT_EQ(project->note_pool().ids().capacity(), 100);
    add_notes(1);
    EXPECT_EQ(project->note_pool().ids().capacity(), 600);
    // With 101 ids, the last valid position is 100. Position 101 lies inside the capacity but past
    // the used part, and 700 lies past both; each must answer null.
    EXPECT_EQ(project->note_pool().load_item_at(101), nullptr);
    EXPECT_EQ(project->note_pool().load_item_at(700), nullptr);
}

TEST_F(Pools, RemovingFromTheMiddleKeepsTheOrder) {
    add_notes(3);
    Qx_Pool& pool = project->note_pool();
    {
        Qx_Ref<Qx_Pool_Item> middle = pool.load_item_at(1);
        ASSERT_EQ(project->delete_component(middle.get()), Qx_Status::no_error);
    }
    add_notes(1);
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = pool.make_item_list(false, nullptr);
    // From n0, n1, n2 the middle one goes, and the new note, again called n0, is added at the end.
    // Two items may share a name.
    ASSERT_EQ(items->count(), 3);
    EXPECT_EQ(items->item_at(0)->name(), "n0");
    EXPECT_EQ(items->item_at(1)->name(), "n2");
    EXPECT_EQ(items->item_at(2)->name(), "n0");
}

TEST_F(Pools, PoolsAreNeverDeletedAndAllNamedAlike) {
    Qx_Pool& pool = project->source_pool();
    EXPECT_EQ(project->delete_component(&pool), Qx_Status::record_mismatch);
    EXPECT_FALSE(pool.is_deleted());
    EXPECT_EQ(pool.kind_and_name(), "Pool 'Qx_Pool'");
    EXPECT_TRUE(pool.is_a("Qx_Pool"));
    EXPECT_TRUE(pool.is_a("Qx_Source_Pool"));
    EXPECT_FALSE(pool.is_a("Qx_Note_Pool"));
}

TEST_F(Pools, DeleteFlaggedItemsStopsAtTheFirstFailure) {
    add_notes(4);
    Qx_Pool& pool = project->note_pool();
    // Nothing is marked yet, so the call succeeds and removes nothing.
    EXPECT_EQ(pool.delete_flagged_items(), Qx_Status::no_error);
    EXPECT_EQ(pool.ids().used(), 4);
    {
        Qx_Edit_Scope edit(*project);
        for (int i : {0, 2, 3}) {
            Qx_Ref<Qx_Pool_Item> item = pool.load_item_at(i);
            item->set_mark(1);
            edit.touch(item.get());
        }
    }
    // The ids are read before deleting, because positions shift when an item leaves the pool.
    const std::uint32_t first = pool.ids()[0];
    const std::uint32_t failing = pool.ids()[2];
    const std::uint32_t after = pool.ids()[3];
    store->failing_deletes[failing] = Qx_Status::disk_full;
    EXPECT_EQ(project->delete_flagged_items(pool), Qx_Status::disk_full);
    EXPECT_FALSE(pool.contains(first));
    EXPECT_TRUE(pool.contains(failing));
    EXPECT_TRUE(pool.contains(after)) << "items after the failure are not looked at";
    // Of the marked positions 0, 2 and 3 only the first is gone when the second one fails, so 4
    // ids become 3. What was deleted before the failure is not put back.
    EXPECT_EQ(pool.ids().used(), 3);
}

TEST_F(Pools, NameCrossReferencesAreCutAndSorted) {
    const std::string sixty(60, 'z');
    for (const char* name : {sixty.c_str(), "beta", "Alpha"}) {
        project->create_note(name).reset();
    }
    const auto xrefs = project->note_pool().make_name_xref_list(true);
    ASSERT_EQ(xrefs->count(), 3);
    EXPECT_STREQ(xrefs->item_at(0)->name, "Alpha");
    EXPECT_STREQ(xrefs->item_at(1)->name, "beta");
    // The 60-character name is cut to 50. Its id is 10 because it was created first, although it
    // sorts last.
    EXPECT_EQ(std::strlen(xrefs->item_at(2)->name), 50u);
    EXPECT_EQ(xrefs->item_at(2)->id, 10u);
}

} // namespace
