#pragma once

#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <string>

// A reviewed golden file of tests/fixtures/reports, kept with LF line ends.
inline std::string golden(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(folder != nullptr ? folder : "tests/fixtures") +
                           "/reports/" + name);
}

// The bytes a text-mode file holds for text: every LF as CR LF.
inline std::string as_text_file(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}
