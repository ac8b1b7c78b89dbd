// Generating and saving the Visio drawing of generated flows of 200, 1,000 and 5,000 elements
// (process uses in rows of fifty, each linked to the next, bent where a row wraps; a junction
// of every kind and a referent in turn after every tenth use), beside the reference: the same
// bytes written to a file with one buffered write. Goals: within 3x of the reference, and the
// time per element flat as the flow grows (connectors find their end shapes through the
// page's name index, not by walking the page).
#include "bench/visio/Vs_Bench_Flow.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using vs_bench::make_flow;
using vs_bench::scaled;

void end_visio() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
}

UI3_Visio_Options bench_options(const Scratch_Dir& scratch) {
    UI3_Visio_Options options;
    options.stencil_file = KX_STENCIL_FILE;
    options.stencil_document_index = -1;
    options.target_document_index = 0;
    options.export_file = scratch.file("flow.vsd");
    return options;
}

void count_per_element(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One generation as the Export Visio command runs it: the drawing program started, the
// stencil opened, the page drawn and saved.
void generate_drawing(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Qx3_Vs_Diagram filled = make_flow(elements);
    const Scratch_Dir scratch;
    UI3_Visio_Options options = bench_options(scratch);
    for (auto _ : state) {
        state.PauseTiming();
        end_visio();
        options.stencil_document_index = -1;
        Qx3_Vs_Diagram drawing = filled;
        state.ResumeTiming();
        generate_visio_diagram(options, drawing, "", visio_export_call);
    }
    end_visio();
    count_per_element(state, elements);
    state.counters["bytes"] = static_cast<double>(read_file_bytes(options.export_file).size());
}

// The same bytes written with one buffered write.
void write_bytes(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Qx3_Vs_Diagram drawing = make_flow(elements);
    const Scratch_Dir scratch;
    UI3_Visio_Options options = bench_options(scratch);
    generate_visio_diagram(options, drawing, "", visio_export_call);
    end_visio();
    const std::string bytes = read_file_bytes(options.export_file);
    if (bytes.empty()) {
        state.SkipWithError("nothing generated");
        return;
    }
    const std::string copy = scratch.file("copy.vsd");
    for (auto _ : state) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
    count_per_element(state, elements);
}

BENCHMARK(generate_drawing)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_bytes)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
