/*
 * Checks how fonts are described from point sizes, font records and report styles, and how tabs
 * are expanded to blanks. Three routes lead to a description: from a point size and a device
 * context, from a font record with or without a context, and for the screen. They share the
 * rounding of heights and the cut of long face names, but differ in how they treat size 0 and
 * which style bits they know. The program character set is process-wide state that the
 * font-creating calls read, so the test that changes it puts it back.
 */
#include "views/UI_Font_Maker.h"

#include "model/Qx_Font_Info.h"
#include "options/Char_Width_Table.h"
#include "platform/gdi/Record_Dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

gdi::Record_Dc dc_at(int dpi) {
    gdi::Device_Caps caps;
    caps.dpi_x = dpi;
    caps.dpi_y = dpi;
    return gdi::Record_Dc(caps);
}

// The height is points * dpi / 72, rounded and negated, and at least 1 in size for point fonts: 11
// * 120 / 72 = 18.33 gives -18.
TEST(UI_Font_Maker, point_font_heights_round_and_never_reach_zero) {
    struct Row {
        std::int32_t points;
        int dpi;
        int height;
    };
    const Row rows[] = {
        {0, 96, -1},    // 0 would ask the device for its default size
        {1, 30, -1},    // 30/72 rounds to 0
        {1, 60, -1},    // 60/72 rounds to 1
        {10, 96, -13},  // 13.33
        {12, 96, -16},  // exact
        {9, 120, -15},  // exactly 15
        {11, 120, -18}, // 18.33
        {7, 108, -11},  // 10.5 rounds away from zero
    };
    for (const Row& row : rows) {
        gdi::Record_Dc dc = dc_at(row.dpi);
        EXPECT_EQ(create_point_font(dc, row.points, "Arial", 0).log.height, row.height)
            << row.points << " pt at " << row.dpi;
    }
    // The font-record path has no -1 rule.
    gdi::Record_Dc dc = dc_at(96);
    Qx_Font_Info info;
    info.size = 0;
    EXPECT_EQ(fill_logfont_from_info(info, &dc).height, 0);
    info.size = 10;
    EXPECT_EQ(fill_logfont_from_info(info, &dc).height, -13);
    // Without a context the resolution of the screen is used instead.
    EXPECT_EQ(fill_logfont_from_info(info, nullptr).height,
              gdi::font_height_from_points(10, screen_dpi_y()));
    EXPECT_EQ(create_screen_font(0, "Arial").log.height, 0);
}

TEST(UI_Font_Maker, faces_are_cut_or_taken_from_the_context) {
    gdi::Record_Dc dc = dc_at(96);
    gdi::Font selected;
    selected.log.set_face("Liberation Serif");
    // Has to come before the calls below, one of which takes its face from the font currently
    // selected in the context.
    dc.select_font(selected);
    EXPECT_EQ(create_point_font(dc, 10, "", 0).log.face_name(), "Liberation Serif");
    const std::string long_face(40, 'x');
    // A GDI face name holds 32 characters including the terminator, so 31 of the 40 remain.
    EXPECT_EQ(create_point_font(dc, 10, long_face, 0).log.face_name(), std::string(31, 'x'));
    Qx_Font_Info info;
    info.face = long_face;
    EXPECT_EQ(fill_logfont_from_info(info, &dc).face_name(), std::string(31, 'x'));
    EXPECT_EQ(create_screen_font(10, "").log.face_name(), screen_face());
}

// In both encodings 1 is bold, 2 is italic and 0x100 is underline; they differ on 4. Weight is 0,
// not a normal weight, when bold is absent. Failure messages print the bits in decimal, so 0x104
// shows as 260.
TEST(UI_Font_Maker, style_and_format_bits_map_to_the_description) {
    gdi::Record_Dc dc = dc_at(96);
    struct Row {
        std::uint32_t format;
        int weight;
        bool italic, underline, strike_out;
    };
    // Font records: bit 4 is strike-out.
    const Row info_rows[] = {
        {0x104, 0, false, true, true},
        {0x3, gdi::FW_BOLD, true, false, false},
        {0x8, 0, false, false, false},
    };
    for (const Row& row : info_rows) {
        Qx_Font_Info info;
        info.format = row.format;
        const gdi::Log_Font log = fill_logfont_from_info(info, &dc);
        EXPECT_EQ(log.weight, row.weight) << row.format;
        EXPECT_EQ(log.italic, row.italic) << row.format;
        EXPECT_EQ(log.underline, row.underline) << row.format;
        EXPECT_EQ(log.strike_out, row.strike_out) << row.format;
    }
    // Report styles: 0x100 is underline, 4 means nothing.
    const Row style_rows[] = {
        {0x101, gdi::FW_BOLD, false, true, false},
        {0x2, 0, true, false, false},
        {0x4, 0, false, false, false},
    };
    for (const Row& row : style_rows) {
        const gdi::Log_Font log = create_style_font(dc, 10, row.format, "Arial").log;
        EXPECT_EQ(log.weight, row.weight) << row.format;
        EXPECT_EQ(log.italic, row.italic) << row.format;
        EXPECT_EQ(log.underline, row.underline) << row.format;
        EXPECT_EQ(log.strike_out, row.strike_out) << row.format;
    }
}

