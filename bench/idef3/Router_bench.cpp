// Laying out and routing generated process flows (a chain of uses with nested fan-out and
// fan-in junction pairs, a few unconnected uses and a few links back) of 200, 1,000 and 5,000
// elements, beside the reference: the same graph written as a DOT file (left to right) and
// drawn by Graphviz's dot as SVG, the whole run of the program timed. The reference is skipped
// when dot is not installed. Goals: routing at least ten times faster than dot at 1,000 and
// 5,000 elements, and the time per element no more than twice as long at 5,000 as at 200.
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_List.h"
#include "tests/idef3/Flow_Generator.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int smoke_divisor = 20;
constexpr std::uint32_t seed = 20010314;
constexpr int back_link_every = 250;
constexpr int unconnected_every = 100;

int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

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

struct Bench_Flow {
    std::unique_ptr<Qx3_Project> project = make_project();
    std::unique_ptr<Flow_Generator> generator;
    Qx3_Process_Flow* flow = nullptr;

    Bench_Flow(int elements, bool with_back_links) {
        if (!project) {
            return;
        }
        generator = std::make_unique<Flow_Generator>(*project, seed);
        flow = generator->build(elements, with_back_links ? elements / back_link_every : 0,
                                elements / unconnected_every);
    }
};

void route_flow(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    Bench_Flow bench(elements, state.range(1) != 0);
    if (bench.flow == nullptr) {
        state.SkipWithError("no project");
        return;
    }
    Qx3_PF_Router router(bench.flow);
    Qx3_Link_Router links(&router);
    links.set_user_placement(false);
    for (auto _ : state) {
        router.route();
        links.route_links();
        benchmark::DoNotOptimize(links.lines().count());
    }
    int placed = 0;
    for (auto* node = router.layout_elements().head(); node != nullptr; node = node->next) {
        placed += node->item->row >= 0 ? 1 : 0;
    }
    state.counters["elements"] = bench.generator->made();
    state.counters["placed"] = placed;
    state.counters["lines"] = links.lines().count();
    state.counters["cells"] = router.row_count() * router.column_count();
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(bench.generator->made()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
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
    char name[] = "/tmp/Qx_router_XXXXXX.dot";
    const int fd = mkstemps(name, 4);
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
    Bench_Flow bench(elements, state.range(1) != 0);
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
    state.counters["elements"] = bench.generator->made();
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(bench.generator->made()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// Second argument: 1 with links back. A link back makes its target a join that waits for an
// input from behind itself; the walk goes past it once nothing else is left (the placed counter
// shows that every element got a cell).
BENCHMARK(route_flow)
    ->ArgsProduct({{200, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(dot_reference)
    ->ArgsProduct({{200, 1000, 5000}, {0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
