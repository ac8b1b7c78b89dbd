// A generated report written through the RTF and the HTML formatter to a file, against one
// write of the same bytes into memory, in the same run. "ratio" is the formatter's time
// over the reference's; "ns_per_line" shows whether the cost stays linear from 10,000 to
// 100,000 lines. KX_BENCH_SMOKE=1 writes a hundredth of the lines.
//
// The report: a title with a contents entry every 50 lines, a bold sub-title every 10, body
// lines with a tab, a page number every 200 and escapes (an ampersand, a brace, a CR LF) in
// every fifth; the contents at the end.
#include "bench/neutral_text/Bench_Stopwatch.h"
#include "model/Qx_File_Helpers.h"
#include "reports/Html_Text_Formatter.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/RTF_Text_Formatter.h"
#include "reports/Report_File.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int smoke_divisor = 100;
constexpr int title_every = 50;
constexpr int sub_title_every = 10;
constexpr int escapes_every = 5;
constexpr int page_every = 200;
constexpr int base_size = 10;

void write_report(Qx_Text_Formatter& f, int lines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        if (i % page_every == 0 && i > 0) {
            f.new_page();
        }
        if (i % title_every == 0) {
            f.use_title_style();
            f.add_toc_entry("Process pool section " + std::to_string(i), 0, true);
            continue;
        }
        if (i % sub_title_every == 0) {
            f.use_bold_style();
            f.add_toc_entry("Process " + std::to_string(i), 1, true);
            continue;
        }
        f.use_body_style();
        f.write_text("Description:", false);
        f.write_tab();
        text = "Drill the housing to the drawing's tolerance, item ";
        text += std::to_string(i);
        if (i % escapes_every == 0) {
            text += " & check {bore} <A>\r\nsecond line";
        }
        f.write_text(text, true);
    }
    f.write_table_of_contents();
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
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

// Writes the report; answers the file written (empty on failure) and the times.
std::string write_rtf(const std::string& folder, int lines, Times& times) {
    const Stopwatch watch;
    const std::string path = folder + "DUMP.rtf";
    auto file = Report_File::create(path);
    if (file == nullptr) {
        return {};
    }
    int status = 0;
    {
        RTF_Text_Formatter f(file->stream(), "Kalvex", "Arial", base_size);
        write_report(f, lines);
        status = f.close();
    }
    const bool closed = file->close();
    times = watch.elapsed();
    return status == 0 && closed ? path : std::string();
}

std::string write_html(const std::string& folder, int lines, Times& times) {
    const Stopwatch watch;
    int status = 0;
    std::string body;
    {
        Html_Text_Formatter f(folder + "report.htm", "Bench report");
        write_report(f, lines);
        status = f.close();
        body = folder + f.body_file_name();
    }
    times = watch.elapsed();
    return status == 0 ? body : std::string();
}

template <class Write> void run(benchmark::State& state, Write write) {
    int lines = static_cast<int>(state.range(0));
    if (std::getenv("KX_BENCH_SMOKE") != nullptr) {
        lines /= smoke_divisor;
    }
    std::string folder = make_temp_file_name();
    remove_file(folder);
    folder += ".d/";
    if (::mkdir(folder.c_str(), 0700) != 0) {
        state.SkipWithError("no scratch folder");
        return;
    }
    std::string buffer;
    Times total;
    Times reference_total;
    std::size_t bytes_written = 0;
    for (auto _ : state) {
        Times times;
        const std::string written = write(folder, lines, times);
        if (written.empty()) {
            state.SkipWithError("report failed");
            break;
        }
        // The HTML formatter also writes the contents page: its bytes count too.
        std::string bytes = read_all(written);
        if (written != folder + "report.htm") {
            bytes += read_all(folder + "report.htm");
        }
        bytes_written = bytes.size();
        remove_file(written);
        const Times reference = write_reference(bytes, buffer);
        total.wall += times.wall;
        total.cpu += times.cpu;
        reference_total.wall += reference.wall;
        reference_total.cpu += reference.cpu;
        state.SetIterationTime(times.wall);
    }
    remove_file(folder + "report.htm");
    (void)::rmdir(folder.c_str());
    const double iterations = static_cast<double>(state.iterations());
    state.counters["lines"] = lines;
    state.counters["bytes"] = static_cast<double>(bytes_written);
    state.counters["reference_ms"] = reference_total.wall * 1000.0 / iterations;
    state.counters["ratio"] = reference_total.wall > 0 ? total.wall / reference_total.wall : 0.0;
    state.counters["cpu_ratio"] = reference_total.cpu > 0 ? total.cpu / reference_total.cpu : 0.0;
    state.counters["ns_per_line"] = lines > 0 ? total.wall * 1e9 / iterations / lines : 0.0;
}

void rtf_report(benchmark::State& state) {
    run(state, write_rtf);
}

void html_report(benchmark::State& state) {
    run(state, write_html);
}

} // namespace

BENCHMARK(rtf_report)
    ->ArgNames({"lines"})
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);
BENCHMARK(html_report)
    ->ArgNames({"lines"})
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(10);

BENCHMARK_MAIN();
