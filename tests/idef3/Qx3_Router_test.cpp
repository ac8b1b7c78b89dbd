#include "idef3/Qx3_Router.h"

#include "idef3/Qx3_PF_Router.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Use.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

namespace {

struct Router_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);

    std::string layout_of(Flow_Builder& builder) {
        Qx3_PF_Router router(&builder.flow());
        router.route();
        return dump_layout(router);
    }
};

struct Golden_Flow {
    const char* golden;
    std::vector<const char*> chains;
};

// Each row: chains of element names ("F.." fan-out, "I.." fan-in junction, else a use).
const Golden_Flow golden_flows[] = {
    {"layout_empty.txt", {}},
    {"layout_unconnected.txt", {"A", "B", "C"}},
    {"layout_cycle_only.txt", {"A B C A"}},
    {"layout_fan.txt", {"A F1 B I1 D", "F1 C I1"}},
    {"layout_nested_fans.txt", {"A F1 B F2 C I2 I1 E", "F2 D I2", "F1 G I1", "Z"}},
    {"layout_two_starts.txt", {"A B I1 C", "X Y I1"}},
    {"layout_back_link.txt", {"A B C D", "C B"}},
};

TEST_F(Router_Test, GoldenLayouts) {
    for (const Golden_Flow& row : golden_flows) {
        Flow_Builder builder(*project, row.golden);
        for (const char* chain : row.chains) {
            builder.chain(chain);
        }
        expect_golden(row.golden, layout_of(builder));
    }
}

// Elements whose ids lie far apart (a project that handed out many ids between them) are
// found by id through the hash side of the router's look-up: the layouts stay the same.
TEST_F(Router_Test, GoldenLayoutsWithIdsFarApart) {
    for (const Golden_Flow& row : golden_flows) {
        Flow_Builder builder(*project, row.golden);
        for (const char* chain : row.chains) {
            std::istringstream names(chain);
            std::string name;
            while (names >> name) {
                for (std::uint32_t skipped = 0; skipped < (1U << 17); ++skipped) {
                    project->next_id();
                }
                builder.element(name);
            }
        }
        for (const char* chain : row.chains) {
            builder.chain(chain);
        }
        expect_golden(row.golden, layout_of(builder));
    }
}

TEST_F(Router_Test, UnroutedRouterHasNoRowsAndOneColumn) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Qx3_PF_Router router(&builder.flow());
    EXPECT_EQ(router.row_count(), 0);
    EXPECT_EQ(router.column_count(), 1);
    EXPECT_EQ(router.element_at(5, 0), nullptr);
}

TEST_F(Router_Test, RoutingTwiceGivesTheSameLayoutAndNewSerials) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    Qx3_PF_Router router(&builder.flow());
    router.route();
    const std::string first = dump_layout(router);
    const std::uint32_t first_serial = router.layout_elements().head()->item->serial();
    router.route();
    EXPECT_EQ(dump_layout(router), first);
    EXPECT_GT(router.layout_elements().head()->item->serial(), first_serial);
}

// A window's router is often the only holder of its flow's elements: routing again keeps them
// at hand instead of letting them leave the project and reading them back from the file.
TEST_F(Router_Test, RoutingAgainReadsNothingBackWhenOnlyTheRouterHoldsTheElements) {
    Qx_Ref<Qx3_Process_Flow> flow;
    {
        Flow_Builder builder(*project, "F");
        builder.chain("A F1 B I1 D");
        builder.chain("F1 C I1");
        builder.attach("rA", builder.at("A"));
        builder.flow().add_reference();
        flow = Qx_Ref<Qx3_Process_Flow>::adopt(&builder.flow());
    }
    Qx3_PF_Router router(flow.get());
    router.route();
    const std::string first = dump_layout(router);
    const std::map<std::uint32_t, int> reads = store->reads;
    router.route();
    EXPECT_EQ(store->reads, reads);
    EXPECT_EQ(dump_layout(router), first);
}

