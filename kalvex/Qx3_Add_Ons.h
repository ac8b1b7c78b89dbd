#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class TWindow;

// An add-on program registered for the Tools menu: the menu text (the value's name) and the
// document type whose shell "open" command starts it (the value's data).
struct registryKeyEntry {
    std::string name;
    std::string document_type;
};

inline constexpr unsigned first_add_on_command = 270;
inline constexpr std::size_t max_add_on_entries = 10;

// Appends one entry per value of "Software\Vorn\Kalvex7 Addons" under the local machine, in
// the registry's order; nothing when the key is absent.
void read_add_on_entries(std::vector<registryKeyEntry>& list);
// The entry at a 0-based position; null past the end.
const registryKeyEntry* registry_entry_at(const std::vector<registryKeyEntry>& list,
                                          std::size_t index);
// The default value of "<document type>\shell\open\command" under the classes root; empty
// when the key or value is absent.
std::string shell_open_command(std::string_view document_type);

// Starts the add-on of a Tools command (270 to 279) as the registry lists it now. A command
// line whose first blank-separated word names no file is refused with a message, as is one
// longer than the 355 characters the command allows; one that fails to start is named in a
// message. A position the registry no longer holds does nothing. `start` runs a command line
// and answers the program-start codes (32 and above: started).
void run_add_on(TWindow* owner, unsigned id, const std::function<int(std::string_view)>& start);
