// The OSTN list written by its section alone.
#include "tests/publish/xml/Xml_Simulation_Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// An OSTN without a Purpose glossary gains an empty one from the run and writes no purpose.
TEST(Xml_Ostn_Writer, an_ostn_without_purpose_gains_an_empty_one) {
    Sim_Run run;
    Qx3_OSTN* bare = run.keep(run.project->create_ostn("Bare"));
    bare->set_parent_state_use(nullptr);
    ASSERT_EQ(bare->purpose_id(), 0U);
    const std::string text = run.fragment([](Xml_Writers& w) { w.ostns.write_ostn_list(); });
    EXPECT_NE(bare->purpose_id(), 0U);
    EXPECT_EQ(text.find("<purpose>"), std::string::npos) << text;
    EXPECT_NE(text.find("    <ostn id=\"" + std::to_string(bare->id()) + "\" parent_id=\"0\">\n"),
              std::string::npos)
        << text;
}

TEST(Xml_Ostn_Writer, an_empty_ostn_list) {
    Sim_Run run;
    Qx3_Process_Flow* flow = run.flow("Only a flow");
    static_cast<void>(flow);
    const std::string text = run.fragment([](Xml_Writers& w) { w.ostns.write_ostn_list(); });
    EXPECT_EQ(text, "  <ostn_list>\n  </ostn_list>\n");
}

} // namespace
