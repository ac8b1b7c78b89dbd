/*
 * Stores the XML target folder and file name as two fixed-width texts; check_special_characters
 * takes no part in either direction.
 */
#include "options/UI3_XML_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_XML_Options::load_block(std::span<const std::uint8_t> block) {
    // A refused block leaves both texts unchanged.
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    target_path = in.text(path_width);
    file_name = in.text(name_width);
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_XML_Options::make_block() const {
    Option_Block_Writer out(block_size);
    // The empty vector stands for a block that could not be built.
    if (!out.ok()) {
        return {};
    }
    out.put_text(target_path, path_width);
    out.put_text(file_name, name_width);
    return out.take();
}
