/*
 * Builds a null-terminated argument vector, starts the program with descriptor 1 opened on the
 * output file, and reduces the wait result to one int. No shell takes part, so arguments need no
 * quoting.
 */
#include "tests/support/Child_Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

extern char** environ;

int run_child(const std::string& program, const std::vector<std::string>& args,
              const std::string& out_path) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        return -1;
    }
    int status = -1;
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    // These pointers lead into the strings of words, which must not grow or change before the
    // spawn.
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0600) == 0 &&
        posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int wait_status = 0;
        pid_t waited = -1;
        // A signal can interrupt the wait, so EINTR means waiting again.
        do {
            waited = waitpid(child, &wait_status, 0);
        } while (waited < 0 && errno == EINTR);
        // A child ended by a signal leaves status at -1.
        if (waited == child && WIFEXITED(wait_status)) {
            status = WEXITSTATUS(wait_status);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return status;
}
