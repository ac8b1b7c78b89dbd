#pragma once

#include "options/UI_Option_Line.h"

#include <cstdint>
#include <string>

class Qx_Disp_Link;
class Qx_Disp_Linkable;
class UI_Diagram_Options;

// The default display of a box element and of a link, as the diagram options give them. The
// display-style records of elements and links start from these values before their own
// hidden record is read over them.
struct Linkable_Display_Defaults {
    bool show_bitmap = false;
    std::string bitmap_file;
    std::int32_t name_position = 1; // 1 above the bitmap, 2 below
    UI_Option_Line line;
    std::uint32_t font_format = 0;
    std::int32_t font_size = 10;
    std::string font_face;
    UI_Option_Color font_color;
};

struct Link_Display_Defaults {
    std::int32_t arrow_style = 1;
    UI_Option_Line line;
};

Linkable_Display_Defaults linkable_display_defaults(const UI_Diagram_Options& options);
Link_Display_Defaults link_display_defaults(const UI_Diagram_Options& options);

// Fill a display record with these defaults before its element's hidden record is read over
// them. The record's enabled flag, and the link's label, are left as they are.
void set_linkable_display_defaults(Qx_Disp_Linkable& record, const UI_Diagram_Options& options);
void set_link_display_defaults(Qx_Disp_Link& record, const UI_Diagram_Options& options);
