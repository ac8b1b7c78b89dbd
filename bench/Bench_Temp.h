#pragma once

#include <cstdlib>
#include <string>

// The folder a benchmark's scratch files go in: the temporary folder the run was given
// (TMPDIR), else /tmp.
inline std::string bench_temp_folder() {
    const char* folder = std::getenv("TMPDIR");
    return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}
