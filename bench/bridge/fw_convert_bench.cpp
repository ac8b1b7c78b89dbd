// The whole planning-to-model conversion of generated planning-only projects of 200, 1,000
// and 5,000 tasks, reported per task: four outline levels (each task above the lowest level has
// three subtasks), every group of siblings with a finish-to-start fan from its first task to
// the others and a chain between the others, and ten start-to-start and ten finish-to-finish
// relations between siblings of the lowest level. TASK_UIDs run in steps of two, so the
// element numbers start above the largest one. The ratio that matters is the growth of the
// time per task from 200 to 5,000 tasks. KX_BENCH_SMOKE=1 converts 40 tasks only.
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Project_To_Text.h"
#include "platform/ado/Connection.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

struct Generator {
    std::ofstream sql;
    int next = 0;
    int ss_left = 10;
    int ff_left = 10;
    int link_uid = 0;

    void link(int pred, int succ, int type) {
        sql << "INSERT INTO MSP_LINKS VALUES (1, " << ++link_uid << ", " << pred << ", " << succ
            << ", " << type << ");\n";
    }

    int task(const std::string& outline, int level) {
        const int uid = 2 * ++next + 1;
        sql << "INSERT INTO MSP_TASKS VALUES (1, " << next << ", " << uid << ", 'Task " << uid
            << "', " << level << ", '" << outline << "');\n";
        return uid;
    }

    // A group of siblings below `parent` ("" at the top) and their subtrees.
    void group(const std::string& parent, int level, int count) {
        std::vector<int> uids;
        for (int i = 1; i <= count; ++i) {
            const std::string outline =
                parent.empty() ? std::to_string(i) : parent + "." + std::to_string(i);
            uids.push_back(task(outline, level));
            if (level < 4) {
                group(outline, level + 1, 3);
            }
        }
        for (std::size_t i = 1; i < uids.size(); ++i) {
            link(uids.front(), uids[i], 1);
            if (i + 1 < uids.size()) {
                link(uids[i], uids[i + 1], 1);
            }
        }
        if (level == 4 && uids.size() >= 3) {
            if (ss_left > 0) {
                --ss_left;
                link(uids[1], uids[2], 3);
            }
            if (ff_left > 0) {
                --ff_left;
                link(uids[0], uids[2], 0);
            }
        }
    }
};

void write_database(const std::string& path, int tasks) {
    const std::string script = path + ".sql";
    {
        Generator gen{std::ofstream(script)};
        gen.sql << "BEGIN;\n"
                   "CREATE TABLE MSP_PROJECTS (PROJ_ID INTEGER, PROJ_NAME TEXT, "
                   "PROJ_PROP_AUTHOR TEXT, PROJ_PROP_COMPANY TEXT, PROJ_CREATION_DATE TEXT, "
                   "PROJ_LAST_SAVED TEXT, PROJ_PROP_SUBJECT TEXT);\n"
                   "INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (1, 'Bench');\n"
                   "CREATE TABLE MSP_TASKS (PROJ_ID INTEGER, TASK_ID INTEGER, TASK_UID INTEGER, "
                   "TASK_NAME TEXT, "
                   "TASK_OUTLINE_LEVEL INTEGER, TASK_OUTLINE_NUM TEXT);\n"
                   "CREATE TABLE MSP_RESOURCES (PROJ_ID INTEGER, RES_UID INTEGER, RES_NAME TEXT, "
                   "RES_MAX_UNITS DOUBLE, RES_TYPE INTEGER);\n"
                   "CREATE TABLE MSP_LINKS (PROJ_ID INTEGER, LINK_UID INTEGER, "
                   "LINK_PRED_UID INTEGER, LINK_SUCC_UID INTEGER, LINK_TYPE INTEGER);\n";
        // Forty tasks per top-level task.
        gen.group("", 1, tasks / 40);
        gen.sql << "CREATE INDEX TASK_LEVEL ON MSP_TASKS (TASK_OUTLINE_LEVEL, PROJ_ID);\n"
                   "CREATE INDEX LINK_PRED ON MSP_LINKS (LINK_PRED_UID);\n"
                   "CREATE INDEX LINK_SUCC ON MSP_LINKS (LINK_SUCC_UID);\n"
                   "COMMIT;\n";
    }
    const std::string command = "sqlite3 '" + path + "' < '" + script + "'";
    if (std::system(command.c_str()) != 0) {
        std::abort();
    }
}

void BM_ConvertPlanningProject(benchmark::State& state) {
    const int tasks = smoke() ? 40 : static_cast<int>(state.range(0));
    Scratch_Dir scratch;
    const std::string db = scratch.file("plan.mdb");
    write_database(db, tasks);
    const std::string out = scratch.file("out.txt");
    for (auto _ : state) {
        fw::Conversion_State& conversion = fw::conversion_state();
        if (conversion.output_file.open_output(out) != ado::ok) {
            state.SkipWithError("output");
            return;
        }
        conversion.connection = ado::make_connection();
        if (conversion.connection->Open("Driver={Microsoft Access Driver (*.mdb)};DBQ=" + db) !=
            ado::ok) {
            state.SkipWithError("connection");
            return;
        }
        conversion.project_id = 1;
        if (!fw::write_planning_neutral_text()) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

BENCHMARK(BM_ConvertPlanningProject)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
