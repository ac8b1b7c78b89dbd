#pragma once

#include <string>
#include <vector>

// Runs program (an absolute path) with args in a child process, its standard output into the
// file out_path (created or emptied), its standard error inherited; waits for it. Answers the
// child's exit status, or -1 when it could not be started or did not exit normally.
int run_child(const std::string& program, const std::vector<std::string>& args,
              const std::string& out_path);
