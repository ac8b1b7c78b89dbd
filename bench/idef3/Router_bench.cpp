// Laying out and routing generated process flows (a chain of uses with nested fan-out and
// fan-in junction pairs, a few unconnected uses and some links back) of 200, 1,000 and 5,000
// elements, beside the reference: the same graph written as a DOT file (left to right) and
// drawn by Graphviz's dot as SVG, the whole run of the program timed. The reference is skipped
// when dot is not installed. Goals: routing at least ten times faster than dot at 1,000 and
// 5,000 elements, and the time per element no more than twice as long at 5,000 as at 200.
//
// The flows' links back are rework loops (one per 100 elements, back to a use at most eight
// uses earlier). Beside them: the same chains without links back, with long links back
// (one per 250 elements, to any earlier use), whose lines cross the whole diagram so that the
// squares they run through grow with the square of the flow, and with rework loops and a
// referent on every fifth use and link, which compaction lifts with their chains. Two diagnostics
// split the time: the layout alone and the links alone, and 25 flows of 200 elements routed in
// turn, which touch as much memory as one flow of 5,000. And the flow held by nothing but its
// router, as a diagram window holds it.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "tests/idef3/Flow_Generator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr int smoke_divisor = 20;
constexpr std::uint32_t seed = 20010314;
constexpr int unconnected_every = 100;
constexpr int tiled_flows = 25;

// The second argument of the routing benchmarks.
enum Back_Links {
    no_back_links = 0,
    rework_loops = 1,
    long_back_links = 2,
    // Rework loops, and a referent on every fifth use and every fifth link.
    rework_loops_and_referents = 3
};

constexpr int referent_every = 5;

struct Back_Link_Shape {
    int every;
    std::size_t reach;
};

Back_Link_Shape shape_of(std::int64_t kind) {
    switch (kind) {
    case rework_loops:
    case rework_loops_and_referents:
        return {100, 8};
    case long_back_links:
        return {250, 0};
    default:
        return {0, 0};
    }
}

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

Qx3_Process_Flow* build_flow(Flow_Generator& generator, int elements, std::int64_t kind) {
    const Back_Link_Shape shape = shape_of(kind);
    Qx3_Process_Flow* flow =
        generator.build(elements, shape.every == 0 ? 0 : elements / shape.every,
                        elements / unconnected_every, shape.reach);
    if (kind == rework_loops_and_referents) {
        generator.attach_referents(referent_every);
    }
    return flow;
}

struct Bench_Flow {
    std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::unique_ptr<Flow_Generator> generator;
    Qx3_Process_Flow* flow = nullptr;

    Bench_Flow(int elements, std::int64_t kind) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        flow = build_flow(*generator, elements, kind);
    }
};

void count_per_element(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Times the layout, the lines, or both; a part not timed runs once before the loop.
void time_routing(benchmark::State& state, bool layout, bool lines) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Bench_Flow bench(elements, state.range(1));
    if (bench.flow == nullptr) {
        state.SkipWithError("no project");
        return;
    }
    Qx3_PF_Router router(bench.flow);
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    if (!layout) {
        router.route();
    }
    for (auto _ : state) {
        if (layout) {
            router.route();
        }
        if (lines) {
            links.route_links();
        }
        benchmark::DoNotOptimize(router.row_count());
    }
    count_per_element(state, bench.generator->made());
    if (!layout || !lines) {
        return;
    }
    int placed = 0;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        placed += node->item->row >= 0 ? 1 : 0;
    }
    state.counters["placed"] = placed;
    state.counters["lines"] = links.lines().count();
    state.counters["cells"] = router.row_count() * router.column_count();
    state.counters["squares"] = static_cast<double>(links.grid().used_squares().size());
}

void route_flow(benchmark::State& state) {
    time_routing(state, true, true);
}

void layout_only(benchmark::State& state) {
    time_routing(state, true, false);
}

void links_only(benchmark::State& state) {
    time_routing(state, false, true);
}

// The flow's components held by nothing but the router, as in a diagram window: a routing
// finds them in the project's cache only because the last routing held them until it began.
void route_flow_alone(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Bench_Flow bench(elements, state.range(1));
    if (bench.flow == nullptr) {
        state.SkipWithError("no project");
        return;
    }
    const int made = bench.generator->made();
    bench.flow->add_reference();
    const auto flow = Qx_Ref<Qx3_Process_Flow>::adopt(bench.flow);
    bench.generator.reset();
    Qx3_PF_Router router(flow.get());
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    for (auto _ : state) {
        router.route();
        links.route_links();
        benchmark::DoNotOptimize(router.row_count());
    }
    count_per_element(state, made);
}

