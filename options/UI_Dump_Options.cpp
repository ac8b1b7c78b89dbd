/*
 * Carries the generic export and import options through the opening 27 bytes of a block, with the
 * reading side mirroring the writing side field by field.
 */
#include "options/UI_Dump_Options.h"

#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

void UI_Dump_Options::write_generic(Option_Block_Writer& out) const {
    out.put_i32(dump_pools);
    out.put_i32(output_format);
    out.put_i32(dump_scope);
    out.put_flag(filter_pools);
    out.put_flag(save_as_project_file);
    out.put_i32(name_conflict_mode);
    out.put_i32(id_conflict_mode);
    out.put_i32(input_format);
    out.put_flag(from_save_file);
}

// Mode and format numbers are taken as stored, with no range check here, so code that uses them
// must cope with other values.
void UI_Dump_Options::read_generic(Option_Block_Reader& in) {
    dump_pools = in.i32();
    output_format = in.i32();
    dump_scope = in.i32();
    filter_pools = in.flag();
    save_as_project_file = in.flag();
    name_conflict_mode = in.i32();
    id_conflict_mode = in.i32();
    input_format = in.i32();
    from_save_file = in.flag();
}
