/*
 * Turns the diagram options into display defaults in two steps: one pair of functions copies the
 * options into plain structs, and the set_ pair calls those and converts the result into the
 * model's display records. Lines and colors keep the options' own types until the second step, so
 * the structs can be used without the model's types.
 */
#include "options/Display_Defaults.h"

#include "model/Qx_Display_Base.h"
#include "options/UI_Diagram_Options.h"

namespace {

// These numbers go into the record unchanged, so they must agree with the values noted at
// name_position in Linkable_Display_Defaults.
constexpr std::int32_t name_above_bitmap = 1;
constexpr std::int32_t name_below_bitmap = 2;

Qx_Color record_color(const UI_Option_Color& color) {
    return {color.red, color.green, color.blue};
}

// The values are passed by position, so the order style, color, width has to match Qx_Line_Info.
Qx_Line_Info record_line(const UI_Option_Line& line) {
    return {line.style, record_color(line.color), line.width};
}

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

void set_linkable_display_defaults(Qx_Disp_Linkable& record, const UI_Diagram_Options& options) {
    const Linkable_Display_Defaults defaults = linkable_display_defaults(options);
    record.show_bitmap = defaults.show_bitmap;
    // The record's name field takes the bitmap file here, not a name of the element.
    record.name = defaults.bitmap_file;
    record.name_position = defaults.name_position;
    record.line = record_line(defaults.line);
    record.font.format = defaults.font_format;
    record.font.size = defaults.font_size;
    record.font.face = defaults.font_face;
    record.font.color = record_color(defaults.font_color);
}

void set_link_display_defaults(Qx_Disp_Link& record, const UI_Diagram_Options& options) {
    const Link_Display_Defaults defaults = link_display_defaults(options);
    record.arrow_style = defaults.arrow_style;
    record.line = record_line(defaults.line);
}
