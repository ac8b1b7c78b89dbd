// Generating the WITNESS command file of a flow with simulation data, against writing the same
// bytes with one buffered stream, in the same run; the generator writes to a file (memory 0) or
// to memory, the file written from it after (memory 1). The figures that matter are "ratio", the
// generator's time over the reference's, and "us_per_element", whose growth from the smallest
// to the largest flow shows how the generator scales. The memory case also times the generator
// alone, into memory, against one write of the same bytes into memory ("memory_cpu_ratio").
//
// The flow is a chain of sections: a use on a location, a use holding a queue, and an XOR
// junction pair by probabilities around two uses, one of them on the location of the section
// two before (so locations serve several uses); every use carries one of three part types.
// 9 elements a section. KX_BENCH_SMOKE=1 builds a twentieth of the elements. In
// generate_witness_file_with_part_texts the three part objects carry simulation texts of their
// own, as the objects a plant's lines share do (each part is used in two sections of three,
// some 370 uses each at 5,000 elements), so that the generator reads an object's own text
// wherever the object is used.
//
// Memory the process touches for the first time costs a page fault each 4 kB, and on this
// kind of machine a fault costs tens of microseconds: the 2.9 MB write of 5,000 elements took
// 0.6 ms or 35 ms CPU depending on whether the allocator had given the pages freed by the run
// before back to the system. So that both sides measure their work and not the allocator's
// state, the allocator keeps what is freed (main), one untimed run comes first, and the minor
// faults of each timed part are counted beside it (memory_faults, memory_reference_faults).
// The in-memory reference is the median of nine writes (memory_reference).
//
// The floor the goal names is {fmt} making the same file from the same fields (bench/Fmt_Replay.h:
// the case's own output parsed once, untimed, and checked byte-identical first): "fmt_cpu_ms"
// into a buffer in memory (median of nine), "fmt_cpu_ratio" the generator's CPU time over it
// (the generator into memory in the memory case; in the file case the generator to the file
// over {fmt} plus one write of its buffer to a file, "fmt_file_cpu_ms").
#include "bench/Bench_Project.h"
#include "bench/Floor_Process.h"
#include "bench/Fmt_Replay.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/witness/Qx3_Dump_Witness.h"
#include "simulation/witness/Witness_File.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int elements_per_section = 9;
constexpr int smoke_divisor = 20;
constexpr std::int32_t location_kind = 7;
constexpr std::int32_t entity_kind = 6;
constexpr std::int32_t queue_kind = 9;
constexpr Qx3_Junction_Type xor_junction = Qx3_Junction_Type::exclusive_or;

