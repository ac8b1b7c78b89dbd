// Reading a generated IDEF3 neutral text of about 2,000 and 20,000 components into a new empty
// project, against reading the same bytes line by line into strings. The figures that matter
// are "us_per_component" (it should stay flat from 2,000 to 20,000: a reader whose lookups
// grow with the model shows up here) and "ratio", the reader's time over the reference's,
// both measured in the same run. On a loaded machine the thread's CPU time is the steadier
// measure: "cpu_us_per_component" and "cpu_ratio" give the same figures from it.
//
// The model is the manufacturing example with as many production lines as the component
// count asks for; components are everything that takes an id in the writing project. The text
// is read from memory, so the disk is no part of either figure. KX_BENCH_SMOKE=1 reads a
// twentieth of each size.
#include "bench/Bench_Project.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int smoke_divisor = 20;
// Lines built to learn how many components one production line adds.
constexpr int sample_lines = 4;

struct Sample_Text {
    std::string bytes;
    std::uint32_t components = 0;
};

Sample_Text text_of_plant(int lines) {
    Sample_Text sample;
    const auto project = make_bench_project();
    if (!project) {
        return sample;
    }
    const std::uint32_t before = project->last_used_id();
    example_models::build_manufacturing(*project, lines);
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(*project, out, status);
        (void)writer.run();
        out.flush();
    }
    sample.bytes = bytes.str();
    sample.components = project->last_used_id() - before;
    return sample;
}

// The text of a plant of about that many components, made once per size.
const Sample_Text& text_of_size(std::uint32_t components) {
    static std::map<std::uint32_t, Sample_Text> made;
    const auto found = made.find(components);
    if (found != made.end()) {
        return found->second;
    }
    static const Sample_Text one = text_of_plant(1);
    static const Sample_Text some = text_of_plant(1 + sample_lines);
    const std::uint32_t per_line =
        std::max<std::uint32_t>(1, (some.components - one.components) / sample_lines);
    const std::uint32_t base = one.components - per_line;
    const int lines = static_cast<int>(
        std::max<std::uint32_t>(1, (components > base ? components - base : 0) / per_line));
    return made.emplace(components, text_of_plant(lines)).first->second;
}

Times read_into_new_project(const std::string& bytes) {
    const auto project = make_bench_project();
    if (!project) {
        return {-1, -1};
    }
    std::istringstream in(bytes);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    const Stopwatch watch;
    {
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    return watch.elapsed();
}

Times read_lines(const std::string& bytes) {
    const Stopwatch watch;
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::move(line));
    }
    benchmark::DoNotOptimize(lines.data());
    return watch.elapsed();
}

void read_project_text(benchmark::State& state) {
    auto wanted = static_cast<std::uint32_t>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        wanted = std::max<std::uint32_t>(1, wanted / smoke_divisor);
    }
    const Sample_Text& sample = text_of_size(wanted);
    if (sample.bytes.empty()) {
        state.SkipWithError("build or write failed");
        return;
    }
    Times reader_total;
    Times reference_total;
    for (auto _ : state) {
        const Times reader = read_into_new_project(sample.bytes);
        const Times reference = read_lines(sample.bytes);
        if (reader.wall < 0) {
            state.SkipWithError("no project");
            break;
        }
        reader_total.wall += reader.wall;
        reader_total.cpu += reader.cpu;
        reference_total.wall += reference.wall;
        reference_total.cpu += reference.cpu;
        state.SetIterationTime(reader.wall);
    }
    const double iterations = static_cast<double>(state.iterations());
    const double per_component = iterations > 0 ? 1e6 / iterations / sample.components : 0.0;
    state.counters["components"] = sample.components;
    state.counters["us_per_component"] = reader_total.wall * per_component;
    state.counters["cpu_us_per_component"] = reader_total.cpu * per_component;
    state.counters["reference_ms"] =
        benchmark::Counter(reference_total.wall * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] =
        reference_total.wall > 0 ? reader_total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] =
        reference_total.cpu > 0 ? reader_total.cpu / reference_total.cpu : 0.0;
}

} // namespace

BENCHMARK(read_project_text)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
