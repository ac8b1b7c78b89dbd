/*
 * Maps help commands to page files below the help folder and opens them in the browser. html_help
 * takes its path from help_page, which builds it on help_file and answers it only if the page
 * exists. The chosen folder is shared by the whole process, so apply_install_folder and
 * set_help_file affect every later lookup.
 */
#include "bridge/Fw_Help.h"

#include "bridge/Fw_Paths.h"
#include "platform/process/Win_Process.h"
#include "platform/settings/Win_Profile.h"

#include <sys/stat.h>

#include <array>

namespace fw {
namespace {

constexpr std::string_view help_name = "/ferrowind.chm";

// Empty while the program folder's help file is used.
std::string& chosen_help_file() {
    static std::string path;
    return path;
}

bool is_file(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool is_folder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

std::string help_file() {
    // The program folder is read on each call, so a later set_program_folder still moves the
    // default.
    return chosen_help_file().empty() ? program_folder() + std::string(help_name)
                                      : chosen_help_file();
}

void set_help_file(std::string path) {
    chosen_help_file() = std::move(path);
}

std::string help_page(unsigned command, unsigned long data) {
    std::string page;
    switch (command) {
    case hh_display_toc:
        page = "index.html";
        break;
    case hh_display_index:
        page = "keywords.html";
        break;
    case hh_help_context:
        // Context 120 gives "120.html".
        page = std::to_string(data) + ".html";
        break;
    default:
        return {};
    }
    std::string path = help_file() + "/" + page;
    return is_file(path) ? path : std::string();
}

bool html_help(unsigned command, unsigned long data) {
    const std::string path = help_page(command, data);
    return !path.empty() && open_document(path) == proc_status::ok;
}

std::string apply_install_folder() {
    std::array<char, 256> buffer{};
    const unsigned n = GetPrivateProfileString("FERROWIND_20_S", "install_dir", "Default",
                                               buffer.data(), 256, "vorn.ini");
    std::string value(buffer.data(), n);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\0')) {
        value.pop_back();
    }
    // Leaves before the folder test, so a help file set earlier stays in force.
    if (value == "Default") {
        return value;
    }
    const bool usable = !value.empty() && value.front() == '/' &&
                        value.find_first_of("\r\n") == std::string::npos && is_folder(value);
    if (usable) {
        std::string folder = value;
        // help_name brings its own slash, so closing ones go first: "/opt/fw//" becomes "/opt/fw"
        // and gives "/opt/fw/ferrowind.chm".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        set_help_file(folder + std::string(help_name));
    }
    // Closing slashes were cut from the copy only; the caller gets them back.
    return value;
}

} // namespace fw