TEST_F(Router_Test, ReferentsOfElementsAndLinksTakeCellsAboveAndBetween) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B C");
    builder.attach("rA", builder.at("A"));
    auto links = builder.at("B").outgoing_links();
    builder.attach("rBC", *links->item_at(0));
    expect_golden("layout_referents.txt", layout_of(builder));
}

TEST_F(Router_Test, RoutingReadsLanesWithoutMakingRecords) {
    Flow_Builder plain(*project, "Plain");
    plain.chain("A B");
    const bool was_modified = project->is_project_modified();
    Qx3_PF_Router router(&plain.flow());
    router.route();
    EXPECT_EQ(router.lanes().count(), 0);
    EXPECT_EQ(plain.flow().find_value_glossary(Qx3_Swim_Lane_Wrapper::property_name).get(),
              nullptr);
    EXPECT_EQ(plain.flow().property_uses()->count(), 0);
    EXPECT_EQ(project->is_project_modified(), was_modified);

    Flow_Builder laned(*project, "Laned");
    laned.chain("A B");
    auto lanes = laned.flow().swim_lanes();
    lanes->append(new Qx3_Swim_Lane("One", 2, false));
    lanes->append(new Qx3_Swim_Lane("Two", 3, false));
    laned.flow().save_swim_lanes(*project, *lanes);
    auto down = laned.flow().vert_swim_lanes();
    down->append(new Qx3_Swim_Lane("Down", 4, true));
    laned.flow().save_vert_swim_lanes(*project, *down);
    router.set_diagram(&laned.flow());
    router.route();
    std::string ends;
    for (auto* node = router.lanes().head(); node != nullptr; node = node->next) {
        ends += node->item->lane->label + ":" + std::to_string(node->item->horizontal_end) + "/" +
                std::to_string(node->item->vertical_end) + " ";
    }
    EXPECT_EQ(ends, "Down:0/4 Two:5/0 One:2/0 ");
}

// A flow in lanes across and down: the layout is that of the flow alone, and the lanes come
// with the running sums of their heights.
TEST_F(Router_Test, LanesBesideTheLayout) {
    Flow_Builder builder(*project, "Laned");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    auto across = builder.flow().swim_lanes();
    across->append(new Qx3_Swim_Lane("Sales", 2, false));
    across->append(new Qx3_Swim_Lane("Stores", 1, false));
    across->append(new Qx3_Swim_Lane("Dispatch", 3, false));
    builder.flow().save_swim_lanes(*project, *across);
    auto down = builder.flow().vert_swim_lanes();
    down->append(new Qx3_Swim_Lane("Plan", 2, true));
    down->append(new Qx3_Swim_Lane("Do", 4, true));
    builder.flow().save_vert_swim_lanes(*project, *down);
    Qx3_PF_Router router(&builder.flow());
    router.route();
    expect_golden("layout_lanes.txt", dump_layout(router) + dump_lanes(router));
}

