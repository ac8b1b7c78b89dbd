#include "idef3/Qx3_Id_Bits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>

namespace {

// The bits against a map over ids handed out one after the other and ids spread over the whole
// range (past the table's reach too): bits added, replaced and cleared to 0 in random order.
TEST(Qx3_Id_Bits, AnswersAsAMapForNearAndFarIds) {
    Qx3_Id_Bits bits;
    std::map<std::uint32_t, std::uint16_t> model;
    std::mt19937 random(20010314);
    auto some_id = [&random](int i) -> std::uint32_t {
        switch (i % 4) {
        case 0:
            return static_cast<std::uint32_t>(i);
        case 1:
            return random() % 5000;
        case 2:
            return (std::uint32_t{1} << 22) - 2 + random() % 4;
        default:
            return static_cast<std::uint32_t>(random());
        }
    };
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t id = some_id(i);
        const auto value = static_cast<std::uint16_t>(random() % 8 == 0 ? 0 : random());
        if (random() % 2 == 0) {
            bits.set(id, value);
            model[id] = value;
        } else {
            bits.add(id, value);
            model[id] = static_cast<std::uint16_t>(model[id] | value);
        }
        ASSERT_EQ(bits.get(id), model[id]) << "id " << id;
    }
    for (const auto& [id, value] : model) {
        ASSERT_EQ(bits.get(id), value) << "id " << id;
    }
    EXPECT_EQ(bits.get(0xFFFFFFFFu), model.count(0xFFFFFFFFu) != 0 ? model[0xFFFFFFFFu] : 0);
    bits.clear();
    for (const auto& [id, value] : model) {
        ASSERT_EQ(bits.get(id), 0) << "id " << id;
    }
}

} // namespace
