#pragma once

#include <string>

// A fresh folder under the temporary directory for one test, removed with everything in it
// when the object goes. Paths handed out end without a slash.
class Scratch_Dir {
public:
    Scratch_Dir();
    // One directly under /tmp, whatever the temporary directory is, for paths that must stay
    // short or plain: a unix socket's must fit in 107 bytes, a folder kept in a fixed-size
    // option record in 50, and a command line's program or a planning target has no blank.
    static Scratch_Dir near_root() { return Scratch_Dir("/tmp"); }
    ~Scratch_Dir();
    Scratch_Dir(const Scratch_Dir&) = delete;
    Scratch_Dir& operator=(const Scratch_Dir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    explicit Scratch_Dir(const std::string& parent);

    std::string path_;
};

// A path (or any text) as one word of a shell command: in single quotes, each of its own
// quotes closed, escaped and reopened.
inline std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

// Writes bytes to a file, replacing it; answers false when the file cannot be written.
bool write_file_bytes(const std::string& path, const std::string& bytes);
// The whole content of a file; empty when it cannot be read.
std::string read_file_bytes(const std::string& path);

// Sets an environment variable for the object's lifetime, then puts back the value it had
// (or removes it when it had none).
class Scoped_Env {
public:
    Scoped_Env(const char* name, const std::string& value);
    ~Scoped_Env();
    Scoped_Env(const Scoped_Env&) = delete;
    Scoped_Env& operator=(const Scoped_Env&) = delete;

    // Changes the value while the object lives.
    void set(const std::string& value);

private:
    std::string name_;
    bool had_value_ = false;
    std::string old_value_;
};
