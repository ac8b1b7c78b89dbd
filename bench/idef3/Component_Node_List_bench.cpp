// The outline of a project's process flows, expanded to the process uses, built in precedence
// order (every flow routed and walked, then the nodes sorted by the order) and, as the
// reference, in alphabetical order (no routing). Each flow holds a first use, a fan-out
// junction, five parallel uses, a fan-in junction and a last use: 9 elements, 12 links. The
// ratio of the two times is what docs/benchmarks.md records.
#include "bench/Bench_Project.h"
#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Ref.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int flow_count = 200;
constexpr int parallel_uses = 5;
constexpr int smoke_divisor = 20;

int flows_wanted() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(1, flow_count / smoke_divisor)
                                                    : flow_count;
}

bool link(Qx3_Project& project, Qx3_Process_Flow& flow, Qx3_Linkable& from, Qx3_Linkable& to) {
    return project.create_pf_link(flow, from, to).get() != nullptr;
}

bool build_flow(Qx3_Project& project, int index) {
    const std::string name = "Flow " + std::to_string(index);
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow(name.c_str());
    Qx_Ref<Qx3_UOB> uob = project.create_uob(("Step " + name).c_str());
    if (!flow || !uob) {
        return false;
    }
    flow->set_parent_uob_use(nullptr);
    auto use = [&]() { return project.create_uob_use(*uob, *flow, false); };
    auto first = use();
    Qx_Ref<Qx3_Junction> fan_out =
        project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> fan_in =
        project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    auto last = use();
    bool ok = first && fan_out && fan_in && last && link(project, *flow, *first, *fan_out) &&
              link(project, *flow, *fan_in, *last);
    for (int i = 0; ok && i < parallel_uses; ++i) {
        auto middle = use();
        ok = middle && link(project, *flow, *fan_out, *middle) &&
             link(project, *flow, *middle, *fan_in);
    }
    return ok;
}

std::unique_ptr<Qx3_Project> make_project(int flows) {
    auto project = make_bench_project();
    if (!project) {
        return nullptr;
    }
    for (int f = 0; f < flows; ++f) {
        if (!build_flow(*project, f)) {
            return nullptr;
        }
    }
    return project;
}

void build_outline(benchmark::State& state, std::uint8_t order) {
    const int flows = flows_wanted();
    const std::unique_ptr<Qx3_Project> project = make_project(flows);
    if (!project) {
        state.SkipWithError("project build failed");
        return;
    }
    for (auto _ : state) {
        Component_Node_List list(*project, order);
        list.refresh(true);
        list.expand_all(nullptr);
        if (list.row_count() != flows * (parallel_uses + 3)) {
            state.SkipWithError("wrong row count");
            break;
        }
        benchmark::DoNotOptimize(list.row_count());
    }
    state.counters["flows"] = flows;
}

void alphabetical_outline(benchmark::State& state) {
    build_outline(state, alphabetical_order);
}

void precedence_outline(benchmark::State& state) {
    build_outline(state, precedence_order);
}

} // namespace

BENCHMARK(alphabetical_outline)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(precedence_outline)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
