#pragma once

#include <string>
#include <string_view>
#include <vector>

// How Ferrowind finds the programs it hands its files to (their registered open commands)
// and starts them.
namespace fw {

// Registry keys below the classes root of the programs' open commands.
inline constexpr std::string_view kalvex_open_key = "Kalvex7\\shell\\open\\command";
inline constexpr std::string_view project_2000_open_key =
    "MSProject.Project.9\\shell\\open\\command";
inline constexpr std::string_view project_98_open_key = "MSProject.Project.8\\shell\\open\\command";

// The default value of key (below the classes root), cut before the two characters in front
// of its first "%1" when that stands at position 3 or later: a bare path and " %1" gives the
// path, a quoted path and a quoted "%1" the quoted path and one blank. Without such a "%1"
// the whole value. Empty when the key or value is missing or the value does not fit the
// 2000 characters the system call reads (1999 and its end).
std::string shell_open_command(std::string_view key);

// Starts a program without a shell: the command line is split by the system's rules and its
// first word started with the rest; when `file` is given it follows as one argument of its
// own, whatever it holds. The program inherits no open file or database. When it cannot
// start, shows "Unable to launch '" and the command line (no title of its own). Ferrowind
// does not wait for the program.
void launch_program(std::string_view command_line);
void launch_program(std::string_view command, std::string_view file);

// What a conversion window does after a conversion when the user asked to open its result:
// a file name with a blank inside (not at its end) cannot be handed over, so the user is told
// (`blank_message`) and the program starts without it; otherwise it starts on the file.
void launch_with_file(const std::string& command, const std::string& file,
                      const std::string& blank_message);

} // namespace fw
