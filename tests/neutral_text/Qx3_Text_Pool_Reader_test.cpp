/*
 * Checks how entries of a text are matched to pool items, and what reading them leaves behind in
 * the project, the number tables and the simulation owners. Each run bundles a text, a fresh
 * project and the readers. The text is stepped with run.next() before a reader is called, since
 * the readers work from the current line. Numbers tie entries to items through pair lists such as
 * object_pairs, and occurrences of objects also reach the simulation reader, which collects the
 * owners.
 */
#include "neutral_text/Qx3_Text_Pool_Reader.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Note.h"
#include "tests/neutral_text/Text_Section_Fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Message codes as the readers report them; messages() pairs each with a line of the text.
constexpr int no_number = 13;
constexpr int no_such_item = 15;
constexpr int number_reused = 20;

using Pool_Run = Text_Sections;

TEST(Qx3_Text_Pool_Reader, ListEntriesFindByNumberElseMake) {
    // Each line is an entry of the object pool, read in turn.
    Pool_Run pool("Object  4  (Pallet)\n"
                  "Object  4  (Crate)\n"
                  "Object  0  (Tray)\n"
                  "Object  5\n"
                  "Object  6  (Pallet)\n");
    struct Row {
        const char* name;
        const char* item;
    };
    // One row for each line of the text, in the same order, so a new row needs a new line as well.
    // A null item means that the entry gives nothing.
    const std::vector<Row> rows = {
        {"a new number makes the item", "Pallet"},
        {"a known number is the same item, whatever the name", "Pallet"},
        {"no number", nullptr},
        {"no name", nullptr},
        {"another number, another item of the same name", "Pallet"},
    };
    std::vector<std::uint32_t> ids;
    for (const Row& row : rows) {
        ASSERT_TRUE(pool.run.next());
        const Qx_Ref<Qx_Pool_Item> item = pool.pools.match_listed_item(
            pool.run.project->object_pool(), pool.run.cx.object_pairs, pool.run.cx.object_names);
        if (row.item == nullptr) {
            EXPECT_FALSE(item) << row.name;
            continue;
        }
        ASSERT_TRUE(item) << row.name;
        EXPECT_EQ(item->name(), row.item) << row.name;
        ids.push_back(item->id());
    }
    // Only the rows that gave an item left an id: number 4 twice, then number 6.
    ASSERT_EQ(ids.size(), 3U);
    EXPECT_EQ(ids[0], ids[1]);
    EXPECT_NE(ids[0], ids[2]);
    EXPECT_EQ(pool.run.cx.object_pairs.new_id_for(6), ids[2]);
    // A reused number is reported but still answered with its item. The rows without number and
    // without name both give nothing, yet only one message comes from the two.
    EXPECT_EQ(pool.run.messages(),
              (std::vector<std::pair<int, int>>{{number_reused, 2}, {no_number, 4}}));
}

TEST(Qx3_Text_Pool_Reader, IncomingNumbersRaiseAZeroCounterElseGiveBackTheLast) {
    struct Row {
        const char* name;
        int made_before;
        std::int32_t incoming;
        std::int32_t counter_after;
    };
    // In the second row the junction made beforehand brings the counter to 1. The incoming 7
    // differs from it, so that 1 is given back and the counter ends at 0. In the third row the
    // incoming 1 equals the counter, which stays.
    const std::vector<Row> rows = {
        {"a counter at zero rises to the number", 0, 12, 12},
        {"the number just taken is given back", 1, 7, 0},
        {"the number equal to the counter keeps it", 1, 1, 1},
    };
    for (const Row& row : rows) {
        // The counter belongs to the project, so each row needs a new one to start from zero.
        Pool_Run pool;
        Qx3_Project& project = *pool.run.project;
        const Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Main");
        for (int i = 0; i < row.made_before; ++i) {
            (void)project.create_junction(*flow, Qx3_Junction::fan_out,
                                          Qx3_Junction_Type::exclusive_or);
        }
        using Kind = Qx3_Text_Pool_Reader::Counter_Kind;
        // The note comes before the adjustment and is made in all rows, so only the counter and
        // the incoming number make the results differ.
        pool.pools.note_counter_was_zero(Kind::junction);
        pool.pools.adjust_number_counter(Kind::junction, row.incoming);
        EXPECT_EQ(project.junction_counter(), row.counter_after) << row.name;
    }
}

TEST(Qx3_Text_Pool_Reader, OccurrencesOfSimulationObjectsBecomeOwners) {
    Pool_Run pool("Object Occurrence List\n"
                  "  Object-Occurrence  4  (Pallet)\n"
                  "  End  Object-Occurrence\n"
                  "  Object-Occurrence  (Nameless)\n"
                  "  End  Object-Occurrence\n"
                  "  Object-Occurrence  6  (Forklift)\n"
                  "  End  Object-Occurrence\n"
                  "End  Object Occurrence List\n");
    Qx3_Project& project = *pool.run.project;
    const Qx_Ref<Qx3_Object> pallet = project.create_object("Pallet");
    const Qx_Ref<Qx3_Object> forklift = project.create_object("Forklift");
    // The kinds decide whose id becomes the owner: with 6 it is the object pallet itself, with 7
    // the occurrence made for forklift.
    pallet->set_kind(6);
    forklift->set_kind(7);
    // Objects have to be numbered before the list is read, since an occurrence finds its object by
    // number.
    pool.run.cx.object_pairs.add(pallet->id(), 4);
    pool.run.cx.object_pairs.add(forklift->id(), 6);
    const Qx_Ref<Qx3_UOB> process = project.create_uob("Assemble");
    const Qx_Ref<Qx3_Elab> elaboration = process->elaboration();
    ASSERT_TRUE(pool.run.next());
    pool.pools.read_object_occurrence_list(*elaboration);

    // Zero stands for not found. The id of the occurrence is known only after the read, so it is
    // looked up through its object.
    std::uint32_t forklift_use = 0;
    const auto uses = elaboration->object_uses();
    for (int i = 0; i < uses->count(); ++i) {
        if (uses->item_at(i)->object_id() == forklift->id()) {
            forklift_use = uses->item_at(i)->id();
        }
    }
    ASSERT_NE(forklift_use, 0U);
    EXPECT_EQ(uses->count(), 2);
    // An entity counts by its object, a dedicated resource by its occurrence.
    EXPECT_EQ(pool.sim.simulation_owners(),
              (std::vector<std::uint32_t>{pallet->id(), forklift_use}));
    EXPECT_EQ(pool.run.messages(),
              (std::vector<std::pair<int, int>>{{no_number, 5}, {no_such_item, 5}}));
}

TEST(Qx3_Text_Pool_Reader, NoteListOfAnElementWithoutName) {
    Pool_Run pool("Note List\n"
                  "  Note  3  (Budget)\n"
                  "  Note  3  (Budget)\n"
                  "End  Note List\n");
    Qx3_Project& project = *pool.run.project;
    const Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow("Main");
    const Qx_Ref<Qx3_Junction> junction =
        project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    ASSERT_TRUE(pool.run.next());
    pool.pools.read_element_note_list(*junction);
    const auto notes = junction->notes();
    // The second entry repeats both number and name, so it finds the note of the first and does
    // not attach it again.
    ASSERT_EQ(notes->count(), 1);
    EXPECT_EQ(notes->item_at(0)->name(), "Budget");
    EXPECT_EQ(pool.run.text.pairs(Qx_Pool_Kind::note).new_id_for(3), notes->item_at(0)->id());
    // Repeating a number with the same name is no reuse, so nothing is reported.
    EXPECT_TRUE(pool.run.messages().empty());
}

} // namespace
