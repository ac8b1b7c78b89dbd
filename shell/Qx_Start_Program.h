#pragma once

#include <string>

class UI_Specific_Support;

// The start-up file name of a command line: argv[1] on, each later argument after one blank,
// up to and including the first argument that holds a "." (so a path the shell split at its
// blanks comes back whole, and later arguments are ignored). At most 255 characters are
// kept; empty without arguments.
std::string join_startup_arguments(int argc, const char* const* argv);

// The program's start: makes the application object through the program's strategy, takes
// the start-up file name, and either brings a running copy to the front and ends, or runs
// the application. Answers the exit status (1 when no application object can be made).
int start_program(int argc, char** argv, UI_Specific_Support& support);
