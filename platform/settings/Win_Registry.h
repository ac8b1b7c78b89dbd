#pragma once

#include <string>
#include <string_view>
#include <vector>

// The registry keys the programs read, kept in the file "registry.ini" of the settings
// folder: one section per key path ("HKEY_CLASSES_ROOT\Kalvex7\shell\open\command"), one
// line per value, "@" for a key's default value. Key paths and value names match without
// regard to letter case, as the system registry does.
enum class Reg_Root { classes_root, current_user, local_machine };

// Reads a value ("" names the default value); false when the key or value is missing.
[[nodiscard]] bool reg_read_value(Reg_Root root, std::string_view key, std::string_view name,
                                  std::string& value);

// Sets a value, creating the key. Names holding "=" or a line break are refused.
[[nodiscard]] bool reg_write_value(Reg_Root root, std::string_view key, std::string_view name,
                                   std::string_view value);

// The names of a key's values (the default value as ""), in stored order.
std::vector<std::string> reg_value_names(Reg_Root root, std::string_view key);

// The names of a key's direct subkeys, in stored order, each once.
std::vector<std::string> reg_subkeys(Reg_Root root, std::string_view key);
