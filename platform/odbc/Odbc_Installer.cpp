/*
 * Adds, changes and removes ODBC data sources from a request and a zero-separated attribute list.
 * SQLConfigDataSource splits the list into pairs, picks out the source name, sets the installer's
 * mode to user or system, and then either checks and writes the pairs or removes the source. The
 * driver must stand in the list that system_ini_folder leads to, so a driver named only in the
 * private list is accepted only once ODBCSYSINI points there. Names are compared without regard to
 * ASCII case throughout.
 */
#include "platform/odbc/Odbc_Installer.h"

#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/settings/Win_Profile.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace odbc_installer {
namespace {

constexpr BOOL kTrue = 1;
constexpr BOOL kFalse = 0;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Folds only a to z ('a' is 97, less 32 gives 65, 'A'), so the result does not depend on the
// locale and other bytes must match exactly.
bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; };
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

// Reads the zero-separated list; a list must end with an empty entry within its bound.
Pairs split_attributes(LPCSTR attributes) {
    constexpr std::size_t kMaxAttributeText = 64 * 1024;
    Pairs pairs;
    if (attributes == nullptr) {
        return pairs;
    }
    std::size_t used = 0;
    const char* p = attributes;
    while (*p != '\0' && used < kMaxAttributeText) {
        const std::string_view entry(p);
        used += entry.size() + 1;
        // Steps over the entry and its zero: in "DSN=a", "DBQ=b" the first entry has 5 characters,
        // so p moves 6 to the D of DBQ. After the last entry p stands on the closing zero, which
        // ends the loop.
        p += entry.size() + 1;
        const auto eq = entry.find('=');
        if (eq == std::string_view::npos) {
            continue;
        }
        // Only the first "=" separates, so a value may hold more of them: "A=b=c" gives key "A"
        // and value "b=c".
        pairs.emplace_back(std::string(entry.substr(0, eq)), std::string(entry.substr(eq + 1)));
    }
    return pairs;
}

// Names that would break an ini section or key, or reach the driver manager's own section.
bool acceptable_name(std::string_view name) {
    if (name.empty() || same_name(name, "ODBC") || same_name(name, "ODBC Data Sources")) {
        return false;
    }
    for (const char c : name) {
        if (c == '[' || c == ']' || c == '=' || c == '\n' || c == '\r') {
            return false;
        }
    }
    return true;
}

// Reads the list on each call, so a registration made earlier in this process is seen.
bool driver_registered(std::string_view driver) {
    const std::string list = odbc_registry::system_ini_folder() + "/odbcinst.ini";
    for (const std::string& section : profile_sections(list.c_str())) {
        if (same_name(section, driver)) {
            return true;
        }
    }
    return false;
}

// Everything is checked before the first line is written, so a refused request leaves no
// half-made source behind.
bool acceptable_pairs(const Pairs& pairs) {
    // Keys follow the same rule as source names. Values may hold brackets and "=", but a line
    // break would start a new line in the file.
    for (const auto& [key, value] : pairs) {
        if (!acceptable_name(key) || value.find_first_of("\r\n") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Written through the driver manager's own installer calls, which also drop what it has
// cached of the files; a data source written behind its back would not be seen by this
// process.
bool write_source(const std::string& dsn, std::string_view driver, const Pairs& pairs) {
    const std::string driver_name(driver);
    // Has to come first: it makes the source with its driver, and the pairs are then added to that
    // section.
    if (!SQLWriteDSNToIni(dsn.c_str(), driver_name.c_str())) {
        return false;
    }
    const bool desktop = same_name(driver, odbc_registry::access_driver_name);
    for (const auto& [key, value] : pairs) {
        // The source name is the section itself and the driver was written by the call above; a
        // "Driver" pair must not replace the checked one.
        if (same_name(key, "DSN") || same_name(key, "Driver")) {
            continue;
        }
        if (!SQLWritePrivateProfileString(dsn.c_str(), key.c_str(), value.c_str(), "ODBC.INI")) {
            return false;
        }
        // "DBQ=/data/a.mdb" is thus stored under both keys. A "Database" pair later in the list is
        // written afterwards and takes its place.
        if (desktop && same_name(key, "DBQ") &&
            !SQLWritePrivateProfileString(dsn.c_str(), "Database", value.c_str(), "ODBC.INI")) {
            return false;
        }
    }
    return true;
}

bool source_exists(const std::string& file, const std::string& dsn) {
    for (const std::string& section : profile_sections(file.c_str())) {
        if (same_name(section, dsn)) {
            return true;
        }
    }
    return false;
}

// Restores the installer's configuration mode on every way out.
class Config_Mode_Scope {
public:
    // Remembers the mode before changing it; if it cannot be read, the installer's default of both
    // kinds is what gets restored.
    explicit Config_Mode_Scope(UWORD mode) {
        if (!SQLGetConfigMode(&old_mode_)) {
            old_mode_ = ODBC_BOTH_DSN;
        }
        SQLSetConfigMode(mode);
    }
    ~Config_Mode_Scope() { SQLSetConfigMode(old_mode_); }
    // A copy would restore the mode a second time, possibly in the middle of another scope.
    Config_Mode_Scope(const Config_Mode_Scope&) = delete;
    Config_Mode_Scope& operator=(const Config_Mode_Scope&) = delete;

private:
    UWORD old_mode_ = ODBC_BOTH_DSN;
};

} // namespace

BOOL SQLConfigDataSource(HWND /*parent*/, WORD request, LPCSTR driver, LPCSTR attributes) {
    const Pairs pairs = split_attributes(attributes);
    std::string dsn;
    // With several "DSN" pairs the last one wins. Without one, or with null attributes, the name
    // stays empty and is refused below.
    for (const auto& [key, value] : pairs) {
        if (same_name(key, "DSN")) {
            dsn = value;
        }
    }
    if (!acceptable_name(dsn)) {
        return kFalse;
    }
    const bool system = request == ODBC_ADD_SYS_DSN || request == ODBC_CONFIG_SYS_DSN ||
                        request == ODBC_REMOVE_SYS_DSN;
    const std::string file = system ? odbc_registry::system_ini_folder() + "/odbc.ini"
                                    : odbc_registry::user_data_source_file();
    // The mode tells the installer calls which odbc.ini to work on. It must be a named object, so
    // that it lasts until the function returns.
    const Config_Mode_Scope mode(system ? ODBC_SYSTEM_DSN : ODBC_USER_DSN);
    switch (request) {
    case ODBC_ADD_DSN:
    case ODBC_CONFIG_DSN:
    case ODBC_ADD_SYS_DSN:
    case ODBC_CONFIG_SYS_DSN: {
        const std::string_view name = driver != nullptr ? std::string_view(driver) : "";
        // Both checks come before write_source. A null driver has become an empty name by now and
        // is looked up like any other.
        if (!driver_registered(name) || !acceptable_pairs(pairs)) {
            return kFalse;
        }
        return write_source(dsn, name, pairs) ? kTrue : kFalse;
    }
    case ODBC_REMOVE_DSN:
    case ODBC_REMOVE_SYS_DSN: {
        // The installer's removal can report success for a source that does not exist, so the
        // look-up comes first and makes that case answer 0. The driver plays no part here and may
        // be null.
        return source_exists(file, dsn) && SQLRemoveDSNFromIni(dsn.c_str()) ? kTrue : kFalse;
    }
    default:
        return kFalse;
    }
}

} // namespace odbc_installer
