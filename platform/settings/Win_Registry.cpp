/*
 * Serves registry-style reads and writes from one ini file through the profile functions. A root
 * and key path become a section name, and a value name becomes a key in that section, with "@"
 * standing for the empty name. Nothing is cached here, so each call goes back to the profile
 * layer. Subkeys have no record of their own: they are worked out from the section names.
 */
#include "platform/settings/Win_Registry.h"

#include "platform/settings/Win_Profile.h"

#include <algorithm>
#include <memory>

namespace {

constexpr const char* kRegistryFile = "registry.ini";
constexpr const char* kDefaultValueName = "@";
constexpr unsigned kMaxValueSize = 32768;

std::string root_name(Reg_Root root) {
    switch (root) {
    case Reg_Root::classes_root:
        return "HKEY_CLASSES_ROOT";
    case Reg_Root::current_user:
        return "HKEY_CURRENT_USER";
    case Reg_Root::local_machine:
        return "HKEY_LOCAL_MACHINE";
    }
    return "HKEY_CLASSES_ROOT";
}

// Slashes of either kind separate levels and trailing ones are dropped, so "Kalvex7/shell/" under
// classes_root gives "HKEY_CLASSES_ROOT\Kalvex7\shell". An empty path gives the root's own
// section.
std::string key_section(Reg_Root root, std::string_view key) {
    std::string path(key);
    std::replace(path.begin(), path.end(), '/', '\\');
    while (!path.empty() && path.back() == '\\') {
        path.pop_back();
    }
    return path.empty() ? root_name(root) : root_name(root) + "\\" + path;
}

std::string stored_name(std::string_view name) {
    return name.empty() ? std::string(kDefaultValueName) : std::string(name);
}

// An "=" would blur where the name ends and the value begins, and a line break would start another
// profile line.
bool usable(std::string_view text) {
    return text.find_first_of("=\r\n") == std::string_view::npos;
}

std::string upper(std::string s) {
    for (char& c : s) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 32);
        }
    }
    return s;
}

} // namespace

bool reg_read_value(Reg_Root root, std::string_view key, std::string_view name,
                    std::string& value) {
    const std::string section = key_section(root, key);
    return profile_value(section.c_str(), stored_name(name).c_str(), kRegistryFile, value);
}

bool reg_write_value(Reg_Root root, std::string_view key, std::string_view name,
                     std::string_view value) {
    if (!usable(name) || !usable(value) || !usable(key)) {
        return false;
    }
    const std::string section = key_section(root, key);
    // Quoted so that blanks at either end survive the profile's trimming.
    const std::string text = "\"" + std::string(value) + "\"";
    return WritePrivateProfileString(section.c_str(), stored_name(name).c_str(), text.c_str(),
                                     kRegistryFile);
}

std::vector<std::string> reg_value_names(Reg_Root root, std::string_view key) {
    const std::string section = key_section(root, key);
    auto buffer = std::make_unique<char[]>(kMaxValueSize);
    GetPrivateProfileString(section.c_str(), nullptr, "", buffer.get(), kMaxValueSize,
                            kRegistryFile);
    std::vector<std::string> names;
    // make_unique zeroes the buffer, so a key without values leaves the list empty; otherwise the
    // second NUL after the last name ends the loop.
    for (const char* p = buffer.get(); *p != '\0'; p += names.back().size() + 1) {
        names.emplace_back(p);
    }
    for (std::string& n : names) {
        if (n == kDefaultValueName) {
            n.clear();
        }
    }
    return names;
}

std::vector<std::string> reg_subkeys(Reg_Root root, std::string_view key) {
    // The closing backslash keeps a sibling such as "Kalvex70" from counting as a subkey of
    // "Kalvex7".
    const std::string prefix = upper(key_section(root, key)) + "\\";
    std::vector<std::string> subkeys;
    std::vector<std::string> seen;
    for (const std::string& section : profile_sections(kRegistryFile)) {
        if (section.size() <= prefix.size() || upper(section).rfind(prefix, 0) != 0) {
            continue;
        }
        // upper() changes no lengths, so the prefix size also cuts the original spelling: below
        // "Kalvex7", "HKEY_CLASSES_ROOT\Kalvex7\shell\open\command" leaves "shell" as the child,
        // even without a section for "shell" itself.
        const std::string rest = section.substr(prefix.size());
        const std::string child = rest.substr(0, rest.find('\\'));
        if (std::find(seen.begin(), seen.end(), upper(child)) == seen.end()) {
            seen.push_back(upper(child));
            subkeys.push_back(child);
        }
    }
    return subkeys;
}
