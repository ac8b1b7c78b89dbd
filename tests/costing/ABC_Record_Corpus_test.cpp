// Mutated cost record texts, deterministic from a fixed seed, through the three cost record
// readers: nothing may read outside its input (the suite runs under the sanitizers) and every
// text a reader's record writes must read back to itself.
#include "tests/costing/ABC_Record_Kinds.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace {

// The tests reduce raw generator output with % instead of a standard distribution, whose algorithm
// is left to each library. Changing either constant changes which texts are tried.
constexpr std::uint32_t corpus_seed = 20261214;
constexpr int mutation_count = 1000;

// Pieces of the record format mixed with numbers at the edges of their types: 4294967296 is one
// past the largest 32-bit unsigned value, 1e309 overflows a double and 1e-320 is subnormal. Keep
// the array size equal to the number of entries, since a missing one would be a null pointer
// passed to insert.
const std::array<const char*, 24> tokens = {"\n",
                                            "\r\n",
                                            ";",
                                            "  ",
                                            "End  ",
                                            "  End  ABC Data\n",
                                            "ABC Data",
                                            "Type  ",
                                            ",",
                                            "Calc. Time  ",
                                            "Est. Cost  ",
                                            "Primary  ",
                                            "-1",
                                            "4294967296",
                                            "1e309",
                                            "1e-320",
                                            "nan",
                                            ".5",
                                            "Triangle",
                                            "Time_Discr_Values\n",
                                            "  End  Time_Discr_Values\n",
                                            "Cost/Unit  ",
                                            "ABC Data:  Unit;  ",
                                            "Type:  Control\n"};

// Most seeds are written by the records themselves, so a few edits leave much of the format intact
// and reach deep into the readers. The last is one overlong line that no record wrote.
std::vector<std::string> seed_texts() {
    std::vector<std::string> seeds;
    Qx3_Process_Data process(1);
    process.set_estimated(quantity_time, 12.5);
    process.calculated(quantity_cost) = {1, 2.5, 3, 4.25, 5};
    process.set_kind(quantity_time, dist_discrete);
    process.discrete_values(quantity_time) = {3, 0, 5};
    process.discrete_values(quantity_value) = {1e-7, 2e12};
    process.set_kind(quantity_cost, dist_triangle);
    process.params(quantity_cost).triang_mode = 7;
    process.set_activity_level(Qx3_Process_Data::secondary);
    seeds.push_back(process.text());
    seeds.push_back(Qx3_Process_Data(2).text());
    Qx3_Object_Data object(3);
    seeds.push_back(object.text());
    Qx3_Object_Use_Data use(4);
    seeds.push_back(use.text());
    seeds.push_back(std::string(4000, 'x') + "\n");
    return seeds;
}

// Takes its own copy, so the seed stays intact, and applies one to four edits, each to the result
// of the one before.
std::string mutate(std::string text, std::mt19937& random) {
    const int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        // The position may equal the size, which insert, erase, resize and substr accept; only the
        // byte overwrite below has to exclude it.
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
            text.erase(at, random() % 40);
            break;
        case 3:
            text.resize(at);
            break;
        case 4: {
            const std::size_t length = random() % 200;
            // Repeats up to 199 characters in place, or the beginning of the text when the
            // position is its end. substr copies them before insert changes the text.
            text.insert(at, text.substr(at < text.size() ? at : 0, length));
            break;
        }
        default:
            text.insert(at,
                        std::string(1 + random() % 3100, static_cast<char>('0' + random() % 10)));
            break;
        }
    }
    return text;
}

TEST(ABC_Record_Corpus, MutatedTextsReadSafelyAndWrittenTextsReadBackToThemselves) {
    const std::vector<std::string> seeds = seed_texts();
    std::mt19937 random(corpus_seed);
    int unstable = 0;
    for (int i = 0; i < mutation_count; ++i) {
        const std::string text = mutate(seeds[random() % seeds.size()], random);
        // Each text goes to all readers, so each also meets records of the other kinds.
        for (const auto& kind : abc_record_kinds::all()) {
            std::string first;
            std::string second;
            // The counter rises only on a failed round trip, because && stops before it otherwise.
            // Three failures are printed in full, and later ones are still counted for the final
            // check.
            if (!abc_record_kinds::stable_round_trip(kind, text, first, second) && unstable++ < 3) {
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
