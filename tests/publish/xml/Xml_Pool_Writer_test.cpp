// The pool elements called on their own. The whole-run goldens are written from whole
// projects; a damaged file's pool can list an id that loads no item of the pool's kind, which
// no golden has: that slot is left out and the items around it are still written.
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Pool.h"
#include "tests/publish/xml/Xml_Simulation_Fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Xml_Pool_Writer, a_slot_that_loads_no_item_is_left_out) {
    Sim_Run run;
    const Qx3_Fact* before = run.keep(run.project->create_fact("Before"));
    // A flow's id listed among the facts, as a damaged pool list reads.
    const Qx3_Process_Flow* stray = run.flow("Stray");
    run.project->fact_pool().add_item(*stray);
    const Qx3_Fact* after = run.keep(run.project->create_fact("After"));
    const std::string text = run.fragment([&](Xml_Writers& w) { w.pools.write_fact_pool(); });
    const auto fact = [](const Qx3_Fact& item) {
        return "    <fact id=\"" + std::to_string(item.id()) + "\">\n      <name>" + item.name() +
               "</name>\n    </fact>\n";
    };
    EXPECT_EQ(text, "  <fact_pool>\n" + fact(*before) + fact(*after) + "  </fact_pool>\n");
}

} // namespace
