/*
 * Checks how an element's user placement is read, from text and from a stored record, and how a
 * branch of a fan-out junction changes places with the others. A row or column that is missing or
 * out of range reads as -1, which stands for no placement. The branch tests build a Fork, call
 * move_branch on one of its elements and read the result from the junction's outgoing links, whose
 * order is the order of the branches.
 */
#include "idef3/Qx3_Linkable.h"

#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

// The largest value taken is 100000; one more already reads as -1. The last text does not fit in
// 32 bits and must not wrap round to a usable number. Leading blanks are skipped, while an empty
// text gives -1.
TEST(Qx3_Linkable, PlacementTexts) {
    const struct {
        const char* text;
        std::int32_t value;
    } rows[] = {{"0", 0},       {"5", 5},           {"-1", -1},         {"-7", -1},
                {"abc", -1},    {"   0", 0},        {"", -1},           {"100000", 100000},
                {"100001", -1}, {"2147483647", -1}, {"99999999999", -1}};
    for (const auto& row : rows) {
        EXPECT_EQ(Qx3_Linkable::parse_placement(row.text), row.value) << row.text;
    }
}

// A placement no diagram can draw (one line to it would take a grid square for every cell
// on its way) reads back from the file as no placement.
TEST(Qx3_Linkable, PlacementsOutOfReachReadAsNone) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    Qx_Ref<Qx3_UOB> uob = project->create_uob("U");
    // Row and column are judged separately: a row of 2147483647 is dropped while its column 4 is
    // kept. The smallest 32-bit value is written as a subtraction because 2147483648 does not fit
    // in an int.
    const struct {
        std::int32_t row, column, read_row, read_column;
    } rows[] = {{3, 100000, 3, 100000},
                {2147483647, 4, -1, 4},
                {-2147483647 - 1, -5, -1, -1},
                {-1, 7, -1, 7}};
    for (const auto& row : rows) {
        std::uint32_t id = 0;
        {
            // The block lets go of the only reference to the use, keeping just its id, so that it
            // can be loaded again from its record.
            Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, *flow, false);
            use->set_user_place(row.row, row.column);
            id = use->id();
        }
        // If the use were still cached, the load below could hand back the live object with the
        // values just set, and the reading would go untested.
        ASSERT_EQ(project->cached(id), nullptr);
        const Qx_Ref<Qx3_Uob_Use> read = project->load_uob_use(id);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->user_row(), row.read_row) << row.row;
        EXPECT_EQ(read->user_column(), row.read_column) << row.column;
    }
}

// A fan-out junction A with branches A -> B1 -> C1 and A -> B2 -> C2; optionally a branch
// A -> M between them that ends in a fan-in junction M.
struct Fork {
    // Only a reference is kept, so the project must outlive the Fork.
    Qx3_Project& project;
    Qx_Ref<Qx3_Process_Flow> flow;
    Qx_Ref<Qx3_UOB> uob;
    Qx_Ref<Qx3_Junction> a;
    Qx_Ref<Qx3_Junction> merge;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses; // B1, C1, B2, C2

    Fork(Qx3_Project& owner, bool with_merge_branch) : project(owner) {
        flow = project.create_process_flow("F");
        uob = project.create_uob("U");
        a = project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::async_and);
        for (int i = 0; i < 4; ++i) {
            uses.push_back(project.create_uob_use(*uob, *flow, false));
        }
        link(*a, *uses[0]);
        if (with_merge_branch) {
            // Linked between the two other branches, so it takes the middle place; the order of
            // the link calls decides the order of the branches. Without the flag merge stays
            // empty.
            merge =
                project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::async_and);
            link(*a, *merge);
        }
        link(*uses[0], *uses[1]);
        link(*a, *uses[2]);
        link(*uses[2], *uses[3]);
    }
    void link(Qx3_Linkable& from, Qx3_Linkable& to) {
        project.create_pf_link(*flow, from, to).reset();
    }
    // The destinations of A's outgoing links, in order.
    std::vector<std::uint32_t> branch_order() const {
        std::vector<std::uint32_t> order;
        const auto links = a->outgoing_links();
        for (int i = 0; i < links->count(); ++i) {
            order.push_back(links->item_at(i)->destination_id());
        }
        return order;
    }
};

TEST(Qx3_Linkable, MovingABranchSwapsItWithTheNextOne) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fork fork(*project, false);
    const std::uint32_t b1 = fork.uses[0]->id();
    const std::uint32_t b2 = fork.uses[2]->id();
    ASSERT_EQ(fork.branch_order(), (std::vector<std::uint32_t>{b1, b2}));
    // uses[1] is C1, the second element of its branch, yet the whole branch moves: the links that
    // change places are those from A to B1 and B2.
    EXPECT_TRUE(fork.uses[1]->move_branch(+1));
    EXPECT_EQ(fork.branch_order(), (std::vector<std::uint32_t>{b2, b1}));
    // The branch is now last, so there is nothing to swap with and the order stays as it is.
    EXPECT_FALSE(fork.uses[1]->move_branch(+1));
    EXPECT_FALSE(fork.a->move_branch(+1)); // a branch point itself
    EXPECT_TRUE(fork.uses[1]->move_branch(-1));
    EXPECT_EQ(fork.branch_order(), (std::vector<std::uint32_t>{b1, b2}));
}

TEST(Qx3_Linkable, ABranchJumpsOverOneThatEndsInAMerge) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Fork fork(*project, true);
    const std::uint32_t b1 = fork.uses[0]->id();
    const std::uint32_t m = fork.merge->id();
    const std::uint32_t b2 = fork.uses[2]->id();
    ASSERT_EQ(fork.branch_order(), (std::vector<std::uint32_t>{b1, m, b2}));
    // The merge branch does not count as a neighbour to swap with. B1 goes past both it and B2,
    // turning b1, m, b2 into m, b2, b1; a plain swap with the next link would have given m, b1,
    // b2.
    EXPECT_TRUE(fork.uses[0]->move_branch(+1));
    EXPECT_EQ(fork.branch_order(), (std::vector<std::uint32_t>{m, b2, b1}));
    EXPECT_FALSE(fork.merge->move_branch(+1)); // the branch ends in a fan-in junction
}

} // namespace
