/*
 * Stores the general user settings and passes file and block operations on to the option records
 * held inside. load_block and make_block handle this record's own flags and interval only. The
 * other methods go through own_parts() first and then let the base class handle its parts.
 */
#include "options/UI3_User_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

Qx_Status UI3_User_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    quick_detailing = in.flag();
    keys_as_menu_commands = in.flag();
    prompt_for_name = in.flag();
    backup_on_save = in.flag();
    auto_create_project = in.flag();
    auto_save = in.flag();
    check_xml_characters = in.flag();
    const std::int32_t interval = in.i32();
    // Raises a stored interval below the minimum to that minimum; larger values pass unchanged.
    auto_save_interval = interval < min_auto_save_interval ? min_auto_save_interval : interval;
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_User_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_flag(quick_detailing);
    out.put_flag(keys_as_menu_commands);
    out.put_flag(prompt_for_name);
    out.put_flag(backup_on_save);
    out.put_flag(auto_create_project);
    out.put_flag(auto_save);
    out.put_flag(check_xml_characters);
    out.put_i32(auto_save_interval);
    return out.take();
}

// The order here is also the order of the blocks in append_blocks.
std::array<UI_Options_Base*, 6> UI3_User_Options::own_parts() {
    return {&sim_, &cost_, &html_, &xml_, &visio_, &svg_};
}

Qx_Status UI3_User_Options::write_parts(Db_If_OLE& store, int handle) const {
    // The cast is needed because own_parts() is not const; the parts are only read here.
    for (const UI_Options_Base* part : const_cast<UI3_User_Options*>(this)->own_parts()) {
        (void)part->write_to_file(store, handle); // such a part reads back as its defaults
    }
    // Only the base class's result reaches the caller.
    return UI_User_Options::write_parts(store, handle);
}

void UI3_User_Options::append_blocks(std::vector<std::uint8_t>& out) const {
    for (const UI_Options_Base* part : const_cast<UI3_User_Options*>(this)->own_parts()) {
        const std::vector<std::uint8_t> block = part->make_block();
        // Blocks are joined without a length or separator, and an empty one adds nothing.
        out.insert(out.end(), block.begin(), block.end());
    }
    UI_User_Options::append_blocks(out);
}

Qx_Status UI3_User_Options::read_parts(Db_If_OLE& store, int handle) {
    for (UI_Options_Base* part : own_parts()) {
        (void)part->read_from_file(store, handle); // a part an older file lacks keeps its defaults
    }
    return UI_User_Options::read_parts(store, handle);
}

// Changes the members only; nothing is written to a file here.
void UI3_User_Options::reset_auto_save() {
    auto_save = false;
    auto_save_interval = default_auto_save_interval;
}
