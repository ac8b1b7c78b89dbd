/*
 * Moves the generic diagram options to and from the opening part of a larger block. Both methods
 * work on a reader or writer that the caller has set up, and neither checks sizes or reports a
 * status. They must name the same fields in the same order, because the block holds no tags to
 * tell one field from another.
 */
#include "options/UI_Diagram_Options.h"

#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/Option_Texts.h"

// The three font faces start out the same; the remaining members take their defaults from the
// class definition.
UI_Diagram_Options::UI_Diagram_Options()
    : screen_font_name(option_text::default_font_face),
      box_font_name(option_text::default_font_face),
      swim_lane_font_name(option_text::default_font_face) {}

// Must be the first thing put into the block, as the byte positions count from its start.
void UI_Diagram_Options::write_generic(Option_Block_Writer& out) const {
    out.put_flag(squeeze_onto_page);
    out.put_flag(print_inside_kit_form);
    // This flag and the next stand in stored order, not member order; swapping them here alone
    // would exchange their values on load.
    out.put_flag(select_found_element);
    out.put_flag(custom_display);
    out.put_i32(screen_font_size);
    out.put_i32(print_min_font_size);
    out.put_i32(print_max_font_size);
    out.put_f32(zoom);
    out.put_text(screen_font_name, font_name_width);
    out.put_i32(box_font_size);
    out.put_text(box_font_name, font_name_width);
    out.put_i32(box_font_format);
    out.put_color(box_font_color);
    out.put_flag(box_show_bitmap);
    out.put_flag(box_name_above_bitmap);
    out.put_text(box_bitmap_file, bitmap_file_width);
    out.put_i32(link_terminator);
    // Each line takes 11 bytes, 4 for style, 3 for colour and 4 for width, so the box line fills
    // bytes 359 to 369.
    out.put_line(box_line);
    out.put_line(link_line);
    out.put_i32(swim_lane_font_size);
    out.put_text(swim_lane_font_name, font_name_width);
    out.put_i32(swim_lane_font_format);
    out.put_color(swim_lane_font_color);
    out.put_line(swim_lane_line);
}

// Overwrites the members one by one as it goes, so the caller has to check the block length
// beforehand.
void UI_Diagram_Options::read_generic(Option_Block_Reader& in) {
    squeeze_onto_page = in.flag();
    print_inside_kit_form = in.flag();
    select_found_element = in.flag();
    custom_display = in.flag();
    screen_font_size = in.i32();
    print_min_font_size = in.i32();
    print_max_font_size = in.i32();
    zoom = in.f32();
    screen_font_name = in.text(font_name_width);
    box_font_size = in.i32();
    box_font_name = in.text(font_name_width);
    box_font_format = in.i32();
    box_font_color = in.color();
    box_show_bitmap = in.flag();
    box_name_above_bitmap = in.flag();
    box_bitmap_file = in.text(bitmap_file_width);
    link_terminator = in.i32();
    box_line = in.line();
    link_line = in.line();
    swim_lane_font_size = in.i32();
    swim_lane_font_name = in.text(font_name_width);
    swim_lane_font_format = in.i32();
    swim_lane_font_color = in.color();
    swim_lane_line = in.line();
}
