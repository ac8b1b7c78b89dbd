#pragma once

#include <span>
#include <string>
#include <string_view>

// Data sources a program registers for one run (an import or export of a database file) and
// removes when the run ends. A run that is killed cannot remove its own, so each such source
// names the process that made it: the key owner_key, whose value is the process id and the
// process's start time (clock ticks after boot, as /proc gives it), so that a process id
// taken again by a later process does not pass for the maker. A later start removes the
// sources whose maker has ended.
namespace odbc_run_sources {

inline constexpr std::string_view owner_key = "RunOwner";

// "RunOwner=<this process>", to add to the attributes of the request that makes the source.
std::string owner_attribute();

// Whether owner (a value of owner_key) names a process that has ended. False when the text is
// not one this program writes, and when the system cannot tell (no /proc): such a source is
// kept.
bool owner_gone(std::string_view owner);

// Removes the user data sources (user_data_source_file()) among names, compared without regard
// to letter case, that carry owner_key and whose owner has ended. A source of those names
// without the key (one the user made) and every other source are left as they are. Registers
// the private drivers first, only when something is to go. Answers how many went.
int remove_ended_runs(std::span<const std::string_view> names);

} // namespace odbc_run_sources
