// Normal and triangular draws of the cost roll-up against the standard library's Mersenne
// twister feeding its normal distribution, 10 million draws each. Every draw configures the
// generator afresh and takes the stream that the draw's number picks, as the roll-up does.
// KX_BENCH_SMOKE=1 shrinks the work to 10,000 draws.
#include "costing/Distribution_Functions.h"
#include "costing/LCGRandom.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <random>

namespace {

constexpr std::int64_t full_draws = 10'000'000;
constexpr std::int64_t smoke_draws = 10'000;
constexpr unsigned reference_seed = 20261213;

std::int64_t draw_count() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? smoke_draws : full_draws;
}

void normal_variates(benchmark::State& state) {
    const std::int64_t n = draw_count();
    Distribution_Functions f;
    for (auto _ : state) {
        double sum = 0.0;
        for (std::int64_t i = 0; i < n; ++i) {
            sum += f.normal_value(100.0, 15.0, static_cast<int>(i % LCGRandom::stream_count),
                                  Distribution_Functions::draw_sample);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void triangular_variates(benchmark::State& state) {
    const std::int64_t n = draw_count();
    Distribution_Functions f;
    for (auto _ : state) {
        double sum = 0.0;
        for (std::int64_t i = 0; i < n; ++i) {
            sum +=
                f.triangular_value(10.0, 25.0, 70.0, static_cast<int>(i % LCGRandom::stream_count),
                                   Distribution_Functions::draw_sample);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void reference_mt19937_normal(benchmark::State& state) {
    const std::int64_t n = draw_count();
    std::mt19937 engine(reference_seed);
    for (auto _ : state) {
        std::normal_distribution<double> normal(100.0, 15.0);
        double sum = 0.0;
        for (std::int64_t i = 0; i < n; ++i) {
            sum += normal(engine);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

} // namespace

BENCHMARK(reference_mt19937_normal)->Unit(benchmark::kMillisecond);
BENCHMARK(normal_variates)->Unit(benchmark::kMillisecond);
BENCHMARK(triangular_variates)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
