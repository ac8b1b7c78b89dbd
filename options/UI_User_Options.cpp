/*
 * Runs the whole set of option records through one ordered list, generic_parts, which the storing,
 * loading and appending methods share. That keeps their order identical. Only append_blocks adds
 * this record's own block; the other two handle the parts alone.
 */
#include "options/UI_User_Options.h"

#include "model/Qx_Status.h"
#include "options/UI_Attach_Options.h"
#include "options/UI_Diagram_Options.h"
#include "options/UI_Dump_Options.h"
#include "options/UI_Matrix_Options.h"
#include "options/UI_Nodelist_Options.h"
#include "options/UI_Pool_Options.h"
#include "options/UI_Print_Options.h"
#include "options/UI_Print_Text_Options.h"

// The accessors are asked anew on each call, so the pointers are not kept between calls and own
// nothing.
std::array<UI_Options_Base*, 8> UI_User_Options::generic_parts() {
    return {&print_text_options(), &print_options(), &diagram_options(), &matrix_options(),
            &nodelist_options(),   &dump_options(),  &attach_options(),  &pool_options()};
}

Qx_Status UI_User_Options::write_parts(Db_If_OLE& store, int handle) const {
    Qx_Status code = Qx_Status::no_error;
    // The cast is needed because the accessors are not const; the loop itself calls only const
    // methods on the parts.
    for (const UI_Options_Base* part : const_cast<UI_User_Options*>(this)->generic_parts()) {
        code = part->write_to_file(store, handle);
    }
    return code;
}

void UI_User_Options::append_blocks(std::vector<std::uint8_t>& out) const {
    for (const UI_Options_Base* part : const_cast<UI_User_Options*>(this)->generic_parts()) {
        const std::vector<std::uint8_t> block = part->make_block();
        out.insert(out.end(), block.begin(), block.end());
    }
    const std::vector<std::uint8_t> own = make_block();
    out.insert(out.end(), own.begin(), own.end());
}

Qx_Status UI_User_Options::read_parts(Db_If_OLE& store, int handle) {
    Qx_Status code = Qx_Status::no_error;
    for (UI_Options_Base* part : generic_parts()) {
        // A failing record does not end the loop, so the records after it are still loaded.
        code = part->read_from_file(store, handle);
    }
    return code;
}
