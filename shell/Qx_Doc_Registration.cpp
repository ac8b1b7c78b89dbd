#include "shell/Qx_Doc_Registration.h"

#include "platform/settings/Win_Registry.h"

#include <unistd.h>

#include <array>

namespace {

constexpr std::size_t kPathMax = 4096;

} // namespace

bool register_document_type(const std::string& program_path) {
    if (program_path.empty()) {
        return false;
    }
    const std::string command = program_path + " %1";
    std::string stored;
    if (reg_read_value(Reg_Root::classes_root, document_type_key, "", stored) &&
        stored == command) {
        return true;
    }
    return reg_write_value(Reg_Root::classes_root, document_type_key, "", command);
}

std::string executable_path() {
    std::array<char, kPathMax> buffer{};
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return {};
    }
    return std::string(buffer.data(), static_cast<std::size_t>(n));
}