TEST(UI_Font_Maker, character_set_follows_the_published_choice) {
    gdi::Record_Dc dc = dc_at(96);
    Qx_Font_Info info;
    // Saved for the last line of the test. The checks in between are non-fatal, so the restore
    // runs even when one of them fails.
    const int before = program_charset();
    set_program_charset(gdi::ANSI_CHARSET);
    EXPECT_EQ(create_point_font(dc, 10, "Arial", 0).log.charset, gdi::ANSI_CHARSET);
    EXPECT_EQ(create_font_from_info(&dc, info).log.charset, gdi::ANSI_CHARSET);

    // ANSI_CHARSET is 0, which a zeroed description would hold anyway; only a nonzero choice shows
    // that each creating call really applies it.
    set_program_charset(gdi::SHIFTJIS_CHARSET);
    EXPECT_EQ(create_point_font(dc, 10, "Arial", 0).log.charset, gdi::SHIFTJIS_CHARSET);
    EXPECT_EQ(create_style_font(dc, 10, 0, "Arial").log.charset, gdi::SHIFTJIS_CHARSET);
    EXPECT_EQ(create_font_from_info(&dc, info).log.charset, gdi::SHIFTJIS_CHARSET);
    EXPECT_EQ(create_screen_font(10, "Arial").log.charset, gdi::SHIFTJIS_CHARSET);
    // The bare description carries no character set.
    EXPECT_EQ(fill_logfont_from_info(info, &dc).charset, gdi::ANSI_CHARSET);
    // Any other value leaves the choice as it was.
    set_program_charset(77);
    EXPECT_EQ(program_charset(), gdi::SHIFTJIS_CHARSET);
    set_program_charset(before);
}

Char_Width_Table tab_widths() {
    std::array<std::int32_t, Char_Width_Table::code_count> widths{};
    widths.fill(5);
    // Has to follow the fill, which would overwrite it. With blanks at 3 and letters at 5, padding
    // often cannot land exactly on a stop, so the overshoot becomes visible.
    widths[' '] = 3;
    Char_Width_Table table;
    table.set_widths(widths);
    return table;
}

TEST(UI_Font_Maker, tabs_become_blanks_up_to_the_stop) {
    struct Row {
        const char* name;
        const char* text;
        std::size_t size;
        std::vector<std::int32_t> stops;
        const char* expected;
    };
    // Stops are counted in widths of A, here 5. For stops 2 and 4: "a" ends at 5 and two blanks
    // reach 11, past 10; "b" ends at 16 and two more reach 22, past 20. In the row of size 6, five
    // characters fit beside the terminator, so the third blank is the last thing kept.
    const std::vector<Row> rows = {
        // "ab" ends at 10; stop 4 is 20 (4 A-widths); blanks of 3 reach 22.
        {"pads to the first blank boundary past the stop", "ab\tcd", 64, {4}, "ab    cd"},
        {"a word past the stop gets no blank", "abcde\tf", 64, {4}, "abcdef"},
        {"each tab its own stop", "a\tb\tc", 64, {2, 4}, "a  b  c"},
        {"cut to the buffer and terminated", "ab\tcd", 6, {4}, "ab   "},
        {"a tab without a stop ends the text", "a\tb\tc", 64, {2}, "a  b"},
    };
    const Char_Width_Table table = tab_widths();
    for (const Row& row : rows) {
        // The filler makes a misplaced terminator show up as stray # characters in the result. The
        // size has to cover the input and its terminator: "ab\tcd" needs exactly 6.
        std::vector<char> buffer(row.size, '#');
        const std::string text = row.text;
        std::copy(text.begin(), text.end(), buffer.begin());
        buffer[text.size()] = '\0';
        // Expansion happens in place, so the size passed is that of the whole buffer, not the
        // length of the text.
        expand_tabs(buffer.data(), buffer.size(), table, row.stops.data(), row.stops.size());
        EXPECT_EQ(std::string(buffer.data()), row.expected) << row.name;
    }
}

} // namespace
