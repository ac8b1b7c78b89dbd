/*
 * Holds the id table to a simple picture: buckets chosen by id modulo the bucket count, newest
 * entry first. Two small tests pin shared buckets and walking order with hand-picked ids, and a
 * long random run compares each answer with a vector of buckets. The components belong to the
 * tests, and the table is handed plain pointers to them.
 */
#include "model/Qx_Hash_Table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace {

struct Fake_Component {
    std::uint32_t component_id;
    std::uint32_t id() const { return component_id; }
};

TEST(Qx_Hash_Table, SharedBucketsFindAndRemoveIndependently) {
    Qx_Id_Table<Fake_Component> cache(256);
    Fake_Component five{5};
    // 261 = 256 + 5, so both ids leave remainder 5 and meet in one bucket; removing one must not
    // lose the other.
    Fake_Component other{261};
    cache.insert(&five);
    cache.insert(&other);
    // A null component is ignored; the two entries stay findable after it.
    cache.insert(nullptr);
    EXPECT_EQ(cache.find(5), &five);
    EXPECT_EQ(cache.find(261), &other);
    EXPECT_EQ(cache.remove(5), &five);
    EXPECT_EQ(cache.find(5), nullptr);
    EXPECT_EQ(cache.find(261), &other);
    EXPECT_EQ(cache.remove(5), nullptr);
}

TEST(Qx_Hash_Table, IteratesBucketsInIndexOrderNewestFirst) {
    Qx_Id_Table<Fake_Component> cache(256);
    Fake_Component a{200};
    Fake_Component b{3};
    // 259 % 256 = 3, so c joins b in bucket 3 and stands before it as the newer one. Bucket 200
    // comes later, so a is walked last although it went in first.
    Fake_Component c{259};
    for (Fake_Component* f : {&a, &b, &c}) {
        cache.insert(f);
    }
    Qx_Id_Table_Iterator<Fake_Component> it(cache);
    EXPECT_EQ(it.next_item(), &c);
    EXPECT_EQ(it.next_item(), &b);
    EXPECT_EQ(it.next_item(), &a);
    EXPECT_EQ(it.next_item(), nullptr);
}

// The cache against a plain model of 256 buckets (newest first) over many more components than
// buckets, with ids repeated, removed and inserted again: finds, removals and the walking order
// stay those of the buckets while the table's index grows.
TEST(Qx_Hash_Table, GrowingTableAnswersAsItsBuckets) {
    constexpr int buckets = 256;
    constexpr std::uint32_t id_range = 3000;
    // Keeps each component alive to the end, removed ones too; the pointers stay valid when the
    // vector itself moves.
    std::vector<std::unique_ptr<Fake_Component>> pool;
    std::vector<std::vector<Fake_Component*>> model(buckets);
    Qx_Id_Table<Fake_Component> cache(buckets);
    std::mt19937 random(20010314);
    for (int step = 0; step < 12000; ++step) {
        const auto id = static_cast<std::uint32_t>(random() % id_range);
        auto& bucket = model[id % buckets];
        const auto newest = std::find_if(bucket.begin(), bucket.end(),
                                         [id](const Fake_Component* c) { return c->id() == id; });
        const Fake_Component* expected = newest == bucket.end() ? nullptr : *newest;
        // About two steps in three insert, so entries pile up well past the bucket count.
        if (random() % 3 != 0) {
            pool.push_back(std::make_unique<Fake_Component>(Fake_Component{id}));
            cache.insert(pool.back().get());
            bucket.insert(bucket.begin(), pool.back().get());
        } else {
            // With a repeated id only the newest entry is taken out, and older ones become
            // findable again.
            ASSERT_EQ(cache.remove(id), expected) << "step " << step;
            if (newest != bucket.end()) {
                bucket.erase(newest);
            }
        }
        const auto probe = static_cast<std::uint32_t>(random() % id_range);
        const auto& other = model[probe % buckets];
        const auto found =
            std::find_if(other.begin(), other.end(),
                         [probe](const Fake_Component* c) { return c->id() == probe; });
        ASSERT_EQ(cache.find(probe), found == other.end() ? nullptr : *found) << "step " << step;
    }
    std::vector<const Fake_Component*> walked;
    Qx_Id_Table_Iterator<Fake_Component> it(cache);
    while (const Fake_Component* c = it.next_item()) {
        walked.push_back(c);
    }
    std::vector<const Fake_Component*> expected;
    for (const auto& bucket : model) {
        expected.insert(expected.end(), bucket.begin(), bucket.end());
    }
    // Proves the run did its work: more than 1024 components must be left in 256 buckets.
    EXPECT_GT(expected.size(), 4u * buckets);
    EXPECT_EQ(walked, expected);
    EXPECT_EQ(cache.count(), static_cast<int>(expected.size()));
}

} // namespace
