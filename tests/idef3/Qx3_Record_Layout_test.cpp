/*
 * Checks that the layout describing each record class is well formed and ends exactly at the
 * class's fixed size, and that reading a linkable cleans its values. The second test writes a
 * use's fixed part into a buffer, patches two integers in it and reads it back into the same
 * object.
 */
#include "model/Qx_Record_Layout.h"

#include "model/Qx_Status.h"
#include "tests/fuzz/Idef3_Record_Readers.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(Qx3_Record_Layout, EveryRecordClassTilesItsFixedPartFromTheCommonPart) {
    Memory_Store* store = nullptr;
    const auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    for (const record_readers::Reader& reader : idef3_record_readers::all()) {
        const std::unique_ptr<Qx_Component> component = reader.make(project.get());
        const Qx_Record_Layout& layout = component->fixed_part_layout();
        EXPECT_TRUE(qx_record::well_formed(layout)) << reader.class_name;
        EXPECT_EQ(layout.end, component->fixed_record_size()) << reader.class_name;
    }
}

void put_i32_at(std::vector<std::uint8_t>& record, std::size_t offset, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        // Stores the low byte first, so 258 becomes 2, 1, 0, 0 and -1 becomes four 0xFF bytes.
        record[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// A linkable's user row sits at 198 and its column at 202; a placement outside the grid reads
// as none, and the work id, which lives only in memory, is gone after a read.
TEST(Qx3_Record_Layout, LinkableReadDropsOffGridPlacementsAndTheWorkId) {
    Memory_Store* store = nullptr;
    const auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    Fan_Flow fan(*project);
    Qx3_Uob_Use& use = *fan.uses[0];
    std::vector<std::uint8_t> record(use.fixed_record_size());
    use.write_fixed_part(record);

    struct Case {
        std::int32_t row;
        std::int32_t column;
        std::int32_t row_read;
        std::int32_t column_read;
    };
    // -1 stands for no placement and max_placement is the highest value kept; -2 and max_placement
    // + 1 lie just outside on either side, and both read as -1.
    const Case cases[] = {
        {3, 0, 3, 0},
        {-1, Qx3_Linkable::max_placement, -1, Qx3_Linkable::max_placement},
        {-2, Qx3_Linkable::max_placement + 1, -1, -1},
    };
    for (const Case& c : cases) {
        put_i32_at(record, 198, c.row);
        put_i32_at(record, 202, c.column);
        // Set again for each case, because the previous read left it at 0 and the check below
        // would then prove nothing.
        use.set_work_id(17);
        ASSERT_EQ(use.read_fixed_part(record), Qx_Status::no_error);
        EXPECT_EQ(use.user_row(), c.row_read) << c.row;
        EXPECT_EQ(use.user_column(), c.column_read) << c.column;
        EXPECT_EQ(use.work_id(), 0u);
    }
}

} // namespace
