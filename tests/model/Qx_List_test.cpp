/*
 * Tests the linked list of components: placing, typed admission, ownership, sorting, taking over
 * another list's entries and reserved nodes. A list made with true owns one reference per entry
 * and releases it when the entry goes; one made with false only points. The tests hold each note
 * themselves, so reference counts show exactly what a list added or gave back, and the order is
 * mostly read as a string of names.
 */
#include "model/Qx_List.h"

#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Unknown.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

class Component_Lists : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_memory_project(store);
        ASSERT_NE(project, nullptr);
    }
    // count notes named by names, each held by the test.
    void make_notes(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            held.push_back(project->create_note(name.c_str()));
        }
    }
    static std::string names_of(const Qx_List& list) {
        std::string out;
        for (int i = 0; i < list.count(); ++i) {
            out += (i ? "," : "") + list.item_at(i)->name_text();
        }
        return out;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project;
    // One reference per note, which keeps the plain pointers in non-owning lists valid. It is
    // declared after the project, so the notes are released first.
    std::vector<Qx_Ref<Qx_Note>> held;
};

// Calls each pair equal, so any change of order comes from the sort's own moves.
void compare_nothing(int& result, const Qx_Component*, const Qx_Component*) {
    result = 0;
}

TEST_F(Component_Lists, InsertAndRemoveByPosition) {
    make_notes({"a", "b", "c", "d"});
    Qx_List list(false);
    list.append(held[0].get());
    list.append(held[1].get());
    // A position past the end appends: a,b becomes a,b,c. Position 0 then puts d in front, and the
    // null entry is ignored.
    list.insert_at(held[2].get(), 5);
    list.insert_at(held[3].get(), 0);
    list.insert_at(nullptr, 0);
    EXPECT_EQ(names_of(list), "d,a,b,c");
    EXPECT_EQ(list.index_of_id(held[2]->id()), 3);
    // Positions outside 0 to count - 1 answer null instead of failing.
    EXPECT_EQ(list.item_at(-1), nullptr);
    EXPECT_EQ(list.item_at(4), nullptr);
    EXPECT_EQ(list.remove_by_id(held[0]->id()), held[0].get());
    EXPECT_EQ(names_of(list), "d,b,c");
    Qx_List empty(false);
    // Removing from an empty list answers null and leaves the count at 0.
    EXPECT_EQ(empty.remove_at(0), nullptr);
    EXPECT_EQ(empty.count(), 0);
}

TEST_F(Component_Lists, TypedListAdmitsOnlyItsClass) {
    make_notes({"n"});
    Qx_Ref<Qx_Unknown> unknown = project->create_unknown("u");
    Qx_TList<Qx_Unknown> list(false);
    // An entry of another class is refused silently; the count is the only sign.
    list.append(held[0].get());
    EXPECT_EQ(list.count(), 0);
    list.append(unknown.get());
    EXPECT_EQ(list.count(), 1);
    Qx_TList<Qx_Pool_Item> items(false);
    // A note passes as a Qx_Pool_Item, so the wider list takes it and answers its position, 0. A
    // refused entry, such as null, answers -1.
    EXPECT_EQ(items.insert_sorted(held[0].get(), &compare_component_names), 0);
    EXPECT_EQ(items.insert_sorted(nullptr, &compare_component_names), -1);
}

TEST_F(Component_Lists, OwningListReleasesEachEntryOnce) {
    make_notes({"a", "b", "c"});
    {
        Qx_List owning(true);
        Qx_List plain(false);
        for (auto& note : held) {
            // This extra reference is handed to the owning list; the plain list gets none and must
            // release none.
            note->add_reference();
            owning.append(note.get());
            plain.append(note.get());
        }
        EXPECT_EQ(held[0]->reference_count(), 2);
    }
    // Both lists are gone here. Had the plain one released its entries too, the counts would not
    // be back at 1.
    for (auto& note : held) {
        EXPECT_EQ(note->reference_count(), 1);
    }
}

TEST_F(Component_Lists, SortOrdersByNameIgnoringCase) {
    std::vector<std::string> names;
    std::mt19937 random(7);
    for (int i = 0; i < 200; ++i) {
        names.push_back("n" + std::to_string(random() % 1000));
    }
    make_notes(names);
    Qx_List list(false);
    for (auto& note : held) {
        list.append(note.get());
    }
    list.sort(&compare_component_names);
    ASSERT_EQ(list.count(), 200);
    for (int i = 1; i < list.count(); ++i) {
        int result = 0;
        compare_component_names(result, list.item_at(i - 1), list.item_at(i));
        // 1 means that the earlier entry is the greater one. Equal neighbours are allowed, since
        // random numbers below 1000 can repeat.
        EXPECT_NE(result, 1) << "at " << i;
    }
}

