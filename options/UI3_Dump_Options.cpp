/*
 * Sets the starting values of the text export and import options and moves them to and from their
 * fixed block, the inherited fields first.
 */
#include "options/UI3_Dump_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/Option_Texts.h"

UI3_Dump_Options::UI3_Dump_Options() : rename_text(option_text::rename_suffix) {
    // An inherited member cannot stand in the initializer list, so it is set once the base is
    // built.
    id_conflict_mode = 0;
}

Qx_Status UI3_Dump_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    read_generic(in);
    import_selected_diagram = in.flag();
    rename_by_appending = in.flag();
    // The text field starts at byte 29, after 27 generic bytes and two flags.
    rename_text = in.text(rename_text_width);
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Dump_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    write_generic(out);
    out.put_flag(import_selected_diagram);
    out.put_flag(rename_by_appending);
    out.put_text(rename_text, rename_text_width);
    return out.take();
}
