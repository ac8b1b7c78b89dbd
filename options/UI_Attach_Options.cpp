/*
 * Keeps the attachment directory as a block that is a single text field, so block_size serves as
 * both block length and field width.
 */
#include "options/UI_Attach_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI_Attach_Options::load_block(std::span<const std::uint8_t> block) {
    // On refusal the directory held before stays.
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    default_directory = in.text(block_size);
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI_Attach_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_text(default_directory, block_size);
    return out.take();
}
