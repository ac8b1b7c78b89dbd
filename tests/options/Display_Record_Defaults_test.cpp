/*
 * Checks how the diagram options are written into existing display records for an element and a
 * link. Each test puts known values into the options and into record fields that the options do
 * not cover, applies the defaults, and then compares both groups. Style fields must take the
 * option values, while the other checked fields must keep theirs.
 */
#include "options/Display_Defaults.h"

#include "model/Qx_Display_Base.h"
#include "options/UI3_Diagram_Options.h"

#include <gtest/gtest.h>

namespace {

TEST(Display_Record_Defaults, ElementRecordTakesEveryStyleFieldFromTheOptions) {
    UI3_Diagram_Options options;
    options.box_show_bitmap = true;
    options.box_name_above_bitmap = false;
    options.box_bitmap_file = "/pics/box.bmp";
    options.box_line = {2, {1, 2, 3}, 4};
    options.box_font_format = 0x103;
    options.box_font_size = 14;
    options.box_font_name = "";
    options.box_font_color = {9, 8, 7};

    Qx_Disp_Linkable record(12);
    record.enabled = true;
    // The option's font name is empty, and it must still replace this face: an empty name is
    // copied, not taken as unset.
    record.font.face = "Old Face";
    set_linkable_display_defaults(record, options);
    EXPECT_TRUE(record.show_bitmap);
    EXPECT_EQ(record.name, "/pics/box.bmp");
    EXPECT_EQ(record.name_position, Qx_Disp_Linkable::name_below_bitmap);
    EXPECT_EQ(record.line, (Qx_Line_Info{2, {1, 2, 3}, 4}));
    EXPECT_EQ(record.font, (Qx_Font_Info{0x103, {9, 8, 7}, "", 14}));
    EXPECT_TRUE(record.enabled);
    EXPECT_EQ(record.owner_id(), 12u);
}

TEST(Display_Record_Defaults, LinkRecordKeepsItsLabel) {
    UI3_Diagram_Options options;
    options.link_terminator = 5;
    options.link_line = {1, {4, 5, 6}, 3};
    Qx_Disp_Link record(0);
    record.label = "kept";
    set_link_display_defaults(record, options);
    EXPECT_EQ(record.arrow_style, 5);
    EXPECT_EQ(record.line, (Qx_Line_Info{1, {4, 5, 6}, 3}));
    EXPECT_EQ(record.label, "kept");
}

} // namespace
