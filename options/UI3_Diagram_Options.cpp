/*
 * Loads and stores the diagram options as a block of fixed size. One reader or writer passes
 * through the inherited part first and then the fields added here, so each call starts where the
 * previous one ended. The two methods must therefore keep the same sequence.
 */
#include "options/UI3_Diagram_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_Diagram_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    read_generic(in);
    presentation_mode = in.flag();
    show_unconnected = in.flag();
    swim_lanes = in.flag();
    show_link_ids = in.flag();
    replace_marked_with_decomps = in.flag();
    stack_ostn_referents = in.flag();
    clipboard_one_page = in.flag();
    clipboard_metric = in.flag();
    // The eight flags fill bytes 436 to 443, so the three numbers start at 444, 448 and 452 and
    // end at 456.
    process_numbering = in.i32();
    new_item_mode = in.i32();
    decomp_print_order = in.i32();
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Diagram_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    write_generic(out);
    out.put_flag(presentation_mode);
    out.put_flag(show_unconnected);
    out.put_flag(swim_lanes);
    out.put_flag(show_link_ids);
    out.put_flag(replace_marked_with_decomps);
    out.put_flag(stack_ostn_referents);
    out.put_flag(clipboard_one_page);
    out.put_flag(clipboard_metric);
    out.put_i32(process_numbering);
    out.put_i32(new_item_mode);
    out.put_i32(decomp_print_order);
    return out.take();
}
