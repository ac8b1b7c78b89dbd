#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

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

inline double median_of(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Sets name to the median of values, name_min and name_max to their range.
inline void report(benchmark::State& state, const std::string& name,
                   const std::vector<double>& values) {
    state.counters[name] = median_of(values);
    state.counters[name + "_min"] =
        values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
    state.counters[name + "_max"] =
        values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}
