// A whole-project RTF report of generated projects of 50, 200 and 500 process flows, with pools
// in proportion, against one write of the same bytes into memory, in the same run.
// "ratio" is the report's time over the reference's; "us_per_flow" shows whether the cost
// stays linear in the size of the model. The floor the goal names is {fmt} making the same bytes
// from the same fields (bench/Fmt_Replay.h: the report parsed once, untimed, and checked
// byte-identical first) plus the report's own flush: the bytes handed to a staged file beside
// the report's path, forced to the disk and renamed into place as the report file does
// ("fmt_ms", "fmt_cpu_ms"; "fmt_ratio" and "fmt_cpu_ratio" the report's times over them).
// The walk is alphabetical; the precedence walk (each flow routed to order its decompositions)
// is measured beside it. KX_BENCH_SMOKE=1 builds a
// fiftieth of the flows. KX_BENCH_KEEP_REPORT=prefix keeps each case's last report as
// prefix-<flows>-<walk>.rtf, so that two builds' reports can be compared byte for byte.
//
// Each flow: A -> J1 (fan out) -> B, C -> J2 (fan in) -> D, each use of a process of its own,
// A decomposed into a two-use flow; per flow also an object, a note and a constraint.
#include "bench/Bench_Project.h"
#include "bench/Fmt_Replay.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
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
#include "platform/common/Staged_File.h"
#include "reports/Qx3_Report_Builder.h"
#include "reports/RTF_Text_Formatter.h"
#include "reports/Report_File.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr int smoke_divisor = 50;
constexpr int base_size = 10;
using B = Qx_Report_Builder;

constexpr std::uint32_t report_fields =
    B::field_property_pool | B::field_constraint_pool | B::field_source_pool | B::field_note_pool |
    B::field_unknown_pool | B::field_process_pool | B::field_object_pool | B::field_state_pool |
    B::field_fact_pool | B::field_project_summary | B::field_contents;
constexpr std::uint32_t report_details = B::detail_creator | B::detail_usage |
                                         B::detail_description | B::detail_dates |
                                         B::detail_contents_list | B::detail_diagram_summary |
                                         B::detail_element_info | B::detail_process_uses;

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
    return first && second && object && note && constraint;
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Times write_report(Qx3_Project& project, const std::string& path, std::int32_t walk) {
    const Stopwatch watch;
    auto file = Report_File::create(path);
    if (file == nullptr) {
        return {-1, 0};
    }
    int status = 0;
    {
        RTF_Text_Formatter formatter(file->stream(), "Kalvex", "Arial", base_size);
        Qx_Job_Status job;
        Qx3_Report_Builder builder(project, formatter, job, report_fields, report_details, 0);
        builder.set_walk_order(walk);
        (void)builder.run();
        status = formatter.close();
    }
    const bool closed = file->close();
    return status == 0 && closed ? watch.elapsed() : Times{-1, 0};
}

// One write of the bytes into memory the process already has: the buffer is made and touched
// before the clock starts, so page faults of a fresh allocation, which come and go with the
// heap's state, are no part of the figure.
Times write_reference(const std::string& bytes, std::string& buffer) {
    buffer.assign(bytes.size(), '\0');
    const Stopwatch watch;
    std::memcpy(buffer.data(), bytes.data(), bytes.size());
    benchmark::DoNotOptimize(buffer.data());
    benchmark::ClobberMemory();
    return watch.elapsed();
}

// {fmt} making the report's bytes from its fields into a buffer the process already has, then
// the report file's flush: the bytes through a staged file, forced to the disk and renamed.
Times fmt_floor(const Fmt_Replay& replay, fmt::memory_buffer& buffer, const std::string& path) {
    const Stopwatch watch;
    replay.format(buffer);
    auto file = Staged_File::create(path);
    if (file == nullptr || !file->write(std::string_view(buffer.data(), buffer.size())) ||
        file->commit() != 0) {
        return {-1, 0};
    }
    return watch.elapsed();
}

void project_report(benchmark::State& state) {
    int flows = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        flows = std::max(1, flows / smoke_divisor);
    }
    const auto walk = static_cast<std::int32_t>(state.range(1));
    auto project = make_bench_project();
    bool ok = project != nullptr;
    for (int i = 0; ok && i < flows; ++i) {
        ok = build_flow(*project, i);
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("report.rtf");
    // The first report makes the descriptions and attachment records the entries read.
    if (!ok || write_report(*project, path, walk).wall < 0) {
        state.SkipWithError("build or first report failed");
        return;
    }
    std::string buffer;
    const std::string first_bytes = read_all(path);
    const Fmt_Replay replay(first_bytes);
    if (!replay.same_as(first_bytes)) {
        state.SkipWithError("the {fmt} floor does not give the report's bytes");
        return;
    }
    fmt::memory_buffer fmt_buffer;
    const std::string fmt_path = path + ".fmt.rtf";
    fmt_floor(replay, fmt_buffer, fmt_path);
    Times fmt_total;
    Times total;
    Times reference_total;
    std::size_t bytes_written = 0;
    for (auto _ : state) {
        const Times report = write_report(*project, path, walk);
        if (report.wall < 0) {
            state.SkipWithError("report failed");
            break;
        }
        const std::string bytes = read_all(path);
        bytes_written = bytes.size();
        const Times reference = write_reference(bytes, buffer);
        const Times floor = fmt_floor(replay, fmt_buffer, fmt_path);
        if (floor.wall < 0) {
            state.SkipWithError("the {fmt} floor's file failed");
            break;
        }
        fmt_total.wall += floor.wall;
        fmt_total.cpu += floor.cpu;
        total.wall += report.wall;
        total.cpu += report.cpu;
        reference_total.wall += reference.wall;
        reference_total.cpu += reference.cpu;
        state.SetIterationTime(report.wall);
    }
    if (const char* keep = std::getenv("KX_BENCH_KEEP_REPORT")) {
        const std::string kept =
            std::string(keep) + "-" + std::to_string(flows) + "-" + std::to_string(walk) + ".rtf";
        std::ofstream(kept, std::ios::binary | std::ios::trunc) << read_all(path);
    }
    remove_file(path);
    remove_file(fmt_path);
    const double iterations = static_cast<double>(state.iterations());
    state.counters["flows"] = flows;
    state.counters["bytes"] = static_cast<double>(bytes_written);
    state.counters["reference_ms"] = reference_total.wall * 1000.0 / iterations;
    state.counters["ratio"] = reference_total.wall > 0 ? total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] = reference_total.cpu > 0 ? total.cpu / reference_total.cpu : 0.0;
    state.counters["report_cpu_ms"] = total.cpu * 1000.0 / iterations;
    state.counters["fmt_ms"] = fmt_total.wall * 1000.0 / iterations;
    state.counters["fmt_cpu_ms"] = fmt_total.cpu * 1000.0 / iterations;
    state.counters["fmt_ratio"] = fmt_total.wall > 0 ? total.wall / fmt_total.wall : 0.0;
    state.counters["fmt_cpu_ratio"] = fmt_total.cpu > 0 ? total.cpu / fmt_total.cpu : 0.0;
    state.counters["us_per_flow"] = total.wall * 1e6 / iterations / flows;
}

} // namespace

BENCHMARK(project_report)
    ->ArgNames({"flows", "walk"})
    ->Args({50, 0})
    ->Args({200, 0})
    ->Args({500, 0})
    ->Args({500, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK_MAIN();
