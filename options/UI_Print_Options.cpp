/*
 * Packs the report settings into a block and back; both methods must keep the same field order,
 * since position alone identifies a value: the fields start at bytes 0, 4, 8, 12 and 16.
 */
#include "options/UI_Print_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI_Print_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    print_fields = in.i32();
    print_details = in.i32();
    first_page_number = in.i32();
    print_scope = in.i32();
    output_target = in.i32();
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI_Print_Options::make_block() const {
    Option_Block_Writer out(block_size);
    // The empty block tells write_to_file to answer out_of_memory without touching the stream.
    if (!out.ok()) {
        return {};
    }
    out.put_i32(print_fields);
    out.put_i32(print_details);
    out.put_i32(first_page_number);
    out.put_i32(print_scope);
    out.put_i32(output_target);
    return out.take();
}
