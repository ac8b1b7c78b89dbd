/*
 * Packs the pool list settings into a block and back. Reader and writer step through the bytes in
 * sequence, so both methods must keep the same field order and widths: flags at 0 to 2, bits at 3,
 * text from 7 to 57.
 */
#include "options/UI_Pool_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI_Pool_Options::load_block(std::span<const std::uint8_t> block) {
    // Refusing a short block before the first assignment prevents a half-loaded record.
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    alphabetize = in.flag();
    exact_case_names = in.flag();
    filter_on = in.flag();
    filter_flags = in.i32();
    creator_filter = in.text(creator_width);
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI_Pool_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_flag(alphabetize);
    out.put_flag(exact_case_names);
    out.put_flag(filter_on);
    out.put_i32(filter_flags);
    out.put_text(creator_filter, creator_width);
    return out.take();
}