// Builds the flow and holds every component it made until it goes.
class Bench_Flow {
public:
    Bench_Flow(int elements, bool part_texts) {
        project_ = make_bench_project();
        if (!project_) {
            return;
        }
        flow_ = hold(project_->create_process_flow("Bench Flow"));
        if (flow_ == nullptr) {
            return;
        }
        flow_->set_parent_uob_use(nullptr);
        for (const char* name : {"Bolt", "Nut", "Shaft"}) {
            parts_.push_back(object(name, entity_kind));
        }
        if (part_texts) {
            give_parts_texts();
        }
        Qx3_Linkable* tail = nullptr;
        const int sections = std::max(1, elements / elements_per_section);
        for (int s = 0; s < sections && ok_; ++s) {
            tail = section(s, tail);
        }
    }
    ~Bench_Flow() { held_.clear(); }
    bool ok() const { return ok_ && flow_ != nullptr; }
    Qx3_Process_Flow& flow() { return *flow_; }

private:
    template <class T> T* hold(T* component) {
        if (component == nullptr) {
            ok_ = false;
            return nullptr;
        }
        held_.push_back(Qx_Ref<Qx_Component>::adopt(component));
        return component;
    }
    template <class T> T* hold(Qx_Ref<T>&& component) {
        if (!component) {
            ok_ = false;
            return nullptr;
        }
        T* held_component = component.get();
        held_.emplace_back(std::move(component));
        return held_component;
    }
    Qx3_Object* object(const std::string& name, std::int32_t kind) {
        Qx3_Object* made = hold(project_->create_object(name.c_str()));
        if (made != nullptr) {
            made->set_kind(kind);
        }
        return made;
    }
    void give_parts_texts() {
        for (Qx3_Object* part : parts_) {
            std::unique_ptr<Sim_Object> record =
                part == nullptr ? nullptr : read_object_sim_info(*part);
            auto* entity = widget_as<Sim_Entity>(record.get());
            if (entity == nullptr) {
                ok_ = false;
                return;
            }
            entity->arrival_time = "5.0";
            entity->lot_size = "2";
            entity->write_to_project(*project_);
        }
    }
    Qx3_Uob_Use* use(const std::string& name) {
        Qx3_UOB* process = hold(project_->create_uob(name.c_str()));
        return process == nullptr ? nullptr
                                  : hold(project_->create_uob_use(*process, *flow_, false));
    }
    void place(Qx3_Uob_Use* holder, Qx3_Object* placed) {
        if (holder == nullptr || placed == nullptr) {
            ok_ = false;
            return;
        }
        Qx_Ref<Qx3_Elab> elaboration = holder->elaboration();
        if (!elaboration) {
            ok_ = false;
            return;
        }
        hold(project_->create_object_use(*placed, *elaboration));
    }
    void link(Qx3_Linkable* from, Qx3_Linkable* to) {
        if (from != nullptr && to != nullptr) {
            hold(project_->create_pf_link(*flow_, *from, *to));
        }
    }
    Qx3_Linkable* section(int s, Qx3_Linkable* tail) {
        const std::string n = std::to_string(s);
        Qx3_Object* location = object("Loc" + n, location_kind);
        locations_.push_back(location);
        Qx3_Uob_Use* work = use("Work" + n);
        place(work, location);
        place(work, parts_[static_cast<std::size_t>(s % 3)]);
        link(tail, work);
        Qx3_Uob_Use* wait = use("Wait" + n);
        place(wait, object("Queue" + n, queue_kind));
        link(work, wait);
        Qx3_Junction* split =
            hold(project_->create_junction(*flow_, Qx3_Junction::fan_out, xor_junction));
        Qx3_Junction* join =
            hold(project_->create_junction(*flow_, Qx3_Junction::fan_in, xor_junction));
        if (!ok_) {
            return nullptr;
        }
        link(wait, split);
        Qx3_Uob_Use* left = use("Left" + n);
        Qx3_Uob_Use* right = use("Right" + n);
        place(left, locations_[locations_.size() >= 3 ? locations_.size() - 3 : 0]);
        place(right, parts_[static_cast<std::size_t>((s + 1) % 3)]);
        link(split, left);
        link(split, right);
        link(left, join);
        link(right, join);
        std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(*split);
        if (auto* single = widget_as<Sim_Single_Mach>(machine.get())) {
            single->routing_rule = Sim_Single_Mach::rule_probabilities;
            single->probabilities.clear();
            single->probabilities.append(new Probability_Pair{left->id(), 0.3f});
            single->probabilities.append(new Probability_Pair{right->id(), 0.7f});
            single->write_to_project(*project_);
        }
        Qx3_Uob_Use* after = use("After" + n);
        link(join, after);
        return after;
    }

    std::unique_ptr<Qx3_Project> project_;
    Qx3_Process_Flow* flow_ = nullptr;
    std::vector<Qx_Ref<Qx_Component>> held_;
    std::vector<Qx3_Object*> parts_;
    std::vector<Qx3_Object*> locations_;
    bool ok_ = true;
};