// Loops: the walk goes on past the oldest waiting join once nothing else is left, and a
// closed loop starts at its first element, so every element is laid out, each in a cell of its
// own, with a routed link for every link of the flow.
TEST_F(Router_Test, LoopsBackIntoAJoinLoseNoElement) {
    const struct {
        const char* name;
        std::vector<const char*> chains;
    } rows[] = {
        {"back into a use", {"A B C D", "C B"}},
        {"through a fan-in junction", {"A I1 B F1 C", "F1 I1"}},
        {"nested loops", {"A I1 B I2 C F2 D F1 E", "F2 I2", "F1 I1"}},
        {"join waiting behind a loop", {"A F0 B I1 C F1 D I9 E", "F1 I1", "F0 X I9"}},
        {"loop right after the start", {"S I1 A F1 B", "F1 I1"}},
        {"closed loop of uses", {"A B C A"}},
        {"closed loop through junctions", {"I1 A F1 B", "F1 I1", "Z"}},
        {"closed loop feeding a join", {"P Q P", "Q I1 E", "A I1"}},
    };
    for (const auto& row : rows) {
        Flow_Builder builder(*project, row.name);
        for (const char* chain : row.chains) {
            builder.chain(chain);
        }
        Qx3_PF_Router router(&builder.flow());
        router.route();
        std::set<std::pair<int, int>> cells;
        int placed = 0;
        int linked = 0;
        for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
            const Qx3_Routed_Elmt* element = node->item;
            EXPECT_GE(element->row, 0) << row.name << " " << routed_label(*element);
            EXPECT_GE(element->column, 0) << row.name << " " << routed_label(*element);
            EXPECT_TRUE(cells.emplace(element->row, element->column).second)
                << row.name << " " << routed_label(*element);
            ++placed;
            for (auto* out = element->outgoing_links.head(); out != nullptr; out = out->next) {
                linked += out->item->component_id() != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(placed, static_cast<int>(builder.elements().size())) << row.name;
        EXPECT_EQ(linked, builder.flow().link_ids().used()) << row.name;
    }
}

// A link that has lost its destination (id 0) leads nowhere: no element of the flow is laid
// out a second time at its end, and the element it came to still gets its cell.
TEST_F(Router_Test, ALinkWithoutDestinationLeadsNowhere) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B C");
    const auto links = builder.at("A").outgoing_links();
    ASSERT_EQ(links->count(), 1);
    links->item_at(0)->set_destination_id(0);
    Qx3_PF_Router router(&builder.flow());
    router.route();
    std::set<std::uint32_t> components;
    int placed = 0;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        EXPECT_TRUE(components.insert(node->item->component_id()).second)
            << routed_label(*node->item);
        EXPECT_GE(node->item->row, 0) << routed_label(*node->item);
        ++placed;
    }
    EXPECT_EQ(placed, 3);
}

TEST_F(Router_Test, RemoveDuplicateSuccessorsKeepsFirstOccurrences) {
    Qx3_Routed_Elmt owner;
    Qx3_Routed_Elmt a;
    Qx3_Routed_Elmt b;
    Qx3_Routed_Elmt c;
    for (Qx3_Routed_Elmt* next : {&a, &b, &a, &c, &b}) {
        owner.add_successor(next);
    }
    owner.remove_duplicate_successors();
    ASSERT_EQ(owner.successors.count(), 3);
    EXPECT_EQ(owner.successors.item_at(0), &a);
    EXPECT_EQ(owner.successors.item_at(1), &b);
    EXPECT_EQ(owner.successors.item_at(2), &c);
    for (Qx3_Routed_Elmt* next : {&a, &b, &c}) {
        EXPECT_EQ(next->predecessors.count(), 1);
    }
    {
        Qx3_Routed_Elmt doomed;
        doomed.add_successor(&a);
        owner.add_successor(&doomed);
    }
    EXPECT_EQ(a.predecessors.count(), 1);
    EXPECT_EQ(owner.successors.count(), 3);
}

// Items made while a routing's arena is current live there, side by side, and deleting them
// leaves the memory to the arena; items made outside go back to the heap (the sanitizers check
// both ways).
TEST_F(Router_Test, RoutedItemsLiveInTheCurrentArena) {
    auto* loose = new (std::nothrow) Qx3_Routed_Elmt();
    ASSERT_NE(loose, nullptr);
    {
        Qx_Arena arena;
        const Qx_Arena_Scope scope(&arena);
        auto* first = new (std::nothrow) Qx3_Routed_Elmt();
        auto* second = new (std::nothrow) Qx3_Routed_Ref();
        ASSERT_TRUE(first != nullptr && second != nullptr);
        EXPECT_EQ(arena.block_count(), 1u);
        EXPECT_LT(reinterpret_cast<const char*>(second) - reinterpret_cast<const char*>(first),
                  static_cast<std::ptrdiff_t>(2 * sizeof(Qx3_Routed_Elmt)));
        first->add_successor(loose);
        delete second;
        delete first;
        EXPECT_EQ(loose->predecessors.count(), 0);
    }
    delete loose;
}

} // namespace
