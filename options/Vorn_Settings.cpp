#include "options/Vorn_Settings.h"

#include "platform/settings/Win_Profile.h"

#include <array>

namespace {

constexpr const char* settings_file = "vorn.ini";
constexpr const char* settings_section = "Vorn";
constexpr const char* launch_key = "Launch";
constexpr const char* last_export_key = "LAST_EXPORT";
constexpr unsigned value_buffer_size = 256;

std::string setting(const char* key) {
    std::array<char, value_buffer_size> buffer{};
    const unsigned length = GetPrivateProfileString(settings_section, key, "", buffer.data(),
                                                    value_buffer_size, settings_file);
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
    const std::string value(path);
    return WritePrivateProfileString(settings_section, last_export_key, value.c_str(),
                                     settings_file);
}
