/*
 * Checks how cells chosen by the user are stored on a flow's elements, apart from the cells the
 * router works out. Each test routes a flow first, because the placement functions work on the
 * router's result and write back to the elements.
 */
#include "idef3/Qx3_User_Placement.h"

#include "idef3/Qx3_PF_Router.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

namespace {

struct User_Placement_Test : ::testing::Test {
    // Must stay above project: initializers run in declaration order, and a later one would set
    // the pointer back to null after the call had filled it.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Flow_Builder builder{*project, "F"};

    std::string placements(const char* names) {
        std::string text;
        std::istringstream in(names);
        std::string name;
        while (in >> name) {
            const Qx3_Linkable& element = builder.at(name);
            text += name + "=" + std::to_string(element.user_row()) + "," +
                    std::to_string(element.user_column()) + " ";
        }
        return text;
    }
};

TEST_F(User_Placement_Test, UnplacedElementsGoSideBySideIntoANewRow) {
    builder.chain("A B C D E");
    // B has the largest row, 3, so the new row is 4. C counts as unplaced because its row is -1,
    // although it has column 4, and that column is replaced.
    const struct {
        const char* name;
        int row, column;
    } given[] = {{"A", 0, 0}, {"B", 3, 1}, {"C", -1, 4}};
    for (const auto& cell : given) {
        builder.at(cell.name).set_user_row(cell.row);
        builder.at(cell.name).set_user_column(cell.column);
    }
    Qx3_PF_Router router(&builder.flow());
    router.route();
    EXPECT_TRUE(router_has_unplaced_elements(router));
    router_place_unplaced_in_new_row(router);
    EXPECT_FALSE(router_has_unplaced_elements(router));
    // Routing order is newest first: E, D, C.
    EXPECT_EQ(placements("A B C D E"), "A=0,0 B=3,1 C=4,2 D=4,1 E=4,0 ");
}

TEST_F(User_Placement_Test, NothingPlacedGoesToRowOneAndStoringOverwrites) {
    builder.chain("A B");
    Qx3_PF_Router router(&builder.flow());
    router.route();
    router_place_unplaced_in_new_row(router);
    EXPECT_EQ(placements("A B"), "A=1,1 B=1,0 ");
    // Storing copies the routed cells over the user's, so the row 1 placement just made is lost.
    router_store_placements(router);
    EXPECT_EQ(placements("A B"), "A=0,0 B=0,1 ");
    EXPECT_TRUE(builder.at("A").is_modified());
    EXPECT_FALSE(router_has_inplace_decompositions(router));
}

TEST_F(User_Placement_Test, ConnectorOfAnExpansionIsAnInPlaceDecomposition) {
    Flow_Builder decomp(*project, "D");
    decomp.chain("X Z");
    decomp.chain("Y Z");
    builder.chain("P U");
    auto& use = static_cast<Qx3_Uob_Use&>(builder.at("U"));
    decomp.flow().set_parent_uob_use(&use);
    use.set_chosen_decomposition(decomp.flow().id());
    Qx3_PF_Router router(&builder.flow());
    // Must be set before routing, which is when the decomposition of U is laid out in its place.
    router.set_expand_decompositions(true);
    router.route();
    EXPECT_TRUE(router_has_inplace_decompositions(router));
}

} // namespace
