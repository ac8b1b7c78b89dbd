/*
 * Finds the running executable through the /proc/self/exe link and derives its folder from that
 * path; when the link cannot be read, both answers are empty.
 */
#include "platform/process/Program_Folder.h"

#include <unistd.h>

#include <climits>

std::string program_path() {
    char self[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no closing zero, so the string is built from the returned length.
    if (length <= 0) {
        return {};
    }
    return std::string(self, static_cast<std::size_t>(length));
}

std::string program_folder() {
    std::string folder = program_path();
    const std::size_t slash = folder.rfind('/');
    folder.resize(slash == std::string::npos ? 0 : slash + 1);
    return folder;
}
