// Writing a generated IDEF3 project of about 20,000 components as neutral text to a file (CR LF
// line ends, a flush at every line end, components loaded from the record store and released
// as written), against writing the same lines with plain buffered output. The figure that
// matters is "ratio", the writer's time over the reference's, measured in the same run.
//
// Each flow holds a first use, a fan-out junction, fifteen parallel uses, a fan-in junction and
// a last use, joined by 32 links: 51 elements, plus one process per flow. KX_BENCH_SMOKE=1
// writes a twentieth of the flows. The project is written once as built (its working copy still
// holding the changes) and once after a save (as after opening a file). "cpu_ratio" is the same
// ratio of the thread's CPU time, which shifts less than the wall-clock one when other work loads
// the machine.
#include "bench/Bench_Project.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int parallel_uses = 15;
constexpr int elements_per_flow = (parallel_uses + 4) + (2 * parallel_uses + 2) + 1;
constexpr int smoke_divisor = 20;

bool link(Qx3_Project& project, Qx3_Process_Flow& flow, Qx3_Linkable& from, Qx3_Linkable& to) {
    return project.create_pf_link(flow, from, to).get() != nullptr;
}

bool build_flow(Qx3_Project& project, int index) {
    const std::string name = "Step " + std::to_string(index);
    Qx_Ref<Qx3_UOB> uob = project.create_uob(name.c_str());
    Qx_Ref<Qx3_Process_Flow> flow =
        project.create_process_flow(("Flow " + std::to_string(index)).c_str());
    if (!uob || !flow) {
        return false;
    }
    flow->set_parent_uob_use(nullptr);
    auto use = [&]() { return project.create_uob_use(*uob, *flow, false); };
    auto first = use();
    Qx_Ref<Qx3_Junction> fan_out =
        project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> fan_in =
        project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    auto last = use();
    bool ok = first && fan_out && fan_in && last && link(project, *flow, *first, *fan_out) &&
              link(project, *flow, *fan_in, *last);
    for (int i = 0; ok && i < parallel_uses; ++i) {
        auto middle = use();
        ok = middle && link(project, *flow, *fan_out, *middle) &&
             link(project, *flow, *middle, *fan_in);
    }
    return ok;
}

// Writes the project to path as a file would have it; answers the times taken (wall -1 when
// the write failed).
Times write_text(Qx3_Project& project, const std::string& path) {
    const Stopwatch watch;
    std::filebuf file;
    if (file.open(path, std::ios::out | std::ios::binary | std::ios::trunc) == nullptr) {
        return {-1, 0};
    }
    Text_Mode_Buf crlf(file);
    std::ostream out(&crlf);
    Qx_Job_Status status;
    Qx3_Dump_Qx3 writer(project, out, status);
    (void)writer.run();
    out.flush();
    if (!out.good() || file.close() == nullptr) {
        return {-1, 0};
    }
    return watch.elapsed();
}

// Writes the same lines with one buffered stream and no flushes; answers the times taken.
Times write_reference(const std::vector<std::string>& lines, const std::string& path) {
    const Stopwatch watch;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) {
            out << line << "\r\n";
        }
    }
    return watch.elapsed();
}

std::vector<std::string> lines_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

void write_project_text(benchmark::State& state) {
    int flows = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        flows = std::max(1, flows / smoke_divisor);
    }
    auto project = make_bench_project();
    bool ok = project != nullptr;
    for (int f = 0; ok && f < flows; ++f) {
        ok = build_flow(*project, f);
    }
    const std::string text_path = make_temp_file_name() + ".txt";
    const std::string reference_path = make_temp_file_name() + ".txt";
    // The first write makes the texts and elaborations the format carries; the timed writes
    // find them in the project.
    if (!ok || write_text(*project, text_path).wall < 0) {
        state.SkipWithError("build or first write failed");
        return;
    }
    // Saved: the working copy holds no changes of its own, as after opening a project file.
    const bool saved = state.range(1) != 0;
    const std::string project_path = make_temp_file_name() + ".TLM";
    if (const int code = saved ? status_code(project->save_file(project_path, false)) : 0;
        code != 0) {
        state.SkipWithError(("save failed: " + std::to_string(code)).c_str());
        return;
    }
    const std::vector<std::string> lines = lines_of(text_path);
    Times writer_total;
    Times reference_total;
    for (auto _ : state) {
        const Times writer = write_text(*project, text_path);
        const Times reference = write_reference(lines, reference_path);
        if (writer.wall < 0) {
            state.SkipWithError("write failed");
            break;
        }
        writer_total.wall += writer.wall;
        writer_total.cpu += writer.cpu;
        reference_total.wall += reference.wall;
        reference_total.cpu += reference.cpu;
        state.SetIterationTime(writer.wall);
    }
    (void)remove_file(text_path);
    (void)remove_file(reference_path);
    if (saved) {
        (void)remove_file(project_path);
    }
    state.counters["components"] = static_cast<double>(flows) * elements_per_flow;
    state.counters["lines"] = static_cast<double>(lines.size());
    state.counters["reference_ms"] =
        benchmark::Counter(reference_total.wall * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] =
        reference_total.wall > 0 ? writer_total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] =
        reference_total.cpu > 0 ? writer_total.cpu / reference_total.cpu : 0.0;
}

} // namespace

// About 20,000 components (390 flows of 52) written as built (saved 0); and about 7,800 (150
// flows) written as built and once saved (saved 1): the id lists of a saved project must each
// fit in one record, which 390 flows' elaborations do not.
BENCHMARK(write_project_text)
    ->ArgNames({"flows", "saved"})
    ->Args({390, 0})
    ->Args({150, 0})
    ->Args({150, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