// Several small flows of one project routed one after the other: the work of the small flow,
// the memory of the large one.
void route_tiled_flows(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const std::unique_ptr<Qx3_Project> project = make_bench_project();
    if (!project) {
        state.SkipWithError("no project");
        return;
    }
    std::vector<std::unique_ptr<Flow_Generator>> generators;
    std::vector<std::unique_ptr<Qx3_PF_Router>> routers;
    std::vector<std::unique_ptr<Qx3_Link_Router>> link_routers;
    int made = 0;
    for (int i = 0; i < tiled_flows; ++i) {
        generators.push_back(std::make_unique<Flow_Generator>(*project, seed + i));
        Qx3_Process_Flow* flow = build_flow(*generators.back(), elements, state.range(1));
        made += generators.back()->made();
        routers.push_back(std::make_unique<Qx3_PF_Router>(flow));
        link_routers.push_back(std::make_unique<Qx3_Link_Router>(routers.back().get()));
        link_routers.back()->set_user_placement(false);
    }
    for (auto _ : state) {
        for (int i = 0; i < tiled_flows; ++i) {
            routers[static_cast<std::size_t>(i)]->route();
            link_routers[static_cast<std::size_t>(i)]->route_links();
        }
    }
    count_per_element(state, made);
}

bool dot_installed(std::string& path) {
    const char* search = std::getenv("PATH");
    std::string dirs = search == nullptr ? "/usr/bin" : search;
    std::size_t start = 0;
    while (start <= dirs.size()) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/dot";
        if (access(candidate.c_str(), X_OK) == 0) {
            path = candidate;
            return true;
        }
        start = end + 1;
    }
    return false;
}

// The flow's elements and links as a DOT graph, in a file made for this run only.
bool write_dot(Qx3_Process_Flow& flow, std::string& path) {
    std::string name = temp_folder() + "Qx_router_XXXXXX.dot";
    const int fd = mkstemps(name.data(), 4);
    if (fd < 0) {
        return false;
    }
    close(fd);
    path = name;
    std::ofstream out(path, std::ios::trunc);
    out << "digraph flow {\n  rankdir=LR;\n  node [shape=box];\n";
    const std::unique_ptr<Qx_List> elements = flow.linkables(false);
    Qx_List_Iterator each(*elements);
    while (!each.at_end()) {
        out << "  n" << each.next_item()->id() << ";\n";
    }
    const std::unique_ptr<Qx_TList<Qx3_Link>> links = flow.links();
    Qx_List_Iterator link(*links);
    while (!link.at_end()) {
        const auto* item = static_cast<const Qx3_Link*>(link.next_item());
        out << "  n" << item->origin_id() << " -> n" << item->destination_id() << ";\n";
    }
    out << "}\n";
    return static_cast<bool>(out.flush());
}

int run_dot(const std::string& dot, const std::string& input, const std::string& output) {
    std::string arg_format = "-Tsvg";
    std::string arg_out = "-o" + output;
    std::string arg_in = input;
    std::string arg0 = dot;
    char* argv[] = {arg0.data(), arg_format.data(), arg_out.data(), arg_in.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, dot.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) < 0) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void dot_reference(benchmark::State& state) {
    std::string dot;
    if (!dot_installed(dot)) {
        state.SkipWithError("dot is not installed");
        return;
    }
    const int elements = scaled(static_cast<int>(state.range(0)));
    Bench_Flow bench(elements, state.range(1));
    std::string input;
    if (bench.flow == nullptr || !write_dot(*bench.flow, input)) {
        state.SkipWithError("no DOT file");
        return;
    }
    const std::string output = input + ".svg";
    for (auto _ : state) {
        if (run_dot(dot, input, output) != 0) {
            state.SkipWithError("dot failed");
            break;
        }
    }
    std::remove(output.c_str());
    std::remove(input.c_str());
    count_per_element(state, bench.generator->made());
}

} // namespace

// Second argument: the links back (see Back_Links). A link back makes its target a join that
// waits for an input from behind itself; the walk goes past it once nothing else is left (the
// placed counter shows that every element got a cell).
BENCHMARK(route_flow)
    ->ArgsProduct({{200, 1000, 5000},
                   {rework_loops, no_back_links, long_back_links, rework_loops_and_referents}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(dot_reference)
    ->ArgsProduct({{200, 1000, 5000}, {rework_loops}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);
BENCHMARK(layout_only)
    ->ArgsProduct({{200, 1000, 5000}, {rework_loops}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(links_only)
    ->ArgsProduct({{200, 1000, 5000}, {rework_loops}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(route_flow_alone)
    ->ArgsProduct({{200, 1000, 5000}, {rework_loops}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(route_tiled_flows)
    ->Args({200, rework_loops})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
