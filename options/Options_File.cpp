/*
 * Loads and saves the option records through a Db_If_OLE store, and keeps the pointer to the
 * program-wide desktop record. Load and save run alike: open the file in the store, pass the
 * desktop record first and its parts second, then close the handle and answer the status kept from
 * before the close. The accessors at the end give all callers the same set of options.
 */
#include "options/Options_File.h"

#include "model/Database_Interface.h"
#include "model/Db_If_OLE.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Status.h"
#include "options/UI3_Desktop_Options.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The record length and variable-length flag the options file is opened with.
const Db_File_Spec options_file_spec{10, 1};

// Returns the pointer by reference, so publish_desktop_options can set it and desktop_options can
// read it. It is null until a record is published.
UI3_Desktop_Options*& published_desktop() {
    static UI3_Desktop_Options* desktop = nullptr;
    return desktop;
}

// Creates the folder that will hold path; failures surface when the file is created.
void make_parent_folder(std::string_view path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(parent, error);
}

} // namespace

std::string options_file_path() {
    std::string folder;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // An unset, empty or relative value falls through to HOME. A value of /home/u/cfg gives
    // /home/u/cfg/kalvex/KALVEX.OPT.
    if (xdg != nullptr && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = std::getenv("HOME");
        folder = std::string(home != nullptr ? home : "") + "/.config";
    }
    return folder + "/kalvex/" + std::string(options_file_name);
}

Qx_Status load_options_file(UI_Desktop_Options& desktop, std::string_view path) {
    // Ends the load before a store is made, so the desktop record is untouched in this case.
    if (file_size(path) < 1) {
        return Qx_Status::not_project_file;
    }
    Qx_Status start_code = Qx_Status::no_error;
    Db_If_OLE store(start_code);
    int handle = 0;
    Qx_Status code = store.open_file(path, options_file_spec, handle, db_mode_plain);
    if (code != Qx_Status::no_error) {
        return code;
    }
    code = desktop.read_from_file(store, handle);
    if (code == Qx_Status::no_error) {
        code = desktop.read_parts(store, handle);
    }
    (void)store.close_file(handle); // the read's status is answered
    return code;
}

Qx_Status save_options_file(const UI_Desktop_Options& desktop, std::string_view path) {
    // Has to come before the open, since a file cannot be created in a folder that does not exist.
    make_parent_folder(path);
    Qx_Status start_code = Qx_Status::no_error;
    Db_If_OLE store(start_code);
    int handle = 0;
    Qx_Status code = store.open_file(path, options_file_spec, handle, db_mode_plain);
    if (code != Qx_Status::no_error) {
        return code;
    }
    (void)desktop.write_to_file(store, handle); // such a part reads back as its defaults
    code = desktop.write_parts(store, handle);
    if (code == Qx_Status::no_error) {
        code = store.save_file_as(path, handle, false, db_mode_plain);
    }
    (void)store.close_file(handle); // the save's status is answered
    return code;
}

std::vector<std::uint8_t> options_image(const UI_Desktop_Options& desktop) {
    std::vector<std::uint8_t> image = desktop.make_block();
    // The desktop block comes first and the user-option blocks are appended to it; the fixed order
    // lets two images be compared byte by byte.
    desktop.user_options().append_blocks(image);
    return image;
}

Qx_Status load_program_options(UI3_Desktop_Options& desktop, std::string_view path) {
    const Qx_Status code = load_options_file(desktop, path);
    if (code != Qx_Status::no_error) {
        // Runs after the load, so it also overrides auto-save values that a partly successful load
        // may have set.
        desktop.user_options().reset_auto_save();
    }
    return code;
}

void publish_desktop_options(UI3_Desktop_Options* desktop) {
    // Only the address is kept: the caller still owns the record and must publish null before
    // destroying it.
    published_desktop() = desktop;
}

UI3_Desktop_Options& desktop_options() {
    // Checked on each call, so callers move from the defaults to the published record once there
    // is one; a reference taken earlier still points at the defaults.
    if (published_desktop() != nullptr) {
        return *published_desktop();
    }
    static UI3_Desktop_Options defaults;
    return defaults;
}

UI3_User_Options& user_options() {
    return desktop_options().user_options();
}
