// libFuzzer target: the reading of a model's Scenario List and OSTN List into the interim
// database. The input becomes the text after a fixed project summary and empty pools, so every
// run reaches the scenario readers. Whatever it holds, the reading either succeeds with the
// project row stored and no more scenario rows than the text has lines that can be scenario
// lines, or fails (or refuses a name) with nothing stored.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Text_To_Interim.h"
#include "platform/ado/Recordset.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr const char* prefix =
    "Tellum Neutral Text;  Version:2.20;\r\n\r\nProject Summary\r\n  Creator:  JS\r\n"
    "  Used At:  Plant\r\n  Project:  Fuzz\r\n  Date Created:  3/7/2001  09:05.03\r\n"
    "  Last Modified:  3/7/2001  09:05.03\r\n  Description\r\n  End  Description\r\n"
    "End  Project Summary\r\n\r\nProject Properties\r\n\r\n  Property List\r\n"
    "  End  Property List\r\nEnd  Project Properties\r\n\r\n\r\nProcess Pool\r\n"
    "End  Process Pool\r\n\r\nObject Pool\r\nEnd  Object Pool\r\n\r\nState Pool\r\n"
    "End  State Pool\r\n\r\n\r\nFact Pool\r\nEnd  Fact Pool\r\n\r\n\r\nProperty Pool\r\n"
    "End  Property Pool\r\n\r\n\r\nConstraint Pool\r\nEnd  Constraint Pool\r\n\r\n\r\n"
    "Note Pool\r\nEnd  Note Pool\r\n\r\n\r\nSource Pool\r\nEnd  Source Pool\r\n\r\n\r\n"
    "Unknown Pool\r\nEnd  Unknown Pool\r\n\r\n\r\nScenario List\r\n";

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

long rows_of(const ado::Connection_Ref& connection, const std::string& table) {
    ado::Recordset rows;
    if (rows.Open("SELECT * FROM " + table, connection, ado::adOpenStatic) != ado::ok) {
        __builtin_trap();
    }
    return rows.RecordCount();
}

// Scenario lines are read by their place, not their word: any line that starts without a
// blank and holds a double blank may be one.
long scenario_lines(const std::string& text) {
    long count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\r', start);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line(text.data() + start, end - start);
        count += !line.empty() && line.front() != ' ' && line.find("  ") != line.npos ? 1 : 0;
        start = end + 1;
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string folder = std::filesystem::path(template_path()).parent_path();
    const std::string db = folder + "/interim.mdb";
    const std::string path = folder + "/model.txt";
    std::filesystem::copy_file(template_path(), db,
                               std::filesystem::copy_options::overwrite_existing);
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary) << prefix << body;
    fw::Interim_State& state = fw::interim_state();
    state.overwrite_database = true;
    state.planning_project_id = 1;
    if (fw::clear_interim_tables(db) != ado::ok) {
        __builtin_trap();
    }
    const ado::Status status = fw::read_neutral_text(path);
    const long projects = rows_of(state.interim_connection, "MSP_PROJECTS");
    const long scenarios = rows_of(state.interim_connection, "Scenario");
    if (status == ado::ok && (projects != 1 || scenarios > scenario_lines(body))) {
        __builtin_trap();
    }
    if (status != ado::ok && (projects != 0 || scenarios != 0 ||
                              rows_of(state.interim_connection, "Activity_in_Scenario") != 0)) {
        __builtin_trap();
    }
    (void)state.interim_connection->Close();
    state.interim_connection.reset();
    return 0;
}
