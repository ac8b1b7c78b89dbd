/*
 * Checks how single, dummy and default machine records are written to text and read back, with
 * most of the attention on the routing rule. A record holds data for several rules at once, but
 * its routing_rule decides which block is written, and the last block read decides the rule. Some
 * tests feed hand-written text to the reader to pin what it skips, while others write one record,
 * read it into another with the same facts and compare. Names appear in the lists only when the
 * facts carry a project, so those tests build one in memory.
 */
#include "simulation/records/Sim_Single_Mach.h"

#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

namespace {

using sim_test::fixture;
using sim_test::junction_facts;
using sim_test::read_into;
using sim_test::Symbols_Option;
using sim_test::text_of;

// Gives the shares as id and value pairs in list order. The values are compared exactly, so
// expected numbers should be ones a float holds exactly, such as 0.5.
std::vector<std::pair<std::uint32_t, float>> shares_of(const Sim_Single_Mach& machine) {
    std::vector<std::pair<std::uint32_t, float>> shares;
    for (auto* node = machine.probabilities.head(); node != nullptr; node = node->next) {
        shares.emplace_back(node->item->element_id, node->item->probability);
    }
    return shares;
}

// Gives the ids in stored order, without the position numbers that the text puts in front of them.
std::vector<std::uint32_t> sequence_of(const Sim_Single_Mach& machine) {
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < machine.sequence.used(); ++i) {
        ids.push_back(machine.sequence.item_at(i));
    }
    return ids;
}

TEST(Sim_Single_Mach, FreshJunctionMachineWritesTheGoldenText) {
    const Symbols_Option off(false);
    const Sim_Single_Mach machine(junction_facts(3, 4, 0, 3));
    EXPECT_EQ(text_of(machine), fixture("fresh_single_j3.txt"));
    EXPECT_STREQ(machine.type_word(), "Single");

    const Symbols_Option on(true);
    const Sim_Single_Mach with_symbols(junction_facts(3, 4, 0, 3));
    EXPECT_EQ(with_symbols.icon(), 25);
}

TEST(Sim_Single_Mach, ProbabilityLinesOutsideZeroToOneOrWithoutIdAreSkipped) {
    Sim_Single_Mach machine(junction_facts(1, 4, 1, 3));
    // One line for each reason to skip: 1.5 and -0.1 lie outside the range, 0.25 has the id 0, and
    // nan is not a usable share. A nan fails every ordered comparison, so the reader must ask
    // whether the value is inside the range, not whether it is outside.
    read_into(machine, "Sim_Single_Mach\nProbabilities\n0.5,  7  (Press)\n1.5,  8\n-0.1,  9\n"
                       "0.25,0\nnan,  10\nEnd  Probabilities\n\nEnd Sim_Single_Mach\n");
    EXPECT_EQ(machine.routing_rule, Sim_Single_Mach::rule_probabilities);
    EXPECT_EQ(shares_of(machine), (std::vector<std::pair<std::uint32_t, float>>{{7, 0.5f}}));
}

TEST(Sim_Single_Mach, SequenceLinesGiveModeAndIdsInOrder) {
    Sim_Single_Mach machine(junction_facts(1, 4, 1, 3));
    // The part before the colon is not used: "x:  6" still gives 6, and order comes from the
    // lines. The id 0 is dropped. The indented NEXT line at the end neither changes the mode set
    // by the first line nor adds an id.
    read_into(machine, "Sim_Single_Mach\nSequence\nSEQUENCE/WAIT\n1:  4  (A)\n2:  0\nx:  6\n"
                       "  SEQUENCE/NEXT\nEnd  Sequence\n\nEnd Sim_Single_Mach\n");
    EXPECT_EQ(machine.routing_rule, Sim_Single_Mach::rule_sequence);
    EXPECT_EQ(machine.sequence_next, 0);
    EXPECT_EQ(sequence_of(machine), (std::vector<std::uint32_t>{4, 6}));
}

TEST(Sim_Single_Mach, LastRuleBlockDecidesTheRoutingRule) {
    Sim_Single_Mach machine(junction_facts(1, 4, 1, 3));
    // The Wait line comes after the probabilities and so takes over the rule. The share already
    // read stays in the record, but the next text holds only Wait, so it would be lost after
    // another round trip.
    read_into(machine, "Sim_Single_Mach\nProbabilities\n0.5,  7\nEnd  Probabilities\n\nWait\n"
                       "End Sim_Single_Mach\n");
    EXPECT_EQ(machine.routing_rule, Sim_Single_Mach::rule_wait);
    EXPECT_EQ(shares_of(machine).size(), 1u);
    EXPECT_NE(text_of(machine).find("Sim_Single_Mach\nWait\nEnd Sim_Single_Mach\n"),
              std::string::npos);
}

