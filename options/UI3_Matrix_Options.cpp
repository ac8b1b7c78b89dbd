/*
 * Loads and stores the matrix options, with the colour array following the inherited fields.
 */
#include "options/UI3_Matrix_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_Matrix_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    read_generic(in);
    // Colours are taken as stored, without a range check; entry i lies at byte 46 + 4 * i, the
    // last at 82.
    for (std::int32_t& color : code_colors) {
        color = in.i32();
    }
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Matrix_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    write_generic(out);
    for (const std::int32_t color : code_colors) {
        out.put_i32(color);
    }
    return out.take();
}
