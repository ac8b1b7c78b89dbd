// Reading a generated IDEF3 neutral text of about 10,000, 50,000 and 100,000 components into a
// new empty project, against the fair floor of that work: a plain program that splits the same
// bytes into lines, parses every number of every line with std::from_chars and inserts the
// records the read leaves in the store (the same keys and bytes) into a SQLite file made as the
// record store makes its files, with one prepared statement in one transaction, committed at
// the end as the read commits its records. The figures
// that matter are "us_per_component" (it should stay flat from the smallest size to the
// largest: a reader whose lookups or bookkeeping grow with the model shows up here) and
// "ratio", the reader's time over the floor's. Each round reads the text once with the reader
// and once with the floor, one after the other, so both see the same state of the machine; the
// counters are the medians over the rounds, with "_min" and "_max" giving their range. On a
// loaded machine the thread's CPU time is the steadier measure: the "cpu_" counters give it.
//
// first_read does the same as the first read of a process: each round starts this program
// twice more, once to read the text from its file with the reader and once to run the floor,
// each timing its one run; the reader's process is also timed whole (start, reading the file,
// the read, the end), which is what a user waits for when opening the text.
//
// The model is the manufacturing example with as many production lines as the component
// count asks for; its crane, buffer and forklift occur on every line, so their objects gather
// thousands of uses. Components are everything that takes an id in the writing project. The
// text is read from memory, so the disk is no part of either figure. KX_BENCH_SMOKE=1 reads a
// two-hundredth of each size.
#include "bench/Bench_Project.h"
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "idef3/Qx3_Project.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Time_Stamp.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "platform/btrieve/Btrieve.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

constexpr int smoke_divisor = 200;
// Interleaved rounds per size; the counters are their medians.
constexpr int rounds = 5;
// Lines built to learn how many components one production line adds.
constexpr int sample_lines = 4;

struct Sample_Text {
    std::string bytes;
    std::uint32_t components = 0;
};

Sample_Text text_of_plant(int lines) {
    Sample_Text sample;
    const auto project = make_bench_project();
    if (!project) {
        return sample;
    }
    const std::uint32_t before = project->last_used_id();
    example_models::build_manufacturing(*project, lines);
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(*project, out, status);
        (void)writer.run();
        out.flush();
    }
    sample.bytes = bytes.str();
    sample.components = project->last_used_id() - before;
    return sample;
}

// The text of a plant of about that many components, made once per size.
const Sample_Text& text_of_size(std::uint32_t components) {
    static std::map<std::uint32_t, Sample_Text> made;
    const auto found = made.find(components);
    if (found != made.end()) {
        return found->second;
    }
    static const Sample_Text one = text_of_plant(1);
    static const Sample_Text some = text_of_plant(1 + sample_lines);
    const std::uint32_t per_line =
        std::max<std::uint32_t>(1, (some.components - one.components) / sample_lines);
    const std::uint32_t base = one.components - per_line;
    const int lines = static_cast<int>(
        std::max<std::uint32_t>(1, (components > base ? components - base : 0) / per_line));
    return made.emplace(components, text_of_plant(lines)).first->second;
}

