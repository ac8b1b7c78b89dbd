// What a kept change costs the window: the manufacturing plant of 989 production lines (some
// 100,000 components, the model users open at the large end) is built, saved and opened again as
// the program opens a file; each iteration then makes one edit (a new note, as a command makes
// one) and times the keep that the frame's timer runs after it: the modified components, the
// project's header, pools and id tables written into the working copy and committed.
#include "bench/Bench_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Note.h"
#include "model/Qx_Ref.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>

#include <chrono>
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
    {
        std::unique_ptr<Qx3_Project> built = make_bench_project();
        if (built == nullptr) {
            state.SkipWithError("no project");
            return;
        }
        example_models::build_manufacturing(*built, lines_wanted());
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
    for (auto _ : state) {
        state.PauseTiming();
        project->create_note(("Kept note " + std::to_string(++edit)).c_str()).reset();
        state.ResumeTiming();
        const auto began = std::chrono::steady_clock::now();
        const Qx_Status kept = project->keep_work();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count());
        if (!succeeded(kept)) {
            state.SkipWithError("the keep failed");
            break;
        }
    }
    state.counters["components"] = static_cast<double>(project->last_used_id());
    project.reset();
    remove_file(path);
}

} // namespace

BENCHMARK(keep_after_one_edit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
