// Writing a generated IDEF3 project as neutral text into memory (CR LF line ends through the
// text-mode buffer, a flush at every line end, components loaded from the record store and
// released as written), against one write of the same bytes into memory. The figures that
// matter are "ratio", the writer's time over the reference's, and "us_per_component", which
// should stay flat from the smaller size to the larger. Each round writes the text once with
// the writer and once as one block, one after the other, so both see the same state of the
// machine; the counters are the medians over the rounds, with "_min" and "_max" giving their
// range, and the "cpu_" counters give the same for the thread's CPU time, which shifts less
// than the wall clock when other work loads the machine.
//
// Each flow holds a first use, a fan-out junction, fifteen parallel uses, a fan-in junction and
// a last use, joined by 32 links: 51 elements, plus one process per flow. KX_BENCH_SMOKE=1
// writes a twentieth of the flows. The project is written as built (its working copy still
// holding the changes) and once after a save (as after opening a file).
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

// A stream buffer that writes over bytes from their start, into the memory they already hold
// (the put area spans their capacity): after the first round neither side pays for growing
// its buffer or for the pages of fresh memory.
std::stringbuf reused(std::string& bytes) {
    bytes.clear();
    return std::stringbuf(std::move(bytes), std::ios::out);
}

// Writes the project into bytes as a file would have it; answers the times taken (wall -1
// when the write failed).
Times write_text(Qx3_Project& project, std::string& bytes) {
    const Stopwatch watch;
    std::stringbuf buffer = reused(bytes);
    {
        Text_Mode_Buf crlf(buffer);
        std::ostream out(&crlf);
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(project, out, status);
        (void)writer.run();
        out.flush();
        if (!out.good()) {
            return {-1, 0};
        }
    }
    bytes = std::move(buffer).str();
    return watch.elapsed();
}

// Writes the same bytes in one write into memory; answers the times taken.
Times write_reference(const std::string& text, std::string& bytes) {
    const Stopwatch watch;
    std::stringbuf buffer = reused(bytes);
    buffer.sputn(text.data(), static_cast<std::streamsize>(text.size()));
    bytes = std::move(buffer).str();
    return watch.elapsed();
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
    // The first write makes the texts and elaborations the format carries; the timed writes
    // find them in the project.
    std::string text;
    if (!ok || write_text(*project, text).wall < 0) {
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
    const double components = static_cast<double>(flows) * elements_per_flow;
    std::vector<double> per_component;
    std::vector<double> cpu_per_component;
    std::vector<double> reference_ms;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    std::string written;
    std::string copied;
    // One untimed round first, so that both sides' buffers hold their memory.
    (void)write_text(*project, written);
    (void)write_reference(text, copied);
    for (auto _ : state) {
        const Times writer = write_text(*project, written);
        const Times reference = write_reference(text, copied);
        if (writer.wall < 0 || written.empty()) {
            state.SkipWithError("write failed");
            break;
        }
        state.SetIterationTime(writer.wall);
        per_component.push_back(writer.wall * 1e6 / components);
        cpu_per_component.push_back(writer.cpu * 1e6 / components);
        reference_ms.push_back(reference.wall * 1e3);
        ratios.push_back(reference.wall > 0 ? writer.wall / reference.wall : 0.0);
        cpu_ratios.push_back(reference.cpu > 0 ? writer.cpu / reference.cpu : 0.0);
    }
    if (saved) {
        (void)remove_file(project_path);
    }
    state.counters["components"] = components;
    state.counters["bytes"] = static_cast<double>(text.size());
    report(state, "us_per_component", per_component);
    report(state, "cpu_us_per_component", cpu_per_component);
    report(state, "reference_ms", reference_ms);
    report(state, "ratio", ratios);
    report(state, "cpu_ratio", cpu_ratios);
}

} // namespace

// About 20,000 components (390 flows of 52) and about 7,800 (150 flows) written as built
// (saved 0), and the 150 flows once saved (saved 1): the id lists of a saved project must each
// fit in one record, which 390 flows' elaborations do not. Five rounds each.
BENCHMARK(write_project_text)
    ->ArgNames({"flows", "saved"})
    ->Args({390, 0})
    ->Args({150, 0})
    ->Args({150, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

BENCHMARK_MAIN();
