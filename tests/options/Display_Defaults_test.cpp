/*
 * Checks that display defaults for boxes and links are taken from the diagram options, and that
 * text extents come from a table of widths per character code. The box test works on a local
 * options object, while the link test changes the options shared by the program and puts them
 * back. The table test starts with an unset table, fills it and then measures single texts and
 * lists of lines.
 */
#include "options/Display_Defaults.h"

#include "options/Char_Width_Table.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

TEST(Display_Defaults, BoxDefaultsFollowTheDiagramOptions) {
    UI3_Diagram_Options options;
    const Linkable_Display_Defaults fresh = linkable_display_defaults(options);
    EXPECT_FALSE(fresh.show_bitmap);
    EXPECT_EQ(fresh.name_position, 1);
    EXPECT_EQ(fresh.font_face, "Times New Roman");
    EXPECT_EQ(fresh.font_size, 10);
    EXPECT_EQ(fresh.line, UI_Option_Line{});

    options.box_show_bitmap = true;
    options.box_name_above_bitmap = false;
    options.box_bitmap_file = "/pics/box.bmp";
    options.box_line = {2, {1, 2, 3}, 4};
    options.box_font_format = 0x101;
    options.box_font_size = 14;
    options.box_font_name = "";
    options.box_font_color = {9, 8, 7};
    // Links get a line of their own here, so a box built from link_line instead of box_line would
    // fail the line check below.
    options.link_line = {1, {4, 5, 6}, 3};
    const Linkable_Display_Defaults box = linkable_display_defaults(options);
    EXPECT_TRUE(box.show_bitmap);
    EXPECT_EQ(box.name_position, 2);
    EXPECT_EQ(box.bitmap_file, "/pics/box.bmp");
    EXPECT_EQ(box.line, (UI_Option_Line{2, {1, 2, 3}, 4}));
    EXPECT_EQ(box.font_format, 0x101U);
    EXPECT_EQ(box.font_size, 14);
    EXPECT_EQ(box.font_face, "");
    EXPECT_EQ(box.font_color, (UI_Option_Color{9, 8, 7}));
}

TEST(Display_Defaults, LinkDefaultsFollowTheDiagramOptions) {
    UI3_User_Options& program = user_options();
    // A copy by value, since the edits below reach the options that later tests in the same
    // process would also see.
    const UI3_Diagram_Options kept = program.diagram_options();
    program.diagram_options().link_terminator = 5;
    program.diagram_options().link_line = {1, {4, 5, 6}, 3};
    const Link_Display_Defaults link = link_display_defaults(user_options().diagram_options());
    EXPECT_EQ(link.arrow_style, 5);
    EXPECT_EQ(link.line, (UI_Option_Line{1, {4, 5, 6}, 3}));
    program.diagram_options() = kept;
}

TEST(Char_Width_Table, ExtentIsTheWidestLine) {
    Char_Width_Table table;
    EXPECT_EQ(table.text_width("anything"), 0);
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    widths['i'] = 3;
    widths['W'] = 11;
    widths[0xE9] = 7; // a Windows-1252 letter counts by its code, not as a negative char
    table.set_widths(widths);
    EXPECT_EQ(table.text_width(""), 0);
    EXPECT_EQ(table.text_width("ii"), 2 * table.text_width("i"));
    // The widths are 3 * 3 = 9, 11 and 2 * 7 = 14, so the line with the most characters is not the
    // widest.
    const std::vector<std::string_view> lines = {"iii", "W", "\xE9\xE9"};
    EXPECT_EQ(widest_line(table, lines), 14);
    const std::vector<std::string_view> empty_lines = {"", ""};
    EXPECT_EQ(widest_line(table, empty_lines), 0);
    EXPECT_EQ(widest_line(table, {}), 0);
}

} // namespace
