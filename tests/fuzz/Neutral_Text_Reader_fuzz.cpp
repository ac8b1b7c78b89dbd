// libFuzzer target: the reading of a model's neutral text into the interim database, on
// arbitrary text. Whatever the text, the reading either succeeds with exactly one project row
// stored, or fails (or refuses a name) with nothing stored.
#include "bridge/Fw_User.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "platform/ado/Recordset.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The template, made once per run from its schema.
const std::string& template_path() {
    static const std::string path = [] {
        static const Scratch_Dir folder;
        const std::string made = folder.path() + "/template.mdb";
        const std::string command =
            "sqlite3 " + shell_quoted(made) + " < " + shell_quoted(KX_TEMPLATE_SQL);
        if (std::system(command.c_str()) != 0) {
            std::abort();
        }
        return made;
    }();
    return path;
}

long project_rows(const ado::Connection_Ref& connection) {
    ado::Recordset rows;
    if (rows.Open("SELECT * FROM MSP_PROJECTS", connection, ado::adOpenStatic) != ado::ok) {
        __builtin_trap();
    }
    return rows.RecordCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = std::filesystem::path(template_path()).parent_path();
    const std::string db = folder + "/interim.mdb";
    const std::string text = folder + "/model.txt";
    std::filesystem::copy_file(template_path(), db,
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(text, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fw::Interim_State& state = fw::interim_state();
    state.overwrite_database = true;
    state.planning_project_id = 1;
    if (fw::clear_interim_tables(db) != ado::ok) {
        __builtin_trap();
    }
    const ado::Status status = fw::read_neutral_text(text);
    const long rows = project_rows(state.interim_connection);
    if ((status == ado::ok && rows != 1) || (status != ado::ok && rows != 0)) {
        __builtin_trap();
    }
    (void)state.interim_connection->Close();
    state.interim_connection.reset();
    return 0;
}
