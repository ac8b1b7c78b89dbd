// kx_open_memory program|tool TEXT SMALL
//
// The peak memory of opening the neutral text TEXT into a new, empty project, each open in a
// process of its own, against the same open of the small text SMALL (the base: the process with
// its libraries, its record store and, for the program, Qt and the Job Status window).
//
// program: the program's own input path (a file input manager whose read runs as one
//          all-or-nothing edit under the Job Status window, the text taken in the model's code
//          page first), in a Qt application as the program has one.
// tool:    the test tool's read (the text read from its file stream, no edit around it).
//
// Prints each process's VmHWM (its peak resident set), the peak over the base and both
// against TEXT's size. Exit status 0 when the check holds, the peak over the base at most 4
// times the text for the program and 3 times for the tool; 1 when it does not; 64 for a wrong
// command line; 2 when an open failed.
#include "bench/Bench_Project.h"
#include "model/Qx_Input.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "shell/UI_Input_Manager.h"

#include <QApplication>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

extern char** environ;

namespace {

constexpr int exit_usage = 64;
constexpr int exit_failed = 2;
constexpr double program_limit = 4.0;
constexpr double tool_limit = 3.0;

// The program's file input manager, its file named instead of chosen and its results dialog
// left out (a read of the plant leaves no messages).
class Named_File_Input : public UI_Input_Manager {
public:
    Named_File_Input(Qx3_Project& project, Qx3_Import_Info& info, std::string path)
        : UI_Input_Manager(project, nullptr, info), project3_(project), info3_(info),
          path_(std::move(path)) {}
    void open_input() override { in_ = std::make_unique<std::ifstream>(path_, std::ios::in); }
    std::unique_ptr<Qx_Input> create_reader(std::istream& in, Qx_Job_Status& status) override {
        return std::make_unique<Qx3_Import_Qx3>(project3_, in, status, info3_);
    }
    void show_messages() override {}

private:
    Qx3_Project& project3_;
    Qx3_Import_Info& info3_;
    std::string path_;
};

int open_in_program(int argc, char** argv, const std::string& path) {
    QApplication app(argc, argv);
    const std::unique_ptr<Qx3_Project> project = make_bench_project();
    if (project == nullptr) {
        return exit_failed;
    }
    Qx3_Import_Info info;
    Named_File_Input input(*project, info, path);
    return input.run() ? 0 : exit_failed;
}

int open_in_tool(const std::string& path) {
    const std::unique_ptr<Qx3_Project> project = make_bench_project();
    std::ifstream in(path, std::ios::binary);
    if (project == nullptr || !in) {
        return exit_failed;
    }
    Qx_Job_Status status;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(*project, in, status, session);
    (void)reader.run();
    return session.messages.count() == 0 ? 0 : exit_failed;
}

// The peak resident set of one open in a process of its own, in bytes; -1 when it failed.
long long peak_of_open(const char* self, const char* mode, const std::string& path) {
    std::string once = "--once";
    std::string mode_text = mode;
    std::string path_text = path;
    char* child_argv[] = {const_cast<char*>(self), once.data(), mode_text.data(), path_text.data(),
                          nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, child_argv, environ) != 0) {
        return -1;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return static_cast<long long>(usage.ru_maxrss) * 1024;
}

double megabytes(long long bytes) {
    return static_cast<double>(bytes) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "--once") {
        return std::string_view(argv[2]) == "program" ? open_in_program(argc, argv, argv[3])
                                                      : open_in_tool(argv[3]);
    }
    const std::string_view mode = argc == 4 ? argv[1] : "";
    if (mode != "program" && mode != "tool") {
        std::cerr << "usage: kx_open_memory program|tool TEXT SMALL\n";
        return exit_usage;
    }
    std::error_code error;
    const auto text_size = static_cast<long long>(std::filesystem::file_size(argv[2], error));
    if (error) {
        std::cerr << "kx_open_memory: cannot read " << argv[2] << '\n';
        return exit_failed;
    }
    const long long base = peak_of_open(argv[0], argv[1], argv[3]);
    const long long peak = peak_of_open(argv[0], argv[1], argv[2]);
    if (base < 0 || peak < 0) {
        std::cerr << "kx_open_memory: an open failed\n";
        return exit_failed;
    }
    const bool program = mode == "program";
    const double over_base = static_cast<double>(peak - base) / static_cast<double>(text_size);
    const double whole = static_cast<double>(peak) / static_cast<double>(text_size);
    const double limit = program ? program_limit : tool_limit;
    std::printf("%s: text %.1f MB; VmHWM %.1f MB, base %.1f MB, over the base %.1f MB; "
                "%.2fx the text over the base, %.2fx whole; limit %.0fx over the base: %s\n",
                program ? "program" : "tool", megabytes(text_size), megabytes(peak),
                megabytes(base), megabytes(peak - base), over_base, whole, limit,
                over_base <= limit ? "met" : "NOT met");
    return over_base <= limit ? 0 : 1;
}
