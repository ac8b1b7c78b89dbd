#include "database/Qx3_ODBC_Diagram_Writer.h"

#include "database/Qx3_ODBC_Element_Writer.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"
#include "model/W_TList.h"
#include "tests/database/Export_Fixture.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The tables only the diagram step fills, in the order the reviewed dump lists them.
const std::vector<std::string>& diagram_own_tables() {
    static const std::vector<std::string> tables = {
        "Scenario_Diagram", "OSTN_Diagram",     "Child_PFD", "OSTN_Child_Diagram",
        "Process_Use",      "Object_State_Use", "Junction",  "Referent"};
    return tables;
}

void write_diagrams(Qx3_Project& project, const std::string& dsn, std::int32_t version,
                    Stopping_Status& status) {
    Export_Session session(project, dsn, version, status);
    Qx3_ODBC_Element_Writer elements(session.ctx);
    Qx3_ODBC_Diagram_Writer diagrams(session.ctx, elements);
    diagrams.write_diagrams();
    EXPECT_TRUE(session.commit());
}

// Every flow tree, then the precedence numbers, then every OSTN tree: the rows of the reviewed
// dump, for two versions in one database.
TEST(Qx3_ODBC_Diagram_Writer, the_diagram_step_writes_the_reviewed_rows_of_its_tables) {
    Template_Copy copy("Diagram Writer");
    ASSERT_TRUE(copy.made);
    auto project = make_tricky_project();
    ASSERT_NE(project, nullptr);
    for (const std::int32_t version : {1, 2}) {
        Stopping_Status status;
        write_diagrams(*project, copy.dsn, version, status);
        EXPECT_EQ(status.operations, (std::vector<std::string>{"Scenario List", "OSTN List"}));
    }
    EXPECT_EQ(dump_tables(copy.database, diagram_own_tables()),
              golden_rows("tricky_two_versions_elements.txt", diagram_own_tables()));
    EXPECT_TRUE(sorted_rows(copy.dsn, "Process").empty());
    EXPECT_TRUE(sorted_rows(copy.dsn, "Link").empty());
}

// A process use whose process is gone keeps its element row (without a name) and nothing else.
TEST(Qx3_ODBC_Diagram_Writer, a_use_of_a_missing_process_gets_its_element_row_alone) {
    Template_Copy copy("Diagram Writer");
    ASSERT_TRUE(copy.made);
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project small(std::make_unique<Memory_Store>(), code);
    ASSERT_EQ(code, Qx_Status::no_error);
    small.set_name("Plant A");
    Qx_Ref<Qx3_UOB> process = small.create_uob("Gone");
    Qx_Ref<Qx3_Process_Flow> flow = small.create_process_flow("Flow");
    flow->set_parent_uob_use(nullptr);
    Qx_Ref<Qx3_Uob_Use> use = small.create_uob_use(*process, *flow, false);
    use->set_uob_id(small.last_id() + 1000);
    Stopping_Status status;
    write_diagrams(small, copy.dsn, 2, status);
    const std::string id = std::to_string(use->id());
    bool found = false;
    for (const std::string& row : sorted_rows(copy.dsn, "Kalvex_Element")) {
        if (row.rfind(id + "|", 0) == 0) {
            found = true;
            EXPECT_NE(row.find("|Process-Occurrence||||1|Plant A|2"), std::string::npos) << row;
        }
    }
    EXPECT_TRUE(found);
    EXPECT_TRUE(sorted_rows(copy.dsn, "Process_Use").empty());
    for (const std::string& row : sorted_rows(copy.dsn, "Element_Elaboration")) {
        EXPECT_EQ(row.find("|" + id + "|"), std::string::npos) << row;
    }
}

// The export of one flow of uses of three shared processes, each use with an elaboration: the
// positional walks of the component lists (steps counted by the lists in test builds) stay
// within 8 steps a use. Reading a list by position in a loop over its uses costs about uses
// squared over 2 (2 million steps at 2,000 uses). The 20,000-use flow (200 million) runs when
// KX_LARGE_TESTS is set.
TEST(Qx3_ODBC_Diagram_Writer, a_large_flow_is_exported_with_list_walks_linear_in_its_uses) {
    const int kUses = std::getenv("KX_LARGE_TESTS") != nullptr ? 20000 : 2000;
    constexpr std::uint64_t kStepsPerUse = 8;
    Template_Copy copy("Diagram Writer");
    ASSERT_TRUE(copy.made);
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project large(std::make_unique<Memory_Store>(), code);
    ASSERT_EQ(code, Qx_Status::no_error);
    large.set_name("Plant");
    const Qx_Ref<Qx3_UOB> processes[] = {large.create_uob("Crane"), large.create_uob("Buffer"),
                                         large.create_uob("Forklift")};
    Qx_Ref<Qx3_Process_Flow> flow = large.create_process_flow("Line");
    flow->set_parent_uob_use(nullptr);
    for (int i = 0; i < kUses; ++i) {
        Qx_Ref<Qx3_Uob_Use> use = large.create_uob_use(*processes[i % 3], *flow, false);
        ASSERT_TRUE(use);
        ASSERT_TRUE(use->elaboration());
    }
    Stopping_Status status;
    const std::uint64_t before = W_TList_Steps::count.load();
    write_diagrams(large, copy.dsn, 2, status);
    const std::uint64_t steps = W_TList_Steps::count.load() - before;
    EXPECT_LE(steps, kStepsPerUse * static_cast<std::uint64_t>(kUses));
    EXPECT_EQ(sorted_rows(copy.dsn, "Process_Use").size(), static_cast<std::size_t>(kUses));
}

} // namespace
