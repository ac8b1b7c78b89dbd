#include "platform/odbc/Odbc_Run_Sources.h"

#include "platform/common/Ascii_Case.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/settings/Win_Profile.h"

#include <cerrno>
#include <charconv>
#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace odbc_run_sources {
namespace {

// The start time is the 22nd field of /proc/<pid>/stat; the second, the program's name in
// parentheses, may itself hold blanks and parentheses, so fields are counted after the last
// closing one, where the third field starts.
constexpr int kStartTimeField = 22;
constexpr int kFirstFieldAfterName = 3;

std::optional<unsigned long long> start_ticks(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    if (!in) {
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string stat = text.str();
    const std::size_t name_end = stat.rfind(')');
    if (name_end == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(stat.substr(name_end + 1));
    std::string field;
    for (int i = kFirstFieldAfterName; i <= kStartTimeField; ++i) {
        if (!(fields >> field)) {
            return std::nullopt;
        }
    }
    unsigned long long ticks = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), ticks);
    if (error != std::errc() || end != field.data() + field.size()) {
        return std::nullopt;
    }
    return ticks;
}

struct Owner {
    pid_t pid = 0;
    unsigned long long ticks = 0; // 0: not known when the source was made
};

// "<pid> <ticks>", both decimal, nothing else.
std::optional<Owner> parse_owner(std::string_view text) {
    Owner owner;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    auto [after_pid, pid_error] = std::from_chars(p, end, owner.pid);
    if (pid_error != std::errc() || owner.pid <= 0 || after_pid == end || *after_pid != ' ') {
        return std::nullopt;
    }
    auto [after_ticks, ticks_error] = std::from_chars(after_pid + 1, end, owner.ticks);
    if (ticks_error != std::errc() || after_ticks != end) {
        return std::nullopt;
    }
    return owner;
}

} // namespace

std::string owner_attribute() {
    const pid_t self = ::getpid();
    return std::string(owner_key) + "=" + std::to_string(self) + " " +
           std::to_string(start_ticks(self).value_or(0));
}

bool owner_gone(std::string_view owner) {
    const std::optional<Owner> parsed = parse_owner(owner);
    if (!parsed) {
        return false;
    }
    if (::kill(parsed->pid, 0) != 0 && errno == ESRCH) {
        return true;
    }
    // A process of that number runs: the maker only when it started when the maker did.
    const std::optional<unsigned long long> now = start_ticks(parsed->pid);
    return parsed->ticks != 0 && now && *now != parsed->ticks;
}

int remove_ended_runs(std::span<const std::string_view> names) {
    const std::string file = odbc_registry::user_data_source_file();
    const std::string key(owner_key);
    std::vector<std::string> ended;
    for (const std::string& section : profile_sections(file.c_str())) {
        bool ours = false;
        for (const std::string_view name : names) {
            ours = ours || ascii::equal(section, name);
        }
        std::string owner;
        if (ours && profile_value(section.c_str(), key.c_str(), file.c_str(), owner) &&
            owner_gone(owner)) {
            ended.push_back(section);
        }
    }
    if (ended.empty()) {
        return 0;
    }
    // The removal goes through the driver manager's installer, which must see the private
    // driver list from its first call on; a list that cannot be written still lets it remove.
    (void)odbc_registry::ensure_private_drivers();
    int removed = 0;
    for (const std::string& dsn : ended) {
        std::string attributes = "DSN=" + dsn;
        attributes.push_back('\0');
        attributes.push_back('\0');
        if (odbc_installer::SQLConfigDataSource(nullptr, ODBC_REMOVE_DSN, nullptr,
                                                attributes.c_str()) != 0) {
            ++removed;
        }
    }
    return removed;
}

} // namespace odbc_run_sources
