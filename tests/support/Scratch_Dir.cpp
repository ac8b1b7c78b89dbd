/*
 * Gives tests a scratch folder, whole-file reads and writes in binary mode, and a guard that
 * restores an environment variable.
 */
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

Scratch_Dir::Scratch_Dir() : Scratch_Dir(std::filesystem::temp_directory_path().string()) {}

Scratch_Dir::Scratch_Dir(const std::string& parent) {
    std::string pattern = parent + "/kx_test_XXXXXX";
    // mkdtemp writes the chosen name over the six X characters, so pattern then holds the real
    // path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch folder");
    }
    path_ = pattern;
}

Scratch_Dir::~Scratch_Dir() {
    // With an error code remove_all reports failure without throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

bool write_file_bytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream failed, so this covers opening as well as writing.
    return static_cast<bool>(out);
}

std::string read_file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Scoped_Env::Scoped_Env(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
        // Tells a variable that was set but empty from one that was unset.
        had_value_ = true;
        old_value_ = old;
    }
    set(value);
}

Scoped_Env::~Scoped_Env() {
    if (had_value_) {
        setenv(name_.c_str(), old_value_.c_str(), 1);
    } else {
        unsetenv(name_.c_str());
    }
}

void Scoped_Env::set(const std::string& value) {
    setenv(name_.c_str(), value.c_str(), 1);
}
