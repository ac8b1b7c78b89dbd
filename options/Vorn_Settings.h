#pragma once

#include <string>
#include <string_view>

// The modelling tool's keys in the maker's settings file "vorn.ini", section "Vorn". Values
// are read as at most 255 characters; a missing key reads as the empty text.

// "Launch": the command line the Launch Program command starts.
std::string launch_program_setting();
// False when there is no program to launch; the frame then drops its Launch Program entries.
bool has_launch_setting();

// "LAST_EXPORT": the file a project export wrote last.
std::string last_export_path();
// False when the settings file cannot be written.
[[nodiscard]] bool set_last_export_path(std::string_view path);

// "install_dir" of section "KALVEX_7_N": the folder the program is installed in; empty when
// not set.
std::string install_dir_setting();
