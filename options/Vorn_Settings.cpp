/*
 * Reads and writes single text values in the settings file. All reads go through setting(), which
 * supplies the section and buffer size unless the caller names others, as the install folder does.
 */
#include "options/Vorn_Settings.h"

#include "platform/settings/Win_Profile.h"

#include <array>

namespace {

constexpr const char* settings_file = "vorn.ini";
constexpr const char* settings_section = "Vorn";
constexpr const char* launch_key = "Launch";
constexpr const char* last_export_key = "LAST_EXPORT";
constexpr unsigned value_buffer_size = 256;

constexpr const char* install_section = "KALVEX_7_N";
constexpr const char* install_key = "install_dir";
constexpr unsigned install_buffer_size = 80;

// The size passed must not exceed value_buffer_size, the real length of the buffer. It includes
// the closing NUL, so the install folder, read with 80, yields at most 79 characters.
std::string setting(const char* key, const char* section = settings_section,
                    unsigned size = value_buffer_size) {
    std::array<char, value_buffer_size> buffer{};
    const unsigned length =
        GetPrivateProfileString(section, key, "", buffer.data(), size, settings_file);
    return std::string(buffer.data(), length);
}

} // namespace

std::string launch_program_setting() {
    return setting(launch_key);
}

bool has_launch_setting() {
    return !launch_program_setting().empty();
}

std::string last_export_path() {
    return setting(last_export_key);
}

bool set_last_export_path(std::string_view path) {
    // A string_view need not end in NUL, which the profile call requires, hence the copy.
    const std::string value(path);
    return WritePrivateProfileString(settings_section, last_export_key, value.c_str(),
                                     settings_file);
}

std::string install_dir_setting() {
    return setting(install_key, install_section, install_buffer_size);
}
