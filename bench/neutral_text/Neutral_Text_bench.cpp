// Writing the manufacturing plant as neutral text into memory (CR LF line ends through the
// text-mode buffer, components read back from the record store), against {fmt} making the same
// bytes from the same fields. The plant's processes and its crane, buffer and forklift occur on
// every production line, so their use lists hold thousands of ids: the writer meets each of
// these components thousands of times.
//
// The floor is built once, untimed, from the case's own output: every line parsed into its
// indentation, its texts and its numbers; it formats them back with {fmt} into one reused
// buffer (numbers by fmt::format_int, texts appended) and must give the writer's bytes
// exactly, which is checked before any round is timed.
// The figures that matter are "ratio" and "cpu_ratio" (the writer over the floor) and
// "cpu_us_per_component", which should stay flat from the smaller plant to the larger. Each
// round writes the text once with the writer and once with the floor, one after the other, so
// both see the same state of the machine; counters are the medians over the rounds, "_min" and
// "_max" their range.
//
// What a user waits for is printed beside them at the larger size: a process of its own (this
// program run with --save-as) opens the plant's text from a file, as File Open does, and then
// writes it to a file as Save As does, then once more; "save_as_cpu_ms" and "save_as_wall_ms"
// are the first save, the first write in its process, "save_again_cpu_ms" and
// "save_again_wall_ms" the second, and "process_cpu_ms" the whole process. KX_BENCH_SMOKE=1
// writes a two-hundredth of each size and leaves the process out.
#include "bench/Bench_Project.h"
#include "bench/Floor_Process.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Time_Stamp.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr int smoke_divisor = 200;
constexpr int rounds = 5;
// Lines built to learn how many components one production line adds.
constexpr int sample_lines = 4;
// At or above this many components the Save As process runs.
constexpr std::uint32_t save_as_from = 50000;

// --- the plant

struct Plant {
    std::unique_ptr<Qx3_Project> project;
    std::uint32_t first_id = 0;

    // Everything that took an id since the project was made.
    std::uint32_t components() const { return project->last_used_id() - first_id; }
};

Plant build_plant(int lines) {
    Plant plant;
    plant.project = make_bench_project();
    if (plant.project) {
        plant.first_id = plant.project->last_used_id();
        example_models::build_manufacturing(*plant.project, lines);
    }
    return plant;
}

// A stream buffer that writes over bytes from their start, into the memory they already hold:
// after the first round neither side pays for growing its buffer or for fresh pages.
std::stringbuf reused(std::string& bytes) {
    bytes.clear();
    return std::stringbuf(std::move(bytes), std::ios::out);
}

// Writes the project into bytes as a file would have it; answers the times (wall -1 when the
// write failed).
Times write_text(Qx3_Project& project, std::string& bytes) {
    const Stopwatch watch;
    std::stringbuf buffer = reused(bytes);
    {
        Text_Mode_Buf crlf(buffer);
        std::ostream out(&crlf);
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(project, out, status);
        (void)writer.run();
        out.flush();
        if (!out.good()) {
            return {-1, 0};
        }
    }
    bytes = std::move(buffer).str();
    return watch.elapsed();
}

// Components of a plant of that many lines, counted after its first write (which makes the
// texts and elaborations the format carries).
std::uint32_t components_of(int lines) {
    Plant plant = build_plant(lines);
    std::string text;
    if (!plant.project || write_text(*plant.project, text).wall < 0) {
        return 0;
    }
    return plant.components();
}

// --- the {fmt} floor

// The text's lines as one flat run of pieces: an indentation, words, a number, or a line end.
// A run of digits is a number when formatting it gives it back (no leading zero, not too long).
struct Floor_Piece {
    enum Kind : std::uint8_t { indent, words, number, line_end } kind;
    std::string_view text;
    std::int64_t value = 0;
};

