#include "bridge/Fw_Paths.h"

#include <unistd.h>

#include <array>
#include <climits>

namespace fw {
namespace {

std::string running_program_folder() {
    std::array<char, PATH_MAX> buffer{};
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return ".";
    }
    const std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos || slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string& folder() {
    static std::string path = running_program_folder();
    return path;
}

} // namespace

const std::string& program_folder() {
    return folder();
}

void set_program_folder(std::string path) {
    folder() = std::move(path);
}

std::string template_database() {
    return program_folder() + "/FerrowindTemplate.mdb";
}

} // namespace fw
