// on_element_kind hands a component to the callable of its nearest class and leaves a
// component no callable takes alone.
#include "idef3/Qx3_Element_Switch.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Names the callable that took the component, or none if nothing ran. The order of the callables
// is part of the test: the one for Qx3_Linkable stands before the one for Qx3_Junction, so taking
// the first that fits would answer linkable for a junction. Const and non-const parameters are
// mixed, and both must be accepted.
std::string taker(Qx_Component& component) {
    std::string taken_by = "none";
    on_element_kind(
        component, [&](const Qx3_PF_Link&) { taken_by = "flow link"; },
        [&](Qx3_Link&) { taken_by = "link"; }, [&](Qx3_Linkable&) { taken_by = "linkable"; },
        [&](const Qx3_Junction&) { taken_by = "junction"; });
    return taken_by;
}

TEST(Qx3_Element_Switch, NearestClassTakesTheComponent) {
    Memory_Store* store = nullptr;
    auto made = make_idef3_memory_project(store);
    ASSERT_TRUE(made);
    Qx3_Project& project = *made;
    Fan_Flow flow(project);
    Qx_Ref<Qx3_OSTN> ostn = project.create_ostn("States");
    Qx_Ref<Qx3_State> state = project.create_state("Open");
    Qx_Ref<Qx3_State_Use> first = project.create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> second = project.create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_Transition_Arc> arc = project.create_transition_arc(*ostn, *first, *second);
    ASSERT_TRUE(arc);

    EXPECT_EQ(taker(*flow.links[0]), "flow link");
    // The arc is a Qx3_Link but not a Qx3_PF_Link, so the wider callable takes it.
    EXPECT_EQ(taker(*arc), "link");
    EXPECT_EQ(taker(*flow.fan_out), "junction");
    EXPECT_EQ(taker(*flow.uses[0]), "linkable");
    EXPECT_EQ(taker(*first), "linkable");
    // Neither the flow nor the state fits a callable.
    EXPECT_EQ(taker(*flow.flow), "none");
    EXPECT_EQ(taker(*state), "none");
}

} // namespace