std::vector<Floor_Piece> parse_floor(const std::string& whole) {
    std::vector<Floor_Piece> pieces;
    std::size_t at = 0;
    while (at < whole.size()) {
        std::size_t end = whole.find("\r\n", at);
        if (end == std::string::npos) {
            end = whole.size();
        }
        const std::string_view line(whole.data() + at, end - at);
        std::size_t i = 0;
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        if (i > 0) {
            pieces.push_back({Floor_Piece::indent, {}, static_cast<std::int64_t>(i)});
        }
        std::size_t text_from = i;
        while (i < line.size()) {
            if (line[i] < '0' || line[i] > '9') {
                ++i;
                continue;
            }
            std::size_t digits_end = i;
            while (digits_end < line.size() && line[digits_end] >= '0' && line[digits_end] <= '9') {
                ++digits_end;
            }
            if ((line[i] != '0' || digits_end - i == 1) && digits_end - i <= 18) {
                if (i > text_from) {
                    pieces.push_back({Floor_Piece::words, line.substr(text_from, i - text_from)});
                }
                std::int64_t value = 0;
                for (std::size_t d = i; d < digits_end; ++d) {
                    value = value * 10 + (line[d] - '0');
                }
                pieces.push_back({Floor_Piece::number, {}, value});
                text_from = digits_end;
            }
            i = digits_end;
        }
        if (text_from < line.size()) {
            pieces.push_back({Floor_Piece::words, line.substr(text_from)});
        }
        pieces.push_back({Floor_Piece::line_end, {}});
        at = end + 2;
    }
    return pieces;
}

// The pieces formatted into bytes with {fmt}: numbers by fmt::format_int, texts and blanks
// appended.
Times write_floor(const std::vector<Floor_Piece>& pieces, fmt::memory_buffer& bytes) {
    static constexpr std::string_view blanks = "                                ";
    const Stopwatch watch;
    bytes.clear();
    for (const Floor_Piece& piece : pieces) {
        switch (piece.kind) {
        case Floor_Piece::indent: {
            std::int64_t left = piece.value;
            while (left > 0) {
                const auto count = std::min<std::int64_t>(left, blanks.size());
                bytes.append(blanks.data(), blanks.data() + count);
                left -= count;
            }
            break;
        }
        case Floor_Piece::words:
            bytes.append(piece.text.data(), piece.text.data() + piece.text.size());
            break;
        case Floor_Piece::number: {
            const fmt::format_int digits(piece.value);
            bytes.append(digits.data(), digits.data() + digits.size());
            break;
        }
        case Floor_Piece::line_end:
            bytes.append(std::string_view("\r\n"));
            break;
        }
    }
    benchmark::DoNotOptimize(bytes.data());
    return watch.elapsed();
}

// --- Save As in a process of its own