TEST(Sim_Single_Mach, GeneralRuleOfThreeLinesRoundTrips) {
    Sim_Single_Mach machine(junction_facts(1, 4, 1, 3));
    machine.routing_rule = Sim_Single_Mach::rule_general;
    // The line ends inside the rule are part of its value and must survive as they are. The writer
    // adds a plain newline after the last line, and the reader must not count that one as part of
    // the rule.
    machine.general_rule = "IF TYPE = 1\r\n  PUSH TO A\r\nENDIF";
    const std::string text = text_of(machine);
    EXPECT_NE(text.find("General\nIF TYPE = 1\r\n  PUSH TO A\r\nENDIF\nEnd  General\n\n"),
              std::string::npos);
    Sim_Single_Mach back(junction_facts(1, 4, 1, 3));
    read_into(back, text);
    EXPECT_EQ(back.routing_rule, Sim_Single_Mach::rule_general);
    EXPECT_EQ(back.general_rule, machine.general_rule);
    EXPECT_EQ(text_of(back), text);
}

// The limits stand outside the Batch block, after its closing line and an empty one, so the reader
// has to go on looking for them once the block has ended.
TEST(Sim_Single_Mach, MatchRuleWritesMinAndMaxAfterTheEmptyLine) {
    const Symbols_Option on(true);
    Sim_Single_Mach machine(junction_facts(2, 3, 0, 2));
    machine.routing_rule = Sim_Single_Mach::rule_match;
    machine.match_rule = "MATCH/ANY";
    machine.match_min = 2;
    machine.match_max = 5;
    const std::string text = text_of(machine);
    EXPECT_NE(text.find("Sim_Single_Mach\nBatch\nMATCH/ANY\nEnd  Batch\n\n  Min:2\n  Max:5\n"
                        "End Sim_Single_Mach\n"),
              std::string::npos);
    EXPECT_STREQ(machine.type_word(), "Batch");
    Sim_Single_Mach back(junction_facts(2, 3, 0, 2));
    read_into(back, text);
    EXPECT_EQ(back.match_rule, "MATCH/ANY");
    EXPECT_EQ(back.match_min, 2);
    EXPECT_EQ(back.match_max, 5);
    // No icon was set by hand here; it follows from the match rule together with the symbols
    // option.
    EXPECT_EQ(back.icon(), Sim_Single_Mach::match_icon_on);
}

TEST(Sim_Single_Mach, StoredIconIsBroughtInLineWithTheSymbolsOption) {
    const struct {
        bool symbols;
        bool referent;
        std::int32_t rule;
        std::int32_t stored;
        std::int32_t read;
    } cases[] = {
        {true, false, Sim_Single_Mach::rule_sequence, 13, 25},
        {true, false, Sim_Single_Mach::rule_match, 13, 27},
        {true, false, Sim_Single_Mach::rule_sequence, 27, 25},
        {false, false, Sim_Single_Mach::rule_sequence, 26, 13},
        {false, false, Sim_Single_Mach::rule_sequence, 13, 13},
        {true, false, Sim_Single_Mach::rule_sequence, 40, 40},
        {false, false, Sim_Single_Mach::rule_sequence, 40, 40},
        {true, true, Sim_Single_Mach::rule_sequence, 13, 28},
        {false, true, Sim_Single_Mach::rule_sequence, 40, 1},
    };
    // For a junction with symbols on, 13 and 27 come back as 25 under the sequence rule and 13 as
    // 27 under the match rule; with symbols off, 26 goes back to 13. An icon outside the set, such
    // as 40, is kept. A referent gets its own icon in both rows, 28 or 1, even when 40 was stored.
    for (const auto& c : cases) {
        const Symbols_Option option(c.symbols);
        Sim_Element_Facts facts =
            c.referent ? sim_test::element_named("R") : junction_facts(4, 4, 1, 2);
        facts.is_referent = c.referent;
        // Both records are made from the same facts, because whether the element is a referent
        // comes from the facts and not from the text.
        Sim_Single_Mach machine(facts);
        machine.routing_rule = c.rule;
        machine.set_icon(c.stored);
        Sim_Single_Mach back(facts);
        read_into(back, text_of(machine));
        EXPECT_EQ(back.icon(), c.read)
            << "symbols " << c.symbols << " referent " << c.referent << " stored " << c.stored;
    }
}

