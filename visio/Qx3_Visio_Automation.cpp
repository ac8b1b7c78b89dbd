/*
 * Locates the drawing program through the registry, registers this program as its server and
 * attaches to it. Both registry functions work on the default value of one key. connect_to_visio
 * reports whether it attached or started, and the version check needs that answer to know whether
 * to quit afterwards. The folder override is shared by its setter and visio_program_folder, on
 * which kalvex_stencil_path builds.
 */
#include "visio/Qx3_Visio_Automation.h"

#include "model/Qx_File_Helpers.h"
#include "platform/process/Program_Folder.h"
#include "platform/settings/Win_Registry.h"
#include "platform/visio/Visio_Objects.h"

#include <utility>

namespace {

constexpr std::size_t kVersionLength = 51;
constexpr const char* kStencilName = "Kalvex.vss";

std::string& program_folder_override() {
    static std::string folder;
    return folder;
}

} // namespace

bool is_visio_installed() {
    std::string path;
    if (!reg_read_value(Reg_Root::classes_root, visio_server_key, "", path)) {
        path.clear();
    }
    return !path.empty() && file_exists(path) != 0;
}

bool register_visio_server(const std::string& program_path) {
    if (program_path.empty()) {
        return false;
    }
    std::string stored;
    // A value that already matches is left alone, so a repeated call needs no write to the classes
    // root.
    if (reg_read_value(Reg_Root::classes_root, visio_server_key, "", stored) &&
        stored == program_path) {
        return true;
    }
    return reg_write_value(Reg_Root::classes_root, visio_server_key, "", program_path);
}

Visio_Attach connect_to_visio(visio::Application& out) {
    if (visio::Application::get_running(out) == visio::ok) {
        return Visio_Attach::attached;
    }
    if (visio::Application::create(out) == visio::ok) {
        return Visio_Attach::started;
    }
    return Visio_Attach::none;
}

bool is_visio_version_supported() {
    visio::Application application;
    const Visio_Attach attach = connect_to_visio(application);
    if (attach == Visio_Attach::none) {
        return false;
    }
    std::string version;
    const bool read = application.version(version) == visio::ok;
    if (attach == Visio_Attach::started) {
        (void)application.quit();
    }
    // A version shorter than 51 characters comes through substr whole, so "6.0" passes while
    // "6.01" does not.
    return read && version.substr(0, kVersionLength) == supported_visio_version;
}

std::string kalvex_stencil_path() {
    return visio_program_folder() + kStencilName;
}

std::string visio_program_folder() {
    const std::string& override = program_folder_override();
    return override.empty() ? program_folder() : override;
}

void set_visio_program_folder(std::string folder) {
    program_folder_override() = std::move(folder);
}