std::string self_path() {
    std::string path(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
    path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return path;
}

double process_cpu_seconds() {
    timespec now{};
    (void)clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One Save As of project to output: false when the write failed; the CPU and wall seconds it
// took in cpu and wall.
bool save_as_once(Qx3_Project& project, const char* output, double& cpu, double& wall) {
    const double cpu_before = process_cpu_seconds();
    const Stopwatch watch;
    bool ok = false;
    {
        std::ofstream file(output, std::ios::binary | std::ios::trunc);
        {
            Text_Mode_Buf crlf(*file.rdbuf());
            std::ostream out(&crlf);
            Qx_Job_Status status;
            Qx3_Dump_Qx3 writer(project, out, status);
            (void)writer.run();
            out.flush();
            ok = out.good();
        }
        file.close();
        ok = ok && !file.fail();
    }
    cpu = process_cpu_seconds() - cpu_before;
    wall = watch.elapsed().wall;
    return ok;
}

// The child: opens input into a new project, saves it as output, then once more; writes "cpu
// wall cpu wall" of the two saves in seconds into report. Answers the process's exit code.
int save_as_process(const char* input, const char* output, const char* report) {
    const auto project = make_bench_project();
    if (!project) {
        return 2;
    }
    {
        std::ifstream in(input, std::ios::binary);
        Qx_Job_Status status;
        Qx3_Import_Info session;
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    double first_cpu = 0;
    double first_wall = 0;
    double later_cpu = 0;
    double later_wall = 0;
    const bool ok = save_as_once(*project, output, first_cpu, first_wall) &&
                    save_as_once(*project, output, later_cpu, later_wall);
    std::ofstream(report) << first_cpu << ' ' << first_wall << ' ' << later_cpu << ' ' << later_wall
                          << '\n';
    return ok ? 0 : 3;
}

struct Save_As_Times {
    double save_cpu = -1;
    double save_wall = -1;
    double later_cpu = -1;
    double later_wall = -1;
    double process_cpu = -1;
};

Save_As_Times run_save_as(const std::string& text) {
    Save_As_Times times;
    const Scratch_Dir scratch;
    const std::string input = scratch.file("in.txt");
    const std::string output = scratch.file("out.txt");
    const std::string report = scratch.file("times");
    if (!(std::ofstream(input, std::ios::binary) << text)) {
        return times;
    }
    std::string program = self_path();
    std::string flag = "--save-as";
    std::string in_arg = input;
    std::string out_arg = output;
    std::string report_arg = report;
    char* argv[] = {program.data(), flag.data(),       in_arg.data(),
                    out_arg.data(), report_arg.data(), nullptr};
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv, environ) == 0 &&
        wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        std::ifstream(report) >> times.save_cpu >> times.save_wall >> times.later_cpu >>
            times.later_wall;
        times.process_cpu =
            static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
            static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    }
    remove_file(input);
    remove_file(output);
    remove_file(report);
    return times;
}

// --- the case

// How many lines make a plant of about that many components (made once).
int lines_for(std::uint32_t components) {
    static const std::uint32_t one = components_of(1);
    static const std::uint32_t some = components_of(1 + sample_lines);
    const std::uint32_t per_line = std::max<std::uint32_t>(1, (some - one) / sample_lines);
    const std::uint32_t base = one - per_line;
    return static_cast<int>(
        std::max<std::uint32_t>(1, (components > base ? components - base : 0) / per_line));
}

void write_plant_text(benchmark::State& state) {
    auto wanted = static_cast<std::uint32_t>(state.range(0));
    const bool smoke = std::getenv("KX_BENCH_SMOKE") != nullptr;
    if (smoke) {
        wanted = std::max<std::uint32_t>(1, wanted / smoke_divisor);
    }
    const auto previous_clock = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    Plant plant = build_plant(lines_for(wanted));
    // The first write makes the texts and elaborations the format carries; the timed writes
    // find them in the project.
    std::string text;
    if (!plant.project || write_text(*plant.project, text).wall < 0) {
        Qx_Time_Stamp::set_now_source(previous_clock);
        state.SkipWithError("build or first write failed");
        return;
    }
    const double components = plant.components();
    const std::vector<Floor_Piece> floor_pieces = parse_floor(text);
    fmt::memory_buffer floor_bytes;
    write_floor(floor_pieces, floor_bytes);
    if (std::string_view(floor_bytes.data(), floor_bytes.size()) != text) {
        Qx_Time_Stamp::set_now_source(previous_clock);
        state.SkipWithError("the floor does not give the writer's bytes");
        return;
    }
    std::vector<double> per_component;
    std::vector<double> cpu_per_component;
    std::vector<double> reference_ms;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    std::string written;
    // One untimed round first, so that both sides' buffers hold their memory.
    write_text(*plant.project, written);
    for (auto _ : state) {
        const Times writer = write_text(*plant.project, written);
        const Times floor = write_floor(floor_pieces, floor_bytes);
        if (writer.wall < 0 || written != text) {
            state.SkipWithError("write failed or differs from the first");
            break;
        }
        state.SetIterationTime(writer.wall);
        per_component.push_back(writer.wall * 1e6 / components);
        cpu_per_component.push_back(writer.cpu * 1e6 / components);
        reference_ms.push_back(floor.wall * 1e3);
        ratios.push_back(floor.wall > 0 ? writer.wall / floor.wall : 0.0);
        cpu_ratios.push_back(floor.cpu > 0 ? writer.cpu / floor.cpu : 0.0);
    }
    plant.project.reset();
    Qx_Time_Stamp::set_now_source(previous_clock);
    state.counters["components"] = components;
    state.counters["bytes"] = static_cast<double>(text.size());
    report(state, "us_per_component", per_component);
    report(state, "cpu_us_per_component", cpu_per_component);
    report(state, "reference_ms", reference_ms);
    report(state, "ratio", ratios);
    report(state, "cpu_ratio", cpu_ratios);
    if (!smoke && wanted >= save_as_from) {
        const Save_As_Times save_as = run_save_as(text);
        if (save_as.save_cpu < 0) {
            state.SkipWithError("the Save As process failed");
            return;
        }
        state.counters["save_as_cpu_ms"] = save_as.save_cpu * 1e3;
        state.counters["save_as_wall_ms"] = save_as.save_wall * 1e3;
        state.counters["save_again_cpu_ms"] = save_as.later_cpu * 1e3;
        state.counters["save_again_wall_ms"] = save_as.later_wall * 1e3;
        state.counters["process_cpu_ms"] = save_as.process_cpu * 1e3;
    }
}

// One of the --writes mode's writes after the first, out of line so that a profiler can be
// told to count only these (valgrind --toggle-collect=*write_again*).
[[gnu::noinline]] Times write_again(Qx3_Project& project, std::string& bytes) {
    return write_text(project, bytes);
}

// The --writes mode: answers the process's exit code.
int write_repeatedly(int lines, int count) {
    const auto previous_clock = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    Plant plant = build_plant(lines);
    std::string text;
    int code = !plant.project || write_text(*plant.project, text).wall < 0 ? 2 : 0;
    std::string written;
    for (int i = 0; i < count && code == 0; ++i) {
        const Times times = write_again(*plant.project, written);
        code = times.wall < 0 || written != text ? 3 : 0;
        fmt::print("write {}: {:.2f} ms CPU\n", i + 1, times.cpu * 1e3);
    }
    plant.project.reset();
    Qx_Time_Stamp::set_now_source(previous_clock);
    return code;
}

// The --floor-pairs mode: builds the plant of lines, writes its text to a file, then runs the
// floor process and the writer by turns, the floor first and last, each write between two floor
// runs a fraction of a second apart; prints each as "floor CPU_MS" or "write CPU_MS". Answers the
// process's exit code.
int floor_pairs(int lines, int writes, const std::string& floor_exe) {
    const auto previous_clock = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    Plant plant = build_plant(lines);
    std::string text;
    int code = !plant.project || write_text(*plant.project, text).wall < 0 ? 2 : 0;
    const Scratch_Dir scratch;
    const std::string path = scratch.file("plant.txt");
    if (code == 0 && !(std::ofstream(path, std::ios::binary) << text)) {
        code = 3;
    }
    if (code == 0) {
        fmt::print("plant {} components, {} bytes\n", plant.components(), text.size());
    }
    std::string written;
    write_text(*plant.project, written);
    for (int i = 0; i <= writes && code == 0; ++i) {
        const double floor_ms = floor_process_cpu_ms(floor_exe, path, "10");
        code = floor_ms < 0 ? 4 : 0;
        fmt::print("floor {:.3f}\n", floor_ms);
        if (i < writes && code == 0) {
            const Times times = write_text(*plant.project, written);
            code = times.wall < 0 || written != text ? 5 : 0;
            fmt::print("write {:.3f}\n", times.cpu * 1e3);
        }
        std::fflush(stdout);
    }
    remove_file(path);
    plant.project.reset();
    Qx_Time_Stamp::set_now_source(previous_clock);
    return code;
}

} // namespace

