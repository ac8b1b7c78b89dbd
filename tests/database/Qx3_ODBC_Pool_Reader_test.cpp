/*
 * Feeds keyword texts to the pool reader's static keyword function and checks the kind and role it
 * leaves on one in-memory object, with no database involved.
 */
#include "database/Qx3_ODBC_Pool_Reader.h"

#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "tests/database/Shop_Import_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Pool_Section, object_keywords_set_kind_and_role_by_prefix) {
    struct Row {
        const char* text;
        std::int32_t kind;
        std::int32_t role;
    };
    // A keyword changes the kind or the role, not both: "Entity" gives kind 6 and leaves role 9.
    const Row rows[] = {
        {"Entity", 6, 9},          {"  dedicated resource x", 7, 9},
        {"SHARED RESOURCE", 8, 9}, {"Queue", 9, 9},
        {"transports", 10, 9},     {"Logical", 11, 9},
        {"Agent", 0, 0},           {"agents", 0, 0},
        {"Affected", 0, 1},        {"  Participant", 0, 2},
        {"Created", 0, 3},         {"destroyed", 0, 4},
        {"Shared", 0, 9},          {"", 0, 9},
        {"xAgent", 0, 9},
    };
    const auto project = empty_project();
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx3_Object> object = project->create_object("O");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // The object is shared by the rows, so both values are reset. Role 9 as the start tells
        // "Agent", which sets 0, from a text that matches nothing.
        object->set_kind(0);
        object->set_role(9);
        Qx3_ODBC_Pool_Reader::apply_object_keyword(*object, row.text);
        EXPECT_EQ(object->object_kind(), row.kind);
        EXPECT_EQ(object->role(), row.role);
    }
}

} // namespace
