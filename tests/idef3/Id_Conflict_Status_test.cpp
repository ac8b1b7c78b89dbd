/*
 * Tests the search for components of one kind that share a reference number. Small cases fix the
 * exact order of the reported ids and show that processes and junctions are compared separately. A
 * larger case checks the result against a simple pairwise scan written here. Expected values are
 * built from the order in which the pool lists its items, because the order of the reported ids
 * follows it.
 */
#include "idef3/Id_Conflict_Status.h"

#include "idef3/Qx3_Pool.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<std::uint32_t> values(const Id_Array& ids) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < ids.used(); ++i) {
        out.push_back(ids[i]);
    }
    return out;
}

// Makes one process per entry, named P0, P1 and so on, and overwrites the number it was created
// with. The caller must keep the returned vector for as long as it needs the references held.
std::vector<Qx_Ref<Qx3_UOB>> uobs_numbered(Qx3_Project& project,
                                           const std::vector<std::int32_t>& numbers) {
    std::vector<Qx_Ref<Qx3_UOB>> made;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        made.push_back(project.create_uob(("P" + std::to_string(i)).c_str()));
        made.back()->set_uob_number(numbers[i]);
    }
    return made;
}

// The ids of the UOB pool in the order the scan lists them.
std::vector<std::uint32_t> pool_order(Qx3_Project& project) {
    std::vector<std::uint32_t> ids;
    auto items = project.uob_pool().make_item_list(false, nullptr);
    for (int i = 0; i < items->count(); ++i) {
        ids.push_back(items->item_at(i)->id());
    }
    return ids;
}

TEST(Id_Conflict_Status, RepeatedNumbersPerKind) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    {
        Id_Conflict_Status none(*project);
        EXPECT_EQ(none.conflict_ids().used(), 0);
        EXPECT_EQ(none.representative_ids().used(), 0);
    }
    auto uobs = uobs_numbered(*project, {4, 4, 4, 3});
    const std::vector<std::uint32_t> order = pool_order(*project);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Main");
    Qx_Ref<Qx3_Process_Flow> spare = project->create_process_flow("Spare");
    Qx_Ref<Qx3_Junction> j1 =
        project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> j2 =
        project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    // Junction J3 beside UOB 3 conflicts only once another junction is numbered 3.
    Qx_Ref<Qx3_Junction> j3 =
        project->create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    Id_Conflict_Status status(*project);
    std::vector<std::uint32_t> fours;
    // Collects the three processes numbered 4 in pool order, which need not be the order in which
    // they were made.
    for (std::uint32_t id : order) {
        Qx_Ref<Qx_Component> item = project->load_component(id);
        if (Id_Conflict_Status::reference_number(*item) == 4) {
            fours.push_back(id);
        }
    }
    ASSERT_EQ(fours.size(), 3u);
    // The first item of a group is reported after its repeats, so the pool order 0, 1, 2 comes out
    // as 1, 2, 0. The representative is the first id reported for the group, here fours[1].
    EXPECT_EQ(values(status.conflict_ids()),
              (std::vector<std::uint32_t>{fours[1], fours[2], fours[0]}));
    EXPECT_EQ(values(status.representative_ids()), (std::vector<std::uint32_t>{fours[1]}));

    // Renumbers the second junction to 3, the number j3 already has. That adds a pair to the three
    // processes, giving five conflicts and two representatives. The process numbered 3 is not
    // counted, being of another kind.
    j2->place(*spare, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and, 3);
    Id_Conflict_Status with_junctions(*project);
    EXPECT_EQ(with_junctions.conflict_ids().used(), 5);
    EXPECT_EQ(with_junctions.representative_ids().used(), 2);
    EXPECT_EQ(Id_Conflict_Status::reference_number(*j3), 3);
    // A process flow has no number that takes part in this check, and it answers 0.
    EXPECT_EQ(Id_Conflict_Status::reference_number(*flow), 0);
}

// The pairwise scan the status replaces, over the pool order and numbers.
std::vector<std::uint32_t> pairwise_conflicts(std::vector<std::uint32_t> ids,
                                              const std::vector<std::int32_t>& numbers) {
    std::vector<std::uint32_t> found;
    // Writing i + 1 on the left keeps the test correct for an empty list, where size() - 1 would
    // wrap round to a huge unsigned value.
    for (std::size_t i = 0; i + 1 < ids.size(); ++i) {
        if (ids[i] == 0) {
            continue;
        }
        bool matched = false;
        for (std::size_t k = i + 1; k < ids.size(); ++k) {
            if (ids[k] != 0 && numbers[k] == numbers[i]) {
                found.push_back(ids[k]);
                // The vector is passed by value, so clearing entries does not affect the caller. A
                // cleared id has already been reported and is skipped from then on, which keeps it
                // from being listed twice.
                ids[k] = 0;
                matched = true;
            }
        }
        if (matched) {
            // The item that began the group is added last, and only if a repeat was found. Numbers
            // 7, 5, 7 give the third id and then the first.
            found.push_back(ids[i]);
        }
    }
    return found;
}

TEST(Id_Conflict_Status, ManyItemsGiveThePairwiseAnswer) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    std::vector<std::int32_t> numbers;
    for (int i = 0; i < 600; ++i) {
        // 37 and 250 share no factor, so any 250 consecutive values of i give each number from 0
        // to 249 once. With 600 items each number occurs two or three times; 0, for example, comes
        // from i = 0, 250 and 500. All 250 numbers are therefore in conflict, each with one
        // representative.
        numbers.push_back((i * 37) % 250);
    }
    auto uobs = uobs_numbered(*project, numbers);
    const std::vector<std::uint32_t> order = pool_order(*project);
    std::vector<std::int32_t> in_order;
    for (std::uint32_t id : order) {
        Qx_Ref<Qx_Component> item = project->load_component(id);
        // Reads the numbers again in pool order, since the pairwise scan needs the number at each
        // position to belong to the id at that position.
        in_order.push_back(Id_Conflict_Status::reference_number(*item));
    }
    Id_Conflict_Status status(*project);
    EXPECT_EQ(values(status.conflict_ids()), pairwise_conflicts(order, in_order));
    EXPECT_EQ(status.representative_ids().used(), 250);
}

} // namespace
