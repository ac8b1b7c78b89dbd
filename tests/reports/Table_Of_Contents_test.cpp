/*
 * Checks that a table of contents keeps its entries in the order added, while the sequence numbers
 * come from one counter shared by all tables.
 */
#include "reports/Table_Of_Contents.h"

#include <gtest/gtest.h>

namespace {

TEST(Table_Of_Contents, EntriesKeepTheirOrderAndNumbersNeverRepeat) {
    Table_Of_Contents first;
    const TOC_Entry* a = first.add_entry(3, "A", 0);
    // Page 3 above has no label and shows as "3"; here the given label "x" is shown in place of
    // -1.
    const TOC_Entry* b = first.add_entry(-1, "B", 2, "x");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->page_label, "3");
    EXPECT_EQ(b->page_label, "x");
    EXPECT_EQ(b->sequence, a->sequence + 1);
    EXPECT_EQ(first.entries().item_at(0), a);
    EXPECT_EQ(first.entries().item_at(1), b);

    Table_Of_Contents second;
    const TOC_Entry* c = second.add_entry(1, "C", 0);
    EXPECT_EQ(c->sequence, b->sequence + 1) << "one counter for every report of the run";
    EXPECT_EQ(Table_Of_Contents::last_sequence(), c->sequence);
}

} // namespace