// Names that differ only in case compare equal, so the ids show where the sort put each of them.
// The last characters lie between the cases ('[', '^', '_') and above ASCII, where a fold to the
// other case or a comparison of signed bytes would order them otherwise.
TEST_F(Component_Lists, SortByNameGivesTheOrderOfTheNameComparator) {
    std::mt19937 random(11);
    const std::string last_characters = "[^_Ze\xC9\xE9";
    // The sizes lie on both sides of 16, where the sort starts to partition. At 1000 entries equal
    // names are certain: 40 numbers with 7 last characters give at most 280 that differ by more
    // than case.
    for (const int size : {0, 1, 2, 15, 16, 17, 200, 1000}) {
        SCOPED_TRACE(size);
        held.clear();
        std::vector<std::string> names;
        for (int i = 0; i < size; ++i) {
            std::string name = "ab" + std::to_string(random() % 40) +
                               last_characters[random() % last_characters.size()];
            for (char& c : name) {
                // Raises about half of the small letters; other characters stay as they are.
                if ((random() & 1U) != 0) {
                    c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
                }
            }
            names.push_back(name);
        }
        make_notes(names);
        Qx_List by_comparator(false);
        Qx_List by_name(false);
        // Both lists start in the same order. Otherwise equal names could end up in different
        // places without either sort being wrong.
        for (auto& note : held) {
            by_comparator.append(note.get());
            by_name.append(note.get());
        }
        by_comparator.sort(&compare_component_names);
        by_name.sort_by_name();
        ASSERT_EQ(by_name.count(), size);
        for (int i = 0; i < size; ++i) {
            // Ids are compared because names could not tell equal entries apart.
            EXPECT_EQ(by_name.item_at(i)->id(), by_comparator.item_at(i)->id()) << "at " << i;
        }
    }
}

TEST_F(Component_Lists, EqualEntriesKeepTheirOrderUpTo15) {
    struct Row {
        int size;
        bool order_kept;
    };
    // From 16 entries on a partition runs, whose median-of-three swap moves equal entries.
    for (const Row row : {Row{0, true}, Row{1, true}, Row{15, true}, Row{16, false}}) {
        SCOPED_TRACE(row.size);
        held.clear();
        std::vector<std::string> names;
        for (int i = 0; i < row.size; ++i) {
            names.push_back(std::to_string(i));
        }
        make_notes(names);
        Qx_List list(false);
        for (auto& note : held) {
            list.append(note.get());
        }
        const std::string before = names_of(list);
        list.sort(&compare_nothing);
        EXPECT_EQ(names_of(list) == before, row.order_kept);
    }
}

TEST_F(Component_Lists, InsertSortedPlacesBeforeTheFirstNotSmaller) {
    make_notes({"b", "d", "c", "a"});
    Qx_List list(false);
    list.append(held[0].get());
    list.append(held[1].get());
    // The list has to be in order already, as b,d is. The first entry not smaller than c is d at
    // position 1, so c goes there and the answer is 1.
    EXPECT_EQ(list.insert_sorted(held[2].get(), &compare_component_names), 1);
    EXPECT_EQ(names_of(list), "b,c,d");
    EXPECT_EQ(list.insert_sorted(held[3].get(), &compare_component_names), 0);
    EXPECT_EQ(names_of(list), "a,b,c,d");
}

TEST_F(Component_Lists, RetainIfAndTakeAll) {
    make_notes({"x", "y"});
    held[0]->set_creator("ana");
    auto source = std::make_unique<Qx_List>(true);
    for (auto& note : held) {
        note->add_reference();
        source->append(note.get());
    }
    Qx_TList<Qx_Note> target(true);
    // The references move with the entries, so target now owns them and the emptied source is used
    // up.
    target.take_all(std::move(source));
    ASSERT_EQ(target.count(), 2);
    // "ANA" matches "ana", as this comparison ignores case. The note without that creator is
    // dropped and its reference given back.
    target.retain_if(&component_creator_matches, "ANA");
    EXPECT_EQ(names_of(target), "x");
    EXPECT_EQ(held[1]->reference_count(), 1);
    // The last argument asks for an exact match in case: "X" finds "x" only without it.
    EXPECT_TRUE(list_contains_name("X", target, false));
    EXPECT_FALSE(list_contains_name("X", target, true));
    EXPECT_TRUE(list_contains_text("x", target, true));
    Qx_List_Iterator walk(target);
    // Seeking past the end leaves nothing to walk; seeking to 0 starts again.
    walk.seek(5);
    EXPECT_EQ(walk.next_item(), nullptr);
    walk.seek(0);
    EXPECT_EQ(walk.next_item(), held[0].get());
}

