#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The fixtures folder (KX_TEST_FIXTURES, else tests/fixtures below the working folder).
inline std::string fixtures() {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return root != nullptr ? root : "tests/fixtures";
}

// What a shell command prints on its standard output (sqlite3's dumps of a database).
inline std::string command_output(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 4096> buffer{};
    for (std::size_t got = 0;
         pipe && (got = fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0;) {
        out.append(buffer.data(), got);
    }
    return out;
}
