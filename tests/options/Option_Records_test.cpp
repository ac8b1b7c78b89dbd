/*
 * Checks what single option records keep, cut or refuse when they are saved to a block and loaded
 * again. The cost tests build blocks whose three counts and trailing values are chosen separately,
 * so that lists can be matched, appended to or made inconsistent with the block's length. The
 * other tests load a block into a fresh record and compare fields, or look at the names and
 * default values of the records inside the user options.
 */
#include "model/Qx_Status.h"
#include "options/UI3_User_Options.h"
#include "tests/options/Option_Test_Support.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

namespace {

// Lets a list stand inside a test macro, since the call's parentheses keep its commas within one
// argument.
std::vector<double> doubles(std::initializer_list<double> values) {
    return values;
}

// A cost block with the given counts and values after the 396-byte header.
std::vector<std::uint8_t> cost_block(std::int32_t time_count, std::int32_t cost_count,
                                     std::int32_t value_count, const std::vector<double>& values) {
    // A default block has empty lists, so it is just the header and the counts can be overwritten
    // in place. The number of values passed need not agree with them.
    std::vector<std::uint8_t> block = UI3_ABC_Cost_Options().make_block();
    put_le32(block, 384, static_cast<std::uint32_t>(time_count));
    put_le32(block, 388, static_cast<std::uint32_t>(cost_count));
    put_le32(block, 392, static_cast<std::uint32_t>(value_count));
    for (const double value : values) {
        block.resize(block.size() + 8);
        put_le64(block, block.size() - 8, std::bit_cast<std::uint64_t>(value));
    }
    return block;
}

TEST(Cost_Options, DiscreteZeroKeepsItsPlace) {
    UI3_ABC_Cost_Options saved;
    saved.time_discrete_values = doubles({1.5, 0.0, 2.5});
    saved.value_discrete_values = doubles({0.0});
    const std::vector<std::uint8_t> block = saved.make_block();
    ASSERT_EQ(block.size(), 396U + 4 * 8);

    UI3_ABC_Cost_Options loaded;
    ASSERT_EQ(loaded.load_block(block), Qx_Status::no_error);
    EXPECT_EQ(loaded.time_discrete_values, doubles({1.5, 0.0, 2.5}));
    EXPECT_TRUE(loaded.cost_discrete_values.empty());
    EXPECT_EQ(loaded.value_discrete_values, doubles({0.0}));
}

TEST(Cost_Options, ValuesGoToTheirListsInBlockOrder) {
    UI3_ABC_Cost_Options loaded;
    // The list is given a value before loading to show that a load adds to it and does not clear
    // it.
    loaded.cost_discrete_values = doubles({9.0});
    ASSERT_EQ(loaded.load_block(cost_block(1, 2, 1, doubles({1.0, 2.0, 3.0, 4.0}))),
              Qx_Status::no_error);
    EXPECT_EQ(loaded.time_discrete_values, doubles({1.0}));
    EXPECT_EQ(loaded.cost_discrete_values, doubles({9.0, 2.0, 3.0})); // appended
    EXPECT_EQ(loaded.value_discrete_values, doubles({4.0}));
}

TEST(Cost_Options, CountsThatDoNotFitTheBlockAreRefused) {
    struct Case {
        const char* name;
        std::int32_t time, cost, value;
        std::size_t stored;
    };
    // The first case claims three values and stores two. The others could pass a careless sum: -1
    // + 1 is 0 with nothing stored, 0x7fffffff twice plus 2 is 2^32, which is 0 in 32 bits, and
    // 0x40000000 * 8 is 2^33, again 0 in 32 bits.
    const Case cases[] = {
        {"one value short", 2, 1, 0, 2},
        {"negative count", -1, 1, 0, 0},
        {"counts that wrap", 0x7fffffff, 0x7fffffff, 2, 2},
        {"huge value count", 0, 0, 0x40000000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI3_ABC_Cost_Options loaded;
        loaded.process_priority = 1;
        std::vector<double> values(c.stored, 5.0);
        EXPECT_EQ(loaded.load_block(cost_block(c.time, c.cost, c.value, values)),
                  Qx_Status::record_mismatch);
        EXPECT_EQ(loaded.process_priority, 1);
        EXPECT_TRUE(loaded.time_discrete_values.empty());
    }
}

TEST(Generic_Options, FieldsKeepTheirMeaning) {
    UI3_Diagram_Options diagram;
    diagram.zoom = 0.5F;
    diagram.show_unconnected = true;
    UI3_Diagram_Options diagram_loaded;
    ASSERT_EQ(diagram_loaded.load_block(diagram.make_block()), Qx_Status::no_error);
    EXPECT_EQ(diagram_loaded.zoom, 0.5F);
    EXPECT_TRUE(diagram_loaded.show_unconnected);
    EXPECT_TRUE(diagram_loaded.is_a("UI_Diagram_Options"));

    UI3_Matrix_Options matrix;
    // Three different numbers, so that fields read in the wrong order would fail.
    matrix.font_size = 7;
    matrix.side_label_chars = 30;
    matrix.top_label_chars = 40;
    UI3_Matrix_Options matrix_loaded;
    ASSERT_EQ(matrix_loaded.load_block(matrix.make_block()), Qx_Status::no_error);
    EXPECT_EQ(matrix_loaded.font_size, 7);
    EXPECT_EQ(matrix_loaded.side_label_chars, 30);
    EXPECT_EQ(matrix_loaded.top_label_chars, 40);
}

TEST(Generic_Options, TextsAreCutToTheirFields) {
    UI_Print_Text_Options text;
    // The field has 51 bytes and keeps one for the terminator, so 50 of the 60 characters remain.
    text.header_text = std::string(60, 'h');
    UI_Print_Text_Options loaded;
    ASSERT_EQ(loaded.load_block(text.make_block()), Qx_Status::no_error);
    EXPECT_EQ(loaded.header_text, std::string(50, 'h'));

    // A field filled to its last byte without a terminator still ends inside the field.
    std::vector<std::uint8_t> block = UI_Attach_Options().make_block();
    std::fill(block.begin(), block.end(), 'd');
    UI_Attach_Options attach;
    ASSERT_EQ(attach.load_block(block), Qx_Status::no_error);
    EXPECT_EQ(attach.default_directory, std::string(50, 'd'));
}

TEST(User_Options, PrintOptionsUseTheGenericStream) {
    UI3_User_Options set;
    EXPECT_STREQ(set.print_options().class_name(), "UI_Print_Options");
    EXPECT_TRUE(set.print_options().is_a("UI_Print_Options"));
    // The print record goes by the generic name alone, so code that asks for the UI3 name gets
    // false.
    EXPECT_FALSE(set.print_options().is_a("UI3_Print_Options"));
    EXPECT_EQ(set.dump_options().dump_pools, -1);
    EXPECT_EQ(set.dump_options().rename_text, "_C1");
    EXPECT_TRUE(set.dump_options().rename_by_appending);
}

} // namespace
