#include "model/W_TArray.h"

#include "model/W_THash.h"
#include "model/W_TList.h"
#include "model/W_TStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>
#include <random>
#include <vector>

namespace {

std::vector<std::uint32_t> slots(const Id_Array& a) {
    std::vector<std::uint32_t> out;
    for (int i = 0; i < a.capacity(); ++i) {
        out.push_back(a.item_at(i));
    }
    return out;
}

TEST(W_TArray, ZeroCapacityMeansFiveEmptySlots) {
    Id_Array a(0, 5, 0);
    EXPECT_EQ(a.capacity(), 5);
    EXPECT_EQ(a.used(), 0);
    EXPECT_EQ(slots(a), (std::vector<std::uint32_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(a.item_at(5), 0u);
}

// The slots are made when the first value is stored; until then every operation answers as
// on an array of empty slots.
TEST(W_TArray, AnArrayNothingWasStoredInAnswersAsEmptySlots) {
    Id_Array a(4, 4, 0);
    EXPECT_EQ(slots(a), (std::vector<std::uint32_t>{0, 0, 0, 0}));
    EXPECT_EQ(a.index_of(0, false), 0);
    EXPECT_EQ(a.index_of(0, true), -1);
    EXPECT_EQ(a.index_of(9, false), -1);
    EXPECT_EQ(a.remove_at(2, true), 0u);
    EXPECT_EQ(a.remove_value(9, true), 0u);
    a.compact();
    a.clear();
    EXPECT_EQ(a.used(), 0);
    ASSERT_TRUE(a.resize(6));
    EXPECT_EQ(slots(a), (std::vector<std::uint32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(a.add(5), 0);
    EXPECT_EQ(slots(a), (std::vector<std::uint32_t>{5, 0, 0, 0, 0, 0}));

    Id_Array fixed(2, 0, 0);
    EXPECT_EQ(fixed.add(7), 0);
    EXPECT_EQ(fixed.add(8), 1);
    EXPECT_EQ(fixed.add(9), -1);
    EXPECT_EQ(slots(fixed), (std::vector<std::uint32_t>{7, 8}));
}

TEST(W_TArray, GrowsByItsStepOrRefuses) {
    struct Case {
        const char* name;
        int grow_step;
        int sixth_slot;
        int capacity_after;
    };
    for (const Case c : {Case{"grows", 5, 5, 10}, Case{"fixed", 0, -1, 5}}) {
        SCOPED_TRACE(c.name);
        Id_Array a(5, c.grow_step, 0);
        for (std::uint32_t v = 1; v <= 5; ++v) {
            a.add(v);
        }
        EXPECT_EQ(a.add(6), c.sixth_slot);
        EXPECT_EQ(a.capacity(), c.capacity_after);
    }
}

TEST(W_TArray, RemovalWithAndWithoutCompaction) {
    Id_Array packed(5, 5, 0);
    Id_Array holed(5, 5, 0);
    for (Id_Array* a : {&packed, &holed}) {
        a->add(7);
        a->add(8);
        a->add(9);
    }
    EXPECT_EQ(packed.remove_at(1, true), 8u);
    EXPECT_EQ(slots(packed), (std::vector<std::uint32_t>{7, 9, 0, 0, 0}));
    EXPECT_EQ(packed.used(), 2);

    EXPECT_EQ(holed.remove_at(1, false), 8u);
    EXPECT_EQ(holed.used(), 2);
    // add searches from the used count on, so the hole stays.
    EXPECT_EQ(holed.add(4), 3);
    EXPECT_EQ(slots(holed), (std::vector<std::uint32_t>{7, 0, 9, 4, 0}));
    holed.compact();
    EXPECT_EQ(slots(holed), (std::vector<std::uint32_t>{7, 9, 4, 0, 0}));
}

TEST(W_TArray, AbsentValuesAndBadIndexesChangeNothing) {
    Id_Array a(5, 5, 0);
    a.add(3);
    EXPECT_EQ(a.remove_value(42, true), 0u);
    EXPECT_EQ(a.remove_value(0, true), 0u);
    EXPECT_EQ(a.remove_at(-1, true), 0u);
    EXPECT_EQ(a.remove_at(5, true), 0u);
    EXPECT_EQ(a.used(), 1);
    EXPECT_EQ(a.index_of(3, true), 0);
    EXPECT_EQ(a.index_of(42, false), -1);
}

// Long arrays with holes and repeated values, against a plain model of the slots: removal
// takes the first slot holding the value, compaction keeps the order of what is left, add
// fills the first free slot from the used count on.
TEST(W_TArray, LongArraysWithHolesAndRepeatsMatchAPlainModel) {
    std::mt19937 random(7);
    std::vector<std::uint32_t> model(3, 0);
    int model_used = 0;
    Id_Array a(3, 7, 0);
    const auto model_compact = [&model] {
        std::vector<std::uint32_t> kept;
        std::copy_if(model.begin(), model.end(), std::back_inserter(kept),
                     [](std::uint32_t v) { return v != 0; });
        kept.resize(model.size(), 0);
        model = kept;
    };
    for (int step = 0; step < 4000; ++step) {
        const auto value = static_cast<std::uint32_t>(random() % 40 + 1);
        const bool compact = random() % 4 != 0;
        switch (random() % 5) {
        case 0:
        case 1: {
            auto free = std::find(model.begin() + model_used, model.end(), 0u);
            if (free == model.end()) {
                model.resize(model.size() + 7, 0);
                free = model.end() - 7;
            }
            *free = value;
            ++model_used;
            EXPECT_EQ(a.add(value), free - model.begin());
            break;
        }
        case 2: {
            const auto found = std::find(model.begin(), model.end(), value);
            EXPECT_EQ(a.remove_value(value, compact), found == model.end() ? 0u : value);
            if (found != model.end()) {
                *found = 0;
                --model_used;
                if (compact) {
                    model_compact();
                }
            }
            break;
        }
        case 3: {
            const auto index = static_cast<int>(random() % model.size());
            EXPECT_EQ(a.remove_at(index, compact), model[static_cast<std::size_t>(index)]);
            if (model[static_cast<std::size_t>(index)] != 0) {
                --model_used;
            }
            model[static_cast<std::size_t>(index)] = 0;
            if (compact) {
                model_compact();
            }
            break;
        }
        default: {
            const auto found = std::find(model.begin(), model.end(), value);
            EXPECT_EQ(a.index_of(value, false),
                      found == model.end() ? -1 : static_cast<int>(found - model.begin()));
        }
        }
        ASSERT_EQ(slots(a), model) << step;
        ASSERT_EQ(a.used(), model_used) << step;
    }
    EXPECT_GT(model.size(), 100U);
}

// Searches and compaction test long arrays in blocks: a value or a hole at each edge of a
// block must be found where it is, and compaction must keep the order around it.
TEST(W_TArray, ValuesAndHolesAtBlockEdgesAreFoundAndClosed) {
    for (const int position : {0, 7, 8, 9, 63, 64, 65, 71, 72, 127, 128, 129, 700, 999}) {
        Id_Array a(1000, 10, 0);
        std::vector<std::uint32_t> model;
        for (std::uint32_t v = 1; v <= 1000; ++v) {
            ASSERT_EQ(a.add(v), static_cast<int>(v - 1));
            model.push_back(v);
        }
        const auto value = static_cast<std::uint32_t>(position + 1);
        EXPECT_EQ(a.index_of(value, false), position);
        EXPECT_EQ(a.index_of(value, true), position);
        // A hole without compaction stays where it is and is the first free slot.
        EXPECT_EQ(a.remove_value(value, false), value);
        EXPECT_EQ(a.index_of(value, false), -1) << position;
        EXPECT_EQ(a.index_of(0, false), position);
        // Another hole further on, then one compaction closes both.
        const int later = std::min(999, position + 65);
        if (later != position) {
            EXPECT_EQ(a.remove_at(later, false), model[static_cast<std::size_t>(later)]);
            model.erase(model.begin() + later);
        }
        model.erase(model.begin() + position);
        a.compact();
        model.resize(1000, 0);
        ASSERT_EQ(slots(a), model) << position;
        const int slot = a.add(5000);
        EXPECT_EQ(slot, a.used() - 1);
    }
}

// Removal with compaction from long arrays, against a plain vector: the first slot holding
// the value goes, every hole before or after it closes and what is left keeps its order.
TEST(W_TArray, RemovalFromLongArraysMatchesAPlainVector) {
    constexpr std::uint32_t removed = 5000;
    struct Case {
        int filled;               // values stored from slot 0; the other slots stay free
        int hole;                 // slot freed beforehand without compaction; -1 for none
        std::vector<int> holding; // slots holding the removed value
    };
    const std::vector<Case> cases = {
        {1000, -1, {0}},    {1000, -1, {500}}, {1000, -1, {999}},    {1000, -1, {}},
        {900, -1, {}},      {900, -1, {899}},  {1000, -1, {63, 64}}, {1000, -1, {10, 999}},
        {1000, 0, {1}},     {1000, 63, {64}},  {1000, 64, {700}},    {1000, 700, {64}},
        {1000, 998, {999}}, {1000, 128, {}},   {900, 5, {64, 899}},  {1000, 0, {999, 998}},
        {65, 64, {0}},      {64, 63, {}},
    };
    for (const Case& c : cases) {
        Id_Array a(1000, 10, 0);
        std::vector<std::uint32_t> expected(1000, 0);
        for (int i = 0; i < c.filled; ++i) {
            const bool holds = std::find(c.holding.begin(), c.holding.end(), i) != c.holding.end();
            const std::uint32_t value = holds ? removed : static_cast<std::uint32_t>(i + 1);
            ASSERT_EQ(a.add(value), i);
            expected[static_cast<std::size_t>(i)] = value;
        }
        if (c.hole >= 0) {
            a.remove_at(c.hole, false);
            expected[static_cast<std::size_t>(c.hole)] = 0;
        }
        const int used_before = a.used();
        const auto first = std::find(expected.begin(), expected.end(), removed);
        const bool present = first != expected.end();
        // Nothing is compacted when the value is absent: a hole made before stays.
        if (present) {
            expected.erase(first);
            std::erase(expected, 0u);
            expected.resize(1000, 0);
        }

        EXPECT_EQ(a.remove_value(removed, true), present ? removed : 0u)
            << c.filled << " " << c.hole;
        if (present) {
            EXPECT_EQ(a.used(), used_before - 1);
        } else {
            EXPECT_EQ(a.used(), used_before);
        }
        ASSERT_EQ(slots(a), expected) << c.filled << " " << c.hole;
    }
}

// Slots a shrink dropped come back free when the array grows again, after a compaction had
// closed every hole: compaction must still find them.
TEST(W_TArray, SlotsRegainedAfterAShrinkAreClosedByCompaction) {
    Id_Array a(6, 6, 0);
    for (std::uint32_t v = 1; v <= 6; ++v) {
        a.add(v);
    }
    EXPECT_EQ(a.remove_value(6, true), 6u);
    ASSERT_TRUE(a.resize(3));
    ASSERT_TRUE(a.resize(6));
    EXPECT_EQ(a.add(9), 5); // add searches from the used count, which the shrink left at 5
    a.compact();
    EXPECT_EQ(slots(a), (std::vector<std::uint32_t>{1, 2, 3, 9, 0, 0}));
}

// The capacity keeps to the owner's step while the slots behind it are allocated ahead: a
// shrink followed by growth, by resize or by add, must bring back only free slots, never the
// values the shrink gave up.
TEST(W_TArray, GrowthAfterAShrinkBringsBackOnlyFreeSlots) {
    struct Case {
        const char* name;
        bool by_add;
    };
    for (const Case c : {Case{"add", true}, Case{"resize", false}}) {
        SCOPED_TRACE(c.name);
        Id_Array a(2, 2, 0);
        for (std::uint32_t v = 1; v <= 40; ++v) {
            a.add(v);
        }
        EXPECT_EQ(a.capacity(), 40);
        ASSERT_TRUE(a.resize(10));
        if (c.by_add) {
            EXPECT_EQ(a.add(77), 10);
            EXPECT_EQ(a.capacity(), 12);
        } else {
            ASSERT_TRUE(a.resize(12));
        }
        std::vector<std::uint32_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0, 0};
        if (c.by_add) {
            expected[10] = 77;
        }
        EXPECT_EQ(slots(a), expected);
        EXPECT_EQ(a.item_at(12), 0u);
    }
}

TEST(IdArray, RoundTripsThroughARecordAndRefusesShortRecords) {
    Id_Array ids(5, 5, 0);
    for (std::uint32_t v : {1u, 0x01020304u, 0xFFFFFFFFu}) {
        ids.add(v);
    }
    std::array<std::uint8_t, 14> record{};
    EXPECT_EQ(write_id_array(ids, record, 2), 14);
    EXPECT_EQ(record[6], 0x04);
    EXPECT_EQ(record[9], 0x01);

    Id_Array back(5, 5, 0);
    EXPECT_EQ(read_id_array(back, record, 2, 3), 14);
    EXPECT_EQ(slots(back), slots(ids));

    // A count that claims more ids than the record holds is refused whole.
    Id_Array untouched(5, 5, 0);
    EXPECT_EQ(read_id_array(untouched, record, 2, 4), -1);
    EXPECT_EQ(read_id_array(untouched, record, 15, 0), -1);
    EXPECT_EQ(untouched.used(), 0);
    EXPECT_EQ(write_id_array(ids, std::span(record).first(13), 2), -1);
}

TEST(W_TStack, GrowsByItsStepAndPopsZeroWhenEmpty) {
    W_TStack<int> stack(5000, 2500);
    for (int i = 0; i < 5001; ++i) {
        stack.push(i);
    }
    EXPECT_EQ(stack.capacity(), 7500);
    EXPECT_EQ(stack.item_count(), 5001);
    EXPECT_EQ(stack.pop(), 5000);
    W_TStack<int> empty(0, 0);
    EXPECT_EQ(empty.pop(), 0);
}

struct Counted {
    static int destroyed;
    int value = 0;
    explicit Counted(int v) : value(v) {}
    ~Counted() { ++destroyed; }
};
int Counted::destroyed = 0;

TEST(W_TList, InsertsAtClampedPositionsAndOwnsItsItems) {
    Counted::destroyed = 0;
    {
        W_TList<Counted> list(true);
        list.append(new Counted(1));
        list.append(new Counted(2));
        list.insert_at(new Counted(3), 5);
        list.insert_at(new Counted(0), 0);
        std::vector<int> order;
        W_TList_Iterator<Counted> it(list);
        while (Counted* c = it.next_item()) {
            order.push_back(c->value);
        }
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
        std::unique_ptr<Counted> taken(list.remove_at(1));
        EXPECT_EQ(taken->value, 1);
        EXPECT_EQ(list.remove_at(7), nullptr);
        EXPECT_EQ(list.item_at(3), nullptr);
    }
    EXPECT_EQ(Counted::destroyed, 4);
}

// The list keeps its last node: an append after each way of losing the last node (or all of
// them) still lands at the end.
TEST(W_TList, AppendsAtTheEndAfterTheLastNodeWent) {
    struct Row {
        const char* name;
        void (*change)(W_TList<Counted>& list);
        std::vector<int> expected;
    };
    const Row rows[] = {
        {"remove_at last", [](W_TList<Counted>& l) { delete l.remove_at(2); }, {0, 1, 9}},
        {"remove_first_if last",
         [](W_TList<Counted>& l) {
             delete l.remove_first_if([](const Counted* c) { return c->value == 2; });
         },
         {0, 1, 9}},
        {"remove_at only head",
         [](W_TList<Counted>& l) {
             delete l.remove_at(0);
             delete l.remove_at(0);
             delete l.remove_at(0);
         },
         {9}},
        {"clear", [](W_TList<Counted>& l) { l.clear(); }, {9}},
        {"remove_after the one before last",
         [](W_TList<Counted>& l) { delete l.remove_after(l.head()->next); },
         {0, 1, 9}},
        {"remove_after null",
         [](W_TList<Counted>& l) { delete l.remove_after(nullptr); },
         {1, 2, 9}},
        {"insert before end",
         [](W_TList<Counted>& l) { l.insert_at(new Counted(5), 2); },
         {0, 1, 5, 2, 9}},
        {"insert past end",
         [](W_TList<Counted>& l) { l.insert_at(new Counted(5), 3); },
         {0, 1, 2, 5, 9}},
        {"sort",
         [](W_TList<Counted>& l) {
             l.sort([](int& r, const Counted* a, const Counted* b) {
                 r = a->value > b->value ? -1 : (a->value < b->value ? 1 : 0);
             });
         },
         {2, 1, 0, 9}},
    };
    for (const Row& row : rows) {
        W_TList<Counted> list(true);
        for (int i = 0; i < 3; ++i) {
            list.append(new Counted(i));
        }
        row.change(list);
        list.append(new Counted(9));
        std::vector<int> order;
        W_TList_Iterator<Counted> it(list);
        while (Counted* c = it.next_item()) {
            order.push_back(c->value);
        }
        EXPECT_EQ(order, row.expected) << row.name;
        EXPECT_EQ(list.count(), static_cast<int>(row.expected.size())) << row.name;
    }
}

TEST(W_TList, SortOrdersByTheComparatorAndKeepsShortTiesInOrder) {
    W_TList<Counted> list(true);
    std::vector<int> values;
    for (int i = 0; i < 40; ++i) {
        values.push_back((i * 17) % 23);
        list.append(new Counted(values.back()));
    }
    list.sort([](int& r, const Counted* a, const Counted* b) {
        r = a->value < b->value ? -1 : (a->value > b->value ? 1 : 0);
    });
    std::sort(values.begin(), values.end());
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(list.item_at(i)->value, values[static_cast<std::size_t>(i)]);
    }

    W_TList<Counted> ties(true);
    for (int i = 0; i < 15; ++i) {
        ties.append(new Counted(i));
    }
    ties.sort([](int& r, const Counted*, const Counted*) { r = 0; });
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(ties.item_at(i)->value, i);
    }
}

TEST(W_THash, OwnsItsItemsAndFindsTheNewestOfAKey) {
    Counted::destroyed = 0;
    {
        W_THash<Counted> table(
            256, [](const Counted* c) { return static_cast<std::uint32_t>(c->value); });
        table.insert(new Counted(7));
        table.insert(new Counted(263));
        EXPECT_EQ(table.find(263)->value, 263);
        std::unique_ptr<Counted> gone(table.remove(7));
        EXPECT_EQ(gone->value, 7);
        EXPECT_EQ(table.find(7), nullptr);
    }
    EXPECT_EQ(Counted::destroyed, 2);
}

} // namespace
