#pragma once

#include "model/Qx_Status.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class UI_Desktop_Options;
class UI3_Desktop_Options;
class UI3_User_Options;

// The options file "KALVEX.OPT": a compound file with one stream per option record, written
// and read through the Db_If_OLE record store.

inline constexpr std::string_view options_file_name = "KALVEX.OPT";

// $XDG_CONFIG_HOME/kalvex/KALVEX.OPT, or ~/.config/kalvex/KALVEX.OPT when that variable is
// unset or not an absolute path.
std::string options_file_path();

// Loads the desktop record and, when its block is of the right version, every record of the
// user-option set. Answers not_project_file when the file is missing, empty or not a compound
// file; wrong_version for a desktop block of another version (nothing loaded); otherwise the
// status of the user-option record's own stream (file_not_found when it is missing). Records
// whose streams are missing or unreadable keep their values.
Qx_Status load_options_file(UI_Desktop_Options& desktop, std::string_view path);

// Writes every record into the file (created, with its folder, when missing) through a
// working copy that replaces the file only when every stream was written. A file that is not
// a compound file is left alone (not_project_file).
Qx_Status save_options_file(const UI_Desktop_Options& desktop, std::string_view path);

// Every block save_options_file would write, one after another: two images differ exactly when
// the files the two option sets make differ.
std::vector<std::uint8_t> options_image(const UI_Desktop_Options& desktop);

// What the frame does at start-up: load_options_file, and on any failure auto-save off at the
// default interval. Answers the load's status.
Qx_Status load_program_options(UI3_Desktop_Options& desktop, std::string_view path);

// The frame publishes its desktop record for the program's lifetime (null when it goes).
void publish_desktop_options(UI3_Desktop_Options* desktop);
// The program-wide desktop record and user-option set: the published ones, or, where no frame
// exists (model code run alone, tests), one set of defaults kept by this library.
UI3_Desktop_Options& desktop_options();
UI3_User_Options& user_options();
