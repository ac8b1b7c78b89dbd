// The HTML site of generated projects of 50, 200 and 500 diagrams (process flows, half of them
// decompositions), with pools in proportion, picture step left out, against writing the same
// files' bytes with one buffered write each, in the same run. "ratio" is the site's time over
// the reference's; "us_per_diagram" shows whether the cost stays linear in the size of the
// model. KX_BENCH_SMOKE=1 builds a fiftieth of the diagrams.
//
// Each top-level flow: A -> J1 (fan out) -> B, C -> J2 (fan in) -> D, each use of a process of
// its own, A decomposed into a two-use flow; per flow also an object in A's process's
// elaboration, a note and a constraint.
#include "bench/Bench_Project.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "options/UI3_HTML_Options.h"
#include "publish/html/Qx3_HTML_Generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int smoke_divisor = 50;
constexpr int diagrams_per_flow = 2;

bool build_flow(Qx3_Project& project, int index) {
    const std::string tag = std::to_string(index);
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow(("Flow " + tag).c_str());
    if (!flow) {
        return false;
    }
    flow->set_parent_uob_use(nullptr);
    const auto use = [&](const char* step, Qx3_Process_Flow& in) {
        Qx_Ref<Qx3_UOB> uob = project.create_uob((std::string(step) + " " + tag).c_str());
        return uob ? project.create_uob_use(*uob, in, false) : nullptr;
    };
    auto a = use("Start", *flow);
    auto b = use("Upper", *flow);
    auto c = use("Lower", *flow);
    auto d = use("End", *flow);
    Qx_Ref<Qx3_Junction> out_fan =
        project.create_junction(*flow, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> in_fan =
        project.create_junction(*flow, Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    if (!a || !b || !c || !d || !out_fan || !in_fan) {
        return false;
    }
    const auto link = [&](Qx3_Linkable& from, Qx3_Linkable& to) {
        return project.create_pf_link(*flow, from, to).get() != nullptr;
    };
    if (!link(*a, *out_fan) || !link(*out_fan, *b) || !link(*out_fan, *c) || !link(*b, *in_fan) ||
        !link(*c, *in_fan) || !link(*in_fan, *d)) {
        return false;
    }
    Qx_Ref<Qx3_Process_Flow> detail = project.create_process_flow(("Detail " + tag).c_str());
    if (!detail) {
        return false;
    }
    detail->set_parent_uob_use(a.get());
    auto first = use("Prepare", *detail);
    auto second = use("Check", *detail);
    Qx_Ref<Qx3_Object> object = project.create_object(("Part " + tag).c_str());
    Qx_Ref<Qx_Note> note = project.create_note(("Note " + tag).c_str());
    Qx_Ref<Qx_Constraint> constraint = project.create_constraint(("Rule " + tag).c_str());
    if (!first || !second || !object || !note || !constraint) {
        return false;
    }
    const Qx_Ref<Qx3_UOB> start = a->uob();
    const Qx_Ref<Qx3_Elab> elaboration = start ? start->elaboration() : nullptr;
    return elaboration && elaboration->add_object(*object) != 0;
}

// The pages opened by the last site run: a page listed twice is written twice.
int pages_opened = 0;

Times write_site(Qx3_Project& project, const std::string& folder) {
    UI3_HTML_Options options;
    options.target_folder = folder;
    options.help_project_on = true;
    options.help_project_name = "Site";
    const Stopwatch watch;
    Qx_Job_Status job;
    Qx3_HTML_Generator generator(project, options, job, 0);
    generator.set_program_folder(KX_HTML_TREE_FILES);
    generator.generate();
    pages_opened = generator.file_count();
    return generator.failed_file_count() == 0 ? watch.elapsed() : Times{-1, 0};
}

// Every file of the site with its bytes, in name order.
std::map<std::string, std::string> site_files(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.emplace(entry.path().filename().string(), bytes.str());
    }
    return files;
}

Times write_reference(const std::map<std::string, std::string>& files, const std::string& folder) {
    const Stopwatch watch;
    for (const auto& [name, bytes] : files) {
        std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return watch.elapsed();
}

void html_site(benchmark::State& state) {
    int diagrams = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        diagrams = std::max(diagrams_per_flow, diagrams / smoke_divisor);
    }
    auto project = make_bench_project();
    bool ok = project != nullptr;
    for (int i = 0; ok && i < diagrams / diagrams_per_flow; ++i) {
        ok = build_flow(*project, i);
    }
    // The unique name's file marks the folder beside it as this run's.
    const std::string marker = make_temp_file_name();
    const std::string root = marker + ".d";
    const std::string site = root + "/site";
    const std::string reference = root + "/reference";
    std::error_code error;
    fs::create_directories(site, error);
    fs::create_directories(reference, error);
    // The first run makes the descriptions, glossaries and attachment records pages read.
    if (!ok || error || write_site(*project, site).wall < 0) {
        state.SkipWithError("build or first site failed");
        return;
    }
    Times total;
    Times reference_total;
    std::size_t files_written = 0;
    for (auto _ : state) {
        const Times run = write_site(*project, site);
        if (run.wall < 0) {
            state.SkipWithError("site failed");
            break;
        }
        const auto files = site_files(site);
        files_written = files.size();
        const Times copy = write_reference(files, reference);
        total.wall += run.wall;
        total.cpu += run.cpu;
        reference_total.wall += copy.wall;
        reference_total.cpu += copy.cpu;
        state.SetIterationTime(run.wall);
    }
    fs::remove_all(root, error);
    remove_file(marker);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["diagrams"] = diagrams;
    state.counters["files"] = static_cast<double>(files_written);
    state.counters["pages_opened"] = pages_opened;
    state.counters["cpu_ms"] = total.cpu * 1000.0 / iterations;
    state.counters["reference_ms"] = reference_total.wall * 1000.0 / iterations;
    state.counters["reference_cpu_ms"] = reference_total.cpu * 1000.0 / iterations;
    state.counters["ratio"] = reference_total.wall > 0 ? total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] = reference_total.cpu > 0 ? total.cpu / reference_total.cpu : 0.0;
    state.counters["us_per_diagram"] = total.wall * 1e6 / iterations / diagrams;
}

} // namespace

BENCHMARK(html_site)
    ->ArgNames({"diagrams"})
    ->Args({50})
    ->Args({200})
    ->Args({500})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