Times read_into_new_project(const std::string& bytes) {
    const auto project = make_bench_project();
    if (!project) {
        return {-1, -1};
    }
    std::istringstream in(bytes);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    const Stopwatch watch;
    {
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    return watch.elapsed();
}

// One record as the store holds it after a read.
struct Stored_Record {
    std::uint32_t key = 0;
    std::vector<std::uint8_t> bytes;
};

// The records a read of bytes leaves in a new project's store, by key.
std::vector<Stored_Record> records_of_read(const std::string& bytes) {
    std::vector<Stored_Record> records;
    const auto project = make_bench_project();
    if (!project) {
        return records;
    }
    std::istringstream in(bytes);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    {
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
    for (std::uint32_t key = 1; key <= project->last_used_id(); ++key) {
        Qx_Status code = Qx_Status::no_error;
        int length = 0;
        std::vector<std::uint8_t> record =
            project->store().read_record(project->file_handle(), key, code, length);
        if (succeeded(code) && !record.empty()) {
            records.push_back({key, std::move(record)});
        }
    }
    return records;
}

// The record store's file, made as it makes a project's working copy: the same schema and
// application id, the same page cache, the same insert statement. Made and removed untimed.
class Floor_File {
public:
    static constexpr int application_id = 0x4B583742;

    Floor_File() {
        std::string pattern = temp_folder() + "Qx_floor_XXXXXX.tmp";
        const int fd = ::mkstemps(pattern.data(), 4);
        if (fd < 0) {
            return;
        }
        ::close(fd);
        path_ = pattern;
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr) != SQLITE_OK) {
            return;
        }
        const std::string schema = "PRAGMA application_id = " + std::to_string(application_id) +
                                   ";"
                                   "BEGIN;"
                                   "CREATE TABLE btr_file(record_length INTEGER NOT NULL, "
                                   "flags INTEGER NOT NULL);"
                                   "INSERT INTO btr_file VALUES (63, 1);"
                                   "CREATE TABLE btr_rec(k INTEGER PRIMARY KEY, data BLOB NOT "
                                   "NULL);"
                                   "COMMIT;"
                                   "PRAGMA cache_size = -32768;";
        if (sqlite3_exec(db_, schema.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_prepare_v3(db_, "INSERT INTO btr_rec(k, data) VALUES (?1, ?2)", -1,
                               SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK) {
            return;
        }
        ready_ = true;
    }
    Floor_File(const Floor_File&) = delete;
    Floor_File& operator=(const Floor_File&) = delete;
    ~Floor_File() {
        sqlite3_finalize(insert_);
        if (db_ != nullptr) {
            (void)sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(db_);
        }
        if (!path_.empty()) {
            ::unlink(path_.c_str());
        }
    }

    bool ready() const { return ready_; }

    // Inserts every record in one transaction and commits it, as the read into a new project
    // ends with its records committed to the store's file.
    bool insert_all(const std::vector<Stored_Record>& records) {
        if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK) {
            return false;
        }
        for (const Stored_Record& record : records) {
            sqlite3_bind_int64(insert_, 1, record.key);
            sqlite3_bind_blob(insert_, 2, record.bytes.data(),
                              static_cast<int>(record.bytes.size()), SQLITE_STATIC);
            if (sqlite3_step(insert_) != SQLITE_DONE) {
                sqlite3_reset(insert_);
                return false;
            }
            sqlite3_reset(insert_);
        }
        return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool ready_ = false;
};

// The floor: the lines as views into the text, every run of digits parsed, the records
// inserted. The sum of the numbers keeps the parsing from being optimised away.
Times read_floor(const std::string& bytes, const std::vector<Stored_Record>& records) {
    Floor_File file;
    if (!file.ready()) {
        return {-1, -1};
    }
    const Stopwatch watch;
    std::uint64_t sum = 0;
    std::size_t lines = 0;
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    while (at < end) {
        const auto* stop = static_cast<const char*>(std::memchr(at, '\n', end - at));
        const char* const line_end = stop != nullptr ? stop : end;
        const std::string_view line(at, static_cast<std::size_t>(line_end - at));
        for (std::size_t i = 0; i < line.size();) {
            if (line[i] < '0' || line[i] > '9') {
                ++i;
                continue;
            }
            std::uint32_t value = 0;
            const auto [next, error] =
                std::from_chars(line.data() + i, line.data() + line.size(), value);
            sum += error == std::errc() ? value : 0;
            i = static_cast<std::size_t>(next - line.data());
            while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
                ++i;
            }
        }
        ++lines;
        at = line_end + 1;
    }
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(lines);
    if (!file.insert_all(records)) {
        return {-1, -1};
    }
    return watch.elapsed();
}

// The records of a size's text, found once per size.
const std::vector<Stored_Record>& records_of_size(std::uint32_t components,
                                                  const std::string& bytes) {
    static std::map<std::uint32_t, std::vector<Stored_Record>> found;
    const auto at = found.find(components);
    if (at != found.end()) {
        return at->second;
    }
    return found.emplace(components, records_of_read(bytes)).first->second;
}

std::uint32_t wanted_size(const benchmark::State& state) {
    auto wanted = static_cast<std::uint32_t>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        wanted = std::max<std::uint32_t>(1, wanted / smoke_divisor);
    }
    return wanted;
}

void read_project_text(benchmark::State& state) {
    const Sample_Text& sample = text_of_size(wanted_size(state));
    if (sample.bytes.empty()) {
        state.SkipWithError("build or write failed");
        return;
    }
    const std::vector<Stored_Record>& records = records_of_size(sample.components, sample.bytes);
    const double components = sample.components;
    std::vector<double> per_component;
    std::vector<double> cpu_per_component;
    std::vector<double> reference_ms;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    for (auto _ : state) {
        const Times reader = read_into_new_project(sample.bytes);
        const Times reference = read_floor(sample.bytes, records);
        if (reader.wall < 0 || reference.wall < 0) {
            state.SkipWithError("no project or no floor file");
            break;
        }
        state.SetIterationTime(reader.wall);
        per_component.push_back(reader.wall * 1e6 / components);
        cpu_per_component.push_back(reader.cpu * 1e6 / components);
        reference_ms.push_back(reference.wall * 1e3);
        ratios.push_back(reference.wall > 0 ? reader.wall / reference.wall : 0.0);
        cpu_ratios.push_back(reference.cpu > 0 ? reader.cpu / reference.cpu : 0.0);
    }
    state.counters["components"] = components;
    state.counters["records_per_component"] = static_cast<double>(records.size()) / components;
    report(state, "us_per_component", per_component);
    report(state, "cpu_us_per_component", cpu_per_component);
    report(state, "reference_ms", reference_ms);
    report(state, "ratio", ratios);
    report(state, "cpu_ratio", cpu_ratios);
}

