// Generating and saving the Visio drawing of generated flows of 200, 1,000 and 5,000 elements
// (process uses in rows of fifty, each linked to the next, bent where a row wraps; a junction
// of every kind and a referent in turn after every tenth use), beside the reference: the same
// bytes written to a file with one buffered write. Goals: within 3x of the reference, and the
// time per element flat as the flow grows (connectors find their end shapes through the
// page's name index, not by walking the page).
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

constexpr int smoke_divisor = 20;
constexpr int per_row = 50;
constexpr int extra_every = 10;
constexpr double column_pitch = 40;
constexpr double row_pitch = 40;

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

std::vector<Qx3_Vs_Segment> outline(double x1, double y1, double x2, double y2) {
    return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
}

// A flow of about `elements` elements: half of them process uses, the rest links and, after
// every tenth use, a junction and a referent.
Qx3_Vs_Diagram make_flow(int elements) {
    Qx3_Vs_Diagram d;
    set_vs_name(d.page_name, "Bench flow");
    const int uses = std::max(2, elements / 2);
    std::uint32_t next_id = 1;
    for (int i = 0; i < uses; ++i) {
        const double x = 10 + column_pitch * (i % per_row);
        const double y = 10 + row_pitch * (i / per_row);
        Qx3_Vs_Uob use;
        use.number = next_id++;
        set_vs_name(use.text, "Process use " + std::to_string(i));
        use.segments = outline(x, y, x + 25, y + 12);
        use.segment_count = 4;
        d.uobs.push_back(std::move(use));
        if (i % extra_every == extra_every - 1) {
            Qx3_Vs_Junction junction;
            junction.number = next_id++;
            junction.kind = (i / extra_every) % 5;
            set_vs_name(junction.text, "& J");
            junction.segments = outline(x + 27, y + 14, x + 31, y + 24);
            junction.segment_count = 4;
            d.junctions.push_back(std::move(junction));
            Qx3_Vs_Referent referent;
            referent.number = next_id++;
            referent.referent_kind = (i / extra_every) % 4;
            set_vs_name(referent.text, "See also");
            referent.segments = outline(x, y + 16, x + 20, y + 24);
            referent.segment_count = 4;
            d.referents.push_back(std::move(referent));
        }
    }
    for (int i = 0; i + 1 < uses; ++i) {
        Qx3_Vs_Link link;
        link.number = next_id++;
        link.from_number = d.uobs[static_cast<std::size_t>(i)].number;
        link.to_number = d.uobs[static_cast<std::size_t>(i) + 1].number;
        const double x = 10 + column_pitch * (i % per_row);
        const double y = 10 + row_pitch * (i / per_row);
        if ((i + 1) % per_row != 0) {
            link.points = {{x + 25, y + 6}, {x + column_pitch, y + 6}};
        } else {
            link.points = {{x + 25, y + 6},
                           {x + 35, y + 6},
                           {x + 35, y + 30},
                           {10, y + 30},
                           {10, y + row_pitch}};
        }
        link.point_count = static_cast<std::int32_t>(link.points.size());
        d.links.push_back(std::move(link));
    }
    d.uob_count = static_cast<std::int32_t>(d.uobs.size());
    d.junction_count = static_cast<std::int32_t>(d.junctions.size());
    d.referent_count = static_cast<std::int32_t>(d.referents.size());
    d.link_count = static_cast<std::int32_t>(d.links.size());
    d.drawing_width = static_cast<std::int32_t>(10 + column_pitch * per_row);
    d.drawing_height = static_cast<std::int32_t>(10 + row_pitch * (uses / per_row + 1));
    return d;
}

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
