// Reading a generated IDEF3 neutral text of about 2,000 and 20,000 components into a new empty
// project, against reading the same bytes line by line into strings. The figures that matter
// are "us_per_component" (it should stay flat from 2,000 to 20,000: a reader whose lookups
// grow with the model shows up here) and "ratio", the reader's time over the reference's,
// both measured in the same run.
//
// The model is the manufacturing example with as many production lines as the component
// count asks for; components are everything that takes an id in the writing project. The text
// is read from memory, so the disk is no part of either figure. KX_BENCH_SMOKE=1 reads a
// twentieth of each size.
#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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

std::unique_ptr<Qx3_Project> make_project() {
    int code = -1;
    auto store = std::make_unique<Db_If_Bt_Win>(code);
    if (code != 0) {
        return nullptr;
    }
    int status = -1;
    auto project = std::make_unique<Qx3_Project>(std::move(store), status);
    return status == 0 ? std::move(project) : nullptr;
}

struct Sample_Text {
    std::string bytes;
    std::uint32_t components = 0;
};

Sample_Text text_of_plant(int lines) {
    Sample_Text sample;
    const auto project = make_project();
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

double read_into_new_project(const std::string& bytes) {
    const auto project = make_project();
    if (!project) {
        return -1;
    }
    std::istringstream in(bytes);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    const auto start = std::chrono::steady_clock::now();
    {
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double read_lines(const std::string& bytes) {
    const auto start = std::chrono::steady_clock::now();
    std::istringstream in(bytes);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(std::move(line));
    }
    benchmark::DoNotOptimize(lines.data());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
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
    double reader_seconds = 0;
    double reference_seconds = 0;
    for (auto _ : state) {
        const double reader = read_into_new_project(sample.bytes);
        const double reference = read_lines(sample.bytes);
        if (reader < 0) {
            state.SkipWithError("no project");
            break;
        }
        reader_seconds += reader;
        reference_seconds += reference;
        state.SetIterationTime(reader);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["components"] = sample.components;
    state.counters["us_per_component"] =
        iterations > 0 ? reader_seconds * 1e6 / iterations / sample.components : 0.0;
    state.counters["reference_ms"] =
        benchmark::Counter(reference_seconds * 1000.0, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = reference_seconds > 0 ? reader_seconds / reference_seconds : 0.0;
}

} // namespace

BENCHMARK(read_project_text)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
