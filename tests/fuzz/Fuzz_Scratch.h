#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

// A folder of one fuzz run's own under the temporary folder (TMPDIR, else /tmp), made when the
// run first needs it and removed with everything in it when the run ends.
class Fuzz_Scratch {
public:
    explicit Fuzz_Scratch(const char* prefix) {
        const char* base = std::getenv("TMPDIR");
        std::string pattern =
            std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path_ = pattern;
    }
    ~Fuzz_Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Fuzz_Scratch(const Fuzz_Scratch&) = delete;
    Fuzz_Scratch& operator=(const Fuzz_Scratch&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A path as one word of a shell command: in single quotes, each of its own quotes closed,
// escaped and reopened.
inline std::string fuzz_shell_word(const std::string& path) {
    std::string word = "'";
    for (const char c : path) {
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return word + "'";
}
