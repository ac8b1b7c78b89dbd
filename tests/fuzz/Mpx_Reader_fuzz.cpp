// libFuzzer target: the loading of an MPX file into the interim planning tables, on arbitrary
// files, overwriting or merging into a database that holds an earlier round.
#include "tests/bridge/Mpx_Fuzz_Entry.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

struct Prepared {
    std::string folder;
    std::string db;
};

// The template with the earlier round, made once per run.
const Prepared& prepared() {
    static const Prepared made = [] {
        static const Scratch_Dir folder;
        Prepared result{folder.path(), folder.path() + "/prepared.mdb"};
        const std::string command = "sqlite3 " + shell_quoted(result.db) + " < " +
                                    shell_quoted(KX_TEMPLATE_SQL) + " && sqlite3 " +
                                    shell_quoted(result.db) + " < " + shell_quoted(KX_MPX_SEED);
        if (std::system(command.c_str()) != 0) {
            std::abort();
        }
        return result;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!mpx_fuzz::load_input(data, size, prepared().db, prepared().folder)) {
        __builtin_trap();
    }
    return 0;
}
