// Building, saving and reopening IDEF3 projects of process flows, then resolving both ends
// of every link. Each flow holds a first use, a fan-out junction, fifteen parallel uses, a
// fan-in junction and a last use, joined by 32 links: 51 elements. The cost per element is
// reported for 2,000, 10,000 and 20,000 elements; it should stay flat.
#include "bench/Bench_Project.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Ref.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int parallel_uses = 15;
// With 15 parallel uses a flow has 15 + 4 = 19 uses and junctions (the parallel ones, the first,
// the last and the two junctions) and 2 * 15 + 2 = 32 links, so 51 elements. It must match what
// build_flow creates, or the per_element figure is wrong.
constexpr int elements_per_flow = (parallel_uses + 4) + (2 * parallel_uses + 2);
constexpr int smoke_divisor = 20;

bool link(Qx3_Project& project, Qx3_Process_Flow& flow, Qx3_Linkable& from, Qx3_Linkable& to) {
    return project.create_pf_link(flow, from, to).get() != nullptr;
}

// Every use in every flow refers to the one uob the caller passes in. The build stops at the first
// failure and answers false; what was made up to then stays in the project.
bool build_flow(Qx3_Project& project, Qx3_UOB& uob, int index) {
    Qx_Ref<Qx3_Process_Flow> flow =
        project.create_process_flow(("Flow " + std::to_string(index)).c_str());
    if (!flow) {
        return false;
    }
    flow->set_parent_uob_use(nullptr);
    auto use = [&]() { return project.create_uob_use(uob, *flow, false); };
    auto first = use();
    Qx_Ref<Qx3_Junction> fan_out =
        project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> fan_in =
        project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    auto last = use();
    // The four references are tested before any is dereferenced, since && stops at the first empty
    // one. The fan-in junction is joined to the last use here, before anything leads into it.
    bool ok = first && fan_out && fan_in && last && link(project, *flow, *first, *fan_out) &&
              link(project, *flow, *fan_in, *last);
    for (int i = 0; ok && i < parallel_uses; ++i) {
        auto middle = use();
        ok = middle && link(project, *flow, *fan_out, *middle) &&
             link(project, *flow, *middle, *fan_in);
    }
    return ok;
}

// Both ends of every link load and list the link; answers the number of ends resolved.
long resolve_links(Qx3_Project& project) {
    long resolved = 0;
    const Id_Array& ids = project.table(Qx3_Table::pf_links).ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Link> link = project.load_link(ids[i]);
        if (!link) {
            // A failure answers -1, which the caller's expected count can never equal, so a single
            // bad link fails the run.
            return -1;
        }
        Qx_Ref<Qx3_Linkable> origin = link->origin();
        Qx_Ref<Qx3_Linkable> destination = link->destination();
        // The link naming its ends is not enough: each end must also list the link's id, the
        // origin among its outgoing links and the destination among its incoming ones. A negative
        // index means the id is not listed.
        if (!origin || !destination || origin->outgoing_link_ids().index_of(ids[i], true) < 0 ||
            destination->incoming_link_ids().index_of(ids[i], true) < 0) {
            return -1;
        }
        resolved += 2;
    }
    return resolved;
}

void build_save_reopen(benchmark::State& state) {
    int flows = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        // A smoke run turns 40, 200 and 400 flows into 2, 10 and 20; the floor of 1 keeps a
        // smaller argument from giving an empty project.
        flows = std::max(1, flows / smoke_divisor);
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("flows.TLM");
    for (auto _ : state) {
        {
            auto project = make_bench_project();
            Qx_Ref<Qx3_UOB> uob = project ? project->create_uob("Work") : nullptr;
            bool ok = static_cast<bool>(uob);
            for (int f = 0; ok && f < flows; ++f) {
                ok = build_flow(*project, *uob, f);
            }
            // The local reference is given up before saving, so this function holds no component
            // while the project is written.
            uob.reset();
            // The test of ok comes first because project may be null, in which case uob was empty
            // and ok is false.
            if (!ok || !succeeded(project->save_file(path, false))) {
                state.SkipWithError("build or save failed");
                break;
            }
        }
        {
            // The first project was destroyed at the end of its block, so this one has to get its
            // flows and links from the saved file.
            auto project = make_bench_project();
            if (!project || !succeeded(project->open_file(path)) ||
                resolve_links(*project) != 2L * flows * (2 * parallel_uses + 2)) {
                state.SkipWithError("reopen or link ends failed");
                break;
            }
        }
        remove_file(path);
    }
    const double elements = static_cast<double>(flows) * elements_per_flow;
    state.counters["elements"] = elements;
    // The rate counter divides the elements handled over all iterations by the elapsed time, and
    // the inversion turns that into seconds per element: 400 flows are 20,400 elements, so a run
    // of 2 seconds shows about 98 microseconds.
    state.counters["per_element"] = benchmark::Counter(
        elements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

// About 2,000, 10,000 and 20,000 elements.
BENCHMARK(build_save_reopen)
    ->Arg(40)
    ->Arg(200)
    ->Arg(400)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

BENCHMARK_MAIN();
