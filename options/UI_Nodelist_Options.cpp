/*
 * Carries the generic node list options through the opening 45 bytes of a block, both methods
 * relying on the same field order.
 */
#include "options/UI_Nodelist_Options.h"

#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/Option_Texts.h"

UI_Nodelist_Options::UI_Nodelist_Options() : font_name(option_text::default_font_face) {}

void UI_Nodelist_Options::write_generic(Option_Block_Writer& out) const {
    out.put_flag(print_inside_kit_form);
    out.put_flag(print_icons);
    out.put_flag(print_triangles);
    out.put_flag(display_icons);
    // The four one-byte flags put this count at byte 4, the font size at 8 and the face at 12.
    out.put_i32(max_node_chars);
    out.put_i32(font_size);
    out.put_text(font_name, font_name_width);
}

// The stored character count is taken without applying the dialog's range.
void UI_Nodelist_Options::read_generic(Option_Block_Reader& in) {
    print_inside_kit_form = in.flag();
    print_icons = in.flag();
    print_triangles = in.flag();
    display_icons = in.flag();
    max_node_chars = in.i32();
    font_size = in.i32();
    font_name = in.text(font_name_width);
}
