// The VRML scene of generated process flows (a chain of uses with nested fan-out and fan-in
// junction pairs, rework loops and a referent on every fifth use and link) of 200, 1,000 and
// 5,000 elements: the drawing calls of the laid-out diagram are recorded once, then replayed
// into the scene writer over a file, beside the reference: the same bytes written to a file
// with one buffered write. Goals: within 3x of the reference, and the time per element flat
// as the flow grows.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Process_Flow.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "publish/vrml/UI3_Graphics_Generator.h"
#include "publish/vrml/Vrml_Graphics_Formatter.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int smoke_divisor = 20;
// Fixed so that write_scene and write_bytes, which each build their own flow, start the generator
// from the same seed and stay comparable.
constexpr std::uint32_t seed = 20010314;
// Divides the element count into the number handed to the generator: 5,000 elements give 50, and
// any size under 100 gives 0.
constexpr int back_link_every = 100;
constexpr std::size_t back_reach = 8;
constexpr int unconnected_every = 100;
constexpr int referent_every = 5;

// Only the presence of KX_BENCH_SMOKE counts, so setting it to 0 also shrinks the run. 5,000
// becomes 250 and 1,000 becomes 50, while 200 would become 10 and is raised to 20.
int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

// Keeps every drawing call with its arguments, to play them again on another formatter.
class Call_Recorder : public Qx_Graphics_Formatter {
public:
    using Call = std::function<void(Qx_Graphics_Formatter&)>;

    void set_resolution(std::int32_t h, std::int32_t v) override {
        calls.push_back([h, v](Qx_Graphics_Formatter& out) { out.set_resolution(h, v); });
    }
    void begin_scene() override {
        // The font is copied as it stands at this call and set on the target before its
        // begin_scene runs. Capturing this instead would hand over whatever font the recorder held
        // by the time of the replay.
        calls.push_back([font = font](Qx_Graphics_Formatter& out) {
            out.font = font;
            out.begin_scene();
        });
    }
    void end_scene() override {}
    void draw_ellipse(const W_Rect& frame, const Qx_Line_Info& line) override {
        calls.push_back(
            [frame, line](Qx_Graphics_Formatter& out) { out.draw_ellipse(frame, line); });
    }
    // The list belongs to the caller and may be gone by the replay, so each pair is copied. The
    // copy sits in a shared_ptr because std::function needs a copyable callable, which a captured
    // unique_ptr would not give.
    void draw_segments(const W_TList<W_Point_Pair>& segments, const Qx_Line_Info& line) override {
        auto copy = std::make_shared<W_TList<W_Point_Pair>>(true);
        for (const W_TNode<W_Point_Pair>* n = segments.head(); n != nullptr; n = n->next) {
            copy->append(new W_Point_Pair(*n->item));
        }
        calls.push_back(
            [copy, line](Qx_Graphics_Formatter& out) { out.draw_segments(*copy, line); });
    }
    void draw_polyline(const W_TList<W_Point>& points, const Qx_Line_Info& line) override {
        auto copy = std::make_shared<W_TList<W_Point>>(true);
        for (const W_TNode<W_Point>* n = points.head(); n != nullptr; n = n->next) {
            copy->append(new W_Point(*n->item));
        }
        calls.push_back(
            [copy, line](Qx_Graphics_Formatter& out) { out.draw_polyline(*copy, line); });
    }
    void draw_text(std::string_view text, const W_Rect& frame, int alignment, bool single,
                   const Qx_Font_Info* own) override {
        // Keeps the font by value, since the pointer need not outlive the call; an empty optional
        // stands for a null pointer.
        std::optional<Qx_Font_Info> kept;
        if (own != nullptr) {
            kept = *own;
        }
        calls.push_back(
            [t = std::string(text), frame, alignment, single, kept](Qx_Graphics_Formatter& out) {
                // The pointer leads into the closure's own copy, so it holds for the length of
                // this call, and a null font is replayed as null.
                out.draw_text(t, frame, alignment, single, kept ? &*kept : nullptr);
            });
    }
    void mark_decomposition(const W_Rect& frame, std::uint32_t id) override {
        calls.push_back(
            [frame, id](Qx_Graphics_Formatter& out) { out.mark_decomposition(frame, id); });
    }

    std::vector<Call> calls;
};

// Members are destroyed in reverse order, so the generator, built on the project, goes before it.
// Without a project the constructor leaves the generator null and the recording empty, so callers
// test project first.
struct Recorded_Flow {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    UI3_Diagram_Options options;
    Call_Recorder recorder;

    explicit Recorded_Flow(int elements) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        Qx3_Process_Flow* flow = generator->build(elements, elements / back_link_every,
                                                  elements / unconnected_every, back_reach);
        generator->attach_referents(referent_every);
        // The device context and the layout live only inside the constructor; what the replays
        // need is already copied into the recorder.
        gdi::Record_Dc dc;
        UI3_Graphics_Generator layout(*flow, recorder, options, dc);
        layout.generate();
    }

    // Each replay makes a new formatter, which is destroyed before the caller closes or reads the
    // stream. The recording is not changed, so it can be replayed once per iteration.
    void replay(std::ostream& out) const {
        Vrml_Graphics_Formatter scene(out, "report.htm", 0);
        for (const Call_Recorder::Call& call : recorder.calls) {
            call(scene);
        }
    }
};

void count_per_element(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    // The flags multiply the elements by the iterations, divide by the time and invert the result:
    // 1,000 elements over 10 iterations in 0.05 s give 5 microseconds per element.
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void write_scene(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Recorded_Flow flow(elements);
    if (!flow.project) {
        state.SkipWithError("no project");
        return;
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("d1.wrl");
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        flow.replay(out);
        // Closing inside the loop puts the flush of the stream's last buffered bytes into the
        // timing and lets a failed flush show in good().
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
    count_per_element(state, elements);
    state.counters["bytes"] = static_cast<double>(read_file_bytes(path).size());
}

// The same bytes written with one buffered write.
void write_bytes(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Recorded_Flow flow(elements);
    if (!flow.project) {
        state.SkipWithError("no project");
        return;
    }
    // Replayed into memory before the loop, so the timed part holds only opening, writing and
    // closing the file.
    std::ostringstream scene;
    flow.replay(scene);
    const std::string bytes = scene.str();
    const Scratch_Dir scratch;
    const std::string copy = scratch.file("copy.wrl");
    for (auto _ : state) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
    count_per_element(state, elements);
}

BENCHMARK(write_scene)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_bytes)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