// The minor page faults of this thread so far.
long minor_faults() {
    rusage usage{};
    (void)getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

struct Memory_Part {
    Times times;
    long faults = 0;
};

// The generator writes to a file as the export does (through Witness_File, which keeps the flush
// at every line end in its buffer), or to memory, which shows the generator's own work.
// memory_part: the generator's own run into memory and its faults, in the memory case. The
// memory the stream writes into is sink's, kept from run to run: after the untimed first run it
// has the room and its pages, so the generator, like the references, writes into memory the
// process already has, and a growing stream's copies and fresh pages are no part of the figure.
Times generate(Qx3_Process_Flow& flow, const std::string& path, bool in_memory,
               Memory_Part& memory_part, std::string& sink) {
    const Stopwatch watch;
    {
        std::optional<Witness_File> file;
        std::ostringstream memory;
        if (!in_memory) {
            file.emplace(path);
        } else {
            sink.clear();
            memory.str(std::move(sink));
        }
        std::ostream& out = in_memory ? static_cast<std::ostream&>(memory) : file->stream();
        Qx_Job_Status status;
        const long faults_before = minor_faults();
        const Stopwatch run_watch;
        {
            Qx3_Dump_Witness generator(flow, out, status, 1, "/opt/kalvex/", 2, 1);
            (void)generator.run();
        }
        memory_part.times = run_watch.elapsed();
        memory_part.faults = minor_faults() - faults_before;
        if (in_memory) {
            sink = std::move(memory).str();
            std::ofstream(path, std::ios::binary | std::ios::trunc) << sink;
        } else {
            (void)file->close();
        }
    }
    return watch.elapsed();
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The same bytes in one write through one buffered file stream.
Times write_reference(const std::string& text, const std::string& path) {
    const Stopwatch watch;
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    return watch.elapsed();
}

// The same bytes in one write into a stream in memory, as the memory case's generator has them:
// the median of a few such writes (a write of 115 kB takes some 20 microseconds, where one
// interruption shows), with the faults of them all over their count.
Memory_Part memory_reference(const std::string& text) {
    constexpr int writes = 9;
    std::vector<double> walls;
    std::vector<double> cpus;
    const long faults_before = minor_faults();
    for (int k = 0; k < writes; ++k) {
        const Stopwatch watch;
        {
            std::ostringstream out;
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            benchmark::DoNotOptimize(out);
        }
        const Times took = watch.elapsed();
        walls.push_back(took.wall);
        cpus.push_back(took.cpu);
    }
    Memory_Part part;
    part.times = {median_of(walls), median_of(cpus)};
    part.faults = (minor_faults() - faults_before) / writes;
    return part;
}

// {fmt} making the same bytes from the fields into a buffer the process already has: the median
// of a few runs. With path, each run also writes the buffer to that file in one write.
Times fmt_floor(const Fmt_Replay& replay, fmt::memory_buffer& buffer, const std::string* path) {
    constexpr int runs = 9;
    std::vector<double> walls;
    std::vector<double> cpus;
    for (int k = 0; k < runs; ++k) {
        const Stopwatch watch;
        replay.format(buffer);
        if (path != nullptr) {
            std::ofstream out(*path, std::ios::binary | std::ios::trunc);
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        }
        benchmark::DoNotOptimize(buffer.data());
        const Times took = watch.elapsed();
        walls.push_back(took.wall);
        cpus.push_back(took.cpu);
    }
    return {median_of(walls), median_of(cpus)};
}

void run_witness_case(benchmark::State& state, bool part_texts) {
    int elements = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        elements = std::max(elements_per_section, elements / smoke_divisor);
    }
    Bench_Flow built(elements, part_texts);
    if (!built.ok()) {
        state.SkipWithError("the flow could not be built");
        return;
    }
    const std::string name =
        "kx_witness_bench_" + std::to_string(elements) + (part_texts ? "_texts" : "");
    // The process's number in the scratch name: runs side by side never share a file.
    const std::string path = temp_folder() + name + "_" + std::to_string(::getpid()) + ".wcl";
    const std::string reference_path = path + ".reference";
    std::string text;
    const bool in_memory = state.range(1) != 0;
    Times generator_total;
    Times reference_total;
    Times memory_total;
    Times memory_reference_total;
    long memory_faults = 0;
    long memory_reference_faults = 0;
    std::string sink;
    {
        // Untimed: the first run reads what later runs find ready and takes the memory they use.
        Memory_Part warm_up;
        generate(built.flow(), path, in_memory, warm_up, sink);
        text = read_all(path);
        write_reference(text, reference_path);
        memory_reference(text);
    }
    const Fmt_Replay replay(text);
    if (!replay.same_as(text)) {
        state.SkipWithError("the {fmt} floor does not give the generator's bytes");
        return;
    }
    fmt::memory_buffer fmt_buffer;
    fmt_floor(replay, fmt_buffer, in_memory ? nullptr : &reference_path);
    Times fmt_total;
    for (auto _ : state) {
        Memory_Part memory_part;
        const Times generator = generate(built.flow(), path, in_memory, memory_part, sink);
        text = read_all(path);
        const Times reference = write_reference(text, reference_path);
        const Times floor = fmt_floor(replay, fmt_buffer, in_memory ? nullptr : &reference_path);
        fmt_total.wall += floor.wall;
        fmt_total.cpu += floor.cpu;
        generator_total.wall += generator.wall;
        generator_total.cpu += generator.cpu;
        reference_total.wall += reference.wall;
        reference_total.cpu += reference.cpu;
        if (in_memory) {
            const Memory_Part in_memory_reference = memory_reference(text);
            memory_total.wall += memory_part.times.wall;
            memory_total.cpu += memory_part.times.cpu;
            memory_faults += memory_part.faults;
            memory_reference_total.wall += in_memory_reference.times.wall;
            memory_reference_total.cpu += in_memory_reference.times.cpu;
            memory_reference_faults += in_memory_reference.faults;
        }
        state.SetIterationTime(generator.wall);
    }
    // KX_BENCH_KEEP_OUTPUT names a folder where the file stays, for a floor measured beside it.
    if (const char* keep = std::getenv("KX_BENCH_KEEP_OUTPUT"); keep != nullptr) {
        std::ofstream(std::string(keep) + "/" + name + ".wcl", std::ios::binary) << text;
    }
    std::remove(path.c_str());
    std::remove(reference_path.c_str());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["elements"] = static_cast<double>(elements);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.counters["us_per_element"] =
        generator_total.wall * 1e6 / (iterations * static_cast<double>(elements));
    state.counters["cpu_ms"] = generator_total.cpu * 1000.0 / iterations;
    state.counters["reference_ms"] = reference_total.wall * 1000.0 / iterations;
    state.counters["reference_cpu_ms"] = reference_total.cpu * 1000.0 / iterations;
    state.counters["ratio"] =
        reference_total.wall > 0 ? generator_total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] =
        reference_total.cpu > 0 ? generator_total.cpu / reference_total.cpu : 0.0;
    state.counters[in_memory ? "fmt_cpu_ms" : "fmt_file_cpu_ms"] =
        fmt_total.cpu * 1000.0 / iterations;
    const Times& against = in_memory ? memory_total : generator_total;
    state.counters["fmt_cpu_ratio"] = fmt_total.cpu > 0 ? against.cpu / fmt_total.cpu : 0.0;
    state.counters["fmt_ratio"] = fmt_total.wall > 0 ? against.wall / fmt_total.wall : 0.0;
    if (in_memory) {
        state.counters["memory_cpu_ms"] = memory_total.cpu * 1000.0 / iterations;
        state.counters["memory_reference_cpu_ms"] =
            memory_reference_total.cpu * 1000.0 / iterations;
        state.counters["memory_ratio"] =
            memory_reference_total.wall > 0 ? memory_total.wall / memory_reference_total.wall : 0.0;
        state.counters["memory_cpu_ratio"] =
            memory_reference_total.cpu > 0 ? memory_total.cpu / memory_reference_total.cpu : 0.0;
        state.counters["memory_faults"] = static_cast<double>(memory_faults) / iterations;
        state.counters["memory_reference_faults"] =
            static_cast<double>(memory_reference_faults) / iterations;
    }
}

