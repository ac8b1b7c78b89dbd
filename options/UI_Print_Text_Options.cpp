/*
 * Holds the look of printed text and packs it into a block and back in one fixed sequence. The
 * fields start at bytes 0, 1, 5, 38 and 89, so changing one width moves everything after it.
 */
#include "options/UI_Print_Text_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/Option_Texts.h"

// These starting texts stay in force when the stream is missing or load_block refuses the block.
UI_Print_Text_Options::UI_Print_Text_Options()
    : font_name(option_text::default_font_face), header_text(option_text::print_header),
      footer_text(option_text::print_footer) {}

Qx_Status UI_Print_Text_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    inside_kit_form = in.flag();
    font_size = in.i32();
    // The width counts the closing NUL, so a stored face name has at most 32 characters.
    font_name = in.text(font_name_width);
    header_text = in.text(page_text_width);
    footer_text = in.text(page_text_width);
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI_Print_Text_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_flag(inside_kit_form);
    out.put_i32(font_size);
    out.put_text(font_name, font_name_width);
    out.put_text(header_text, page_text_width);
    out.put_text(footer_text, page_text_width);
    return out.take();
}
