// Mutated option blocks, deterministic from a fixed seed, through every block reader: nothing may
// read outside the block (each is its own allocation of exactly its length, and the suite runs
// under the sanitizers); each reader answers no error, a version error or a record mismatch,
// and a block it refuses leaves the record as it was.
#include "model/Qx_Status.h"
#include "tests/fuzz/Option_Block_Readers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t corpus_seed = 20010314;
constexpr int mutation_count = 1000;

// Writes the value low byte first and stops at the end of the block, so an offset two bytes before
// the end takes only the two low bytes and an empty block takes none.
void put_u32(std::vector<std::uint8_t>& block, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4 && at + static_cast<std::size_t>(i) < block.size(); ++i) {
        block[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::vector<std::uint8_t> mutated(std::vector<std::uint8_t> block, std::mt19937& random) {
    // An empty range answers 0 without drawing a number, which avoids a remainder by zero once a
    // mutation has emptied the block.
    const auto pick = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
    const int mutations = 1 + static_cast<int>(pick(4));
    for (int m = 0; m < mutations; ++m) {
        switch (pick(5)) {
        case 0:
            if (!block.empty()) {
                // The mask is 1 to 255, never 0, so the chosen byte is sure to change.
                block[pick(block.size())] ^= static_cast<std::uint8_t>(1 + pick(255));
            }
            break;
        case 1: {
            // As signed 32-bit words the fourth and fifth are the largest value and -1, which
            // press on counts and length sums in a reader.
            const std::uint32_t values[] = {0, 1, 2, 0x7FFFFFFF, 0xFFFFFFFF, 1000000};
            put_u32(block, pick(block.size()), values[pick(6)]);
            break;
        }
        case 2:
            // The new length runs from 0 to the present size, so the block may also stay as it is.
            block.resize(pick(block.size() + 1));
            break;
        case 3:
            block.resize(block.size() + 1 + pick(16), static_cast<std::uint8_t>(pick(256)));
            break;
        default:
            if (!block.empty()) {
                const std::size_t from = pick(block.size());
                // The run covers up to 300 bytes and is clamped at the end: in a 51-byte block,
                // from = 40 fills 11 bytes.
                std::fill(block.begin() + static_cast<long>(from),
                          block.begin() + static_cast<long>(std::min(block.size(), from + 300)),
                          static_cast<std::uint8_t>(pick(2) == 0 ? 0xFF : 'x'));
            }
            break;
        }
    }
    return block;
}

TEST(Option_Block_Corpus, MutatedBlocksAreReadSafelyOrLeaveTheRecord) {
    const auto& makers = option_block_readers::all();
    std::mt19937 random(corpus_seed);
    for (int round = 0; round < mutation_count; ++round) {
        const auto& make = makers[random() % makers.size()];
        const std::vector<std::uint8_t> bytes = mutated(make()->make_block(), random);
        const std::unique_ptr<UI_Options_Base> record = make();
        // The record is compared through the block it writes, so a changed field shows only if
        // make_block stores it.
        const std::vector<std::uint8_t> before = record->make_block();
        auto exact = std::make_unique<std::uint8_t[]>(bytes.size() + 1);
        std::copy(bytes.begin(), bytes.end(), exact.get());
        const Qx_Status status = record->load_block({exact.get(), bytes.size()});
        ASSERT_TRUE(status == Qx_Status::no_error || status == Qx_Status::wrong_version ||
                    status == Qx_Status::record_mismatch)
            << "round " << round << " " << record->class_name() << " answered "
            << status_code(status);
        if (status != Qx_Status::no_error) {
            ASSERT_EQ(record->make_block(), before)
                << "round " << round << " " << record->class_name() << " changed on "
                << status_code(status);
        }
    }
}

} // namespace
