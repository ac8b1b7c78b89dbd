#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// A record whose junction is gone keeps its empty list: both rule lines are still ended.
TEST(Witness_Routing, ProbabilityRuleWithoutPairsEndsItsLine) {
    Witness_Model model;
    Section_Run run(model);
    for (const std::int32_t fan : {1, 0}) {
        Sim_Element_Facts facts;
        facts.fan_out = fan;
        facts.branch_count = 2;
        Sim_Single_Mach machine(facts);
        machine.fan_out = fan;
        machine.routing_rule = Sim_Single_Mach::rule_probabilities;
        machine.exit_rule = Sim_Machine::exit_scrap;
        EXPECT_EQ(run.written_by([&] { run.routing.write_routing_rule(machine); }),
                  fan == 1 ? "  Input Rule:Wait;\n  Output Rule:PUSH TO SCRAP;\n"
                           : "  Output Rule:;\n  Input Rule:Wait;\n");
    }
}

} // namespace
