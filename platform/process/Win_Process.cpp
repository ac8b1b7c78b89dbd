/*
 * Starts child processes, follows how they end and loads shared libraries. A command line is cut
 * into words by split_command_line; start_program and win_exec both hand their words to
 * spawn_words, which makes the process, and differ in how they report an error. A child whose pid
 * no caller takes goes on the unwatched list, and later starts clear that list of finished
 * children. Documents are opened by starting xdg-open through start_program. An installed starter
 * or opener is asked first, so it must be set before the calls it is to catch.
 */
#include "platform/process/Win_Process.h"

#include "platform/process/Program_Folder.h"

#include <cerrno>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <thread>

extern char** environ;

namespace {

// A static inside a function is built at the first call, so set_document_opener works even while
// other globals are still being set up.
Document_Opener& opener() {
    static Document_Opener o;
    return o;
}

Program_Starter& starter() {
    static Program_Starter installed;
    return installed;
}

// How often open_document_waiting looks whether the opener has ended.
constexpr std::chrono::milliseconds kOpenerPoll{20};

// Children nobody asked to wait for; reaped without blocking at the next start, so that
// finished ones do not stay behind as zombies.
std::vector<pid_t>& unwatched() {
    static std::vector<pid_t> pids;
    return pids;
}

} // namespace

// One pass with two states: in_arg says that an argument has begun, even if it has no characters
// yet, and quoted says that blanks belong to it. So a bare pair of quotes gives an empty argument,
// and a quote left open takes in the rest of the line.
std::vector<std::string> split_command_line(std::string_view line) {
    std::vector<std::string> args;
    std::string arg;
    bool in_arg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (!quoted && (c == ' ' || c == '\t')) {
            if (in_arg) {
                args.push_back(arg);
                arg.clear();
                in_arg = false;
            }
            continue;
        }
        in_arg = true;
        if (c == '\\') {
            std::size_t n = 0;
            while (i < line.size() && line[i] == '\\') {
                ++n;
                ++i;
            }
            // With two backslashes before a quote, n is 2: one backslash is kept and the quote
            // toggles grouping. With three, one backslash and a literal quote are kept. The loop's
            // own ++i then steps over the quote.
            if (i < line.size() && line[i] == '"') {
                arg.append(n / 2, '\\');
                if (n % 2 == 1) {
                    arg += '"';
                } else {
                    quoted = !quoted;
                }
            } else {
                arg.append(n, '\\');
                // The inner loop stopped on the first character after the backslashes; stepping
                // back lets the outer ++i land on it, or it would be lost.
                --i;
            }
            continue;
        }
        if (c == '"') {
            // Inside quotes, a""b gives a"b: the pair adds one quote, the second is skipped and
            // grouping goes on.
            if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                arg += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
            continue;
        }
        arg += c;
    }
    if (in_arg) {
        args.push_back(arg);
    }
    return args;
}

void reap_started_programs() {
    std::erase_if(unwatched(), [](pid_t p) {
        int status = 0;
        // waitpid answers 0 only while the child still runs. A pid just collected and a pid it
        // reports an error for both leave the list, so no entry is asked about for ever.
        return waitpid(p, &status, WNOHANG) != 0;
    });
}

namespace {

// Spawns words[0] (a path, or a name looked up in PATH) with the rest as its arguments; answers
// the system's error, 0 when it started.
int spawn_words(std::vector<std::string>& words, pid_t& child) {
    // argv points into the strings of words, so words must hold at least the program and must not
    // change until the spawn call returns. The closing null marks the end of the arguments.
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    const std::string& program = words.front();
    // The program gets the standard streams and nothing else of ours: no open project,
    // database or output file.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    (void)posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    // Only a name without a slash is searched for along PATH. Both calls return the error number
    // itself, which the callers translate.
    const int rc =
        program.find('/') != std::string::npos
            ? posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ)
            : posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc;
}

} // namespace

int start_program(const std::string& program, const std::vector<std::string>& args, pid_t* pid) {
    // Asked before the empty check and before any process is made, so a starter sees every call,
    // also one with an empty program.
    if (starter()) {
        return starter()(program, args);
    }
    reap_started_programs();
    if (program.empty()) {
        return proc_status::empty_command;
    }
    std::vector<std::string> words;
    words.reserve(args.size() + 1);
    words.push_back(program);
    words.insert(words.end(), args.begin(), args.end());
    pid_t child = 0;
    const int rc = spawn_words(words, child);
    if (rc != 0) {
        return rc == ENOENT ? proc_status::not_found : proc_status::failed;
    }
    if (pid != nullptr) {
        *pid = child;
    } else {
        unwatched().push_back(child);
    }
    return proc_status::ok;
}

// The first word becomes the program and is taken out of the list, because start_program puts the
// program back in front of the arguments itself.
int start_command_line(std::string_view line, pid_t* pid) {
    std::vector<std::string> words = split_command_line(line);
    if (words.empty()) {
        return proc_status::empty_command;
    }
    const std::string program = words.front();
    words.erase(words.begin());
    return start_program(program, words, pid);
}

