// What a kept change costs the window: the manufacturing plant of 989 production lines (the
// plant of kx_plant_text's 100,631-component text, as built: 48,831 components, a 13.2 MB file;
// the text's writer adds empty description records that make one record too large for the
// store) is built, saved and opened again as the program opens a file; each iteration then makes
// one edit (a new note, as a command makes one) and times the keep that the frame's timer runs
// after it: the modified components, the project's header, pools and id tables written into the
// working copy and committed.
#include "bench/Bench_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int plant_lines = 989;
constexpr int smoke_lines = 12;

int lines_wanted() {
    const char* smoke = std::getenv("KX_BENCH_SMOKE");
    return smoke != nullptr && *smoke != '\0' ? smoke_lines : plant_lines;
}

void keep_after_one_edit(benchmark::State& state) {
    const std::string path =
        temp_folder() + "Keep_Work_bench_" + std::to_string(lines_wanted()) + ".TLM";
    std::uint32_t components = 0;
    {
        std::unique_ptr<Qx3_Project> built = make_bench_project();
        if (built == nullptr) {
            state.SkipWithError("no project");
            return;
        }
        const std::uint32_t before = built->last_used_id();
        example_models::build_manufacturing(*built, lines_wanted());
        components = built->last_used_id() - before;
        if (!succeeded(built->save_file(path, false))) {
            state.SkipWithError("the plant could not be saved");
            return;
        }
    }
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    if (project == nullptr || !succeeded(project->open_file(path))) {
        state.SkipWithError("the plant could not be opened");
        return;
    }
    int edit = 0;
    double slowest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        project->create_note(("Kept note " + std::to_string(++edit)).c_str()).reset();
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        const Qx_Status kept = project->keep_work();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        state.SetIterationTime(took);
        slowest = std::max(slowest, took);
        if (!succeeded(kept)) {
            state.SkipWithError("the keep failed");
            break;
        }
    }
    state.counters["components"] = components;
    state.counters["file_bytes"] = static_cast<double>(file_size(path));
    state.counters["slowest_ms"] = slowest * 1000;
    project.reset();
    remove_file(path);
}

} // namespace

BENCHMARK(keep_after_one_edit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
