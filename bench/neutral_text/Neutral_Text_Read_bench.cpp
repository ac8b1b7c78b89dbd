// Reading a generated IDEF3 neutral text of about 10,000, 50,000 and 100,000 components into a
// new empty project, against splitting the same bytes into lines in memory. The figures that
// matter are "us_per_component" (it should stay flat from the smallest size to the largest: a
// reader whose lookups or bookkeeping grow with the model shows up here) and "ratio", the
// reader's time over the reference's. Each round reads the text once with the reader and once
// into lines, one after the other, so both see the same state of the machine; the counters
// are the medians over the rounds, with "_min" and "_max" giving their range. On a loaded
// machine the thread's CPU time is the steadier measure: the "cpu_" counters give it.
//
// The model is the manufacturing example with as many production lines as the component
// count asks for; its crane, buffer and forklift occur on every line, so their objects gather
// thousands of uses. Components are everything that takes an id in the writing project. The
// text is read from memory, so the disk is no part of either figure. KX_BENCH_SMOKE=1 reads a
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
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int smoke_divisor = 20;
// Interleaved rounds per size; the counters are their medians.
constexpr int rounds = 5;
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
    // Each line into one string, as the reader takes its lines; keeping them all would time
    // the allocator's page faults instead of the splitting.
    std::string line;
    std::size_t characters = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* stop = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* const line_end = stop != nullptr ? stop : end;
        line.assign(at, line_end);
        characters += line.size();
        at = line_end + 1;
    }
    benchmark::DoNotOptimize(characters);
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
    const double components = sample.components;
    std::vector<double> per_component;
    std::vector<double> cpu_per_component;
    std::vector<double> reference_ms;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    for (auto _ : state) {
        const Times reader = read_into_new_project(sample.bytes);
        const Times reference = read_lines(sample.bytes);
        if (reader.wall < 0) {
            state.SkipWithError("no project");
            break;
        }
        state.SetIterationTime(reader.wall);
        per_component.push_back(reader.wall * 1e6 / components);
        cpu_per_component.push_back(reader.cpu * 1e6 / components);
        reference_ms.push_back(reference.wall * 1e3);
        ratios.push_back(reference.wall > 0 ? reader.wall / reference.wall : 0.0);
        cpu_ratios.push_back(reference.cpu > 0 ? reader.cpu / reference.cpu : 0.0);
    }
    state.counters["components"] = components;
    report(state, "us_per_component", per_component);
    report(state, "cpu_us_per_component", cpu_per_component);
    report(state, "reference_ms", reference_ms);
    report(state, "ratio", ratios);
    report(state, "cpu_ratio", cpu_ratios);
}

} // namespace

BENCHMARK(read_project_text)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(rounds);

BENCHMARK_MAIN();
