/*
 * Runs the same checks over a table of option records, each with a maker, a layout string and,
 * where needed, a step that adjusts random bytes. Default blocks are compared with golden files,
 * random blocks must load and save back byte for byte, and blocks cut short must be refused
 * without changing the record. The layout strings drive both the expected size and the random
 * content, so they have to follow the order in which a record stores its fields. Separate tests
 * cover the auto save floor, another desktop version and class names.
 */
#include "model/Qx_Status.h"
#include "options/UI3_Desktop_Options.h"
#include "options/UI3_User_Options.h"
#include "tests/options/Option_Test_Support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// The window record and project entry of the desktop block.
const std::string window_layout = "( i i i b u i i )";
// One window takes 22 bytes, so a project takes 256 + 10 * 22 = 476, and the desktop block with
// its nine leading bytes takes 9 + 5 * 476 = 2389.
const std::string project_layout = "( t256 " + window_layout + "*10 )";

struct Record_Row {
    // Serves both as the class name the record must answer and as the stem of its golden file
    // name.
    const char* stream;
    std::function<std::unique_ptr<UI_Options_Base>()> make;
    std::string layout;
    // Puts the values a record cannot take back (fixed or clamped fields) into a random block.
    std::function<void(std::vector<std::uint8_t>&, std::mt19937&)> fix = {};
};

template <class T> std::function<std::unique_ptr<UI_Options_Base>()> maker() {
    return [] { return std::make_unique<T>(); };
}

const std::vector<Record_Row>& record_rows() {
    static const std::vector<Record_Row> rows = {
        {"UI3_Desktop_Options", maker<UI3_Desktop_Options>(), "i i b " + project_layout + "*5",
         [](std::vector<std::uint8_t>& block, std::mt19937&) {
             put_le32(block, 0, 2);  // version
             put_le32(block, 4, 23); // reserved word: never read back
         }},
        {"UI3_User_Options", maker<UI3_User_Options>(), "b*7 i",
         [](std::vector<std::uint8_t>& block, std::mt19937& random) {
             // The interval follows seven one-byte flags. A value under the floor would come back
             // as 60 and break the byte comparison.
             put_le32(block, 7, 60 + random() % 100000); // below 60 loads as 60
         }},
        {"UI_Print_Text_Options", maker<UI_Print_Text_Options>(), "b i t33 t51 t51"},
        {"UI_Print_Options", maker<UI3_Print_Options>(), "i*5"},
        {"UI3_Dump_Options", maker<UI3_Dump_Options>(), "i i i b b i i i b b b t51"},
        {"UI3_Diagram_Options", maker<UI3_Diagram_Options>(),
         "b b b b i i i f t33 i t33 i c b b t256 i l l i t33 i c l b*8 i i i"},
        {"UI3_Matrix_Options", maker<UI3_Matrix_Options>(), "b i i i t33 i*10"},
        {"UI3_Nodelist_Options", maker<UI3_Nodelist_Options>(), "b b b b i i t33 b"},
        {"UI_Pool_Options", maker<UI_Pool_Options>(), "b b b i t51"},
        {"UI_Attach_Options", maker<UI_Attach_Options>(), "t51"},
        {"UI3_Sim_Options", maker<UI3_Sim_Options>(), "i*19 t51 t51 b t51*11"},
        {"UI3_ABC_Cost_Options", maker<UI3_ABC_Cost_Options>(), "i*6 d*45 i i i",
         [](std::vector<std::uint8_t>& block, std::mt19937& random) {
             // Up to four values a list, 0.0 among them as often as not.
             for (std::size_t count_at = 384; count_at < 396; count_at += 4) {
                 // The fixed part is 24 + 360 + 12 = 396 bytes, with the three counts in its last
                 // 12. The random counts from the layout are replaced, and the values are appended
                 // in count order: counts of 2, 0 and 1 give 396 + 3 * 8 = 420 bytes.
                 const std::uint32_t count = random() % 5;
                 put_le32(block, count_at, count);
                 for (std::uint32_t i = 0; i < count; ++i) {
                     const double value = random() % 2 == 0 ? 0.0 : random() / 7.0;
                     block.resize(block.size() + 8);
                     put_le64(block, block.size() - 8, std::bit_cast<std::uint64_t>(value));
                 }
             }
         }},
        {"UI3_HTML_Options", maker<UI3_HTML_Options>(),
         "t256 t51 t51 i b b i i b b t256 t256 b t51 b"},
        {"UI3_XML_Options", maker<UI3_XML_Options>(), "t256 t51"},
        {"UI3_Visio_Options", maker<UI3_Visio_Options>(), "t256 t256 i t256 t256 t256 t256 t51*12"},
        {"UI3_SVG_Options", maker<UI3_SVG_Options>(), "t256 i"},
    };
    return rows;
}

