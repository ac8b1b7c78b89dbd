// The return trip of a plan kept as an MPX file (convert_mpx_to_neutral_text, the whole run that
// `fw_convert from-mpx` makes, into a fresh interim database) on generated plans of 200, 1,000
// and 5,000 tasks, reported per task, against the rows it leaves in the interim database
// inserted by raw ODBC in one transaction (one prepared INSERT per table, parameter arrays of
// 1,000 rows) followed by one buffered write of the neutral text it writes.
//
// The plan is written in the layout of the bridge's own MPX writer (records 41 and 61 as it
// declares them, the model's number in Text1). Four outline levels, forty tasks under each
// top-level task (each task above the lowest level has three subtasks); in every group of
// siblings a finish-to-start fan from the first to the others and a chain between the others;
// in every fourth group of the lowest level the chain's last step is start-to-start instead,
// in every other fourth its first step finish-to-finish; three resources, one assignment on
// each task of the lowest level and a second one on every third. KX_BENCH_SMOKE=1 converts
// 40 tasks only.
#include "bench/bridge/Bench_Interim.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Mpx_Conversion.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Connection.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace bench_interim;

constexpr int outline_depth = 4;
constexpr int subtasks = 3;
constexpr int tasks_per_tree = 40;
constexpr int first_use_number = 100;

bool smoke() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr;
}

constexpr const char* plan_head[] = {
    "MPX,Microsoft Project for Windows,4.0,ANSI",
    "10,$,1,2,\",\",.",
    "11,2,0,1,8,40,$10/h,$15/h,1,1",
    "12,0,0,480,/,:,AM,PM",
    "20,Standard,0,1,1,1,1,1,0",
    "25,1",
    "25,2,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,3,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,4,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,5,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,6,8:00 AM,12:00 PM,1:00 PM,5:00 PM",
    "25,7",
    "30,/home/ann/plan.mpx, Vorn,,,3/7/2027",
    ("40,ID,Unique ID,Name,Initials,Max Units,Standard Rate,Overtime Rate,Cost Per Use,Accrue "
     "At,Cost,Baseline Cost,Actual Cost,Work,Baseline Work,Actual Work,Overtime "
     "Work,Group,Code,Text1"),
    "41,40,49,1,2,41,42,43,44,45,30,31,32,20,21,22,24,3,4,5",
    "50,1,1,Fitter,Fitter,1,10/h,15/h,,,,,,,,,,,,",
    "55,Standard,2,2,2,2,2,2,2",
    "50,2,2,Helper,Helper,1,10/h,15/h,,,,,,,,,,,,",
    "55,Standard,2,2,2,2,2,2,2",
    "50,3,3,Press,Press,3,10/h,15/h,,,,,,,,,,,,",
    "55,Standard,2,2,2,2,2,2,2",
    ("60,ID,Unique ID,Name,Duration,Fixed,Outline Level,Baseline "
     "Duration,Predecessors,Start,Finish,Early Start,Early Finish,Late Start,Late Finish,Free "
     "Slack,Total Slack,Delay,% Complete,Actual Start,Actual Finish,Baseline Start,Baseline "
     "Finish,Constraint Type,Constraint Date,Resume No Earlier Than,Stop,Resume,Created,Work,"
     "Baseline Work,Actual Work,Cost,Fixed Cost,Baseline Cost,Actual Cost,Remaining "
     "Cost,WBS,Priority,Milestone,Summary,Rollup,Text1"),
    ("61,90,98,1,40,80,3,41,70,50,51,52,53,54,55,93,94,92,44,58,59,56,57,91,68,152,150,151,125,20,"
     "21,22,30,35,31,32,33,2,95,81,120,84,4"),
};

// The fields the writer leaves empty between the predecessor list and Text1.
constexpr int empty_fields_after_predecessors = 33;

struct Plan_Generator {
    std::string text;
    int next_id = 0;
    int lowest_groups = 0;

    void line(const std::string& record) { text += record + "\r\n"; }

    int task(int level, const std::string& predecessors) {
        const int id = ++next_id;
        const std::string number = std::to_string(id);
        line("70," + number + "," + number + ",Task " + number + ",1d,Yes," +
             std::to_string(level) + ",," +
             (predecessors.empty() ? std::string() : "\"" + predecessors + "\"") +
             std::string(empty_fields_after_predecessors, ',') + "," +
             std::to_string(first_use_number + id));
        if (level == outline_depth) {
            line("75," + std::to_string(id % 3 + 1) + ",1,8.00h");
            if (id % 3 == 0) {
                line("75,3,1,8.00h");
            }
        }
        return id;
    }