// A list taking over another's entries keeps their order after its own; an entry it refuses
// stays out, and the reference an owning source held on it is given back.
TEST_F(Component_Lists, TakeAllAppendsWhatItAcceptsAndGivesBackTheRest) {
    make_notes({"a", "b", "c", "d"});
    const Qx_Ref<Qx_Unknown> other = project->create_unknown("u");
    ASSERT_TRUE(other);
    Qx_TList<Qx_Note> target(true);
    held[0]->add_reference();
    target.append(held[0].get());
    Qx_List mixed(true);
    // The casts give the braces one element type, as notes and unknowns have different pointer
    // types.
    for (Qx_Component* entry :
         {static_cast<Qx_Component*>(held[1].get()), static_cast<Qx_Component*>(other.get()),
          static_cast<Qx_Component*>(held[2].get())}) {
        entry->add_reference();
        mixed.append(entry);
    }
    target.take_all(mixed);
    EXPECT_EQ(names_of(target), "a,b,c");
    EXPECT_EQ(mixed.count(), 0);
    // Only the test's own reference is left: the refused entry was released and did not stay
    // behind in mixed.
    EXPECT_EQ(other->reference_count(), 1);

    Qx_List notes(true);
    held[3]->add_reference();
    notes.append(held[3].get());
    target.take_all(notes);
    EXPECT_EQ(names_of(target), "a,b,c,d");
    EXPECT_EQ(notes.count(), 0);
    held[0]->add_reference();
    // The same note may stand in a list twice; each entry owns a reference of its own.
    target.append(held[0].get());
    EXPECT_EQ(names_of(target), "a,b,c,d,a");
    // The test and target hold d. Taking it over moved the reference and did not add one.
    EXPECT_EQ(held[3]->reference_count(), 2);
}

// Entries on reserved nodes: the block serves the first inserts, a removed entry's node serves
// a later one, inserts beyond the block get nodes of their own, and a list taking over the
// entries of a list with a block keeps them sound after that list is gone (the sanitizer
// build sees a node given back to the wrong place). The order is checked against an array.
TEST_F(Component_Lists, ReservedNodesServeInsertsAndMoveWithTheirEntries) {
    make_notes({"a", "b", "c", "d", "e", "f", "g", "h"});
    std::mt19937 random(7);
    // About two steps in three insert, so the list outgrows each of these blocks and mixes
    // reserved nodes with separate ones.
    for (const int reserved : {1, 3, 8}) {
        auto list = std::make_unique<Qx_List>(false);
        list->reserve(reserved);
        list->reserve(reserved + 4); // a second reserve changes nothing
        std::vector<Qx_Component*> expected;
        for (int step = 0; step < 200; ++step) {
            // One more than the last index is possible, so inserts at the very end are covered
            // too.
            const int position = static_cast<int>(random() % (expected.size() + 1));
            if (random() % 3 != 0 || expected.empty()) {
                Qx_Component* note = held[random() % held.size()].get();
                list->insert_at(note, position);
                expected.insert(expected.begin() + position, note);
            } else {
                // An insert position may equal the size, which names no entry to remove; the last
                // entry is taken then.
                const int at = std::min(position, static_cast<int>(expected.size()) - 1);
                EXPECT_EQ(list->remove_at(at), expected[static_cast<std::size_t>(at)]);
                expected.erase(expected.begin() + at);
            }
        }
        Qx_List taker(false);
        taker.append(held[0].get());
        // The taker's own entry comes before those it takes over, so the array gets it in front.
        expected.insert(expected.begin(), held[0].get());
        taker.take_all(*list);
        EXPECT_EQ(list->count(), 0);
        // The list that reserved the block goes before its former entries are read, so the nodes
        // must not depend on it.
        list.reset();
        // A second list with a block: the taker now holds nodes from two blocks besides separate
        // ones.
        Qx_List with_block(false);
        with_block.reserve(2);
        with_block.append(held[1].get());
        taker.take_all(with_block);
        expected.push_back(held[1].get());
        ASSERT_EQ(taker.count(), static_cast<int>(expected.size()));
        int i = 0;
        for (Qx_Component* entry : list_entries(taker)) {
            EXPECT_EQ(entry, expected[static_cast<std::size_t>(i++)]) << reserved;
        }
        // Gives back nodes of each origin, leaving only the first entry a; the append after it
        // shows that the list still works.
        while (taker.count() > 1) {
            taker.remove_at(1);
        }
        taker.append(held[2].get());
        EXPECT_EQ(names_of(taker), "a,c");
    }
}

} // namespace
