/*
 * Checks the two lookup lists of an import, which settle duplicates in opposite ways. The pair
 * list ties new ids to numbers of the text, puts new pairs at the front and lets the newest
 * answer; the name list lets the first entry of a name answer. Nothing found is 0 for ids and
 * numbers, and null for name entries.
 */
#include "neutral_text/Qx_Import_Pair_List.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Pair {
    std::uint32_t id;
    std::int32_t number;
};

// Answers the pairs front to back, as the readers walk them.
std::vector<std::uint32_t> ids_in_order(const Qx_Import_Pair_List& pairs) {
    std::vector<std::uint32_t> ids;
    // Starts at the head, so the newest pair comes first.
    for (W_TNode<Qx_Import_XRef>* node = pairs.head(); node != nullptr; node = node->next) {
        ids.push_back(node->item->new_id);
    }
    return ids;
}

TEST(Qx_Import_Pair_List, NewestPairForANumberAnswers) {
    struct Row {
        const char* name;
        std::vector<Pair> added;
        std::int32_t number;
        std::uint32_t expected;
    };
    // A newer pair hides an older one with the same number, so 5 gives 12 after 11 and 12 were
    // added for it; a pair for 6 does not disturb it.
    const Row rows[] = {
        {"none", {}, 5, 0},
        {"one", {{11, 5}}, 5, 11},
        {"other number", {{11, 5}}, 6, 0},
        {"newest of two", {{11, 5}, {12, 5}}, 5, 12},
        {"newer of another number", {{11, 5}, {12, 6}}, 5, 11},
        {"negative number", {{11, -3}}, -3, 11},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Qx_Import_Pair_List pairs;
        for (const Pair& pair : row.added) {
            pairs.add(pair.id, pair.number);
        }
        EXPECT_EQ(pairs.new_id_for(row.number), row.expected);
        // Works because no row uses id 0, which would look like a missing pair to new_id_for.
        EXPECT_EQ(pairs.contains(row.number), row.expected != 0);
        // Hidden pairs still count, so two pairs for number 5 give 2.
        EXPECT_EQ(pairs.count(), static_cast<int>(row.added.size()));
    }
}

TEST(Qx_Import_Pair_List, RemovalLetsTheOlderPairAnswerAgain) {
    Qx_Import_Pair_List pairs;
    pairs.add(11, 5);
    pairs.add(20, 6);
    pairs.add(12, 5);
    // Both id and number have to match: 11 is there and 6 is there, but not in one pair, so
    // nothing is removed.
    EXPECT_FALSE(pairs.remove(11, 6));
    EXPECT_TRUE(pairs.remove(12, 5));
    EXPECT_EQ(pairs.new_id_for(5), 11U);
    EXPECT_TRUE(pairs.remove(11, 5));
    EXPECT_FALSE(pairs.contains(5));
    EXPECT_EQ(pairs.new_id_for(6), 20U);
    EXPECT_EQ(ids_in_order(pairs), std::vector<std::uint32_t>{20});
}

TEST(Qx_Import_Pair_List, AnIdChangedInPlaceIsWhatTheLookupAnswers) {
    Qx_Import_Pair_List pairs;
    pairs.add(11, 5);
    pairs.add(12, 6);
    EXPECT_EQ(ids_in_order(pairs), (std::vector<std::uint32_t>{12, 11}));
    // The second node holds the older pair, 11 with 5. Lookup reads the pairs themselves, so the
    // change shows at once.
    pairs.head()->next->item->new_id = 30;
    EXPECT_EQ(pairs.new_id_for(5), 30U);
    pairs.clear();
    EXPECT_FALSE(pairs.contains(5));
    EXPECT_EQ(pairs.head(), nullptr);
}

TEST(Qx_Import_Pair_List, AnIdAnswersTheNumberOfItsNewestPair) {
    Qx_Import_Pair_List pairs;
    pairs.add(10, 5);
    pairs.add(11, 5);
    pairs.add(10, 7);
    // The search also works from id to number: 10 was paired with 5 and then with 7, and the newer
    // pair answers.
    EXPECT_EQ(pairs.old_number_for(10), 7);
    EXPECT_EQ(pairs.old_number_for(11), 5);
    EXPECT_EQ(pairs.old_number_for(12), 0);
}

TEST(Qx_Import_Name_List, FirstEntryOfANameAnswers) {
    Qx_Import_Name_List names;
    names.append("Drill", 1);
    names.append("drill", 2);
    names.append("Drill", 3);
    names.append(nullptr);
    // Longer than an entry can hold, so it is stored cut to name_width - 1 characters.
    const std::string long_name(80, 'x');
    names.append(long_name, 4);

    struct Row {
        std::string name;
        std::uint32_t expected;
    };
    // Names match by case and by full length: neither "Dril" nor "Drill" followed by a null
    // character and x finds "Drill". The name looked up is not cut, so the long name misses its
    // own entry while its shortened form finds it.
    const Row rows[] = {
        {"Drill", 1},   {"drill", 2},
        {"DRILL", 0},   {"Dril", 0},
        {"", 0},        {std::string("Drill\0x", 7), 0},
        {long_name, 0}, {std::string(Qx_Name_XRef::name_width - 1, 'x'), 4},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Qx_Name_XRef* entry = names.find(row.name);
        EXPECT_EQ(entry == nullptr ? 0U : entry->id, row.expected);
    }
    // Five appends leave four entries.
    EXPECT_EQ(names.count(), 4);
    names.clear();
    EXPECT_EQ(names.find("Drill"), nullptr);
}

} // namespace
