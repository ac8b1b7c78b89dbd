/*
 * Converts the Visio settings between their members and one fixed-width block, with load_block
 * reading the fields in exactly the order make_block puts them.
 */
#include "options/UI3_Visio_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

UI3_Visio_Options::UI3_Visio_Options() {
    // Slots 10 and 11 both start as "Connector", so a master name alone does not identify its
    // element kind.
    for (int i = 0; i < kind_count; ++i) {
        master_names[i] = default_masters[i];
    }
}

Qx_Status UI3_Visio_Options::load_block(std::span<const std::uint8_t> block) {
    // The size check comes before any read, so a refused block leaves the members as they were.
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    export_file = in.text(path_width);
    generation_target = in.text(path_width);
    save_mode = in.i32();
    import_file = in.text(path_width);
    import_map_file = in.text(path_width);
    stencil_file = in.text(path_width);
    export_map_file = in.text(path_width);
    // The twelve names begin at byte 1540, after six 256-byte texts and the 4-byte save mode.
    for (std::string& master : master_names) {
        master = in.text(master_width);
    }
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Visio_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_text(export_file, path_width);
    out.put_text(generation_target, path_width);
    out.put_i32(save_mode);
    out.put_text(import_file, path_width);
    out.put_text(import_map_file, path_width);
    out.put_text(stencil_file, path_width);
    out.put_text(export_map_file, path_width);
    for (const std::string& master : master_names) {
        out.put_text(master, master_width);
    }
    return out.take();
}
