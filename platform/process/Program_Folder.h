#pragma once

#include <string>

// Where the running program lies, for the files that come with it (templates, stencils, help,
// the pages' pictures). Asked of the system at each call, so a test may move nothing under it.

// The running program's own file, as the system names it; empty when the system does not tell.
std::string program_path();
// The folder of the running program's file with its closing '/'; empty when the system does not
// tell.
std::string program_folder();
