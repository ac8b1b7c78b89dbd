#include "model/Qx_Key_Table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// The table against a map over rounds of many keys (clustered and spread), each round ending
// with a clear: first values stay, unknown keys are not found, key 0 is refused.
TEST(Qx_Key_Table, AnswersAsAMapThroughGrowthAndClears) {
    Qx_Key_Table<std::uint64_t, int> table;
    std::mt19937 random(20010314);
    for (int round = 0; round < 4; ++round) {
        std::map<std::uint64_t, int> model;
        const int keys = round % 2 == 0 ? 3000 : 40;
        for (int i = 0; i < keys; ++i) {
            const std::uint64_t key =
                i % 3 == 0 ? static_cast<std::uint64_t>(i + 1) : random() % 100000 + 1;
            const int* stored = table.insert(key, i);
            ASSERT_NE(stored, nullptr);
            const auto kept = model.emplace(key, i).first->second;
            ASSERT_EQ(*stored, kept) << "key " << key;
        }
        for (std::uint64_t key = 1; key <= 100001; key += 7) {
            const auto found = model.find(key);
            const int* value = table.find(key);
            ASSERT_EQ(value != nullptr, found != model.end()) << "key " << key;
            if (value != nullptr) {
                EXPECT_EQ(*value, found->second);
            }
        }
        EXPECT_EQ(table.insert(0, 1), nullptr);
        table.clear();
        EXPECT_EQ(table.find(model.begin()->first), nullptr);
    }
}

// Keys made of two numbers, the first in the high half (as a line's two ends are): many keys
// share their low half, a few their high half, and some pairs come twice.
TEST(Qx_Key_Table, AnswersForKeysThatDifferOnlyInTheirHighHalf) {
    Qx_Key_Table<std::uint64_t, int> table;
    std::map<std::uint64_t, int> model;
    std::mt19937 random(7);
    const auto key_of = [](std::uint64_t high, std::uint64_t low) { return high << 32U | low; };
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t key = key_of(random() % 3000 + 1, random() % 3 + 1);
        const int* stored = table.insert(key, i);
        ASSERT_NE(stored, nullptr);
        ASSERT_EQ(*stored, model.emplace(key, i).first->second) << "key " << key;
    }
    for (std::uint64_t high = 1; high <= 3100; ++high) {
        for (std::uint64_t low = 0; low <= 4; ++low) {
            const std::uint64_t key = key_of(high, low);
            const auto found = model.find(key);
            const int* value = table.find(key);
            ASSERT_EQ(value != nullptr, found != model.end()) << high << " " << low;
            if (value != nullptr) {
                EXPECT_EQ(*value, found->second);
            }
        }
    }
}

} // namespace
