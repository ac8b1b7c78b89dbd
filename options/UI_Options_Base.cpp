/*
 * Moves an option record between memory and its stream: make_block and load_block, supplied by the
 * derived record, handle the layout, while class_name() names the same stream for writing and
 * reading.
 */
#include "options/UI_Options_Base.h"

#include "model/Db_If_OLE.h"
#include "model/Qx_Status.h"

Qx_Status UI_Options_Base::write_to_file(Db_If_OLE& store, int handle) const {
    const std::vector<std::uint8_t> block = make_block();
    if (block.empty()) {
        return Qx_Status::out_of_memory;
    }
    return store.write_stream(handle, block, class_name());
}

Qx_Status UI_Options_Base::read_from_file(Db_If_OLE& store, int handle) {
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    const std::vector<std::uint8_t> block = store.read_stream(handle, class_name(), code, length);
    // Tested before load_block, so a failed read never touches the fields.
    if (code != Qx_Status::no_error) {
        return code;
    }
    return load_block(block);
}