// --- first read of a process

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool save_records(const std::string& path, const std::vector<Stored_Record>& records) {
    std::ofstream out(path, std::ios::binary);
    for (const Stored_Record& record : records) {
        const auto length = static_cast<std::uint32_t>(record.bytes.size());
        out.write(reinterpret_cast<const char*>(&record.key), sizeof record.key);
        out.write(reinterpret_cast<const char*>(&length), sizeof length);
        out.write(reinterpret_cast<const char*>(record.bytes.data()), length);
    }
    return static_cast<bool>(out);
}

std::vector<Stored_Record> load_records(const std::string& path) {
    const std::string bytes = slurp(path);
    std::vector<Stored_Record> records;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        Stored_Record record;
        std::uint32_t length = 0;
        std::memcpy(&record.key, bytes.data() + at, 4);
        std::memcpy(&length, bytes.data() + at + 4, 4);
        at += 8;
        if (bytes.size() - at < length) {
            break;
        }
        record.bytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(at + length));
        at += length;
        records.push_back(std::move(record));
    }
    return records;
}

// The page faults of this process so far: first touches of fresh memory.
long minor_faults() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Removes a store file the run made and its companion: the child ends with the store's file
// open, so the companion may still be there.
void unlink_with_journal(const std::string& path) {
    ::unlink(path.c_str());
    ::unlink((path + btr_companion_suffix).c_str());
}

// The child's side: one run, its times on stdout as "wall cpu faults": seconds, and the page
// faults of the run. The reader takes the file as the input manager does (the whole file into
// memory, then a string stream), and the process ends as soon as the read is done, with the
// project still open, as a user's open leaves it: only its working files are removed, so that
// no run leaves files behind.
int run_child(const std::string& mode, int argc, char** argv) {
    Times times{-1, -1};
    long faults = 0;
    if (mode == "--first-read-reader" && argc >= 3) {
        const std::unique_ptr<Qx3_Project> project = make_bench_project();
        if (project) {
            std::istringstream in(slurp(argv[2]));
            Qx_Job_Status status;
            Qx3_Import_Info session;
            faults = minor_faults();
            const Stopwatch watch;
            {
                Qx3_Import_Qx3 reader(*project, in, status, session);
                (void)reader.run();
            }
            times = watch.elapsed();
            faults = minor_faults() - faults;
            if (const auto* store = dynamic_cast<const Db_If_Bt_Win*>(&project->store())) {
                unlink_with_journal(store->working_path(project->file_handle()));
            }
            unlink_with_journal(project->working_file_name());
        }
        std::printf("%.9f %.9f %ld\n", times.wall, times.cpu, faults);
        std::fflush(stdout);
        ::_exit(times.wall < 0 ? 1 : 0);
    }
    if (mode == "--first-read-floor" && argc >= 4) {
        const std::string bytes = slurp(argv[2]);
        const std::vector<Stored_Record> records = load_records(argv[3]);
        faults = minor_faults();
        times = read_floor(bytes, records);
        faults = minor_faults() - faults;
    }
    std::printf("%.9f %.9f %ld\n", times.wall, times.cpu, faults);
    return times.wall < 0 ? 1 : 0;
}

struct Child_Times {
    Times run{-1, -1};   // the timed run, as the child measured it
    long faults = 0;     // the page faults of the timed run (first touches of fresh memory)
    Times whole{-1, -1}; // the whole process, as its parent sees it
};

Child_Times run_in_child(const std::vector<std::string>& arguments) {
    Child_Times result;
    std::string out_path = temp_folder() + "Qx_first_XXXXXX.out";
    const int out_fd = ::mkstemps(out_path.data(), 4);
    if (out_fd < 0) {
        return result;
    }
    std::vector<char*> argv;
    std::string self = "/proc/self/exe";
    argv.push_back(self.data());
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    const Stopwatch watch;
    pid_t child = 0;
    const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    if (spawned == 0 && ::wait4(child, &status, 0, &usage) == child && WIFEXITED(status) &&
        WEXITSTATUS(status) == 0) {
        const double wall = watch.elapsed().wall;
        const auto seconds = [](const timeval& t) {
            return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
        };
        result.whole = {wall, seconds(usage.ru_utime) + seconds(usage.ru_stime)};
        if (std::FILE* f = std::fopen(out_path.c_str(), "r")) {
            if (std::fscanf(f, "%lf %lf %ld", &result.run.wall, &result.run.cpu, &result.faults) !=
                3) {
                result.run = {-1, -1};
            }
            std::fclose(f);
        }
    }
    ::close(out_fd);
    ::unlink(out_path.c_str());
    return result;
}

