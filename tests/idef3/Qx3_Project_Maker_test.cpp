/*
 * Opens the example model through the IDEF3 project factory and checks that it arrives as a
 * Qx3_Project with one process flow and is not marked modified by the opening.
 */
#include "idef3/Qx3_Project_Maker.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string example_path(const char* name) {
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    // The path climbs two levels, so KX_TEST_FIXTURES must name a directory two levels below the
    // one holding examples.
    return std::string(fixtures == nullptr ? "tests/fixtures" : fixtures) + "/../../examples/" +
           name;
}

TEST(Qx3_Project_Maker, the_example_model_opens_as_an_idef3_project) {
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx_Project> project = make_idef3_project(status);
    ASSERT_EQ(status, Qx_Status::no_error);
    ASSERT_NE(project, nullptr);
    ASSERT_EQ(project->open_file(example_path("Assembly.TLM")), Qx_Status::no_error);
    auto* idef3 = dynamic_cast<Qx3_Project*>(project.get());
    ASSERT_NE(idef3, nullptr);
    EXPECT_EQ(idef3->list_all_process_flows()->count(), 1);
    EXPECT_FALSE(project->is_project_modified());
}

} // namespace