void generate_witness_file(benchmark::State& state) {
    run_witness_case(state, false);
}

void generate_witness_file_with_part_texts(benchmark::State& state) {
    run_witness_case(state, true);
}

// The --floor-pairs mode: builds the flow of elements (with the parts' own texts when
// part_texts), writes its file, then runs the floor process (200 repetitions) and the generator
// into memory by turns, the floor first and last, each turn of the generator the median CPU of
// five runs; prints each as "floor CPU_MS" or "generate CPU_MS". Answers the exit code.
int floor_pairs(int elements, bool part_texts, int turns, const std::string& floor_exe) {
    Bench_Flow built(elements, part_texts);
    if (!built.ok()) {
        return 2;
    }
    const Scratch_Dir scratch;
    const std::string path = scratch.file("flow.wcl");
    std::string sink;
    Memory_Part part;
    generate(built.flow(), path, true, part, sink);
    const std::string text = sink;
    fmt::print("flow {} elements, {} bytes\n", elements, text.size());
    int code = 0;
    for (int turn = 0; turn <= turns && code == 0; ++turn) {
        const double floor_ms = floor_process_cpu_ms(floor_exe, path, "200");
        code = floor_ms < 0 ? 3 : 0;
        fmt::print("floor {:.3f}\n", floor_ms);
        if (turn < turns && code == 0) {
            std::vector<double> cpus;
            for (int run = 0; run < 5 && code == 0; ++run) {
                generate(built.flow(), path, true, part, sink);
                cpus.push_back(part.times.cpu * 1e3);
                code = sink == text ? 0 : 4;
            }
            fmt::print("generate {:.3f}\n", median_of(cpus));
        }
        std::fflush(stdout);
    }
    remove_file(path);
    return code;
}

} // namespace

BENCHMARK(generate_witness_file)
    ->ArgNames({"elements", "memory"})
    ->ArgsProduct({{200, 1000, 5000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

BENCHMARK(generate_witness_file_with_part_texts)
    ->ArgNames({"elements", "memory"})
    ->Args({5000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

int main(int argc, char** argv) {
    // Freed memory stays with the process (the largest buffer, the 5,000-element file's, is
    // under 4 MB), so a timed part faults in no page an earlier part gave back.
    constexpr int keep_bytes = 32 * 1024 * 1024;
    (void)mallopt(M_TRIM_THRESHOLD, keep_bytes);
    (void)mallopt(M_MMAP_THRESHOLD, keep_bytes);
    // --floor-pairs ELEMENTS TEXTS TURNS FLOOR_EXE: the generator and the shared floor by turns
    // (TEXTS 1: the parts carry texts of their own).
    if (argc == 6 && std::string_view(argv[1]) == "--floor-pairs") {
        return floor_pairs(std::atoi(argv[2]), std::atoi(argv[3]) != 0, std::atoi(argv[4]),
                           argv[5]);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