TEST(Sim_Single_Mach, NamedListsRoundTripThroughTheProject) {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx_Note> press = project->create_note("Press");
    Qx_Ref<Qx_Note> box = project->create_note("Box");
    ASSERT_TRUE(press && box);
    Sim_Element_Facts facts = junction_facts(5, 4, 1, 2);
    facts.project = project.get();

    Sim_Single_Mach machine(facts);
    (void)machine.sequence.add(press->id());
    (void)machine.sequence.add(999);
    (void)machine.sequence.add(box->id());
    // Mode 0 is the one written as SEQUENCE/WAIT.
    machine.sequence_next = 0;
    const std::string sequence_text = text_of(machine);
    const std::string press_id = std::to_string(press->id());
    const std::string box_id = std::to_string(box->id());
    // The id 999 names no component of the project, so its line is left out. The numbers still
    // count places in the stored list, which is why 3 follows 1. The reader goes by line order and
    // gets just the two remaining ids.
    EXPECT_NE(sequence_text.find("Sequence\nSEQUENCE/WAIT\n1:  " + press_id +
                                 "  (Press)\n3:  " + box_id + "  (Box)\nEnd  Sequence\n"),
              std::string::npos);
    Sim_Single_Mach back(facts);
    read_into(back, sequence_text);
    EXPECT_EQ(sequence_of(back), (std::vector<std::uint32_t>{press->id(), box->id()}));

    machine.routing_rule = Sim_Single_Mach::rule_probabilities;
    // Thirds are written with six digits, so the value read back is not exactly the one stored
    // here. The check below therefore compares the two texts, which do agree, and not the floats.
    machine.probabilities.append(new Probability_Pair{press->id(), 1.0f / 3.0f});
    machine.probabilities.append(new Probability_Pair{box->id(), 2.0f / 3.0f});
    const std::string shares_text = text_of(machine);
    EXPECT_NE(shares_text.find("Probabilities\n0.333333,  " + press_id + "  (Press)\n0.666667,  " +
                               box_id + "  (Box)\nEnd  Probabilities\n"),
              std::string::npos);
    // The second record still holds the sequence from the read before, so this also shows that a
    // new block takes over the rule.
    read_into(back, shares_text);
    EXPECT_EQ(back.routing_rule, Sim_Single_Mach::rule_probabilities);
    EXPECT_EQ(text_of(back), shares_text);

    machine.routing_rule = Sim_Single_Mach::rule_entity_condition;
    // Only the output entity is written with its name; the destination appears as a bare id. An
    // entity id of 0 becomes Default.
    machine.entity_conditions.append(new Hex_Pair{press->id(), box->id()});
    machine.entity_conditions.append(new Hex_Pair{box->id(), 0});
    const std::string condition_text = text_of(machine);
    EXPECT_NE(condition_text.find("Entity-Condition\nDest:  " + press_id +
                                  "  Output-Entity:  " + box_id + "  (Box)\nDest:  " + box_id +
                                  "  Output-Entity:  Default\nEnd  Entity-Condition\n"),
              std::string::npos);
    read_into(back, condition_text);
    EXPECT_EQ(back.routing_rule, Sim_Single_Mach::rule_entity_condition);
    EXPECT_EQ(text_of(back), condition_text);
}

TEST(Sim_Single_Mach, DummyMachineHasBatchSizeAndTwoKindLines) {
    const Symbols_Option off(false);
    Sim_Dummy_Mach dummy(sim_test::element_named("DM2500"));
    EXPECT_EQ(text_of(dummy), fixture("fresh_dummy.txt"));
    // A batch size of 3 is enough to turn the type word into Batch, with the routing rule left as
    // it was.
    dummy.batch_size = 3;
    EXPECT_STREQ(dummy.type_word(), "Batch");
    // is_a answers for the class itself and its bases, and says no for a sibling that shares the
    // same base.
    EXPECT_TRUE(dummy.is_a("Sim_Single_Mach"));
    EXPECT_TRUE(dummy.is_a("Sim_Widget"));
    EXPECT_FALSE(dummy.is_a("Sim_Default_Mach"));

    Sim_Dummy_Mach back(sim_test::element_named("DM2500"));
    read_into(back, text_of(dummy));
    EXPECT_EQ(back.batch_size, 3);
    std::string zero = text_of(dummy);
    // The 14 is the length of the text searched for. If the line were missing, find would give
    // npos and replace would throw, so a change of format cannot pass unnoticed.
    zero.replace(zero.find("Batch-Size:  3"), 14, "Batch-Size:  0");
    read_into(back, zero);
    // A batch size of 0 is refused and the earlier 3 stays.
    EXPECT_EQ(back.batch_size, 3);
    EXPECT_EQ(back.routing_rule, Sim_Single_Mach::rule_sequence);
}

TEST(Sim_Single_Mach, DefaultMachineTakesIcon24AndCycleTime8) {
    const Symbols_Option on(true);
    const Sim_Default_Mach machine(sim_test::element_named("Pack order"));
    EXPECT_EQ(text_of(machine), fixture("fresh_default.txt"));
    // data() is compared as a C string here, so a class name has to be followed by a terminating
    // zero.
    EXPECT_STREQ(machine.class_name().data(), "Sim_Default_Mach");
    EXPECT_STREQ(machine.type_word(), "Single");
}

} // namespace
