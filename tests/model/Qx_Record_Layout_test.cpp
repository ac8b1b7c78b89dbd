/*
 * Tests how fixed-size record parts are laid out as tables of fields. Hand-made tables go through
 * qx_record::packed, two of them already at compile time. The layout of each record reader's
 * component is then checked in projects with short and with long names, following the base links
 * down to the common part. The last test writes a property use into bytes, changes them and reads
 * them back, to show that a refused read leaves the object as it was.
 */
#include "model/Qx_Record_Layout.h"

#include "model/Qx_Component.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Status.h"
#include "tests/fuzz/Record_Readers.h"
#include "tests/model/Test_Project.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Being constexpr, it lets the tables below be constants that static_assert can take.
constexpr Qx_Record_Field row(std::size_t offset, std::size_t width, Qx_Field_Kind kind) {
    Qx_Record_Field field;
    field.offset = offset;
    field.width = width;
    field.kind = kind;
    return field;
}

constexpr Qx_Field_Kind u32 = Qx_Field_Kind::u32;
constexpr Qx_Field_Kind text = Qx_Field_Kind::text;
constexpr Qx_Field_Kind stamp = Qx_Field_Kind::stamp;

// Each offset is the end of the field before it: 10 + 4 = 14, 14 + 51 = 65, and 65 + 24 = 89 is
// the end of the part.
constexpr Qx_Record_Field good[] = {row(10, 4, u32), row(14, 51, text), row(65, 24, stamp)};
// The text starts at 12, inside the number that runs to 14. The widths still add up to the tested
// end (10 + 4 + 51 = 65), so comparing sums alone would accept this table.
constexpr Qx_Record_Field overlapping[] = {row(10, 4, u32), row(12, 51, text)};
constexpr Qx_Record_Field gap[] = {row(10, 4, u32), row(15, 51, text)};
constexpr Qx_Record_Field swapped[] = {row(14, 51, text), row(10, 4, u32)};
constexpr Qx_Record_Field wide_number[] = {row(10, 8, u32)};
constexpr Qx_Record_Field short_stamp[] = {row(10, 20, stamp)};
// The offsets and the end at 14 agree here, so only the zero width can make the table fail.
constexpr Qx_Record_Field empty_text[] = {row(10, 0, text), row(10, 4, u32)};

// The checks are meant for static_assert beside the tables.
static_assert(qx_record::packed(good, 10, 89));
static_assert(!qx_record::packed(overlapping, 10, 65));

TEST(Qx_Record_Layout, PackedRejectsTablesThatDoNotTileTheirPart) {
    struct Case {
        const char* what;
        std::span<const Qx_Record_Field> fields;
        std::size_t start;
        std::size_t end;
        bool packed;
    };
    const Case cases[] = {
        {"fields end to end", good, 10, 89, true},
        {"no fields, empty part", {}, 63, 63, true},
        {"no fields, part not empty", {}, 63, 67, false},
        {"first field after the start", good, 6, 89, false},
        {"first field before the start", good, 14, 89, false},
        {"part ends after the last field", good, 10, 93, false},
        {"part ends inside the last field", good, 10, 80, false},
        {"overlapping fields", overlapping, 10, 65, false},
        {"gap between fields", gap, 10, 66, false},
        {"fields out of offset order", swapped, 10, 65, false},
        {"number wider than 4", wide_number, 10, 18, false},
        {"stamp narrower than six numbers", short_stamp, 10, 30, false},
        {"text without width", empty_text, 10, 14, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(qx_record::packed(c.fields, c.start, c.end), c.packed) << c.what;
    }
}

class Record_Layouts : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The constructor reports through status, and a fatal assertion in SetUp keeps the test
        // body from running on a project that did not open.
        Qx_Status status = Qx_Status::no_error;
        project = std::make_unique<Test_Project>(std::make_unique<Memory_Store>(), status,
                                                 Test_Project::test_minor, GetParam());
        ASSERT_EQ(status, Qx_Status::no_error);
    }

    std::unique_ptr<Test_Project> project;
};

TEST_P(Record_Layouts, EveryRecordClassTilesItsFixedPartFromTheCommonPart) {
    for (const record_readers::Reader& reader : record_readers::all()) {
        const std::unique_ptr<Qx_Component> component = reader.make(project.get());
        const Qx_Record_Layout& layout = component->fixed_part_layout();
        EXPECT_TRUE(qx_record::well_formed(layout)) << reader.class_name;
        EXPECT_EQ(layout.end, component->fixed_record_size()) << reader.class_name;
        const Qx_Record_Layout* bottom = &layout;
        while (bottom->base != nullptr) {
            bottom = bottom->base;
        }
        // Addresses are compared, so a chain that ends in an equal copy of the common part fails.
        EXPECT_EQ(bottom, &Qx_Component::fixed_part) << reader.class_name;
    }
}

TEST_P(Record_Layouts, NamedPartFollowsTheProjectsNameLimit) {
    const std::unique_ptr<Qx_Component> note = record_readers::all().front().make(project.get());
    // The parameter true selects the short name limit.
    EXPECT_EQ(note->fixed_record_size(), GetParam() ? 288u : 493u);
}

INSTANTIATE_TEST_SUITE_P(ShortAndLongNames, Record_Layouts, ::testing::Values(true, false));

// The owner id sits at 114 and the name at 63 (51 bytes) in a property use's record.
TEST(Qx_Record_Layout, ReadThatFailsSetsNoField) {
    Qx_Status status = Qx_Status::no_error;
    Test_Project project(std::make_unique<Memory_Store>(), status);
    ASSERT_EQ(status, Qx_Status::no_error);
    Qx_Property_Use use(&project, 7);
    use.set_owner_id(3);
    std::vector<std::uint8_t> record(use.fixed_record_size());
    use.write_fixed_part(record);
    EXPECT_EQ(record[114], 3);

    // One byte is enough to change the id: it holds the low end, and the bytes above it stay zero
    // from the write.
    record[114] = 9;
    ASSERT_EQ(use.read_fixed_part(record), Qx_Status::no_error);
    EXPECT_EQ(use.owner_id(), 9u);

    record[114] = 12;
    // Fills bytes 63 to 113, so the name has no terminating zero left. The new owner id 12 is
    // sound by itself but must not get through.
    std::memset(record.data() + 63, 'x', 51);
    EXPECT_EQ(use.read_fixed_part(record), Qx_Status::record_mismatch);
    EXPECT_EQ(use.owner_id(), 9u);

    const std::span<const std::uint8_t> cut(record.data(), record.size() - 1);
    EXPECT_EQ(use.read_fixed_part(cut), Qx_Status::record_mismatch);
}

} // namespace