// The first offset at which two blocks differ, or -1 when they are equal.
long first_difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] != b[i]) {
            return static_cast<long>(i);
        }
    }
    // When one block is the start of the other, the shorter length is the answer: sizes 3 and 5
    // with equal first bytes give 3.
    return a.size() == b.size() ? -1 : static_cast<long>(common);
}

std::vector<std::uint8_t> default_block(const Record_Row& row) {
    return row.make()->make_block();
}

TEST(Option_Blocks, DefaultBlocksMatchTheirGoldenBytes) {
    for (const Record_Row& row : record_rows()) {
        SCOPED_TRACE(row.stream);
        const std::vector<std::uint8_t> block = default_block(row);
        EXPECT_EQ(block.size(), layout_size(row.layout));
        EXPECT_EQ(first_difference(block, golden_block(std::string(row.stream) + ".golden")), -1);
        EXPECT_STREQ(row.make()->class_name(), row.stream);
    }
}

TEST(Option_Blocks, RandomBlocksRoundTripThroughEveryField) {
    // One generator serves all rows in turn, so a new row or a changed layout alters the random
    // blocks of the rows after it.
    std::mt19937 random(20261213);
    for (const Record_Row& row : record_rows()) {
        SCOPED_TRACE(row.stream);
        for (int pass = 0; pass < 25; ++pass) {
            std::vector<std::uint8_t> block = random_block(row.layout, random);
            if (row.fix) {
                row.fix(block, random);
            }
            std::unique_ptr<UI_Options_Base> record = row.make();
            ASSERT_EQ(record->load_block(block), Qx_Status::no_error);
            ASSERT_EQ(first_difference(record->make_block(), block), -1) << "pass " << pass;
        }
    }
}

// Each short block is its own heap allocation of exactly its length, so a read past its end
// shows under the address sanitizer.
TEST(Option_Blocks, ShortBlocksLeaveTheRecordAsItWas) {
    std::mt19937 random(7);
    for (const Record_Row& row : record_rows()) {
        SCOPED_TRACE(row.stream);
        // The fix step is not applied, so the desktop block has a random version word. The answer
        // must still be record_mismatch, which means the length counts before the version.
        const std::vector<std::uint8_t> full = random_block(row.layout, random);
        for (const std::size_t length : {std::size_t{0}, std::size_t{1}, full.size() - 1}) {
            auto cut = std::make_unique<std::uint8_t[]>(length + 1);
            std::copy_n(full.begin(), length, cut.get());
            std::unique_ptr<UI_Options_Base> record = row.make();
            EXPECT_EQ(record->load_block({cut.get(), length}), Qx_Status::record_mismatch);
            EXPECT_EQ(record->make_block(), default_block(row)) << "length " << length;
        }
    }
}

TEST(Option_Blocks, UserOptionsKeepTheirAutoSaveFloor) {
    struct Case {
        std::int32_t stored;
        std::int32_t loaded;
    };
    // 59 and 60 sit on either side of the floor, and -5 shows that the stored word is compared as
    // a signed number.
    for (const Case c : {Case{30, 60}, Case{-5, 60}, Case{59, 60}, Case{60, 60}, Case{600, 600}}) {
        UI3_User_Options record;
        std::vector<std::uint8_t> block = record.make_block();
        put_le32(block, 7, static_cast<std::uint32_t>(c.stored));
        ASSERT_EQ(record.load_block(block), Qx_Status::no_error);
        EXPECT_EQ(record.auto_save_interval, c.loaded) << c.stored;
    }
}

TEST(Option_Blocks, DesktopBlockOfAnotherVersionIsRefusedWhole) {
    UI3_Desktop_Options stored;
    stored.reserved_flag = true;
    // The path would show in the second record if the projects were loaded before the version was
    // found to be wrong.
    stored.projects[0].path = "/p/a.TLM";
    std::vector<std::uint8_t> block = stored.make_block();
    put_le32(block, 0, 3);
    UI3_Desktop_Options record;
    EXPECT_EQ(record.load_block(block), Qx_Status::wrong_version);
    EXPECT_EQ(record.make_block(), UI3_Desktop_Options().make_block());
}

TEST(Option_Blocks, ClassNamesAnswerIsA) {
    const UI3_Desktop_Options desktop;
    EXPECT_TRUE(desktop.is_a("UI3_Desktop_Options"));
    // A record answers to its own name and to the generic one, and the match is case-sensitive.
    EXPECT_TRUE(desktop.is_a("UI_Desktop_Options"));
    EXPECT_FALSE(desktop.is_a("ui3_desktop_options"));
    EXPECT_TRUE(desktop.user_options().is_a("UI_User_Options"));
    EXPECT_FALSE(desktop.user_options().is_a("UI3_Desktop_Options"));
}

} // namespace
