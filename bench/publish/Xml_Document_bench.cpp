// The XML document of generated projects of 50, 200 and 500 process flows (each a chain of
// about 20 elements with fan-out and fan-in pairs, a rework link, a lone use and a referent on
// every fifth use and link), beside two references: one write of the same bytes into
// memory, and routing the same flows with the process-flow router (which the document needs
// for its grid positions when no routing of a flow is at hand) plus that write. Goals: within
// 4x of the one write (CPU), or within 4x of routing plus the write, and the time per flow flat
// as the project grows. The floor the goal now names is routing plus {fmt} making the same bytes
// from the same fields (bench/Fmt_Replay.h: the document parsed once, untimed, and checked
// byte-identical first) into memory the process already has (route_and_fmt; fmt_bytes alone).
#include "bench/Bench_Project.h"
#include "bench/Fmt_Replay.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "options/UI3_XML_Options.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int smoke_divisor = 50;
constexpr std::uint32_t seed = 20010314;
constexpr int elements_per_flow = 20;
constexpr int referent_every = 5;
constexpr std::size_t back_reach = 6;

int scaled(int flows) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(5, flows / smoke_divisor) : flows;
}

// A generated project, written once so that every record the document's accessors make on
// first reading is there before the timing starts.
struct Xml_Project_Bench {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    Scratch_Dir scratch;
    UI3_XML_Options options;
    std::string path = scratch.file("project.xml");

    explicit Xml_Project_Bench(int flows) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        for (int i = 0; i < flows; ++i) {
            (void)generator->build(elements_per_flow, 1, 1, back_reach);
            generator->attach_referents(referent_every);
        }
        options.target_path = scratch.path();
        (void)write();
    }
    // Not const: the run reads and may write the project, which sits behind a pointer.
    // NOLINTNEXTLINE(readability-make-member-function-const)
    bool write() {
        Qx_Job_Status status;
        Qx3_XML_Generator_V2 generator_run(*project, options, path, status);
        generator_run.generate();
        return !generator_run.failed();
    }
};

void count_per_flow(benchmark::State& state, int flows) {
    state.counters["flows"] = flows;
    state.counters["per_flow"] = benchmark::Counter(static_cast<double>(flows),
                                                    benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}

void generate_xml(benchmark::State& state) {
    const int flows = scaled(static_cast<int>(state.range(0)));
    Xml_Project_Bench bench(flows);
    if (!bench.generator) {
        state.SkipWithError("no project");
        return;
    }
    for (auto _ : state) {
        if (!bench.write()) {
            state.SkipWithError("write failed");
            return;
        }
    }
    count_per_flow(state, flows);
    state.counters["bytes"] = static_cast<double>(read_file_bytes(bench.path).size());
}

// Every flow of the project routed as the document routes it.
void route_every_flow(Qx3_Project& project) {
    const std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list = project.list_all_process_flows();
    for (W_TNode<Qx_Component>* node = list->nodes().head(); node != nullptr; node = node->next) {
        Qx3_PF_Router router(static_cast<Qx3_Process_Flow*>(node->item));
        router.route();
        benchmark::DoNotOptimize(router.row_count());
    }
}

// Every flow routed as the document routes it, and the document's bytes written at once into
// memory the process already has.
void route_and_write(benchmark::State& state) {
    const int flows = scaled(static_cast<int>(state.range(0)));
    Xml_Project_Bench bench(flows);
    if (!bench.generator) {
        state.SkipWithError("no project");
        return;
    }
    const std::string bytes = read_file_bytes(bench.path);
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state) {
        route_every_flow(*bench.project);
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_per_flow(state, flows);
}

// Every flow routed as the document routes it; with_routing false leaves the routing out.
// The document's bytes then made by {fmt} from their fields into a buffer the process
// already has.
void fmt_floor(benchmark::State& state, bool with_routing) {
    const int flows = scaled(static_cast<int>(state.range(0)));
    Xml_Project_Bench bench(flows);
    if (!bench.generator) {
        state.SkipWithError("no project");
        return;
    }
    const std::string bytes = read_file_bytes(bench.path);
    const Fmt_Replay replay(bytes);
    if (!replay.same_as(bytes)) {
        state.SkipWithError("the {fmt} floor does not give the document's bytes");
        return;
    }
    fmt::memory_buffer buffer;
    replay.format(buffer);
    for (auto _ : state) {
        if (with_routing) {
            route_every_flow(*bench.project);
        }
        replay.format(buffer);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_per_flow(state, flows);
}

void route_and_fmt(benchmark::State& state) {
    fmt_floor(state, true);
}

void fmt_bytes(benchmark::State& state) {
    fmt_floor(state, false);
}

// The document's bytes written into memory at once.
void write_bytes(benchmark::State& state) {
    const int flows = scaled(static_cast<int>(state.range(0)));
    Xml_Project_Bench bench(flows);
    if (!bench.generator) {
        state.SkipWithError("no project");
        return;
    }
    const std::string bytes = read_file_bytes(bench.path);
    // One write into memory the process already has, made and touched before the timing.
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_per_flow(state, flows);
}

BENCHMARK(generate_xml)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(route_and_write)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(write_bytes)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(route_and_fmt)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(fmt_bytes)->Arg(50)->Arg(200)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
