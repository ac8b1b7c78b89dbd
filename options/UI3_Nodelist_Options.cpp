/*
 * Loads and stores the node-list options, the inherited fields first.
 */
#include "options/UI3_Nodelist_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_Nodelist_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    read_generic(in);
    // The flag is the block's last byte, at offset 45, so it can be read only after read_generic
    // has consumed the bytes before it.
    sort_alphabetical = in.flag();
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Nodelist_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    write_generic(out);
    out.put_flag(sort_alphabetical);
    return out.take();
}
