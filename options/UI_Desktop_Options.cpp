/*
 * Packs the recent projects and their window layouts into the desktop block and back, and hands
 * the user-option streams to the set that owns them. A layout is captured by begin_layout, which
 * frees the records, then one add_window per child window; reopen_order later lists them in
 * reverse. The block nests project entries, and window records inside those, so reading and
 * writing must keep the same order at each level.
 */
#include "options/UI_Desktop_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"
#include "options/UI_User_Options.h"

void UI_Window_Record::write(Option_Block_Writer& out) const {
    out.put_i32(window_kind);
    out.put_i32(component_id);
    out.put_i32(reserved_a);
    out.put_flag(maximised);
    out.put_u8(reserved_b);
    out.put_i32(reserved_c);
    out.put_i32(reserved_d);
}

// The reserved values are kept in members so that a load followed by a save writes them back.
void UI_Window_Record::read(Option_Block_Reader& in) {
    window_kind = in.i32();
    component_id = in.i32();
    reserved_a = in.i32();
    maximised = in.flag();
    reserved_b = in.u8();
    reserved_c = in.i32();
    reserved_d = in.i32();
}

void UI_Project_Info::copy_from(const UI_Project_Info& other) {
    path = other.path.substr(0, path_width - 1);
    windows = other.windows;
}

void UI_Project_Info::begin_layout(std::string_view project_path) {
    path = std::string(project_path.substr(0, path_width - 1));
    // Only the kind is cleared; the other fields keep old values until add_window resets the
    // record.
    for (UI_Window_Record& record : windows) {
        record.window_kind = 0;
    }
}

// The kind must not be 0, or the record would still count as free and the next call would
// overwrite it.
bool UI_Project_Info::add_window(std::int32_t kind, std::int32_t component_id, bool maximised) {
    for (UI_Window_Record& record : windows) {
        if (record.window_kind == 0) {
            record = UI_Window_Record{};
            record.window_kind = kind;
            record.component_id = component_id;
            record.maximised = maximised;
            return true;
        }
    }
    return false;
}

// The pointers refer into windows, so they must not outlive this object. With records 0 to 2 in
// use the order is 2, 1, 0.
std::vector<const UI_Window_Record*> UI_Project_Info::reopen_order() const {
    std::vector<const UI_Window_Record*> order;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->window_kind != 0) {
            order.push_back(&*it);
        }
    }
    return order;
}

void UI_Project_Info::write(Option_Block_Writer& out) const {
    out.put_text(path, path_width);
    for (const UI_Window_Record& record : windows) {
        record.write(out);
    }
}

void UI_Project_Info::read(Option_Block_Reader& in) {
    path = in.text(path_width);
    for (UI_Window_Record& record : windows) {
        record.read(in);
    }
}

// A failed part does not stop the set's own record from being written.
Qx_Status UI_Desktop_Options::write_parts(Db_If_OLE& store, int handle) const {
    const UI_User_Options& set = user_options();
    (void)set.write_parts(store, handle); // such a part reads back as its defaults
    return set.write_to_file(store, handle);
}

Qx_Status UI_Desktop_Options::read_parts(Db_If_OLE& store, int handle) {
    UI_User_Options& set = user_options();
    (void)set.read_parts(store, handle); // a part an older file lacks keeps its defaults
    return set.read_from_file(store, handle);
}

Qx_Status UI_Desktop_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    // Compared before any member changes, so a block of another version leaves the record intact.
    if (in.i32() != version) {
        return Qx_Status::wrong_version;
    }
    // The word still has to be stepped over, since the flag lies at byte 8.
    in.skip(4); // reserved_word stays as constructed
    reserved_flag = in.flag();
    for (UI_Project_Info& entry : projects) {
        // Going through a temporary lets copy_from apply its 255-character limit to the stored
        // path.
        UI_Project_Info stored;
        stored.read(in);
        entry.copy_from(stored);
    }
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI_Desktop_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    out.put_i32(version);
    out.put_i32(reserved_word);
    out.put_flag(reserved_flag);
    for (const UI_Project_Info& entry : projects) {
        entry.write(out);
    }
    return out.take();
}

void UI_Desktop_Options::store_recent_projects(std::span<const UI_Project_Info> recent) {
    // A list of six fills entries 0 to 3 and leaves entry 4 alone; a list of two replaces only 0
    // and 1.
    const std::size_t count = recent.size() < recent_count ? recent.size() : recent_count;
    for (std::size_t i = 0; i < count; ++i) {
        projects[i].copy_from(recent[i]);
    }
}
