#include "simulation/records/Sim_Machine.h"

#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using sim_test::junction_facts;
using sim_test::read_into;
using sim_test::Symbols_Option;
using sim_test::text_of;

using Pairs = std::vector<std::pair<std::uint32_t, std::uint32_t>>;
using namespace std::string_literals;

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

// The fields a machine read, one group a class level: Widget and Machine fields, then those of
// the machine's own class.
std::string machine_fields(const Sim_Machine& machine) {
    std::ostringstream out;
    out << machine.alias() << " icon " << machine.icon() << " | q " << machine.quantity << " ct '"
        << machine.cycle_time << "' exit " << machine.exit_rule;
    return out.str();
}

std::string list_text(const W_TList<Hex_Pair>& list) {
    std::ostringstream out;
    for (W_TNode<Hex_Pair>* node = list.head(); node != nullptr; node = node->next) {
        out << ' ' << node->item->first_id << '/' << node->item->second_id;
    }
    return out.str();
}

std::string single_fields(const Sim_Single_Mach& machine) {
    std::ostringstream out;
    out << machine_fields(machine) << " | rule " << machine.routing_rule << " next "
        << machine.sequence_next << " seq";
    for (int i = 0; i < machine.sequence.used(); ++i) {
        out << ' ' << machine.sequence.item_at(i);
    }
    out << " p";
    for (auto* node = machine.probabilities.head(); node != nullptr; node = node->next) {
        out << ' ' << node->item->probability << '@' << node->item->element_id;
    }
    out << " c" << list_text(machine.entity_conditions) << " gen '" << machine.general_rule
        << "' batch '" << machine.match_rule << "' min " << machine.match_min << " max "
        << machine.match_max;
    return out.str();
}

// Reads text into a fresh machine from a stream, or held in memory as a glossary holds it.
template <class R> void read_by(R& machine, const std::string& text, bool held) {
    if (held) {
        machine.read_text_view(text);
    } else {
        read_into(machine, text);
    }
}

// Reads text into a fresh machine of kind: S single, D dummy, P production, A assembly.
std::string read_fields(char kind, const std::string& text, bool held) {
    Sim_Element_Facts facts = junction_facts(1, 4, kind == 'A' ? 0 : 1, 2);
    std::ostringstream out;
    if (kind == 'S') {
        Sim_Single_Mach machine(facts);
        read_by(machine, text, held);
        out << single_fields(machine);
    } else if (kind == 'D') {
        Sim_Dummy_Mach machine(facts);
        read_by(machine, text, held);
        out << single_fields(machine) << " | size " << machine.batch_size;
    } else if (kind == 'P') {
        Sim_Production_Mach machine(facts);
        read_by(machine, text, held);
        out << machine_fields(machine) << " | out" << list_text(machine.output_list);
    } else {
        Sim_Assembly_Mach machine(facts);
        read_by(machine, text, held);
        out << machine_fields(machine) << " | type " << machine.machine_type << " entity "
            << machine.output_entity;
    }
    return out.str();
}

