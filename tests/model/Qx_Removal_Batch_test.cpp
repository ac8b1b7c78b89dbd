#include "model/Qx_Removal_Batch.h"

#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::uint32_t> slots_of(const Id_Array& ids) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < ids.capacity(); ++i) {
        out.push_back(ids.item_at(i));
    }
    return out;
}

// Fills an array of capacity slots with the given slot values (0 is a hole), as a long life of
// additions and uncompacted removals leaves it.
void fill(Id_Array& ids, const std::vector<std::uint32_t>& values) {
    for (const std::uint32_t value : values) {
        (void)ids.add(value == 0 ? 999999 : value);
    }
    for (int slot = 0; slot < static_cast<int>(values.size()); ++slot) {
        if (values[static_cast<std::size_t>(slot)] == 0) {
            ids.remove_at(slot, false);
        }
    }
}

// What removing each id one after the other with compaction leaves: the first copy of each id
// goes; once anything went, the values that stay are packed at the front in their order.
std::vector<std::uint32_t> expected_slots(std::vector<std::uint32_t> values,
                                          const std::vector<std::uint32_t>& removed) {
    const std::size_t capacity = values.size();
    bool any = false;
    for (const std::uint32_t id : removed) {
        if (id == 0) {
            continue;
        }
        const auto at = std::find(values.begin(), values.end(), id);
        if (at != values.end()) {
            *at = 0;
            any = true;
        }
    }
    if (!any) {
        return values;
    }
    std::vector<std::uint32_t> packed;
    std::copy_if(values.begin(), values.end(), std::back_inserter(packed),
                 [](std::uint32_t v) { return v != 0; });
    packed.resize(capacity, 0);
    return packed;
}

// n ids counting up from first.
std::vector<std::uint32_t> run_of(std::uint32_t first, int n) {
    std::vector<std::uint32_t> out;
    for (int k = 0; k < n; ++k) {
        out.push_back(first + static_cast<std::uint32_t>(k));
    }
    return out;
}

std::vector<std::uint32_t> joined(std::vector<std::uint32_t> a,
                                  const std::vector<std::uint32_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Batch_Case {
    std::string name;
    std::vector<std::uint32_t> slots;
    std::vector<std::uint32_t> removed;
};

class Removal_Batch : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
        other = make_memory_project(other_store);
        ASSERT_NE(other, nullptr);
    }

    Memory_Store* store = nullptr;
    Memory_Store* other_store = nullptr;
    std::unique_ptr<Test_Project> project;
    std::unique_ptr<Test_Project> other;
};

// While the batch is open the arrays are as they were; when it closes they are what removing
// the same ids one by one would have left (checked against a plain vector).
TEST_F(Removal_Batch, ClosingLeavesWhatRemovalsOneByOneLeave) {
    const std::vector<std::uint32_t> long_run = run_of(100, 700);
    const std::vector<Batch_Case> cases = {
        {"the last ids of a long array, in reverse",
         joined(long_run, {0, 0, 0}),
         {799, 798, 797, 700}},
        {"ids spread over a long array", long_run, {100, 450, 451, 799, 300}},
        {"absent ids only leave earlier holes alone", {5, 0, 6, 7, 0}, {8, 9}},
        {"one present id closes every hole", {5, 0, 6, 7, 0, 8}, {8, 9}},
        {"a held-twice id noted once loses its first copy", {4, 5, 6, 5, 7}, {5}},
        {"noted twice, both copies go", {4, 5, 6, 5, 7}, {5, 5}},
        {"noted more often than held", {4, 5, 6}, {5, 5, 5}},
        {"everything goes", {1, 2, 3}, {3, 1, 2}},
        {"the empty value is never taken", {1, 0, 2}, {0}},
        {"nothing noted", {1, 2, 0, 3}, {}},
    };
    for (const Batch_Case& c : cases) {
        SCOPED_TRACE(c.name);
        Id_Array ids(static_cast<int>(c.slots.size()), 8, 0);
        fill(ids, c.slots);
        ASSERT_EQ(slots_of(ids), c.slots);
        {
            const Qx_Removal_Batch batch(*project);
            for (const std::uint32_t id : c.removed) {
                Qx_Removal_Batch::take_out(*project, ids, id);
            }
            EXPECT_EQ(slots_of(ids), c.slots);
        }
        const std::vector<std::uint32_t> expected = expected_slots(c.slots, c.removed);
        EXPECT_EQ(slots_of(ids), expected);
        EXPECT_EQ(ids.used(), std::count_if(expected.begin(), expected.end(),
                                            [](std::uint32_t v) { return v != 0; }));
        // The array goes on as any other after the close.
        const int next = ids.add(5000);
        EXPECT_EQ(ids.item_at(next), 5000u);
    }
}

// No batch over the project: the id goes at once (a batch over another project does not
// take it), and an inner batch over the same project takes what is noted while it is open.
TEST_F(Removal_Batch, OnlyABatchOverTheSameProjectDefers) {
    Id_Array ids(6, 4, 0);
    fill(ids, {1, 2, 3, 4, 5, 6});
    {
        const Qx_Removal_Batch elsewhere(*other);
        Qx_Removal_Batch::take_out(*project, ids, 2);
        EXPECT_EQ(slots_of(ids), (std::vector<std::uint32_t>{1, 3, 4, 5, 6, 0}));
    }
    {
        const Qx_Removal_Batch outer(*project);
        Qx_Removal_Batch::take_out(*project, ids, 3);
        {
            const Qx_Removal_Batch inner(*project);
            Qx_Removal_Batch::take_out(*project, ids, 5);
            const Qx_Removal_Batch elsewhere(*other);
            Qx_Removal_Batch::take_out(*project, ids, 6);
        }
        EXPECT_EQ(slots_of(ids), (std::vector<std::uint32_t>{1, 3, 4, 0, 0, 0}));
    }
    EXPECT_EQ(slots_of(ids), (std::vector<std::uint32_t>{1, 4, 0, 0, 0, 0}));
    EXPECT_EQ(ids.used(), 2);
}

// The component owning a noted array keeps one more reference until the batch has closed.
TEST_F(Removal_Batch, KeepsTheHolderUntilItCloses) {
    Qx_Ref<Qx_Note> note = project->create_note("Holder");
    ASSERT_TRUE(note);
    const int before = note->reference_count();
    Id_Array ids(3, 3, 0);
    fill(ids, {7, 8, 9});
    {
        const Qx_Removal_Batch batch(*project);
        Qx_Removal_Batch::take_out(*project, ids, 8, note.get());
        Qx_Removal_Batch::take_out(*project, ids, 9, note.get());
        EXPECT_EQ(note->reference_count(), before + 1);
    }
    EXPECT_EQ(note->reference_count(), before);
    EXPECT_EQ(slots_of(ids), (std::vector<std::uint32_t>{7, 0, 0}));
}

} // namespace