// About 10,000, 100,000 and 206,000 components: 98, 989 and 2,039 production lines, the
// middle one the 100,631 components (an 18.2 MB text) of the read benchmark, the largest
// the 37.5 MB text.
BENCHMARK(write_plant_text)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(206100)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(rounds);

// Also, for profiling: --plant LINES PATH writes the text of a plant of LINES lines to PATH,
// --save-as IN OUT TIMES runs the Save As process alone, and --writes LINES COUNT writes a
// plant of LINES lines COUNT times after its first write, printing each write's CPU ms;
// --floor-pairs LINES COUNT FLOOR_EXE writes it COUNT times with the floor process (the shared
// fmt_floor) run on its text before, between and after the writes.
int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--writes") == 0) {
        return write_repeatedly(std::atoi(argv[2]), std::atoi(argv[3]));
    }
    if (argc == 5 && std::strcmp(argv[1], "--floor-pairs") == 0) {
        return floor_pairs(std::atoi(argv[2]), std::atoi(argv[3]), argv[4]);
    }
    if (argc == 4 && std::strcmp(argv[1], "--plant") == 0) {
        Qx_Time_Stamp::set_now_source(&example_models::example_now);
        Plant plant = build_plant(std::atoi(argv[2]));
        std::string text;
        if (!plant.project || write_text(*plant.project, text).wall < 0) {
            return 2;
        }
        return (std::ofstream(argv[3], std::ios::binary) << text) ? 0 : 3;
    }
    if (argc == 5 && std::strcmp(argv[1], "--save-as") == 0) {
        const auto previous_clock = Qx_Time_Stamp::set_now_source(&example_models::example_now);
        const int code = save_as_process(argv[2], argv[3], argv[4]);
        Qx_Time_Stamp::set_now_source(previous_clock);
        return code;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