namespace {

constexpr int exec_started = 33;
constexpr int exec_no_file = 2;
constexpr int exec_no_path = 3;
constexpr int exec_access_denied = 5;
constexpr int exec_out_of_memory = 8;
constexpr int exec_bad_format = 11;
constexpr int exec_general_failure = 31;

int exec_code_of(int error, const std::string& program) {
    switch (error) {
    case ENOENT: {
        // For /a/b/tool the folder /a/b is tested: if it exists, only the file is missing and the
        // code is 2, otherwise 3. A bare name or one directly under the root has no folder that
        // could be missing.
        const std::size_t slash = program.rfind('/');
        if (slash == std::string::npos || slash == 0) {
            return exec_no_file;
        }
        struct stat folder {};
        const std::string path = program.substr(0, slash);
        return stat(path.c_str(), &folder) == 0 && S_ISDIR(folder.st_mode) ? exec_no_file
                                                                           : exec_no_path;
    }
    case ENOTDIR:
        return exec_no_path;
    case EACCES:
    case EPERM:
    case ETXTBSY:
        return exec_access_denied;
    case ENOMEM:
    case E2BIG:
    case EAGAIN:
        return exec_out_of_memory;
    case ENOEXEC:
    case ELIBBAD:
        return exec_bad_format;
    default:
        return exec_general_failure;
    }
}

// stat follows links, so a link to a program counts, while a folder of the same name does not.
bool is_regular_file(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// A program named without a folder is looked for as the system's program-start call looks for
// it: beside this program, then in the current folder, and only then along PATH. The callers
// test the name's existence in the current folder first, so the file they found is the one
// that starts, not a namesake further along PATH.
std::string located_bare_program(const std::string& name) {
    if (name.find('/') != std::string::npos) {
        return name;
    }
    const std::string beside = program_folder();
    if (!beside.empty() && is_regular_file(beside + name)) {
        return beside + name;
    }
    // The "./" puts a slash in the name, which keeps spawn_words from searching PATH for it.
    return is_regular_file(name) ? "./" + name : name;
}

} // namespace

int win_exec(std::string_view command_line) {
    reap_started_programs();
    std::vector<std::string> words = split_command_line(command_line);
    if (words.empty()) {
        return exec_no_file;
    }
    words.front() = located_bare_program(words.front());
    pid_t child = 0;
    // Calls spawn_words directly, since start_program reduces the system's error to two statuses,
    // too few to choose among these codes.
    if (const int rc = spawn_words(words, child); rc != 0) {
        return exec_code_of(rc, words.front());
    }
    unwatched().push_back(child);
    return exec_started;
}

// A signal that interrupts the wait is no answer, so the call is repeated. A child ended by a
// signal has no exit code and gives -1, as does a pid that cannot be waited for.
int wait_program(pid_t pid) {
    int status = 0;
    pid_t got = 0;
    do {
        got = waitpid(pid, &status, 0);
    } while (got < 0 && errno == EINTR);
    if (got != pid || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

// ok here means that xdg-open started, not that the document could be shown; open_document_waiting
// looks at that.
int open_document(const std::string& path_or_url) {
    if (path_or_url.empty()) {
        return proc_status::empty_command;
    }
    if (opener()) {
        return opener()(path_or_url);
    }
    return start_program("xdg-open", {path_or_url});
}

int open_document_waiting(const std::string& path_or_url, int wait_ms) {
    if (path_or_url.empty()) {
        return proc_status::empty_command;
    }
    if (opener()) {
        return opener()(path_or_url);
    }
    pid_t child = 0;
    if (const int rc = start_program("xdg-open", {path_or_url}, &child); rc != proc_status::ok) {
        return rc;
    }
    // A negative wait counts as 0. The child is looked at before the deadline is tested, so even a
    // wait of 0 gets one look. The steady clock keeps a change of the system time from stretching
    // or cutting the wait.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(wait_ms, 0));
    for (;;) {
        int status = 0;
        const pid_t got = waitpid(child, &status, WNOHANG);
        if (got == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? proc_status::ok
                                                                 : proc_status::failed;
        }
        if (got < 0 && errno != EINTR) {
            return proc_status::failed;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            // Still running: the opener waits on the viewer it started, which is up.
            unwatched().push_back(child);
            return proc_status::ok;
        }
        std::this_thread::sleep_for(kOpenerPoll);
    }
}

// An empty function tests as false in start_program, which is how passing null brings the real
// start back.
void set_program_starter(Program_Starter installed) {
    starter() = std::move(installed);
}

void set_document_opener(Document_Opener o) {
    opener() = std::move(o);
}

// dlopen searches the library folders for a name without a slash; asking for a leading '/' fixes
// which file is loaded. RTLD_NOW resolves the functions at once, so a missing one fails here and
// not at its first call, and RTLD_LOCAL keeps the library's symbols from serving libraries loaded
// later.
std::unique_ptr<Plugin_Library> Plugin_Library::load(const std::string& path, int& status) {
    if (path.empty() || path.front() != '/') {
        status = proc_status::relative_path;
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        status = proc_status::not_found;
        return nullptr;
    }
    status = proc_status::ok;
    return std::unique_ptr<Plugin_Library>(new Plugin_Library(handle, path));
}

// Addresses obtained from symbol() must not be used after this. handle_ is not null, as load makes
// no object without one.
Plugin_Library::~Plugin_Library() {
    dlclose(handle_);
}

void* Plugin_Library::symbol(const char* name) const {
    return name == nullptr ? nullptr : dlsym(handle_, name);
}
