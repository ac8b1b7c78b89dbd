#include "bridge/Fw_Paths.h"

#include "platform/process/Program_Folder.h"

namespace fw {
namespace {

// The program's folder as the bridge names folders: without a closing '/', the root as "/",
// and "." when the system does not tell.
std::string running_program_folder() {
    std::string path = ::program_folder();
    if (path.empty()) {
        return ".";
    }
    if (path.size() > 1) {
        path.pop_back();
    }
    return path;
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
