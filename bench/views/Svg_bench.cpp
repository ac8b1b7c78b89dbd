// Writing the SVG file of generated process flows (a chain of uses with nested fan-out and
// fan-in junction pairs, rework loops and a referent on every fifth use and link) of 200,
// 1,000 and 5,000 elements, laid out on the recording context, beside the reference: one write
// of the same bytes into memory. Goals: within 3x of the reference (CPU), and the time per
// element flat as the flow grows.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/support/Scratch_Dir.h"
#include "views/Diagram3_Display.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int smoke_divisor = 20;
constexpr std::uint32_t seed = 20010314;
constexpr int back_link_every = 100;
constexpr std::size_t back_reach = 8;
constexpr int unconnected_every = 100;
constexpr int referent_every = 5;

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

// A generated flow, routed, with its display's drawables built.
struct Svg_Flow {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    std::unique_ptr<Qx3_PF_Router> router;
    std::unique_ptr<Qx3_Link_Router> links;
    UI3_Diagram_Options options;
    std::unique_ptr<Diagram3_Display> display;

    explicit Svg_Flow(int elements) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        Qx3_Process_Flow* flow = generator->build(elements, elements / back_link_every,
                                                  elements / unconnected_every, back_reach);
        generator->attach_referents(referent_every);
        router = std::make_unique<Qx3_PF_Router>(flow);
        router->route();
        links = std::make_unique<Qx3_Link_Router>(router.get());
        links->route_links();
        display = std::make_unique<Diagram3_Display>(*project, *router, *links, options);
        display->build_drawables();
    }
};

void count_per_element(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void write_svg(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Svg_Flow flow(elements);
    if (!flow.display) {
        state.SkipWithError("no project");
        return;
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("flow.svg");
    for (auto _ : state) {
        gdi::Record_Dc dc;
        if (!flow.display->write_svg(path, dc, false)) {
            state.SkipWithError("write failed");
            return;
        }
    }
    count_per_element(state, elements);
    state.counters["bytes"] = static_cast<double>(read_file_bytes(path).size());
}

// The same bytes written into memory at once.
void write_bytes(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Svg_Flow flow(elements);
    if (!flow.display) {
        state.SkipWithError("no project");
        return;
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("flow.svg");
    gdi::Record_Dc dc;
    if (!flow.display->write_svg(path, dc, false)) {
        state.SkipWithError("write failed");
        return;
    }
    const std::string bytes = read_file_bytes(path);
    // One write into memory the process already has, made and touched before the timing.
    std::string buffer(bytes.size(), '\0');
    for (auto _ : state) {
        std::memcpy(buffer.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    count_per_element(state, elements);
}

BENCHMARK(write_svg)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_bytes)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
