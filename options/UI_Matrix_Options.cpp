/*
 * Carries the generic matrix options through the opening 46 bytes of a block owned by the caller.
 */
#include "options/UI_Matrix_Options.h"

#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/Option_Texts.h"

UI_Matrix_Options::UI_Matrix_Options() : font_name(option_text::default_font_face) {}

void UI_Matrix_Options::write_generic(Option_Block_Writer& out) const {
    out.put_flag(print_inside_kit_form);
    // The font size goes ahead of the label widths, at byte 1, which puts the face at byte 13.
    out.put_i32(font_size);
    out.put_i32(side_label_chars);
    out.put_i32(top_label_chars);
    out.put_text(font_name, font_name_width);
}

// Label widths are not held to the dialog's limits here.
void UI_Matrix_Options::read_generic(Option_Block_Reader& in) {
    print_inside_kit_form = in.flag();
    font_size = in.i32();
    side_label_chars = in.i32();
    top_label_chars = in.i32();
    font_name = in.text(font_name_width);
}
