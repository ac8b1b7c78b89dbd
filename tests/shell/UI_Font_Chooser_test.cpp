/*
 * Checks the font choice helpers: filling and reading the name and size combo boxes, listing the
 * installed families, and turning the answer of the font dialog into a Qx_Font_Info. The combo
 * tests use a small dialog made for them, with no window script. The last test answers the font
 * dialog through a scripted driver, which it must install and remove itself.
 */
#include "shell/UI_Font_Chooser.h"

#include "model/Qx_Font_Info.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "resources/Res_Dialog_Template.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using K = Res_Control_Kind;

// Control 145 takes the font names and 173 the sizes. Both are drop-down lists, so a value outside
// the list cannot be shown as typed text.
constexpr std::array kControls = std::to_array<Res_Control>({
    {145, K::combo_box, "", res_style::drop_down_list},
    {173, K::combo_box, "", res_style::drop_down_list},
});
const Res_Dialog kFontDialog{9101, "Fonts", kControls};

class Font_Combos : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dialog.Create()); }
    TComboBox& names() { return *dialog.combo_box(145); }
    TDialog dialog{nullptr, kFontDialog};
};

// The 23 sizes run from 4 to 48 in steps of 2. The expected index equals (current - 4) / 2 in
// integer division: 11 gives 3, which is size 10, and 3 gives 0, as -1 / 2 rounds towards zero.
// Sizes 2 and 50 give -1 and 23, outside the list, so nothing is selected and reading returns 10.
TEST_F(Font_Combos, size_list_and_selection) {
    struct Row {
        std::int32_t current;
        int selected;
        std::int32_t read;
    };
    const Row rows[] = {
        {10, 3, 10}, {11, 3, 10}, {3, 0, 4}, {2, -1, 10}, {48, 22, 48}, {50, -1, 10},
    };
    for (const Row& row : rows) {
        // A new dialog for each row, so that no entries or selection carry over from the row
        // before.
        TDialog sizes{nullptr, kFontDialog};
        ASSERT_TRUE(sizes.Create());
        fill_font_size_combo(sizes, row.current, 48, 173);
        TComboBox& combo = *sizes.combo_box(173);
        EXPECT_EQ(combo.GetCount(), 23);
        EXPECT_EQ(combo.GetString(0), "4");
        EXPECT_EQ(combo.GetString(22), "48");
        EXPECT_EQ(combo.GetSelIndex(), row.selected) << row.current;
        EXPECT_EQ(read_font_size_combo(sizes, 173), row.read) << row.current;
    }
}

// A listed name is selected as it is. For a missing one, TIMES at index 1 wins over the later
// Times, so the fallback ignores case and takes the first match; without either, index 0 is used.
TEST_F(Font_Combos, name_selection_falls_back_to_times_then_the_first) {
    fill_font_name_combo_from(names(), {"Arial", "Courier", "TIMES", "Times"}, "Courier");
    EXPECT_EQ(names().GetSelIndex(), 1);

    TDialog other{nullptr, kFontDialog};
    ASSERT_TRUE(other.Create());
    fill_font_name_combo_from(*other.combo_box(145), {"Arial", "TIMES", "Times"}, "Missing");
    EXPECT_EQ(other.combo_box(145)->GetSelIndex(), 1);

    TDialog third{nullptr, kFontDialog};
    ASSERT_TRUE(third.Create());
    fill_font_name_combo_from(*third.combo_box(145), {"Arial", "Verdana"}, "Missing");
    EXPECT_EQ(third.combo_box(145)->GetSelIndex(), 0);

    // Arial would fit in 31 bytes, yet the buffer is left as it was. With 32 bytes, room for a
    // name of 31 characters and its null, the name is copied.
    char small[31] = "kept";
    read_font_name_combo(third, small, sizeof small);
    EXPECT_STREQ(small, "kept");
    char buffer[32] = "old";
    read_font_name_combo(third, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Arial");
}

// Each family once, by its own name: a family that two foundries make is not listed as
// "Name [Foundry]".
TEST(UI_Font_Chooser, families_are_in_byte_order) {
    const std::vector<std::string> all = list_font_families(0);
    EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
    // The list is sorted, so equal names would be neighbours and comparing adjacent entries finds
    // every duplicate.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
    for (const std::string& name : all) {
        EXPECT_LE(name.size(), 31U);
        EXPECT_FALSE(name.find(" [") != std::string::npos && name.back() == ']') << name;
    }
    EXPECT_FALSE(list_font_families(1).empty());
}

TEST(UI_Font_Chooser, choice_rebuilds_the_format_and_cancel_keeps_the_info) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver([&failures](const std::string& f) { failures.push_back(f); });
    // The driver is installed for the whole process and lives on this stack frame, so it has to be
    // taken out again before the test ends.
    set_ui_driver(&driver);

    Qx_Font_Info info;
    info.face = "Arial";
    info.size = 12;
    info.format = 0x8 | Qx_Font_Info::bold; // an unknown bit and bold
    info.color = {1, 2, 3};
    const Qx_Font_Info before = info;
    // No answer stands for Cancel, which must leave every field alone, the unknown format bit
    // included.
    driver.answer_font(std::nullopt);
    EXPECT_FALSE(choose_font_info(info, nullptr));
    EXPECT_EQ(info, before);

    Font_Request chosen;
    chosen.face = "Liberation Serif";
    chosen.point_size = 60; // past the dialog's largest
    chosen.italic = true;
    chosen.underline = true;
    chosen.strike_out = true;
    chosen.colour = 0x00302010;
    driver.answer_font(chosen);
    // The format is built anew from the request, so the old bold and the unknown bit are both
    // gone. Size 60 is held to 48. The colour has red in its lowest byte: 0x00302010 gives 0x10,
    // 0x20, 0x30.
    EXPECT_TRUE(choose_font_info(info, nullptr));
    EXPECT_EQ(info.face, "Liberation Serif");
    EXPECT_EQ(info.size, 48);
    EXPECT_EQ(info.format,
              Qx_Font_Info::italic | Qx_Font_Info::strike_out | Qx_Font_Info::underline);
    EXPECT_EQ(info.color, (Qx_Color{0x10, 0x20, 0x30}));

    chosen.point_size = 20;
    chosen.bold = true;
    driver.answer_font(chosen);
    // The fixed size of 9 wins over the 20 that was chosen, while the style still follows the
    // choice.
    EXPECT_TRUE(choose_font_info_fixed_size(info, nullptr, 9));
    EXPECT_EQ(info.size, 9);
    EXPECT_NE(info.format & Qx_Font_Info::bold, 0U);

    driver.check_done();
    set_ui_driver(nullptr);
    EXPECT_TRUE(failures.empty());
}

} // namespace