    // A group of `count` siblings at `level` and, depth first, their subtasks.
    void group(int level, int count) {
        const bool lowest = level == outline_depth;
        const int kind = lowest ? lowest_groups++ % 4 : -1;
        std::vector<int> ids;
        for (int i = 0; i < count; ++i) {
            std::string predecessors;
            if (i == 1) {
                predecessors = std::to_string(ids[0]) + (kind == 2 ? "FF" : "");
            } else if (i >= 2) {
                predecessors = std::to_string(ids[0]) + "," + std::to_string(ids[i - 1]) +
                               (kind == 0 && i == count - 1 ? "SS" : "");
            }
            ids.push_back(task(level, predecessors));
            if (!lowest) {
                group(level + 1, subtasks);
            }
        }
    }
};

std::string plan_text(int tasks) {
    Plan_Generator plan;
    for (const char* record : plan_head) {
        plan.line(record);
    }
    plan.group(1, tasks / tasks_per_tree);
    return plan.text;
}

// One whole return trip into db, the neutral text into out; false when it fails.
bool convert(const std::string& mpx, const std::string& db, const std::string& out) {
    fw::Conversion_State& conversion = fw::conversion_state();
    if (conversion.output_file.open_output(out) != ado::ok) {
        return false;
    }
    conversion.project_id = 1;
    conversion.merge_flag = false;
    conversion.interim_connection = ado::make_connection();
    if (conversion.interim_connection->Open(fw::access_connection_text(db)) != ado::ok) {
        return false;
    }
    const ado::Status status = fw::convert_mpx_to_neutral_text(mpx, false, fw::Mpx_Stage::complete);
    if (conversion.interim_connection->is_open()) {
        (void)conversion.interim_connection->Close();
    }
    conversion.interim_connection.reset();
    return status == ado::ok;
}

struct Bench_Files {
    Scratch_Dir scratch;
    std::string mpx = scratch.file("plan.mpx");
    std::string pristine = scratch.file("template.mdb");
    std::string db = scratch.file("interim.mdb");
    std::string out = scratch.file("model.txt");

    explicit Bench_Files(int tasks) {
        std::ofstream(mpx, std::ios::binary) << plan_text(tasks);
        make_template(pristine);
    }
    void fresh_database() const {
        std::filesystem::copy_file(pristine, db, std::filesystem::copy_options::overwrite_existing);
    }
};

int task_count(const benchmark::State& state) {
    return smoke() ? tasks_per_tree : static_cast<int>(state.range(0));
}

void BM_ConvertMpxToText(benchmark::State& state) {
    register_drivers();
    const int tasks = task_count(state);
    const Bench_Files files(tasks);
    for (auto _ : state) {
        state.PauseTiming();
        files.fresh_database();
        state.ResumeTiming();
        if (!convert(files.mpx, files.db, files.out)) {
            state.SkipWithError("conversion failed");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

// Every row of every table, and a copy of the template with no rows to insert them into.
std::vector<Table_Rows> every_row(const std::string& db, const std::string& empty) {
    std::vector<std::string> tables;
    {
        auto connection = ado::make_connection();
        ado::Recordset list;
        if (connection->Open(fw::access_connection_text(db)) != ado::ok ||
            list.Open("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid",
                      connection, ado::adOpenStatic) != ado::ok) {
            std::abort();
        }
        for (; !list.Eof(); (void)list.MoveNext()) {
            ado::Variant name;
            (void)list.get(0, name);
            tables.push_back(name.text_or_empty());
        }
        (void)list.Close();
        (void)connection->Close();
    }
    std::string deletes;
    for (const std::string& table : tables) {
        deletes += "DELETE FROM " + table + ";";
    }
    std::filesystem::copy_file(db, empty, std::filesystem::copy_options::overwrite_existing);
    if (std::system(("sqlite3 '" + empty + "' '" + deletes + "'").c_str()) != 0) {
        std::abort();
    }
    return stored_rows(db, tables);
}

void BM_RawOdbcSameRowsAndText(benchmark::State& state) {
    register_drivers();
    const int tasks = task_count(state);
    const Bench_Files files(tasks);
    files.fresh_database();
    if (!convert(files.mpx, files.db, files.out)) {
        state.SkipWithError("conversion failed");
        return;
    }
    const std::string empty = files.scratch.file("empty.mdb");
    const std::vector<Table_Rows> all = every_row(files.db, empty);
    const std::string text = read_file_bytes(files.out);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(empty, files.db,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!insert_all_raw(state, files.db, all)) {
            state.SkipWithError("no database");
            return;
        }
        std::ofstream(files.out, std::ios::binary)
            .write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    if (!holds_row_counts(files.db, all)) {
        state.SkipWithError("the reference lost rows");
    }
    state.SetItemsProcessed(state.iterations() * tasks);
}

BENCHMARK(BM_ConvertMpxToText)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawOdbcSameRowsAndText)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
