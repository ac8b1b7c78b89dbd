#pragma once

#include <cstring>
#include <string>

// The system's description of an errno value, in English whatever the user's locale (strerror
// follows LC_MESSAGES, and the programs' messages around it are English); "error N" for a value
// the C library does not know.
inline std::string system_error_text(int error) {
    const char* text = ::strerrordesc_np(error);
    return text != nullptr ? std::string(text) : "error " + std::to_string(error);
}
