#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace {

// Every test program works in a temporary folder of its own, made before anything else of the
// program runs. The working copies, staged files and the record of made files that the
// program's start looks at all live in the temporary folder, so a folder shared with other
// test programs (or with a user's own copy of the program) would let one program's leftovers,
// such as a killed child's working copy, turn into a start-up question in another.
// A plain array, not a std::string: this runs before the ordinary static initialisers.
char g_folder[4096] = {};
pid_t g_maker = 0;

void remove_own_folder() {
    // A forked child that exits normally must not take its parent's folder with it.
    if (g_folder[0] == '\0' || getpid() != g_maker) {
        return;
    }
    std::error_code ignored;
    std::filesystem::remove_all(g_folder, ignored);
}

__attribute__((constructor(101))) void make_own_folder() {
    const char* base = std::getenv("TMPDIR");
    if (base == nullptr || *base == '\0') {
        base = "/tmp";
    }
    const int length = std::snprintf(g_folder, sizeof g_folder, "%s/kx_tests.XXXXXX", base);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof g_folder ||
        mkdtemp(g_folder) == nullptr) {
        g_folder[0] = '\0'; // the inherited folder stays in use
        return;
    }
    g_maker = getpid();
    setenv("TMPDIR", g_folder, 1);
    std::atexit(remove_own_folder);
}

} // namespace
