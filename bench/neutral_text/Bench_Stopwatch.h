#pragma once

#include <chrono>
#include <ctime>

// Wall-clock and thread CPU seconds of one timed step. The CPU figure moves less than the
// wall clock when the machine is shared, so the benchmarks report both.
struct Times {
    double wall = 0;
    double cpu = 0;
};

inline double thread_cpu_seconds() {
    timespec now{};
    (void)clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Started when made; elapsed() answers the times since.
class Stopwatch {
public:
    Times elapsed() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
                thread_cpu_seconds() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
    double cpu_ = thread_cpu_seconds();
};
