#include "simulation/records/Sim_Machine.h"

#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

using sim_test::junction_facts;
using sim_test::read_into;
using sim_test::text_of;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

Pairs pairs_of(const W_TList<Hex_Pair>& list) {
    Pairs pairs;
    for (W_TNode<Hex_Pair>* node = list.head(); node != nullptr; node = node->next) {
        pairs.emplace_back(node->item->first_id, node->item->second_id);
    }
    return pairs;
}

TEST(Sim_Machine, MadeForAJunctionTakesItsFactsAndDefaults) {
    const Sim_Single_Mach machine(junction_facts(3, 4, 0, 3));
    EXPECT_EQ(machine.owner_id(), 103u);
    EXPECT_EQ(machine.alias(), "J3");
    EXPECT_EQ(machine.junction_type, 4);
    EXPECT_EQ(machine.fan_out, 0);
    EXPECT_EQ(machine.branch_count, 3);
    EXPECT_EQ(machine.quantity, 1);
    EXPECT_EQ(machine.cycle_time, "0.0");
    EXPECT_EQ(machine.exit_rule, Sim_Machine::exit_ship);
    EXPECT_EQ(machine.is_referent, 0);
    EXPECT_EQ(machine.glossary_id(), 0u);
}

TEST(Sim_Machine, MadeForAReferentKeepsNoJunctionFacts) {
    Sim_Element_Facts facts = sim_test::element_named("Ref to Pack");
    facts.is_referent = true;
    const Sim_Single_Mach machine(facts);
    EXPECT_EQ(machine.is_referent, 1);
    EXPECT_EQ(machine.junction_type, 1);
    EXPECT_EQ(machine.fan_out, 1);
    EXPECT_EQ(machine.branch_count, 1);
    EXPECT_EQ(machine.alias(), "Ref_to_Pack");
}

TEST(Sim_Machine, QuantityAndExitRuleKeepTheirValueOnWordsTheyDoNotKnow) {
    const struct {
        const char* line;
        std::int32_t quantity;
        std::int32_t exit_rule;
    } cases[] = {
        {"Quantity:  0", 2, Sim_Machine::exit_waste},
        {"Quantity:  -2", 2, Sim_Machine::exit_waste},
        {"Quantity:  5", 5, Sim_Machine::exit_waste},
        {"Quantity:  lots", 2, Sim_Machine::exit_waste},
        {"  exit-rule:  scrap", 2, Sim_Machine::exit_scrap},
        {"Exit-Rule:  Recycle", 2, Sim_Machine::exit_waste},
        {"Exit-Rule:  SHIPPING", 2, Sim_Machine::exit_ship},
    };
    for (const auto& c : cases) {
        Sim_Single_Mach machine(junction_facts(1, 4, 1, 2));
        machine.quantity = 2;
        machine.exit_rule = Sim_Machine::exit_waste;
        read_into(machine, std::string("Sim_Machine\n") + c.line + "\nEnd Sim_Machine\n");
        EXPECT_EQ(machine.quantity, c.quantity) << c.line;
        EXPECT_EQ(machine.exit_rule, c.exit_rule) << c.line;
    }
}

TEST(Sim_Machine, UnknownExitRuleIsWrittenAsShipAndCycleTimeAsItStands) {
    Sim_Single_Mach machine(junction_facts(1, 4, 1, 2));
    machine.exit_rule = 7;
    machine.cycle_time = "Normal(5.0, 2.0, 1)";
    machine.quantity = 4;
    const std::string text = text_of(machine);
    EXPECT_NE(text.find("Sim_Machine\nQuantity:  4\nCycle-Time:  Normal(5.0, 2.0, 1)\n"
                        "Exit-Rule:  Ship\nEnd Sim_Machine\n"),
              std::string::npos);
    Sim_Single_Mach back(junction_facts(1, 4, 1, 2));
    read_into(back, text);
    EXPECT_EQ(back.cycle_time, "Normal(5.0, 2.0, 1)");
    EXPECT_EQ(back.quantity, 4);
}

TEST(Sim_Machine, DestinationListReplacesItsPairsAndSkipsLinesWithoutFirstId) {
    W_TList<Hex_Pair> list(true, false);
    list.append(new Hex_Pair{77, 78});
    std::istringstream in("Dest:  3  Output-Entity:  Default\n"
                          "Dest:  0  Output-Entity:  9\n"
                          "  dest:  4  Output-Entity:  9  (Box)\r\n"
                          "Dest:  5\n"
                          "Other:  6  Output-Entity:  1\n"
                          "End  Output-List\n"
                          "Dest:  8  Output-Entity:  1\n");
    Sim_Machine::read_destination_list(list, in, "Output-List");
    EXPECT_EQ(pairs_of(list), (Pairs{{3, 0}, {4, 9}, {5, 0}}));
}

TEST(Sim_Machine, DestinationListWritesDefaultOrTheEntityWithItsName) {
    W_TList<Hex_Pair> list(true, false);
    list.append(new Hex_Pair{12, 0});
    list.append(new Hex_Pair{0, 3});
    list.append(new Hex_Pair{12, 40});
    std::ostringstream out;
    Sim_Machine::write_destination_list(list, out, nullptr);
    EXPECT_EQ(out.str(), "Dest:  12  Output-Entity:  Default\n"
                         "Dest:  12  Output-Entity:  40  ()\n");
}

} // namespace
