#include "neutral_text/Qx_Pool_Name_Index.h"

#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool_Item.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The id of the item the index answers for name, 0 for none.
std::uint32_t found_id(Qx_Pool_Name_Index& index, Qx_Pool& pool, const char* name) {
    const Qx_Ref<Qx_Pool_Item> item = index.find(pool, name);
    return item ? item->id() : 0;
}

TEST(Qx_Pool_Name_Index, FirstItemOfANameInPoolOrderAnswers) {
    const auto project = make_dump_project();
    ASSERT_TRUE(project);
    Qx_Pool& pool = project->uob_pool();
    const std::uint32_t drill = pool.create_item("Drill")->id();
    const std::uint32_t press = pool.create_item("Press")->id();
    const std::uint32_t second_drill = pool.create_item("Drill")->id();
    Qx_Pool_Name_Index index(*project);
    EXPECT_EQ(found_id(index, pool, "Drill"), drill);
    EXPECT_EQ(found_id(index, pool, "Press"), press);
    EXPECT_EQ(found_id(index, pool, "Saw"), 0U);
    EXPECT_NE(drill, second_drill);
    EXPECT_EQ(found_id(index, project->object_pool(), "Drill"), 0U);
}

TEST(Qx_Pool_Name_Index, ItemsAppendedOrRenamedAfterALookupAreSeen) {
    const auto project = make_dump_project();
    ASSERT_TRUE(project);
    Qx_Pool& pool = project->uob_pool();
    Qx_Ref<Qx_Pool_Item> drill = pool.create_item("Drill");
    const std::uint32_t second_drill = pool.create_item("Drill")->id();
    Qx_Pool_Name_Index index(*project);
    EXPECT_EQ(found_id(index, pool, "Saw"), 0U);

    const std::uint32_t saw = pool.create_item("Saw")->id();
    EXPECT_EQ(found_id(index, pool, "Saw"), saw);

    // The indexed first "Drill" is renamed behind the index's back: the lookup notices and
    // answers the other one, and the new name is found too.
    drill->set_name("Bore");
    EXPECT_EQ(found_id(index, pool, "Drill"), second_drill);
    EXPECT_EQ(found_id(index, pool, "Bore"), drill->id());

    index.forget();
    EXPECT_EQ(found_id(index, pool, "Bore"), drill->id());
}

} // namespace