// Removes the files of a first-read case when the case ends.
struct Scratch_Files {
    std::string text;
    std::string records;
    ~Scratch_Files() {
        if (!text.empty()) {
            ::unlink(text.c_str());
        }
        if (!records.empty()) {
            ::unlink(records.c_str());
        }
    }
};

bool write_scratch(std::string& path, const char* pattern, const std::string& bytes) {
    path = temp_folder() + pattern;
    const int fd = ::mkstemps(path.data(), 4);
    if (fd < 0) {
        path.clear();
        return false;
    }
    ::close(fd);
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    return static_cast<bool>(out);
}

void first_read(benchmark::State& state) {
    const Sample_Text& sample = text_of_size(wanted_size(state));
    if (sample.bytes.empty()) {
        state.SkipWithError("build or write failed");
        return;
    }
    Scratch_Files files;
    if (!write_scratch(files.text, "Qx_first_XXXXXX.txt", sample.bytes) ||
        !write_scratch(files.records, "Qx_first_XXXXXX.rec", "") ||
        !save_records(files.records, records_of_size(sample.components, sample.bytes))) {
        state.SkipWithError("no scratch files");
        return;
    }
    const double components = sample.components;
    std::vector<double> per_component;
    std::vector<double> cpu_per_component;
    std::vector<double> ratios;
    std::vector<double> cpu_ratios;
    std::vector<double> open_s;
    std::vector<double> open_cpu_s;
    std::vector<double> faults;
    std::vector<double> floor_faults;
    for (auto _ : state) {
        const Child_Times reader = run_in_child({"--first-read-reader", files.text});
        const Child_Times floor = run_in_child({"--first-read-floor", files.text, files.records});
        if (reader.run.wall < 0 || floor.run.wall < 0) {
            state.SkipWithError("a child failed");
            break;
        }
        state.SetIterationTime(reader.run.wall);
        per_component.push_back(reader.run.wall * 1e6 / components);
        cpu_per_component.push_back(reader.run.cpu * 1e6 / components);
        ratios.push_back(floor.run.wall > 0 ? reader.run.wall / floor.run.wall : 0.0);
        cpu_ratios.push_back(floor.run.cpu > 0 ? reader.run.cpu / floor.run.cpu : 0.0);
        open_s.push_back(reader.whole.wall);
        open_cpu_s.push_back(reader.whole.cpu);
        faults.push_back(static_cast<double>(reader.faults));
        floor_faults.push_back(static_cast<double>(floor.faults));
    }
    state.counters["components"] = components;
    report(state, "us_per_component", per_component);
    report(state, "cpu_us_per_component", cpu_per_component);
    report(state, "ratio", ratios);
    report(state, "cpu_ratio", cpu_ratios);
    report(state, "open_process_s", open_s);
    report(state, "open_process_cpu_s", open_cpu_s);
    report(state, "page_faults", faults);
    report(state, "floor_page_faults", floor_faults);
}

} // namespace

BENCHMARK(read_project_text)
    ->Arg(10000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(rounds);

BENCHMARK(first_read)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(rounds);

int main(int argc, char** argv) {
    // --save-text SIZE TEXT RECORDS writes a size's text and its records where the first-read
    // children take them, so that one child can be profiled on its own. With --fixed-clock
    // after them every stamp is the same, so that two builds' files compare byte for byte.
    if (argc >= 5 && std::string_view(argv[1]) == "--save-text") {
        if (argc >= 6 && std::string_view(argv[5]) == "--fixed-clock") {
            Qx_Time_Stamp::set_now_source([] { return Qx_Time_Stamp(0, 30, 12, 1, 6, 2020); });
        }
        const Sample_Text& sample = text_of_size(static_cast<std::uint32_t>(std::atoi(argv[2])));
        std::ofstream(argv[3], std::ios::binary) << sample.bytes;
        return save_records(argv[4], records_of_size(sample.components, sample.bytes)) ? 0 : 1;
    }
    if (argc >= 2 && std::string_view(argv[1]).starts_with("--first-read-")) {
        return run_child(argv[1], argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