// Each class level of a machine reads its keys from the start of the text up to its own end
// line, whatever the other levels do with the same lines; a rule block takes its lines from
// the level that opened it only.
TEST(Sim_Machine, EachLevelReadsItsKeysFromTheStartOfTheText) {
    const Symbols_Option off(false);
    const std::string fresh = " | rule 3 next 1 seq p c gen '' batch '' min 0 max 0";
    const struct {
        char kind;
        std::string text;
        std::string fields;
    } cases[] = {
        {'S', "", "J1 icon 13 | q 1 ct '0.0' exit 0" + fresh},
        // Blocks in any order, keys of every level before any end line.
        {'S',
         "Sim_Machine\nQuantity:  3\nEnd Sim_Machine\nWait\nAlias:  A\nEnd Sim_Widget\n"
         "End Sim_Single_Mach\nCycle-Time:  2.5\n",
         "A icon 13 | q 3 ct '0.0' exit 0 | rule 4 next 1 seq p c gen '' batch '' min 0 max 0"},
        // A level ignores its keys after its end line; repeated keys: the last one counts.
        {'S',
         "End Sim_Widget\nAlias:  Late\nQuantity:  4\nQuantity:  6\nExit-Rule:  Waste\n"
         "End Sim_Machine\nQuantity:  9\nEnd Simulation_Widget\n",
         "J1 icon 13 | q 6 ct '0.0' exit 2" + fresh},
        // CR LF, blank and indented lines, a value that does not convert, no final LF.
        {'S',
         "\r\n  alias:  Crlf\r\n\r\n\tICON:  26\r\nQuantity:  x\r\nCycle-Time:  1.0  \r\n"
         "Sequence\r\nSEQUENCE/WAIT\r\n1:  7  (A)\r\nEnd  Sequence\r\nMin:  -4",
         "Crlf icon 13 | q 1 ct '1.0' exit 0 | rule 3 next 0 seq 7 p c gen '' batch '' min -4 max "
         "0"},
        // Lines of a rule block are still seen by the Widget and Machine levels; the end line of
        // the machine's own level inside the block does not end it.
        {'S',
         "General\nQuantity:  7 \r\nEnd Sim_Single_Mach\nAlias:  InRule\n  End  General\n"
         "Max:  99999999999\nEnd Sim_Single_Mach\nMin:  5\n",
         "InRule icon 13 | q 7 ct '0.0' exit 0 | rule 2 next 1 seq p c gen 'Quantity:  7 \r\nEnd "
         "Sim_Single_Mach\r\nAlias:  InRule' batch '' min 0 max 2147483647"},
        // The last rule block decides the rule; a repeated list starts again; an unended block
        // runs to the end of the text.
        {'S',
         "Probabilities\n0.5,  7\n2,  8\nEnd Probabilities\nProbabilities\n0.25,  9\n"
         "End Probabilities\nEntity-Condition\nDest:  4  Output-Entity:  5\r\n"
         "Dest:  0  Output-Entity:  6\nBatch-Size:  2\nMATCH/ANY  \n",
         "J1 icon 13 | q 1 ct '0.0' exit 0 | rule 1 next 1 seq p 0.25@9 c 4/5 gen '' batch '' min "
         "0 max 0"},
        // A "Batch-Size" line of the single level opens a batch rule block.
        {'D',
         "Sim_Single_Mach\nBatch-Size:  3\nEnd Batch\nEnd Sim_Single_Mach\nBatch-Size:  0\n"
         "End Sim_Dummy_Mach\nBatch-Size:  8\n",
         "J1 icon 13 | q 1 ct '8.0' exit 0 | rule 5 next 1 seq p c gen '' batch '' min 0 max 0 | "
         "size 3"},
        // A NUL ends what a line says; an empty rule block keeps the text there was.
        {'S', "Alias:  AB\0CD\nQuantity:  1\0 2\nGeneral\nEnd General\n"s,
         "AB icon 13 | q 1 ct '0.0' exit 0 | rule 2 next 1 seq p c gen '' batch '' min 0 max 0"},
        {'P',
         "Output-List\nDest:  3\nEnd Sim_Production_Mach\nEnd  Output-List\nOutput-List\n"
         "Dest:  4  Output-Entity:  12  (Box)\r\nEnd Output-List\nDest:  5\n"
         "End Sim_Production_Mach\nOutput-List\nDest:  6\n",
         "J1 icon 13 | q 1 ct '0.0' exit 0 | out 4/12"},
        {'A',
         "Output-Entity:  12\nMachine_Type:  next  \r\nOutput-Entity:  Default\n"
         "Machine_Type:  Other\nEnd Sim_Assembly_Mach\nMachine_Type:  Wait\n",
         "J1 icon 13 | q 1 ct '0.0' exit 0 | type 2 entity 12"},
    };
    for (const auto& c : cases) {
        for (const bool held : {false, true}) {
            EXPECT_EQ(read_fields(c.kind, c.text, held), c.fields)
                << c.kind << (held ? " reading held\n" : " reading\n") << c.text;
        }
    }
}

} // namespace
