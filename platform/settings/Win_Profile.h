#pragma once

#include <string>
#include <string_view>
#include <vector>

// Ini files with the profile-string rules the programs were written against: sections and
// keys match without regard to letter case, a missing value gives the default, answers are
// cut to the caller's buffer, and writing creates the folder and the file. A file name
// without a folder lives in settings_folder(); an absolute path is used as it stands.

// $XDG_CONFIG_HOME/vorn, or ~/.config/vorn when that variable is unset or empty.
std::string settings_folder();

// Copies the value of key in section (surrounding quotes removed) into buffer, or the
// default (its trailing blanks removed) when there is none, cut to size - 1 characters;
// answers the characters copied. A null key lists the section's keys, a null section the
// file's sections, each NUL-terminated with one more NUL at the end; when the list is cut
// the answer is size - 2. A null buffer or a size of 0 answers 0.
unsigned GetPrivateProfileString(const char* section, const char* key, const char* default_text,
                                 char* buffer, unsigned size, const char* file);

// The value as a decimal integer (leading digits, optional sign), else the default.
int GetPrivateProfileInt(const char* section, const char* key, int default_value, const char* file);

// Sets key in section to value, adding the section or key as needed. A null value removes
// the key; a null key removes the section. Answers false when the file cannot be written or
// the text is refused (write_profile_string).
[[nodiscard]] bool WritePrivateProfileString(const char* section, const char* key,
                                             const char* value, const char* file);

enum class Profile_Write { written, refused, failed };

// The one writer of settings and profile files. A section, key or value holding a control
// character (a byte below 0x20, or 0x7F) is refused and nothing is written: a line feed in a
// model's name would otherwise add a line, and with it a key or a section of its own.
[[nodiscard]] Profile_Write write_profile_string(const char* section, const char* key,
                                                 const char* value, const char* file);

// Whether text can stand in a profile line as a section, key or value.
[[nodiscard]] bool profile_text_writable(std::string_view text);

// The resolved path of a profile file name.
std::string profile_path(const char* file);

// The whole value of key in section (quotes removed); false when the key is missing.
[[nodiscard]] bool profile_value(const char* section, const char* key, const char* file,
                                 std::string& value);

// The names of the sections of a file in file order.
std::vector<std::string> profile_sections(const char* file);
