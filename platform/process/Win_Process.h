#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Starting programs, opening documents and URLs, and loading plug-in libraries. Programs
// start with their arguments split here; no shell ever sees a command line.
namespace proc_status {
inline constexpr int ok = 0;
inline constexpr int not_found = 1;     // no such program, library or symbol
inline constexpr int relative_path = 2; // a library path that is not absolute
inline constexpr int failed = 3;        // the system refused (errno tells why)
inline constexpr int empty_command = 4;
} // namespace proc_status

// Splits a command line by the Windows rules: blanks and tabs separate arguments, double
// quotes group (a doubled quote inside quotes is one quote), backslashes are literal except
// before a quote (2n backslashes + quote: n backslashes and a quote toggle; 2n+1: n and a
// literal quote).
std::vector<std::string> split_command_line(std::string_view line);

// Starts program (a path, or a name looked up in PATH) with args (not including the
// program itself). The child's pid goes to *pid when given, and the caller then waits
// for it; otherwise it is reaped by reap_started_programs.
[[nodiscard]] int start_program(const std::string& program, const std::vector<std::string>& args,
                                pid_t* pid = nullptr);

// Tests replace the start of programs so that nothing starts: start_program then answers
// what the starter answers (0 for started) and gives no pid. Null restores posix_spawn.
using Program_Starter =
    std::function<int(const std::string& program, const std::vector<std::string>& args)>;
void set_program_starter(Program_Starter starter);

// Collects the children started without a pid that have finished; never blocks.
void reap_started_programs();

// Splits line and starts its first word with the rest.
[[nodiscard]] int start_command_line(std::string_view line, pid_t* pid = nullptr);

// Starts a command line as the system's program-start call does and answers its codes: 33
// when the program started; below 32 when it did not: 2 no such file, 3 no such folder on
// the program's path, 5 access refused, 8 out of memory, 11 not an executable, 31 any other
// failure. The line is split here (split_command_line); no shell sees it. A program named
// without a folder is looked for beside this program, then in the current folder, then along
// PATH.
[[nodiscard]] int win_exec(std::string_view command_line);

// Waits for a child started above; answers its exit code, or -1 when it did not exit.
int wait_program(pid_t pid);

// Opens a document or URL with the desktop's handler (xdg-open).
[[nodiscard]] int open_document(const std::string& path_or_url);

// Opens a document as open_document does, then waits up to wait_ms for the opener's verdict:
// ok when it ended with status 0 or still runs then (it waits on the viewer it started),
// failed when it ended otherwise (no viewer could start), not_found when there is no opener.
[[nodiscard]] int open_document_waiting(const std::string& path_or_url, int wait_ms);

// Tests replace the opener so nothing starts; null restores xdg-open.
using Document_Opener = std::function<int(const std::string&)>;
void set_document_opener(Document_Opener opener);

// A plug-in library loaded by absolute path; unloaded when the object goes.
class Plugin_Library {
public:
    // Null with status relative_path for a path that does not begin with '/', not_found
    // when it cannot be loaded.
    static std::unique_ptr<Plugin_Library> load(const std::string& path, int& status);
    ~Plugin_Library();
    Plugin_Library(const Plugin_Library&) = delete;
    Plugin_Library& operator=(const Plugin_Library&) = delete;

    // The address of an exported symbol; null when there is none.
    void* symbol(const char* name) const;
    const std::string& path() const { return path_; }

private:
    Plugin_Library(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}
    void* handle_;
    std::string path_;
};
