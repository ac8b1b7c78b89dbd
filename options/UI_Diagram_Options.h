#pragma once

#include "options/UI_Option_Line.h"
#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

class Option_Block_Reader;
class Option_Block_Writer;

// How diagrams are shown and printed, and the default display of boxes, links and swim lanes.
// Its 436-byte part opens the block of UI3_Diagram_Options. Block order, which differs from
// the member order:
//   0 squeeze flag, 1 kit-form flag, 2 select-found flag, 3 custom-display flag,
//   4 screen font size, 8 print min size, 12 print max size (i32), 16 zoom (float),
//   20 screen font text[33], 53 box font size, 57 box font text[33], 90 box font format,
//   94 box font colour, 97 show-bitmap flag, 98 name-above flag, 99 bitmap file text[256],
//   355 link terminator, 359 box line, 370 link line, 381 swim-lane font size,
//   385 swim-lane font text[33], 418 swim-lane font format, 422 its colour, 425 its line.
class UI_Diagram_Options : public UI_Options_Base {
public:
    static constexpr std::size_t font_name_width = 33;
    static constexpr std::size_t bitmap_file_width = 256;
    static constexpr std::size_t generic_block_size = 436;

    UI_Diagram_Options();

    std::int32_t screen_font_size = 10;
    std::string screen_font_name; // on-screen and diagram-print face
    bool squeeze_onto_page = true;
    bool print_inside_kit_form = true;
    bool custom_display = false;
    std::int32_t print_min_font_size = 4;
    std::int32_t print_max_font_size = 10;
    float zoom = 1.0F; // divisor; 1.0 is 100%
    // A find that locates an element in the open diagram selects it before scrolling to it.
    bool select_found_element = true;
    std::int32_t box_font_size = 10;
    std::string box_font_name;
    std::int32_t box_font_format = 0; // 1 bold, 2 italic, 4 strike-out, 256 underline
    UI_Option_Color box_font_color;
    bool box_show_bitmap = false;
    bool box_name_above_bitmap = true; // false: below
    std::string box_bitmap_file;
    std::int32_t link_terminator = 1; // 0 none, 1 to 6 the terminator pictures
    UI_Option_Line box_line;
    UI_Option_Line link_line;
    std::int32_t swim_lane_font_size = 10;
    std::string swim_lane_font_name;
    std::int32_t swim_lane_font_format = 0;
    UI_Option_Color swim_lane_font_color;
    UI_Option_Line swim_lane_line;

protected:
    UI_Diagram_Options(const UI_Diagram_Options&) = default;
    UI_Diagram_Options& operator=(const UI_Diagram_Options&) = default;

    void write_generic(Option_Block_Writer& out) const;
    void read_generic(Option_Block_Reader& in);
};
