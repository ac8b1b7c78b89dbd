/*
 * Moves the HTML generation options between their members and a block of fixed size. The block
 * holds no field names or offsets, so only the matching order and widths in the two methods give
 * each byte its meaning.
 */
#include "options/UI3_HTML_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_HTML_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    target_folder = in.text(path_width);
    start_page = in.text(name_width);
    email = in.text(name_width);
    frames = in.i32();
    feedback_scope = in.flag();
    email_subject = in.flag();
    // Fields are packed without padding: this number starts at byte 364, straight after the two
    // flags at 362 and 363.
    pool_list_style = in.i32();
    page_extension_html = in.i32();
    index_style_sheet_on = in.flag();
    model_style_sheet_on = in.flag();
    index_style_sheet = in.text(path_width);
    model_style_sheet = in.text(path_width);
    help_project_on = in.flag();
    help_project_name = in.text(name_width);
    printer_resolution = in.flag();
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_HTML_Options::make_block() const {
    // The block size is a literal in the class, not a sum of the fields, so adding or widening a
    // field means changing it too.
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_text(target_folder, path_width);
    out.put_text(start_page, name_width);
    out.put_text(email, name_width);
    out.put_i32(frames);
    out.put_flag(feedback_scope);
    out.put_flag(email_subject);
    out.put_i32(pool_list_style);
    out.put_i32(page_extension_html);
    out.put_flag(index_style_sheet_on);
    out.put_flag(model_style_sheet_on);
    out.put_text(index_style_sheet, path_width);
    out.put_text(model_style_sheet, path_width);
    out.put_flag(help_project_on);
    out.put_text(help_project_name, name_width);
    out.put_flag(printer_resolution);
    return out.take();
}
