#include "options/UI_Options_Base.h"

#include "model/Db_If_OLE.h"
#include "model/Qx_Status.h"

int UI_Options_Base::write_to_file(Db_If_OLE& store, int handle) const {
    const std::vector<std::uint8_t> block = make_block();
    if (block.empty()) {
        return qx_status::out_of_memory;
    }
    return store.write_stream(handle, block, class_name());
}

int UI_Options_Base::read_from_file(Db_If_OLE& store, int handle) {
    int code = 0;
    int length = 0;
    const std::vector<std::uint8_t> block = store.read_stream(handle, class_name(), code, length);
    if (code != qx_status::no_error) {
        return code;
    }
    return load_block(block);
}
