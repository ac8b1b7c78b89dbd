/*
 * Stores cost values on process B, routes the flow, and checks that each routed element, once
 * asked to load, reports the cost data of the process it stands for. The project carries the
 * values from the saving step to the loading step, so saving has to come before load_cost_data.
 */
#include "idef3/ABC_Router.h"

#include "costing/Qx3_Process_Data.h"
#include "tests/idef3/Router_Fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(ABC_Router, ElementsCarryTheCostDataOfTheirUses) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Flow_Builder builder(*project, "Costed");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    {
        auto data = read_process_abc_data(builder.at("B"));
        ASSERT_TRUE(data);
        data->set_estimated(quantity_time, 42.5);
        data->set_value_class(Qx3_Process_Data::non_value_adding);
        data->save(*project);
    }
    ABC_Router router(&builder.flow());
    router.route();
    expect_golden("layout_fan.txt", dump_layout(router));
    // Counts the visits to B, because without the count the test would pass even if no element
    // were labelled B. F1 was given no cost values and is expected to read 0.0.
    int loaded = 0;
    for (auto* node = router.own_elements().head(); node != nullptr; node = node->next) {
        auto* element = dynamic_cast<ABC_Routed_Elmt*>(node->item);
        ASSERT_NE(element, nullptr);
        element->load_cost_data();
        if (routed_label(*element) == "B") {
            EXPECT_EQ(element->cost_data().estimated(quantity_time), 42.5);
            EXPECT_EQ(element->cost_data().value_class(), Qx3_Process_Data::non_value_adding);
            ++loaded;
        }
        if (routed_label(*element) == "F1") {
            EXPECT_EQ(element->cost_data().estimated(quantity_time), 0.0);
        }
    }
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(router.expands_decompositions());
}

} // namespace
