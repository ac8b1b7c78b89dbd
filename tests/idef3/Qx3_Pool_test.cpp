/*
 * Checks the id, class name and class ancestry of the four IDEF3 pools of a project, then that an
 * item made by one pool cannot be fetched through another.
 */
#include "idef3/Qx3_Pool.h"

#include "model/Qx_Status.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(Qx3_Pool, KindsAndItemsOfTheFourPools) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    const struct {
        const Qx_Pool* pool;
        std::uint32_t id;
        std::string_view name;
    } rows[] = {
        {&project->uob_pool(), 10, "Qx3_UOB_Pool"},
        {&project->object_pool(), 11, "Qx3_Object_Pool"},
        {&project->state_pool(), 12, "Qx3_Obj_State_Pool"},
        {&project->fact_pool(), 13, "Qx3_Fact_Pool"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.pool->id(), row.id) << row.name;
        EXPECT_EQ(row.pool->class_name(), row.name);
        EXPECT_TRUE(row.pool->is_a("Qx3_Pool")) << row.name;
        EXPECT_EQ(row.pool->is_a("Qx3_UOB_Pool"), row.id == 10) << row.name;
    }
    Qx_Ref<Qx_Pool_Item> uob = project->uob_pool().create_item("P");
    ASSERT_TRUE(uob && uob->is_a("Qx3_UOB"));
    EXPECT_TRUE(project->uob_pool().contains(uob->id()));
    // The id exists but belongs to a process, so the object pool returns null and the project's
    // status records the mismatch. The status has to be read before another call can change it.
    EXPECT_EQ(project->object_pool().load_item(uob->id()), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
}

} // namespace
