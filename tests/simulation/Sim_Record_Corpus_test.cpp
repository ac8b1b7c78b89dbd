// Mutated record texts, deterministic from a fixed seed, through every record reader: nothing
// may read outside its input (the suite runs under the sanitizers) and every text a reader
// produces must read back to itself.
#include "tests/simulation/Sim_Record_Kinds.h"
#include "tests/simulation/Sim_Test_Support.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// A fixed seed makes mt19937 repeat its numbers, so a mutation index printed by a failure can be
// reached again by rerunning. All draws share one generator, so adding a token or a seed text can
// change every mutation after it.
constexpr std::uint32_t corpus_seed = 20010314;
constexpr int mutation_count = 1000;

// Pieces of the record syntax to splice in at odd places, plus numbers that do not fit: 4294967296
// is one more than 32 unsigned bits hold, and 1e39 is beyond the range of a float. The array size
// must match the list, since a missing entry would be a null pointer handed to insert.
const std::array<const char*, 22> tokens = {"\n",
                                            "\r\n",
                                            ":",
                                            "  ",
                                            "End ",
                                            "End  ",
                                            "Sim_Widget",
                                            "Alias:  ",
                                            "Icon:  ",
                                            "Probabilities",
                                            "Sequence",
                                            "General",
                                            "Batch",
                                            "Wait\n",
                                            "Dest:  ",
                                            "Output-Entity:  ",
                                            "Graph:  2\n",
                                            "-1",
                                            "4294967296",
                                            "1e39",
                                            "SEQUENCE/WAIT",
                                            "Entity-Condition"};

// Starting texts for the mutations: the fixtures of fresh records, then records filled by hand so
// that blocks which a fresh record does not write are covered too.
std::vector<std::string> seed_texts() {
    std::vector<std::string> seeds;
    for (const char* name : {"fresh_model.txt", "fresh_single_j3.txt", "fresh_production_j7.txt",
                             "fresh_assembly_j7.txt", "fresh_dummy.txt", "fresh_default.txt"}) {
        seeds.push_back(sim_test::fixture(name));
    }
    Sim_Single_Mach single(sim_record_kinds::facts(true, 1));
    single.routing_rule = Sim_Single_Mach::rule_general;
    single.general_rule = "IF A\r\n  PUSH TO B\r\nENDIF";
    seeds.push_back(sim_record_kinds::written(single));
    // The same machine is reused for each rule. What was filled in for an earlier rule stays in
    // the record, but only the block of the current rule is written, so each seed shows a
    // different block.
    single.routing_rule = Sim_Single_Mach::rule_probabilities;
    single.probabilities.append(new Probability_Pair{7, 0.25f});
    seeds.push_back(sim_record_kinds::written(single));
    single.routing_rule = Sim_Single_Mach::rule_entity_condition;
    single.entity_conditions.append(new Hex_Pair{7, 9});
    seeds.push_back(sim_record_kinds::written(single));
    single.routing_rule = Sim_Single_Mach::rule_match;
    single.match_rule = "MATCH/ANY";
    seeds.push_back(sim_record_kinds::written(single));
    // One very long line without any structure, for readers that take their input line by line.
    seeds.push_back(std::string(4000, 'x') + "\n");
    sim_record_kinds::Part_Text<Sim_Dedicated, false> location(nullptr);
    location.allow_setup = 1;
    location.allow_breakdown = 1;
    location.breakdown.setup_after = 1;
    location.output_list.append(new Hex_Pair{7, 9});
    seeds.push_back(sim_record_kinds::written(location));
    sim_record_kinds::Part_Text<Sim_Dedicated, true> location_use(nullptr);
    location_use.output_list.append(new Hex_Pair{7, 0});
    seeds.push_back(sim_record_kinds::written(location_use));
    // Two part texts in a row, so that a reader also meets further text after the end of the first
    // one.
    seeds.push_back(sim_record_kinds::written(sim_record_kinds::Part_Text<Sim_Queue, false>()) +
                    sim_record_kinds::written(sim_record_kinds::Part_Text<Sim_Queue, true>()));
    return seeds;
}

// Applies one to four random edits, each to the result of the one before. The text is taken by
// value, so the seed itself stays as it was for later mutations.
std::string mutate(std::string text, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        // The position may equal the length: a text of 10 characters gives 0 to 10. That is valid
        // for insert, erase and resize, but not for overwriting a character, hence the check in
        // the first case.
        const std::size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 6) {
        case 0:
            if (at < text.size()) {
                text[at] = static_cast<char>(random() % 256);
            }
            break;
        case 1:
            text.insert(at, tokens[random() % tokens.size()]);
            break;
        case 2:
            // Removes up to 39 characters; erase stops at the end of the text by itself, so the
            // length needs no check.
            text.erase(at, random() % 40);
            break;
        case 3:
            text.resize(at);
            // Cuts the text off at the position, which is never past the end, so this cannot
            // lengthen it.
            break;
        case 4: {
            const std::size_t length = random() % 200;
            // Repeats up to 199 characters right where they stand, which doubles lines or parts of
            // blocks. At the very end nothing follows to be copied, so the piece comes from the
            // start. substr makes a copy first, so inserting into the same string is fine.
            text.insert(at, text.substr(at < text.size() ? at : 0, length));
            break;
        }
        default:
            text.insert(at,
                        std::string(1 + random() % 3100, static_cast<char>('a' + random() % 26)));
            break;
        }
    }
    return text;
}

TEST(Sim_Record_Corpus, MutatedTextsReadSafelyAndWrittenTextsReadBackToThemselves) {
    const std::vector<std::string> seeds = seed_texts();
    std::mt19937 random(corpus_seed);
    const auto& kinds = sim_record_kinds::all();
    int unstable = 0;
    for (int i = 0; i < mutation_count; ++i) {
        // One mutated text goes to all the kinds, so each reader also gets texts written by other
        // classes.
        const std::string text = mutate(seeds[random() % seeds.size()], random);
        for (const auto& kind : kinds) {
            std::string first;
            std::string second;
            // The counter moves only when a round trip fails, because && skips it otherwise. The
            // first three failures are printed in full and later ones are only counted, so a fifth
            // one shows up in the final total alone.
            if (!sim_record_kinds::stable_round_trip(kind, text, first, second) && unstable++ < 3) {
                ADD_FAILURE() << kind.class_name << " mutation " << i << "\n--- input\n"
                              << text << "\n--- first\n"
                              << first << "\n--- second\n"
                              << second;
            }
        }
    }
    EXPECT_EQ(unstable, 0);
}

} // namespace
