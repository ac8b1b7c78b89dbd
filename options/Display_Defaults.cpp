#include "options/Display_Defaults.h"

#include "options/UI_Diagram_Options.h"

namespace {

constexpr std::int32_t name_above_bitmap = 1;
constexpr std::int32_t name_below_bitmap = 2;

} // namespace

Linkable_Display_Defaults linkable_display_defaults(const UI_Diagram_Options& options) {
    Linkable_Display_Defaults defaults;
    defaults.show_bitmap = options.box_show_bitmap;
    defaults.bitmap_file = options.box_bitmap_file;
    defaults.name_position = options.box_name_above_bitmap ? name_above_bitmap : name_below_bitmap;
    defaults.line = options.box_line;
    defaults.font_format = static_cast<std::uint32_t>(options.box_font_format);
    defaults.font_size = options.box_font_size;
    defaults.font_face = options.box_font_name;
    defaults.font_color = options.box_font_color;
    return defaults;
}

Link_Display_Defaults link_display_defaults(const UI_Diagram_Options& options) {
    Link_Display_Defaults defaults;
    defaults.arrow_style = options.link_terminator;
    defaults.line = options.link_line;
    return defaults;
}
