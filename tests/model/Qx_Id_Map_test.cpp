#include "model/Qx_Id_Map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

namespace {

// Keys in a run, stray keys far past them, a run that reaches a key stored apart before, and
// forgetting, each step held to a plain map: on its own, and with the owner's word that keys
// lie below 250,000 (the array may then reach keys the count alone would leave apart).
TEST(Qx_Id_Map, AnswersAsAPlainMapWhereverTheKeysLie) {
    struct Step {
        std::uint32_t first;
        std::uint32_t count;
        std::uint32_t stride;
        std::uint16_t value; // 0 forgets
    };
    const std::vector<Step> steps = {
        {1, 3000, 1, 0x0001},        // a run, as ids are handed out
        {0xFFFFFFF0U, 2, 7, 0x0102}, // stray keys at the top of the range
        {200000, 1, 1, 0x0004},      // past the run, too far to be covered yet
        {3001, 100000, 1, 0x0010},   // the run goes on
        {50, 500, 3, 0},             // forgotten in the middle of the run
        {0xFFFFFFF0U, 1, 1, 0},      // and a stray one
        {150000, 60000, 1, 0x4000},  // a stretch over the key at 200000, stored apart till now
    };
    for (const std::uint32_t known_end : {0U, 250000U}) {
        SCOPED_TRACE(testing::Message() << "keys below " << known_end);
        Qx_Id_Map<std::uint16_t> map;
        map.cover_keys_below(known_end);
        std::map<std::uint32_t, std::uint16_t> oracle;
        for (const Step& step : steps) {
            for (std::uint32_t i = 0; i < step.count; ++i) {
                const std::uint32_t key = step.first + i * step.stride;
                if (step.value == 0) {
                    map.set(key, 0);
                    oracle.erase(key);
                } else {
                    const auto value = static_cast<std::uint16_t>(map.get(key) | step.value);
                    map.set(key, value);
                    oracle[key] = static_cast<std::uint16_t>(oracle[key] | step.value);
                }
            }
            for (const std::uint32_t key : {0U, 1U, 49U, 50U, 53U, 3000U, 3001U, 150000U, 200000U,
                                            260000U, 0xFFFFFFF0U, 0xFFFFFFF7U, 0xFFFFFFFFU}) {
                const auto found = oracle.find(key);
                EXPECT_EQ(map.get(key), found == oracle.end() ? 0 : found->second)
                    << "key " << key << " after the step from " << step.first;
            }
        }
        map.clear();
        EXPECT_EQ(map.get(1), 0);
        EXPECT_EQ(map.get(0xFFFFFFF7U), 0);
    }
}

} // namespace
