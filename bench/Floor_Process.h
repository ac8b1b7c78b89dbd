#pragma once

// The shared {fmt} floor (fmt_floor) run as a process of its own beside a benchmark's case, so
// that a case can put it between its runs.
#include "model/Qx_File_Helpers.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// Runs floor_exe on path with repetitions; answers its median CPU ms of formatting, -1 when it
// failed or its bytes differed from the file.
inline double floor_process_cpu_ms(const std::string& floor_exe, const std::string& path,
                                   const std::string& repetitions) {
    const std::string report = make_temp_file_name();
    std::string program = floor_exe;
    std::string file = path;
    std::string count = repetitions;
    char* argv[] = {program.data(), file.data(), count.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, report.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    int status = 0;
    double cpu_ms = -1;
    if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        std::ifstream in(report);
        std::string line;
        while (std::getline(in, line)) {
            const std::string_view key = "fmt_format: wall ";
            const std::size_t cpu_at = line.find(", cpu ");
            if (line.starts_with(key) && cpu_at != std::string::npos) {
                cpu_ms = std::atof(line.c_str() + cpu_at + 6);
            }
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    remove_file(report);
    return cpu_ms;
}
