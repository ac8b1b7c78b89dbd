// Reading and importing the Visio drawings of generated flows of 200, 1,000 and 5,000
// elements (bench/visio/Vs_Bench_Flow.h, generated as the Export Visio command does), beside
// the reference: `xmllint --noout` of the same file, a plain parse of its XML. Goal: the time
// per element grows less than 3x from 200 to 5,000 elements (the shape, connector and target
// searches go through indexes, the pool-name search through a name index).
#include "bench/visio/Vs_Bench_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Scratch_Dir.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr const char* kXmllint = "/usr/bin/xmllint";

void end_visio() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
}

// The drawing of a generated flow, saved in scratch.
std::string generated_drawing(const Scratch_Dir& scratch, int elements) {
    Qx3_Vs_Diagram drawing = vs_bench::make_flow(elements);
    UI3_Visio_Options options;
    options.stencil_file = KX_STENCIL_FILE;
    options.export_file = scratch.file("flow.vsd");
    end_visio();
    generate_visio_diagram(options, drawing, "", visio_export_call);
    end_visio();
    return options.export_file;
}

void count_per_element(benchmark::State& state, int elements, const std::string& path) {
    state.counters["elements"] = elements;
    state.counters["bytes"] = static_cast<double>(read_file_bytes(path).size());
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

bool read_drawing(const std::string& path, Qx3_Vs_Doc& doc) {
    UI3_Visio_Options options;
    options.import_file = path;
    Visio_Import_Map map;
    set_default_import_pairs(map);
    std::string failure;
    return read_visio_document(options, map, doc, failure) == visio::ok;
}

// The drawing reader: the file opened and every page read into drawing records.
void read_document(benchmark::State& state) {
    const int elements = vs_bench::scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string path = generated_drawing(scratch, elements);
    for (auto _ : state) {
        Qx3_Vs_Doc doc;
        if (!read_drawing(path, doc)) {
            state.SkipWithError("the drawing was not read");
            return;
        }
        benchmark::DoNotOptimize(doc.page_count);
    }
    count_per_element(state, elements, path);
}

// Reading and importing into an empty project, as the Import from Visio command does.
void read_and_import(benchmark::State& state) {
    const int elements = vs_bench::scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string path = generated_drawing(scratch, elements);
    for (auto _ : state) {
        state.PauseTiming();
        Qx_Status status = Qx_Status::no_error;
        auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
        state.ResumeTiming();
        Qx3_Vs_Doc doc;
        if (!succeeded(status) || !read_drawing(path, doc)) {
            state.SkipWithError("the drawing was not read");
            return;
        }
        Qx3_Import_Info info;
        info.merge_mode = 1;
        Qx_Job_Status job;
        Qx3_VISIO_Import_Qx3 importer(*project, path, &doc, job, info);
        importer.import_drawing();
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
    count_per_element(state, elements, path);
}

// The reference: the same file parsed by xmllint.
void xmllint_noout(benchmark::State& state) {
    const int elements = vs_bench::scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string path = generated_drawing(scratch, elements);
    const std::string out = scratch.file("xmllint.out");
    for (auto _ : state) {
        if (run_child(kXmllint, {"--noout", path}, out) != 0) {
            state.SkipWithError("xmllint failed or is missing");
            return;
        }
    }
    count_per_element(state, elements, path);
}

BENCHMARK(read_document)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(read_and_import)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(xmllint_noout)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
