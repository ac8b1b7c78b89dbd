/*
 * Tests reading and storing a project's simulation defaults, a text kept through a property use of
 * the project named "@Simulation Defaults". Reading must leave the project unchanged, while
 * storing makes the use once and afterwards replaces its text.
 */
#include "model/Qx_Simulation_Defaults.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

namespace {

// The last line has no line break, and the comparison after reopening is exact, so saving may
// neither add one nor lose those inside.
constexpr const char* defaults_text = "Process Defaults\nDefault Process Time: 8.0\n"
                                      "Default Loc/Queue: 31\nDefault Entity: 0\n"
                                      "Default Resource: 0\nEnd Process Defaults";

TEST(Simulation_Defaults, AskingAProjectWithoutThemAnswersEmptyAndMakesNothing) {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    ASSERT_NE(project, nullptr);
    // A new component would take a new id, so an unchanged last id shows that asking created
    // nothing.
    const std::uint32_t before = project->last_id();
    EXPECT_EQ(simulation_defaults(*project), "");
    EXPECT_EQ(project->last_id(), before);

    Qx_Ref<Qx_Property_Use> bare = project->find_or_add_project_use("@Simulation Defaults");
    EXPECT_EQ(simulation_defaults(*project), "");
    EXPECT_EQ(bare->value_glossary_id(), 0u) << "asking makes no value glossary";
}

TEST(Simulation_Defaults, StoringTwiceKeepsOneUseAndTheLastTextAcrossASave) {
    const Scratch_Dir dir;
    const std::string path = dir.path() + "/defaults.tlm";
    {
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        set_simulation_defaults(*project, "");
        EXPECT_EQ(project->make_project_property_list()->count(), 1)
            << "an empty text still makes the record";
        set_simulation_defaults(*project, "first");
        set_simulation_defaults(*project, defaults_text);
        EXPECT_EQ(project->make_project_property_list()->count(), 1);
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    // The first project is gone by now, so the text can only come from the saved file.
    auto reopened = make_file_project();
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->open_file(path), Qx_Status::no_error);
    EXPECT_EQ(simulation_defaults(*reopened), defaults_text);
}

} // namespace
